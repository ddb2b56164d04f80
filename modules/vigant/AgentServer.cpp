#include "AgentServer.h"

#include "AgentCommands.h"
#include "CpuTopology.h"
#include "ModuleHost.h"
#include "ModuleKit.h"
#include "Virtualization.h"
#include "report/Vocabulary.h"
#include "sources/AgentProtocol.h"
#include "support/TextCodec.h"
#include "support/platform/Ipc.h"
#include "support/platform/Platform.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

namespace ostero::vigant {

namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz (1 socket, 4 cores, 8 threads)".
std::string ProcessorText() {
    const modules::TCpuTopology topology = modules::ReadCpuTopology();
    if (topology.Model.empty())
        return {};
    return topology.Model + " (" + modules::TopologyText(topology) + ")";
}

std::string UptimeText() {
    const std::string uptime = modules::ReadValue("/proc/uptime");
    if (uptime.empty())
        return {};
    return modules::FormatDuration(modules::ToNumber(uptime.substr(0, uptime.find('.'))));
}

// What free calls total: the memory the kernel can use.
std::string MemoryText() {
    for (const std::string& line : modules::SplitLines(modules::ReadText("/proc/meminfo", 65536)))
        if (modules::StartsWith(line, "MemTotal:"))
            return modules::FormatBytes(modules::ToNumber(line.substr(9)) * 1024) + " usable";
    return {};
}

} // namespace

TAgentServer::TAgentServer(std::string sharedFolder)
    : Modules_(std::make_unique<TModuleHost>(std::move(sharedFolder))) {}

TAgentServer::~TAgentServer() = default;

std::string TAgentServer::OverviewLines() {
    std::vector<std::string> lines;
    const auto add = [&lines](int code, int image, const std::string& name,
                              const std::string& value, uint32_t flags = 0) {
        if (!value.empty())
            lines.push_back(AnswerLine({std::to_string(code), std::to_string(image),
                                        name + "=" + value, std::to_string(flags)}));
    };
    const auto group = [&lines](int32_t category, const char* name) {
        lines.push_back(AnswerLine({"1", std::to_string(category), name}));
    };
    group(report::kCategorySystemOverview, "System Overview");
    add(report::tcBold, 70, "Computer name", platform::Platform().ComputerName());
    std::string os = Modules_->OsVersionText();
    if (os.empty())
        os = support::Utf8ToAnsi(platform::Platform().OsVersionFallbackText());
    add(report::tcBold, 55, "Operating system", os);
    add(report::tcBold, 70, "System", Modules_->SystemName());
    add(report::tcBold, 70, "Virtualization",
        modules::VirtualizationText(modules::DetectVirtualization()));
    add(report::tcBold, 11, "Processor", support::Utf8ToAnsi(ProcessorText()));
    add(report::tcBold, 12, "Memory", MemoryText());
    add(report::tcBold, 46, "Uptime", UptimeText(), report::nfVolatile);
    // The viewer adds its own entry below the last group.
    group(report::kCategoryProgramModules, "Program modules");
    add(report::tcBold, 69, "Taveric Vigant", "agent");
    for (const auto& [file, version] : Modules_->ModuleVersions())
        add(report::tcIndented, 52, file, version.empty() ? "present" : version);
    return JoinLines(lines);
}

std::string TAgentServer::SensorLines() {
    return JoinLines(Sensors_.Lines());
}

std::string TAgentServer::Execute(std::string_view text) {
    const std::lock_guard lock(Mutex_);
    const TAgentCommand command = ParseAgentCommand(text);
    switch (command.Kind) {
    case TCommandKind::InitializeDll: {
        std::string error;
        if (const auto number = Modules_->Initialize(command.Text, error))
            return std::to_string(*number);
        return error;
    }
    case TCommandKind::EnumRootInfos:
        return Modules_->RootInfoLine(command.Args[0], command.Args[1], command.Args[2] != 0);
    case TCommandKind::EnumSubInfos:
        return Modules_->SubInfoLine(command.Args[0], command.Args[1], command.Args[2]);
    case TCommandKind::EnumSubInfoLines:
        return Modules_->SubInfoBatch(command.Args[0], command.Args[1], command.Args[2],
                                      sources::kMaxAgentAnswer);
    case TCommandKind::DestroyDll:
        return Modules_->Destroy(command.Args[0]);
    case TCommandKind::Overview:
        return OverviewLines();
    case TCommandKind::EnumVigant:
        return SensorLines();
    case TCommandKind::SetLanguage:
        Language_ = command.Text;
        return "OK";
    case TCommandKind::GetComputerName:
        return platform::Platform().ComputerName();
    case TCommandKind::Authenticate:
        // The local channel is open to the users of this computer; no password is asked.
        return "OK";
    case TCommandKind::Reboot:
    case TCommandKind::Shutdown:
    case TCommandKind::EnableRemoteDesktop:
        return "Not available over the local channel";
    case TCommandKind::Malformed:
        return "Malformed command: " + std::string(text.substr(0, 200));
    case TCommandKind::Unknown:
        break;
    }
    return "Unknown command: " + std::string(text.substr(0, 200));
}

