#pragma once
// The text commands of the query vocabulary, written by the viewer and read by the agent in this
// one place, so that both sides always agree on keywords, separators and argument order.

#include <cstdint>
#include <string>
#include <string_view>

namespace ostero::sources {

enum class TCommandKind {
    InitializeDll, // "InitializeDLL:" module file name
    EnumRootInfos, // "ENUMROOTINFOS:" module ";" index ";" debug flag
    EnumSubInfos,  // "ENUMSUBINFOS:" module ";" root index ";" index
    // "ENUMSUBINFOLINES:" module ";" root index ";" first index: the sub entries from there, one
    // per line, as many as fit one answer (the local channel's batch of ENUMSUBINFOS)
    EnumSubInfoLines,
    DestroyDll,      // "DESTROYDLL:" module
    Overview,        // "Overview:"
    EnumVigant,      // "ENUMVIGANT:1;2"
    SetLanguage,     // "SetLanguage:" code
    GetComputerName, // "GetComputerName"
    Authenticate,    // "AUTHENTICATE:" scrambled password
    Reboot,
    Shutdown,
    EnableRemoteDesktop, // "EnableRemoteDesktop": the host starts its remote desktop server
    Unknown,             // no such keyword
    Malformed,           // a known keyword with arguments that do not fit
};

struct TAgentCommand {
    TCommandKind Kind = TCommandKind::Unknown;
    std::string Text; // module file name, language code or password
    int32_t Args[3] = {0, 0, 0};
};

// Keywords compare without regard to case; numbers are decimal, not negative, and must fill
// their field.
TAgentCommand ParseAgentCommand(std::string_view command);

// The commands as the viewer sends them.
std::string FormatInitializeDll(std::string_view moduleFile);
std::string FormatEnumRootInfos(int32_t module, int32_t index, bool debug);
std::string FormatEnumSubInfos(int32_t module, int32_t rootIndex, int32_t index);
std::string FormatEnumSubInfoLines(int32_t module, int32_t rootIndex, int32_t first);
std::string FormatDestroyDll(int32_t module);
std::string FormatOverview();
std::string FormatEnumVigant(); // sensors and usage: the one form "ENUMVIGANT:1;2"
std::string FormatSetLanguage(std::string_view code);
std::string FormatGetComputerName();
std::string FormatAuthenticate(std::string_view scrambledPassword);
std::string FormatReboot();
std::string FormatShutdown();
std::string FormatEnableRemoteDesktop();

} // namespace ostero::sources
