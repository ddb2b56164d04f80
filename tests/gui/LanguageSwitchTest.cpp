// The interface language switched at run time through the real options dialog, as a user does
// it: the main window of the staged installation shows this computer, and after each switch it
// speaks the new language while the session goes on and the view keeps its selection,
// expansion and scroll position; in every language the accelerators of a page are unique.
#include "Accelerators.h"
#include "FormMainTest.h"
#include "ModalAnswer.h"

#include "ForwardingPlatform.h"

#include "devices/DeviceList.h"
#include "report/ReportTree.h"
#include "sources/AgentProtocol.h"
#include "sources/DialogLibraryApi.h"
#include "support/Language.h"
#include "support/TextCodec.h"
#include "support/platform/Ipc.h"
#include "ui/devices/ClientProperties.h"
#include "ui/dialogs/FormExport.h"
#include "ui/pages/MenuBand.h"
#include "ui/report/ExtTreeView.h"
#include "ui/shell/SysInfoSession.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <map>
#include <set>

using namespace ostero;
using report::TTreeNode;

namespace {

// The program is the staged one: its language modules and the dialog library lie beside it.
class TStagedProgram : public ostero::testing::TForwardingPlatform {
public:
    TStagedProgram(platform::TPlatform& real, std::string program)
        : TForwardingPlatform(real), Program_(std::move(program)) {}
    std::string ProgramPath() override { return Program_; }

private:
    std::string Program_;
};

struct TLanguageCase {
    const char* Code;
    const char* ReportButton;    // "&Report" (UTF-8)
    const char* HardwareDevices; // the category 401 as the tree keeps it (Windows-1252)
    const char* Property;        // the first column's header (UTF-8)
    const char* QtCancel;        // Qt's own button text, from the system's Qt translations
};

// What a user of each language reads; the Polish category is the Windows-1252 form the tree
// keeps (the letters without a byte there lose their marks).
const TLanguageCase kLanguages[] = {
    {"DE", "&Bericht", "Hardwareger\xE4te", "Eigenschaft", "Abbrechen"},
    {"ES", "&Informe", "Dispositivos de hardware", "Propiedad", "Cancelar"},
    {"FR", "&Rapport", "P\xE9riph\xE9riques mat\xE9riels", "Propri\xC3\xA9t\xC3\xA9", "Annuler"},
    {"IT", "&Rapporto", "Dispositivi hardware", "Propriet\xC3\xA0", "Annulla"},
    {"NL", "&Rapport", "Hardwareapparaten", "Eigenschap", "Annuleren"},
    {"PT", "&Relat\xC3\xB3rio", "Dispositivos de hardware", "Propriedade", "Cancelar"},
    {"PL", "&Raport", "Urzadzenia sprzetowe",
     "W\xC5\x82"
     "a\xC5\x9B"
     "ciwo\xC5\x9B\xC4\x87",
     "Anuluj"},
    {"EN", "&Report", "Hardwaredevices", "Property", "Cancel"},
};

class LanguageSwitch : public guitest::FormMainFixture {
protected:
    void SetUp() override {
        Stage_ = std::getenv("OSTERO_STAGE_DIR");
        const std::string space = "language-" + std::to_string(::getpid());
        ::setenv("TAVERIC_IPC_NAMESPACE", space.c_str(), 1);
        // A user with an English desktop starts the program.
        ::setenv("LC_ALL", "en_US.UTF-8", 1);
        Staged_ = std::make_unique<TStagedProgram>(platform::Platform(), Stage_ + "/Ostero/ostero");
        Previous_ = platform::SetPlatform(Staged_.get());
        support::InitLanguage();
        support::SwitchLanguage(support::kLanguageEnglish, true, Loader_);
        FormMainFixture::SetUp();
    }
    void TearDown() override {
        FormMainFixture::TearDown();
        Loader_.InstallModule("", true);
        support::ResetLanguageState();
        qApp->setProperty(OSTERO_DIALOG_LANGUAGE_PROPERTY, QVariant());
        platform::SetPlatform(Previous_);
        ::unsetenv("LC_ALL");
        ::unsetenv("TAVERIC_IPC_NAMESPACE");
    }