struct TAgentService::TObjects {
    std::unique_ptr<platform::TServerLock> ServerLock;
    std::unique_ptr<platform::TSharedBlock> Block;
    std::unique_ptr<platform::TNamedEvent> Exec;
    std::unique_ptr<platform::TNamedEvent> Done;
    std::unique_ptr<platform::TProcessLock> QueryLock;
};

bool TAgentService::Serve(TObjects& objects, std::string& error) {
    std::lock_guard lock(NamesLock_);
    if (Withdrawn_) {
        error = "the agent is ending";
        return false;
    }
    // Each object is taken over when it is the agent's and whole, and made afresh otherwise, so
    // a command a viewer left while the agent restarted is still served. The block comes last:
    // viewers take it for the sign that an agent serves, so everything else is there by then.
    if (!objects.QueryLock)
        objects.QueryLock = platform::ServeProcessLock(sources::kQueryLockName, Access_, &error);
    if (objects.QueryLock && (!objects.Exec || !objects.Exec->Intact()))
        objects.Exec = platform::ServeNamedEvent(sources::kAgentExecEventName, Access_, &error);
    if (objects.Exec && (!objects.Done || !objects.Done->Intact()))
        objects.Done = platform::ServeNamedEvent(sources::kAgentDoneEventName, Access_, &error);
    if (objects.Done && (!objects.Block || !objects.Block->Intact()))
        objects.Block = platform::ServeSharedBlock(sources::kAgentBlockName,
                                                   sources::kAgentBlockSize, Access_, &error);
    return objects.Block && objects.Exec && objects.Done && objects.QueryLock;
}

bool TAgentService::Open(std::string& error) {
    auto objects = std::make_shared<TObjects>();
    // Only one agent: decided in a folder nobody else can write, never on an object that every
    // viewer can open.
    objects->ServerLock =
        platform::TakeServerLock(RuntimeFolder_, sources::kAgentBlockName, &error);
    if (!objects->ServerLock || !Serve(*objects, error))
        return false;
    Objects_ = std::move(objects);
    return true;
}

void TAgentService::Run() {
    if (!Objects_)
        return;
    TObjects& objects = *Objects_;
    std::string command;
    std::string current;
    // Whether the objects must be looked at: when idle, and after an access failed. Another
    // process may have shrunk or replaced one; it is made whole before it is used again.
    bool check = true;
    while (!Stop_) {
        if (check) {
            std::string error;
            if (!objects.Block->Intact() || !objects.Exec->Intact() || !objects.Done->Intact()) {
                if (!Serve(objects, error)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    continue;
                }
            }
            check = false;
        }
        if (objects.Exec->Wait(200) != platform::TWaitResult::Signalled ||
            !objects.Block->ReadText(command)) {
            check = true;
            continue;
        }
        const std::string answer = sources::FrameAnswer(Server_.Execute(command));
        // A caller that gave up may have put a new command in meanwhile: its answer must not
        // be this one. The new command has set the event again and is served next.
        if (!objects.Block->ReadText(current)) {
            check = true;
            continue;
        }
        if (current != command)
            continue;
        if (objects.Block->WriteText(answer))
            objects.Done->Set();
        else
            check = true;
    }
}

void TAgentService::Withdraw() {
    std::lock_guard lock(NamesLock_);
    if (Withdrawn_ || !Objects_)
        return;
    Withdrawn_ = true;
    // Viewers see at once that no agent runs; nothing of it stays behind.
    platform::RemoveSharedBlock(sources::kAgentBlockName);
    platform::RemoveNamedEvent(sources::kAgentExecEventName);
    platform::RemoveNamedEvent(sources::kAgentDoneEventName);
    platform::RemoveProcessLock(sources::kQueryLockName);
}

void TAgentService::Close() {
    Withdraw();
    Objects_.reset();
}

} // namespace ostero::vigant
