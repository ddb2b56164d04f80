#pragma once
// A file descriptor owned by one object and closed when it goes.

#include <utility>

#include <unistd.h>

namespace ostero::platform {

class TUniqueFd {
public:
    explicit TUniqueFd(int fd = -1) : Fd_(fd) {}
    TUniqueFd(const TUniqueFd&) = delete;
    TUniqueFd& operator=(const TUniqueFd&) = delete;
    ~TUniqueFd() {
        if (Fd_ >= 0)
            ::close(Fd_);
    }
    int Get() const { return Fd_; }
    bool Valid() const { return Fd_ >= 0; }
    // Hands the descriptor over; the object owns none afterwards.
    int Release() { return std::exchange(Fd_, -1); }

private:
    int Fd_;
};

} // namespace ostero::platform
