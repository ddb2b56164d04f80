// The test runner as the tests page starts it: the staged program in an installation tree made
// here, with a test list that holds a test no processor can pass, a short stress test with the
// sensor logger beside it; its results file read back by the viewer, which opens it at the
// first failure.
#include "FormMainTest.h"

#include "hwtests/TestParameters.h"
#include "report/ReportFile.h"
#include "support/SysUtils.h"

#include <QProcess>
#include <QStandardPaths>

namespace ostero::guitest {

namespace {

namespace fs = std::filesystem;
using report::TTreeNode;

const char* const kRunnerList =
    "[Functiontest]\n"
    "Description.1=Processor instruction check\nProgramFile.1=cpucheck\n"
    "Description.2=Impossible instructions\nProgramFile.2=cpucheck\nArguments.2=require=avx1024\n"
    "Description.3=Memory pattern test\nProgramFile.3=memtest\nArguments.3=size=8\n"
    "Description.4=Site check\nProgramFile.4=sitecheck.sh\nArguments.4=\"two words\" x\n"
    "Description.5=Not installed\nProgramFile.5=nosuchprogram\n"
    "[Benchmark]\n"
    "Description.1=Memory bandwidth\nProgramFile.1=membench\nArguments.1=size=8\n"
    "[Stresstest]\n"
    "Choice.1=Processor and memory\nMemory.1=2\n"
    "Choice.1.1=Three seconds\nSeconds.1.1=3\n"
    "[Sensorlog]\nLogger=Melko\n";

class HardwareTestRunner : public FormMainFixture {
protected:
    void SetUp() override {
        const std::string space = "runner-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ::setenv("TAVERIC_IPC_NAMESPACE", space.c_str(), 1);
        FormMainFixture::SetUp();
        Stage_ = std::getenv("OSTERO_STAGE_DIR");
        Install_ = Root_ / "install";
        for (const char* program : {"Dorvo/Dorvo", "Melko/Melko"}) {
            fs::create_directories((Install_ / program).parent_path());
            fs::copy_file(Stage_ / program, Install_ / program);
        }
        std::ofstream(Install_ / "Dorvo" / "HWTests.ini") << kRunnerList;
        // A program of the site's own beside the runner: it passes with its arguments.
        std::ofstream(Install_ / "Dorvo" / "sitecheck.sh")
            << "#!/bin/sh\necho \"checked $1 and $2\"\n[ \"$1\" = \"two words\" ]\n";
        fs::permissions(Install_ / "Dorvo" / "sitecheck.sh", fs::perms::owner_all);
    }
    void TearDown() override {
        FormMainFixture::TearDown();
        ::unsetenv("TAVERIC_IPC_NAMESPACE");
    }

    // The choice of the tests page: every function test, the benchmark, the stress test with
    // sensor logging.
    void Choose() {
        hwtests::TTestParameters parameters;
        for (unsigned bit = 1; bit <= 5; ++bit)
            support::SetBit(parameters.FunctionTests, bit);
        parameters.Benchmark = 1;
        parameters.StresstestIndex = 1;
        parameters.StressTimeIndex = 1;
        parameters.Sensorlog = true;
        parameters.ResultFileName = Path("results/TestResults.trp");
        ASSERT_TRUE(hwtests::WriteTestParameters(parameters));
    }

    // Runs the runner as the page does; its exit status.
    int RunRunner(const QString& path, QString& output, QString& errors) {
        QProcess runner;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("PATH", path);
        runner.setProcessEnvironment(env);
        runner.start(QString::fromStdString((Install_ / "Dorvo" / "Dorvo").string()), {"/Start"});
        EXPECT_TRUE(runner.waitForFinished(180000));
        output = QString::fromUtf8(runner.readAllStandardOutput());
        errors = QString::fromUtf8(runner.readAllStandardError());
        return runner.exitCode();
    }

