// The program as a user starts it: the staged binary in a copy of the installation tree, with
// a recording dialog library in its "Shared" folder; and the main window in-process.
#include "ui/shell/FormMain.h"
#include "ui/shell/QtBridge.h"

#include "report/ReportFile.h"
#include "support/platform/Platform.h"

#include "GuiApplication.h"
#include "TestFiles.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class StagedProgram : public ::testing::Test {
protected:
    void SetUp() override {
        Root_ = fs::temp_directory_path() /
                ("ostero-program-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Root_);
        fs::create_directories(Root_ / "Ostero");
        fs::create_directories(Root_ / "Shared");
        const fs::path stage = std::getenv("OSTERO_STAGE_DIR");
        const fs::path libs = std::getenv("OSTERO_TESTLIB_DIR");
        fs::copy_file(stage / "Ostero" / "ostero", Root_ / "Ostero" / "ostero");
        fs::copy_file(libs / "full" / "Shared" / "tDialogs.so", Root_ / "Shared" / "tDialogs.so");
        Log_ = (Root_ / "calls.log").string();
    }
    void TearDown() override { fs::remove_all(Root_); }

    // Runs the copied program; answers its exit code (-1 when it did not end in time). The
    // variables in `unset` are taken out of its environment.
    int Run(const QStringList& args, QString* errors = nullptr, const QStringList& unset = {},
            QString* output = nullptr) {
        QProcess process;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("OSTERO_TESTLIB_LOG", QString::fromStdString(Log_));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", QString::fromStdString((Root_ / "config").string()));
        // No agent answers: the program reads this computer through its modules.
        env.insert("TAVERIC_IPC_NAMESPACE",
                   QString::fromStdString("program-" + Root_.filename().string()));
        for (const QString& name : unset)
            env.remove(name);
        process.setProcessEnvironment(env);
        process.start(QString::fromStdString((Root_ / "Ostero" / "ostero").string()), args);
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        if (errors)
            *errors = QString::fromUtf8(process.readAllStandardError());
        if (output)
            *output = QString::fromUtf8(process.readAllStandardOutput());
        return process.exitCode();
    }
    std::vector<std::string> Calls() const { return ostero::testing::ReadLines(Log_); }
    fs::path Root_;
    std::string Log_;
};

TEST_F(StagedProgram, ConfigSharedMemReachesTheSharedMemoryDialog) {
    EXPECT_EQ(Run({"/CONFIG:SharedMem"}), 0);
    EXPECT_EQ(Run({"/config:sharedmem"}), 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ShowSharedMemConfigDialog|no-owner||5000",
                                                 "ShowSharedMemConfigDialog|no-owner||5000"}));
}

TEST_F(StagedProgram, ConfigWithAnotherWordReachesTheRegistryDialog) {
    EXPECT_EQ(Run({"-CONFIG=REMOTE"}), 0);
    EXPECT_EQ(Run({"/Config:remote"}), 0);
    EXPECT_EQ(Run({"CONFIG"}), 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ShowRegConfigDialog|no-owner|REMOTE",
                                                 "ShowRegConfigDialog|no-owner|REMOTE",
                                                 "ShowRegConfigDialog|no-owner|"}));
}

