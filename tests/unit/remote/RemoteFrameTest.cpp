// The framing of the agent's TCP channel: golden bytes, every truncation, and frames refused
// on their length before their text arrives.
#include "RemoteFrame.h"

#include <gtest/gtest.h>

using namespace ostero::remote;

namespace {

// The length 0x14 = 20 counts the 4-byte sequence 7, the kind byte and 15 text bytes, most
// significant byte first. The length's own 4 bytes are not counted, so the frame is 24 bytes.
const std::string kGetComputerName("\x00\x00\x00\x14\x00\x00\x00\x07QGetComputerName", 24);

TEST(RemoteFrame, IsWrittenAsLengthSequenceKindAndText) {
    EXPECT_EQ(EncodeFrame(7, TFrameKind::Command, "GetComputerName"), kGetComputerName);
    // An empty text still has a length of 5: the sequence and the kind.
    EXPECT_EQ(EncodeFrame(0xA1B2C3D4, TFrameKind::HostMessage, ""),
              std::string("\x00\x00\x00\x05\xA1\xB2\xC3\xD4"
                          "E",
                          9));
}

TEST(RemoteFrame, IsReadBackFromEveryCutOfTheStream) {
    const std::string stream = EncodeFrame(1, TFrameKind::Answer, "first") +
                               EncodeFrame(2, TFrameKind::HostMessage, "second; with \xE9") +
                               EncodeFrame(3, TFrameKind::Answer, "");
    // The stream arrives in two pieces cut at every position: the same three frames come out.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        // A new reader for each cut, with a limit above every frame here. Pending at 0 after both
        // pieces shows nothing stays buffered.
        TFrameReader reader(100);
        std::vector<TFrame> frames;
        for (const std::string_view piece :
             {std::string_view(stream).substr(0, cut), std::string_view(stream).substr(cut)}) {
            reader.Feed(piece);
            TFrame frame;
            // Next is called until it stops giving frames, so a piece may yield none, one or
            // several.
            while (reader.Next(frame) == TFrameStatus::Frame)
                frames.push_back(frame);
        }
        ASSERT_EQ(frames.size(), 3u) << "cut at " << cut;
        EXPECT_EQ(frames[0].Sequence, 1u);
        EXPECT_EQ(frames[0].Text, "first");
        EXPECT_EQ(frames[1].Kind, TFrameKind::HostMessage);
        EXPECT_EQ(frames[1].Text, "second; with \xE9");
        EXPECT_EQ(frames[2].Sequence, 3u);
        EXPECT_EQ(frames[2].Text, "");
        EXPECT_EQ(reader.Pending(), 0u);
    }
}

struct TBadFrame {
    const char* Name;
    std::string Bytes;
    TFrameStatus Status;
};

class RemoteFrameRefused : public ::testing::TestWithParam<TBadFrame> {};

// Only each case's bytes are fed, so any status other than NeedMore has to come from the header
// alone.
TEST_P(RemoteFrameRefused, AtItsHeader) {
    TFrameReader reader(kMaxCommandBytes);
    reader.Feed(GetParam().Bytes);
    TFrame frame;
    EXPECT_EQ(reader.Next(frame), GetParam().Status);
}

// The length counts sequence and kind, so 0x1005 announces a text of 0x1000 bytes: the limit,
// which waits. 0x1006 is one over and refused at once. A length of 4 cannot hold sequence and
// kind. 'X' and 'Z' are not kinds, and the last is refused while its 256 announced bytes have not
// come.
INSTANTIATE_TEST_SUITE_P(
    Frames, RemoteFrameRefused,
    ::testing::Values(
        // Only the length has come: the text of an oversized command is never waited for.
        TBadFrame{"OneByteOverTheLimitAnnounced", std::string("\x00\x00\x10\x06", 4),
                  TFrameStatus::TooLarge},
        TBadFrame{"FourGigabytesAnnounced", std::string("\xFF\xFF\xFF\xFF", 4),
                  TFrameStatus::TooLarge},
        TBadFrame{"TheLimitItselfWaitsForItsText", std::string("\x00\x00\x10\x05", 4),
                  TFrameStatus::NeedMore},
        TBadFrame{"ShorterThanItsHeader", std::string("\x00\x00\x00\x04\x00\x00\x00\x01", 8),
                  TFrameStatus::Malformed},
        TBadFrame{"UnknownKind", std::string("\x00\x00\x00\x06\x00\x00\x00\x01Xy", 10),
                  TFrameStatus::Malformed},
        TBadFrame{"UnknownKindBeforeItsText", std::string("\x00\x00\x01\x00\x00\x00\x00\x01Z", 9),
                  TFrameStatus::Malformed}),
    [](const ::testing::TestParamInfo<TBadFrame>& info) { return std::string(info.param.Name); });

// A text of exactly kMaxCommandBytes is taken, the other side of the boundary checked above.
TEST(RemoteFrame, ACommandAtTheLimitIsTaken) {
    TFrameReader reader(kMaxCommandBytes);
    reader.Feed(EncodeFrame(9, TFrameKind::Command, std::string(kMaxCommandBytes, 'x')));
    TFrame frame;
    ASSERT_EQ(reader.Next(frame), TFrameStatus::Frame);
    EXPECT_EQ(frame.Text.size(), kMaxCommandBytes);
}

TEST(RemoteFrame, TheReaderKeepsOnlyWhatIsNotTakenYet) {
    // A long run of small frames, fed one at a time and taken as they come, leaves nothing.
    TFrameReader reader(16);
    TFrame frame;
    // Each frame is 4 + 5 + 10 = 19 bytes with a text within the limit of 16. After 10000 frames
    // Pending is 0, so taken frames leave the buffer.
    for (uint32_t i = 0; i < 10000; ++i) {
        reader.Feed(EncodeFrame(i, TFrameKind::Answer, "0123456789"));
        ASSERT_EQ(reader.Next(frame), TFrameStatus::Frame);
        ASSERT_EQ(frame.Sequence, i);
    }
    EXPECT_EQ(reader.Pending(), 0u);
}

} // namespace
