// The whole hardware-test loop as a tester goes through it, with real programs from an
// installation tree made of the staged ones: the tests page's Start, the test runner with a
// short stress test and the sensor logger, the results file, the viewer started with
// "ReadTestResults", which shows the results and writes the automatic test report into the
// folder the AutoReport key names.
#include "FormMainTest.h"

#include "hwtests/TestList.h"
#include "report/ReportFile.h"
#include "settings/AutoReport.h"
#include "settings/Startup.h"
#include "support/SysUtils.h"
#include "support/platform/Platform.h"
#include "ui/pages/MenuBand.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace ostero::guitest {

namespace {

namespace fs = std::filesystem;
using platform::Platform;
using platform::TRegistryHive;
using report::TTreeNode;

const char* const kLoopList = "[Functiontest]\n"
                              "Description.1=Processor instruction check\n"
                              "ProgramFile.1=cpucheck\n"
                              "Description.2=Impossible instructions\nProgramFile.2=cpucheck\n"
                              "Arguments.2=require=avx1024\n"
                              "Description.3=Memory pattern test\nProgramFile.3=memtest\n"
                              "Arguments.3=size=8\n"
                              "[Stresstest]\n"
                              "Choice.1=Processor and memory\nMemory.1=2\n"
                              "Choice.1.1=Four seconds\nSeconds.1.1=4\n"
                              "[Sensorlog]\nLogger=Melko\n";

class HardwareTestLoop : public FormMainFixture {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "the viewer reads this computer through its modules, which needs "
                            "administrator rights; run as root (as CI does)";
        const std::string space = "hwloop-" + std::to_string(::getpid());
        ::setenv("TAVERIC_IPC_NAMESPACE", space.c_str(), 1);
        FormMainFixture::SetUp();
        ::setenv("TAVERIC_COMMON_APPDATA", Path("common").c_str(), 1);
        const fs::path stage = std::getenv("OSTERO_STAGE_DIR");
        Install_ = Root_ / "install";
        for (const char* file : {"Ostero/ostero", "Shared/DevSurvey.so", "Shared/SysFacts.so",
                                 "Dorvo/Dorvo", "Melko/Melko"}) {
            fs::create_directories((Install_ / file).parent_path());
            fs::copy_file(stage / file, Install_ / file);
        }
        std::ofstream(Install_ / "Dorvo" / "HWTests.ini") << kLoopList;
    }
    void TearDown() override {
        // Whatever of the installation still runs (the viewer stays open for the tester).
        EndProgramsOf(Install_);
        ::unsetenv("TAVERIC_COMMON_APPDATA");
        ::unsetenv("TAVERIC_IPC_NAMESPACE");
        if (!Root_.empty())
            FormMainFixture::TearDown();
    }

