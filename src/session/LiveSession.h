#pragma once
// The live session with this computer or a remote host, free of any toolkit: which source
// answers (with the connect, the second address and the authentication of a remote host), the
// categories and root entries built at connect time, the sub entries fetched on demand, the
// sensors, the refresh of live entries, the collection for a live comparison, the export of the
// live tree and the end of the session.
//
// The shown tree changes only through report::TTreeEdit, so its watcher (the item model) hears
// of every change before it happens; new nodes are built in a scratch tree and moved in whole.
// The session never runs the event loop: what it shows meanwhile goes through its hooks, which
// may be called back into; operations refuse to start while another one runs.

#include "devices/RemoteClient.h"
#include "report/ReportDocument.h"
#include "report/TreeEdit.h"
#include "report/Vocabulary.h"
#include "session/InfoSource.h"
#include "sources/OutOfBand.h"
#include "support/UserMessage.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ostero::session {

// One root entry of the live tree.
struct TAddRootInfo {
    report::TRootKind Kind = report::TRootKind::FetchOnce;
    bool Sorted = false; // sub entries are sorted by the rank of their image codes
    std::string Key;     // shown while the entry is fetched
    // The number the source gave the entry. Entries with an empty name are left out of the
    // tree, so a node's position is not always the number the source knows it by.
    int32_t SourceIndex = 0;
};

// The address of this computer: a connect to it may fall back to the local channels.
inline constexpr const char* kThisComputerHost = devices::kLocalHost;

// The device a connect goes to: this computer, or the device the device pane hands over from the
// list. Its agent host empty: the agent is not to be queried.
using TSessionDevice = devices::TRemoteClient;

// What the session needs of the program's settings; filled by the window.
struct TSessionSettings {
    int QueryTimeout = 5000;    // T, in ms
    int32_t RemotePort = 2027;  // the agents' TCP port
    std::string TestResultFile; // handed over by the hardware-test program; empty: none
    std::string SensorLogFile;  // the sensor-logging program's log; empty: none
    // Where the modules and the remote-query library are looked for (empty: the program's).
    // The library in this folder makes the remote variant: every connect goes through it.
    std::string ProgramFolder;
    std::string HardwareTestKey; // registry key removed once the test results are read
    std::string LanguageCode;    // sent to the agent; empty while no language module is used
    // The remote-query library lies beside the program: every device, this computer too, is
    // asked through it first.
    bool RemoteVariant = false;
};

// What the session asks of the view that shows its tree.
class TSessionView {
public:
    virtual ~TSessionView() = default;
    virtual report::TTreeNode* Selected() const = 0;
    virtual void SetSelected(report::TTreeNode* node) = 0;
    virtual bool Expanded(const report::TTreeNode* node) const = 0;
    virtual void SetExpanded(const report::TTreeNode* node, bool expanded) = 0;
    virtual int ScrollPos() const = 0;
    virtual void SetScrollPos(int position) = 0;
    // Painting is suspended while an entry is filled.
    virtual void SetPainting(bool on) = 0;
    virtual bool CompareMode() const = 0;
    // The last selection change went upwards (no fetch then).
    virtual bool SelectionMovedUp() const = 0;
    // The whole tree is about to go: selection, search and chart let go of it.
    virtual void BeforeClear() = 0;
    virtual void Focus() {}
};

// What the session asks of its window. Every hook may be empty.
struct TSessionHooks {
    std::function<void(const support::TUserMessage&)> Status;   // status panel 0, shown at once
    std::function<void(const support::TUserMessage&)> Error;    // error box
    std::function<bool(const support::TUserMessage&)> Question; // Yes/No; true: Yes
    std::function<void(bool)> ConnectEnabled;
    std::function<void(bool)> ConfigEnabled;
    std::function<void(int frame)> ConnectionPicture;
    std::function<void(bool run)> UpdateTimer; // the 5-second refresh of an open live entry
    std::function<void(bool on)> WaitCursor;   // nested: as many off as on
    std::function<void()> SessionChanged;      // a connect or disconnect ended
    // A connect with test results to read has ended: the automatic test report is due.
    std::function<void()> TestResultsRead;
    // Runs `action` after `delayMs`, once the current operation has unwound.
    std::function<void(int delayMs, std::function<void()> action)> Later;
    // The language's text for an English text that goes into the tree.
    std::function<std::string(const std::string&)> Translate;
    // The dialog library's password dialog, with `message` (empty: none) and the texts to edit:
    // the agent password alone (`user` null), or user name and password of a management
    // controller (iAMT, IPMI); 1 = OK.
    std::function<int32_t(const std::string& message, std::string* user, std::string& password)>
        PasswordDialog;
};

// Opens the source of a connect: `preferred` None means the agent when it answers, else the
// modules in process. `sink` takes the messages of modules loaded in process.
using TOpenSource = std::function<std::unique_ptr<TInfoSource>(
    TConnectionMode preferred, const TSessionSettings& settings, support::TMessageSink& sink)>;
std::unique_ptr<TInfoSource> OpenLocalSource(TConnectionMode preferred,
                                             const TSessionSettings& settings,
                                             support::TMessageSink& sink);
