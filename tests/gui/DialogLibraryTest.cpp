// The real dialog library tDialogs.so of the staged tree, called through the viewer's calling
// side as the viewer calls it, its dialogs answered here as a user would answer them: what they
// show, what they hand back, what they store (read back by the program's own ReadSettings) and
// what they refuse.
#include "AgentConfig.h"
#include "AgentConnection.h"
#include "AgentProcess.h"
#include "AsUser.h"
#include "GuiApplication.h"
#include "KnownHosts.h"
#include "ModalAnswer.h"
#include "PasswordHash.h"
#include "RemoteAgent.h"

#include "settings/ProgramOptions.h"
#include "settings/Startup.h"
#include "sources/AgentProtocol.h"
#include "sources/DialogLibrary.h"
#include "support/Language.h"
#include "support/SysUtils.h"
#include "support/TextCodec.h"
#include "support/platform/Ipc.h"
#include "support/platform/Platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

// Readable failures for texts of the dialogs.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace fs = std::filesystem;
using namespace ostero;
using platform::Platform;
using platform::TRegistryHive;

namespace {

// A message sink that keeps the text of every error and information message the library reports,
// in the order they come, so a test can check what was said or that nothing was (Lines stays empty
// after a dialog that had nothing to complain about).
struct TRecordedMessages : support::TMessageSink {
    void ShowError(const support::TUserMessage& message) override {
        Lines.push_back(message.Text());
    }
    void ShowInformation(const support::TUserMessage& message) override {
        Lines.push_back(message.Text());
    }
    // Both kinds of message land here alike; a test sees the texts but not which kind each was.
    std::vector<std::string> Lines;
};

using guitest::TUserAction;

// Fixture for every dialog test: SetUp gives each test its own temporary tree, configuration home,
// IPC namespace, English dialogs and owner window, and TearDown stops any agent before removing
// that tree. Library() and Answered() must only be used between the two, since they rely on Owner_
// and the environment set here.
class DialogLibrary : public ::testing::Test {
protected:
    // A QApplication has to exist before any widget is made, so it is ensured once for the whole
    // suite rather than per test.
    static void SetUpTestSuite() { EnsureGuiApplication(); }
    void SetUp() override {
        // The staged tree holds both the dialog library and the agent binary; Library() and
        // StartAgent() build their paths from it.
        Stage_ = std::getenv("OSTERO_STAGE_DIR");
        // Named by process id and test name, so each test, and each run of the suite at the same
        // time, works in a tree of its own.
        Root_ = fs::temp_directory_path() /
                ("ostero-dialogs-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run with the same name are removed first, so every test starts
        // with no stored settings, no known hosts and no agent file.
        fs::remove_all(Root_);
        // The config folder becomes XDG_CONFIG_HOME, so the registry file read by RegistryFile()
        // and the known_hosts file checked in the certificate tests both live inside this test's
        // tree.
        fs::create_directories(Root_ / "config");
        ::setenv("XDG_CONFIG_HOME", (Root_ / "config").c_str(), 1);
        // No agent answers unless the test starts one.
        const std::string space = "dialogs-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ::setenv("TAVERIC_IPC_NAMESPACE", space.c_str(), 1);
        // The language state is reset and the dialog language forced to English, because the
        // expected texts below are English and an earlier test may have switched to German.
        support::ResetLanguageState();
        qApp->setProperty(OSTERO_DIALOG_LANGUAGE_PROPERTY, QStringLiteral("EN"));
        // Owner_ is the window passed to the library as the caller's; Answered() checks that each
        // dialog is modal to exactly this widget.
        Owner_ = std::make_unique<QWidget>();
        Owner_->setObjectName("OwnerWindow");
    }
    // The agents are stopped with SIGKILL before their tree is deleted, and their shared objects
    // removed, so no agent or stale block is left for the next test.
    void TearDown() override {
        Agent_.Stop(SIGKILL);
        RemoteAgent_.reset();
        ostero::testing::RemoveAgentObjects();
        ::unsetenv("TAVERIC_IPC_NAMESPACE");
        ::unsetenv(OSTERO_DIALOG_AGENT_CONFIG_VARIABLE);
        // The language property is cleared so the next test starts from its own SetUp choice, not
        // this one's.
        qApp->setProperty(OSTERO_DIALOG_LANGUAGE_PROPERTY, QVariant());
        Owner_.reset();
        fs::remove_all(Root_);
    }

    // The calling side of the viewer, finding the staged library by the "Shared" folder rule.
    sources::TDialogLibrary Library() {
        // Messages_ receives whatever the library reports, and Owner_ is the window its dialogs
        // are to be modal to; the path under the stage ends in a slash.
        return sources::TDialogLibrary(Messages_, Owner_.get(), Stage_ + "/Ostero/");
    }

    // Runs `call` while `action` answers the dialog it opens, noting what the dialog was.
    template <typename Call> int32_t Answered(const TUserAction& action, Call&& call) {
        // AnswerModal runs `call` and, once the dialog it opens appears, hands that dialog to the
        // lambda; the result of `call` is returned. The name and modality are recorded before
        // `action` runs, because the action may close the dialog.
        return guitest::AnswerModal(
            [&](QDialog& dialog) {
                Dialog_ = dialog.objectName().toStdString();
                ModalToOwner_ = dialog.isModal() && dialog.parentWidget() == Owner_.get();
                action(dialog);
            },
            std::forward<Call>(call));
    }

    // A label counts only while it is visible within the dialog, so a hidden line reads as an
    // empty string; that is how the tests check that a line is not shown. Labels are looked up
    // before line edits; an unknown name fails the test but returns empty so the rest of the check
    // still runs.
    static QString Text(QDialog& dialog, const char* name) {
        if (auto* label = dialog.findChild<QLabel*>(name))
            return label->isVisibleTo(&dialog) ? label->text() : QString();
        if (auto* edit = dialog.findChild<QLineEdit*>(name))
            return edit->text();
        ADD_FAILURE() << "no field " << name;
        return {};
    }
    // ASSERT_NE here only leaves this helper, so a missing field fails the test while the
    // answering lambda goes on.
    static void Type(QDialog& dialog, const char* name, const QString& text) {
        auto* edit = dialog.findChild<QLineEdit*>(name);
        ASSERT_NE(edit, nullptr) << name;
        edit->setText(text);
    }
    // Clicking the button runs the dialog's own handler, so OK may close the dialog or refuse and
    // keep it open.
    static void Press(QDialog& dialog, const char* button) {
        auto* push = dialog.findChild<QPushButton*>(button);
        ASSERT_NE(push, nullptr) << button;
        push->click();
    }
    // A missing check box is reported with EXPECT, not ASSERT, and a static dummy box is returned
    // so callers can still chain isChecked() or setChecked() on the result.
    static QCheckBox& Box(QDialog& dialog, const char* name) {
        auto* box = dialog.findChild<QCheckBox*>(name);
        EXPECT_NE(box, nullptr) << name;
        static QCheckBox none;
        return box != nullptr ? *box : none;
    }

    // Writes a whole record into the current user's hive; records are the field name followed by
    // semicolon-separated values, such as "Port;2030;kept".
    void WriteSetting(const char* key, const char* name, const std::string& record) {
        ASSERT_TRUE(Platform().RegWriteString(TRegistryHive::CurrentUser, key, name, record));
    }
    // std::nullopt when the value is not stored at all, which the tests use to prove that a dialog
    // wrote nothing or removed a value.
    std::optional<std::string> Stored(const char* key, const char* name) {
        return Platform().RegReadString(TRegistryHive::CurrentUser, key, name);
    }
    // The raw bytes of the file behind the registry; comparing them before and after a dialog
    // proves that an OK or a refusal rewrote nothing. A missing file reads as an empty string.
    std::string RegistryFile() {
        std::ifstream in(Root_ / "config" / "Taveric" / "registry.reg", std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    // The runtime folder is made owner-only before the agent is started on it; the agent runs
    // inside this test's IPC namespace, so only this test sees it.
    void StartAgent() {
        const std::string runtime = (Root_ / "run").string();
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        ASSERT_TRUE(Agent_.Start(Stage_ + "/Vigant/vigantd", {"--runtime-dir", runtime}))
            << "the agent did not start";
    }

    // The agent's configuration file the shared-memory dialog shows.
    void UseAgentConfig(const std::string& path) {
        ::setenv(OSTERO_DIALOG_AGENT_CONFIG_VARIABLE, path.c_str(), 1);
    }
    // A missing file reads as an empty string.
    static std::string ReadText(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    // Parent folders are made first, the file is truncated and written, and only then given
    // `mode`, so a file that already exists ends up with exactly that mode too.
    static void WriteText(const fs::path& path, const std::string& text, fs::perms mode) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        fs::permissions(path, mode);
    }
    // The agent with remote access on loopback and the password `password`.
    void StartRemoteAgent(const std::string& password) {
        // The remote agent lives under Root_/agent; the extra line RebootCommand = true is later
        // checked to survive the dialog's rewrite of the file.
        RemoteAgent_ = std::make_unique<ostero::testing::TRemoteAgent>(Stage_, Root_ / "agent");
        RemoteAgent_->Configure({}, "RebootCommand = true\n");
        ASSERT_EQ(RemoteAgent_->SetPassword(password), 0);
        // Listening on port 0 of loopback, so RemoteAgent_->Port() is the port to use; the agent's
        // log is printed if it does not start.
        ASSERT_TRUE(RemoteAgent_->Start("127.0.0.1:0")) << RemoteAgent_->Log();
    }
    // The answer of the running agent to a login with `password`, as a viewer sends it.
    std::string LoginAnswer(const std::string& password) {
        // A fresh connection for each login that pins certificates into Root_/known_hosts, so each
        // login starts without a pin, not with the user's pins or the ones the certificate tests
        // write.
        remote::TAgentConnection connection;
        connection.SetKnownHostsFile((Root_ / "known_hosts").string());
        const int32_t connected = connection.Connect("127.0.0.1", RemoteAgent_->Port(), 5000);
        // A failed connect is returned as text, so the caller's string comparison shows why.
        if (connected != 0)
            return "no connection: " + connection.ErrorText(connected);
        std::string answer;
        const int32_t code = connection.Query(
            "AUTHENTICATE:" + support::ScrambleText(support::Utf8ToAnsi(password)), answer, 10000);
        return code == 0 ? answer : "error: " + connection.ErrorText(code);
    }

    // The path of the staged tree, read from OSTERO_STAGE_DIR in SetUp.
    std::string Stage_;
    // This test's temporary tree, removed in both SetUp and TearDown.
    fs::path Root_;
    TRecordedMessages Messages_;
    std::unique_ptr<QWidget> Owner_;
    std::string Dialog_;        // object name of the dialog last answered
    bool ModalToOwner_ = false; // it was modal, with the caller's window as its parent
    // A local agent started by StartAgent(); stopped in TearDown whether or not it was started.
    ostero::testing::TAgentProcess Agent_;
    // The agent with remote access, made only by StartRemoteAgent().
    std::unique_ptr<ostero::testing::TRemoteAgent> RemoteAgent_;
};

// --- Password

TEST_F(DialogLibrary, PasswordDialogAsksForUserNameAndPasswordAndHandsThemBack) {
    // Both buffers are filled first: the user name shown in the dialog is the buffer's content,
    // and the old password must be replaced on OK.
    std::string user = "admin";
    std::string password = "old";
    const int32_t result = Answered(
        [](QDialog& dialog) {
            // The message passed in is what the dialog shows above the fields.
            EXPECT_EQ(Text(dialog, "LabelMessage"), "Username or password is invalid...");
            EXPECT_EQ(Text(dialog, "EditUserName"), "admin");
            EXPECT_EQ(dialog.findChild<QLineEdit*>("EditPassword")->echoMode(),
                      QLineEdit::Password);
            Type(dialog, "EditUserName", QString::fromUtf8("Jos\xC3\xA9"));
            // A semicolon and a double quote come back unchanged: the password is neither split
            // nor quoted on its way out.
            Type(dialog, "EditPassword", "s3cr;et\"");
            Press(dialog, "BtnOK");
        },
        [&] {
            return Library().ShowPasswordDialog("Username or password is invalid...", &user,
                                                password);
        });
    // OK returns 1.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Dialog_, "FormPassword");
    EXPECT_TRUE(ModalToOwner_);
    EXPECT_EQ(user, "Jos\xE9"); // Windows-1252, as the caller takes texts
    EXPECT_EQ(password, "s3cr;et\"");
    // A plain OK reports nothing through the message sink.
    EXPECT_TRUE(Messages_.Lines.empty());
}

// A null user-name buffer makes the dialog leave out the user-name field altogether, and an empty
// message leaves out the message line.
TEST_F(DialogLibrary, PasswordDialogWithoutUserNameBufferAsksForThePasswordOnly) {
    std::string password = "a";
    const int32_t result = Answered(
        [](QDialog& dialog) {
            EXPECT_EQ(dialog.findChild<QLineEdit*>("EditUserName"), nullptr);
            EXPECT_EQ(Text(dialog, "LabelMessage"), ""); // no message: no line
            // More than the buffer holds cannot be typed.
            Type(dialog, "EditPassword", QString(300, 'p'));
            Press(dialog, "BtnOK");
        },
        [&] { return Library().ShowPasswordDialog("", nullptr, password); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(password, std::string(OSTERO_DIALOG_TEXT_CAPACITY, 'p'));
}

// Cancel returns 0 and leaves both buffers as they were, even though a new password had been
// typed.
TEST_F(DialogLibrary, PasswordDialogCancelledOrRefusedLeavesTheBuffers) {
    std::string user = "admin";
    std::string password = "old";
    EXPECT_EQ(Answered(
                  [](QDialog& dialog) {
                      Type(dialog, "EditPassword", "new");
                      Press(dialog, "BtnCancel");
                  },
                  [&] { return Library().ShowPasswordDialog("", &user, password); }),
              0);
    EXPECT_EQ(password, "old");

    // A character the caller has no byte for would change the password: refused, with the
    // reason, and the dialog stays.
    EXPECT_EQ(Answered(
                  [](QDialog& dialog) {
                      // A character with no single-byte form is refused on OK: the dialog stays
                      // open, names the password as the problem and puts the focus back on the
                      // password field.
                      Type(dialog, "EditPassword", QString::fromUtf8("has\xC5\x82o"));
                      Press(dialog, "BtnOK");
                      EXPECT_TRUE(dialog.isVisible());
                      EXPECT_TRUE(Text(dialog, "LabelProblem").contains("password"));
                      EXPECT_TRUE(dialog.focusWidget() ==
                                  dialog.findChild<QLineEdit*>("EditPassword"));
                      Press(dialog, "BtnCancel");
                  },
                  [&] { return Library().ShowPasswordDialog("", &user, password); }),
              0);
    // After a refusal and a Cancel neither buffer changes.
    EXPECT_EQ(user, "admin");
    EXPECT_EQ(password, "old");
}

// --- Options

TEST_F(DialogLibrary, OptionsAreStoredAsTheRecordsReadSettingsReads) {
    // With nothing stored the dialog shows "Automatic" and the defaults 2027 and 5000, though the
    // caller passed 0 and 0.
    const int32_t result = Answered(
        [](QDialog& dialog) {
            auto* language = dialog.findChild<QComboBox*>("ComboBoxLanguage");
            ASSERT_NE(language, nullptr);
            // Automatic, then the eight languages by their own names.
            ASSERT_EQ(language->count(), 9);
            EXPECT_EQ(language->currentIndex(), 0);
            // Each language is listed under its own name, so the item texts are checked as UTF-8.
            EXPECT_EQ(language->itemText(3), "Espa\xC3\xB1ol");
            EXPECT_EQ(Text(dialog, "EditPort"), "2027");
            EXPECT_EQ(Text(dialog, "EditTimeout"), "5000");
            // The entry is picked by its text, not by an index; it turns out to be index 4, as
            // checked when the dialog is shown again.
            language->setCurrentIndex(language->findText(QString::fromUtf8("Fran\xC3\xA7"
                                                                           "ais")));
            // The spaces around the port are accepted and dropped: " 2030 " is stored as
            // "Port;2030".
            Type(dialog, "EditPort", " 2030 ");
            Type(dialog, "EditTimeout", "7000");
            Press(dialog, "BtnOK");
        },
        [&] { return Library().ShowOptionsDialog(0, 0); });
    // 1 here means that something changed and was stored.
    EXPECT_EQ(result, 1) << "the settings changed";
    EXPECT_EQ(Dialog_, "FormOptions");
    EXPECT_TRUE(ModalToOwner_);
    // The language lives under the program's settings key and the port and time-out under the
    // remote key, each as "name;value".
    EXPECT_EQ(Stored(app::kSettingsKey, "Language"), "Language;Fran\xC3\xA7"
                                                     "ais");
    EXPECT_EQ(Stored(app::kRemoteSettingsKey, "Port"), "Port;2030");
    EXPECT_EQ(Stored(app::kRemoteSettingsKey, "Timeout [ms]"), "Timeout [ms];7000");
    // The program reads them back.
    app::TSettings settings;
    // The program's own reader finds the three records written here and takes the port and
    // time-out from them.
    EXPECT_EQ(app::ReadRegistrySettings(settings), 3);
    EXPECT_EQ(settings.RemotePort, 2030);
    EXPECT_EQ(settings.QueryTimeout, 7000);

    // Shown again as stored; OK without a change changes nothing.
    const std::string before = RegistryFile();
    // An OK with every field as stored returns 0 and writes nothing, so the file stays identical
    // byte for byte.
    EXPECT_EQ(Answered(
                  [](QDialog& dialog) {
                      EXPECT_EQ(dialog.findChild<QComboBox*>("ComboBoxLanguage")->currentIndex(),
                                4);
                      EXPECT_EQ(Text(dialog, "EditPort"), "2030");
                      Press(dialog, "BtnOK");
                  },
                  [&] { return Library().ShowOptionsDialog(0, 0); }),
              0);
    EXPECT_EQ(RegistryFile(), before);

    // "Automatic" removes the stored language; the other fields of a record stay.
    WriteSetting(app::kRemoteSettingsKey, "Port", "Port;2030;kept");
    EXPECT_EQ(Answered(
                  [](QDialog& dialog) {
                      dialog.findChild<QComboBox*>("ComboBoxLanguage")->setCurrentIndex(0);
                      Type(dialog, "EditPort", "2031");
                      Press(dialog, "BtnOK");
                  },
                  [&] { return Library().ShowOptionsDialog(0, 0); }),
              1);
    EXPECT_EQ(Stored(app::kSettingsKey, "Language"), std::nullopt);
    // "Port;2030;kept" becomes "Port;2031;kept": only field 2 changes.
    EXPECT_EQ(Stored(app::kRemoteSettingsKey, "Port"), "Port;2031;kept");
}

// Cancel returns 0 and stores nothing, even for a field that was changed.
TEST_F(DialogLibrary, OptionsCancelledStoreNothing) {
    EXPECT_EQ(Answered(
                  [](QDialog& dialog) {
                      Type(dialog, "EditPort", "2040");
                      Press(dialog, "BtnCancel");
                  },
                  [&] { return Library().ShowOptionsDialog(0, 0); }),
              0);
    EXPECT_EQ(Stored(app::kRemoteSettingsKey, "Port"), std::nullopt);
}

// One refused input: Name becomes the suffix of the test's name, Field is the line edit typed
// into, Text what is typed, and Problem the exact message the dialog must show.
struct TBadOption {
    const char* Name;
    const char* Field;
    const char* Text;
    const char* Problem;
};

class DialogLibraryBadOption : public DialogLibrary,
                               public ::testing::WithParamInterface<TBadOption> {};

// Invalid input is refused in the dialog with a clear message, on the field concerned, and
// never stored.
TEST_P(DialogLibraryBadOption, IsRefusedWithItsReasonAndNotStored) {
    // A port is stored first so the registry file exists with content; comparing it afterwards
    // proves the refused value was never written.
    const TBadOption& bad = GetParam();
    WriteSetting(app::kRemoteSettingsKey, "Port", "Port;2030");
    const std::string before = RegistryFile();
    EXPECT_EQ(Answered(
                  [&](QDialog& dialog) {
                      // After a refused OK the dialog must still be open, show exactly the
                      // expected message and have the focus on the field concerned; Cancel then
                      // ends it with 0.
                      Type(dialog, bad.Field, QString::fromUtf8(bad.Text));
                      Press(dialog, "BtnOK");
                      EXPECT_TRUE(dialog.isVisible()) << "OK did not close the dialog";
                      EXPECT_EQ(Text(dialog, "LabelProblem").toStdString(), bad.Problem);
                      EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QLineEdit*>(bad.Field));
                      Press(dialog, "BtnCancel");
                  },
                  [&] { return Library().ShowOptionsDialog(0, 0); }),
              0);
    EXPECT_EQ(RegistryFile(), before);
}

// The same exact texts are expected from the shared-memory, IP and registry dialogs, so every
// dialog checks ports and time-outs alike.
constexpr const char* kBadPort = "The port must be a whole number from 1 to 65535.";
constexpr const char* kBadTimeout =
    "The query time-out must be a whole number of milliseconds from 1 to 3600000.";

// Both edges just outside each range, negatives, text that is not a whole number, and empty
// fields; the huge time-out is above 3600000 and also too large for a 32-bit integer. The name
// generator turns each case's Name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Options, DialogLibraryBadOption,
    ::testing::Values(TBadOption{"PortZero", "EditPort", "0", kBadPort},
                      TBadOption{"PortAboveRange", "EditPort", "65536", kBadPort},
                      TBadOption{"PortNegative", "EditPort", "-1", kBadPort},
                      TBadOption{"PortNotANumber", "EditPort", "20x7", kBadPort},
                      TBadOption{"PortEmpty", "EditPort", "", kBadPort},
                      TBadOption{"TimeoutZero", "EditTimeout", "0", kBadTimeout},
                      TBadOption{"TimeoutNegative", "EditTimeout", "-5000", kBadTimeout},
                      TBadOption{"TimeoutFraction", "EditTimeout", "1.5", kBadTimeout},
                      TBadOption{"TimeoutHuge", "EditTimeout", "99999999999", kBadTimeout},
                      TBadOption{"TimeoutEmpty", "EditTimeout", "", kBadTimeout}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Shared memory

TEST_F(DialogLibrary, SharedMemoryDialogTellsWhetherTheAgentRunsAndKeepsTheTimeout) {
    // No agent runs in this test's namespace, so the state line says so and the access line is
    // hidden, reading as "".
    const int32_t result = Answered(
        [](QDialog& dialog) {
            EXPECT_EQ(Text(dialog, "LabelAgentState").toStdString(),
                      "Taveric Vigant is not running on this computer. The viewer reads this "
                      "computer's information itself, without sensors.");
            EXPECT_EQ(Text(dialog, "LabelAgentAccess"), "");
            // Nothing stored: the caller's time-out.
            EXPECT_EQ(Text(dialog, "EditTimeout"), "8000");
            // A time-out that is not a number is refused with the common message and the dialog
            // stays; after the corrected value the second OK closes it with 1.
            Type(dialog, "EditTimeout", "abc");
            Press(dialog, "BtnOK");
            EXPECT_EQ(Text(dialog, "LabelProblem").toStdString(), kBadTimeout);
            Type(dialog, "EditTimeout", "9000");
            Press(dialog, "BtnOK");
        },
        [&] { return Library().ShowSharedMemConfigDialog("", 8000); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Dialog_, "FormSharedMemConfig");
    EXPECT_TRUE(ModalToOwner_);
    // The program's reader finds the time-out the dialog stored.
    app::TSettings settings;
    app::ReadRegistrySettings(settings);
    EXPECT_EQ(settings.QueryTimeout, 9000);

    // A stored time-out is what the dialog shows, whatever the caller passed.
    Answered([](QDialog& dialog) { EXPECT_EQ(Text(dialog, "EditTimeout"), "9000"); },
             [&] { return Library().ShowSharedMemConfigDialog("", 5000); });
}

// A local agent is started in this test's namespace; the expected user is the one the platform
// reports for the agent's shared block.
TEST_F(DialogLibrary, SharedMemoryDialogTellsWhoRunsTheAgentAndWhetherItMayBeQueried) {
    StartAgent();
    const std::string user = platform::DescribeSharedBlock(sources::kAgentBlockName).Self;
    Answered(
        [&](QDialog& dialog) {
            // With the agent running, the state line says so, the start line names who started it,
            // and the access line says this user may query it.
            EXPECT_EQ(Text(dialog, "LabelAgentState"),
                      "Taveric Vigant is running on this computer.");
            // Started here as a plain program, not through systemd.
            EXPECT_TRUE(
                Text(dialog, "LabelAgentStart")
                    .contains(QString::fromStdString("started by hand by the user " + user)))
                << Text(dialog, "LabelAgentStart").toStdString();
            EXPECT_EQ(Text(dialog, "LabelAgentAccess"),
                      "You may query it: the viewer shows its information, sensors included.");
        },
        [&] { return Library().ShowSharedMemConfigDialog("", 5000); });
}

// --- The agent's remote access

TEST_F(DialogLibrary, RemoteAccessIsStoredAsTheAgentReadsItAndARunningAgentTakesThePassword) {
    // A remote agent with a known password; its configuration file is handed to the dialog through
    // the environment variable.
    StartRemoteAgent("old secret");
    const std::string file = RemoteAgent_->ConfigFile();
    UseAgentConfig(file);
    const int32_t result = Answered(
        [&](QDialog& dialog) {
            EXPECT_EQ(Text(dialog, "LabelRemoteFile"),
                      QString::fromStdString("Configuration file: " + file));
            // The dialog reads the agent's file: remote access on, the port 2027, a password set,
            // and no hint because this user may change the file.
            EXPECT_TRUE(Box(dialog, "CheckBoxRemoteEnabled").isEnabled());
            EXPECT_TRUE(Box(dialog, "CheckBoxRemoteEnabled").isChecked());
            EXPECT_EQ(Text(dialog, "EditRemotePort"), "2027");
            EXPECT_EQ(Text(dialog, "LabelRemotePassword"), "A password is set.");
            EXPECT_EQ(Text(dialog, "LabelRemoteHint"), "") << "the user may change it";
            EXPECT_EQ(dialog.findChild<QLineEdit*>("EditNewPassword")->echoMode(),
                      QLineEdit::Password);
            // A new port needs a restart of the agent, which was started by hand here.
            EXPECT_EQ(Text(dialog, "LabelRemoteRestart"), "");
            Type(dialog, "EditRemotePort", "2100");
            EXPECT_EQ(Text(dialog, "LabelRemoteRestart").toStdString(),
                      "The agent takes a change of remote access or port when it is started "
                      "again: end it and start it once more.");
            // The new password holds a non-ASCII character that has a single-byte form, typed the
            // same in both fields.
            Type(dialog, "EditNewPassword", QString::fromUtf8("n\xC3\xA9w secret"));
            Type(dialog, "EditRepeatPassword", QString::fromUtf8("n\xC3\xA9w secret"));
            Press(dialog, "BtnOK");
        },
        [&] { return Library().ShowSharedMemConfigDialog("", 5000); });
    EXPECT_EQ(result, 1);

    // The agent's own reader takes the file: the new port, remote access still on, a hash of
    // the new password and never the password itself; the other lines stay.
    vigant::TRemoteSettings settings;
    std::string error;
    // The agent's own loader reads the file the dialog wrote: remote access still on, the new
    // port, a hash that matches the new password, and the other line kept.
    ASSERT_TRUE(vigant::LoadAgentConfig(file, true, settings, error)) << error;
    EXPECT_TRUE(settings.Enabled);
    EXPECT_EQ(settings.Port, 2100);
    EXPECT_TRUE(vigant::PasswordMatches("n\xC3\xA9w secret", settings.PasswordHash));
    EXPECT_EQ(settings.RebootCommand, "true");
    const std::string text = ReadText(file);
    // Neither the old nor the new password appears in the file in clear text.
    EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    // The file still starts with its comment line, the section and Enabled = yes, so the dialog
    // edits the file in place rather than writing a new one.
    EXPECT_EQ(text.rfind("# written by the test\n[Remote]\nEnabled = yes\n", 0), 0u) << text;
    // The mode stays exactly owner read and write.
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // The running agent (still on its port until it is restarted) takes the new password at
    // the next login.
    EXPECT_EQ(LoginAnswer("n\xC3\xA9w secret"), "OK");
    // The old password is refused with the agent's exact answer.
    EXPECT_EQ(LoginAnswer("old secret"), "Password is invalid");

    // Turned off; an unchanged OK writes nothing.
    EXPECT_EQ(Answered(
                  [](QDialog& dialog) {
                      // The dialog shows the port now in the file, 2100.
                      EXPECT_EQ(Text(dialog, "EditRemotePort"), "2100");
                      // Turning remote access off also shows the restart note.
                      Box(dialog, "CheckBoxRemoteEnabled").setChecked(false);
                      EXPECT_NE(Text(dialog, "LabelRemoteRestart"), "");
                      Press(dialog, "BtnOK");
                  },
                  [&] { return Library().ShowSharedMemConfigDialog("", 5000); }),
              1);
    ASSERT_TRUE(vigant::LoadAgentConfig(file, true, settings, error)) << error;
    EXPECT_FALSE(settings.Enabled);
    const std::string off = ReadText(file);
    // An OK without changes returns 0 and leaves the file identical.
    EXPECT_EQ(Answered([](QDialog& dialog) { Press(dialog, "BtnOK"); },
                       [&] { return Library().ShowSharedMemConfigDialog("", 5000); }),
              0);
    EXPECT_EQ(ReadText(file), off);
}

// A path whose folders do not exist yet, so the dialog must make them along with the file.
TEST_F(DialogLibrary, RemoteAccessTurnedOnMakesTheAgentsFile) {
    const fs::path file = Root_ / "etc" / "taveric" / "vigant.conf";
    UseAgentConfig(file.string());
    // Looked at and left: no file appears.
    Answered(
        [](QDialog& dialog) {
            // With no file the dialog shows remote access off, the default port, no password, and
            // a hint that OK makes the file.
            EXPECT_FALSE(Box(dialog, "CheckBoxRemoteEnabled").isChecked());
            EXPECT_EQ(Text(dialog, "EditRemotePort"), "2027");
            EXPECT_EQ(Text(dialog, "LabelRemotePassword"),
                      "No password is set yet: every login is refused.");
            EXPECT_EQ(Text(dialog, "LabelRemoteHint"),
                      "The file does not exist yet: OK makes it when you change something.");
            Press(dialog, "BtnOK");
        },
        [&] { return Library().ShowSharedMemConfigDialog("", 5000); });
    // Looking and pressing OK without a change makes no file.
    EXPECT_FALSE(fs::exists(file));

    Answered(
        [](QDialog& dialog) {
            Box(dialog, "CheckBoxRemoteEnabled").setChecked(true);
            // No agent runs in this test, so the note speaks of its start, not of a restart.
            EXPECT_EQ(Text(dialog, "LabelRemoteRestart"),
                      "The agent takes a change of remote access or port when it starts.");
            // Turning access on needs a password; one is given in both fields.
            Type(dialog, "EditNewPassword", "first");
            Type(dialog, "EditRepeatPassword", "first");
            Press(dialog, "BtnOK");
        },
        [&] { return Library().ShowSharedMemConfigDialog("", 5000); });
    // For its owner alone, as the agent wants it.
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    vigant::TRemoteSettings settings;
    std::string error;
    ASSERT_TRUE(vigant::LoadAgentConfig(file.string(), true, settings, error)) << error;
    EXPECT_TRUE(settings.Enabled);
    // The default port 2027 is what the new file holds.
    EXPECT_EQ(settings.Port, 2027);
    EXPECT_TRUE(vigant::PasswordMatches("first", settings.PasswordHash));
}

// One refused remote-access input: Text goes into Field and Repeat into the repeat field on every
// run, even when Field is not the new-password field.
struct TBadRemoteInput {
    const char* Name;
    // The line edit that Text is typed into.
    const char* Field; // typed into
    const char* Text;
    const char* Repeat;  // typed into the repeat field
    const char* Problem; // shown
    const char* Focus;   // the field that gets the focus
};

class DialogLibraryBadRemoteInput : public DialogLibrary,
                                    public ::testing::WithParamInterface<TBadRemoteInput> {};

// What the agent could not take is refused in the dialog, on its field, and the agent's file
// stays as it was.
TEST_P(DialogLibraryBadRemoteInput, IsRefusedAndTheAgentsFileStays) {
    const TBadRemoteInput& bad = GetParam();
    // A file with a section and a listen address but no password, owner-only.
    const fs::path file = Root_ / "agent" / "vigant.conf";
    const std::string before = "[Remote]\nListen = 10.0.0.5:2027\n";
    WriteText(file, before, fs::perms::owner_read | fs::perms::owner_write);
    UseAgentConfig(file.string());
    EXPECT_EQ(Answered(
                  [&](QDialog& dialog) {
                      // Remote access is turned on in every case, so the case without any password
                      // is refused for that reason.
                      Box(dialog, "CheckBoxRemoteEnabled").setChecked(true);
                      Type(dialog, bad.Field, QString::fromUtf8(bad.Text));
                      Type(dialog, "EditRepeatPassword", QString::fromUtf8(bad.Repeat));
                      Press(dialog, "BtnOK");
                      EXPECT_TRUE(dialog.isVisible()) << "OK did not close the dialog";
                      EXPECT_EQ(Text(dialog, "LabelProblem").toStdString(), bad.Problem);
                      // The focus goes to the field at fault: the repeat field when the two
                      // passwords differ, otherwise the field typed into.
                      EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QLineEdit*>(bad.Focus));
                      Press(dialog, "BtnCancel");
                  },
                  [&] { return Library().ShowSharedMemConfigDialog("", 5000); }),
              0);
    // The agent's file is compared byte for byte with what was written before the dialog.
    EXPECT_EQ(ReadText(file), before);
}

// Port edges, a port with a space in it, passwords that differ only in case, a password with a
// character outside the single-byte set in both fields, and no password at all with access on.
INSTANTIATE_TEST_SUITE_P(
    RemoteAccess, DialogLibraryBadRemoteInput,
    ::testing::Values(
        TBadRemoteInput{"PortZero", "EditRemotePort", "0", "", kBadPort, "EditRemotePort"},
        TBadRemoteInput{"PortAboveRange", "EditRemotePort", "65536", "", kBadPort,
                        "EditRemotePort"},
        TBadRemoteInput{"PortNotANumber", "EditRemotePort", "20 27", "", kBadPort,
                        "EditRemotePort"},
        TBadRemoteInput{"PasswordsDiffer", "EditNewPassword", "secret", "secreT",
                        "The two new passwords differ.", "EditRepeatPassword"},
        TBadRemoteInput{"PasswordTheViewersCannotSend", "EditNewPassword", "ha\xC5\x82o",
                        "ha\xC5\x82o",
                        "The password may hold only characters of Western European languages "
                        "(Windows-1252): the viewers cannot send others.",
                        "EditNewPassword"},
        TBadRemoteInput{"OnWithoutAnyPassword", "EditNewPassword", "", "",
                        "Remote access needs a password: type a new one.", "EditNewPassword"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DialogLibrary, AnAgentFileThatCannotBeTakenIsNamedAndLeftAlone) {
    const fs::path file = Root_ / "agent" / "vigant.conf";
    const std::string broken = "[Remote]\nEnabled = yes\nIdleTimeout = forever\n";
    WriteText(file, broken, fs::perms::owner_read | fs::perms::owner_write);
    UseAgentConfig(file.string());
    EXPECT_EQ(Answered(
                  [&](QDialog& dialog) {
                      EXPECT_EQ(Text(dialog, "LabelRemoteHint").toStdString(),
                                "The agent's configuration file has an error: " + file.string() +
                                    ", line 3: idletimeout must be a number from 1 to 86400. "
                                    "Correct it first; the agent does not start with it.");
                      EXPECT_EQ(dialog.findChild<QWidget*>("WidgetRemoteSettings"), nullptr);
                      // The viewer's own setting is still stored.
                      Type(dialog, "EditTimeout", "6000");
                      Press(dialog, "BtnOK");
                  },
                  [&] { return Library().ShowSharedMemConfigDialog("", 5000); }),
              1);
    EXPECT_EQ(ReadText(file), broken);
    EXPECT_EQ(Stored(app::kRemoteSettingsKey, "Timeout [ms]"), "Timeout [ms];6000");
}

// Another user than root or the file's owner sees the agent's remote access read-only, or not
// at all when he may not read the file. The dialog is answered by the part of this program that
// runs as 'nobody' (DialogLibraryAsNobody below).
TEST_F(DialogLibrary, RemoteAccessIsReadOnlyForOtherUsers) {
    // Acting as another user needs root; otherwise the test is skipped.
    if (!ostero::testing::CanActAsOtherUsers())
        GTEST_SKIP() << ostero::testing::kNeedsRoot;
    const fs::path readable = Root_ / "agent" / "readable.conf";
    const fs::path hidden = Root_ / "agent" / "hidden.conf";
    // A file with remote access on, a listen port and a real hash for "pw", built once for both
    // files.
    const std::string text = "[Remote]\nEnabled = yes\nListen = 2030\nPasswordHash = " + [] {
        std::string error;
        return vigant::MakePasswordHash("pw", error);
    }() + "\n";
    // One file is readable by everyone, the other by its owner only.
    WriteText(readable, text,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    WriteText(hidden, text, fs::perms::owner_read | fs::perms::owner_write);
    // The temporary tree and its folders get search rights for group and others so the other user
    // can reach both files; the hidden file's own mode still keeps its content from that user.
    fs::permissions(Root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    for (const fs::path& folder : {Root_ / "agent", Root_ / "config"})
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);

    // The same test binary is run again through setpriv as nobody, with the nobody group and no
    // supplementary groups, running only the DialogLibraryAsNobody tests, whose DISABLED_ prefix
    // the extra flag overrides. The two file paths reach it through its environment.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("OSTERO_NOBODY_READABLE_CONFIG", QString::fromStdString(readable.string()));
    environment.insert("OSTERO_NOBODY_HIDDEN_CONFIG", QString::fromStdString(hidden.string()));
    child.setProcessEnvironment(environment);
    // Merged channels, so the output shown on failure holds both the child's test report and its
    // errors.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start("setpriv",
                {"--reuid=" + QString::number(ostero::testing::kNobody),
                 "--regid=" + QString::number(ostero::testing::kNoGroup), "--clear-groups", "--",
                 QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
                 "--gtest_also_run_disabled_tests", "--gtest_filter=DialogLibraryAsNobody.*"});
    // The child gets up to two minutes to finish.
    ASSERT_TRUE(child.waitForFinished(120000)) << "the part as nobody did not end";
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // Exit code 0 alone would also come from skipped tests; requiring two PASSED tests proves that
    // both ran as nobody.
    EXPECT_TRUE(output.contains("[  PASSED  ] 2 tests")) << output.toStdString();
    // Neither file was touched.
    EXPECT_EQ(ReadText(readable), text);
    EXPECT_EQ(ReadText(hidden), text);
}

// Run only by DialogLibrary.RemoteAccessIsReadOnlyForOtherUsers, as the user nobody.
class DialogLibraryAsNobody : public DialogLibrary {
protected:
    // Outside the child run as nobody these tests skip before any setup; the DISABLED_ prefix also
    // keeps them out of a normal run.
    void SetUp() override {
        if (::geteuid() != ostero::testing::kNobody)
            GTEST_SKIP() << "runs as the user nobody, started by "
                            "DialogLibrary.RemoteAccessIsReadOnlyForOtherUsers";
        DialogLibrary::SetUp();
    }
};

// Read as nobody: remote access is shown but disabled, with the file's values and a hint naming
// the file and how to open the dialog as root.
TEST_F(DialogLibraryAsNobody, DISABLED_SeesRemoteAccessReadOnly) {
    const char* file = std::getenv("OSTERO_NOBODY_READABLE_CONFIG");
    ASSERT_NE(file, nullptr);
    UseAgentConfig(file);
    EXPECT_EQ(Answered(
                  [&](QDialog& dialog) {
                      EXPECT_FALSE(dialog.findChild<QWidget*>("WidgetRemoteSettings")->isEnabled());
                      EXPECT_FALSE(Box(dialog, "CheckBoxRemoteEnabled").isEnabled());
                      EXPECT_TRUE(Box(dialog, "CheckBoxRemoteEnabled").isChecked());
                      EXPECT_EQ(Text(dialog, "EditRemotePort"), "2030");
                      EXPECT_EQ(Text(dialog, "LabelRemotePassword"), "A password is set.");
                      EXPECT_EQ(Text(dialog, "LabelRemoteHint").toStdString(),
                                std::string("Only root, or a user who may write ") + file +
                                    ", changes the agent's remote access: you see it read-only. "
                                    "To change it, open this dialog as root (ostero "
                                    "/CONFIG:SharedMem).");
                      // OK stores this user's own setting, and nothing of the agent's.
                      Type(dialog, "EditTimeout", "7000");
                      Press(dialog, "BtnOK");
                      EXPECT_FALSE(dialog.isVisible());
                  },
                  [&] { return Library().ShowSharedMemConfigDialog("", 5000); }),
              1);
    EXPECT_EQ(Stored(app::kRemoteSettingsKey, "Timeout [ms]"), "Timeout [ms];7000");
}

// For a file this user may not read, the hint carries the read error and no remote settings widget
// is made.
TEST_F(DialogLibraryAsNobody, DISABLED_CannotSeeAFileHeMayNotRead) {
    const char* file = std::getenv("OSTERO_NOBODY_HIDDEN_CONFIG");
    ASSERT_NE(file, nullptr);
    UseAgentConfig(file);
    Answered(
        [&](QDialog& dialog) {
            EXPECT_EQ(Text(dialog, "LabelRemoteHint").toStdString(),
                      std::string("The agent's configuration file cannot be read: cannot read ") +
                          file + ": Permission denied");
            EXPECT_EQ(dialog.findChild<QWidget*>("WidgetRemoteSettings"), nullptr);
        },
        [&] { return Library().ShowSharedMemConfigDialog("", 5000); });
}

// --- IP configuration

TEST_F(DialogLibrary, IpConfigDialogShowsTheConnectionAndChecksIt) {
    // The host, password, port and time-out passed in are shown; the password is masked until the
    // show box is checked.
    const int32_t result = Answered(
        [](QDialog& dialog) {
            EXPECT_EQ(Text(dialog, "EditHost"), "server-7.example.net");
            EXPECT_EQ(Text(dialog, "LabelHostCheck"), ""); // a valid name
            auto* password = dialog.findChild<QLineEdit*>("EditPassword");
            EXPECT_EQ(password->text(), "agent-pw");
            EXPECT_EQ(password->echoMode(), QLineEdit::Password);
            dialog.findChild<QCheckBox*>("CheckBoxShowPassword")->setChecked(true);
            EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
            EXPECT_EQ(Text(dialog, "EditPort"), "2027");
            EXPECT_EQ(Text(dialog, "EditTimeout"), "5000");
            // A port above 65535 is refused with the common message; the corrected 2100 is then
            // stored in the viewer's remote record.
            Type(dialog, "EditPort", "70000");
            Press(dialog, "BtnOK");
            EXPECT_EQ(Text(dialog, "LabelProblem").toStdString(), kBadPort);
            Type(dialog, "EditPort", "2100");
            Press(dialog, "BtnOK");
        },
        [&] {
            return Library().ShowIpConfigDialog("server-7.example.net", "agent-pw", 2027, 5000);
        });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Dialog_, "FormIpConfig");
    EXPECT_EQ(Stored(app::kRemoteSettingsKey, "Port"), "Port;2100");

    // An IPv4 address, an IPv6 address and a plain name all pass the host check with no note.
    for (const char* host : {"192.168.10.4", "fe80::1", "localhost"}) {
        Answered([](QDialog& dialog) { EXPECT_EQ(Text(dialog, "LabelHostCheck"), ""); },
                 [&] { return Library().ShowIpConfigDialog(host, "", 2027, 5000); });
    }
    // A name with a space and an exclamation mark gets a note quoting it; with this host and an
    // empty password the show box is disabled.
    Answered(
        [](QDialog& dialog) {
            EXPECT_EQ(Text(dialog, "LabelHostCheck"),
                      "'bad host!' is neither an IP address nor a valid host name.");
            EXPECT_FALSE(dialog.findChild<QCheckBox*>("CheckBoxShowPassword")->isEnabled());
        },
        [&] { return Library().ShowIpConfigDialog("bad host!", "", 2027, 5000); });
}

// The known hosts file is the one under this test's config home, so the pins written here go
// nowhere else.
TEST_F(DialogLibrary, IpConfigDialogShowsThePinnedCertificateAndForgetsIt) {
    const std::string knownHosts = remote::KnownHostsPath();
    ASSERT_EQ(knownHosts, (Root_ / "config" / "Taveric" / "known_hosts").string());
    const std::string pinned = "SHA256:nThbg6kXUpJWGl7E1IGOCspRomTxdCARLviKw6E5SY8";
    const std::string other = "SHA256:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
    std::string error;
    // Three pins: the same host on two ports, and another host on the same port, to prove that
    // forgetting is limited to one host and port.
    ASSERT_TRUE(remote::PinFingerprint(knownHosts, "lab-7", 2027, pinned, error)) << error;
    ASSERT_TRUE(remote::PinFingerprint(knownHosts, "lab-7", 2100, other, error)) << error;
    ASSERT_TRUE(remote::PinFingerprint(knownHosts, "lab-8", 2027, other, error)) << error;

    // Cancel forgets nothing.
    Answered(
        [&](QDialog& dialog) {
            // The label shows the pin for the host and the port currently typed; typing 2100
            // switches to that port's pin at once.
            EXPECT_EQ(Text(dialog, "LabelFingerprint").toStdString(), pinned);
            // The pin belongs to the port the next connection uses.
            Type(dialog, "EditPort", "2100");
            EXPECT_EQ(Text(dialog, "LabelFingerprint").toStdString(), other);
            Type(dialog, "EditPort", "2027");
            // Forget only marks the pin: the label says it goes on OK and the button is disabled.
            Press(dialog, "BtnForgetFingerprint");
            EXPECT_EQ(Text(dialog, "LabelFingerprint").toStdString(),
                      pinned + "\nForgotten when you press OK: the next connection pins the "
                               "certificate the host offers then.");
            EXPECT_FALSE(dialog.findChild<QPushButton*>("BtnForgetFingerprint")->isEnabled());
            Press(dialog, "BtnCancel");
        },
        [&] { return Library().ShowIpConfigDialog("lab-7", "", 2027, 5000); });
    // Cancel after Forget keeps the pin.
    EXPECT_EQ(remote::PinnedFingerprint(knownHosts, "lab-7", 2027), pinned);

    // OK forgets the pin of this host and port, and no other.
    Answered(
        [&](QDialog& dialog) {
            Press(dialog, "BtnForgetFingerprint");
            Press(dialog, "BtnOK");
        },
        [&] { return Library().ShowIpConfigDialog("lab-7", "", 2027, 5000); });
    // OK removes only the pin for this host and port; PinnedFingerprint gives an empty string when
    // none is pinned.
    EXPECT_EQ(remote::PinnedFingerprint(knownHosts, "lab-7", 2027), "");
    EXPECT_EQ(remote::PinnedFingerprint(knownHosts, "lab-7", 2100), other);
    EXPECT_EQ(remote::PinnedFingerprint(knownHosts, "lab-8", 2027), other);
    // Opened again, the dialog says nothing is pinned and Forget stays disabled.
    Answered(
        [](QDialog& dialog) {
            EXPECT_EQ(Text(dialog, "LabelFingerprint"),
                      "None pinned yet: the next connection pins the certificate the host offers.");
            EXPECT_FALSE(dialog.findChild<QPushButton*>("BtnForgetFingerprint")->isEnabled());
        },
        [&] { return Library().ShowIpConfigDialog("lab-7", "", 2027, 5000); });
}

// An agent set up again offers another certificate: refused while the old one is pinned; once
// the dialog forgot it, the next connection pins the new one.
TEST_F(DialogLibrary, AForgottenPinLetsTheNextConnectionPinTheNewCertificate) {
    // A running agent, with a fingerprint different from its certificate pinned for its port, so a
    // connection is first refused.
    StartRemoteAgent("pw");
    const std::string knownHosts = remote::KnownHostsPath();
    const std::string old = "SHA256:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
    std::string error;
    ASSERT_TRUE(remote::PinFingerprint(knownHosts, "127.0.0.1", RemoteAgent_->Port(), old, error))
        << error;
    const auto connect = [&] {
        remote::TAgentConnection connection;
        connection.SetKnownHostsFile(knownHosts);
        return connection.Connect("127.0.0.1", RemoteAgent_->Port(), 5000);
    };
    EXPECT_NE(connect(), 0) << "a changed certificate is refused";
    Answered(
        [&](QDialog& dialog) {
            EXPECT_EQ(Text(dialog, "LabelFingerprint").toStdString(), old);
            Press(dialog, "BtnForgetFingerprint");
            Press(dialog, "BtnOK");
        },
        [&] {
            return Library().ShowIpConfigDialog("127.0.0.1", "pw", RemoteAgent_->Port(), 5000);
        });
    // After the dialog forgot the pin, the next connection succeeds and pins the agent's own
    // fingerprint, which the dialog then shows.
    EXPECT_EQ(connect(), 0);
    EXPECT_EQ(remote::PinnedFingerprint(knownHosts, "127.0.0.1", RemoteAgent_->Port()),
              RemoteAgent_->Fingerprint());
    Answered(
        [&](QDialog& dialog) {
            EXPECT_EQ(Text(dialog, "LabelFingerprint").toStdString(), RemoteAgent_->Fingerprint());
        },
        [&] {
            return Library().ShowIpConfigDialog("127.0.0.1", "pw", RemoteAgent_->Port(), 5000);
        });
}

// --- Registry configuration

QStringList Column(QDialog& dialog, int column) {
    QStringList texts;
    auto* table = dialog.findChild<QTableWidget*>("TableValues");
    for (int row = 0; table != nullptr && row < table->rowCount(); ++row)
        texts << table->item(row, column)->text();
    return texts;
}

// A record with a third field, so the test can show that only field 2 changes.
TEST_F(DialogLibrary, RegistryDialogListsASectionAndStoresAChangedValueAsField2) {
    WriteSetting(app::kRemoteSettingsKey, "Port", "Port;2030;kept");
    // "REMOTE" names the remote settings; the time-out, not stored yet, is offered too.
    const int32_t result = Answered(
        [](QDialog& dialog) {
            // "REMOTE" lists Port and the not yet stored Timeout [ms]: column 1 holds names,
            // column 2 the value field, column 3 the raw record or "(not stored)".
            EXPECT_EQ(Column(dialog, 1), (QStringList{"Port", "Timeout [ms]"}));
            EXPECT_EQ(Column(dialog, 2), (QStringList{"2030", ""}));
            EXPECT_EQ(Column(dialog, 3), (QStringList{"Port;2030;kept", "(not stored)"}));
            auto* table = dialog.findChild<QTableWidget*>("TableValues");
            // An out-of-range port is refused with the name of the value in front of the common
            // message.
            table->item(0, 2)->setText("99999");
            Press(dialog, "BtnOK");
            EXPECT_EQ(Text(dialog, "LabelProblem").toStdString(), std::string("Port: ") + kBadPort);
            table->item(0, 2)->setText("2040");
            table->item(1, 2)->setText("6000");
            Press(dialog, "BtnOK");
        },
        [&] { return Library().ShowRegConfigDialog("REMOTE"); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Dialog_, "FormRegConfig");
    // Field 2 is replaced and the third field kept; the not stored time-out is written as a new
    // two-field record, and the program's reader takes both.
    EXPECT_EQ(Stored(app::kRemoteSettingsKey, "Port"), "Port;2040;kept");
    EXPECT_EQ(Stored(app::kRemoteSettingsKey, "Timeout [ms]"), "Timeout [ms];6000");
    app::TSettings settings;
    app::ReadRegistrySettings(settings);
    EXPECT_EQ(settings.RemotePort, 2040);
    EXPECT_EQ(settings.QueryTimeout, 6000);
}

// One value under a subkey of the program's settings key and one under another program's key,
// which the dialog must not list.
TEST_F(DialogLibrary, RegistryDialogWithoutSectionShowsAllOfTheProgramsSettings) {
    WriteSetting("Software\\Taveric\\Ostero\\Config\\Extra", "Mode", "Mode;fast;2");
    WriteSetting("Software\\Taveric\\Melko\\Config\\Settings", "Logfile", "Logfile;/x.log");
    Answered(
        [](QDialog& dialog) {
            // The program's own values, stored or not, and whatever else is under its key;
            // other programs' settings are not the program's.
            EXPECT_EQ(Column(dialog, 0),
                      (QStringList{"Extra", "Settings", "Settings\\Remote", "Settings\\Remote"}));
            EXPECT_EQ(Column(dialog, 1), (QStringList{"Mode", "Language", "Port", "Timeout [ms]"}));
            auto* table = dialog.findChild<QTableWidget*>("TableValues");
            // A value with double quotes is refused, prefixed with its name.
            table->item(0, 2)->setText("with \"quotes\"");
            Press(dialog, "BtnOK");
            EXPECT_EQ(Text(dialog, "LabelProblem").toStdString(),
                      "Mode: A value cannot hold double quotes or line breaks.");
            // A value holding a semicolon is accepted; an unknown language is refused and then
            // replaced with a known one.
            table->item(0, 2)->setText("slow;er");
            table->item(1, 2)->setText("Klingon");
            Press(dialog, "BtnOK");
            EXPECT_TRUE(Text(dialog, "LabelProblem").startsWith("Language: The language must be"));
            table->item(1, 2)->setText("Deutsch");
            Press(dialog, "BtnOK");
        },
        [&] { return Library().ShowRegConfigDialog(""); });
    // The semicolon value is stored in quotes, so GetSeparatedField still returns it whole as
    // field 2 and the record's third field stays.
    EXPECT_EQ(Stored("Software\\Taveric\\Ostero\\Config\\Extra", "Mode"), "Mode;\"slow;er\";2");
    EXPECT_EQ(
        support::GetSeparatedField(*Stored("Software\\Taveric\\Ostero\\Config\\Extra", "Mode"), 2),
        "slow;er");
    EXPECT_EQ(Stored(app::kSettingsKey, "Language"), "Language;Deutsch");
}

// The section name is passed with a trailing space; the message shows it without, so the name is
// trimmed before it is looked up.
TEST_F(DialogLibrary, RegistryDialogNamesASectionThatDoesNotExist) {
    EXPECT_EQ(Answered(
                  [](QDialog& dialog) {
                      EXPECT_EQ(Text(dialog, "LabelMessage"),
                                "There is no settings section 'NOWHERE' under "
                                "Software\\Taveric\\Ostero\\Config.");
                      // The table is empty and OK returns 0.
                      EXPECT_TRUE(Column(dialog, 0).isEmpty());
                      Press(dialog, "BtnOK");
                  },
                  [&] { return Library().ShowRegConfigDialog("NOWHERE "); }),
              0);
}

// --- The library's own language

TEST_F(DialogLibrary, DialogsSpeakTheCallersLanguage) {
    // With the language property "DE" the title, the buttons and the refusal texts are German.
    qApp->setProperty(OSTERO_DIALOG_LANGUAGE_PROPERTY, QStringLiteral("DE"));
    Answered(
        [](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Programmoptionen");
            EXPECT_EQ(dialog.findChild<QPushButton*>("BtnCancel")->text(), "Abbrechen");
            Type(dialog, "EditPort", "0");
            Press(dialog, "BtnOK");
            EXPECT_EQ(Text(dialog, "LabelProblem").toStdString(),
                      "Der Port muss eine ganze Zahl von 1 bis 65535 sein.");
        },
        [&] { return Library().ShowOptionsDialog(0, 0); });
    // Without the program's language the user's locale decides; English needs no module.
    qApp->setProperty(OSTERO_DIALOG_LANGUAGE_PROPERTY, QStringLiteral("EN"));
    // Back to "EN", the same dialog has its English title.
    Answered([](QDialog& dialog) { EXPECT_EQ(dialog.windowTitle(), "Program options"); },
             [&] { return Library().ShowOptionsDialog(0, 0); });
}

} // namespace
