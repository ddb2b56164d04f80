// Any bytes as the stream of the agent's TCP channel (inside TLS), fed in pieces: the reader
// never takes a frame over its limit, every frame it takes is exactly the bytes it consumed,
// and after a refusal nothing more is read.
#include "RemoteFrame.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace ostero::remote;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    // The first byte picks the side (the agent's command limit or the viewer's answer limit),
    // the second the size of the pieces the network hands over.
    const size_t limit = (data[0] & 1) != 0 ? kMaxCommandBytes : kMaxAnswerBytes;
    const size_t piece = 1 + data[1] % 64;
    const std::string_view stream(reinterpret_cast<const char*>(data + 2), size - 2);
    TFrameReader reader(limit);
    size_t fed = 0;
    size_t taken = 0;
    while (fed < stream.size()) {
        const std::string_view next = stream.substr(fed, piece);
        reader.Feed(next);
        fed += next.size();
        for (;;) {
            TFrame frame;
            const TFrameStatus status = reader.Next(frame);
            if (status == TFrameStatus::NeedMore)
                break;
            if (status != TFrameStatus::Frame)
                return 0; // the connection ends here
            if (frame.Text.size() > limit)
                std::abort();
            const std::string again = EncodeFrame(frame.Sequence, frame.Kind, frame.Text);
            if (stream.substr(taken, again.size()) != again)
                std::abort();
            taken += again.size();
        }
        if (taken + reader.Pending() != fed)
            std::abort();
    }
    return 0;
}
