#pragma once
// The reports the program writes on its own, through the session and the unattended export
// wizard: "CREATEREPORT" into a folder, and the test report after the hardware-test results.

#include <string>

namespace ostero::ui {

class TFormMain;

// Connects to this computer and writes computer name + "_" + yyyyddmm + ".trp" into `folder`,
// keeping the previous report of the day as ".bak". Answers the exit status: 0 only when the
// report was written.
int CreateReportFromCommandLine(TFormMain& form, const std::string& folder);

// The automatic test report: serial + "_" + n + ".trp" into the folder the AutoReport key names
// (consumed here, written or not); an SMB share is connected first. Nothing without a serial
// number or a folder.
void WriteTestReport(TFormMain& form, const std::string& serial);

} // namespace ostero::ui
