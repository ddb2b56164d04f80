#include "LoginThrottle.h"

#include <algorithm>

namespace ostero::vigant {

TLoginThrottle::TMilliseconds TLoginThrottle::Delay(int failures) {
    if (failures <= kFreeFailures)
        return TMilliseconds(0);
    const int doublings = std::min(failures - kFreeFailures - 1, 20);
    return std::min<TMilliseconds>(kLongestDelay, kFirstDelay * (int64_t{1} << doublings));
}

TLoginThrottle::TEntry& TLoginThrottle::EntryOf(const std::string& address,
                                                TClock::time_point now) {
    auto found = Entries_.find(address);
    if (found != Entries_.end()) {
        TEntry& entry = found->second;
        if (entry.Pending == 0 && entry.Failures > 0 && now - entry.LastFailure > kForgetAfter)
            entry = TEntry();
        return entry;
    }
    // Bounded: many addresses (a scan) cannot grow the table without end. What goes first is
    // an address that is not being checked and failed longest ago.
    if (Entries_.size() >= kMaxAddresses) {
        auto oldest = Entries_.end();
        for (auto it = Entries_.begin(); it != Entries_.end(); ++it)
            if (it->second.Pending == 0 &&
                (oldest == Entries_.end() || it->second.LastFailure < oldest->second.LastFailure))
                oldest = it;
        if (oldest != Entries_.end())
            Entries_.erase(oldest);
    }
    return Entries_[address];
}

TLoginThrottle::TTurn TLoginThrottle::Reserve(const std::string& address, TClock::time_point now) {
    std::lock_guard lock(Mutex_);
    TEntry& entry = EntryOf(address, now);
    const TClock::time_point turn = std::max(now, entry.NextTurn);
    TTurn result;
    if (turn - now > kLongestWait) {
        result.Refused = true;
        result.RetryAfterSeconds = static_cast<int>(
            std::chrono::ceil<std::chrono::seconds>(turn - now - kLongestWait).count());
        return result;
    }
    result.Wait = std::chrono::ceil<TMilliseconds>(turn - now);
    // Once an address has failed, attempts made side by side take turns as if the ones before
    // them had failed too. Before that, logins in parallel (many viewers behind one address)
    // are free; the per-address connection limit bounds how many guesses that could be.
    ++entry.Pending;
    if (entry.Failures > 0)
        entry.NextTurn = turn + Delay(entry.Failures + entry.Pending);
    return result;
}

void TLoginThrottle::Failed(const std::string& address, TClock::time_point now) {
    std::lock_guard lock(Mutex_);
    TEntry& entry = EntryOf(address, now);
    entry.Pending = std::max(0, entry.Pending - 1);
    ++entry.Failures;
    entry.LastFailure = now;
    entry.NextTurn = std::max(entry.NextTurn, now + Delay(entry.Failures));
}

void TLoginThrottle::Succeeded(const std::string& address) {
    std::lock_guard lock(Mutex_);
    auto found = Entries_.find(address);
    if (found == Entries_.end())
        return;
    found->second.Pending = std::max(0, found->second.Pending - 1);
    // The right password from here: what went wrong before was this user's typing.
    found->second.Failures = 0;
    if (found->second.Pending == 0)
        Entries_.erase(found);
}

} // namespace ostero::vigant
