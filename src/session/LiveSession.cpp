/*
 * Runs the live session of a report window: it opens an information source (the local agent, the
 * modules inside the program or a remote host's agent), fills the document's tree category by
 * category, and later fetches the sub lines of root entries on selection, refresh, live comparison
 * and export. Every category's root entries get a TAddRootInfo in RootInfoTable_, keyed by module
 * number and child position, holding the entry's kind, key, sort flag and the index the source
 * knows it by. ClearTree bumps Generation_, and every long step saves it beforehand and compares
 * it after each source call, so nodes of a cleared tree are never touched. Busy_, Connecting_ and
 * Collecting_ keep the operations from running inside one another, and all effects on the window
 * go through optional hooks that are each checked before use.
 */
#include "session/LiveSession.h"

#include "report/ExportContents.h"
#include "report/ReportFile.h"
#include "report/SensorLog.h"
#include "sources/AgentChannel.h"
#include "sources/LibraryLocator.h"
#include "sources/RemoteQueryApi.h"
#include "support/Language.h"
#include "support/SysUtils.h"
#include "support/Translatable.h"
#include "support/platform/Platform.h"

#include <algorithm>
#include <ctime>

namespace ostero::session {

using report::AddNode;
using report::CategoryName;
using report::TReportTree;
using report::TRootKind;
using report::TTreeNode;

namespace {

constexpr const char* kHomepageGerman = "https://www.taveric.de/";
constexpr const char* kHomepageOther = "https://www.taveric.com/";

// Sets the referenced flag to true for the life of the object and puts back the value it had
// before, so nested uses leave an outer true in place: if Busy_ is already true, the inner TFlag
// restores true, not false.
struct TFlag {
    explicit TFlag(bool& flag) : Flag(flag), Was(flag) { Flag = true; }
    ~TFlag() { Flag = Was; }
    bool& Flag;
    bool Was;
};

// Counts the nodes that come before `node` in tree order. A node that is not in the tree yields
// the total node count, which NodeAtPosition then answers with nullptr.
size_t AbsolutePosition(const TReportTree& tree, const TTreeNode* node) {
    size_t position = 0;
    for (const TTreeNode* n = tree.First(); n != nullptr && n != node; n = n->NextInTree())
        ++position;
    return position;
}

// Walks `position` steps in tree order from the first node; a position past the end gives nullptr.
// RefreshCurrentEntry pairs it with AbsolutePosition to find the same slot again after a fetch has
// replaced the nodes.
TTreeNode* NodeAtPosition(const TReportTree& tree, size_t position) {
    TTreeNode* n = tree.First();
    for (size_t i = 0; n != nullptr && i < position; ++i)
        n = n->NextInTree();
    return n;
}

// Builds the "Homepage=" property line: only the language code "DE" picks the first address; every
// other code, the empty one included, picks the second.
std::string Homepage(const std::string& languageCode) {
    return std::string("Homepage=") + (languageCode == "DE" ? kHomepageGerman : kHomepageOther);
}

} // namespace

// The messages of the modules in process reach the window's error box through the session.
class TLiveSession::TSink final : public support::TMessageSink {
public:
    // Holds a reference to the session, so the session must outlive the module source that reports
    // through this sink.
    explicit TSink(TLiveSession& session) : Session_(session) {}
    void ShowError(const support::TUserMessage& message) override { Session_.Error(message); }
    // Information is routed to ShowError as well, so it also counts in MessagesShown_ and reaches
    // the Error hook.
    void ShowInformation(const support::TUserMessage& message) override { ShowError(message); }

private:
    TLiveSession& Session_;
};

// Sort key for sorted sub lists: ReplaceChildren orders children by ascending rank. A code missing
// from the table ranks 0 and so comes before every listed code; for example image code 8 ranks 7
// and is placed before image code 7, which ranks 8.
int SubEntryRank(int32_t imageCode) {
    static const std::map<int32_t, int> ranks = {
        {0, 1000}, {1, 110},  {2, 106},  {3, 104},   {4, 102},  {5, 108},   {6, 6},
        {7, 8},    {8, 7},    {9, 9},    {10, 10},   {11, 40},  {12, 12},   {13, 13},
        {14, 100}, {15, 50},  {16, 16},  {17, 17},   {18, 18},  {19, 19},   {20, 20},
        {21, 21},  {22, 22},  {23, 29},  {24, 30},   {25, 25},  {26, 27},   {27, 900},
        {28, 28},  {29, 200}, {30, 1},   {31, 805},  {32, 804}, {33, 1002}, {34, 34},
        {35, 605}, {36, 901}, {37, 800}, {38, 1009}, {51, 300}, {52, 301},  {53, 302},
        {54, 304}, {55, 303}, {56, 101}, {59, 250},  {76, 26},  {83, 4},    {84, 5}};
    // find on the const map avoids inserting unknown codes; a miss falls to rank 0.
    const auto found = ranks.find(imageCode);
    return found == ranks.end() ? 0 : found->second;
}

// Turns the picture counter into a frame. Counters 0 to 2 pass through unchanged; 3 to 9 give 1,
// 3, 4, 3, 1, 2, 1. Because StepConnectionPicture sets the counter back to 3 after 9, repeated
// ticks cycle through the frames 3, 4, 3, 1, 2, 1.
int ConnectionPictureFrame(int counter) {
    switch (counter) {
    case 3:
    case 7:
    case 9:
        return 1;
    case 4:
    case 6:
        return 3;
    case 5:
        return 4;
    case 8:
        return 2;
    default:
        return counter;
    }
}

// Day.month.year and 24-hour time in local time. strftime answers 0 when the text does not fit,
// which would give an empty string, but the 19 characters of this format fit the 32-byte buffer.
std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the reentrant POSIX form and fills `local` rather than a shared static.
    localtime_r(&now, &local);
    char text[32];
    const size_t length = std::strftime(text, sizeof(text), "%d.%m.%Y %H:%M:%S", &local);
    return std::string(text, length);
}

// Matches the argument list the session passes to OpenSource_. Only a preference of LocalModules
// skips the agent; None or any other mode tries the agent first with the query time-out, and an
// agent that cannot be opened falls back to the modules in process.
std::unique_ptr<TInfoSource> OpenLocalSource(TConnectionMode preferred,
                                             const TSessionSettings& settings,
                                             support::TMessageSink& sink) {
    // This computer: the agent when it answers, else the modules inside the program.
    if (preferred != TConnectionMode::LocalModules) {
        if (auto agent = OpenAgentSource(settings.QueryTimeout))
            return agent;
    }
    return MakeModuleSource(settings.ProgramFolder, sink);
}

// Creates the remote source unconnected; ConnectRemote connects and authenticates it afterwards.
std::unique_ptr<TRemoteHostSource> OpenRemoteSource(const TSessionSettings& settings) {
    return MakeRemoteSource(settings.ProgramFolder);
}

// Sink_ refers back to this session and is handed to every module source opened through
// OpenSource_.
TLiveSession::TLiveSession(report::TReportDocument& doc, report::TTreeWatcher* watcher,
                           TSessionView& view, TSessionHooks hooks, TOpenSource openSource,
                           TOpenRemote openRemote)
    : Doc_(doc), Watcher_(watcher), View_(view), Hooks_(std::move(hooks)),
      OpenSource_(std::move(openSource)), OpenRemote_(std::move(openRemote)),
      Sink_(std::make_unique<TSink>(*this)) {}

// The modules get a third of the time-out each, as in DisconnectSession. A remote host's
// connection is not closed here, and nothing tells the window, since the window is ending.
TLiveSession::~TLiveSession() {
    // The window is going: only the outside resources are given back.
    if (Source_) {
        // System before hardware, the reverse of the order InitModule gave them out.
        Source_->ReleaseModule(TModuleKind::System, SystemModule_, Timeout() / 3);
        Source_->ReleaseModule(TModuleKind::Hardware, HardwareModule_, Timeout() / 3);
        if (Mode_ == TConnectionMode::LocalAgent)
            Source_->Close();
    }
}

// Passes the format and its arguments as one pair to the hook; without a hook the text is dropped.
void TLiveSession::Status(const std::string& format, const std::vector<std::string>& args) {
    if (Hooks_.Status)
        Hooks_.Status({format, args});
}

void TLiveSession::Error(const support::TUserMessage& message) {
    // Counted before the hook test, so a message counts even without a hook; Connect compares the
    // count to learn whether a step has already reported its failure.
    ++MessagesShown_;
    if (Hooks_.Error)
        Hooks_.Error(message);
}

// An Ok result shows nothing, so callers pass every result without checking it first.
void TLiveSession::ShowResult(const TSourceResult& result) {
    if (result.Status == TSourceStatus::QueryFailed)
        ShowQueryError(result.Code, result.Text);
    else if (result.Status == TSourceStatus::Illegal)
        Error(sources::IllegalAnswerMessage(result.Text));
}

// Without a translation hook the English text is used as it stands.
std::string TLiveSession::Translate(const std::string& english) const {
    return Hooks_.Translate ? Hooks_.Translate(english) : english;
}

void TLiveSession::RunTimer(bool run) {
    if (Hooks_.UpdateTimer)
        Hooks_.UpdateTimer(run);
}

void TLiveSession::Changed() {
    if (Hooks_.SessionChanged)
        Hooks_.SessionChanged();
}

void TLiveSession::ClearTree() {
    // The view is told first so it can drop its references to the nodes that are about to go.
    View_.BeforeClear();
    Edit().Clear();
    // Every loop holding a saved generation sees the change and stops touching nodes of the
    // cleared tree.
    ++Generation_;
    // The tree kept for a comparison is gone, so NodeSelected no longer has a mode to offer
    // settings for.
    KeptTreeMode_ = TConnectionMode::None;
}

