/*
 * Starts real out-of-band peers for tests as child processes on loopback and reports where they
 * listen. FreeLoopbackPort picks a port, and TPeerProcess forks and execs a program with its
 * output sent to a log or a pipe, ending it with SIGTERM and then SIGKILL. WriteFile and ReadFile
 * move configuration and results through the test folder. TIpmiSimulator and TSnmpAgent write
 * their configuration, start their program and poll until their UDP port is taken, while
 * TWsmanResponder reads its port from the script's first line of output. Host() means something
 * only after a successful Start, and each wrapper's process ends with it through TPeerProcess.
 */
#pragma once
// The real peers of the out-of-band tests, each started by the test on loopback and stopped
// with it: ipmi_sim (openipmi) with a LAN channel, sensors with thresholds, a FRU inventory and a
// chassis whose power a small script keeps in a file; snmpd with a configuration of the test's
// own; and the WS-Management responder of tests/peers for Intel AMT. Credentials go through
// files and the environment, never through a command line.

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ostero::testing {

// A port of 127.0.0.1 that is free now.
inline int FreeLoopbackPort(int type) {
    // Binding to port 0 lets the kernel choose a free port, which getsockname reads back. The
    // socket is closed before returning, so the port is only known to be free at the moment of the
    // call, and the peer must bind it soon after.
    const int fd = ::socket(AF_INET, type, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// True only when the file exists and this process may execute it.
inline bool ProgramInstalled(const std::string& path) {
    return ::access(path.c_str(), X_OK) == 0;
}

// A child process of the test; it dies with the test.
class TPeerProcess {
public:
    // Destruction stops the child, so a peer object going out of scope leaves no process running.
    ~TPeerProcess() { Stop(); }
    // `outFd`: receives the child's standard output when not null.
    bool Start(const std::vector<std::string>& argv, const std::string& log, int* outFd = nullptr,
               const std::vector<std::pair<std::string, std::string>>& env = {}) {
        // The pipe is made only when the caller wants the output; its read end goes to the caller
        // through `outFd`.
        int pipeFds[2] = {-1, -1};
        if (outFd != nullptr && ::pipe(pipeFds) != 0)
            return false;
        Pid_ = ::fork();
        // In the child, PR_SET_PDEATHSIG kills it if the test dies, and setpgid gives it a process
        // group of its own. The environment entries are set before exec, so credentials reach the
        // program without appearing in its arguments.
        if (Pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::setpgid(0, 0);
            for (const auto& [name, value] : env)
                ::setenv(name.c_str(), value.c_str(), 1);
            // Standard error always goes to the log, truncated at each start. Standard output goes
            // to the pipe when one was asked for and to the same log otherwise, and standard input
            // reads /dev/null.
            const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(logFd, STDERR_FILENO);
            if (outFd != nullptr) {
                ::dup2(pipeFds[1], STDOUT_FILENO);
                ::close(pipeFds[0]);
            } else {
                ::dup2(logFd, STDOUT_FILENO);
            }
            const int null = ::open("/dev/null", O_RDONLY);
            ::dup2(null, STDIN_FILENO);
            // execv does not search PATH, so argv[0] must be a full path; 127 is the exit status
            // when the program cannot be run.
            std::vector<char*> args;
            for (const std::string& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        // The parent drops the write end, so reads on the returned descriptor see end of file once
        // the child and anything holding its output have exited.
        if (outFd != nullptr) {
            ::close(pipeFds[1]);
            *outFd = pipeFds[0];
        }
        // A failed fork leaves Pid_ at -1, which makes this false and Stop a no-op.
        return Pid_ > 0;
    }
    // Sends SIGTERM first, then polls up to 100 times 20 ms apart (about 2 seconds) before SIGKILL
    // and a blocking wait. Pid_ is reset so a second Stop, including the destructor's, does
    // nothing.
    void Stop() {
        if (Pid_ <= 0)
            return;
        ::kill(Pid_, SIGTERM);
        int status = 0;
        for (int i = 0; i < 100 && ::waitpid(Pid_, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // This returns 0 only if the child is still alive; if the loop already reaped it, waitpid
        // fails instead and no SIGKILL is sent.
        if (::waitpid(Pid_, &status, WNOHANG) == 0) {
            ::kill(Pid_, SIGKILL);
            ::waitpid(Pid_, &status, 0);
        }
        Pid_ = -1;
    }
    // waitpid with WNOHANG returns 0 only while the child lives, and a call that finds it exited
    // also reaps it.
    bool Running() {
        int status = 0;
        return Pid_ > 0 && ::waitpid(Pid_, &status, WNOHANG) == 0;
    }

private:
    pid_t Pid_ = -1;
};

// The temporary stream is flushed and closed at the end of its statement, before the mode is
// applied. The mode replaces the file's permissions: 0600 by default, 0700 for the chassis script.
inline void WriteFile(const std::filesystem::path& path, const std::string& text, int mode = 0600) {
    std::ofstream(path, std::ios::trunc) << text;
    std::filesystem::permissions(path, static_cast<std::filesystem::perms>(mode));
}

// A file that does not exist yields an empty string, for example PowerLog before anything has been
// set.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// ipmi_sim with one BMC at 0x20: user "admin" with the password of the test, MD5 over IPMI 1.5.
class TIpmiSimulator {
public:
    static constexpr const char* kProgram = "/usr/bin/ipmi_sim";
    static bool Installed() { return ProgramInstalled(kProgram); }

    // The state subfolder is made here because Start passes it to ipmi_sim with -s.
    TIpmiSimulator(std::filesystem::path folder, std::string user, std::string password)
        : Folder_(std::move(folder)), User_(std::move(user)), Password_(std::move(password)) {
        std::filesystem::create_directories(Folder_ / "state");
    }

    // `sensors` temperature sensors with thresholds; the chassis powered on when `on`.
    bool Start(int sensors, bool on = true) {
        // A UDP port, because lan.conf below binds the LAN channel to it on 127.0.0.1.
        Port_ = FreeLoopbackPort(SOCK_DGRAM);
        // The power file is the chassis state: the script reads it on a get of power and rewrites
        // it on a set. For example, setting power 0 writes 0 to the file and appends "power 0" to
        // power.log; every pair that is set is appended to that log, power or not.
        WriteFile(Folder_ / "power", on ? "1\n" : "0\n");
        // The chassis control program: "get power" and "set power N" on a file.
        WriteFile(
            Folder_ / "chassis.sh",
            "#!/bin/sh\nstate='" + (Folder_ / "power").string() +
                "'\nmc=$1; op=$2; shift 2\ncase $op in\n"
                "  get) for p in \"$@\"; do case $p in power) echo \"power:$(cat \"$state\")\";;"
                " *) echo \"$p:0\";; esac; done;;\n"
                "  set) while [ $# -gt 1 ]; do [ \"$1\" = power ] && echo \"$2\" > \"$state\";"
                " echo \"$1 $2\" >> \"$state.log\"; shift 2; done;;\nesac\n",
            0700);
        // The user's name and password go into this file, as user 2, so they never appear on
        // ipmi_sim's command line.
        WriteFile(Folder_ / "lan.conf",
                  "name \"ostero-test\"\nset_working_mc 0x20\n  chassis_control \"" +
                      (Folder_ / "chassis.sh").string() +
                      " 0x20\"\n  startlan 1\n    addr 127.0.0.1 " + std::to_string(Port_) +
                      "\n    priv_limit admin\n"
                      "    allowed_auths_callback none md2 md5 straight\n"
                      "    allowed_auths_user none md2 md5 straight\n"
                      "    allowed_auths_operator none md2 md5 straight\n"
                      "    allowed_auths_admin none md2 md5 straight\n"
                      "    guid a123456789abcdefa123456789abcdef\n  endlan\n"
                      "  user 2 true \"" +
                      User_ + "\" \"" + Password_ + "\" admin 10 none md2 md5 straight\n");
        // The commands run in the order written: the controller first, then one group per sensor,
        // the FRU data and a single event-log entry, with mc_enable last.
        std::string commands = "mc_setbmc 0x20\n"
                               "mc_add 0x20 0 no-device-sdrs 0x23 9 8 0x9f 0x1291 0xf02\n"
                               "sel_enable 0x20 1000 0x0a\n";
        // Each sensor gets one main_sdr_add, sensor_add and sensor_set_value group; zero sensors
        // adds none.
        for (int i = 0; i < sensors; ++i)
            commands += SensorCommands(i);
        commands += "mc_add_fru_data 0x20 0 " + FruBytes() + "\n";
        commands += "sel_add 0x20 0x02 0x00 0x00 0x00 0x00 0x20 0x00 0x04 0x01 0x01 0x01 0x07 "
                    "0x50 0x5a\nmc_enable 0x20\n";
        WriteFile(Folder_ / "commands", commands);
        // ipmi_sim's standard output and error both go to ipmi_sim.log, which Log() returns.
        if (!Process_.Start({kProgram, "-c", (Folder_ / "lan.conf").string(), "-f",
                             (Folder_ / "commands").string(), "-s", (Folder_ / "state").string(),
                             "-n"},
                            (Folder_ / "ipmi_sim.log").string()))
            return false;
        // Serving once the LAN port is bound.
        for (int i = 0; i < 250; ++i) {
            // Up to 250 polls 20 ms apart, about 5 seconds; a process that has exited ends the
            // wait at once.
            if (Bound())
                return true;
            if (!Process_.Running())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    void Stop() { Process_.Stop(); }
    std::string Host() const { return "127.0.0.1:" + std::to_string(Port_); }
    // "1" or "0" as the chassis control program last set it.
    std::string Power() const {
        // Returns the first line without its newline, so a file holding "1" and a line break gives
        // "1".
        std::string text = ReadFile(Folder_ / "power");
        return text.substr(0, text.find('\n'));
    }
    // Every "power N" the controller set, in order.
    std::string PowerLog() const { return ReadFile(Folder_ / "power.log"); }
    std::string Log() const { return ReadFile(Folder_ / "ipmi_sim.log"); }

    // Sensor i reads 30 + i (degrees C): lower critical 5, upper non-critical 80, upper
    // critical 90, upper non-recoverable 100.
    static std::string SensorName(int i) { return "Temp " + std::to_string(i + 1); }

private:
    // A port counts as bound when this probe cannot bind it itself; the probe's socket is closed
    // at once, so it never holds the port.
    bool Bound() const {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(Port_));
        const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return !free;
    }
    // Masks to the low byte and prints two hex digits, so 5 becomes 0x05 and 0x1291 would become
    // 0x91; the buffer fits those four characters and the terminator.
    static std::string Hex(int value) {
        char text[8];
        std::snprintf(text, sizeof text, "0x%02x", value & 0xFF);
        return text;
    }
    // The sensor number is i + 1, so i = 0 gives sensor 0x01 named "Temp 1".
    static std::string SensorCommands(int i) {
        const int number = i + 1;
        const std::string name = SensorName(i);
        // The fixed bytes are used as written. The last of them ORs 0xC0 with the name's length,
        // and the name's characters follow it.
        std::vector<int> record = {number & 0xFF,
                                   number >> 8,
                                   0x51,
                                   0x01,
                                   0,
                                   0x20,
                                   0x00,
                                   number,
                                   0x03,
                                   0x01,
                                   0x67,
                                   0x68,
                                   0x01,
                                   0x01,
                                   0x80,
                                   0x0A,
                                   0x80,
                                   0x7A,
                                   0x3A,
                                   0x3A,
                                   0x00,
                                   0x01,
                                   0x00,
                                   0x00,
                                   0x01,
                                   0x00,
                                   0x00,
                                   0x00,
                                   0x00,
                                   0x00,
                                   0x00,
                                   0x1E,
                                   0x50,
                                   0x05,
                                   0xFF,
                                   0x00,
                                   100,
                                   90,
                                   80,
                                   0,
                                   5,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0xC0 | static_cast<int>(name.size())};
        for (const char c : name)
            record.push_back(c);
        // Byte 4 is set only after the name is appended, and it counts the bytes after the first
        // five. For "Temp 1", 48 fixed bytes plus 6 gives 54, so it holds 49.
        record[4] = static_cast<int>(record.size()) - 5;
        // The SDR line is followed by sensor_add and a reading of 30 + i through Hex, so a value
        // above 255 would wrap.
        std::string line = "main_sdr_add 0x20";
        for (const int byte : record)
            line += " " + Hex(byte);
        return line + "\nsensor_add 0x20 0 " + Hex(number) +
               " 0x01 0x01\nsensor_set_value 0x20 0 " + Hex(number) + " " + Hex(30 + i) + " 0\n";
    }
    // Common header, a board area (maker "Acme", product "Board 7", serial "BRD-123") and a
    // product area (maker "Acme", name "Server 9", serial "SRV-456").
    static std::string FruBytes() {
        // Each field becomes 0xC0 ORed with its length, then its characters, and 0xC1 follows the
        // last field. Zeros pad until one more byte would make a multiple of 8, byte 1 becomes the
        // area length in 8-byte units, and a final byte makes the whole area sum to 0 modulo 256.
        const auto area = [](std::vector<std::string> fields, std::vector<int> head) {
            std::vector<int> bytes = head;
            for (const std::string& field : fields) {
                bytes.push_back(0xC0 | static_cast<int>(field.size()));
                for (const char c : field)
                    bytes.push_back(c);
            }
            bytes.push_back(0xC1);
            while ((bytes.size() + 1) % 8 != 0)
                bytes.push_back(0);
            bytes[1] = static_cast<int>((bytes.size() + 1) / 8);
            int sum = 0;
            for (const int b : bytes)
                sum += b;
            bytes.push_back((0x100 - (sum & 0xFF)) & 0xFF);
            return bytes;
        };
        // Board: 6 head bytes and 27 field bytes, plus 0xC1, make 34. Padding brings this to 39,
        // the length is 5, and with the checksum the area is 40 bytes.
        const std::vector<int> board =
            area({"Acme", "Board 7", "BRD-123", "PN-1", ""}, {0x01, 0, 0x19, 0, 0, 0});
        // Product: 3 head bytes and 30 field bytes give the same 34, so it also ends at 40 bytes.
        const std::vector<int> product =
            area({"Acme", "Server 9", "M9", "v1", "SRV-456", "", ""}, {0x01, 0, 0x19});
        // Bytes 3 and 4 give where the areas start within `all`, in 8-byte units. The board starts
        // right after this 8-byte header, at 1, and the product at 1 + 40 / 8 = 6.
        std::vector<int> header = {0x01, 0, 0, 1, 1 + static_cast<int>(board.size()) / 8, 0, 0};
        int sum = 0;
        for (const int b : header)
            sum += b;
        // The header's last byte likewise makes its eight bytes sum to 0 modulo 256.
        header.push_back((0x100 - (sum & 0xFF)) & 0xFF);
        std::vector<int> all = header;
        all.insert(all.end(), board.begin(), board.end());
        all.insert(all.end(), product.begin(), product.end());
        // The byte count comes first: 8 + 40 + 40 gives "88 data", followed by each byte.
        std::string text = std::to_string(all.size()) + " data";
        for (const int b : all)
            text += " " + Hex(b);
        return text;
    }

    std::filesystem::path Folder_;
    std::string User_, Password_;
    int Port_ = 0;
    TPeerProcess Process_;
};

// snmpd on a loopback port, with the community of the test, its state kept in the test folder.
class TSnmpAgent {
public:
    static constexpr const char* kProgram = "/usr/sbin/snmpd";
    static bool Installed() { return ProgramInstalled(kProgram); }

    // The persist subfolder becomes SNMP_PERSISTENT_DIR in Start, keeping snmpd's state inside the
    // test folder.
    TSnmpAgent(std::filesystem::path folder, std::string community)
        : Folder_(std::move(folder)), Community_(std::move(community)) {
        std::filesystem::create_directories(Folder_ / "persist");
    }
    bool Start() {
        Port_ = FreeLoopbackPort(SOCK_DGRAM);
        WriteFile(Folder_ / "snmpd.conf",
                  "rocommunity " + Community_ +
                      " 127.0.0.1\nsysLocation Test rack 7\nsysContact ostero@test\n"
                      "sysName ostero-snmp\n");
        // -f keeps snmpd in the foreground, so the pid TPeerProcess waits on stays the daemon's.
        // -C with -c makes it read only this configuration, and it listens on the UDP port chosen
        // above. MIBS is set empty in its environment.
        if (!Process_.Start(
                {kProgram, "-f", "-C", "-c", (Folder_ / "snmpd.conf").string(), "-Lf",
                 (Folder_ / "snmpd.log").string(), "udp:127.0.0.1:" + std::to_string(Port_)},
                (Folder_ / "snmpd.err").string(), nullptr,
                {{"SNMP_PERSISTENT_DIR", (Folder_ / "persist").string()}, {"MIBS", ""}}))
            return false;
        // The same readiness probe as TIpmiSimulator::Bound, written inline: a taken port means
        // serving, an exited process means failure, and about 5 seconds is the limit.
        for (int i = 0; i < 250; ++i) {
            const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<uint16_t>(Port_));
            const bool free =
                ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            ::close(fd);
            if (!free)
                return true;
            if (!Process_.Running())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    std::string Host() const { return "127.0.0.1:" + std::to_string(Port_); }

private:
    std::filesystem::path Folder_;
    std::string Community_;
    int Port_ = 0;
    TPeerProcess Process_;
};

// The WS-Management responder of tests/peers: digest authentication with the test's account.
class TWsmanResponder {
public:
    TWsmanResponder(std::filesystem::path folder, std::string user, std::string password)
        : Folder_(std::move(folder)), User_(std::move(user)), Password_(std::move(password)) {
        std::filesystem::create_directories(Folder_);
    }
    // Out_ is the read end of the responder's standard output, kept open from Start until
    // destruction.
    ~TWsmanResponder() {
        if (Out_ >= 0)
            ::close(Out_);
    }
    // `cimPowerState`: the PowerState the controller reports (2 on, 8 off, ...).
    bool Start(int cimPowerState = 2, int instances = 2) {
        // The script is found under OSTERO_SOURCE_DIR, or relative to the working directory when
        // that is unset.
        const char* source = std::getenv("OSTERO_SOURCE_DIR");
        const std::string script =
            std::string(source ? source : ".") + "/tests/peers/wsman_responder.py";
        // The arguments are the record file, the power state and the instance count; the account
        // goes through WSMAN_USER and WSMAN_PASSWORD in the environment.
        if (!Process_.Start({"/usr/bin/python3", script, Record().string(),
                             std::to_string(cimPowerState), std::to_string(instances)},
                            (Folder_ / "responder.log").string(), &Out_,
                            {{"WSMAN_USER", User_}, {"WSMAN_PASSWORD", Password_}}))
            return false;
        // The first line of output is read a byte at a time, up to 16 bytes, as the port. If the
        // script exits without writing, the read sees end of file, atoi gives 0 and Start returns
        // false.
        std::string line;
        char c = 0;
        while (line.size() < 16 && ::read(Out_, &c, 1) == 1 && c != '\n')
            line += c;
        Port_ = std::atoi(line.c_str());
        return Port_ > 0;
    }
    std::string Host() const { return "127.0.0.1:" + std::to_string(Port_); }
    void Stop() { Process_.Stop(); }
    // This path is handed to the script on its command line; Requests() returns what the script
    // wrote there, or an empty string until it writes.
    std::filesystem::path Record() const { return Folder_ / "power-requests"; }
    std::string Requests() const { return ReadFile(Record()); }

private:
    std::filesystem::path Folder_;
    std::string User_, Password_;
    int Port_ = 0;
    int Out_ = -1;
    TPeerProcess Process_;
};

} // namespace ostero::testing
