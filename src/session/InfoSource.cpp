/*
 * Provides the sources a session reads report data from: the local info modules loaded as
 * libraries, the agent over shared memory, and a remote host through the remote-query library. The
 * agent and remote sources share one template, which formats commands, sends them over the query
 * channel, and parses the answer lines into roots and nodes handed to the caller's callbacks.
 * InitModule answers a module number, and EnumRoots, EnumSubs and ReleaseModule must be passed
 * that number back. A remote source registers its library on the shared channel in ConnectHost and
 * removes it on disconnect. Callers build sources through the factory functions at the end.
 */
#include "session/InfoSource.h"

#include "sources/AgentChannel.h"
#include "sources/AgentCommands.h"
#include "sources/RemoteQueryLibrary.h"
#include "support/SysUtils.h"
#include "support/TextCodec.h"

#include <cstring>

namespace ostero::session {

namespace {

// Loads the hardware and system modules on first use, keeps one handle for each, and maps the
// numbers the session uses to those handles.
class TModuleSource final : public TInfoSource {
public:
    TModuleSource(std::string programFolder, support::TMessageSink& sink)
        : ProgramFolder_(std::move(programFolder)), Sink_(sink) {}
    ~TModuleSource() override {
        // A null sink is passed, so the unloads report nothing during destruction.
        sources::UnloadInfoModule(System_, nullptr);
        sources::UnloadInfoModule(Hardware_, nullptr);
    }

    TConnectionMode Mode() const override { return TConnectionMode::LocalModules; }
    // The local modules take no language setting; the call always succeeds.
    TSourceResult SetLanguage(const std::string&) override { return {}; }

    TSourceResult InitModule(TModuleKind kind, int proposed, bool showErrors,
                             int& number) override {
        // The proposed number is taken when the module loads, and -2 when it does not. For
        // example, proposing 0 for the hardware module stores 0 in Numbers_[0].
        number = Load(kind, showErrors) ? proposed : -2;
        Numbers_[Slot(kind)] = number;
        return {};
    }

    TSourceResult EnumRoots(int module, bool debug, const TAddRoot& add) override {
        const sources::TModuleHandle handle = Handle(module);
        // Asks for entries by index until the module answers something other than kModuleEntry, up
        // to kMaxRootEntries.
        for (int32_t i = 0; i < sources::kMaxRootEntries; ++i) {
            sources::RootInfoRecord record{};
            if (sources::ModuleRootInfo(handle, record, i, debug ? 1 : 0, &Sink_) !=
                sources::kModuleEntry)
                break;
            sources::TAnswerRoot root;
            // strnlen bounds the read by the size of the array, so a name without a terminator is
            // cut at the array's end.
            root.Name.assign(record.Name, strnlen(record.Name, sizeof(record.Name)));
            // A nameless record is skipped but still uses up its index. Each root keeps the
            // module's own index `i`, which EnumSubs is later asked with.
            if (root.Name.empty())
                continue;
            root.ImageCode = record.ImageCode;
            // Fills both the kind and the sorted flag from the record's one kind number.
            sources::DecodeRootKind(record.Kind, root.Kind, root.Sorted);
            root.Key.assign(record.Key, strnlen(record.Key, sizeof(record.Key)));
            add(root, i);
        }
        return {};
    }

    TSourceResult EnumSubs(int module, int32_t rootIndex, const TAddLine& add) override {
        const sources::TModuleHandle handle = Handle(module);
        for (int32_t i = 0; i < sources::kMaxSubEntries; ++i) {
            sources::TSubInfoValues values;
            if (sources::ModuleSubInfo(handle, rootIndex, i, values, &Sink_) !=
                sources::kModuleEntry)
                break;
            // Lines with no text are skipped.
            if (values.Text.empty())
                continue;
            sources::TAnswerNode node;
            node.LevelOrType = sources::ShiftModuleLevel(values.Level);
            node.ImageCode = values.ImageCode;
            node.Text = values.Text;
            node.Flags = values.Flags;
            // When the caller refuses a node, the enumeration stops and reports the line's text as
            // illegal.
            if (!add(node))
                return TSourceResult::IllegalLine(values.Text);
        }
        return {};
    }