// Rows are keyed by module number, and the position within a row is the root entry's child index
// below its category (for sensors the category's own index). An unknown module or a position past
// the row gives nullptr.
TAddRootInfo* TLiveSession::RootInfo(int module, size_t position) const {
    const auto row = RootInfoTable_.find(module);
    if (row == RootInfoTable_.end() || position >= row->second.size())
        return nullptr;
    return row->second[position].get();
}

void TLiveSession::StoreRootInfo(int module, size_t position, std::unique_ptr<TAddRootInfo> info) {
    // operator[] creates an empty row for a module seen for the first time.
    auto& row = RootInfoTable_[module];
    // Grows with null slots: storing at position 5 in an empty row gives six slots, the first five
    // null, which RootInfo reports as having no information.
    if (row.size() <= position)
        row.resize(position + 1);
    row[position] = std::move(info);
}

// Module numbers are the ones the session holds, so a module never initialised or already released
// answers -2, which every caller treats as having no module.
int TLiveSession::ModuleOfCategory(int32_t code) const {
    switch (code) {
    case report::kCategoryHardware:
        return HardwareModule_;
    case report::kCategorySystem:
        return SystemModule_;
    case report::kCategorySensors:
        return SensorModule_;
    case report::kCategoryIamt:
        return OobModules_[static_cast<int>(sources::TOobProtocol::IAmt)];
    case report::kCategoryIpmi:
        return OobModules_[static_cast<int>(sources::TOobProtocol::Ipmi)];
    case report::kCategorySnmp:
        return OobModules_[static_cast<int>(sources::TOobProtocol::Snmp)];
    default:
        // "Basic information", test results and the sensor log have no module.
        return -1;
    }
}

// The sensors category is itself the live entry, so every node inside it leads back to the level-0
// node; elsewhere the root entry is the level-1 ancestor.
TTreeNode* TLiveSession::RootEntryOf(TTreeNode* node) const {
    if (node == nullptr)
        return nullptr;
    if (CurrentModule_ >= 0 && CurrentModule_ == SensorModule_)
        return node->AncestorAtLevel(0);
    // A category is no root entry: its position would name a root entry of its module.
    if (node->Level() == 0)
        return nullptr;
    return node->AncestorAtLevel(1);
}

// The category is built in a scratch tree and appended at top level through Edit(); the node
// returned is the one in the document, which later steps fill.
TTreeNode* TLiveSession::AddCategory(int32_t code) {
    TReportTree scratch;
    AddNode(scratch, nullptr, code, 0, CategoryName(code, false), 0);
    return Edit().Insert(nullptr, *scratch.Root());
}

// --- Connect

void TLiveSession::InitModule(TModuleKind kind, int& number) {
    // Starts at -2 so a source that leaves `answered` untouched counts as failed.
    int answered = -2;
    // A local copy keeps the source alive while it answers, even if something reached from inside
    // the call resets Source_.
    const std::shared_ptr<TInfoSource> source = Source_;
    if (!source) {
        number = -2;
        return;
    }
    // The proposal is the next free number: starting from CurrentModule_ -1 the hardware module is
    // offered 0 and, when it takes it, the system module 1.
    const TSourceResult result =
        source->InitModule(kind, CurrentModule_ + 1, ShowErrors_, answered);
    // Only a failed hardware module stops the session; the system module's errors are undone by
    // Connect.
    if (answered == -2 && kind == TModuleKind::Hardware && !result.Ok())
        ErrorOccurred_ = true;
    if (!result.Ok() && ShowErrors_)
        ShowResult(result);
    // Both -1 (left out) and -2 (failed) become -2 for the caller, and CurrentModule_ only moves
    // on a real number.
    if (answered >= 0) {
        number = answered;
        CurrentModule_ = answered;
    } else {
        number = -2;
    }
}

// Refused while another operation runs. Connecting_ is true only for the time of Connect and is
// restored before the window is told.
bool TLiveSession::ConnectSession(bool showErrors) {
    if (Busy())
        return false;
    bool filled = false;
    {
        TFlag connecting(Connecting_);
        filled = Connect(showErrors);
    }
    // Told once the connect is over, so the window sees an idle session.
    Changed();
    // The test-results hook is called whenever a result file is set, whether or not the connect
    // filled the tree.
    if (!Settings_.TestResultFile.empty() && Hooks_.TestResultsRead)
        Hooks_.TestResultsRead();
    return filled;
}

bool TLiveSession::Connect(bool showErrors) {
    ShowErrors_ = showErrors;
    // Compared at the end: when no message was shown meanwhile, the failed connect gets a general
    // message of its own.
    const size_t shownBefore = MessagesShown_;
    if (Hooks_.WaitCursor)
        Hooks_.WaitCursor(true);
    Status(OSTERO_TR_NOOP("Messages", "Obtaining information..."));
    if (Hooks_.ConnectEnabled)
        Hooks_.ConnectEnabled(false);

    // The host as the connect found it: what its messages speak of. A connect gives up the hosts
    // that do not answer; one that reached nothing leaves the device as it was chosen, so that
    // the next connect tries them again.
    const std::string host = Device_.AgentHost;
    // Copied before ConnectRemote may clear AgentHost, switch to a second address or take the
    // host's own name; restored when the tree stays empty.
    const TSessionDevice chosen = Device_;
    Cancelled_ = false;
    // A session that already has a source and a mode keeps it; otherwise any leftover source, such
    // as one kept by EndSessionKeepTree, is closed and a new channel opened.
    if (Mode_ == TConnectionMode::None || !Source_) {
        if (Source_)
            Source_->Close();
        Source_.reset();
        RunError_ = 0;
        RunErrorText_.clear();
        // The remote path is taken when remote access is available or the chosen host is not this
        // computer.
        if (RemoteVariant() || Device_.AgentHost != kThisComputerHost) {
            ConnectRemote(showErrors);
        } else {
            // The preference is used for this one connect only and reset below, so a fallback
            // chosen by OfferAgentRestart does not stick.
            Source_ = OpenSource_ ? OpenSource_(PreferredMode_, Settings_, *Sink_) : nullptr;
            Mode_ = Source_ ? Source_->Mode() : TConnectionMode::None;
        }
        PreferredMode_ = TConnectionMode::None;
    }
    if (Source_) {
        // Set on every connect, also for a reused source, so a changed time-out takes effect.
        Source_->TimeoutMs = Timeout();
        Source_->Tick = [this] { StepConnectionPicture(-1); };
    }

    // Set directly rather than with TFlag; it is cleared at the end of Connect, which no return
    // leaves early.
    Busy_ = true;
    View_.SetPainting(false);
    ClearTree();
    ErrorOccurred_ = false;
    const uint64_t generation = Generation_;
    // True only while the same tree is shown and a session is still open; a step that ended the
    // session makes every later step skip.
    const auto alive = [&] { return Generation_ == generation && InSession(); };

    // The modules read nearly everything they report without root on this system, so the
    // in-process channel is open to every user; what they cannot read they leave out.
    if (Mode_ == TConnectionMode::LocalModules)
        AddBasicInformation();

    // The local agent, or a remote host's agent reached and authenticated above.
    const bool agent = Mode_ == TConnectionMode::LocalAgent ||
                       (Mode_ == TConnectionMode::RemoteHost && !Device_.AgentHost.empty());
    // The agent answers in the language of the viewer's language module, when one is in use.
    if (agent && !Settings_.LanguageCode.empty()) {
        const TSourceResult result = Source_->SetLanguage(Settings_.LanguageCode);
        if (!result.Ok()) {
            ErrorOccurred_ = true;
            if (showErrors)
                ShowResult(result);
        }
    }

    // The hardware step runs only while no error has occurred, such as a refused language.
    if (!ErrorOccurred_ && alive() && (agent || Mode_ == TConnectionMode::LocalModules)) {
        Status(OSTERO_TR_NOOP("Messages", "Initializing module %s..."), {"DevSurvey.dll"});
        StepConnectionPicture(-1);
        InitModule(TModuleKind::Hardware, HardwareModule_);
        // The comparison confirms InitModule succeeded: on failure HardwareModule_ is -2 and
        // CurrentModule_ has not moved to it.
        if (alive() && CurrentModule_ >= 0 && CurrentModule_ == HardwareModule_) {
            Status(OSTERO_TR_NOOP("Messages", "Scanning hardware devices..."));
            StepConnectionPicture(-1);
            // CurrentModule_ still names the hardware module here, which EnumerateRootEntries
            // reads.
            EnumerateRootEntries(AddCategory(report::kCategoryHardware));
        }
    }

    // For an agent, a hardware error stops the system step too; the modules in process try it
    // regardless.
    if (alive() && (agent || Mode_ == TConnectionMode::LocalModules) &&
        (!agent || !ErrorOccurred_)) {
        Status(OSTERO_TR_NOOP("Messages", "Initializing module %s..."), {"SysFacts.dll"});
        StepConnectionPicture(-1);
        const bool errorBefore = ErrorOccurred_;
        InitModule(TModuleKind::System, SystemModule_);
        ErrorOccurred_ = errorBefore; // the operating-system module does not stop the session
        if (alive() && CurrentModule_ >= 0 && CurrentModule_ == SystemModule_) {
            Status(OSTERO_TR_NOOP("Messages", "Scanning Windows System Information..."));
            StepConnectionPicture(-1);
            EnumerateRootEntries(AddCategory(report::kCategorySystem));
        }
    }

    if (agent && alive()) {
        if (!ErrorOccurred_)
            AddOverview();
        if (!ErrorOccurred_ && alive()) {
            TTreeNode* sensors = AddCategory(report::kCategorySensors);
            // The sensors have no module of their own to initialise: they get the next number,
            // e.g. 2 after hardware 0 and system 1, and their one root info sits at the category's
            // own index.
            SensorModule_ = ++CurrentModule_;
            auto info = std::make_unique<TAddRootInfo>();
            info->Kind = TRootKind::Live;
            info->Key = Translate(OSTERO_TR_NOOP("Captions", "Scanning sensors and usage"));
            StoreRootInfo(SensorModule_, sensors->Index(), std::move(info));
        }
        // -1 means no module got a number, so the agent gave nothing to read.
        if (CurrentModule_ == -1)
            Mode_ = TConnectionMode::None;
    }

    // The management controllers and SNMP agent of the device, whatever the agent said.
    for (const sources::TOobProtocol protocol :
         {sources::TOobProtocol::IAmt, sources::TOobProtocol::Ipmi, sources::TOobProtocol::Snmp})
        if (Generation_ == generation)
            ConnectOutOfBand(protocol);

    // The results the hardware-test program handed over.
    if (alive() && !Settings_.TestResultFile.empty())
        AddTestResults();
    // The sensor-logging program's log of this computer, when it keeps one.
    if ((Mode_ == TConnectionMode::LocalModules || Mode_ == TConnectionMode::LocalAgent) &&
        Generation_ == generation && !Settings_.SensorLogFile.empty() &&
        Settings_.TestResultFile.empty())
        AddSensorLog();

    // No module is current once the connect is over; NodeSelected sets it again from the selected
    // category.
    CurrentModule_ = -1;
    View_.SetPainting(true);
    Status({});
    Busy_ = false;
    View_.Focus();
    if (Hooks_.WaitCursor)
        Hooks_.WaitCursor(false);

    // A failed step still ends here, so the Connect button is usable again.
    if (Hooks_.ConnectEnabled)
        Hooks_.ConnectEnabled(true);
    // The result is whether any node reached the tree, not whether every step worked.
    const bool filled = !Doc_.Tree.Empty();
    // Frame 1 shows a remote connection as made.
    if (filled && Mode_ == TConnectionMode::RemoteHost)
        StepConnectionPicture(1);
    // An empty tree ends the session, so no channel stays open without anything shown for it.
    if (!filled) {
        if (Mode_ != TConnectionMode::None)
            DisconnectSession();
        Status(OSTERO_TR_NOOP("Messages", "Disconnected..."));
        // A step that stopped the connect has said why already; a cancelled password dialog
        // needs no words.
        if (showErrors && MessagesShown_ == shownBefore && !Cancelled_) {
            // Compared with the host read at the start, since the connect may have cleared
            // AgentHost; an empty host or no stored failure text gives the shorter message.
            if (host == kThisComputerHost)
                Error(OSTERO_TR_NOOP(
                    "Messages",
                    "Cannot get connection to Taveric Vigant. Please check that Taveric Vigant "
                    "is running as service or application."));
            else if (host.empty() || RunErrorText_.empty())
                Error(OSTERO_TR_NOOP("Messages", "Cannot get remote access to host '%s'."),
                      {Device_.Name});
            else
                Error(OSTERO_TR_NOOP("Messages", "Cannot get remote access to host '%s'. %s"),
                      {Device_.Name, RunErrorText_});
        }
        // Gives back a second address, a cleared host or a changed name, so the next connect
        // starts from the device as chosen.
        Device_ = chosen;
    }
    return filled;
}

