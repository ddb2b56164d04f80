#pragma once
// One interface for every source of live information, one back-end per channel: the modules
// loaded into the program, the local agent over shared memory and a remote host's agent through
// the remote-query library. The session asks only this interface; the texts of the agent's
// commands are written in sources/AgentCommands.h.

#include "sources/AnswerLines.h"
#include "sources/InfoModule.h"
#include "support/UserMessage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ostero::session {

// The channel of a session. The out-of-band protocols (iAMT, IPMI, SNMP, reached through the
// remote-query library too) become further TInfoSource back-ends of mode RemoteHost; the
// session already words its messages for them.
enum class TConnectionMode { None = 0, LocalModules = 1, RemoteHost = 2, LocalAgent = 3 };

enum class TSourceStatus {
    Ok,
    QueryFailed, // Code is the query result code, Text the answer (or the first answer line)
    Illegal,     // Text is the line that could not be read or placed
};

struct TSourceResult {
    TSourceStatus Status = TSourceStatus::Ok;
    uint32_t Code = 0;
    std::string Text;

    bool Ok() const { return Status == TSourceStatus::Ok; }
    static TSourceResult Failed(uint32_t code, std::string text) {
        return {TSourceStatus::QueryFailed, code, std::move(text)};
    }
    static TSourceResult IllegalLine(std::string line) {
        return {TSourceStatus::Illegal, 0, std::move(line)};
    }
};

enum class TModuleKind { Hardware, System };

// Receives one line; false when it cannot be placed in the tree (the enumeration then ends as
// Illegal with that line).
using TAddLine = std::function<bool(const sources::TAnswerNode&)>;
// Receives one named root entry with the index the source knows it by.
using TAddRoot = std::function<void(const sources::TAnswerRoot&, int32_t sourceIndex)>;

class TInfoSource {
public:
    virtual ~TInfoSource() = default;
    virtual TConnectionMode Mode() const = 0;

    // Asks the source to answer in the language `code` ("DE", ...).
    virtual TSourceResult SetLanguage(const std::string& code) = 0;
    // Initialises a module. `number` becomes its number (`proposed` where the source does not
    // hand out numbers), -1 when the source leaves it out, -2 when it failed. A result that is
    // not Ok says why; with `showErrors` false a module loaded in process tells nobody.
    virtual TSourceResult InitModule(TModuleKind kind, int proposed, bool showErrors,
                                     int& number) = 0;
    // The root entries of `module`, at most sources::kMaxRootEntries; whole enumerations run
    // under the query lock.
    virtual TSourceResult EnumRoots(int module, bool debug, const TAddRoot& add) = 0;
    // The sub lines of the root entry the source knows as `rootIndex`, levels already shifted.
    virtual TSourceResult EnumSubs(int module, int32_t rootIndex, const TAddLine& add) = 0;
    // The sensors and usage lines (agent only).
    virtual TSourceResult EnumSensors(const TAddLine& add) = 0;
    // The "Overview:" lines as sent (agent only).
    virtual TSourceResult Overview(std::vector<std::string>& lines) = 0;
    // The DMI texts of the hardware module (in process only); false when none.
    virtual bool ReadDmi(bool showErrors, sources::TDmiTexts& texts) {
        (void)showErrors;
        (void)texts;
        return false;
    }
    // Gives a module back; `number` is the one InitModule answered.
    virtual void ReleaseModule(TModuleKind kind, int number, int timeoutMs) = 0;
    // Ends the channel.
    virtual void Close() = 0;

    // The query time-out T of the settings; the sources scale it by the size of the answer.
    int TimeoutMs = 5000;
    // Called while a long enumeration goes on (the connection picture advances).
    std::function<void()> Tick;
};

// A remote host's agent through the remote-query library (mode RemoteHost): besides the
// vocabulary every source answers, the steps only a host needs.
class TRemoteHostSource : public TInfoSource {
public:
    TConnectionMode Mode() const override { return TConnectionMode::RemoteHost; }
    // Loads the library when needed and connects to the host's agent: 0 when connected,
    // platform::kErrorModNotFound (126) when the library cannot be loaded, else its code.
    virtual int32_t ConnectHost(const std::string& host, int32_t port, int timeoutMs) = 0;
    // Ends the connection and frees the library.
    virtual void DisconnectHost() = 0;
    // "AUTHENTICATE:" with the password scrambled; `accepted` when the host answered "OK".
    virtual TSourceResult Authenticate(const std::string& password, bool& accepted) = 0;
    // "GetComputerName": the host's answer as it stands.
    virtual TSourceResult ComputerName(std::string& name) = 0;
    // "EnableRemoteDesktop": the host allows remote desktop connections.
    virtual TSourceResult EnableRemoteDesktop() = 0;
};

// The modules loaded into the program; their messages go to `sink`.
std::unique_ptr<TInfoSource> MakeModuleSource(std::string programFolder,
                                              support::TMessageSink& sink);
// The local agent over shared memory; nullptr when its block cannot be opened within
// `timeoutMs`. Every open starts afresh: an agent may have been replaced since the last one.
std::unique_ptr<TInfoSource> OpenAgentSource(int timeoutMs);
// A remote host through the remote-query library found by the "Shared" and program-folder
// rules from `programFolder` (empty: the running program's folder). Not connected yet.
std::unique_ptr<TRemoteHostSource> MakeRemoteSource(std::string programFolder);

} // namespace ostero::session
