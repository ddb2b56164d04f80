// Every text of the export wizard, the device pane with its properties dialog and its power
// options, and the tests page reaches the user through the translations. A stand-in language marks
// each text of the program's catalogue as «text»; under it every caption, label, button, tab, menu
// item and tool tip of these windows, and every message they raise, comes out marked. A text shown
// straight from an English literal, or handed to tr() where the update step cannot see it, stays
// unmarked and is named with the widget that shows it. (That the catalogue holds exactly the texts
// the sources mark is the translation files' test.)
#include "DeviceListFiles.h"
#include "FormMainTest.h"
#include "OobPeers.h"
#include "TsFile.h"

#include "devices/DeviceList.h"
#include "report/ExportContents.h"
#include "report/ReportFile.h"
#include "settings/AutoReport.h"
#include "support/SysUtils.h"
#include "support/platform/Platform.h"
#include "ui/devices/ClientProperties.h"
#include "ui/devices/FormPowerOptions.h"
#include "ui/dialogs/FormExport.h"
#include "ui/pages/DevicePane.h"
#include "ui/pages/TestsPage.h"
#include "ui/shell/AutoReport.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>

#include <fstream>

using namespace ostero;

namespace {

namespace fs = std::filesystem;

// Answers every text of the catalogue with the text between « and », and nothing else.
class TMarkingTranslator : public QTranslator {
public:
    TMarkingTranslator() {
        const ostero::testing::TTsFile catalogue =
            ostero::testing::ReadTs(QString::fromUtf8(std::getenv("OSTERO_SOURCE_DIR")) +
                                    "/src/ui/translations/ostero_DE.ts");
        for (const ostero::testing::TTsEntry& entry : catalogue.Entries)
            Entries_.insert(entry.Context + QChar(4) + entry.Source);
    }
    bool isEmpty() const override { return Entries_.isEmpty(); }
    QString translate(const char* context, const char* source, const char*, int) const override {
        const QString text = QString::fromUtf8(source);
        if (!Entries_.contains(QString::fromUtf8(context) + QChar(4) + text))
            return {};
        return u'\u00AB' + text + u'\u00BB';
    }

private:
    QSet<QString> Entries_;
};

bool Marked(const QString& text) {
    return text.contains(u'\u00AB') && text.contains(u'\u00BB');
}

// The messages as the message boxes would show them.
struct TShownMessages : support::TMessageSink {
    void ShowError(const support::TUserMessage& message) override { Record(message); }
    void ShowInformation(const support::TUserMessage& message) override { Record(message); }
    bool AskYesNo(const support::TUserMessage& message) override {
        Record(message);
        return false;
    }
    void Record(const support::TUserMessage& message) {
        Texts.push_back(ui::TranslatedText(message));
    }
    std::vector<QString> Texts;
};

// The texts of a window that the translations should have given, as "widget: text" for each
// that did not come out marked: its title, and every label, button (with its tool tip), group
// box, tab and menu item below it, shown or not. Texts without a letter ("...") and the widgets
// named in `data` (file names, versions) are the user's or the system's, not ours.
std::vector<std::string> UnmarkedTexts(const QWidget& window, const QSet<QString>& data = {}) {
    std::vector<std::string> unmarked;
    const auto check = [&](const QObject& where, const QString& text) {
        if (!text.contains(QRegularExpression("\\p{L}")) || Marked(text) ||
            data.contains(where.objectName()))
            return;
        unmarked.push_back((where.objectName() + ": " + text).toStdString());
    };
    check(window, window.windowTitle());
    for (const QLabel* label : window.findChildren<QLabel*>())
        check(*label, label->text());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        check(*button, button->text());
        check(*button, button->toolTip());
    }
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        check(*group, group->title());
    for (const QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i)
            check(*tabs, tabs->tabText(i));
    }
    for (const QMenu* menu : window.findChildren<QMenu*>()) {
        for (const QAction* action : menu->actions())
            check(*menu, action->text());
    }
    return unmarked;
}

std::vector<std::string> UnmarkedMessages(const std::vector<QString>& texts) {
    std::vector<std::string> unmarked;
    for (const QString& text : texts) {
        if (!Marked(text))
            unmarked.push_back(text.toStdString());
    }
    return unmarked;
}

