/*
 * Writes reports without the user. Both entry points fill and gather this computer's data through
 * the window's system-information session and hand it to the unattended export wizard, whose
 * Written flag is the answer. CreateReportFromCommandLine names the file from the folder, computer
 * name and local time, keeps a backup, connects the session and prints the written path.
 * WriteTestReport takes the stored target, reaches its folder and shows an error when it stays
 * missing.
 */
#include "ui/shell/AutoReport.h"

#include "settings/AutoReport.h"
#include "support/SysUtils.h"
#include "support/Translatable.h"
#include "support/platform/Platform.h"
#include "ui/pages/SysInfoPage.h"
#include "ui/shell/FormMain.h"
#include "ui/shell/QtBridge.h"
#include "ui/shell/SysInfoSession.h"

#include <QCoreApplication>

#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace ostero::ui {

namespace {

// This computer's report through the unattended wizard; true when the file was written.
bool WriteLiveReport(TFormMain& form, const std::string& file) {
    TSysInfoSession& session = form.SysInfoSession();
    return ShowExportWizard(
               nullptr, FromPath(file),
               [&](report::TReportTree& contents, std::vector<std::string>&) {
                   // The first callback fills the tree's contents; the string list it is handed is
                   // left untouched.
                   session.FillLiveContents(contents);
               },
               [&](report::TReportTree& contents,
                   const std::function<void(const QString&)>& progress) {
                   // The second gathers the live data, passing the wizard's progress callback on;
                   // its result goes back to the wizard.
                   return session.GatherLiveData(contents, progress);
               },
               form.ExportEnvironment())
        .Written;
}

bool IsFolder(const std::string& path) {
    // The error_code overload makes an unreachable or odd path answer false instead of throwing.
    std::error_code error;
    return fs::is_directory(path, error);
}

} // namespace

int CreateReportFromCommandLine(TFormMain& form, const std::string& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string base = app::CreateReportBase(folder, support::GetLocalComputerName(), local);
    // Only where the new report can be written: an unreachable folder loses nothing.
    if (IsFolder(folder) && support::IsDirectoryWritable(folder))
        app::RotateReportBackup(base);
    TSysInfoSession& session = form.SysInfoSession();
    session.SetDeviceName(
        ToAnsi(QCoreApplication::translate("ostero::ui::TSysInfoPage", "This computer")));
    session.ConnectSession(true);
    const std::string file = base + ".trp";
    if (!WriteLiveReport(form, file))
        return 1;
    // Flushed at once so that a calling process reads the path before the program ends.
    std::printf("%s\n", file.c_str());
    std::fflush(stdout);
    return 0;
}

void WriteTestReport(TFormMain& form, const std::string& serial) {
    const std::optional<app::TAutoReportTarget> target = app::TakeAutoReportTarget();
    if (!target || target->Path.empty() || serial.empty())
        return;
    std::string folder = target->Path;
    // A share is connected with the stored credentials; an empty answer counts as a missing folder
    // below.
    if (app::IsNetworkSharePath(folder))
        folder =
            platform::Platform().ConnectNetworkShare(folder, target->UserName, target->Password);
    else
        support::WaitForNetworkDirectory(folder);
    if (folder.empty() || !IsFolder(folder)) {
        form.ShowError({OSTERO_TR_NOOP("Messages", "Cannot write report. Directory '%s' not found"),
                        {target->Path}});
        return;
    }
    // Its result is not needed: the target was taken already, written or not.
    WriteLiveReport(form, app::FreeTestReportName(folder, serial));
}

} // namespace ostero::ui