    ui::TExtTreeView& View() { return Form_->SysInfoView(); }
    QToolButton& Button(const char* name) { return *Form_->findChild<QToolButton*>(name); }
    TTreeNode* Category(int32_t code) {
        for (size_t i = 0; i < View().Tree().TopCount(); ++i)
            if (View().Tree().Top(i)->ImageCode() == code)
                return View().Tree().Top(i);
        return nullptr;
    }
    // Opens a root entry of the category as the user does: selected, then the Right arrow.
    TTreeNode* OpenFirstEntry(TTreeNode* category) {
        View().TreeView().expand(View().Model().IndexOf(category));
        for (size_t i = 0; i < category->ChildCount(); ++i) {
            TTreeNode* entry = category->Child(i);
            View().SetSelected(entry);
            QTest::keyClick(&View().TreeView(), Qt::Key_Right);
            if (entry->ChildCount() > 0)
                return entry;
        }
        return nullptr;
    }
    std::vector<const TTreeNode*> ExpandedNodes() {
        std::vector<const TTreeNode*> expanded;
        for (TTreeNode* node = View().Tree().First(); node != nullptr; node = node->NextInTree())
            if (View().TreeView().isExpanded(View().Model().IndexOf(node)))
                expanded.push_back(node);
        return expanded;
    }
    // The options dialog of the dialog library, answered with the language's display name.
    void ChooseLanguage(const std::string& code) {
        const int index = support::LanguageIndexOfCode(code);
        const QString name =
            QString::fromStdString(support::AnsiToUtf8(support::LanguageTable[index].DisplayName));
        guitest::AnswerModal(
            [&](QDialog& dialog) {
                auto* language = dialog.findChild<QComboBox*>("ComboBoxLanguage");
                ASSERT_NE(language, nullptr);
                language->setCurrentIndex(language->findText(name));
                dialog.findChild<QPushButton*>("BtnOK")->click();
            },
            [&] {
                Button("ImageButtonOptions").click();
                return 0;
            });
    }
    // Each accelerator of the window's visible, usable controls names one control only.
    static std::vector<std::string> AcceleratorClashes(QWidget& window) {
        std::map<QChar, QString> taken;
        std::vector<std::string> clashes;
        const auto take = [&](const QString& text) {
            const QChar key = ostero::testing::AcceleratorOf(text);
            if (key.isNull())
                return;
            const auto [at, inserted] = taken.emplace(key, text);
            if (!inserted)
                clashes.push_back((text + " / " + at->second).toStdString());
        };
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (button->isVisibleTo(&window) && button->isEnabled())
                take(button->text());
        }
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (label->buddy() != nullptr && label->isVisibleTo(&window))
                take(label->text());
        }
        return clashes;
    }

    std::string Stage_;
    std::unique_ptr<TStagedProgram> Staged_;
    platform::TPlatform* Previous_ = nullptr;
};

TEST_F(LanguageSwitch, EachLanguageTranslatesTheWindowInPlaceAndKeepsWhatItShows) {
    ASSERT_TRUE(Form_->OptionsAvailable()) << "the staged dialog library";
    Form_->resize(821, 420);
    Form_->show();
    Button("ImageButtonSysInfo").click();
    ASSERT_TRUE(Form_->SysInfoSession().InSession());
    ASSERT_EQ(Form_->SysInfoSession().Mode(), ui::TConnectionMode::LocalModules);
    TTreeNode* hardware = Category(report::kCategoryHardware);
    ASSERT_NE(hardware, nullptr);
    TTreeNode* entry = OpenFirstEntry(hardware);
    ASSERT_NE(entry, nullptr);
    OpenFirstEntry(Category(report::kCategorySystem));
    View().SetSelected(entry->LastChild());
    View().SetVerticalScrollPos(View().TreeView().verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    const TTreeNode* selected = View().Selected();
    const std::vector<const TTreeNode*> expanded = ExpandedNodes();
    const int scroll = View().VerticalScrollPos();
    ASSERT_GT(scroll, 0) << "the view scrolls";
    ASSERT_GE(expanded.size(), 4u);
    const size_t topCount = View().Tree().TopCount();

    for (const TLanguageCase& language : kLanguages) {
        SCOPED_TRACE(language.Code);
        ChooseLanguage(language.Code);
        QApplication::processEvents();
        EXPECT_EQ(support::CurrentLanguageCode(), language.Code);
        // What the window shows is still there, as it was.
        EXPECT_TRUE(Form_->SysInfoSession().InSession());
        EXPECT_EQ(Form_->ActivePage(), ui::TFormMain::TPage::SysInfo);
        EXPECT_EQ(View().Tree().TopCount(), topCount);
        EXPECT_EQ(View().Selected(), selected);
        EXPECT_EQ(ExpandedNodes(), expanded);
        EXPECT_EQ(View().VerticalScrollPos(), scroll);
        // ... in the new language.
        EXPECT_EQ(Form_->MenuBand().ReportButton().text().toStdString(), language.ReportButton);
        EXPECT_EQ(hardware->Text(), language.HardwareDevices);
        EXPECT_EQ(View().Model().headerData(0, Qt::Horizontal).toString().toStdString(),
                  language.Property);
        EXPECT_EQ(Form_->windowTitle(),
                  "Taveric Ostero [" + ui::TSysInfoSession::ThisComputerName() + "]");
        EXPECT_EQ(qApp->property(OSTERO_DIALOG_LANGUAGE_PROPERTY).toString().toStdString(),
                  language.Code);
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(),
                  language.QtCancel);
        EXPECT_EQ(AcceleratorClashes(*Form_), std::vector<std::string>{});
    }
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
}