class TranslatedWindows : public guitest::FormMainFixture {
protected:
    void SetUp() override {
        FormMainFixture::SetUp();
        ASSERT_FALSE(Marking_.isEmpty()) << "the program's catalogue";
        // The window was made before: it takes the language as it takes a switch, in place.
        QCoreApplication::installTranslator(&Marking_);
        QCoreApplication::processEvents();
        Form_->SetMessageSink(&Shown_);
    }
    void TearDown() override {
        QCoreApplication::removeTranslator(&Marking_);
        FormMainFixture::TearDown();
    }

    TMarkingTranslator Marking_;
    TShownMessages Shown_;
};

// The wizard on each of its pages, while it writes (the step text) and when it is done; the
// filter of its save dialog; its overwrite question and its failure.
TEST_F(TranslatedWindows, TheExportWizard) {
    report::TReportDocument shown;
    ASSERT_EQ(
        report::LoadReport(
            shown, std::string(std::getenv("OSTERO_TEST_DATA")) + "/reports/sample.trp", nullptr),
        0);
    ui::TExportEnvironment env = Form_->ExportEnvironment();
    env.Messages = &Shown_;
    env.DocumentsFolder = Path("Documents");
    env.Open = nullptr;
    QString filter;
    env.SaveDialog = [&](QWidget*, const QString&, const QString& offered, const QString&) {
        filter = offered;
        return QString();
    };
    // What the end page says while the gathering runs: the step text of the format.
    QLabel* stepLabel = nullptr;
    QString stepText;
    ui::TFormExport wizard(
        Form_.get(),
        [&](report::TReportTree& contents, std::vector<std::string>& comments) {
            report::FillReportContents(shown.Tree, contents, comments);
        },
        [&](report::TReportTree&, const std::function<void(const QString&)>&) {
            stepText = stepLabel->text();
            return true;
        },
        env);
    stepLabel = wizard.findChild<QLabel*>("LabelResult1");
    wizard.show();
    auto* pages = wizard.findChild<QStackedWidget*>("PageControl");
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        EXPECT_EQ(UnmarkedTexts(wizard), std::vector<std::string>{}) << "page " << page;
    }
    pages->setCurrentIndex(0);

    auto* next = wizard.findChild<QPushButton*>("BitBtnNext");
    next->click();
    wizard.findChild<QToolButton*>("BtnFileSelection")->click();
    EXPECT_TRUE(filter.startsWith(u'\u00AB') && Marked(filter.section(";;", 1)))
        << filter.toStdString();
    const std::string file = Path("Documents/exported.trp");
    std::ofstream(file) << "an older report";
    wizard.findChild<QLineEdit*>("EditFileName")->setText(QString::fromStdString(file));
    next->click(); // the overwrite question, answered No
    fs::remove(file);
    next->click();
    ASSERT_EQ(wizard.CurrentPage(), ui::TFormExport::TPageIndex::Contents);
    next->click();
    // The sample's private entries: written as the check box says.
    if (!wizard.Written())
        next->click();
    ASSERT_TRUE(wizard.Written());
    EXPECT_TRUE(Marked(stepText)) << stepText.toStdString();
    EXPECT_EQ(UnmarkedTexts(wizard, {"NetLabelReportFileName"}), std::vector<std::string>{});

    // A file that cannot be written.
    ui::TFormExport failing(
        Form_.get(),
        [&](report::TReportTree& contents, std::vector<std::string>& comments) {
            report::FillReportContents(shown.Tree, contents, comments);
        },
        nullptr, env);
    failing.RunUnattended(QString::fromStdString(Path("no-folder/report.trp")));
    ASSERT_EQ(Shown_.Texts.size(), 2u);
    EXPECT_EQ(UnmarkedMessages(Shown_.Texts), std::vector<std::string>{});
}