// Loads the hand-over file below a test-results category in a scratch tree; only a category with
// children reaches the document, so a failed or empty load leaves no category.
void TLiveSession::AddTestResults() {
    const std::string& file = Settings_.TestResultFile;
    Status(OSTERO_TR_NOOP("Messages", "Reading test results..."));
    TReportTree scratch;
    TTreeNode* results = AddNode(scratch, nullptr, report::kCategoryTestResults, 0,
                                 CategoryName(report::kCategoryTestResults, false), 0);
    // A non-zero answer is a load failure; the key is deleted only after a successful load, so a
    // failed hand-over can be read again.
    const int loaded = report::LoadReport(Doc_, file, results);
    if (loaded != 0) {
        Error(report::LoadFailureMessage(loaded, file));
    } else if (!Settings_.HardwareTestKey.empty()) {
        // Read: the test program's hand-over is done.
        platform::Platform().RegDeleteKey(platform::TRegistryHive::CurrentUser,
                                          Settings_.HardwareTestKey);
    }
    if (results->ChildCount() == 0)
        return;
    // From here on `results` is the node in the document, which the view can expand and select.
    results = Edit().Insert(nullptr, *scratch.Root());
    // The first failed test is what the user wants to see.
    TTreeNode* shown = results;
    // NextInTree runs on past the end of the category, so IsDescendantOf stops the walk there;
    // when no error entry is found the category itself is selected.
    for (TTreeNode* n = results->FirstChild(); n != nullptr && n->IsDescendantOf(results);
         n = n->NextInTree()) {
        if (report::IsErrorEntryCode(n->ImageCode())) {
            shown = n;
            break;
        }
    }
    View_.SetExpanded(results, true);
    View_.SetSelected(shown);
}

// The log's curves go straight into the document's chart while the node is built in a scratch
// tree, so a failure has to clear the chart.
void TLiveSession::AddSensorLog() {
    Status(OSTERO_TR_NOOP("Messages", "Reading Sensorlog data"));
    TReportTree scratch;
    TTreeNode* log = AddNode(scratch, nullptr, report::kCategorySensorLog, 0,
                             CategoryName(report::kCategorySensorLog, false), 0);
    std::string errorText;
    if (report::LoadSensorLog(Settings_.SensorLogFile, Doc_.Chart, log, errorText)) {
        Edit().Insert(nullptr, *scratch.Root());
        return;
    }
    Doc_.Chart.Clear(); // no half-read log without its node
    // A failure with no error text says nothing, and neither does one while errors are not to be
    // shown.
    if (!errorText.empty() && ShowErrors_)
        Error(OSTERO_TR_NOOP("Messages", "An error occurred while reading sensorlogfile '%s': %s"),
              {Settings_.SensorLogFile, errorText});
}

// Builds "Basic information" with a system overview and the program's modules, and inserts it as
// one tree; it is used for the modules in process, whose answers have no overview of their own.
void TLiveSession::AddBasicInformation() {
    TReportTree tree;
    TTreeNode* basic = AddNode(tree, nullptr, report::kCategoryBasic, 0,
                               CategoryName(report::kCategoryBasic, false), 0);
    TTreeNode* overview = AddNode(tree, basic, report::kCategorySystemOverview, 0,
                                  CategoryName(report::kCategorySystemOverview, false), 1);
    const auto property = [&](int32_t image, uint32_t flags, const std::string& caption,
                              const std::string& value) {
        // Level code 21 puts every property below the overview; the caption is translated and
        // joined to its value with "=".
        AddNode(tree, overview, image, flags, Translate(caption) + "=" + value, 21);
    };
    const std::string& folder = Settings_.ProgramFolder;
    std::string os;
    // With a program folder the text is read from a "Shared/" folder beside it: "/opt/app/bin/" is
    // trimmed to "/opt/app/bin", cut after its last slash to "/opt/app/" and becomes
    // "/opt/app/Shared/". A folder without any slash gives "Shared/", since npos + 1 is 0.
    if (folder.empty()) {
        os = support::GetOsVersionText();
    } else {
        std::string bare = folder;
        while (bare.size() > 1 && bare.back() == '/')
            bare.pop_back();
        os = support::GetOsVersionText(bare.substr(0, bare.rfind('/') + 1) + "Shared/");
    }
    if (!os.empty())
        property(55, 0, OSTERO_TR_NOOP("Captions", "Operating System"), os);
    // Marked volatile: the time is the one of the connect.
    property(46, report::nfVolatile, OSTERO_TR_NOOP("Captions", "Date/Time"), LocalTimeStamp());
    sources::TDmiTexts dmi;
    // Only the modules in process read DMI texts; other sources keep the base answer false, and
    // the texts stay empty so their lines are left out.
    if (Source_)
        Source_->ReadDmi(ShowErrors_, dmi);
    if (!dmi.SystemName.empty())
        property(70, 0, OSTERO_TR_NOOP("Captions", "System name"), dmi.SystemName);
    if (!dmi.SerialNumber.empty())
        property(43, report::nfPrivate, OSTERO_TR_NOOP("Captions", "System serial number"),
                 dmi.SerialNumber);
    // The mainboard caption is written as it stands, without translation.
    if (!dmi.Mainboard.empty())
        AddNode(tree, overview, 30, 0, "Mainboard=" + dmi.Mainboard, 21);

    TTreeNode* modules = AddNode(tree, basic, report::kCategoryProgramModules, 0,
                                 CategoryName(report::kCategoryProgramModules, false), 1);
    // The program itself comes first and is the only entry with a homepage line.
    AddProgramModule(tree, modules, platform::Platform().ProgramPath(), {}, true);
    for (const char* name : {sources::kHardwareModuleName, sources::kSystemModuleName}) {
        // A module that cannot be located gets no entry.
        const std::string path = sources::LocateInfoModule(name, folder);
        if (!path.empty())
            AddProgramModule(tree, modules, path, name, false);
    }
    Edit().Insert(nullptr, *tree.Root());
}