    // The processes whose program lies below `folder`.
    static std::vector<pid_t> ProgramsOf(const fs::path& folder) {
        std::vector<pid_t> found;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator("/proc", error)) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            const fs::path exe = fs::read_symlink(entry.path() / "exe", error);
            if (!error && exe.string().rfind(folder.string() + "/", 0) == 0)
                found.push_back(static_cast<pid_t>(std::stoi(name)));
        }
        return found;
    }
    static void EndProgramsOf(const fs::path& folder) {
        if (folder.empty())
            return;
        for (const pid_t pid : ProgramsOf(folder))
            ::kill(pid, SIGKILL);
    }

    // Waits until `file` is a complete report (the viewer writes it in one piece).
    static bool WaitForReport(const fs::path& file, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        report::SetLoadRetryDelay(std::chrono::milliseconds(1));
        while (std::chrono::steady_clock::now() < deadline) {
            report::TReportDocument doc;
            if (fs::exists(file) && report::LoadReport(doc, file.string(), nullptr) == 0) {
                report::SetLoadRetryDelay(std::chrono::milliseconds(200));
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        report::SetLoadRetryDelay(std::chrono::milliseconds(200));
        return false;
    }

    template <typename T> T& Child(const char* name) {
        auto* child = Form_->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }

    fs::path Install_;
};

TEST_F(HardwareTestLoop, FromStartToTheAutomaticTestReport) {
    auto& registry = Platform();
    // The serial number and the report folder, as a test station's setup leaves them.
    registry.RegWriteString(TRegistryHive::CurrentUser, app::kHardwareTestKey, "SN", "4711");
    registry.RegWriteString(TRegistryHive::CurrentUser, app::kAutoReportKey, "Path",
                            Path("reports"));
    fs::create_directories(Root_ / "reports");

    // The tests page of the installed viewer: two function tests (one that cannot pass), the
    // stress test with sensor logging.
    Form_->TestsPage().SetInstallation(hwtests::TInstallation{Install_.string() + "/"});
    Form_->ConfigureMainWindow();
    Form_->show();
    QToolButton& testsButton = Form_->MenuBand().TestsButton();
    ASSERT_TRUE(testsButton.isVisibleTo(Form_.get()));
    testsButton.click();
    auto& functions = Child<QListWidget>("CheckListBoxFunctionTests");
    // The second test runs the same program as the first, which it unchecks.
    for (int row : {0, 1, 2})
        functions.item(row)->setCheckState(Qt::Checked);
    Child<QListWidget>("ListBoxStresstest").setCurrentRow(1);
    Child<QCheckBox>("CheckBoxSensorLog").setChecked(true);
    Child<QPushButton>("BitBtnStart").click();
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    EXPECT_FALSE(Form_->isVisible()) << "the viewer ends while the tests run";
    Form_.reset();

    // The runner runs, writes the results and starts the viewer, which reads them and writes
    // the test report.
    const fs::path report = Root_ / "reports" / "4711_1.trp";
    ASSERT_TRUE(WaitForReport(report, std::chrono::seconds(300)))
        << "no test report; programs still running: " << ProgramsOf(Install_).size();

    const std::string results = Path("common") + "/Taveric/TestResults.trp";
    report::TReportDocument ran;
    ASSERT_EQ(report::LoadReport(ran, results, nullptr), 0);
    std::vector<std::string> tests;
    for (const TTreeNode* n = ran.Tree.First(); n != nullptr; n = n->NextInTree()) {
        if (n->Level() == 1 && n->Property() == nullptr)
            tests.push_back(n->Text());
    }
    EXPECT_EQ(tests, (std::vector<std::string>{"Impossible instructions", "Memory pattern test",
                                               "Processor and memory, Four seconds"}));
    report::TReportDocument doc;
    ASSERT_EQ(report::LoadReport(doc, report.string(), nullptr), 0);
    const TTreeNode* testResults = nullptr;
    for (size_t i = 0; i < doc.Tree.TopCount(); ++i) {
        if (doc.Tree.Top(i)->ImageCode() == report::kCategoryTestResults)
            testResults = doc.Tree.Top(i);
    }
    ASSERT_NE(testResults, nullptr) << "the test report holds the results";
    const TTreeNode* firstError = nullptr;
    bool sensorLog = false;
    for (const TTreeNode* n = testResults->FirstChild();
         n != nullptr && n->IsDescendantOf(testResults); n = n->NextInTree()) {
        if (firstError == nullptr && report::IsErrorEntryCode(n->ImageCode()))
            firstError = n;
        sensorLog |= n->Text() == "Sensor log";
    }
    ASSERT_NE(firstError, nullptr);
    EXPECT_EQ(firstError->Parent()->Text(), "Impossible instructions");
    EXPECT_TRUE(sensorLog) << "the stress test's sensor log travels with the results";
    EXPECT_GT(doc.Tree.TopCount(), 2u) << "and this computer's information around them";

    // The hand-overs are used up; the sensor logger's log is recorded for later starts.
    EXPECT_FALSE(registry.RegKeyExists(TRegistryHive::CurrentUser, app::kHardwareTestKey));
    EXPECT_FALSE(registry.RegKeyExists(TRegistryHive::CurrentUser, app::kAutoReportKey));
    const auto logFile =
        registry.RegReadString(TRegistryHive::CurrentUser, app::kSensorLoggerKey, "Logfile");
    ASSERT_TRUE(logFile.has_value());
    EXPECT_EQ(support::GetSeparatedField(*logFile, 2), Path("common") + "/Taveric/Sensorlog.csv");

    // The viewer stays open for the tester; the runner and the logger have ended.
    std::vector<pid_t> running = ProgramsOf(Install_);
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(running[0]) + "/exe"),
              Install_ / "Ostero" / "ostero");
    EndProgramsOf(Install_);

    // What that viewer showed: the results opened at the first failed test.
    registry.RegWriteString(TRegistryHive::CurrentUser, app::kHardwareTestKey, "ResultFileName",
                            results);
    const TTreeNode* selected = ShowTestResults((Install_ / "Ostero").string() + "/");
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->Text(), "Result");
    EXPECT_EQ(selected->Parent()->Text(), "Impossible instructions");
}

} // namespace

} // namespace ostero::guitest