// The device pane with its context menu, and the properties dialog on both tabs with the
// messages of the list it edits.
TEST_F(TranslatedWindows, TheDevicePaneAndTheDevicePropertiesDialog) {
    EXPECT_EQ(UnmarkedTexts(Form_->DevicePane()), std::vector<std::string>{});

    const std::string list = Path("RemoteClients.XML");
    std::ofstream(list, std::ios::binary)
        << ostero::testing::DeviceListXml({ostero::testing::DeviceXml(
               {{"Name", "srv"}, {"IPAddress", "10.0.0.5"}, {"Category", "1"}})});
    const devices::TDeviceListStore store(list);
    ui::TFormClientProperties dialog(
        store, Shown_, [](int) {}, Form_.get());
    ASSERT_TRUE(dialog.Prepare(support::GetLocalComputerName()));
    EXPECT_EQ(UnmarkedTexts(dialog), std::vector<std::string>{});
    EXPECT_TRUE(Marked(dialog.findChild<QComboBox*>("ComboBoxGroup")->itemText(0)));
    EXPECT_TRUE(Marked(dialog.findChild<QLineEdit*>("EditDescription")->text()))
        << "this computer's description";

    // What the list refuses: another device's name, a port that is no number, no name at all.
    const auto edit = [&](const char* field, const char* text) {
        dialog.findChild<QLineEdit*>(field)->setText(text);
    };
    edit("EditName", "srv");
    dialog.accept();
    edit("EditName", "new");
    edit("EditWOLPort", "nine");
    dialog.accept();
    edit("EditWOLPort", "9");
    edit("EditName", "");
    edit("EditIPAddress1", "");
    dialog.accept();
    ASSERT_EQ(Shown_.Texts.size(), 3u);
    EXPECT_EQ(UnmarkedMessages(Shown_.Texts), std::vector<std::string>{});
}

// The power options of an Intel AMT client that refuses the password: every group and button,
// and the password dialog's reason to ask again.
TEST_F(TranslatedWindows, ThePowerOptions) {
    ostero::testing::TWsmanResponder amt(Root_ / "amt", "admin", "P@ssw0rd");
    ASSERT_TRUE(amt.Start(2));
    devices::TRemoteClient device;
    device.Name = "desk-12";
    device.IamtHost = amt.Host();
    device.IamtUser = "admin";
    device.IamtPassword = "wrong";
    const char* library = std::getenv("OSTERO_REMOTE_LIBRARY_DIR");
    ui::TFormPowerOptions dialog(
        device, 2027, 2000, session::TConnectionMode::None,
        std::string(library ? library : "") + "/", Shown_,
        [&](const std::string& message, std::string*, std::string&) {
            Shown_.Texts.push_back(ui::FromAnsi(message));
            return 2;
        },
        Form_.get());
    dialog.show();
    dialog.QueryState();
    EXPECT_EQ(UnmarkedTexts(dialog), std::vector<std::string>{});
    ASSERT_FALSE(Shown_.Texts.empty()) << "the refused password";
    EXPECT_EQ(UnmarkedMessages(Shown_.Texts), std::vector<std::string>{});
    dialog.close();
}

// The tests page with its lists, and the failure of Start.
TEST_F(TranslatedWindows, TheTestsPage) {
    const fs::path install = Root_ / "install";
    fs::create_directories(install / "Dorvo");
    std::ofstream(install / "Dorvo" / "HWTests.ini")
        << "[Functiontest]\nDescription.1=Processor\nProgramFile.1=cpucheck\n"
           "[Stresstest]\nChoice.1=Memory\nChoice.1.1=1 minute\n";
    ui::TTestsPage& page = Form_->TestsPage();
    page.SetInstallation(hwtests::TInstallation{install.string() + "/"});
    page.SetOsVersionSource([] { return std::string("Debian GNU/Linux 12 (bookworm)"); });
    Form_->ConfigureMainWindow();
    EXPECT_EQ(UnmarkedTexts(page), std::vector<std::string>{});
    auto* stress = page.findChild<QListWidget*>("ListBoxStresstest");
    EXPECT_TRUE(Marked(stress->item(0)->text())) << "the stress test none";

    stress->setCurrentRow(1);
    ::setenv("TAVERIC_COMMON_APPDATA", Path("common").c_str(), 1);
    page.Start(); // no test program there
    ::unsetenv("TAVERIC_COMMON_APPDATA");
    ASSERT_EQ(Shown_.Texts.size(), 1u);
    EXPECT_EQ(UnmarkedMessages(Shown_.Texts), std::vector<std::string>{});
}

// The automatic report after the test results names a folder that is not there.
TEST_F(TranslatedWindows, TheAutomaticReport) {
    platform::Platform().RegWriteString(platform::TRegistryHive::CurrentUser, app::kAutoReportKey,
                                        "Path", Path("not-there"));
    ui::WriteTestReport(*Form_, "SN1");
    ASSERT_EQ(Shown_.Texts.size(), 1u);
    EXPECT_EQ(UnmarkedMessages(Shown_.Texts), std::vector<std::string>{});
}

} // namespace