    // The local modules give no sensor list; this answers success with nothing added.
    TSourceResult EnumSensors(const TAddLine&) override { return {}; }
    TSourceResult Overview(std::vector<std::string>& lines) override {
        lines.clear();
        return {};
    }

    bool ReadDmi(bool showErrors, sources::TDmiTexts& texts) override {
        // Loads the hardware module on demand, so DMI texts can be read without InitModule ever
        // being called.
        return Load(TModuleKind::Hardware, showErrors) && sources::ReadModuleDmi(Hardware_, texts);
    }

    void ReleaseModule(TModuleKind kind, int, int) override {
        // The hardware module may be loaded for the DMI texts alone, without a number.
        sources::UnloadInfoModule(kind == TModuleKind::Hardware ? Hardware_ : System_, &Sink_);
        // After release, the old number no longer maps to a handle in Handle.
        Numbers_[Slot(kind)] = -2;
    }
    void Close() override {}

private:
    bool Load(TModuleKind kind, bool showErrors) {
        sources::TModuleHandle& handle = kind == TModuleKind::Hardware ? Hardware_ : System_;
        // A module that is already loaded is reused, so repeated InitModule or ReadDmi calls load
        // it only once.
        if (handle != nullptr)
            return true;
        const std::string path =
            sources::LocateInfoModule(kind == TModuleKind::Hardware ? sources::kHardwareModuleName
                                                                    : sources::kSystemModuleName,
                                      ProgramFolder_);
        // A module file that cannot be found fails quietly, without a message.
        if (path.empty())
            return false;
        // Load errors reach the sink only when `showErrors` is set.
        handle = sources::LoadInfoModule(path, showErrors ? &Sink_ : nullptr);
        return handle != nullptr;
    }
    static int Slot(TModuleKind kind) { return kind == TModuleKind::Hardware ? 0 : 1; }
    // The session knows the modules by the numbers InitModule answered.
    sources::TModuleHandle Handle(int module) const {
        // The `module >= 0` test stops a number of -2 from matching a slot that has no number,
        // which also holds -2.
        if (module >= 0 && module == Numbers_[0])
            return Hardware_;
        if (module >= 0 && module == Numbers_[1])
            return System_;
        return nullptr;
    }

private:
    std::string ProgramFolder_;
    support::TMessageSink& Sink_;
    sources::TModuleHandle Hardware_ = nullptr;
    sources::TModuleHandle System_ = nullptr;
    // Slot 0 holds the hardware module's number and slot 1 the system module's. -2 marks no
    // number.
    int Numbers_[2] = {-2, -2};
};

// The agent's vocabulary, over shared memory (`Agent` true) or to a remote host through the
// remote-query library: the same commands and answers, the channel told apart by the agent
// flag of the queries.
template <typename TBase> class TAgentVocabulary : public TBase {
public:
    explicit TAgentVocabulary(bool agent) : Agent_(agent) {}

    TSourceResult SetLanguage(const std::string& code) override {
        std::string answer;
        // A single exchange, made under the query lock.
        const uint32_t result = sources::SourceQueryLocked(sources::FormatSetLanguage(code),
                                                           this->TimeoutMs, Agent_, answer);
        return result == sources::kQueryOk ? TSourceResult{}
                                           : TSourceResult::Failed(result, answer);
    }

    TSourceResult InitModule(TModuleKind kind, int, bool, int& number) override {
        std::string answer;
        // The kind picks which of two module names the agent is asked to initialise.
        const uint32_t result = sources::SourceQueryLocked(
            sources::FormatInitializeDll(kind == TModuleKind::Hardware ? "DevSurvey.dll"
                                                                       : "SysFacts.dll"),
            this->TimeoutMs, Agent_, answer);
        if (result != sources::kQueryOk) {
            // A failed exchange gives -2. An agent that answers but gives no number leaves -1, so
            // ReleaseModule later sends nothing for it.
            number = -2;
            return TSourceResult::Failed(result, answer);
        }
        number = -1;
        // A retry request counts as success with no number (-1).
        if (answer == "Please retry!")
            return {};
        if (const auto parsed = sources::ParseAnswerNumber(answer); parsed && *parsed >= 0) {
            number = *parsed;
            return {};
        }
        // The agent tells why it could not start the module in place of a number; the module
        // is left out and the rest of the session goes on.
        return TSourceResult::Failed(sources::kQueryHostMessage, answer);
    }

    TSourceResult EnumRoots(int module, bool debug, const TAddRoot& add) override {
        // One lock for the whole enumeration, so another viewer cannot interleave.
        if (!sources::QueryLock(this->TimeoutMs))
            return TSourceResult::Failed(LockedCode(), {});
        TSourceResult outcome;
        for (int32_t number = 0; number < sources::kMaxRootEntries; ++number) {
            // Ticks at roots 0, 3, 6 and so on, so the caller can keep the interface alive during
            // a long enumeration.
            if (number % 3 == 0 && this->Tick)
                this->Tick();
            std::string answer;
            const uint32_t result =
                sources::SourceQuery(sources::FormatEnumRootInfos(module, number, debug),
                                     this->TimeoutMs, Agent_, answer);
            if (result != sources::kQueryOk) {
                outcome = TSourceResult::Failed(result, answer);
                break;
            }
            sources::TAnswerRoot root;
            int32_t more = 0;
            const sources::TLineStatus status = sources::ParseRootInfoLine(answer, root, more);
            if (status == sources::TLineStatus::Illegal) {
                outcome = TSourceResult::IllegalLine(answer);
                break;
            }
            // Lines that parse but are not entries add nothing, yet their number is still used up.
            if (status == sources::TLineStatus::Entry)
                add(root, number);
            // `more` comes from the answer line. The loop ends when the agent reports no further
            // entry, or at kMaxRootEntries.
            if (more != sources::kModuleEntry)
                break;
        }
        // Each break in the loop leads here, so the lock taken above is released on every path
        // after it.
        sources::QueryUnlock();
        return outcome;
    }

    TSourceResult EnumSubs(int module, int32_t rootIndex, const TAddLine& add) override {
        // Sub-entry lists get seven times the usual timeout, used for the lock and for each
        // exchange.
        const int timeout = 7 * this->TimeoutMs;
        if (!sources::QueryLock(timeout))
            return TSourceResult::Failed(LockedCode(), {});
        TSourceResult outcome;
        int32_t first = 0;
        // The agent hands the lines out in batches: one exchange for all that fits its block
        // (or, over the network, the query buffer) instead of one per line, which made a list
        // of a thousand packages cost a thousand exchanges.
        if (EnumSubBatches(module, rootIndex, add, timeout, first, outcome)) {
            sources::QueryUnlock();
            return outcome;
        }
        // Resumes at `first`, the number of lines already taken in batches. For example, if 40
        // lines were read and the next batch could not be parsed, the line-by-line questions start
        // at 40.
        for (int32_t i = first; i < sources::kMaxSubEntries; ++i) {
            // Ticks at indices 1, 5, 10 and so on.
            if ((i == 1 || i % 5 == 0) && this->Tick)
                this->Tick();
            std::string answer;
            const uint32_t result = sources::SourceQuery(
                sources::FormatEnumSubInfos(module, rootIndex, i), timeout, Agent_, answer);
            if (result != sources::kQueryOk || answer.empty()) {
                // An empty answer is no line at all: the agent is not answering properly.
                outcome = TSourceResult::Failed(
                    result != sources::kQueryOk ? result : sources::kQueryAgentError, answer);
                break;
            }
            sources::TAnswerNode node;
            int32_t more = 0;
            const sources::TLineStatus status = sources::ParseSubInfoLine(answer, node, more);
            // A node the caller refuses is reported like a line that could not be parsed.
            if (status == sources::TLineStatus::Illegal ||
                (status == sources::TLineStatus::Entry && !add(node))) {
                outcome = TSourceResult::IllegalLine(answer);
                break;
            }
            if (more != sources::kModuleEntry)
                break;
        }
        sources::QueryUnlock();
        return outcome;
    }

    // The sub entries in batches from `first` on; true when they are all read or the reading
    // failed (`outcome`), false when the rest is to be asked line by line from `first`: an
    // agent without batches answers with a text that is no line, and so does one whose module
    // fails, which the line-by-line question then reports as always.
    bool EnumSubBatches(int module, int32_t rootIndex, const TAddLine& add, int timeout,
                        int32_t& first, TSourceResult& outcome) {
        // Each batch question starts at `first`. `first` moves up by one for every parsed line,
        // whether or not it was an entry.
        while (first < sources::kMaxSubEntries) {
            if (this->Tick)
                this->Tick();
            std::string answer;
            const uint32_t result = sources::SourceQuery(
                sources::FormatEnumSubInfoLines(module, rootIndex, first), timeout, Agent_, answer);
            if (result != sources::kQueryOk) {
                outcome = TSourceResult::Failed(result, answer);
                return true;
            }
            const std::vector<std::string> lines = sources::TRemoteQueryLibrary::SplitLines(answer);
            // An answer with no lines sends the caller to the line-by-line questions.
            if (lines.empty())
                return false;
            for (const std::string& line : lines) {
                sources::TAnswerNode node;
                int32_t more = 0;
                const sources::TLineStatus status = sources::ParseSubInfoLine(line, node, more);
                if (status == sources::TLineStatus::Illegal)
                    return false;
                if (status == sources::TLineStatus::Entry && !add(node)) {
                    outcome = TSourceResult::IllegalLine(line);
                    return true;
                }
                ++first;
                // Stops when the agent reports no further entry, or when the cap is reached in the
                // middle of a batch.
                if (more != sources::kModuleEntry || first >= sources::kMaxSubEntries)
                    return true;
            }
        }
        // Reached only when `first` hits kMaxSubEntries at the top of the loop.
        return true;
    }

    TSourceResult EnumSensors(const TAddLine& add) override {
        std::vector<std::string> lines;
        if (this->Tick)
            this->Tick();
        // The whole sensor list comes in one exchange, with five times the timeout.
        const uint32_t result = sources::SourceQueryLines(sources::FormatEnumVigant(), lines,
                                                          5 * this->TimeoutMs, Agent_);
        if (result != sources::kQueryOk)
            return TSourceResult::Failed(result, lines.empty() ? std::string() : lines.front());
        for (const std::string& line : lines) {
            sources::TAnswerNode entry;
            const sources::TLineStatus status = sources::ParseVigantLine(line, entry);
            // Entries added before an illegal line stay with the caller.
            if (status == sources::TLineStatus::Illegal)
                return TSourceResult::IllegalLine(line);
            if (status == sources::TLineStatus::Entry && !add(entry))
                return TSourceResult::IllegalLine(line);
        }
        return {};
    }

    TSourceResult Overview(std::vector<std::string>& lines) override {
        // The overview lines go to the caller unparsed.
        const uint32_t result =
            sources::SourceQueryLines(sources::FormatOverview(), lines, this->TimeoutMs, Agent_);
        return result == sources::kQueryOk
                   ? TSourceResult{}
                   : TSourceResult::Failed(result, lines.empty() ? std::string() : lines.front());
    }

    void ReleaseModule(TModuleKind, int number, int timeoutMs) override {
        // The agent keeps a module loaded while a viewer uses it.
        if (number < 0)
            return;
        std::string answer;
        // The result is ignored, because a release has nothing to report back.
        sources::SourceQueryLocked(sources::FormatDestroyDll(number), timeoutMs, Agent_, answer);
    }

protected:
    uint32_t LockedCode() const {
        // The agent and remote channels report a lock failure with different codes.
        return Agent_ ? sources::kQueryAgentLocked : sources::kQueryRemoteLocked;
    }

    bool Agent_;
};

class TAgentSource final : public TAgentVocabulary<TInfoSource> {
public:
    // Queries from this source go over the agent's shared memory.
    TAgentSource() : TAgentVocabulary(true) {}
    TConnectionMode Mode() const override { return TConnectionMode::LocalAgent; }
    // Closing the source closes the shared agent channel.
    void Close() override { sources::AgentClose(); }
};

class TRemoteSource final : public TAgentVocabulary<TRemoteHostSource> {
public:
    explicit TRemoteSource(std::string programFolder)
        : TAgentVocabulary(false), Library_(std::move(programFolder)) {}
    // Disconnecting here means the channel is never left pointing at this source's library after
    // it is destroyed.
    ~TRemoteSource() override { DisconnectHost(); }

