// The out-of-band helpers of Tav_Rem.so: the SOAP reader of the AMT answers, host texts with
// ports, the library's settings file, the session table's bound and the list lines.
#include "OobSupport.h"
#include "SoapXml.h"

#include "sources/AnswerLines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace ostero::remote;

namespace {

// Elements are found among descendants by local name, with prefixes ignored. &amp; and numeric
// references are decoded, and CDATA is taken as text. Items has two children, and the first M
// holds three elements, counting the empty one.
TEST(SoapXml, ElementsByLocalNameWithTheirTexts) {
    const TXmlElement root = ParseXml(
        "<?xml version=\"1.0\"?><a:Envelope xmlns:a=\"x\"><a:Header><b:Action a:m=\"true\">act"
        "</b:Action></a:Header><a:Body><g:Items><p:M><p:Tag>DIMM 0</p:Tag><p:Maker>Acme &amp; "
        "Sons &#x20AC;</p:Maker><p:Empty/></p:M><p:M><p:Tag><![CDATA[<1>]]></p:Tag></p:M>"
        "</g:Items><!-- <p:Tag>not this</p:Tag> --></a:Body></a:Envelope>");
    EXPECT_EQ(root.FindText("Action"), "act");
    const TXmlElement* items = root.Find("Items");
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Children.size(), 2u);
    EXPECT_EQ(items->Children[0].FindText("Maker"), "Acme & Sons \xE2\x82\xAC"); // UTF-8
    EXPECT_EQ(items->Children[0].Children.size(), 3u);
    EXPECT_EQ(items->Children[1].FindText("Tag"), "<1>");
    EXPECT_EQ(root.Find("Missing"), nullptr);
}

TEST(SoapXml, DamagedAnswersGiveWhatWasReadAndStayBounded) {
    // An unclosed element keeps the text read so far, a stray closing tag is skipped, and empty
    // input gives a root without children.
    EXPECT_EQ(ParseXml("<a><b>text").FindText("b"), "text");
    EXPECT_EQ(ParseXml("</stray><a>1</a>").FindText("a"), "1");
    EXPECT_TRUE(ParseXml("").Children.empty());
    std::string deep;
    for (int i = 0; i < 10000; ++i)
        deep += "<x>";
    // No stack overflow: the nesting beyond the bound is read flat.
    EXPECT_FALSE(ParseXml(deep).Children.empty());
}

struct THostCase {
    const char* Name;
    const char* Text;
    const char* Host;
    int Port;
};
// The trailing underscore keeps the fixture's name apart from the SplitHostPort function.
class SplitHostPort_ : public ::testing::TestWithParam<THostCase> {};

// Port starts at 623, so each case shows whether a port was taken or the value was left alone.
TEST_P(SplitHostPort_, TakesThePortApartWhereThereIsOne) {
    std::string host;
    int port = 623;
    SplitHostPort(GetParam().Text, host, port);
    EXPECT_EQ(host, GetParam().Host);
    EXPECT_EQ(port, GetParam().Port);
}

// A bare IPv6 address has several colons and is left whole; brackets are removed when a port
// follows them. A port out of range (70000) or not a number leaves the whole text as host and the
// port unchanged.
INSTANTIATE_TEST_SUITE_P(
    Hosts, SplitHostPort_,
    ::testing::Values(THostCase{"Bare", "192.0.2.5", "192.0.2.5", 623},
                      THostCase{"WithPort", "192.0.2.5:16230", "192.0.2.5", 16230},
                      THostCase{"Name", "bmc.example:700", "bmc.example", 700},
                      THostCase{"BareIpv6", "fe80::1", "fe80::1", 623},
                      THostCase{"BracketedIpv6", "[fe80::1]:6000", "fe80::1", 6000},
                      THostCase{"PortTooLarge", "h:70000", "h:70000", 623},
                      THostCase{"PortNoNumber", "h:x", "h:x", 623}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(OobSettings, FileOfTheEnvironmentWithHostSectionsAndSaneNumbers) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("tavrem-settings-" + std::to_string(::getpid()) + ".ini");
    std::ofstream(file) << "[SNMP]\nCommunity=campus\nTimeout=5\n[SNMP 192.0.2.17]\n"
                           "Community=lab\n[WOL]\nBroadcast=192.0.2.255\n[iAMT]\nPort=623\n";
    ::setenv("TAVERIC_REMOTE_CONFIG", file.c_str(), 1);
    const TOobSettings general = ReadOobSettings("192.0.2.99");
    EXPECT_EQ(general.SnmpCommunity, "campus");
    EXPECT_EQ(general.SnmpTimeoutMs, 2000) << "a time-out below 100 ms keeps the default";
    EXPECT_EQ(general.WolBroadcast, "192.0.2.255");
    EXPECT_EQ(general.AmtPort, 623);
    EXPECT_EQ(ReadOobSettings("192.0.2.17").SnmpCommunity, "lab");
    std::filesystem::remove(file);
    // A named file that is gone: the defaults.
    EXPECT_EQ(ReadOobSettings().SnmpCommunity, "public");
    EXPECT_EQ(ReadOobSettings().WolBroadcast, "255.255.255.255");
    ::unsetenv("TAVERIC_REMOTE_CONFIG");
}

// Open gives a positive id, and Find checks the kind too, so an IPMI session is not found as iAMT.
// After kMaxSessions more opens the first session is gone; the id removed next is not found
// afterwards.
TEST(OobSessions, PositiveIdsBoundedTableAndNoOtherProtocolsSessions) {
    TOobSessions sessions;
    TOobSession first;
    first.Kind = TOobKind::Ipmi;
    first.Host = "bmc";
    const int32_t id = sessions.Open(first);
    EXPECT_GT(id, 0);
    TOobSession found;
    EXPECT_TRUE(sessions.Find(id, TOobKind::Ipmi, found));
    EXPECT_EQ(found.Host, "bmc");
    EXPECT_FALSE(sessions.Find(id, TOobKind::IAmt, found));
    for (size_t i = 0; i < TOobSessions::kMaxSessions; ++i)
        sessions.Open(first);
    EXPECT_FALSE(sessions.Find(id, TOobKind::Ipmi, found)) << "the oldest went";
    sessions.Remove(id + 1);
    EXPECT_FALSE(sessions.Find(id + 1, TOobKind::Ipmi, found));
}

// Lines written by the library are read back with the viewer's parsers. The root keeps the "; " in
// its name and its kind, a property comes back as name=value with its quotes, and a group line
// without a value comes back as its name.
TEST(OobLines, ReadBackAsTheViewerReadsThem) {
    ostero::sources::TAnswerRoot root;
    ASSERT_EQ(
        ostero::sources::ParseRootListLine(RootListLine(66, kRootLive, "Sensors; all", "k"), root),
        ostero::sources::TLineStatus::Entry);
    EXPECT_EQ(root.Name, "Sensors; all");
    EXPECT_EQ(root.Kind, kRootLive);
    ostero::sources::TAnswerNode node;
    ASSERT_EQ(
        ostero::sources::ParseSubListLine(SubListLine(kProperty, 66, "Temp \"A\"", "30 C"), node),
        ostero::sources::TLineStatus::Entry);
    EXPECT_EQ(node.Text, "Temp \"A\"=30 C");
    ASSERT_EQ(ostero::sources::ParseSubListLine(SubListLine(kGroup, 66, "Temperature"), node),
              ostero::sources::TLineStatus::Entry);
    EXPECT_EQ(node.Text, "Temperature");
}

} // namespace