// The unattended report as a job runs it: no display, twice and three times on one day, and
// into a folder that cannot take it.
TEST_F(StagedProgram, CreateReportWritesTheDaysReportWithoutADisplay) {
    const fs::path stage = std::getenv("OSTERO_STAGE_DIR");
    for (const char* module : {"DevSurvey.so", "SysFacts.so"})
        fs::copy_file(stage / "Shared" / module, Root_ / "Shared" / module);
    const fs::path out = Root_ / "out dir";
    fs::create_directories(out);
    const QString argument = "/CREATEREPORT:" + QString::fromStdString(out.string());
    QStringList unset = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

    QString errors;
    QString output;
    ASSERT_EQ(Run({argument}, &errors, unset, &output), 0) << errors.toStdString();
    std::vector<fs::path> written;
    for (const auto& entry : fs::directory_iterator(out))
        written.push_back(entry.path());
    ASSERT_EQ(written.size(), 1u);
    const std::string name = written[0].filename().string();
    EXPECT_EQ(name.substr(name.size() - 4), ".trp");
    EXPECT_NE(name.find('_'), std::string::npos);
    EXPECT_EQ(output.trimmed().toStdString(), written[0].string());
    ostero::report::TReportDocument doc;
    ASSERT_EQ(ostero::report::LoadReport(doc, written[0].string(), nullptr), 0);
    size_t properties = 0;
    for (const auto* n = doc.Tree.First(); n != nullptr; n = n->NextInTree())
        properties += n->Property() != nullptr;
    EXPECT_GT(properties, 100u) << "every entry was gathered";
    EXPECT_EQ(Calls(), std::vector<std::string>{}) << "no dialog was shown";

    // The second run keeps the first as .bak; the third drops it.
    const fs::path backup = fs::path(written[0]).replace_extension(".bak");
    ASSERT_EQ(Run({argument}, &errors, unset), 0) << errors.toStdString();
    ASSERT_TRUE(fs::exists(backup));
    const auto firstBackup = fs::last_write_time(backup);
    ASSERT_EQ(Run({argument}, &errors, unset), 0) << errors.toStdString();
    EXPECT_TRUE(fs::exists(written[0]));
    EXPECT_NE(fs::last_write_time(backup), firstBackup);
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2);

    // A folder that cannot take the report: a message, a failed exit, nothing lost.
    const fs::path blocker = Root_ / "blocker";
    std::ofstream(blocker) << "not a folder";
    EXPECT_NE(Run({"/CREATEREPORT:" + QString::fromStdString(blocker.string())}, &errors, unset),
              0);
    EXPECT_TRUE(errors.contains("An error occurred while saveing file")) << errors.toStdString();
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2);
}

// Every command-line program of the tree answers --help and --version on standard output with
// status 0, as users of such programs expect.
TEST(StagedPrograms, AnswerHelpAndVersion) {
    const fs::path stage = std::getenv("OSTERO_STAGE_DIR");
    for (const char* program : {"Ostero/ostero", "Ostero/ostero-report", "Vigant/vigantd",
                                "Dorvo/Dorvo", "Melko/Melko"}) {
        SCOPED_TRACE(program);
        const std::string name = fs::path(program).filename().string();
        for (const char* option : {"--version", "--help"}) {
            QProcess process;
            process.start(QString::fromStdString((stage / program).string()), {option});
            ASSERT_TRUE(process.waitForFinished(20000));
            EXPECT_EQ(process.exitCode(), 0) << option;
            const std::string out = process.readAllStandardOutput().toStdString();
            EXPECT_TRUE(process.readAllStandardError().isEmpty()) << option;
            if (std::string(option) == "--version") {
                EXPECT_EQ(out.rfind(name + " (Taveric Ostero) 1.0.0", 0), 0u) << out;
            } else {
                EXPECT_NE(out.find("usage: " + name), std::string::npos) << out;
            }
        }
    }
}

TEST_F(StagedProgram, ProgramCarriesItsVersion) {
    std::map<std::string, std::string> values;
    ASSERT_TRUE(ostero::platform::Platform().ReadVersionSection(
        (Root_ / "Ostero" / "ostero").string(), values));
    EXPECT_EQ(values["InternalName"], "ostero");
    EXPECT_EQ(values["ProductName"], "Taveric Ostero");
    EXPECT_EQ(values["FileVersion"], "1.0.0.0");
}

// A display number that no X server of this machine uses: neither its lock file nor its
// abstract socket is taken (a server of another mount namespace shows only the socket, and a
// client would reach that server first).
int FreeDisplay() {
    std::ifstream sockets("/proc/net/unix");
    const std::string taken((std::istreambuf_iterator<char>(sockets)),
                            std::istreambuf_iterator<char>());
    for (int number = 90 + ::getpid() % 100;; ++number) {
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
        if (!fs::exists("/tmp/.X" + std::to_string(number) + "-lock") && !fs::exists(name) &&
            taken.find("@" + name + "\n") == std::string::npos &&
            taken.find("@" + name + " ") == std::string::npos)
            return number;
    }
}