// Makes the (not yet connected) source of a remote host.
using TOpenRemote = std::function<std::unique_ptr<TRemoteHostSource>(const TSessionSettings&)>;
std::unique_ptr<TRemoteHostSource> OpenRemoteSource(const TSessionSettings& settings);

// The rank of an image code when sub entries are sorted.
int SubEntryRank(int32_t imageCode);
// The frame of the connection picture for an animation counter: a run of steps shows
// 3, 4, 3, 1, 2, 1 over and over.
int ConnectionPictureFrame(int counter);
// The Date/Time line's value: "dd.MM.yyyy hh:mm:ss" in local time.
std::string LocalTimeStamp();

class TLiveSession {
public:
    TLiveSession(report::TReportDocument& doc, report::TTreeWatcher* watcher, TSessionView& view,
                 TSessionHooks hooks, TOpenSource openSource = OpenLocalSource,
                 TOpenRemote openRemote = OpenRemoteSource);
    ~TLiveSession();
    TLiveSession(const TLiveSession&) = delete;
    TLiveSession& operator=(const TLiveSession&) = delete;

    TSessionSettings& Settings() { return Settings_; }
    // The device of the next connect. A connect may change it: the second address that
    // answered becomes its agent host, the host's own name its name.
    void SetDevice(TSessionDevice device) { Device_ = std::move(device); }
    const TSessionDevice& Device() const { return Device_; }
    void SetDeviceName(std::string name) { Device_.Name = std::move(name); }
    const std::string& DeviceName() const { return Device_.Name; }

    // Connects and builds the categories and root entries; true when the tree holds a
    // session's nodes afterwards. A connect that stopped early says why once.
    bool ConnectSession(bool showErrors);
    void DisconnectSession();
    // Adds the root entries of the current module number below `category`.
    void EnumerateRootEntries(report::TTreeNode* category);
    // Replaces the sub entries of `root`; false when a query failed.
    bool EnumerateSubEntries(report::TTreeNode* root, int module);
    // Replaces the sensor lines below the sensors category; false when the query failed.
    bool EnumerateSensors(report::TTreeNode* node);
    void StepConnectionPicture(int step);
    int ConnectionFrame() const { return PictureFrame_; }
    // Shows a failed query; most failures end the session first.
    void ShowQueryError(uint32_t code, const std::string& answer);

    // Remote desktop: in a session with a remote host's agent, asks the agent to allow remote
    // desktop connections (a failure is shown). The caller starts the client in any case.
    void EnableRemoteDesktop();
    // Configuration of a remote host: the connection ends, `dialog` runs (the IP configuration
    // dialog), then the session connects and authenticates again. False when there was no
    // remote session to configure.
    bool ConfigureRemoteHost(const std::function<void()>& dialog);

    // Live comparison, first half: fetches every root entry that may still be fetched; false
    // when a failure ended the session meanwhile.
    bool CollectLiveTree();
    // Live comparison, second half: the modules are given back and the session ends, but the
    // tree stays. (The agent channel stays open.)
    void EndSessionKeepTree();
    bool Collecting() const { return Collecting_; }
    // The mode a tree kept by EndSessionKeepTree came from; None once it is cleared.
    TConnectionMode KeptTreeMode() const { return KeptTreeMode_; }

    void FillLiveContents(report::TReportTree& contents);
    bool GatherLiveData(report::TReportTree& contents,
                        const std::function<void(const std::string& key)>& progress);

    void NodeSelected(report::TTreeNode* node);
    bool LoadEntryOnDemand();
    void RefreshCurrentEntry();
    void NodeExpanded(report::TTreeNode* node, bool expanded);

    // Debug Mode: the sources are asked again with the flag (modules: a new connect; agent:
    // the hardware category's root entries). Refused (false, nothing changed) while a connect,
    // a fetch or a collection runs.
    bool SetDebugMode(bool on);
    bool DebugMode() const { return DebugMode_; }