// Adds one module's head line (code 10) and its properties (code 11) below `group`. With a product
// name the product heads the entry and the file name becomes a property; without one the file name
// heads it. Only the version line is always written, even when empty.
void TLiveSession::AddProgramModule(TReportTree& tree, TTreeNode* group, const std::string& path,
                                    const std::string& bareName, bool program) {
    support::TFileVersionDetails details;
    support::GetFileVersionDetails(path, details);
    const std::string fileName =
        bareName.empty() ? path.substr(path.rfind('/') + 1) : std::string(bareName);
    const auto line = [&](int32_t image, uint32_t flags, const std::string& text, uint32_t code) {
        AddNode(tree, group, image, flags, text, code);
    };
    if (!details.ProductName.empty()) {
        line(0, 0, details.ProductName, 10);
        line(16, 0, "Filename=" + fileName, 11);
    } else {
        line(0, 0, fileName, 10);
    }
    if (!details.FileDescription.empty())
        line(16, 0, "Description=" + details.FileDescription, 11);
    line(16, 0, "Version=" + details.Version, 11);
    if (!details.CompanyName.empty())
        line(16, 0, "Company=" + details.CompanyName, 11);
    if (program)
        line(16, report::nfLink, Homepage(support::CurrentLanguageCode()), 11);
}

// Builds "Basic information" from the agent's overview lines, followed by this program's own
// product details, and inserts it as the first top-level node.
void TLiveSession::AddOverview() {
    std::vector<std::string> lines;
    const std::shared_ptr<TInfoSource> source = Source_;
    const TSourceResult result = source->Overview(lines);
    if (!result.Ok()) {
        // The session goes on without the overview.
        if (ShowErrors_)
            ShowResult(result);
        return;
    }
    TReportTree tree;
    TTreeNode* basic = AddNode(tree, nullptr, report::kCategoryBasic, 0,
                               CategoryName(report::kCategoryBasic, false), 0);
    // Each added node is handed to AddNode as the context of the next line.
    TTreeNode* context = basic;
    try {
        for (const std::string& line : lines) {
            sources::TAnswerNode node;
            const sources::TLineStatus status = sources::ParseOverviewLine(line, node);
            // A line that cannot be read ends the reading; what was built before it stays.
            if (status == sources::TLineStatus::Illegal) {
                if (ShowErrors_)
                    Error(sources::IllegalAnswerMessage(line));
                break;
            }
            // Lines that carry no entry are skipped without a message.
            if (status != sources::TLineStatus::Entry)
                continue;
            context = AddNode(tree, context, node.ImageCode, static_cast<uint32_t>(node.Flags),
                              node.Text, static_cast<uint32_t>(node.LevelOrType));
        }
    } catch (const report::TReportError&) {
        // A level beyond the property codes: what came before stays.
    }
    support::TFileVersionDetails details;
    const std::string program = platform::Platform().ProgramPath();
    support::GetFileVersionDetails(program, details);
    const auto line = [&](uint32_t flags, const std::string& text, uint32_t code, int32_t image) {
        context = AddNode(tree, context, image, flags, text, code);
    };
    // The program's head line: its product name, or its file name without one.
    line(0,
         details.ProductName.empty() ? program.substr(program.rfind('/') + 1) : details.ProductName,
         10, 0);
    if (!details.CompanyName.empty())
        line(0, "Company=" + details.CompanyName, 11, 16);
    line(report::nfLink, Homepage(support::CurrentLanguageCode()), 11, 16);
    if (!details.LegalCopyright.empty())
        line(0, "Copyright=" + details.LegalCopyright, 11, 16);
    if (!details.FileDescription.empty())
        line(0, "Description=" + details.FileDescription, 11, 16);
    line(0, "Version=" + details.Version, 11, 16);
    // Position 0 puts the overview before the categories already in the tree.
    Edit().Insert(nullptr, *tree.Root(), 0);
}

// --- Root entries

void TLiveSession::EnumerateRootEntries(TTreeNode* category) {
    // The out-of-band modules answer through the library for their protocol, not through Source_.
    if (sources::TOobProtocol protocol;
        category != nullptr && OobProtocolOf(CurrentModule_, protocol)) {
        EnumerateOobRoots(category, protocol);
        return;
    }
    if (category == nullptr || CurrentModule_ < 0 || !Source_)
        return;
    // Read once: the callback and the storing below must use the number the enumeration ran for.
    const int module = CurrentModule_;
    TReportTree scratch;
    TTreeNode* holder = scratch.AppendTop({});
    std::vector<std::unique_ptr<TAddRootInfo>> infos;
    const uint64_t generation = Generation_;
    const std::shared_ptr<TInfoSource> source = Source_;
    const TSourceResult result =
        source->EnumRoots(module, DebugMode_, [&](const sources::TAnswerRoot& root, int32_t index) {
            AddNode(scratch, holder, root.ImageCode, 0, root.Name, 1);
            auto info = std::make_unique<TAddRootInfo>();
            info->Kind = report::RootKindOf(root.Kind);
            info->Sorted = root.Sorted;
            info->Key = root.Key;
            info->SourceIndex = index;
            infos.push_back(std::move(info));
        });
    // Nothing is stored or inserted, so the root infos never outlive their category.
    if (Generation_ != generation)
        return; // the category went while the source answered
    // The new entries are appended after any existing children: with 2 children and 3 new roots,
    // the infos go to positions 2, 3 and 4.
    const size_t first = category->ChildCount();
    for (size_t i = 0; i < infos.size(); ++i)
        StoreRootInfo(module, first + i, std::move(infos[i]));
    // Whatever was gathered is inserted even when the enumeration ended with an error, and the
    // error is shown afterwards.
    Edit().Insert(category, *holder);
    ShowResult(result);
}

// --- Sub entries

bool TLiveSession::ReplaceChildren(TTreeNode* node, bool sorted,
                                   const std::function<bool(TReportTree&, TTreeNode*)>& fill) {
    // The stand-in is a top-level node: the sources count their group levels from the entry
    // they describe, so level 1 is a child of the entry, wherever the entry sits in the view.
    TReportTree scratch;
    // Callers pass a fill function that writes below `holder` and answers whether the source
    // answered in full.
    TTreeNode* holder = scratch.AppendTop({});
    const uint64_t generation = Generation_;
    const bool ok = fill(scratch, holder);
    // No node is touched and false is returned.
    if (generation != Generation_)
        return false; // the session ended while fetching: `node` is gone
    // Only a complete answer is sorted; a partial one keeps the source's order.
    if (ok && sorted)
        holder->SortChildren([](const TTreeNode& a, const TTreeNode& b) {
            return SubEntryRank(a.ImageCode()) < SubEntryRank(b.ImageCode());
        });
    // A selection inside the old children would point to a removed node, so it moves to the entry
    // itself.
    TTreeNode* selected = View_.Selected();
    const bool selectedInside =
        selected != nullptr && selected != node && selected->IsDescendantOf(node);
    const int scroll = View_.ScrollPos();
    // The children are replaced even when `fill` failed: what it built, possibly nothing, takes
    // the old children's place.
    Edit().ReplaceChildren(node, *holder);
    if (selectedInside)
        View_.SetSelected(node);
    View_.SetScrollPos(scroll);
    return ok;
}

// Fetches the sub lines of one root entry, from an out-of-band library or from Source_, and
// returns true when there was nothing to do, so only a failed fetch is false.
bool TLiveSession::EnumerateSubEntries(TTreeNode* root, int module) {
    sources::TOobProtocol protocol = sources::TOobProtocol::IAmt;
    const bool outOfBand = OobProtocolOf(module, protocol);
    if (Busy_ || root == nullptr || Mode_ == TConnectionMode::None || module == -1 ||
        (!Source_ && !outOfBand))
        return true;
    // Without stored information the entry's own position stands for the index the source knows it
    // by.
    TAddRootInfo* info = RootInfo(module, root->Index());
    const int32_t sourceIndex =
        info != nullptr ? info->SourceIndex : static_cast<int32_t>(root->Index());
    const bool sorted = info != nullptr && info->Sorted;
    // Held until the function returns, so no other fetch starts while the source answers.
    TFlag busy(Busy_);
    if (outOfBand) {
        const bool ok = ReplaceChildren(root, sorted, [&](TReportTree& tree, TTreeNode* holder) {
            StepConnectionPicture(-1);
            std::vector<std::string> lines;
            const bool iamt = protocol == sources::TOobProtocol::IAmt;
            // Any protocol other than iAMT is passed the IPMI user and password.
            const uint32_t result =
                OutOfBand().SubInfos(protocol, sourceIndex, OobHost(protocol),
                                     iamt ? Device_.IamtUser : Device_.IpmiUser,
                                     iamt ? Device_.IamtPassword : Device_.IpmiPassword, lines);
            if (result != sources::kQueryOk) {
                ShowOobError(protocol, result);
                return false;
            }
            TTreeNode* context = holder;
            for (const std::string& line : lines) {
                sources::TAnswerNode node;
                // Lines other than entries are skipped.
                if (sources::ParseSubListLine(line, node) != sources::TLineStatus::Entry)
                    continue;
                // Unlike the sources, where a false answer ends the enumeration as Illegal, a line
                // the tree cannot place is left out here and reading goes on.
                try {
                    context = AddNode(tree, context, node.ImageCode, 0, node.Text,
                                      static_cast<uint32_t>(node.LevelOrType));
                } catch (const report::TReportError&) {
                    // A level the tree cannot take: the line is left out.
                }
            }
            return true;
        });
        // Frame 1 ends the progress picture of the fetch.
        StepConnectionPicture(1);
        return ok;
    }
    const std::shared_ptr<TInfoSource> source = Source_;
    const bool ok = ReplaceChildren(root, sorted, [&](TReportTree& tree, TTreeNode* holder) {
        TTreeNode* context = holder;
        // The callback's false answer makes the source end the enumeration with that line as
        // Illegal.
        const TSourceResult result =
            source->EnumSubs(module, sourceIndex, [&](const sources::TAnswerNode& node) {
                try {
                    context =
                        AddNode(tree, context, node.ImageCode, static_cast<uint32_t>(node.Flags),
                                node.Text, static_cast<uint32_t>(node.LevelOrType));
                    return true;
                } catch (const report::TReportError&) {
                    return false;
                }
            });
        ShowResult(result);
        return result.Ok();
    });
    StepConnectionPicture(1);
    return ok;
}