    // The results as the runner wrote them, each test with its "Result" line.
    void CheckResults(const char* expectedLoad) {
        report::TReportDocument doc;
        ASSERT_EQ(report::LoadReport(doc, Path("results/TestResults.trp"), nullptr), 0);
        std::map<std::string, std::string> results;
        const TTreeNode* firstError = nullptr;
        const TTreeNode* sensorLog = nullptr;
        std::string load;
        for (const TTreeNode* n = doc.Tree.First(); n != nullptr; n = n->NextInTree()) {
            if (n->Text() == "Result" && n->Parent()->Level() == 1)
                results[n->Parent()->Text()] = n->Property()->Value;
            if (firstError == nullptr && report::IsErrorEntryCode(n->ImageCode()))
                firstError = n;
            if (n->Text() == "Sensor log" && n->ChartObject() != nullptr)
                sensorLog = n;
            if (n->Text() == "Load")
                load = n->Property()->Value;
        }
        EXPECT_EQ(results["Processor instruction check"].rfind("Passed", 0), 0u);
        EXPECT_EQ(results["Impossible instructions"],
                  "Failed: Instruction set extension 'avx1024' is not supported by this "
                  "processor");
        EXPECT_EQ(results["Memory pattern test"].rfind("Passed", 0), 0u);
        EXPECT_EQ(results["Site check"], "Passed: Ended with exit status 0");
        EXPECT_EQ(results["Not installed"], "Failed: Test program 'nosuchprogram' not found");
        EXPECT_EQ(results["Memory bandwidth"].rfind("Passed", 0), 0u);
        EXPECT_EQ(results["Processor and memory, Three seconds"].rfind("Passed", 0), 0u)
            << results["Processor and memory, Three seconds"];
        EXPECT_EQ(load.rfind(expectedLoad, 0), 0u) << load;
        ASSERT_NE(firstError, nullptr);
        EXPECT_EQ(firstError->Parent()->Text(), "Impossible instructions");
        // The sensors logged during the stress test, as a chart with units.
        ASSERT_NE(sensorLog, nullptr);
        ASSERT_FALSE(doc.Chart.Series.empty());
        EXPECT_GE(doc.Chart.Series.front().Points.size(), 4u);
        EXPECT_NE(doc.Chart.Series.front().Title.find('['), std::string::npos);
        EXPECT_FALSE(doc.Chart.LeftTitle.empty());
        // The summary says what the runner does not do.
        const TTreeNode* summary = doc.Tree.First();
        EXPECT_EQ(summary->Text(), "Hardware tests");
        EXPECT_EQ(summary->Child(0)->Property()->Value, "2 of 7 tests failed");
    }

    fs::path Stage_;
    fs::path Install_;
};

TEST_F(HardwareTestRunner, OwnLoadRunsTheChosenTestsAndTheViewerOpensAtTheFirstFailure) {
    Choose();
    QString output, errors;
    // No stress-ng in reach: our own load.
    fs::create_directories(Root_ / "bin");
    EXPECT_EQ(RunRunner(QString::fromStdString((Root_ / "bin").string()), output, errors), 1)
        << errors.toStdString();
    const QStringList lines = output.split('\n');
    EXPECT_TRUE(lines.front().startsWith("Dorvo: automatic restarts and the automatic logon are "
                                         "not performed by this test runner"))
        << lines.front().toStdString();
    EXPECT_TRUE(output.contains("[2/7] Impossible instructions: FAILED")) << output.toStdString();
    EXPECT_TRUE(output.contains("(own load)")) << output.toStdString();
    // No viewer in this installation: said, and the results are there all the same.
    EXPECT_TRUE(errors.contains("cannot start the viewer")) << errors.toStdString();
    CheckResults("Own load");
    EXPECT_TRUE(platform::Platform().RegKeyExists(platform::TRegistryHive::CurrentUser,
                                                  hwtests::kParametersKey))
        << "the viewer, not the runner, releases the choice";

    // The viewer started for the results opens them at the first failed test.
    const TTreeNode* selected = ShowTestResults((Stage_ / "Ostero").string() + "/");
    EXPECT_EQ(Messages_.Take(), std::vector<std::string>{});
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->Text(), "Result");
    EXPECT_EQ(selected->Parent()->Text(), "Impossible instructions");
    EXPECT_EQ(selected->Parent()->Parent()->Parent()->ImageCode(), report::kCategoryTestResults);
    EXPECT_FALSE(platform::Platform().RegKeyExists(platform::TRegistryHive::CurrentUser,
                                                   hwtests::kParametersKey));
}

TEST_F(HardwareTestRunner, StressNgCarriesTheLoadWhenInstalled) {
    const QString path = QProcessEnvironment::systemEnvironment().value("PATH");
    if (QStandardPaths::findExecutable("stress-ng").isEmpty())
        GTEST_SKIP() << "stress-ng is not installed (scripts/install-deps.sh installs it)";
    Choose();
    QString output, errors;
    EXPECT_EQ(RunRunner(path, output, errors), 1) << errors.toStdString();
    EXPECT_TRUE(output.contains("(stress-ng)")) << output.toStdString();
    CheckResults("stress-ng");
}

TEST_F(HardwareTestRunner, WithoutAChoiceNothingRuns) {
    QString output, errors;
    EXPECT_EQ(RunRunner("/usr/bin:/bin", output, errors), 2);
    EXPECT_TRUE(errors.contains("no tests were chosen")) << errors.toStdString();
    EXPECT_FALSE(fs::exists(Path("results")));
    // Started by hand without "/Start": how to use it.
    QProcess bare;
    bare.start(QString::fromStdString((Install_ / "Dorvo" / "Dorvo").string()), {});
    ASSERT_TRUE(bare.waitForFinished(20000));
    EXPECT_EQ(bare.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(bare.readAllStandardError()).startsWith("usage: Dorvo /Start"));
}

} // namespace

} // namespace ostero::guitest
