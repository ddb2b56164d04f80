#pragma once
// Failed logins slowed down per source address. The first few failures cost nothing (a typing
// error), then each attempt from that address waits for its turn, and the turns drift apart
// twice as far with every failure. An attempt whose turn lies further ahead than a client
// would wait is refused at once, unchecked: guessing passwords from one address stays at a
// handful of tries per minute, while other addresses are served as before.

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace ostero::vigant {

class TLoginThrottle {
public:
    using TClock = std::chrono::steady_clock;
    using TMilliseconds = std::chrono::milliseconds;

    static constexpr int kFreeFailures = 3;
    static constexpr TMilliseconds kFirstDelay{500};
    static constexpr TMilliseconds kLongestDelay{60000};
    // The longest an attempt is kept waiting for its turn; beyond it, it is refused.
    static constexpr TMilliseconds kLongestWait{2000};
    // An address that failed no more for this long starts afresh.
    static constexpr std::chrono::minutes kForgetAfter{15};
    static constexpr size_t kMaxAddresses = 4096;

    struct TTurn {
        bool Refused = false;
        TMilliseconds Wait{0};     // how long to wait before checking the password
        int RetryAfterSeconds = 0; // when refused: when an attempt may be checked again
    };

    // The turn of one attempt from `address`. Every turn given must be followed by Failed or
    // Succeeded (refused ones excepted).
    TTurn Reserve(const std::string& address, TClock::time_point now = TClock::now());
    void Failed(const std::string& address, TClock::time_point now = TClock::now());
    void Succeeded(const std::string& address);

    // The spacing of attempts after `failures` failures (and attempts still being checked).
    static TMilliseconds Delay(int failures);

private:
    struct TEntry {
        int Failures = 0;
        int Pending = 0; // attempts with a turn whose result is not known yet
        TClock::time_point NextTurn{};
        TClock::time_point LastFailure{};
    };
    TEntry& EntryOf(const std::string& address, TClock::time_point now);

    std::mutex Mutex_;
    std::map<std::string, TEntry> Entries_;
};

} // namespace ostero::vigant