// Replaces the sensors category's children with a fresh answer from the agent, unsorted; it
// returns true when there is nothing to do.
bool TLiveSession::EnumerateSensors(TTreeNode* node) {
    if (Busy_ || node == nullptr || Mode_ == TConnectionMode::None || SensorModule_ < 0 || !Source_)
        return true;
    TFlag busy(Busy_);
    const std::shared_ptr<TInfoSource> source = Source_;
    const bool ok = ReplaceChildren(node, false, [&](TReportTree& tree, TTreeNode* holder) {
        TTreeNode* context = holder;
        const TSourceResult result = source->EnumSensors([&](const sources::TAnswerNode& line) {
            sources::TAnswerNode entry = line;
            // A group line has no value: its text is the name alone.
            if (entry.LevelOrType < report::kMinTypeCode && !entry.Text.empty() &&
                entry.Text.back() == '=')
                entry.Text.pop_back();
            try {
                context =
                    AddNode(tree, context, entry.ImageCode, static_cast<uint32_t>(entry.Flags),
                            entry.Text, static_cast<uint32_t>(entry.LevelOrType));
                return true;
            } catch (const report::TReportError&) {
                return false;
            }
        });
        ShowResult(result);
        return result.Ok();
    });
    StepConnectionPicture(1);
    return ok;
}

// --- Errors and the end of the session

void TLiveSession::ShowQueryError(uint32_t code, const std::string& answer) {
    // Taken first, because DisconnectSession sets Mode_ to None and the message must name the
    // channel that failed.
    const TConnectionMode mode = Mode_;
    // Asked while the library still holds the connection: its text names what failed there.
    const std::string text = code == sources::kQueryHostMessage
                                 ? std::string()
                                 : sources::QueryErrorText(code, Settings_.ProgramFolder);
    // Timeouts and messages of the other side leave the session as it is; everything else
    // means the channel is gone.
    if (code != sources::kQueryHostMessage && code != sources::kRemoteTimeout &&
        code != sources::kRemoteCommandTooLong && code != sources::kQueryAgentTimeout)
        DisconnectSession();
    if (code == sources::kQueryHostMessage) {
        if (mode == TConnectionMode::LocalAgent)
            Error(
                OSTERO_TR_NOOP("Messages", "Errormessage from service Taveric Vigant received: %s"),
                {answer});
        else
            Error(OSTERO_TR_NOOP("Messages", "Errormessage from remote host '%s' received: %s"),
                  {Device_.Name, answer});
    } else if (mode == TConnectionMode::LocalAgent) {
        Error(sources::QueryErrorMessage(code, Settings_.ProgramFolder));
    } else {
        Error(OSTERO_TR_NOOP("Messages", "Error in query to remote host '%s'. %s"),
              {Device_.Name, text});
    }
    // Only an installed agent service that has stopped can be restarted; an agent run as a
    // plain program, or a system without a service manager, gets no such offer.
    if (mode == TConnectionMode::LocalAgent && support::HasAdministratorRights() &&
        platform::Platform().ServiceState(sources::kAgentServiceName) ==
            platform::TServiceState::Stopped)
        OfferAgentRestart();
}

// Whatever the answer, the tree is cleared and the session ended; a new connect is then scheduled
// through the Later hook, after 5 s for a restarted service or 0.5 s with the modules in process.
void TLiveSession::OfferAgentRestart() {
    // Without a question hook the answer counts as no.
    const bool restart =
        Hooks_.Question &&
        Hooks_.Question({OSTERO_TR_NOOP("Messages", "The service %s has stopped "
                                                    "working. Restart the service?"),
                         {sources::kAgentDisplayName}});
    if (Hooks_.WaitCursor)
        Hooks_.WaitCursor(true);
    Status({});
    View_.SetPainting(true);
    ClearTree();
    DisconnectSession();
    if (Hooks_.WaitCursor)
        Hooks_.WaitCursor(false);
    // The new connect runs later: this failure may have come from deep inside a fetch or a
    // connect, which must unwind before the tree is filled again.
    if (!Hooks_.Later)
        return;
    if (restart) {
        Status(OSTERO_TR_NOOP("Messages", "Starting service '%s'..."),
               {sources::kAgentDisplayName});
        sources::StartNamedService(sources::kAgentServiceName);
        Hooks_.Later(5000, [this] {
            // A session opened meanwhile is left alone.
            if (!InSession())
                ConnectSession(true);
        });
    } else {
        Hooks_.Later(500, [this] {
            if (InSession())
                return;
            // Makes the next connect skip the agent and use the modules in process.
            PreferredMode_ = TConnectionMode::LocalModules;
            ConnectSession(true);
        });
    }
}

// The module numbers become -2 even without a source, so nothing later asks for a module released
// or never given.
void TLiveSession::ReleaseModules(int timeoutMs) {
    if (Source_) {
        Source_->ReleaseModule(TModuleKind::System, SystemModule_, timeoutMs);
        Source_->ReleaseModule(TModuleKind::Hardware, HardwareModule_, timeoutMs);
    }
    SystemModule_ = -2;
    HardwareModule_ = -2;
    SensorModule_ = -2;
    CurrentModule_ = -1;
}

void TLiveSession::DisconnectSession() {
    // The timer stops first so no update runs against a channel that is going.
    RunTimer(false);
    Collecting_ = false;
    // Released while the channel is still open, since the release has to reach the source.
    ReleaseModules(Timeout() / 3);
    // The controllers' sessions end with the session, and the library goes with them.
    if (Oob_)
        Oob_->Release();
    for (int& number : OobModules_)
        number = -2;
    if (Source_) {
        Source_->Close();
        Source_.reset();
    }
    // Read before Mode_ is reset below.
    if (Mode_ == TConnectionMode::RemoteHost)
        Status(OSTERO_TR_NOOP("Messages", "Disconnected..."));
    else
        Status({});
    Mode_ = TConnectionMode::None;
    // Bumps the generation, so every running loop stops touching the old nodes.
    ClearTree();
    // Told last, once the session is idle and empty.
    Changed();
}

// --- Live entries

void TLiveSession::NodeSelected(TTreeNode* node) {
    // The selections that CollectLiveTree makes while it runs are not treated as the user's.
    if (Collecting_)
        return;
    // No selection: the live updates stop.
    if (node == nullptr) {
        RunTimer(false);
        return;
    }
    if (View_.CompareMode()) {
        // Shows the root entry's text; a category stands for itself.
        TTreeNode* entry = node->Level() == 0 ? node : node->AncestorAtLevel(1);
        Status("%s", {entry->Text()});
        return;
    }
    const int32_t category = node->AncestorAtLevel(0)->ImageCode();
    // Later fetches, refreshes and expansions use this module.
    CurrentModule_ = ModuleOfCategory(category);
    // The agent's modules and the agent itself can be configured; the modules inside the
    // program have nothing to configure.
    const bool configurable =
        category == report::kCategoryBasic || category == report::kCategoryHardware ||
        category == report::kCategorySystem || category == report::kCategorySensors;
    // A tree kept for a comparison still offers the settings of the local agent it came from;
    // a remote host is configured through its connection, which ended with the session.
    const TConnectionMode from = InSession() ? Mode_ : KeptTreeMode_;
    // Settings are offered only for the four configurable categories, and only for a local agent
    // (in session or kept) or for a remote host while its session is open.
    if (Hooks_.ConfigEnabled)
        Hooks_.ConfigEnabled(configurable &&
                             (from == TConnectionMode::LocalAgent ||
                              (InSession() && from == TConnectionMode::RemoteHost)));
    TTreeNode* root = RootEntryOf(node);
    TAddRootInfo* info =
        CurrentModule_ >= 0 && root != nullptr ? RootInfo(CurrentModule_, root->Index()) : nullptr;
    if (info != nullptr) {
        // The timer runs only for a live entry whose root is expanded.
        RunTimer(info->Kind == TRootKind::Live && View_.Expanded(root));
        if (info->Kind == TRootKind::Empty)
            Status("%s: %s", {node->Text(),
                              Translate(OSTERO_TR_NOOP("Captions", "No information available"))});
        else
            Status("%s", {node->Text()});
    } else {
        RunTimer(false);
        Status("%s", {node->Text()});
    }
}

