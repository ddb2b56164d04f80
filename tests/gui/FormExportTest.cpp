// The export wizard driven as a user drives it (offscreen): its pages and buttons, the file
// name rules and the overwrite question, chart only, the contents' check boxes, comments, the
// private-data question, unattended runs and failures; every written file is read back.
#include "FormMainTest.h"

#include "export/TextExport.h"
#include "report/ExportContents.h"
#include "report/ReportFile.h"
#include "ui/dialogs/FormExport.h"
#include "ui/report/ExtTreeView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace ostero;
using exporting::TExportFormat;
using report::TTreeNode;
using TPage = ui::TFormExport::TPageIndex;
namespace fs = std::filesystem;

namespace {

class FormExport : public ::testing::Test {
protected:
    // One application for the whole suite, created before any wizard widget.
    static void SetUpTestSuite() { EnsureGuiApplication(); }
    void SetUp() override {
        // The folder is named after the process and the test, and any leftovers are removed before
        // it is recreated. The Documents subfolder serves as the wizard's documents folder.
        Root_ = fs::temp_directory_path() /
                ("ostero-export-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Root_);
        fs::create_directories(Root_ / "Documents");
        const std::string sample =
            std::string(std::getenv("OSTERO_TEST_DATA")) + "/reports/sample.trp";
        // The sample report is read from the folder in `OSTERO_TEST_DATA`. A failed load stops the
        // test before any wizard opens.
        ASSERT_EQ(report::LoadReport(Shown_, sample, nullptr), 0);
    }
    void TearDown() override {
        // The wizard is destroyed before its output folder is deleted.
        Wizard_.reset();
        fs::remove_all(Root_);
    }

    // A wizard over the sample report (a chart and two private lines among its entries).
    ui::TFormExport& Open(ui::TGatherExportData gather = nullptr) {
        ui::TExportEnvironment env;
        env.Messages = &Messages_;
        env.DocumentsFolder = (Root_ / "Documents").string();
        env.Open = [this](const std::string& file) { Opened_.push_back(file); };
        Wizard_ = std::make_unique<ui::TFormExport>(
            nullptr,
            [this](report::TReportTree& contents, std::vector<std::string>& comments) {
                report::FillReportContents(Shown_.Tree, contents, comments);
            },
            std::move(gather), env);
        Wizard_->show();
        return *Wizard_;
    }
    // Looks a child up by object name across the whole wizard, and reports a missing name as a
    // failure.
    template <typename T> T& Child(const char* name) {
        T* child = Wizard_->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }
    QPushButton& Button(const char* name) { return Child<QPushButton>(name); }
    // Through the welcome page to the file page, with `name` typed and `format` chosen.
    void ToContents(const QString& name, const char* format = "RBTavericReport") {
        Button("BitBtnNext").click();
        ASSERT_EQ(Wizard_->CurrentPage(), TPage::File);
        Child<QRadioButton>(format).click();
        Child<QLineEdit>("EditFileName").setText(name);
        Button("BitBtnNext").click();
        ASSERT_EQ(Wizard_->CurrentPage(), TPage::Contents);
    }
    // Returns the path as the wizard left it in the edit field after applying its naming rules.
    std::string Written() { return ToPath(Child<QLineEdit>("EditFileName").text()); }
    static std::string ToPath(const QString& text) { return ui::ToPath(text); }
    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The top-level texts of a written report file.
    static std::vector<std::string> Categories(const std::string& file) {
        report::TReportDocument doc;
        EXPECT_EQ(report::LoadReport(doc, file, nullptr), 0) << file;
        std::vector<std::string> texts;
        for (size_t i = 0; i < doc.Tree.TopCount(); ++i)
            texts.push_back(doc.Tree.Top(i)->Text());
        return texts;
    }
    // Clicks the check box of `node` in the contents tree, where it is drawn.
    void ClickState(TTreeNode* node) {
        ui::TExtTreeView& view = Wizard_->Contents();
        for (TTreeNode* parent = node->Parent(); parent != nullptr; parent = parent->Parent())
            view.TreeView().expand(view.Model().IndexOf(parent));
        view.TreeView().scrollTo(view.Model().IndexOf(node));
        const QRect row = view.TreeView().visualRect(view.Model().IndexOf(node));
        ASSERT_TRUE(row.isValid());
        const int y = row.center().y();
        for (int x = 0; x < row.right(); ++x) {
            if ((view.HitTest(x, y) & ui::htOnStateIcon) != 0) {
                QTest::mouseClick(view.TreeView().viewport(), Qt::LeftButton, {}, QPoint(x, y));
                return;
            }
        }
        FAIL() << "no check box drawn for " << node->Text();
    }
    // Returns nullptr when no top node has that text, which lets tests check that a category is
    // absent.
    TTreeNode* ContentsTop(const char* text) {
        report::TReportTree& tree = Wizard_->Contents().Tree();
        for (size_t i = 0; i < tree.TopCount(); ++i)
            if (tree.Top(i)->Text() == text)
                return tree.Top(i);
        return nullptr;
    }

    fs::path Root_;
    report::TReportDocument Shown_;
    guitest::TRecordedMessages Messages_;
    std::vector<std::string> Opened_;
    std::unique_ptr<ui::TFormExport> Wizard_;
};

TEST_F(FormExport, PagesAndButtonsLeadToTheFileInTheReportsFolder) {
    Open();
    EXPECT_EQ(Wizard_->windowTitle(), "Report Assistent");
    // On the welcome page only Cancel is visible among Cancel, Back and OK.
    EXPECT_FALSE(Button("BitBtnCancel").isHidden());
    EXPECT_TRUE(Button("BitBtnBack").isHidden());
    EXPECT_TRUE(Button("BitBtnOK").isHidden());
    Button("BitBtnNext").click();
    EXPECT_EQ(Wizard_->CurrentPage(), TPage::File);
    EXPECT_TRUE(Button("BitBtnCancel").isHidden());
    EXPECT_FALSE(Button("BitBtnNext").isEnabled()) << "no file name yet";
    EXPECT_FALSE(Child<QCheckBox>("CheckBoxChartOnly").isHidden()) << "the report has a chart";
    // The name is typed with `.htm`, but the default report format is still chosen.
    Child<QLineEdit>("EditFileName").setText("pc01.htm");
    EXPECT_TRUE(Button("BitBtnNext").isEnabled());
    Button("BitBtnBack").click();
    EXPECT_EQ(Wizard_->CurrentPage(), TPage::Welcome);
    Button("BitBtnNext").click();
    // Two clicks take it from the welcome page through the file page to the contents page.
    Button("BitBtnNext").click();
    ASSERT_EQ(Wizard_->CurrentPage(), TPage::Contents);
    // The typed extension gave way to the format's; the folder is the documents' reports folder.
    const std::string expected = (Root_ / "Documents" / "Taveric Reports" / "pc01.trp").string();
    // `pc01.htm` becomes `pc01.trp` inside the Taveric Reports folder under Documents.
    EXPECT_EQ(Written(), expected);
    EXPECT_EQ(Wizard_->Contents().Tree().TopCount(), 4u);
    Button("BitBtnNext").click(); // private entries: the question waits
    ASSERT_EQ(Wizard_->CurrentPage(), TPage::End);
    // On the end page, Next accepts writing the private entries and the file is written.
    Button("BitBtnNext").click();
    EXPECT_FALSE(Button("BitBtnOK").isHidden());
    EXPECT_TRUE(Button("BitBtnNext").isHidden());
    EXPECT_EQ(Child<QLabel>("LabelResult1").text(), "Report has been saved successfully");
    EXPECT_FALSE(Child<QLabel>("NetLabelReportFileName").isHidden());
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    EXPECT_EQ(Categories(expected),
              (std::vector<std::string>{"Basic information", "Hardwaredevices", "Systeminformation",
                                        "Sensorlog"}));

    // The link hands the file back (an own report is opened by the caller, not here).
    Wizard_->OpenLinkedFile();
    EXPECT_EQ(ToPath(Wizard_->LinkedFile()), expected);
    EXPECT_EQ(Wizard_->result(), QDialog::Accepted);
    EXPECT_TRUE(Opened_.empty());
}

TEST_F(FormExport, AnExistingFileIsOverwrittenOnlyAfterYes) {
    const fs::path folder = Root_ / "out";
    fs::create_directories(folder);
    const std::string file = (folder / "pc.xml").string();
    std::ofstream(file) << "keep me";
    Open();
    Button("BitBtnNext").click();
    Child<QRadioButton>("RBXML").click();
    // `.txt` is typed while XML is chosen, so the target becomes `pc.xml`, the file that already
    // exists.
    Child<QLineEdit>("EditFileName").setText(QString::fromStdString((folder / "pc.txt").string()));
    // Answering no to the overwrite question keeps the wizard on the file page and leaves the file
    // untouched.
    Messages_.Answers = {false};
    Button("BitBtnNext").click();
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{"Q: File '" + file +
                                                         "' already exists. Overwrite this file?"});
    EXPECT_EQ(Wizard_->CurrentPage(), TPage::File);
    EXPECT_EQ(Read(file), "keep me");
    Messages_.Answers = {true};
    Button("BitBtnNext").click();
    EXPECT_EQ(Wizard_->CurrentPage(), TPage::Contents);
    // XML carries no chart node.
    EXPECT_EQ(ContentsTop("Sensorlog"), nullptr);
    Button("BitBtnNext").click();
    // With private entries switched off, the serial number must not appear in the XML.
    Child<QCheckBox>("CheckBoxSavePrivate").setChecked(false);
    Button("BitBtnNext").click();
    const std::string xml = Read(file);
    EXPECT_NE(xml.find("Taveric_Report"), std::string::npos);
    EXPECT_EQ(xml.find("Sensorlog"), std::string::npos);
    EXPECT_EQ(xml.find("SN-12345"), std::string::npos) << "private left out";
}

TEST_F(FormExport, ChartOnlyOffersTheChartFormatsAndWritesTheChart) {
    Open();
    Button("BitBtnNext").click();
    QCheckBox& chartOnly = Child<QCheckBox>("CheckBoxChartOnly");
    Child<QRadioButton>("RBXML").click();
    // Chart only is switched on while XML is chosen. XML and JSON become unavailable, the choice
    // falls back to the report format, and the text format's label changes to CSV.
    chartOnly.click();
    EXPECT_FALSE(Child<QRadioButton>("RBXML").isEnabled());
    EXPECT_FALSE(Child<QRadioButton>("RBJSON").isEnabled());
    EXPECT_TRUE(Child<QRadioButton>("RBGrafik").isEnabled());
    EXPECT_TRUE(Child<QRadioButton>("RBTavericReport").isChecked()) << "XML went away";
    EXPECT_EQ(Child<QRadioButton>("RBText").text(), "Textfile (*.csv)");
    Child<QRadioButton>("RBText").click();
    // No extension is typed, so the CSV format adds `.csv`.
    Child<QLineEdit>("EditFileName").setText(QString::fromStdString((Root_ / "log").string()));
    Button("BitBtnNext").click();
    ASSERT_EQ(Wizard_->CurrentPage(), TPage::Contents);
    EXPECT_EQ(Wizard_->Format(), TExportFormat::Csv);
    ASSERT_EQ(Wizard_->Contents().Tree().TopCount(), 1u) << "the chart alone";
    EXPECT_FALSE(Child<QPlainTextEdit>("MemoComment").isEnabled());
    TTreeNode* chart = Wizard_->Contents().Tree().First();
    // The chart node has one child per series of the shown report.
    EXPECT_EQ(chart->ChildCount(), Shown_.Chart.Series.size());
    Button("BitBtnNext").click();
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    // The written file must match the CSV rendering of the shown chart byte for byte.
    EXPECT_EQ(Read((Root_ / "log.csv").string()), exporting::RenderChartCsv(Shown_.Chart));

    // Back on the file page the contents are the whole report again.
    chartOnly.click();
    EXPECT_FALSE(chartOnly.isChecked());
    EXPECT_EQ(Child<QRadioButton>("RBText").text(), "Textfile (*.txt)");
}

TEST_F(FormExport, UncheckedContentsAndBlankCommentLinesAreNotWritten) {
    Open();
    ToContents(QString::fromStdString((Root_ / "chosen").string()));
    TTreeNode* hardware = ContentsTop("Hardwaredevices");
    ASSERT_NE(hardware, nullptr);
    ASSERT_GT(hardware->ChildCount(), 1u);
    // Unchecking one child leaves its parent partly checked.
    ClickState(hardware->Child(0));
    EXPECT_EQ(hardware->StateIndex(), report::kContentsPartlyChecked);
    EXPECT_EQ(hardware->Child(0)->StateIndex(), report::kContentsUnchecked);
    ClickState(ContentsTop("Basic information"));
    // Nothing chosen: Next waits.
    for (const char* top : {"Hardwaredevices", "Systeminformation", "Sensorlog"}) {
        TTreeNode* node = ContentsTop(top);
        if (node->StateIndex() == report::kContentsPartlyChecked) {
            for (size_t i = 0; i < node->ChildCount(); ++i)
                if (node->Child(i)->StateIndex() == report::kContentsChecked)
                    ClickState(node->Child(i));
        } else {
            ClickState(node);
        }
        EXPECT_EQ(node->StateIndex(), report::kContentsUnchecked) << top;
    }
    // With nothing checked there is nothing to write, so Next is disabled until a category is
    // checked again.
    EXPECT_FALSE(Button("BitBtnNext").isEnabled());
    ClickState(ContentsTop("Systeminformation"));
    EXPECT_TRUE(Button("BitBtnNext").isEnabled());
    // Of these lines, one is blank and one holds only spaces. Only the two non-blank lines reach
    // the Commentary node.
    Child<QPlainTextEdit>("MemoComment").setPlainText("Audit by Ann\n   \n\nTicket=4711");
    Button("BitBtnNext").click();
    Button("BitBtnNext").click(); // the private user line: write it
    const std::string file = (Root_ / "chosen.trp").string();
    // The Commentary node comes first, followed by the one checked category.
    EXPECT_EQ(Categories(file), (std::vector<std::string>{"Commentary", "Systeminformation"}));
    report::TReportDocument back;
    ASSERT_EQ(report::LoadReport(back, file, nullptr), 0);
    const TTreeNode* commentary = back.Tree.First();
    ASSERT_EQ(commentary->ChildCount(), 2u);
    // A comment line containing `=` becomes a property with the name before the `=` and the value
    // after it.
    EXPECT_EQ(commentary->Child(1)->Text(), "Ticket");
    EXPECT_EQ(commentary->Child(1)->Property()->Value, "4711");
}

TEST_F(FormExport, CancelOnThePrivateQuestionWritesNothing) {
    Open();
    ToContents(QString::fromStdString((Root_ / "secret.htm").string()), "RBHTML");
    Button("BitBtnNext").click();
    ASSERT_EQ(Wizard_->CurrentPage(), TPage::End);
    // The end page lists each private entry as "parent -> name = value".
    QListWidget& list = Child<QListWidget>("ListBoxPrivate");
    EXPECT_FALSE(list.isHidden());
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines << list.item(i)->text();
    EXPECT_TRUE(lines.contains("Memory -> Serial number = SN-12345"))
        << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains("Users -> User = admin"));
    EXPECT_FALSE(Button("BitBtnCancel").isHidden());
    // Cancelling here rejects the dialog. No file is written and no linked file is kept.
    Button("BitBtnCancel").click();
    EXPECT_EQ(Wizard_->result(), QDialog::Rejected);
    EXPECT_FALSE(fs::exists(Root_ / "secret.htm"));
    EXPECT_TRUE(Wizard_->LinkedFile().isEmpty());
}

