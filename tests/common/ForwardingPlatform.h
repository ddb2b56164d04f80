/*
 * Wraps a real platform::TPlatform so that each call it overrides goes straight to that platform
 * and returns whatever the real one returns. A test subclasses it and overrides only the calls
 * whose results it wants to choose or observe. Registry, library, file, process, network-share and
 * service calls all pass through unchanged. TOpenRecorder is the subclass here: it replaces
 * ShellExecute with a recorder, while every other call still reaches the real platform.
 */
#pragma once
// The system's platform with every call passed on: a test derives from it and replaces the few
// calls it needs to provoke what a real system cannot be made to show.

#include "support/platform/Platform.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ostero::testing {

// Derived classes reach the real platform through the protected Real_, so an override can handle
// some cases itself and fall back to the real call for the rest.
class TForwardingPlatform : public platform::TPlatform {
public:
    // Only the reference is stored, so the real platform must outlive this object, and every
    // forwarded call acts on that same instance and any state it keeps.
    explicit TForwardingPlatform(platform::TPlatform& real) : Real_(real) {}

    bool RegKeyExists(platform::TRegistryHive h, const std::string& k) override {
        return Real_.RegKeyExists(h, k);
    }
    std::optional<std::string> RegReadString(platform::TRegistryHive h, const std::string& k,
                                             const std::string& n) override {
        return Real_.RegReadString(h, k, n);
    }
    std::vector<std::string> RegValueNames(platform::TRegistryHive h,
                                           const std::string& k) override {
        return Real_.RegValueNames(h, k);
    }
    std::vector<std::string> RegSubKeyNames(platform::TRegistryHive h,
                                            const std::string& k) override {
        return Real_.RegSubKeyNames(h, k);
    }
    bool RegCreateKey(platform::TRegistryHive h, const std::string& k) override {
        return Real_.RegCreateKey(h, k);
    }
    bool RegWriteString(platform::TRegistryHive h, const std::string& k, const std::string& n,
                        const std::string& v) override {
        return Real_.RegWriteString(h, k, n, v);
    }
    bool RegWriteDword(platform::TRegistryHive h, const std::string& k, const std::string& n,
                       uint32_t v) override {
        return Real_.RegWriteDword(h, k, n, v);
    }
    bool RegDeleteValue(platform::TRegistryHive h, const std::string& k,
                        const std::string& n) override {
        return Real_.RegDeleteValue(h, k, n);
    }
    bool RegDeleteKey(platform::TRegistryHive h, const std::string& k) override {
        return Real_.RegDeleteKey(h, k);
    }
    platform::TLibraryHandle LoadLibrary(const std::string& p) override {
        return Real_.LoadLibrary(p);
    }
    void* GetProcAddress(platform::TLibraryHandle l, const char* n) override {
        return Real_.GetProcAddress(l, n);
    }
    void FreeLibrary(platform::TLibraryHandle l) override { Real_.FreeLibrary(l); }
    int LastLibraryError() override { return Real_.LastLibraryError(); }
    std::string LastLibraryErrorDetail() override { return Real_.LastLibraryErrorDetail(); }
    std::string FindFileNoCase(const std::string& f, const std::string& n) override {
        return Real_.FindFileNoCase(f, n);
    }
    std::string ProgramPath() override { return Real_.ProgramPath(); }
    std::string SpecialFolder(int n) override { return Real_.SpecialFolder(n); }
    std::string TempFolder() override { return Real_.TempFolder(); }
    std::string ComputerName() override { return Real_.ComputerName(); }
    bool IsAdministrator() override { return Real_.IsAdministrator(); }
    bool IsWow64() override { return Real_.IsWow64(); }
    std::string SystemErrorText(int c) override { return Real_.SystemErrorText(c); }
    std::string OsVersionFallbackText() override { return Real_.OsVersionFallbackText(); }
    bool ShellExecute(const std::string& t) override { return Real_.ShellExecute(t); }
    int StartProgram(const std::string& p, const std::vector<std::string>& a) override {
        return Real_.StartProgram(p, a);
    }
    std::string LogonUserName() override { return Real_.LogonUserName(); }
    bool StartRemoteDesktopClient(const std::string& h) override {
        return Real_.StartRemoteDesktopClient(h);
    }
    bool IsNetworkPath(const std::string& p) override { return Real_.IsNetworkPath(p); }
    std::string ConnectNetworkShare(const std::string& s, const std::string& u,
                                    const std::string& p) override {
        return Real_.ConnectNetworkShare(s, u, p);
    }
    // The map is filled by the real platform through the same reference, so an override that wants
    // to supply its own version entries must write into `v` itself.
    bool ReadVersionSection(const std::string& p, std::map<std::string, std::string>& v) override {
        return Real_.ReadVersionSection(p, v);
    }
    platform::TServiceState ServiceState(const std::string& n) override {
        return Real_.ServiceState(n);
    }
    bool StartService(const std::string& n) override { return Real_.StartService(n); }

protected:
    // As a reference member it makes copy assignment of these classes ill-formed, while a
    // copy-constructed one forwards to the same real platform.
    platform::TPlatform& Real_;
};

// Records what the program hands to the desktop to open, instead of starting a program.
class TOpenRecorder : public TForwardingPlatform {
public:
    using TForwardingPlatform::TForwardingPlatform;
    // The real ShellExecute is never reached, so nothing is opened. Every target is appended,
    // duplicates included, and success is returned so the caller carries on as if the open worked.
    bool ShellExecute(const std::string& target) override {
        Opened.push_back(target);
        return true;
    }
    // Targets in call order; public so a test can read or clear it between steps.
    std::vector<std::string> Opened;
};

} // namespace ostero::testing
