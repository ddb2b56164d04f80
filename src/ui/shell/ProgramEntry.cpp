#include "ui/shell/ProgramEntry.h"

#include "settings/Startup.h"
#include "sources/DialogLibrary.h"
#include "support/CommandLine.h"
#include "support/Language.h"
#include "support/SysUtils.h"
#include "support/TextCodec.h"
#include "support/platform/Platform.h"
#include "ui/shell/AutoReport.h"
#include "ui/shell/FormMain.h"
#include "ui/shell/QtBridge.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace ostero::ui {

namespace {

constexpr const char* kUsage =
    "usage: ostero [REPORT]\n"
    "       ostero /CREATEREPORT:FOLDER\n"
    "       ostero /CONFIG:SharedMem | /CONFIG:SECTION\n"
    "       ostero ReadTestResults\n"
    "       ostero --help | --version\n"
    "\n"
    "Shows the hardware and system information of this computer, or of a device that runs the\n"
    "Taveric Vigant agent, and opens, compares, searches and exports reports (REPORT: a .trp or\n"
    ".srp file). /CREATEREPORT writes this computer's report into FOLDER without a window and\n"
    "exits 0 only when it was written; /CONFIG shows a configuration dialog. \"-\" may stand for\n"
    "\"/\" and \"=\" for \":\". See ostero(1).\n";

} // namespace

int RunProgram(int argc, char** argv) {
    // The arguments as given, before the toolkit takes its own options out of them.
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    // Answered before anything else, as every command-line program does.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::printf("%s", kUsage);
        return 0;
    }
    if (!args.empty() && args[0] == "--version") {
        std::printf("%s", support::VersionText("ostero").c_str());
        return 0;
    }
    const app::TStartCommand command = app::ParseFirstArgument(args);
    // An unattended report runs where there is no display (cron, a systemd timer, ssh): the
    // window that is never shown needs none.
    const bool display = std::getenv("DISPLAY") != nullptr ||
                         std::getenv("WAYLAND_DISPLAY") != nullptr ||
                         std::getenv("QT_QPA_PLATFORM") != nullptr;
    if (command.Mode == app::TStartMode::CreateReport) {
        if (!display)
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // A job's output is its own messages; the toolkit's notes about the hidden window and
        // the environment would only bury them.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "ostero: %s\n", text.toLocal8Bit().constData());
        });
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName("ostero");
    QApplication::setOrganizationName("Taveric");

    // The cores get no event processing between their steps: input that arrived meanwhile
    // runs after the operation, never inside it on nodes the operation still holds.

    TQtLanguageLoader languageLoader;
    support::InitLanguage();
    support::InstallLocaleModule(languageLoader);
    support::SwitchLanguage(app::SessionLanguageIndex(std::getenv("SessionLanguage")), true,
                            languageLoader);

    if (command.Mode == app::TStartMode::ConfigSharedMem ||
        command.Mode == app::TStartMode::ConfigRegistry) {
        TMessageBoxSink sink;
        sources::TDialogLibrary dialogs(sink);
        if (command.Mode == app::TStartMode::ConfigSharedMem)
            dialogs.ShowSharedMemConfigDialog("", 5000);
        else
            dialogs.ShowRegConfigDialog(support::Utf8ToAnsi(command.Text));
        return 0;
    }

    const std::string helpFile =
        app::SelectHelpFile(platform::Platform().ProgramPath(), support::CurrentLanguageCode());
    TFormMain form(args, helpFile, languageLoader);

    if (command.Mode == app::TStartMode::CreateReport) {
        // The window stays hidden. Every message goes to standard error, and into a box only
        // where a display can show one.
        TMessageBoxSink boxes;
        TStandardErrorSink messages(display ? &boxes : nullptr);
        form.SetMessageSink(&messages);
        const int status = CreateReportFromCommandLine(form, command.Text);
        form.SetMessageSink(nullptr);
        return status;
    }

    form.show();
    return QApplication::exec();
}

} // namespace ostero::ui