// Fetches the selected root entry when it still needs its lines; false when nothing was fetched,
// true once a fetch ran, even a failed one.
bool TLiveSession::LoadEntryOnDemand() {
    TTreeNode* node = View_.Selected();
    if (CurrentModule_ < 0 || node == nullptr || View_.CompareMode() || Busy())
        return false;
    const bool sensors = CurrentModule_ == SensorModule_;
    // A root entry sits at level 1, except the sensors category, which is its own entry at level
    // 0.
    if (node->Level() != (sensors ? 0 : 1))
        return false;
    TAddRootInfo* info = RootInfo(CurrentModule_, node->Index());
    // No fetch while the selection moves upward.
    if (info == nullptr || !WantsFetch(*node, *info) || View_.SelectionMovedUp())
        return false;

    if (Hooks_.WaitCursor)
        Hooks_.WaitCursor(true);
    Status("%s", {info->Key});
    View_.SetPainting(false);
    // Collapses the children of the tree's first node before the fetch.
    if (TTreeNode* first = Doc_.Tree.First()) {
        for (size_t i = 0; i < first->ChildCount(); ++i)
            View_.SetExpanded(first->Child(i), false);
    }
    const uint64_t generation = Generation_;
    const bool fetched = FetchEntry(node, CurrentModule_);
    // The session or tree may have gone during the fetch: `node` may no longer exist, so only the
    // view's state is restored.
    if (CurrentModule_ == -1 || !InSession() || Generation_ != generation) {
        View_.SetPainting(true);
        if (Hooks_.WaitCursor)
            Hooks_.WaitCursor(false);
        return true;
    }
    if (node->ChildCount() > 0)
        View_.SetExpanded(node, true);
    View_.SetPainting(true);
    // An entry counts as filled by children or by an attached object.
    if (node->ChildCount() > 0 || node->Object() != nullptr) {
        Status("%s", {node->Text()});
        RunTimer(info->Kind == TRootKind::Live);
    } else {
        Status("%s: %s",
               {node->Text(), Translate(OSTERO_TR_NOOP("Captions", "No information available"))});
        // Only an answer that really was empty marks the entry as empty; after a failed fetch
        // the next click asks again.
        if (fetched && info->Kind != TRootKind::OnDemand)
            info->Kind = TRootKind::Empty;
    }
    if (Hooks_.WaitCursor)
        Hooks_.WaitCursor(false);
    return true;
}

// Fetches the selected entry's root entry again and restores selection, expansion and scroll when
// the answer has the same shape.
void TLiveSession::RefreshCurrentEntry() {
    TTreeNode* selected = View_.Selected();
    if (Busy() || CurrentModule_ == -1 || selected == nullptr || !InSession())
        return;
    const bool sensors = CurrentModule_ == SensorModule_;
    TTreeNode* root = RootEntryOf(selected);
    if (root == nullptr)
        return;
    TAddRootInfo* info = RootInfo(CurrentModule_, root->Index());
    if (info == nullptr)
        return;
    // The selection is stored as a position in tree order, since the fetch replaces the nodes: a
    // selected third child of the entry is found again at the same count from the top.
    const size_t position = AbsolutePosition(Doc_.Tree, selected);
    const bool selectedOpen = View_.Expanded(selected);
    int openChild = -1;
    for (size_t i = 0; i < selected->ChildCount(); ++i) {
        if (View_.Expanded(selected->Child(i))) {
            openChild = static_cast<int>(i);
            break;
        }
    }
    const size_t children = root->ChildCount();
    const bool rootOpen = View_.Expanded(root);
    const int scroll = View_.ScrollPos();

    if (Hooks_.WaitCursor)
        Hooks_.WaitCursor(true);
    Status("%s", {info->Key});
    View_.SetPainting(false);
    const uint64_t generation = Generation_;
    const bool ok = FetchEntry(root, CurrentModule_);
    if (InSession() && CurrentModule_ != -1 && Generation_ == generation) {
        // Only when the root has as many children as before; for the sensors also only after a
        // successful fetch.
        if ((ok || !sensors) && root->ChildCount() == children) {
            if (TTreeNode* again = NodeAtPosition(Doc_.Tree, position)) {
                View_.SetSelected(again);
                View_.SetExpanded(again, selectedOpen);
                // Only the first expanded child was recorded, and it is opened again only if the
                // new node has that many children.
                if (openChild >= 0 && static_cast<size_t>(openChild) < again->ChildCount())
                    View_.SetExpanded(again->Child(static_cast<size_t>(openChild)), true);
            }
            View_.SetExpanded(root, rootOpen);
        }
        View_.SetScrollPos(scroll);
    }
    View_.SetPainting(true);
    if (TTreeNode* now = View_.Selected())
        Status("%s", {now->Text()});
    if (Hooks_.WaitCursor)
        Hooks_.WaitCursor(false);
}

// Starts the timer when a live root entry is expanded and stops it when it is collapsed.
void TLiveSession::NodeExpanded(TTreeNode* node, bool expanded) {
    if (node == nullptr || View_.CompareMode() || CurrentModule_ < 0 || Busy())
        return;
    TTreeNode* root = RootEntryOf(node);
    // Only the live entry itself starts or stops its updates, not a group inside it.
    if (root == nullptr || root != node)
        return;
    TAddRootInfo* info = RootInfo(CurrentModule_, root->Index());
    if (info == nullptr || info->Kind != TRootKind::Live)
        return;
    RunTimer(expanded);
}

// The sensors module has its own enumeration; every other module, out-of-band ones included, goes
// through EnumerateSubEntries.
bool TLiveSession::FetchEntry(TTreeNode* entry, int module) {
    return module == SensorModule_ ? EnumerateSensors(entry) : EnumerateSubEntries(entry, module);
}

// An unfilled entry is fetched unless it is known to be empty; a filled one only when it is on
// demand or live, so a filled static entry is never asked again.
bool TLiveSession::WantsFetch(const TTreeNode& entry, const TAddRootInfo& info) {
    const bool filled = entry.ChildCount() > 0 || entry.Object() != nullptr;
    return !filled ? info.Kind != TRootKind::Empty
                   : (info.Kind == TRootKind::OnDemand || info.Kind == TRootKind::Live);
}

// Hardware entries change with the debug flag: the modules in process reconnect, an agent's
// hardware category is enumerated again; any other mode only stores the flag.
bool TLiveSession::SetDebugMode(bool on) {
    // The hardware category's entries may be held by the operation that runs.
    if (Busy())
        return false;
    DebugMode_ = on;
    if (Mode_ == TConnectionMode::LocalModules) {
        // The modules inside the program are asked again with the new flag.
        DisconnectSession();
        ConnectSession(true);
        return true;
    }
    if (Mode_ != TConnectionMode::LocalAgent && Mode_ != TConnectionMode::RemoteHost)
        return true;
    // Only the first hardware category is renewed.
    for (size_t i = 0; i < Doc_.Tree.TopCount(); ++i) {
        TTreeNode* hardware = Doc_.Tree.Top(i);
        if (hardware->ImageCode() != report::kCategoryHardware)
            continue;
        // Held while the category is rebuilt, because EnumerateRootEntries does not check Busy
        // itself.
        TFlag busy(Busy_);
        // Selecting the category first keeps the selection off the children about to be removed.
        View_.SetSelected(hardware);
        View_.SetExpanded(hardware, false);
        Edit().RemoveChildren(hardware);
        // EnumerateRootEntries reads CurrentModule_; the new infos overwrite the old ones from
        // position 0.
        CurrentModule_ = HardwareModule_;
        EnumerateRootEntries(hardware);
        break;
    }
    return true;
}

// --- Live comparison

bool TLiveSession::CollectLiveTree() {
    if (Busy())
        return false;
    RunTimer(false);
    // NodeSelected ignores the selections made below while this is set.
    TFlag collecting(Collecting_);
    TReportTree& tree = Doc_.Tree;
    const uint64_t generation = Generation_;
    const auto alive = [&] { return Generation_ == generation && InSession(); };
    for (size_t i = 0; i < tree.TopCount() && alive(); ++i) {
        TTreeNode* category = tree.Top(i);
        CurrentModule_ = ModuleOfCategory(category->ImageCode());
        if (CurrentModule_ < 0)
            continue; // test results, the sensor log and the like are compared as they stand
        const int module = CurrentModule_;
        View_.SetExpanded(category, true);
        std::vector<TTreeNode*> entries;
        // The sensors category is fetched as one entry; other categories' children are fetched one
        // by one.
        if (module == SensorModule_)
            entries.push_back(category);
        else
            for (size_t c = 0; c < category->ChildCount(); ++c)
                entries.push_back(category->Child(c));
        // A fetch replaces the children of its entry only, and nothing else may change the
        // tree meanwhile, so the other entries stay valid while the session lives.
        for (TTreeNode* entry : entries) {
            if (!alive())
                break;
            TAddRootInfo* info = RootInfo(module, entry->Index());
            if (info == nullptr || !WantsFetch(*entry, *info))
                continue;
            View_.SetSelected(entry);
            Status("%s", {info->Key});
            View_.SetPainting(false);
            FetchEntry(entry, module);
            View_.SetPainting(true);
        }
        // The category closes again only while the tree still exists.
        if (alive())
            View_.SetExpanded(category, false);
    }
    return alive();
}

// Ends the session but keeps the tree for a comparison; KeptTreeMode_ remembers the channel so
// NodeSelected can still offer its settings.
void TLiveSession::EndSessionKeepTree() {
    RunTimer(false);
    View_.SetSelected(nullptr);
    Collecting_ = false;
    if (InSession())
        ReleaseModules(Timeout());
    if (Oob_)
        Oob_->Release();
    for (int& number : OobModules_)
        number = -2;
    // A remote host's connection ends with the session; the local agent's channel stays open.
    if (Mode_ == TConnectionMode::RemoteHost && Source_) {
        Source_->Close();
        Source_.reset();
    }
    KeptTreeMode_ = Mode_;
    Mode_ = TConnectionMode::None;
    Status({});
}

// --- Export of the live tree

