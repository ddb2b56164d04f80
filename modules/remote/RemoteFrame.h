#pragma once
// The framing of the agent's TCP channel, inside TLS: one frame per command, one per answer.
//
//   length    4 bytes, big-endian: the number of bytes that follow (at least 5)
//   sequence  4 bytes, big-endian: the command's number; its answer repeats it
//   kind      1 byte: 'Q' a command, 'A' its answer, 'E' the host's error message instead
//   text      the command or the answer, Windows-1252, without a terminating zero
//
// Each side bounds the text it takes: the agent closes a connection that announces a command
// longer than kMaxCommandBytes, the viewer's side one that announces an answer longer than
// kMaxAnswerBytes. The length comes first, so a frame is refused before its text is read.
//
//   EncodeFrame(7, TFrameKind::Command, "GetComputerName")
//     = 00 00 00 14 | 00 00 00 07 | 'Q' | "GetComputerName"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ostero::remote {

inline constexpr int kDefaultPort = 2027;
inline constexpr size_t kFrameHeaderBytes = 9;
inline constexpr size_t kMaxCommandBytes = 4096;
inline constexpr size_t kMaxAnswerBytes = 1 << 20;

enum class TFrameKind : uint8_t { Command = 'Q', Answer = 'A', HostMessage = 'E' };

struct TFrame {
    uint32_t Sequence = 0;
    TFrameKind Kind = TFrameKind::Command;
    std::string Text;
};

std::string EncodeFrame(uint32_t sequence, TFrameKind kind, std::string_view text);

enum class TFrameStatus {
    NeedMore,  // no whole frame yet
    Frame,     // one frame taken off the front
    TooLarge,  // the frame at the front announces a text over the limit
    Malformed, // the frame at the front cannot be one (too short, unknown kind)
};

// Takes frames off a byte stream as it arrives. After TooLarge or Malformed the stream cannot
// be read any further.
class TFrameReader {
public:
    explicit TFrameReader(size_t maxText) : MaxText_(maxText) {}
    void Feed(std::string_view bytes) { Buffer_.append(bytes); }
    TFrameStatus Next(TFrame& frame);
    // Bytes received but not yet taken as a frame.
    size_t Pending() const { return Buffer_.size() - Start_; }
    void Clear() {
        Buffer_.clear();
        Start_ = 0;
    }

private:
    size_t MaxText_;
    std::string Buffer_;
    size_t Start_ = 0;
};

} // namespace ostero::remote