// The staged program with the real dialog library, on a display of its own: the command line
// "CONFIG" opens the library's dialogs, in the language of the session.
class StagedProgramOnADisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
            QStandardPaths::findExecutable("xwininfo").isEmpty())
            GTEST_SKIP() << "needs Xvfb and xwininfo (scripts/install-deps.sh installs them)";
        // Everything the child needs is made before the fork: this process has threads.
        const std::string display = ":" + std::to_string(FreeDisplay());
        Display_ = QString::fromStdString(display);
        Server_ = ::fork();
        if (Server_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            ::execlp("Xvfb", "Xvfb", display.c_str(), "-noreset", "-nolisten", "tcp", "-screen",
                     "0", "1024x768x24", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Ready once a client gets through.
        bool ready = false;
        for (int i = 0; i < 200 && !ready; ++i) {
            QProcess probe;
            probe.start("xwininfo", {"-display", Display_, "-root"});
            ready = probe.waitForFinished(5000) && probe.exitCode() == 0;
            if (!ready)
                QThread::msleep(50);
        }
        ASSERT_TRUE(ready) << "Xvfb did not start on " << Display_.toStdString();
        Root_ = fs::temp_directory_path() / ("ostero-display-" + std::to_string(::getpid()));
        fs::create_directories(Root_);
    }
    void TearDown() override {
        if (Server_ > 0) {
            ::kill(Server_, SIGTERM);
            ::waitpid(Server_, nullptr, 0);
        }
        fs::remove_all(Root_);
    }

    // Starts the staged program with `args` and waits until it shows a window titled `title`;
    // the program is ended afterwards. The titles seen are in `Seen_` when it did not.
    bool ShowsWindow(const QStringList& args, const QString& language, const QString& title) {
        return ShowsWindow(
            QString::fromStdString(std::string(std::getenv("OSTERO_STAGE_DIR")) + "/Ostero/ostero"),
            args, language, title);
    }
    // The same for another program.
    bool ShowsWindow(const QString& path, const QStringList& args, const QString& language,
                     const QString& title) {
        Seen_.clear();
        QProcess program;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", Display_);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("XDG_CONFIG_HOME", QString::fromStdString((Root_ / "config").string()));
        env.insert("SessionLanguage", language);
        env.insert("TAVERIC_IPC_NAMESPACE", "display-" + QString::number(::getpid()));
        program.setProcessEnvironment(env);
        program.start(path, args);
        bool shown = false;
        for (int i = 0; i < 300 && !shown && program.state() != QProcess::NotRunning; ++i) {
            QProcess windows;
            windows.start("xwininfo", {"-display", Display_, "-root", "-tree"});
            windows.waitForFinished(5000);
            // A window line: 0x1a00007 "Its title": ("ostero" "ostero") ...
            for (const QString& line : QString::fromUtf8(windows.readAll()).split('\n')) {
                const qsizetype open = line.indexOf('"');
                const qsizetype close = line.indexOf("\":", open + 1);
                if (open < 0 || close < 0)
                    continue;
                const QString seen = line.mid(open + 1, close - open - 1);
                Seen_ << seen;
                shown = shown || seen == title;
            }
            if (!shown)
                QThread::msleep(50);
        }
        const bool ended = program.state() == QProcess::NotRunning;
        program.kill();
        program.waitForFinished();
        Seen_.removeDuplicates();
        if (!shown)
            Seen_ << (ended ? "(the program ended: " : "(the program waited: ") +
                         QString::fromUtf8(program.readAllStandardError()).trimmed() + ")";
        return shown;
    }

    pid_t Server_ = -1;
    QString Display_;
    QStringList Seen_;
    fs::path Root_;
};

TEST_F(StagedProgramOnADisplay, ConfigOpensTheDialogLibrarysDialogs) {
    EXPECT_TRUE(ShowsWindow({"/CONFIG:SharedMem"}, "EN", "Taveric Vigant on this computer"))
        << Seen_.join(", ").toStdString();
    EXPECT_TRUE(ShowsWindow({"/CONFIG:SharedMem"}, "DE", "Taveric Vigant auf diesem Computer"))
        << Seen_.join(", ").toStdString();
    EXPECT_TRUE(ShowsWindow({"-CONFIG=REMOTE"}, "FR", QString::fromUtf8("Param\xC3\xA8tres")))
        << Seen_.join(", ").toStdString();
}

// A caller without Qt gets the dialog all the same (the library makes the application object
// for the call), in the language of the user's locale.
TEST_F(StagedProgramOnADisplay, ACallerWithoutQtGetsTheDialogs) {
    const QString host = QString::fromStdString(std::getenv("OSTERO_DIALOG_HOST"));
    const QString library = QString::fromStdString(std::string(std::getenv("OSTERO_STAGE_DIR")) +
                                                   "/Shared/tDialogs.so");
    ::setenv("LC_ALL", "it_IT.UTF-8", 1);
    const bool shown = ShowsWindow(host, {library, "REMOTE"}, "", "Impostazioni");
    ::unsetenv("LC_ALL");
    EXPECT_TRUE(shown) << Seen_.join(", ").toStdString();
}