TEST_F(FormExport, WithoutPrivateEntriesTheWizardWritesAtOnce) {
    // The private flag is cleared on every property of `Shown_` before `Open`, so the contents the
    // wizard builds carry no private entries.
    for (TTreeNode* n = Shown_.Tree.First(); n != nullptr; n = n->NextInTree())
        if (report::TTreeListObj* p = n->Property())
            p->Flags &= ~report::nfPrivate;
    Open();
    ToContents(QString::fromStdString((Root_ / "plain").string()), "RBText");
    // Without private entries, Next on the contents page writes at once; the private list stays
    // hidden and OK appears.
    Button("BitBtnNext").click();
    EXPECT_TRUE(Child<QListWidget>("ListBoxPrivate").isHidden());
    EXPECT_FALSE(Button("BitBtnOK").isHidden());
    const std::string text = Read((Root_ / "plain.txt").string());
    EXPECT_NE(text.find("SN-12345"), std::string::npos);
    EXPECT_EQ(text.find("Sensorlog"), std::string::npos) << "text carries no chart node";
    // The link opens what is not a report with its application, and hands it back.
    Wizard_->OpenLinkedFile();
    EXPECT_EQ(Opened_, std::vector<std::string>{(Root_ / "plain.txt").string()});
}

// A Word document takes a file name like the other formats and opens in the word processor.
TEST_F(FormExport, AWordDocumentIsWrittenAndOpened) {
    ui::TExportEnvironment env;
    env.Messages = &Messages_;
    env.DocumentsFolder = (Root_ / "Documents").string();
    // The environment is built by hand here so it can also set the program folder, taken from
    // `OSTERO_STAGE_DIR`.
    env.ProgramFolder = std::string(std::getenv("OSTERO_STAGE_DIR")) + "/Ostero/";
    env.Open = [this](const std::string& file) { Opened_.push_back(file); };
    Wizard_ = std::make_unique<ui::TFormExport>(
        nullptr,
        [this](report::TReportTree& contents, std::vector<std::string>& comments) {
            report::FillReportContents(Shown_.Tree, contents, comments);
        },
        nullptr, env);
    Wizard_->show();
    Button("BitBtnNext").click();
    Child<QRadioButton>("RBWord").click();
    EXPECT_FALSE(Child<QLabel>("LabelWordExport").isHidden());
    Child<QLineEdit>("EditFileName").setText("inventory");
    Button("BitBtnNext").click();
    ASSERT_EQ(Wizard_->CurrentPage(), TPage::Contents);
    EXPECT_NE(ContentsTop("Sensorlog"), nullptr) << "the chart goes in as a picture";
    Button("BitBtnNext").click();
    Button("BitBtnNext").click(); // private entries: written
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    const fs::path file = Root_ / "Documents" / "Taveric Reports" / "inventory.docx";
    // A `.docx` file is a ZIP container, so it starts with `PK`.
    EXPECT_EQ(Read(file.string()).substr(0, 2), "PK");
    // The document is opened right after writing, without `OpenLinkedFile` being called.
    EXPECT_EQ(Opened_, std::vector<std::string>{file.string()});
    EXPECT_FALSE(Child<QLabel>("NetLabelReportFileName").isHidden());
}