void TLiveSession::FillLiveContents(TReportTree& contents) {
    contents.Clear();
    TReportTree& tree = Doc_.Tree;
    for (size_t i = 0; i < tree.TopCount(); ++i) {
        TTreeNode* category = tree.Top(i);
        CurrentModule_ = ModuleOfCategory(category->ImageCode());
        TTreeNode* top = contents.AppendTop(category->Text(), category->ImageCode());
        top->SetStateIndex(report::kContentsChecked);
        const bool sensors = CurrentModule_ >= 0 && CurrentModule_ == SensorModule_;
        // The sensors category and any empty category go as a whole; an empty category without a
        // module stores -1, which GatherLiveData later finds no root info for.
        if (sensors || category->ChildCount() == 0) {
            std::unique_ptr<report::TReportInfo> info = report::LeadInto(*category);
            info->SourceNode = category;
            info->ModuleIndex = CurrentModule_;
            top->SetObject(std::move(info));
            continue;
        }
        // Properties right below a category (test results may have them) have no entry of
        // their own: the category goes as a whole, as it stands.
        if (report::HasPropertyChild(*category) && category->ChartObject() == nullptr) {
            top->SetObject(report::LeadInto(*category));
            continue;
        }
        // The category's own object (a chart) goes along; its root entries become the
        // contents children that can be chosen one by one.
        if (const report::TChartObject* chart = category->ChartObject()) {
            auto copy = std::make_unique<report::TChartObject>();
            copy->Chart = chart->Chart;
            top->SetObject(std::move(copy));
            continue;
        }
        for (size_t c = 0; c < category->ChildCount(); ++c) {
            TTreeNode* entry = category->Child(c);
            // Property lines below the category get no contents item.
            if (entry->Property() != nullptr)
                continue;
            TTreeNode* item = top->AppendChild(entry->Text(), entry->ImageCode());
            item->SetStateIndex(report::kContentsChecked);
            std::unique_ptr<report::TReportInfo> info = report::LeadInto(*entry);
            // Entries without a module, such as test results, get no source node and are exported
            // as they stand.
            if (CurrentModule_ >= 0) {
                info->SourceNode = entry;
                info->ModuleIndex = CurrentModule_;
            }
            item->SetObject(std::move(info));
        }
    }
}

// Fetches every checked contents item that leads to a live entry wanting its lines, reporting each
// key to `progress`; false as soon as a fetch fails or the session or tree ends.
bool TLiveSession::GatherLiveData(TReportTree& contents,
                                  const std::function<void(const std::string&)>& progress) {
    if (Busy())
        return false;
    const uint64_t generation = Generation_;
    for (TTreeNode* node = contents.First(); node != nullptr; node = node->NextInTree()) {
        report::TReportInfo* info = node->ReportInfo();
        if (node->StateIndex() != report::kContentsChecked || info == nullptr ||
            info->SourceNode == nullptr)
            continue;
        TTreeNode* source = info->SourceNode;
        // The module and position stored by FillLiveContents find the root information; a missing
        // one means nothing to fetch.
        TAddRootInfo* root = RootInfo(info->ModuleIndex, source->Index());
        if (root == nullptr || !WantsFetch(*source, *root))
            continue;
        if (progress)
            progress(root->Key);
        // Checked after `progress`, which may have let the session end.
        if (Generation_ != generation)
            return false;
        if (!FetchEntry(source, info->ModuleIndex) || !InSession() || Generation_ != generation)
            return false;
        // Points the contents item at the freshly fetched lines; an entry without children gives
        // nullptr.
        info->Subtree = source->FirstChild();
        // As in LoadEntryOnDemand, a successful fetch with no answer marks the entry empty, except
        // an on-demand entry.
        if (source->ChildCount() == 0 && source->Object() == nullptr &&
            root->Kind != TRootKind::OnDemand)
            root->Kind = TRootKind::Empty;
    }
    return true;
}

// --- Connection picture

void TLiveSession::StepConnectionPicture(int step) {
    if (step >= 0) {
        PictureCounter_ = step;
        PictureFrame_ = step;
    } else {
        if (step == -1)
            ++PictureCounter_;
        PictureFrame_ = ConnectionPictureFrame(PictureCounter_);
        // Wraps the counter so the ticks repeat the cycle from counter 3.
        if (PictureCounter_ == 9)
            PictureCounter_ = 3;
    }
    // Only a session with another host shows its progress this way.
    if (Mode_ == TConnectionMode::RemoteHost && Hooks_.ConnectionPicture)
        Hooks_.ConnectionPicture(PictureFrame_);
}

// --- Remote hosts

bool TLiveSession::RemoteVariant() const {
    return Settings_.RemoteVariant ||
           !sources::FindInProgramFolder(sources::kRemoteQueryLibraryName, Settings_.ProgramFolder)
                .empty();
}

// Null outside a remote session, and also when the source is of another type.
TRemoteHostSource* TLiveSession::RemoteHost() const {
    return Mode_ == TConnectionMode::RemoteHost ? dynamic_cast<TRemoteHostSource*>(Source_.get())
                                                : nullptr;
}

void TLiveSession::ConnectRemote(bool showErrors) {
    // Set first so a device reached out of band only still counts as a remote session.
    Mode_ = TConnectionMode::RemoteHost;
    StepConnectionPicture(1);
    Status(OSTERO_TR_NOOP("Messages", "Connecting host %s..."),
           {Device_.Name.empty() ? Device_.AgentHost : Device_.Name});
    if (Device_.AgentHost.empty())
        return; // a device reached out of band only
    // Without a factory or a source the mode falls back to None.
    std::shared_ptr<TRemoteHostSource> remote = OpenRemote_ ? OpenRemote_(Settings_) : nullptr;
    if (!remote) {
        Mode_ = TConnectionMode::None;
        return;
    }
    remote->TimeoutMs = Timeout();
    remote->Tick = [this] { StepConnectionPicture(-1); };
    Source_ = remote;
    int32_t result = remote->ConnectHost(Device_.AgentHost, Port(), Timeout());
    // A failed first address is retried at the second one, when the device has one.
    if (result != 0 && !Device_.SecondAddress.empty()) {
        Status(OSTERO_TR_NOOP("Messages", "Connecting host %s..."), {Device_.SecondAddress});
        StepConnectionPicture(-1);
        result = remote->ConnectHost(Device_.SecondAddress, Port(), Timeout());
        // Every later command of the session goes to the address that answered.
        if (result == 0)
            Device_.AgentHost = Device_.SecondAddress;
    }
    // Without the library the authentication below reports it.
    if (result != 0 && result != platform::kErrorModNotFound) {
        RunError_ = static_cast<uint32_t>(result);
        // Asked now: the library still knows what this failure was (the fingerprints of a
        // changed certificate, the reason a connection was refused).
        RunErrorText_ = sources::QueryErrorText(RunError_, Settings_.ProgramFolder);
        remote->DisconnectHost();
        // Clearing the host makes the authentication and the agent steps of Connect skip it, while
        // out-of-band protocols may still reach the device.
        if (Device_.AgentHost != kThisComputerHost) {
            Device_.AgentHost.clear();
        } else {
            // This computer without remote access: its agent over shared memory when it
            // answers, else the modules inside the program.
            Source_.reset();
            Source_ = OpenSource_ ? OpenSource_(TConnectionMode::None, Settings_, *Sink_) : nullptr;
            Mode_ = Source_ ? Source_->Mode() : TConnectionMode::None;
        }
    }
    // A fallback to a local channel or a host that was given up needs no authentication.
    if (Mode_ != TConnectionMode::RemoteHost || Device_.AgentHost.empty())
        return;
    // A host that refused or was cancelled ends the session with its host cleared.
    if (!AuthenticateHost(showErrors)) {
        Device_.AgentHost.clear();
        DisconnectSession();
        return;
    }
    std::string name;
    const TSourceResult named = remote->ComputerName(name);
    // Without a name the session goes on under the name it was chosen by.
    if (!named.Ok()) {
        if (showErrors)
            ShowResult(named);
        return;
    }
    // "NAME (details)" names the device NAME.
    const size_t open = name.rfind('(');
    if (open != std::string::npos)
        name.erase(open);
    const size_t first = name.find_first_not_of(" \t");
    const size_t last = name.find_last_not_of(" \t");
    // A host without a name keeps the one it was chosen by.
    if (first != std::string::npos)
        Device_.Name = name.substr(first, last - first + 1);
}

// Tries the stored password first and asks for another until the host accepts or the dialog is
// cancelled; false on a failed query, a cancel or a session that ended.
bool TLiveSession::AuthenticateHost(bool showErrors) {
    TRemoteHostSource* remote = RemoteHost();
    if (remote == nullptr)
        return false;
    // Typed into the dialog, the password serves the rest of the session.
    std::string& password = Device_.AgentPassword;
    for (;;) {
        bool accepted = false;
        const TSourceResult result = remote->Authenticate(password, accepted);
        if (!result.Ok()) {
            if (showErrors)
                ShowResult(result);
            return false;
        }
        if (accepted)
            return true;
        // A first prompt for an empty password carries no message; after a refused one it says the
        // password is invalid.
        const std::string message =
            password.empty() ? std::string()
                             : std::string(OSTERO_TR_NOOP("Captions", "Password is invalid..."));
        // Only an answer of 1 from the dialog tries again.
        if (!Hooks_.PasswordDialog ||
            Hooks_.PasswordDialog(Translate(message), nullptr, password) != 1) {
            // Tells Connect that the user cancelled, so no general failure message follows.
            Cancelled_ = true;
            return false;
        }
        // The dialog may have let the session end meanwhile.
        remote = RemoteHost();
        if (remote == nullptr)
            return false;
    }
}