// The report page keeps the report as it shows it: not read again from its file, but its
// categories named in the new language as a report opened now would name them.
TEST_F(LanguageSwitch, TheReportPageKeepsItsReportAndNamesItsCategoriesAnew) {
    Form_->show();
    const std::string file = Path("shown.trp");
    std::filesystem::copy_file(std::string(std::getenv("OSTERO_TEST_DATA")) + "/reports/sample.trp",
                               file);
    Form_->MenuBand().ReportButton().click();
    Form_->ReportPage().OpenReport(QString::fromStdString(file));
    ui::TExtTreeView& report = Form_->ReportView();
    ASSERT_FALSE(report.Tree().Empty());
    TTreeNode* hardware = report.Tree().Top(1);
    ASSERT_EQ(hardware->ImageCode(), report::kCategoryHardware);
    report.TreeView().expand(report.Model().IndexOf(hardware));
    report.SetSelected(hardware->FirstChild());
    const TTreeNode* selected = report.Selected();
    // The file goes meanwhile: what is shown stays what was read, and is not read again.
    std::filesystem::remove(file);

    ChooseLanguage("FR");
    EXPECT_EQ(support::CurrentLanguageCode(), "FR");
    EXPECT_EQ(Form_->ActivePage(), ui::TFormMain::TPage::Report);
    EXPECT_EQ(report.Selected(), selected);
    EXPECT_TRUE(report.TreeView().isExpanded(report.Model().IndexOf(hardware)));
    EXPECT_EQ(hardware->Text(), "P\xE9riph\xE9riques mat\xE9riels");
    EXPECT_EQ(report.Tree().Top(0)->Text(), "Informations de base");
    EXPECT_EQ(report.Tree().Top(0)->FirstChild()->Text(), "Vue d'ensemble du syst\xE8me");
    EXPECT_EQ(Form_->windowTitle(), "Taveric Ostero [shown.trp]");
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{}) << "the file is not read again";
}

TEST_F(LanguageSwitch, AcceleratorsOfEveryPageAreUniqueInEachLanguage) {
    Form_->show();
    ASSERT_TRUE(Form_->MenuBand().TestsButton().isVisibleTo(Form_.get()))
        << "the staged test program's list";
    for (const TLanguageCase& language : kLanguages) {
        SCOPED_TRACE(language.Code);
        support::SwitchLanguage(static_cast<uint8_t>(support::LanguageIndexOfCode(language.Code)),
                                false, Loader_);
        for (const auto page : {ui::TFormMain::TPage::Report, ui::TFormMain::TPage::Search,
                                ui::TFormMain::TPage::SysInfo, ui::TFormMain::TPage::Tests}) {
            Form_->ActivatePage(page);
            QApplication::processEvents();
            EXPECT_EQ(AcceleratorClashes(*Form_), std::vector<std::string>{})
                << "page " << static_cast<int>(page);
        }
        // The tests page with everything it offers in use: a run time that leaves the restarts
        // to the user, a function test chosen, so that Start and every box take their keys.
        auto* stress = Form_->findChild<QListWidget*>("ListBoxStresstest");
        ASSERT_NE(stress, nullptr);
        stress->setCurrentRow(1);
        Form_->findChild<QListWidget*>("CheckListBoxFunctionTests")
            ->item(0)
            ->setCheckState(Qt::Checked);
        Form_->findChild<QCheckBox*>("CheckBoxReboot")->setEnabled(true);
        EXPECT_EQ(AcceleratorClashes(*Form_), std::vector<std::string>{})
            << "the tests page in use";
    }
}

// The dialogs the pages open: the export wizard on each of its pages and the device properties
// dialog on each of its tabs.
TEST_F(LanguageSwitch, AcceleratorsOfTheDialogsAreUniqueInEachLanguage) {
    const devices::TDeviceListStore store(Path("RemoteClients.XML"));
    // Each page of a page control (stacked pages or tabs) in turn.
    const auto eachPage = [](QWidget& dialog, auto* pages, const char* what) {
        ASSERT_NE(pages, nullptr) << what;
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            EXPECT_EQ(AcceleratorClashes(dialog), std::vector<std::string>{}) << what << page;
        }
    };
    for (const TLanguageCase& language : kLanguages) {
        SCOPED_TRACE(language.Code);
        support::SwitchLanguage(static_cast<uint8_t>(support::LanguageIndexOfCode(language.Code)),
                                false, Loader_);
        ui::TFormExport wizard(
            Form_.get(), [](report::TReportTree&, std::vector<std::string>&) {}, nullptr,
            Form_->ExportEnvironment());
        eachPage(wizard, wizard.findChild<QStackedWidget*>("PageControl"), "wizard page ");
        ui::TFormClientProperties properties(
            store, Messages_, [](int) {}, Form_.get());
        eachPage(properties, properties.findChild<QTabWidget*>("PageControl"),
                 "device properties tab ");
    }
}

} // namespace