    TConnectionMode Mode() const { return Mode_; }
    bool InSession() const { return Mode_ != TConnectionMode::None; }
    // A connect, fetch or collection runs.
    bool Busy() const { return Busy_ || Connecting_ || Collecting_; }
    int CurrentModule() const { return CurrentModule_; }
    int HardwareModule() const { return HardwareModule_; }
    int SystemModule() const { return SystemModule_; }
    int SensorModule() const { return SensorModule_; }
    // The module number of an out-of-band source; -2 while it is not in use.
    int OobModule(sources::TOobProtocol protocol) const {
        return OobModules_[static_cast<int>(protocol)];
    }
    TAddRootInfo* RootInfo(int module, size_t position) const;
    // The root entry a node lies under: the node one level below the top, or the sensors
    // category for the sensor module; nullptr for any other category.
    report::TTreeNode* RootEntryOf(report::TTreeNode* node) const;
    // Whether a root entry is to be fetched: never yet (unless known empty), or again for
    // entries that change.
    static bool WantsFetch(const report::TTreeNode& entry, const TAddRootInfo& info);

private:
    class TSink;
    int Timeout() const { return Settings_.QueryTimeout; }
    int32_t Port() const { return Settings_.RemotePort; }
    // The remote-query library lies in the program's folder.
    bool RemoteVariant() const;
    TRemoteHostSource* RemoteHost() const;
    // Connects to the device's agent host (or its second address) and authenticates; falls
    // back to this computer's own channels for 127.0.0.1.
    void ConnectRemote(bool showErrors);
    // The authentication loop with the password dialog; true when the host accepted.
    bool AuthenticateHost(bool showErrors);
    // After a new connection to the same host: the modules are initialised again, which the
    // host numbers per connection; a connect afresh when the numbers moved.
    void RebindModules();
    report::TTreeEdit Edit() { return report::TTreeEdit(Doc_.Tree, Watcher_); }
    void Status(const std::string& format, const std::vector<std::string>& args = {});
    void Error(const support::TUserMessage& message);
    void Error(const std::string& format, const std::vector<std::string>& args = {}) {
        Error(support::TUserMessage{format, args});
    }
    void ShowResult(const TSourceResult& result);
    std::string Translate(const std::string& english) const;
    void RunTimer(bool run);
    void Changed();
    void ClearTree();
    void StoreRootInfo(int module, size_t position, std::unique_ptr<TAddRootInfo> info);
    report::TTreeNode* AddCategory(int32_t code);
    void AddBasicInformation();
    void AddProgramModule(report::TReportTree& tree, report::TTreeNode* group,
                          const std::string& path, const std::string& bareName, bool program);
    bool Connect(bool showErrors);
    void InitModule(TModuleKind kind, int& number);
    void AddOverview();
    void AddTestResults();
    void AddSensorLog();
    int ModuleOfCategory(int32_t code) const;
    bool FetchEntry(report::TTreeNode* entry, int module);
    void ReleaseModules(int timeoutMs);
    // Steps of a connect for one out-of-band source: reachability (the second address too),
    // credentials, its category and root entries.
    void ConnectOutOfBand(sources::TOobProtocol protocol);
    // The protocol whose module number `module` is; false for the other modules.
    bool OobProtocolOf(int module, sources::TOobProtocol& protocol) const;
    std::string& OobHost(sources::TOobProtocol protocol);
    // Asks for the controller's user name and password; false when the user gave up.
    bool AskOobCredentials(sources::TOobProtocol protocol, const std::string& message);
    void EnumerateOobRoots(report::TTreeNode* category, sources::TOobProtocol protocol);
    // "Error in iAMT query to remote host '%s'." and its IPMI and SNMP fellows.
    void ShowOobError(sources::TOobProtocol protocol, uint32_t code);
    sources::TOutOfBand& OutOfBand();
    void OfferAgentRestart();
    // Builds the new children of `node` below a stand-in and moves them in one change.
    bool ReplaceChildren(report::TTreeNode* node, bool sorted,
                         const std::function<bool(report::TReportTree&, report::TTreeNode*)>& fill);

    report::TReportDocument& Doc_;
    report::TTreeWatcher* Watcher_;
    TSessionView& View_;
    TSessionHooks Hooks_;
    TOpenSource OpenSource_;
    TOpenRemote OpenRemote_;
    std::unique_ptr<TSink> Sink_;
    // Shared with the operation that calls it: a disconnect meanwhile does not pull it away.
    std::shared_ptr<TInfoSource> Source_;
    TSessionSettings Settings_;
    TSessionDevice Device_ = devices::ThisComputerClient("This computer", "");

    TConnectionMode Mode_ = TConnectionMode::None;
    TConnectionMode KeptTreeMode_ = TConnectionMode::None;
    // The mode the next connect starts with (after the user chose the modules over the agent).
    TConnectionMode PreferredMode_ = TConnectionMode::None;
    bool ShowErrors_ = false;
    bool Busy_ = false;
    bool Connecting_ = false;
    bool Collecting_ = false;
    bool DebugMode_ = false;
    bool ErrorOccurred_ = false;
    // The connect's own failure: what reaching the host ran into, told when nothing is shown.
    uint32_t RunError_ = 0;
    std::string RunErrorText_;
    // The user cancelled the password dialog: the connect ends without a further message.
    bool Cancelled_ = false;
    size_t MessagesShown_ = 0;
    int PictureCounter_ = 1;
    int PictureFrame_ = 1;
    // Goes up with every cleared tree: an operation that sees it change stops touching nodes.
    uint64_t Generation_ = 0;
    int HardwareModule_ = -2;
    int SystemModule_ = -2;
    int SensorModule_ = -2;
    int CurrentModule_ = -1;
    int OobModules_[3] = {-2, -2, -2}; // iAMT, IPMI, SNMP
    // The out-of-band operations with their session ids; made on first use.
    std::unique_ptr<sources::TOutOfBand> Oob_;
    // One row per module number in use, one column per root position.
    std::map<int, std::vector<std::unique_ptr<TAddRootInfo>>> RootInfoTable_;
};

} // namespace ostero::session