// After a reconnect to the host, asks for the hardware and system modules again under their old
// numbers; if any fails or comes back under another number, the session is rebuilt from scratch.
void TLiveSession::RebindModules() {
    const std::shared_ptr<TInfoSource> source = Source_;
    if (!source || Mode_ != TConnectionMode::RemoteHost)
        return;
    if (!Settings_.LanguageCode.empty())
        source->SetLanguage(Settings_.LanguageCode);
    bool moved = false;
    // A module that was never given a number is skipped.
    for (const auto& [kind, number] : {std::pair{TModuleKind::Hardware, HardwareModule_},
                                       std::pair{TModuleKind::System, SystemModule_}}) {
        if (number < 0)
            continue;
        int again = -2;
        const TSourceResult result = source->InitModule(kind, number, true, again);
        moved |= !result.Ok() || again != number;
    }
    if (!moved)
        return;
    // The tree's entries were numbered for modules this connection does not have.
    DisconnectSession();
    ConnectSession(true);
}

void TLiveSession::EnableRemoteDesktop() {
    TRemoteHostSource* remote = RemoteHost();
    if (remote == nullptr || Device_.AgentHost.empty() || Busy())
        return;
    // Held so the source survives the call even if the session drops it meanwhile.
    const std::shared_ptr<TInfoSource> keep = Source_;
    const TSourceResult result = remote->EnableRemoteDesktop();
    if (!result.Ok())
        ShowResult(result);
}

// Closes the host connection for the time of the dialog and connects again afterwards; true
// whenever it was tried, false when there was no remote session or another operation ran.
bool TLiveSession::ConfigureRemoteHost(const std::function<void()>& dialog) {
    TRemoteHostSource* remote = RemoteHost();
    if (remote == nullptr || Device_.AgentHost.empty() || Busy())
        return false;
    const std::shared_ptr<TInfoSource> keep = Source_;
    remote->DisconnectHost();
    if (dialog)
        dialog();
    const int32_t result = remote->ConnectHost(Device_.AgentHost, Port(), Timeout());
    // A reconnect that fails reports the error and ends the session with the host cleared.
    if (result != 0) {
        ShowQueryError(static_cast<uint32_t>(result), {});
        Device_.AgentHost.clear();
        DisconnectSession();
        return true;
    }
    // Unlike a connect, a failed or cancelled authentication leaves the host as it is.
    if (AuthenticateHost(true))
        RebindModules();
    return true;
}

// --- Out-of-band sources

sources::TOutOfBand& TLiveSession::OutOfBand() {
    if (!Oob_)
        Oob_ = std::make_unique<sources::TOutOfBand>(Settings_.ProgramFolder);
    return *Oob_;
}

// Finds the protocol whose slot holds `module`; released slots hold -2 and never match a
// non-negative number.
bool TLiveSession::OobProtocolOf(int module, sources::TOobProtocol& protocol) const {
    if (module < 0)
        return false;
    for (const sources::TOobProtocol candidate :
         {sources::TOobProtocol::IAmt, sources::TOobProtocol::Ipmi, sources::TOobProtocol::Snmp})
        if (OobModules_[static_cast<int>(candidate)] == module) {
            protocol = candidate;
            return true;
        }
    return false;
}

// Answers a reference, so ConnectOutOfBand can switch a protocol to the second address or clear
// it.
std::string& TLiveSession::OobHost(sources::TOobProtocol protocol) {
    switch (protocol) {
    case sources::TOobProtocol::IAmt:
        return Device_.IamtHost;
    case sources::TOobProtocol::Ipmi:
        return Device_.IpmiHost;
    case sources::TOobProtocol::Snmp:
        break;
    }
    return Device_.SnmpHost;
}

// Any protocol other than iAMT uses the IPMI fields; true only when the dialog answers 1.
bool TLiveSession::AskOobCredentials(sources::TOobProtocol protocol, const std::string& message) {
    const bool iamt = protocol == sources::TOobProtocol::IAmt;
    // Typed into the dialog, the credentials serve the rest of the session.
    std::string& user = iamt ? Device_.IamtUser : Device_.IpmiUser;
    std::string& password = iamt ? Device_.IamtPassword : Device_.IpmiPassword;
    return Hooks_.PasswordDialog &&
           Hooks_.PasswordDialog(message.empty() ? std::string() : Translate(message), &user,
                                 password) == 1;
}

// The text of the code is asked from the library named by the program folder.
void TLiveSession::ShowOobError(sources::TOobProtocol protocol, uint32_t code) {
    const char* format =
        protocol == sources::TOobProtocol::IAmt
            ? OSTERO_TR_NOOP("Messages", "Error in iAMT query to remote host '%s'. %s")
        : protocol == sources::TOobProtocol::Ipmi
            ? OSTERO_TR_NOOP("Messages", "Error in IPMI query to remote host '%s'. %s")
            : OSTERO_TR_NOOP("Messages", "Error in SNMP query to remote host '%s'. %s");
    Error(format, {Device_.Name, sources::QueryErrorText(code, Settings_.ProgramFolder)});
}

// Pings the device's controller for `protocol` and, when it answers, numbers a module for it and
// enumerates its root entries under a new category.
void TLiveSession::ConnectOutOfBand(sources::TOobProtocol protocol) {
    std::string& host = OobHost(protocol);
    if (host.empty())
        return;
    static const char* const scanning[] = {OSTERO_TR_NOOP("Messages", "Scanning iAMT information"),
                                           OSTERO_TR_NOOP("Messages", "Scanning IPMI information"),
                                           OSTERO_TR_NOOP("Messages", "Scanning SNMP information")};
    static const int32_t categories[] = {report::kCategoryIamt, report::kCategoryIpmi,
                                         report::kCategorySnmp};
    // The same slot picks the status text, the category code and the module slot of the protocol.
    const int slot = static_cast<int>(protocol);
    Status(scanning[slot]);
    uint32_t reached = OutOfBand().Ping(protocol, host);
    if (reached != sources::kQueryOk && !Device_.SecondAddress.empty()) {
        reached = OutOfBand().Ping(protocol, Device_.SecondAddress);
        // Every later call of the session goes to the address that answered.
        if (reached == sources::kQueryOk)
            host = Device_.SecondAddress;
    }
    // A device that did not answer loses its host for this protocol, so later calls of the session
    // skip it.
    if (reached != sources::kQueryOk) {
        host.clear();
        return;
    }
    // Set even when no agent answered, so the tree's entries count as a remote session.
    Mode_ = TConnectionMode::RemoteHost;
    const bool iamt = protocol == sources::TOobProtocol::IAmt;
    // iAMT and IPMI need a password; a cancelled dialog adds no category.
    if (protocol != sources::TOobProtocol::Snmp &&
        (iamt ? Device_.IamtPassword : Device_.IpmiPassword).empty() &&
        !AskOobCredentials(protocol, {}))
        return;
    TTreeNode* category = AddCategory(categories[slot]);
    StepConnectionPicture(-1);
    // The next module number after those given out, e.g. 3 after hardware 0, system 1 and sensors
    // 2.
    OobModules_[slot] = ++CurrentModule_;
    const uint64_t generation = Generation_;
    // CurrentModule_ now names the out-of-band module, so EnumerateRootEntries takes its
    // out-of-band path.
    EnumerateRootEntries(category);
    // A source that gave no entries leaves no empty category behind.
    if (Generation_ == generation && category->ChildCount() == 0)
        Edit().Remove(category);
}

// Reads the root list of an out-of-band protocol, asking for new credentials as long as the
// library reports them invalid and the dialog is confirmed, and appends the entries to `category`.
void TLiveSession::EnumerateOobRoots(TTreeNode* category, sources::TOobProtocol protocol) {
    const int module = CurrentModule_;
    const bool iamt = protocol == sources::TOobProtocol::IAmt;
    const std::string& user = iamt ? Device_.IamtUser : Device_.IpmiUser;
    const std::string& password = iamt ? Device_.IamtPassword : Device_.IpmiPassword;
    std::vector<std::string> lines;
    for (;;) {
        const uint32_t result =
            OutOfBand().RootInfos(protocol, OobHost(protocol), user, password, lines);
        if (result == sources::kQueryOk)
            break;
        if (protocol != sources::TOobProtocol::Snmp &&
            result == sources::OobCredentialsCode(protocol)) {
            if (AskOobCredentials(protocol,
                                  OSTERO_TR_NOOP("Captions", "Username or password is invalid...")))
                continue;
            return;
        }
        ShowOobError(protocol, result);
        return;
    }
    TReportTree scratch;
    TTreeNode* holder = scratch.AppendTop({});
    std::vector<std::unique_ptr<TAddRootInfo>> infos;
    // The library numbers its roots by their lines; at most 127 of them are used.
    for (size_t i = 0; i < lines.size() && i < static_cast<size_t>(sources::kMaxRootEntries); ++i) {
        sources::TAnswerRoot root;
        if (sources::ParseRootListLine(lines[i], root) != sources::TLineStatus::Entry)
            continue;
        AddNode(scratch, holder, root.ImageCode, 0, root.Name, 1);
        auto info = std::make_unique<TAddRootInfo>();
        info->Kind = report::RootKindOf(root.Kind);
        info->Sorted = root.Sorted;
        info->Key = root.Key;
        info->SourceIndex = static_cast<int32_t>(i);
        infos.push_back(std::move(info));
    }
    // Appended after existing children, like EnumerateRootEntries, so the stored infos line up
    // with the new nodes.
    const size_t first = category->ChildCount();
    for (size_t i = 0; i < infos.size(); ++i)
        StoreRootInfo(module, first + i, std::move(infos[i]));
    Edit().Insert(category, *holder);
}

} // namespace ostero::session