TEST_F(FormExport, UnattendedWritesTheReportWithItsPrivateEntries) {
    const std::string file = (Root_ / "auto.trp").string();
    ui::TExportEnvironment env;
    env.Messages = &Messages_;
    // Given a file name, the wizard runs without showing its pages and writes straight to that
    // file. No documents folder is needed.
    const ui::TExportResult result = ui::ShowExportWizard(
        nullptr, QString::fromStdString(file),
        [this](report::TReportTree& contents, std::vector<std::string>& comments) {
            report::FillReportContents(Shown_.Tree, contents, comments);
        },
        nullptr, env);
    EXPECT_TRUE(result.Written);
    EXPECT_TRUE(result.LinkedFile.isEmpty());
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    report::TReportDocument back;
    ASSERT_EQ(report::LoadReport(back, file, nullptr), 0);
    bool secret = false;
    // Unattended runs keep private entries, so the serial number must be found somewhere in the
    // tree.
    for (const TTreeNode* n = back.Tree.First(); n != nullptr; n = n->NextInTree())
        secret |= n->Property() != nullptr && n->Property()->Value == "SN-12345";
    EXPECT_TRUE(secret);
    EXPECT_EQ(back.Chart.Series.size(), Shown_.Chart.Series.size());
}

TEST_F(FormExport, AFailedWriteSaysSoAndClosesWithoutAFile) {
    const fs::path blocker = Root_ / "not-a-folder";
    // A regular file stands where a folder is needed, so creating the report below it must fail.
    std::ofstream(blocker) << "a file";
    Open();
    ToContents(QString::fromStdString((blocker / "report").string()), "RBText");
    Button("BitBtnNext").click();
    Button("BitBtnNext").click();
    const std::vector<std::string> messages = Messages_.Take();
    ASSERT_EQ(messages.size(), 1u);
    // `rfind` at position 0 checks that the single message starts with this error text; anything
    // after it may vary.
    EXPECT_EQ(messages[0].rfind("E: An error occurred while saveing file '" +
                                    (blocker / "report.txt").string() + "'",
                                0),
              0u)
        << messages[0];
    EXPECT_EQ(Wizard_->result(), QDialog::Rejected);
    EXPECT_FALSE(Wizard_->Written());
    // The failure left the blocking file unchanged.
    EXPECT_EQ(Read(blocker.string()), "a file");
}

TEST_F(FormExport, GatheringShowsItsProgressBeforeTheFileIsWritten) {
    std::vector<QString> seen;
    bool gathered = false;
    // The gather callback runs when Next is pressed on the contents page. It receives the filled
    // contents, and each progress text it reports is shown in `LabelResult2` while gathering runs.
    Open([&](report::TReportTree& contents, const std::function<void(const QString&)>& progress) {
        EXPECT_FALSE(contents.Empty());
        progress("Processor");
        seen.push_back(Child<QLabel>("LabelResult2").text());
        gathered = true;
        return true;
    });
    // The MHTML format gives the file the `.mht` extension.
    ToContents(QString::fromStdString((Root_ / "live").string()), "RBMHTML");
    Button("BitBtnNext").click();
    EXPECT_TRUE(gathered);
    EXPECT_EQ(seen, std::vector<QString>{"Processor"});
    Button("BitBtnNext").click();
    EXPECT_TRUE(fs::exists(Root_ / "live.mht"));
    // Once the file is written, the progress label is cleared again.
    EXPECT_TRUE(Child<QLabel>("LabelResult2").text().isEmpty());
}

} // namespace