// The main window in this process.
class MainWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        EnsureGuiApplication();
        QApplication::setApplicationDisplayName("Taveric Ostero");
    }
    void SetUp() override {
        Root_ = fs::temp_directory_path() / ("ostero-window-" + std::to_string(::getpid()));
        fs::remove_all(Root_);
        fs::create_directories(Root_);
        ::setenv("XDG_CONFIG_HOME", Root_.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(Root_); }
    ostero::ui::TQtLanguageLoader Loader_;
    fs::path Root_;
};

// Keeps the messages instead of showing boxes that would wait for a click.
struct TRecordedMessages : ostero::support::TMessageSink {
    void ShowError(const ostero::support::TUserMessage& message) override {
        Errors.push_back(message.Text());
    }
    void ShowInformation(const ostero::support::TUserMessage& message) override {
        Errors.push_back(message.Text());
    }
    std::vector<std::string> Errors;
};

TEST_F(MainWindow, FirstShowingKeepsAReportPathWithBlanksWhole) {
    ostero::ui::TFormMain form({"/home/anna/My", "Reports/pc", "01.trp"}, "", Loader_);
    TRecordedMessages messages;
    form.SetMessageSink(&messages);
    EXPECT_EQ(form.windowTitle(), "Taveric Ostero");
    EXPECT_FALSE(form.FirstShown());
    form.show();
    QApplication::processEvents();
    ASSERT_TRUE(form.FirstShown());
    EXPECT_EQ(form.FirstShow().Kind, ostero::app::TFirstShowKind::OpenReport);
    EXPECT_EQ(form.FirstShow().ReportPath, "/home/anna/My Reports/pc 01.trp");
    // The path is opened whole, so the message names it whole.
    EXPECT_EQ(messages.Errors,
              std::vector<std::string>{"File '/home/anna/My Reports/pc 01.trp' not found"});
}

TEST_F(MainWindow, CreationReadsTheRegistrySettings) {
    using ostero::platform::Platform;
    using ostero::platform::TRegistryHive;
    ASSERT_TRUE(Platform().RegWriteString(TRegistryHive::CurrentUser,
                                          "Software\\Taveric\\Ostero\\Config\\Settings\\Remote",
                                          "Port", "Port;3000"));
    ASSERT_TRUE(Platform().RegWriteString(TRegistryHive::CurrentUser,
                                          "Software\\Taveric\\Dorvo\\Hardwaretests\\Parameters",
                                          "ResultFileName", "/tmp/TestResults.trp"));
    ostero::ui::TFormMain form({"ReadTestResults"}, "", Loader_);
    EXPECT_EQ(form.Settings().RemotePort, 3000);
    EXPECT_EQ(form.Settings().QueryTimeout, 5000);
    EXPECT_FALSE(form.Settings().RemoteVariant);
    EXPECT_EQ(form.Settings().TestResultFile, ""); // read on the first showing only
    TRecordedMessages messages;
    form.SetMessageSink(&messages);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.FirstShow().Kind, ostero::app::TFirstShowKind::ReadTestResults);
    EXPECT_EQ(form.Settings().TestResultFile, "/tmp/TestResults.trp");
    // The session of the first showing tried to read them.
    EXPECT_EQ(messages.Errors,
              std::vector<std::string>{"File '/tmp/TestResults.trp' is not a valid report file, "
                                       "or the file is damaged!"});
}

TEST_F(MainWindow, LanguageModuleTranslatesMessagesAndBuiltInRestoresEnglish) {
    const fs::path module = fs::path(std::getenv("OSTERO_STAGE_DIR")) / "Ostero" / "ostero.DE";
    const ostero::support::TUserMessage message{"Cannot load library '%s'", {"tDialogs.so"}};
    ASSERT_TRUE(Loader_.InstallModule(module.string(), false));
    EXPECT_EQ(ostero::ui::TranslatedText(message).toStdString(),
              "Die Bibliothek 'tDialogs.so' kann nicht geladen werden");
    EXPECT_FALSE(Loader_.InstallModule((Root_ / "ostero.XX").string(), false));
    // A failed load keeps the module in place.
    EXPECT_EQ(ostero::ui::TranslatedText(message).toStdString(),
              "Die Bibliothek 'tDialogs.so' kann nicht geladen werden");
    ASSERT_TRUE(Loader_.InstallModule("", true));
    EXPECT_EQ(ostero::ui::TranslatedText(message).toStdString(),
              "Cannot load library 'tDialogs.so'");
}

} // namespace