    int32_t ConnectHost(const std::string& host, int32_t port, int timeoutMs) override {
        // The channel's remote queries go through this source's library from now on.
        sources::QueryChannel().SetRemoteLibrary(&Library_);
        return Library_.RemoteConnect(host, port, timeoutMs);
    }

    void DisconnectHost() override {
        Library_.RemoteDisconnect();
        // The library is removed only while the channel still holds this one, so a registration
        // made by a later source is kept.
        if (sources::QueryChannel().RemoteLibrary() == &Library_)
            sources::QueryChannel().SetRemoteLibrary(nullptr);
    }

    void Close() override { DisconnectHost(); }

    TSourceResult Authenticate(const std::string& password, bool& accepted) override {
        accepted = false;
        std::string answer;
        const uint32_t result = sources::SourceQueryLocked(
            sources::FormatAuthenticate(support::ScrambleText(password)), TimeoutMs, false, answer);
        if (result != sources::kQueryOk)
            return TSourceResult::Failed(result, answer);
        // The password counts as accepted only when the answer matches "OK" under AnsiSameText.
        // Any other answer is a successful exchange with a refusal.
        accepted = support::AnsiSameText(answer, "OK");
        return {};
    }

    TSourceResult ComputerName(std::string& name) override {
        const uint32_t result =
            sources::SourceQueryLocked(sources::FormatGetComputerName(), TimeoutMs, false, name);
        return result == sources::kQueryOk ? TSourceResult{} : TSourceResult::Failed(result, name);
    }

