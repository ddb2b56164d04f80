// The hardware tests page as the user works it: lists filled from test lists made here, the
// choice rules, and Start with the registry values it leaves for the test program.
#include "FormMainTest.h"

#include "hwtests/TestParameters.h"
#include "support/SysUtils.h"
#include "support/platform/Platform.h"
#include "ui/pages/MenuBand.h"
#include "ui/pages/TestsPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace ostero::guitest {

namespace {

using platform::Platform;
using platform::TRegistryHive;

// Fixture that gives each test an installation folder with an empty Dorvo folder and hands it,
// with an OS text, to the tests page. It also finds the page's widgets by object name and reads
// back the registry values Start leaves behind.
class TestsPage : public FormMainFixture {
protected:
    void SetUp() override {
        FormMainFixture::SetUp();
        Install_ = Root_ / "install";
        // Dorvo starts empty, so each test decides whether a test list, a server list or a test
        // program lies in it.
        std::filesystem::create_directories(Install_ / "Dorvo");
        Page().SetInstallation(hwtests::TInstallation{Install_.string() + "/"});
        // The lambda reads OsText_ only when called, so a test may change OsText_ before Fill, as
        // the server test does.
        Page().SetOsVersionSource([this] { return OsText_; });
    }
    ui::TTestsPage& Page() { return Form_->TestsPage(); }
    // Searches the whole main window, not just the page, by object name; a missing child is
    // reported with its name.
    template <typename T> T& Child(const char* name) {
        auto* child = Form_->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }
    QListWidget& List(const char* name) { return Child<QListWidget>(name); }
    QPushButton& Start() { return Child<QPushButton>("BitBtnStart"); }
    QCheckBox& Restarts() { return Child<QCheckBox>("CheckBoxReboot"); }
    QLineEdit& Password() { return Child<QLineEdit>("EditAutologon"); }
    QCheckBox& SensorLog() { return Child<QCheckBox>("CheckBoxSensorLog"); }

    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next Fill reads it; writing again replaces the earlier list.
    void WriteList(const std::string& text, const char* name = hwtests::kTestListFile) {
        std::ofstream(Install_ / "Dorvo" / name) << text;
    }
    // Fills the page as the window does after its creation or a change of the options.
    void Fill() {
        Form_->ConfigureMainWindow();
        Form_->show();
        // Lets queued work of the configuration and the show run before the test looks at the
        // widgets.
        QApplication::processEvents();
    }
    // Item texts in row order, so a comparison checks both the content and the order of a list.
    std::vector<std::string> Texts(QListWidget& list) {
        std::vector<std::string> texts;
        for (int row = 0; row < list.count(); ++row)
            texts.push_back(list.item(row)->text().toStdString());
        return texts;
    }
    // Rows whose items are checked, in ascending order.
    std::vector<int> Checked(QListWidget& list) {
        std::vector<int> rows;
        for (int row = 0; row < list.count(); ++row) {
            if (list.item(row)->checkState() == Qt::Checked)
                rows.push_back(row);
        }
        return rows;
    }
    // Sets the state directly instead of clicking; the tests below show that the page's exclusion
    // rule and Start still react to it.
    void Check(QListWidget& list, int row, bool on = true) {
        list.item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // Reads from the current user's parameters key; nullopt means the value is absent, whether
    // never written or deleted by a later Start.
    std::optional<std::string> Stored(const char* name) {
        return Platform().RegReadString(TRegistryHive::CurrentUser, hwtests::kParametersKey, name);
    }

    std::filesystem::path Install_;
    // A desktop OS text by default; the server test swaps in a server name.
    std::string OsText_ = "Debian GNU/Linux 12 (bookworm)";
};

// Function tests 2 and 3 run memtest from different folders, and test 4 has no program. Stress
// choice 1 has four run times with Reboot values none, 2, 1 and 3, while choice 2 has none. The
// Melko logger is named but not installed.
const char* const kList = "[Functiontest]\n"
                          "Description.1=Processor\nProgramFile.1=cpucheck\n"
                          "Description.2=Memory 256 MiB\nProgramFile.2=/opt/x/memtest\n"
                          "Description.3=Memory 1 GiB\nProgramFile.3=memtest\n"
                          "Description.4=Disk\n"
                          "[Benchmark]\n"
                          "Description.1=CPU speed\nProgramFile.1=cpubench\n"
                          "[Stresstest]\n"
                          "Choice.1=Processor and memory\n"
                          "Choice.1.1=Short\n"
                          "Choice.1.2=Always restarting\nReboot.1.2=2\n"
                          "Choice.1.3=Restarts offered\nReboot.1.3=1\n"
                          "Choice.1.4=Restarts offered, on\nReboot.1.4=3\n"
                          "Choice.2=Without run times\n"
                          "[Sensorlog]\nLogger=Melko\n";

TEST_F(TestsPage, WithoutATestListNoTestsAreOffered) {
    Fill();
    // Without a test list the Tests button is hidden; a Fill after writing the list shows it.
    EXPECT_FALSE(Form_->MenuBand().TestsButton().isVisibleTo(Form_.get()));
    WriteList(kList);
    Fill();
    EXPECT_TRUE(Form_->MenuBand().TestsButton().isVisibleTo(Form_.get()));
    // Opening the page: the tests page, the program's title.
    Form_->SetCaption(" [somewhere]");
    Form_->MenuBand().TestsButton().click();
    EXPECT_EQ(Form_->ActivePage(), ui::TPage::Tests);
    // The title drops the caption suffix set just before and falls back to the bare program title.
    EXPECT_EQ(Form_->windowTitle(), ui::ProgramTitle());
    EXPECT_TRUE(Form_->MenuBand().TestsButton().isChecked());
}

TEST_F(TestsPage, ListsAsTheFileGivesThem) {
    WriteList(kList);
    Fill();
    // Descriptions 1 to 4 of which 4 has no program: the item shows the text before "|".
    EXPECT_EQ(Texts(List("CheckListBoxFunctionTests")),
              (std::vector<std::string>{"Processor", "Memory 256 MiB", "Memory 1 GiB", "Disk"}));
    EXPECT_EQ(Texts(List("CheckListBoxBenchmark")), (std::vector<std::string>{"CPU speed"}));
    EXPECT_EQ(Texts(List("ListBoxStresstest")),
              (std::vector<std::string>{"(None)", "Processor and memory", "Without run times"}));
    // (None) is row 0 and current, so no run times are listed.
    EXPECT_EQ(List("ListBoxStresstest").currentRow(), 0);
    EXPECT_TRUE(Texts(List("ListBoxRuntime")).empty());
    EXPECT_TRUE(Child<QGroupBox>("GroupBoxBenchmark").isVisibleTo(&Page()));
    // Image3 stays hidden while the benchmark group shows; the server test checks the reverse.
    EXPECT_FALSE(Child<QLabel>("Image3").isVisibleTo(&Page()));
    // The logger is not installed: no sensor logging.
    EXPECT_FALSE(SensorLog().isVisibleTo(&Page()));
    EXPECT_FALSE(Start().isEnabled());
    EXPECT_TRUE(Start().isDefault());

    // Filling again (the options changed) shows every test once; the logger is there now.
    std::filesystem::create_directories(Install_ / "Melko");
    // Creating Melko/Melko under the installation is what makes the sensor log box appear on the
    // next Fill.
    std::ofstream(Install_ / "Melko" / "Melko") << "#!/bin/sh\n";
    Fill();
    // Filling twice checks that a refill replaces the items rather than appending a second copy.
    Fill();
    EXPECT_EQ(List("CheckListBoxFunctionTests").count(), 4);
    EXPECT_EQ(List("ListBoxStresstest").count(), 3);
    EXPECT_TRUE(SensorLog().isVisibleTo(&Page()));
    // The box is shown but stays disabled until a stress run time is chosen.
    EXPECT_FALSE(SensorLog().isEnabled()) << "no run time chosen yet";
}

TEST_F(TestsPage, GapsAndTheThirtyOneTestCapFollowTheListPositions) {
    // Description.3 is missing, so the function list stops after 2 and drops Four; the 32
    // benchmarks are cut to 31.
    std::string text = "[Functiontest]\nDescription.1=One\nDescription.2=Two\nDescription.4=Four\n"
                       "[Benchmark]\n";
    for (int n = 1; n <= 32; ++n)
        text += "Description." + std::to_string(n) + "=Bench " + std::to_string(n) + "\n";
    WriteList(text);
    Fill();
    EXPECT_EQ(Texts(List("CheckListBoxFunctionTests")), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(List("CheckListBoxBenchmark").count(), 31);
    Check(List("CheckListBoxFunctionTests"), 1);
    // Row 30 is the 31st and last benchmark kept.
    Check(List("CheckListBoxBenchmark"), 30);
    EXPECT_TRUE(Start().isEnabled());
    Start().click();
    // Row r is stored as bit 1<<r: row 1 gives 2, and row 30 gives 1<<30 = 1073741824.
    EXPECT_EQ(Stored("FunctionTests"), "2") << "bit 2 for the second item";
    EXPECT_EQ(Stored("Benchmark"), std::to_string(1u << 30)) << "bit 31 for the last item";
    // With (None) and no run time, both indexes are stored as 0.
    EXPECT_EQ(Stored("StresstestIndex"), "0");
    EXPECT_EQ(Stored("StressTimeIndex"), "0");
}

TEST_F(TestsPage, TestsOfOneProgramExcludeOneAnother) {
    WriteList(kList);
    Fill();
    QListWidget& functions = List("CheckListBoxFunctionTests");
    Check(functions, 1);
    Check(functions, 3);
    EXPECT_EQ(Checked(functions), (std::vector<int>{1, 3}));
    // "Memory 1 GiB" runs the same program as "Memory 256 MiB" (its folder does not count).
    Check(functions, 2);
    EXPECT_EQ(Checked(functions), (std::vector<int>{2, 3}));
    Check(functions, 1);
    EXPECT_EQ(Checked(functions), (std::vector<int>{1, 3}));
    // Processor's cpucheck is shared with no other row, so it joins rows 1 and 3 without clearing
    // anything.
    Check(functions, 0);
    EXPECT_EQ(Checked(functions), (std::vector<int>{0, 1, 3}));
    // Benchmarks have no such rule; unchecking everything disables Start again.
    for (int row : {0, 1, 3})
        Check(functions, row, false);
    EXPECT_FALSE(Start().isEnabled());
}

TEST_F(TestsPage, AStressTestEnablesStartAndItsRunTimesSetTheRestarts) {
    WriteList(kList);
    Fill();
    QListWidget& stress = List("ListBoxStresstest");
    QListWidget& runTimes = List("ListBoxRuntime");
    EXPECT_FALSE(Start().isEnabled()) << "(None) and nothing checked";
    // Choosing a real stress test is enough to enable Start, fills the run times and selects the
    // first one.
    stress.setCurrentRow(1);
    EXPECT_TRUE(Start().isEnabled());
    EXPECT_EQ(Texts(runTimes),
              (std::vector<std::string>{"Short", "Always restarting", "Restarts offered",
                                        "Restarts offered, on"}));
    EXPECT_EQ(runTimes.currentRow(), 0);

    // Row is the run time's row; Enabled and Checked are the states the restarts box should show
    // for it.
    struct TCase {
        int Row;
        bool Enabled, Checked;
    };
    // Reboot values map as follows: none gives disabled and off, 2 gives disabled and on, 1 gives
    // enabled and off, and 3 gives enabled and on.
    for (const TCase& c : {TCase{0, false, false}, TCase{1, false, true}, TCase{2, true, false},
                           TCase{3, true, true}}) {
        SCOPED_TRACE(c.Row);
        runTimes.setCurrentRow(c.Row);
        EXPECT_EQ(Restarts().isEnabled(), c.Enabled);
        EXPECT_EQ(Restarts().isChecked(), c.Checked);
        EXPECT_EQ(Password().isEnabled(), c.Checked) << "the password goes with the restarts";
        EXPECT_EQ(Child<QLabel>("LabelAutoLogon").isEnabled(), c.Checked);
    }
    // On the run time whose restarts are offered but off, a click turns them on, and the password
    // field follows.
    runTimes.setCurrentRow(2);
    Restarts().click();
    EXPECT_TRUE(Password().isEnabled());

    // A stress test without run times: nothing to restart, Start still offered.
    stress.setCurrentRow(2);
    EXPECT_EQ(runTimes.count(), 0);
    EXPECT_FALSE(Restarts().isEnabled());
    EXPECT_FALSE(Restarts().isChecked());
    EXPECT_TRUE(Start().isEnabled());
    // Back at (None) with no test checked, Start is disabled again.
    stress.setCurrentRow(0);
    EXPECT_FALSE(Start().isEnabled());
}

// Rule 2 stores the logon; rule 0 deletes what an earlier Start stored.
TEST_F(TestsPage, StartStoresThePasswordOnlyWithRestarts) {
    WriteList(kList);
    std::filesystem::create_directories(Install_ / "Melko");
    std::ofstream(Install_ / "Melko" / "Melko") << "#!/bin/sh\n";
    // Melko is installed so the sensor log box can be checked before Start.
    Fill();
    List("ListBoxStresstest").setCurrentRow(1);
    // Run time row 1 is "Always restarting" (Reboot 2), so restarts are forced on and the password
    // field takes the keys.
    List("ListBoxRuntime").setCurrentRow(1);
    QTest::keyClicks(&Password(), "abc");
    SensorLog().setChecked(true);
    ::setenv("TAVERIC_COMMON_APPDATA", Path("common").c_str(), 1);
    // The result file path is derived from this variable, so it is set just for the click.
    Start().click();
    ::unsetenv("TAVERIC_COMMON_APPDATA");
    // No test program in the test folder: the user is told, the page stays, the values stay.
    const std::string program = (Install_ / "Dorvo" / "Dorvo").string();
    // Dorvo/Dorvo does not exist, so launching fails with the ENOENT system text.
    EXPECT_EQ(Messages_.Take(),
              (std::vector<std::string>{"E: Error while executing program '" + program + "'. " +
                                        support::SystemErrorText(ENOENT)}));
    EXPECT_TRUE(Form_->isVisible());
    EXPECT_EQ(Stored("StresstestIndex"), "1");
    // Run time row 1 is stored as 2: the stored index counts from 1, so 0 is left for no run time,
    // as in the gap test.
    EXPECT_EQ(Stored("StressTimeIndex"), "2");
    EXPECT_EQ(Stored("Reboot"), "1");
    EXPECT_EQ(Stored("AutoLogonUser"), Platform().LogonUserName());
    // The password is stored scrambled by ScrambleText, not as typed.
    EXPECT_EQ(Stored("AutoLogonPassword"), support::ScrambleText("abc"));
    EXPECT_EQ(Stored("Sensorlog"), "1");
    EXPECT_EQ(Stored("ResultFileName"), Path("common") + "/Taveric/TestResults.trp");
    EXPECT_EQ(Stored("SN"), std::nullopt) << "the serial number is not ours to write";

    // The "Short" run time turns the restarts off, so this Start writes Reboot 0 and deletes both
    // logon values left by the first Start.
    List("ListBoxRuntime").setCurrentRow(0);
    EXPECT_FALSE(Password().isEnabled());
    Start().click();
    // The program is still missing; the repeated error is discarded unread.
    Messages_.Take();
    EXPECT_EQ(Stored("Reboot"), "0");
    EXPECT_EQ(Stored("AutoLogonUser"), std::nullopt);
    EXPECT_EQ(Stored("AutoLogonPassword"), std::nullopt);
}

TEST_F(TestsPage, StartRunsTheTestProgramAndTheWindowCloses) {
    WriteList(kList);
    // A test program that says it was started, and with what.
    const std::string started = Path("started.txt");
    // The script writes to a .tmp file and then renames it, so the poll below never reads a
    // half-written file.
    std::ofstream(Install_ / "Dorvo" / "Dorvo")
        << "#!/bin/sh\nprintf '%s' \"$*\" > '" << started << ".tmp'\nmv '" << started << ".tmp' '"
        << started << "'\n";
    // owner_all includes execute permission, which the launch needs.
    std::filesystem::permissions(Install_ / "Dorvo" / "Dorvo", std::filesystem::perms::owner_all);
    Fill();
    Check(List("CheckListBoxFunctionTests"), 0);
    Start().click();
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    EXPECT_FALSE(Form_->isVisible()) << "the program ends for the tests";
    // The program runs apart from the test, so this waits up to 500 × 10 ms = 5 s for its file.
    for (int i = 0; i < 500 && !std::filesystem::exists(started); ++i)
        QTest::qWait(10);
    std::ifstream in(started);
    std::string arguments;
    std::getline(in, arguments);
    EXPECT_EQ(arguments, "/Start");
    // Row 0 is stored as bit 1<<0 = 1.
    EXPECT_EQ(Stored("FunctionTests"), "1");
}

TEST_F(TestsPage, ServersUseTheirOwnListWhenThereIsOne) {
    WriteList(kList);
    OsText_ = "Ubuntu 22.04.3 LTS Server";
    Fill();
    // The OS text names a server, but no server list exists yet, so the page keeps the normal
    // list.
    EXPECT_EQ(Page().TestListFile(), (Install_ / "Dorvo" / "HWTests.ini").string());
    EXPECT_EQ(List("CheckListBoxFunctionTests").count(), 4);
    WriteList("[Functiontest]\nDescription.1=RAID check\n", hwtests::kServerTestListFile);
    // After the server list is written, the next Fill takes it in place of HWTests.ini.
    Fill();
    EXPECT_EQ(Texts(List("CheckListBoxFunctionTests")), (std::vector<std::string>{"RAID check"}));
    // Without a benchmark section the picture takes its place and no benchmark is written.
    EXPECT_FALSE(Child<QGroupBox>("GroupBoxBenchmark").isVisibleTo(&Page()));
    EXPECT_TRUE(Child<QLabel>("Image3").isVisibleTo(&Page()));
    EXPECT_EQ(List("CheckListBoxBenchmark").count(), 0);
}

TEST_F(TestsPage, TheLanguageKeysComeFirst) {
    WriteList("[Functiontest]\nDescription.1=Processor\nDescription.DE.1=Prozessor\n"
              "Description.2=Memory\n");
    Loader_.InstallModule("", true);
    // After the switch the DE keys apply; item 2 has no DE key and keeps its English text.
    ASSERT_TRUE(support::SwitchLanguage(
        0, true, Loader_, std::string(std::getenv("OSTERO_STAGE_DIR")) + "/Ostero/ostero"));
    Fill();
    EXPECT_EQ(Texts(List("CheckListBoxFunctionTests")),
              (std::vector<std::string>{"Prozessor", "Memory"}));
    // Resetting the language and reinstalling the module leaves English in place for the tests
    // that follow.
    support::ResetLanguageState();
    Loader_.InstallModule("", true);
}

// The options changed the language: the window reads the lists again (as after any change of
// the options), now in the new language, and what the user chose stays chosen. Lists that
// changed meanwhile start afresh.
TEST_F(TestsPage, ANewLanguageKeepsTheChoice) {
    // Run time 2 has no DE key, so it stays English after the switch; the rest are translated.
    const std::string bilingual = "[Functiontest]\n"
                                  "Description.1=Processor\nDescription.DE.1=Prozessor\n"
                                  "ProgramFile.1=cpucheck\n"
                                  "Description.2=Memory\nDescription.DE.2=Speicher\n"
                                  "ProgramFile.2=memtest\n"
                                  "[Benchmark]\nDescription.1=Disk\nProgramFile.1=diskbench\n"
                                  "[Stresstest]\n"
                                  "Choice.1=Memory\nChoice.DE.1=Speicher\n"
                                  "Choice.1.1=1 minute\nChoice.DE.1.1=1 Minute\n"
                                  "Choice.1.2=Restarts offered\nReboot.1.2=1\n"
                                  "Choice.1.3=1 hour\nChoice.DE.1.3=1 Stunde\n"
                                  "[Sensorlog]\nLogger=Melko\n";
    WriteList(bilingual);
    std::filesystem::create_directories(Install_ / "Melko");
    std::ofstream(Install_ / "Melko" / "Melko") << "#!/bin/sh\n";
    Fill();
    Check(List("CheckListBoxFunctionTests"), 1);
    Check(List("CheckListBoxBenchmark"), 0);
    List("ListBoxStresstest").setCurrentRow(1);
    List("ListBoxRuntime").setCurrentRow(1);
    // Restarts are offered but off on this run time, so they are turned on by hand to check that
    // the choice survives the refill.
    Restarts().setChecked(true);
    QTest::keyClicks(&Password(), "abc");
    SensorLog().setChecked(true);

    Loader_.InstallModule("", true);
    ASSERT_TRUE(support::SwitchLanguage(
        0, true, Loader_, std::string(std::getenv("OSTERO_STAGE_DIR")) + "/Ostero/ostero"));
    // Refilling after the switch rereads the list in German; every choice made above must come
    // back unchanged.
    Fill();
    EXPECT_EQ(Texts(List("CheckListBoxFunctionTests")),
              (std::vector<std::string>{"Prozessor", "Speicher"}));
    // The (None) entry is translated too, as (Keiner).
    EXPECT_EQ(Texts(List("ListBoxStresstest")), (std::vector<std::string>{"(Keiner)", "Speicher"}));
    EXPECT_EQ(Texts(List("ListBoxRuntime")),
              (std::vector<std::string>{"1 Minute", "Restarts offered", "1 Stunde"}));
    EXPECT_EQ(Checked(List("CheckListBoxFunctionTests")), std::vector<int>{1});
    EXPECT_EQ(Checked(List("CheckListBoxBenchmark")), std::vector<int>{0});
    EXPECT_EQ(List("ListBoxStresstest").currentRow(), 1);
    EXPECT_EQ(List("ListBoxRuntime").currentRow(), 1);
    EXPECT_TRUE(Restarts().isChecked());
    EXPECT_EQ(Password().text(), "abc");
    EXPECT_TRUE(SensorLog().isChecked());
    EXPECT_TRUE(Start().isEnabled());

    std::string changed = bilingual;
    // find hits ProgramFile.2 first, since no description contains memtest; renaming its program
    // makes the list count as changed, so the choices start afresh.
    changed.replace(changed.find("memtest"), 7, "memcheck");
    WriteList(changed);
    Fill();
    EXPECT_EQ(Checked(List("CheckListBoxFunctionTests")), std::vector<int>{});
    EXPECT_EQ(List("ListBoxStresstest").currentRow(), 0);
    EXPECT_FALSE(Start().isEnabled());
    // Restores English for the tests that follow, as in the language test above.
    support::ResetLanguageState();
    Loader_.InstallModule("", true);
}

} // namespace

} // namespace ostero::guitest
