#pragma once
// The agent on the network: TCP with TLS 1.3, for viewers on other hosts, when the
// configuration file enables remote access (or `--listen` asks for it). Each connection has a
// thread and a TRemoteSession of its own. Bounded everywhere: the number of connections (in
// all and per address), the time to authenticate, the idle time, the length of a command.

#include "AgentConfig.h"
#include "RemoteSession.h"

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace ostero::remote {
class TTlsContext;
class TTlsStream;
} // namespace ostero::remote

namespace ostero::vigant {

class TAgentServer;

class TRemoteServer {
public:
    // `configFile`: the file the settings came from (the password is read again from it).
    TRemoteServer(TAgentServer& server, TRemoteSettings settings, std::string configFile);
    ~TRemoteServer();
    TRemoteServer(const TRemoteServer&) = delete;
    TRemoteServer& operator=(const TRemoteServer&) = delete;

    // What can fail, done before the agent detaches from its terminal: the key and certificate
    // (made at the first start), the TLS settings, the listening socket.
    bool Prepare(std::string& error);
    // Serves in threads of its own (after a fork, which threads would not survive).
    void Start();
    // Closes the listening socket and every connection, and waits for their threads.
    void Stop();

    // Where it listens ("0.0.0.0:2027", "[::]:2027"), the certificate's fingerprint.
    std::string Endpoint() const;
    int Port() const { return Port_; }
    const std::string& Fingerprint() const { return Fingerprint_; }

private:
    struct TConnection;
    void AcceptLoop();
    void Serve(const std::shared_ptr<TConnection>& connection);
    // Whether another connection from `address` may come in; counts it when so.
    bool Admit(const std::string& address);
    void Reap(bool all);

    TAgentServer& Server_;
    TRemoteAccess Access_;
    std::string ConfigFile_;
    std::unique_ptr<remote::TTlsContext> Context_;
    std::string Fingerprint_;
    int Listener_ = -1;
    int Wake_[2] = {-1, -1}; // a pipe that ends the accept loop
    std::string BoundAddress_;
    int Port_ = 0;
    std::atomic<bool> Stopping_{false};
    std::thread Acceptor_;
    std::mutex Mutex_;
    std::list<std::shared_ptr<TConnection>> Connections_;
};

// The configuration of `configFile` (the default file when `configFile` is empty, which may be
// missing), with `listen` ("[ADDRESS:]PORT", may be empty) overriding its address and turning
// remote access on. Null without `error` when remote access is off.
std::unique_ptr<TRemoteServer> MakeRemoteServer(TAgentServer& server, std::string configFile,
                                                const std::string& listen, std::string& error);

// `vigantd --set-password`: reads a new password from standard input (without echo on a
// terminal) and stores its hash in the configuration file. Answers the exit status.
int SetPasswordFromInput(std::string configFile);

} // namespace ostero::vigant