    TSourceResult EnableRemoteDesktop() override {
        std::string answer;
        const uint32_t result =
            sources::SourceQuery(sources::FormatEnableRemoteDesktop(), TimeoutMs, false, answer);
        return result == sources::kQueryOk ? TSourceResult{}
                                           : TSourceResult::Failed(result, answer);
    }

private:
    sources::TRemoteQueryLibrary Library_;
};

} // namespace

std::unique_ptr<TInfoSource> MakeModuleSource(std::string programFolder,
                                              support::TMessageSink& sink) {
    return std::make_unique<TModuleSource>(std::move(programFolder), sink);
}

std::unique_ptr<TRemoteHostSource> MakeRemoteSource(std::string programFolder) {
    return std::make_unique<TRemoteSource>(std::move(programFolder));
}

std::unique_ptr<TInfoSource> OpenAgentSource(int timeoutMs) {
    // A channel a live comparison left open may lead to an agent that has since been replaced.
    sources::AgentClose();
    // Answers nullptr when the agent's channel cannot be opened within `timeoutMs`.
    if (!sources::AgentOpen(timeoutMs))
        return nullptr;
    auto source = std::make_unique<TAgentSource>();
    // The template reads TimeoutMs for every query, so it is set before the source is handed out.
    source->TimeoutMs = timeoutMs;
    return source;
}

} // namespace ostero::session
