// Any text as the agent's configuration file: reading never fails badly, a refusal names a line
// of the text, and setting the password line keeps the file readable with that hash in it; so
// does what the agent's dialog writes (remote access, the port with the address kept, the hash).
#include "AgentConfig.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

using namespace ostero::vigant;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TRemoteSettings settings;
    const TConfigResult result = ParseAgentConfig(text, settings);
    if (!result.Ok && (result.Line < 1 || result.Message.empty()))
        std::abort();
    if (result.Ok && (settings.Port < 0 || settings.Port > 65535 || settings.MaxConnections < 1))
        std::abort();
    // A file that read well reads as well with a new password, which it then holds.
    if (result.Ok) {
        const std::string hash = "$y$j9T$salt$hash";
        const std::string changed = SetConfigValue(text, "Remote", "PasswordHash", hash);
        TRemoteSettings again;
        if (!ParseAgentConfig(changed, again).Ok || again.PasswordHash != hash)
            std::abort();
        std::string edited(text);
        for (const auto& [name, value] :
             {std::pair<std::string, std::string>{"Enabled", settings.Enabled ? "no" : "yes"},
              {"Listen", FormatListen(settings.Address, 2100)},
              {"PasswordHash", hash}})
            edited = SetConfigValue(edited, "Remote", name, value);
        TRemoteSettings dialog;
        if (!ParseAgentConfig(edited, dialog).Ok || dialog.Enabled == settings.Enabled ||
            dialog.Address != settings.Address || dialog.Port != 2100 ||
            dialog.PasswordHash != hash || dialog.RebootCommand != settings.RebootCommand)
            std::abort();
    }
    return 0;
}
