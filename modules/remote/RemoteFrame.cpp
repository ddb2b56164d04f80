/*
 * Frames texts for the remote connection and takes them apart again. A frame is a big-endian
 * 32-bit length, a 32-bit sequence, one kind byte and the text. The length counts everything after
 * itself, so "hi" is encoded with length 7 in 11 bytes. TFrameReader walks its buffer from Start_
 * and compacts the buffer as frames are taken.
 */
#include "RemoteFrame.h"

namespace ostero::remote {

namespace {

void PutUint32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

uint32_t GetUint32(const char* bytes) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<uint8_t>(bytes[i]);
    return value;
}

// Only the three defined kinds are accepted; any other byte makes the frame malformed.
bool KnownKind(uint8_t kind) {
    return kind == static_cast<uint8_t>(TFrameKind::Command) ||
           kind == static_cast<uint8_t>(TFrameKind::Answer) ||
           kind == static_cast<uint8_t>(TFrameKind::HostMessage);
}

} // namespace

std::string EncodeFrame(uint32_t sequence, TFrameKind kind, std::string_view text) {
    std::string frame;
    frame.reserve(kFrameHeaderBytes + text.size());
    PutUint32(frame, static_cast<uint32_t>(text.size() + kFrameHeaderBytes - 4));
    PutUint32(frame, sequence);
    frame.push_back(static_cast<char>(kind));
    frame.append(text);
    return frame;
}

TFrameStatus TFrameReader::Next(TFrame& frame) {
    const size_t available = Buffer_.size() - Start_;
    if (available < 4)
        return TFrameStatus::NeedMore;
    const char* front = Buffer_.data() + Start_;
    const uint32_t length = GetUint32(front);
    // A length under the sequence and kind bytes cannot hold a header.
    if (length < kFrameHeaderBytes - 4)
        return TFrameStatus::Malformed;
    // Refused on its length alone: the text of an oversized frame is never waited for.
    if (length - (kFrameHeaderBytes - 4) > MaxText_)
        return TFrameStatus::TooLarge;
    // The kind is checked as soon as the header has arrived, so a bad frame is reported before its
    // text is waited for.
    if (available >= kFrameHeaderBytes && !KnownKind(static_cast<uint8_t>(front[8])))
        return TFrameStatus::Malformed;
    // The whole frame must be buffered before anything is consumed; NeedMore leaves Start_
    // untouched for the next call.
    if (available < 4 + static_cast<size_t>(length))
        return TFrameStatus::NeedMore;
    frame.Sequence = GetUint32(front + 4);
    frame.Kind = static_cast<TFrameKind>(static_cast<uint8_t>(front[8]));
    frame.Text.assign(front + kFrameHeaderBytes, length - (kFrameHeaderBytes - 4));
    Start_ += 4 + static_cast<size_t>(length);
    // What was taken goes once it is most of the buffer, so the buffer stays bounded.
    if (Start_ == Buffer_.size()) {
        Buffer_.clear();
        Start_ = 0;
    } else if (Start_ > Buffer_.size() / 2) {
        Buffer_.erase(0, Start_);
        Start_ = 0;
    }
    return TFrameStatus::Frame;
}

} // namespace ostero::remote
