#pragma once
// The names and registry hand-overs of the reports the program writes on its own: the report of
// "CREATEREPORT" (computer name and date, one older report kept as ".bak") and the automatic
// test report after the hardware-test program's results were read (serial number and the
// smallest free number, into the folder the AutoReport key names once).

#include <ctime>
#include <optional>
#include <string>

namespace ostero::app {

inline constexpr const char* kAutoReportKey = "Software\\Taveric\\Ostero\\AutoReport";

// The date of the report name: year, day, month ("yyyyddmm"; 7 March 2026 gives "20260703").
std::string AutoReportDate(const std::tm& local);
// folder (a "/" added unless empty or there) + computer + "_" + date, without extension.
std::string CreateReportBase(std::string folder, const std::string& computer, const std::tm& local);
// Keeps one older report: base.bak is deleted, then base.trp becomes base.bak.
void RotateReportBackup(const std::string& base);
// folder + serial + "_" + n + ".trp" for the smallest n from 1 whose file does not exist.
std::string FreeTestReportName(std::string folder, const std::string& serial);

// The serial number of the tested device ("SN" of the hardware-test key), empty without one.
// Read before the session deletes that key after reading the results.
std::string ReadTestSerialNumber();

struct TAutoReportTarget {
    std::string Path;     // a local folder, or a share "\\server\share\..." / "//server/share/..."
    std::string UserName; // for the share
    std::string Password; // for the share; stored in plain text by the test program
};
// Reads the AutoReport key and deletes it, so that it serves one report; nothing without it.
std::optional<TAutoReportTarget> TakeAutoReportTarget();

// A path that names an SMB share: it begins with "\\" or "//".
bool IsNetworkSharePath(const std::string& path);

} // namespace ostero::app
