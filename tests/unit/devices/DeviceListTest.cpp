// The device list on real files: the layout a save writes, the tree a load builds, lookups,
// renames and removals, values that are not numbers, several processes saving at once, and
// who may read the file.

#include "devices/DeviceList.h"

#include "AsUser.h"
#include "DeviceListFiles.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ostero::devices {
namespace {

namespace fs = std::filesystem;

// kLocal names this computer; it appears in every tree as "HOSTA(9)" unless the list has it.
constexpr const char* kLocal = "HOSTA";
const std::string& kHeader = testing::kXmlHeader;

// The tree in one line: text(image) with the children of a group in brackets.
std::string Dump(const TDeviceTree& tree) {
    // Siblings are joined with ", " and a group's children are dumped recursively in brackets,
    // empty brackets included, as "apple(13)[]" shows.
    std::string out;
    for (const TDeviceNode& node : tree) {
        if (!out.empty())
            out += ", ";
        out += node.Text + "(" + std::to_string(node.Image) + ")";
        if (node.IsGroup())
            out += "[" + Dump(node.Children) + "]";
    }
    return out;
}

using testing::DeviceXml;

std::string ListXml(const std::vector<std::string>& devices) {
    return testing::DeviceListXml(devices);
}

// A new entry defaults to no group and the client category.
TDeviceEntry Entry(const std::string& name, const std::string& address,
                   const std::string& group = {}, int32_t category = dcClient) {
    TDeviceEntry entry;
    entry.Name = name;
    entry.IPAddress = address;
    entry.Group = group;
    entry.Category = category;
    return entry;
}

// Every test starts with a fresh folder holding an empty "common"; the list's own folder is not
// made, so each test begins with no file.
class DeviceListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Root_ = testing::FreshTestFolder("ostero-devices");
        fs::create_directories(Root_ / "common");
        fs::permissions(Root_, fs::perms(0755));
        // A fixed umask of 022 makes the file modes checked later independent of the environment;
        // TearDown restores the old mask.
        OldMask_ = ::umask(022);
    }
    void TearDown() override {
        ::umask(OldMask_);
        fs::remove_all(Root_);
    }

    fs::path Folder() const { return Root_ / "common" / "Taveric"; }
    fs::path File() const { return Folder() / "RemoteClients.XML"; }
    // A new store is made for each call, so nothing but the file carries over between operations.
    TDeviceListStore Store() const { return TDeviceListStore(File().string()); }

    void WriteList(const std::string& text) const {
        fs::create_directories(Folder());
        // Binary mode keeps the "\r\n" line ends byte for byte, which the layout comparisons rely
        // on.
        std::ofstream(File(), std::ios::binary) << text;
    }
    std::string ReadList() const {
        std::ifstream in(File(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // `previous` names the entry the save replaces; empty means a new device.
    void Save(const TDeviceEntry& entry, const std::string& previous = {}) const {
        std::string saved;
        const TDeviceListResult result = Store().SaveDevice(previous, entry, saved);
        ASSERT_TRUE(result.Ok) << result.Message.Text();
    }
    // EXPECT rather than ASSERT, so the tree built so far is still returned and compared when the
    // load reports an error.
    std::string Tree() const {
        TDeviceTree tree;
        const TDeviceListResult result = Store().LoadDeviceTree(kLocal, tree);
        EXPECT_TRUE(result.Ok) << result.Message.Text();
        return Dump(tree);
    }
    TRemoteClient Lookup(const std::string& name) const {
        TRemoteClient client;
        bool found = false;
        const TDeviceListResult result = Store().LookupDevice(name, kLocal, client, found);
        EXPECT_TRUE(result.Ok) << result.Message.Text();
        EXPECT_TRUE(found) << name;
        return client;
    }

    fs::path Root_;
    mode_t OldMask_ = 022;
};

// --- Saving

TEST_F(DeviceListFixture, ASavedServerHasEveryLeafInTheSchemaOrder) {
    // Blanks around the name, group, description, password and configuration command are trimmed
    // before saving; " abc " is stored just as the plain "abc" given for IPMI is.
    TDeviceEntry entry = Entry("  srv01 ", "10.0.0.5", " Lab ", dcServer);
    entry.MACAddress = "00-11-22-33-44-55";
    entry.Description = " Rack 3 ";
    entry.VigantPassword = " abc ";
    entry.QueryIPMI = true;
    entry.IPMIUser = "admin";
    entry.IPMIPassword = "abc";
    entry.EnableRemoteDesktop = false;
    entry.WOLPort = "9";
    entry.ConfigCommand = "http://10.0.0.5/ ";
    std::string saved;
    ASSERT_TRUE(Store().SaveDevice("", entry, saved).Ok);
    EXPECT_EQ(saved, "srv01");
    // Every element is written in this fixed order, unset ones included; QueryVigant and EnableWOL
    // are "1" from the entry's defaults, and EnableConfig stays "0" although a command is set.
    EXPECT_EQ(ReadList(), ListXml({DeviceXml({{"Name", "srv01"},
                                              {"IPAddress", "10.0.0.5"},
                                              {"MACAddress", "00-11-22-33-44-55"},
                                              {"IPAddress2", ""},
                                              {"Description", "Rack 3"},
                                              {"Category", "1"},
                                              {"Group", "Lab"},
                                              {"QueryVigant", "1"},
                                              {"VigantPassword", "ced"},
                                              {"QueryIAMT", "0"},
                                              {"iAMTUser", ""},
                                              {"iAMTPassword", ""},
                                              {"QueryIPMI", "1"},
                                              {"IPMIUser", "admin"},
                                              {"IPMIPassword", "ced"},
                                              {"EnableRemoteDesktop", "0"},
                                              {"EnableWOL", "1"},
                                              {"WOLPort", "9"},
                                              {"QuerySNMP", "0"},
                                              {"EnableConfig", "0"},
                                              {"ConfigCommand", "http://10.0.0.5/"}})}));
}

TEST_F(DeviceListFixture, AnEmptyNameSavesTheDeviceUnderItsFirstAddress) {
    std::string saved;
    // A name that is empty after trimming is replaced by the IP address, which the lookup then
    // also gives as the agent's host.
    ASSERT_TRUE(Store().SaveDevice("", Entry("  ", "192.168.7.1"), saved).Ok);
    EXPECT_EQ(saved, "192.168.7.1");
    // Listed devices come before this computer, which is added after them.
    EXPECT_EQ(Tree(), "192.168.7.1(10), HOSTA(9)");
    EXPECT_EQ(Lookup("192.168.7.1").AgentHost, "192.168.7.1");
}

TEST_F(DeviceListFixture, ARenameTakesTheOldEntryOutAndAppendsTheNewOne) {
    Save(Entry("alpha", "10.0.0.1"));
    Save(Entry("beta", "10.0.0.2"));
    Save(Entry("gamma", "10.0.0.3"));
    // The old name is found without regard to letter case.
    Save(Entry("alpha2", "10.0.0.9"), "ALPHA");
    EXPECT_EQ(Tree(), "beta(10), gamma(10), alpha2(10), HOSTA(9)");
    // A save under the same name keeps one entry, now at the end.
    Save(Entry("Beta", "10.0.0.2"), "beta");
    EXPECT_EQ(Tree(), "gamma(10), alpha2(10), Beta(10), HOSTA(9)");
}

TEST_F(DeviceListFixture, TextsAreStoredEscapedAndReadBackWhole) {
    // The five special characters are written as entities and come back whole; the lookup key "r&d
    // <LAB>" matches without regard to case.
    TDeviceEntry entry = Entry("R&D <lab>", "10.0.0.1", "\"Q\" & A");
    entry.Description = "a < b > c";
    Save(entry);
    EXPECT_NE(ReadList().find("<Name>R&amp;D &lt;lab&gt;</Name>"), std::string::npos);
    EXPECT_NE(ReadList().find("<Group>&quot;Q&quot; &amp; A</Group>"), std::string::npos);
    const TRemoteClient client = Lookup("r&d <LAB>");
    EXPECT_EQ(client.Description, "a < b > c");
    EXPECT_EQ(client.Group, "\"Q\" & A");
    EXPECT_EQ(Tree(), "\"Q\" & A(13)[R&D <lab>(10)], HOSTA(9)");
}

// Passwords pass through the scrambling; characters outside 32..126 pass it unchanged.
TEST_F(DeviceListFixture, PasswordsWithCharactersOutsideThePrintableRangeComeBackAsTyped) {
    const std::string password = "p\xE4ss\twort~\x80";
    TDeviceEntry entry = Entry("srv", "10.0.0.1");
    entry.VigantPassword = password;
    entry.QueryIAMT = true;
    entry.IAMTPassword = "~";
    Save(entry);
    const std::string text = ReadList();
    // 16 is the length of "<VigantPassword>", so `start` points at the first byte of the stored
    // value.
    const size_t start = text.find("<VigantPassword>") + 16;
    const std::string stored = text.substr(start, text.find("</VigantPassword>") - start);
    // The scrambling maps byte for byte, so the stored text is exactly as long as the typed one.
    ASSERT_EQ(stored.size(), password.size());
    EXPECT_NE(stored, password);
    for (const size_t i : {size_t{1}, size_t{4}, size_t{11}})
        EXPECT_EQ(stored[i], password[i]) << "position " << i;
    const TRemoteClient client = Lookup("srv");
    // The lookup unscrambles both passwords, including a single "~" at the top of the printable
    // range.
    EXPECT_EQ(client.AgentPassword, password);
    EXPECT_EQ(client.IamtPassword, "~");
}

struct TRefusedSave {
    const char* Name;
    const char* DeviceName;
    const char* Address;
    const char* Port;
    const char* Previous;
    const char* Message;
};

class RefusedSaves : public DeviceListFixture,
                     public ::testing::WithParamInterface<TRefusedSave> {};

// A refused save changes nothing: the file keeps its bytes.
TEST_P(RefusedSaves, FailBeforeAnythingIsWritten) {
    Save(Entry("alpha", "10.0.0.1"));
    Save(Entry("beta", "10.0.0.2"));
    const std::string before = ReadList();
    TDeviceEntry entry = Entry(GetParam().DeviceName, GetParam().Address);
    entry.WOLPort = GetParam().Port;
    // The lambda is called at once, so the list holds two results, and the save is tried after the
    // check.
    for (const TDeviceListResult& result :
         {Store().CheckDevice(GetParam().Previous, entry), [&] {
              std::string saved = "untouched";
              TDeviceListResult outcome = Store().SaveDevice(GetParam().Previous, entry, saved);
              EXPECT_EQ(saved, "untouched");
              return outcome;
          }()}) {
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Message.Text(), GetParam().Message);
    }
    EXPECT_EQ(ReadList(), before);
}

// Ports must be whole numbers from 0 to 65535; a device needs a name or an address; new names and
// rename targets must not match another device's name without regard to case.
INSTANTIATE_TEST_SUITE_P(
    DeviceList, RefusedSaves,
    ::testing::Values(TRefusedSave{"PortWithALetter", "gamma", "10.0.0.3", "9a", "",
                                   "The Wake-on-LAN port '9a' is not a number from 0 to 65535"},
                      TRefusedSave{"PortTooLarge", "gamma", "10.0.0.3", "65536", "",
                                   "The Wake-on-LAN port '65536' is not a number from 0 to 65535"},
                      TRefusedSave{"NegativePort", "gamma", "10.0.0.3", "-1", "",
                                   "The Wake-on-LAN port '-1' is not a number from 0 to 65535"},
                      TRefusedSave{"NeitherNameNorAddress", " ", "", "", "",
                                   "A device needs a name or an IP address"},
                      TRefusedSave{"NewDeviceWithATakenName", "ALPHA", "10.0.0.3", "", "",
                                   "A device named 'ALPHA' is already in the list"},
                      TRefusedSave{"RenameOntoAnotherDevice", "Beta", "10.0.0.1", "", "alpha",
                                   "A device named 'Beta' is already in the list"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The foreign file is left as it is by the load and shows only this computer; the first save
// appends a DeviceList after its existing content.
TEST_F(DeviceListFixture, AFileWithoutDeviceListShowsThisComputerAndGetsOneOnSave) {
    const std::string foreign = kHeader + "<Settings>\r\n  <Port>2027</Port>\r\n</Settings>\r\n";
    WriteList(foreign);
    EXPECT_EQ(Tree(), "HOSTA(9)");
    EXPECT_EQ(ReadList(), foreign) << "a file without DeviceList is not rewritten by a load";
    Save(Entry("alpha", "10.0.0.1"));
    const std::string text = ReadList();
    EXPECT_EQ(
        text.find(kHeader + "<Settings>\r\n  <Port>2027</Port>\r\n</Settings>\r\n<DeviceList>"), 0u)
        << text;
    EXPECT_EQ(Tree(), "alpha(10), HOSTA(9)");
}

// A file whose last element is never closed: the list still goes to the top level, where the
// next lookup finds it.
TEST_F(DeviceListFixture, ASaveIntoAFileWithAnOpenElementIsFoundAgain) {
    // The unclosed Settings element is closed before the list is appended, so the list is a
    // top-level element.
    WriteList(kHeader + "<Settings>\r\n  <Port>2027</Port>\r\n");
    Save(Entry("alpha", "10.0.0.1"));
    EXPECT_EQ(ReadList().find(kHeader + "<Settings>\r\n  <Port>2027</Port>\r\n</Settings>\r\n"
                                        "<DeviceList>\r\n  <Device>\r\n    <Name>alpha</Name>"),
              0u)
        << ReadList();
    EXPECT_EQ(Lookup("alpha").AgentHost, "10.0.0.1");
    EXPECT_EQ(Tree(), "alpha(10), HOSTA(9)");
}

// --- Loading the tree

TEST_F(DeviceListFixture, DevicesOfOneGroupShareOneNodeWhateverTheLetterCase) {
    // "Office", "OFFICE" and "office" share one group node named as first saved; a periphery
    // device shows image 15, a server 12.
    Save(Entry("pc1", "10.0.0.1", "Office"));
    Save(Entry("srv", "10.0.0.2", "", dcServer));
    Save(Entry("pc2", "10.0.0.3", "OFFICE"));
    Save(Entry("printer", "10.0.0.4", "office", dcPeriphery));
    Save(Entry("lab1", "10.0.0.5", "Lab"));
    EXPECT_EQ(Tree(), "Office(13)[pc1(10), pc2(10), printer(15)], srv(12), Lab(13)[lab1(10)], "
                      "HOSTA(9)");
}

// A device named like a group is no group: devices of that group get a group node of their own.
TEST_F(DeviceListFixture, ADeviceNamedLikeAGroupIsNotItsParent) {
    // The device "Lab" keeps its client image while the group "lab" gets a node of its own, with
    // the group images for normal and selected.
    Save(Entry("Lab", "10.0.0.1"));
    Save(Entry("lab1", "10.0.0.2", "lab"));
    EXPECT_EQ(Tree(), "Lab(10), lab(13)[lab1(10)], HOSTA(9)");
    TDeviceTree tree;
    ASSERT_TRUE(Store().LoadDeviceTree(kLocal, tree).Ok);
    EXPECT_EQ(tree[1].SelectedImage, kImageGroupSelected);
    EXPECT_EQ(tree[1].Children[0].SelectedImage, kImageClient);
}

struct TLocalCase {
    const char* Name;
    std::vector<std::string> Devices;
    const char* Tree;
};

class ThisComputerInTheTree : public DeviceListFixture,
                              public ::testing::WithParamInterface<TLocalCase> {};

TEST_P(ThisComputerInTheTree, AppearsOnce) {
    WriteList(ListXml(GetParam().Devices));
    EXPECT_EQ(Tree(), GetParam().Tree);
}

INSTANTIATE_TEST_SUITE_P(
    DeviceList, ThisComputerInTheTree,
    ::testing::Values(TLocalCase{"NotListed", {DeviceXml({{"Name", "pc"}})}, "pc(10), HOSTA(9)"},
                      TLocalCase{"ListedAsClient",
                                 {DeviceXml({{"Name", "pc"}}), DeviceXml({{"Name", "hosta"}})},
                                 "pc(10), hosta(9)"},
                      TLocalCase{"ListedAsServer",
                                 {DeviceXml({{"Name", "HOSTA"}, {"Category", "1"}})},
                                 "HOSTA(12)"},
                      TLocalCase{"InAGroup",
                                 {DeviceXml({{"Name", "HostA"}, {"Group", "Mine"}})},
                                 "Mine(13)[HostA(9)]"},
                      TLocalCase{"ListedTwice",
                                 {DeviceXml({{"Name", "HOSTA"}}), DeviceXml({{"Name", "HOSTA"}})},
                                 "HOSTA(9), HOSTA(10)"},
                      TLocalCase{"NoFileAtAll", {}, "HOSTA(9)"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DeviceListFixture, DevicesWithoutANameAndOtherElementsArePassedOver) {
    // The entry without a name and the unknown Note element are passed over; "DEVICE" counts, but
    // "lower" has no exact <Name> leaf and is skipped.
    WriteList(ListXml({DeviceXml({{"Name", ""}, {"IPAddress", "10.0.0.1"}}),
                       "  <Note>\r\n  </Note>\r\n", DeviceXml({{"Name", "pc"}}),
                       "  <DEVICE>\r\n    <Name>upper</Name>\r\n  </DEVICE>\r\n",
                       "  <Device>\r\n    <name>lower</name>\r\n  </Device>\r\n"}));
    // "Device" is matched without regard to case, its leaves exactly.
    EXPECT_EQ(Tree(), "pc(10), upper(10), HOSTA(9)");
}

TEST_F(DeviceListFixture, ALoadRewritesAFileOfAnotherLayoutOnly) {
    // Elements on one line and "\n" line ends are another layout: the load rewrites the file in
    // the normal layout; category 2 shows as periphery image 15.
    const std::string loose = "<DeviceList><Device>\n<Name>pc</Name><Category>2</Category>\n"
                              "</Device></DeviceList>";
    WriteList(loose);
    const auto before = fs::last_write_time(File());
    EXPECT_EQ(Tree(), "pc(15), HOSTA(9)");
    EXPECT_EQ(ReadList(), ListXml({DeviceXml({{"Name", "pc"}, {"Category", "2"}})}));
    // A file in the normal layout is left alone.
    fs::last_write_time(File(), before);
    EXPECT_EQ(Tree(), "pc(15), HOSTA(9)");
    EXPECT_EQ(fs::last_write_time(File()), before);
}

// Groups come before other nodes; texts are compared folded to upper case and the sort is stable,
// so "alpha" keeps its place before "Alpha" and "beta" before "BETA".
TEST(DeviceOrder, GroupsFirstThenTextsWithoutRegardToCase) {
    TDeviceTree tree;
    for (const auto& [text, image] :
         std::vector<std::pair<std::string, int>>{{"beta", kImageClient},
                                                  {"Zoo", kImageGroup},
                                                  {"alpha", kImageServer},
                                                  {"BETA", kImagePeriphery},
                                                  {"apple", kImageGroup},
                                                  {"_x", kImageClient},
                                                  {"Alpha", kImageThisComputer}}) {
        TDeviceNode node;
        node.Text = text;
        node.Image = image;
        tree.push_back(node);
    }
    // The children are copies of the nodes, and the sort orders them inside "Zoo" too.
    tree[1].Children = {tree[0], tree[2]}; // below "Zoo": beta, alpha
    SortDeviceTree(tree);
    // Case is folded to upper case, so "_" (0x5F) comes after the letters; equal texts keep
    // their order.
    EXPECT_EQ(Dump(tree),
              "apple(13)[], Zoo(13)[alpha(12), beta(10)], alpha(12), Alpha(9), beta(10), "
              "BETA(15), _x(10)");
}

// --- Lookups and the values in the file

TEST_F(DeviceListFixture, LookupFillsTheHostsOfTheSourcesToQuery) {
    WriteList(ListXml({DeviceXml({{"Name", "srv"},
                                  {"IPAddress", "10.0.0.5"},
                                  {"MACAddress", "00-11-22-33-44-55"},
                                  {"IPAddress2", "10.1.0.5"},
                                  {"Description", "Rack"},
                                  {"Category", "1"},
                                  {"Group", "Lab"},
                                  {"QueryVigant", "0"},
                                  {"VigantPassword", "ced"},
                                  {"QueryIAMT", "1"},
                                  {"iAMTUser", "amt"},
                                  {"QueryIPMI", "256"},
                                  {"EnableRemoteDesktop", "3"},
                                  {"EnableWOL", "1"},
                                  {"WOLPort", ""},
                                  {"QuerySNMP", "1"},
                                  {"EnableConfig", "0"},
                                  {"ConfigCommand", "http://x/"}})}));
    TRemoteClient expected;
    expected.IamtHost = expected.SnmpHost = expected.RemoteDesktopHost = "10.0.0.5";
    expected.SecondAddress = "10.1.0.5";
    expected.MacAddress = "00-11-22-33-44-55";
    // The returned name is the key as given to the lookup, not the stored "srv".
    expected.Name = "SRV"; // the key of the lookup
    expected.Description = "Rack";
    expected.Group = "Lab";
    expected.Category = dcServer;
    expected.AgentPassword = "abc";
    expected.WolEnabled = true;
    expected.WolPort = -1; // empty
    expected.IamtUser = "amt";
    // 256 has a zero low byte: false. A configuration command without its box is none.
    EXPECT_EQ(Lookup("SRV"), expected);
}

TEST_F(DeviceListFixture, LookupOfThisComputerOrOfAnUnknownName) {
    Save(Entry("pc", "10.0.0.1"));
    // This computer is found without an entry in the list, with its agent on 127.0.0.1.
    TRemoteClient local = Lookup("hosta");
    EXPECT_EQ(local, ThisComputerClient("hosta", "This computer"));
    EXPECT_EQ(local.AgentHost, "127.0.0.1");
    EXPECT_EQ(local.WolPort, -1);

    TRemoteClient client;
    client.Name = "before";
    bool found = true;
    // An unknown name is no error: found turns false and the client keeps its values.
    EXPECT_TRUE(Store().LookupDevice("other", kLocal, client, found).Ok);
    EXPECT_FALSE(found);
    EXPECT_EQ(client.Name, "before");
    // Absent elements take their defaults.
    WriteList(ListXml({DeviceXml({{"Name", "bare"}})}));
    TRemoteClient bare = Lookup("bare");
    EXPECT_EQ(bare.Category, 0);
    EXPECT_EQ(bare.WolPort, -1);
    EXPECT_EQ(bare.AgentHost, "");
}

struct TMalformedValue {
    const char* Name;
    const char* Element;
    const char* Value;
};

class MalformedValues : public DeviceListFixture,
                        public ::testing::WithParamInterface<TMalformedValue> {};

// A value that is not a number is an error that says where it is; nothing is written.
TEST_P(MalformedValues, AreReportedWithTheDeviceAndTheElement) {
    const std::string text =
        ListXml({DeviceXml({{"Name", "ok"}}),
                 DeviceXml({{"Name", "bad"}, {GetParam().Element, GetParam().Value}})});
    WriteList(text);
    const std::string expected = "In the device list '" + File().string() + "', \"" +
                                 GetParam().Element + "\" of the device 'bad' is not a number: '" +
                                 GetParam().Value + "'";
    TRemoteClient client;
    bool found = true;
    TDeviceListResult result = Store().LookupDevice("bad", kLocal, client, found);
    EXPECT_FALSE(result.Ok);
    EXPECT_FALSE(found);
    EXPECT_EQ(result.Message.Text(), expected);
    TDeviceEntry entry;
    int32_t category = -1;
    std::vector<std::string> groups;
    result = Store().ReadDevice("bad", entry, category, found, groups);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Message.Text(), expected);
    // The other device is unharmed.
    EXPECT_TRUE(Store().LookupDevice("ok", kLocal, client, found).Ok);
    EXPECT_TRUE(found);
    EXPECT_EQ(ReadList(), text);
}

INSTANTIATE_TEST_SUITE_P(DeviceList, MalformedValues,
                         ::testing::Values(TMalformedValue{"Boolean", "QueryVigant", "yes"},
                                           TMalformedValue{"EmptyBoolean", "EnableWOL", ""},
                                           TMalformedValue{"Port", "WOLPort", "9x"},
                                           TMalformedValue{"Category", "Category", "server"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The tree still shows a device whose category is no number, and says what is wrong.
TEST_F(DeviceListFixture, ABadCategoryFailsTheLoadButTheDeviceStillShows) {
    // The load reports the bad category, but still builds the tree, showing the device with the
    // client image.
    const std::string text = ListXml({DeviceXml({{"Name", "bad"}, {"Category", "x"}}),
                                      DeviceXml({{"Name", "good"}, {"Category", "1"}})});
    WriteList(text);
    TDeviceTree tree;
    const TDeviceListResult result = Store().LoadDeviceTree(kLocal, tree);
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Message.Text().find("\"Category\" of the device 'bad'"), std::string::npos);
    EXPECT_EQ(Dump(tree), "bad(10), good(12), HOSTA(9)");
    EXPECT_EQ(ReadList(), text);
}

TEST_F(DeviceListFixture, ANonXmlFileIsAReadErrorAndStaysAsItIs) {
    // The load fails with a read error and a tree holding only this computer; a save also fails,
    // leaving the file's bytes as they were.
    WriteList("<DeviceList><Device><Name>pc</Name");
    TDeviceTree tree;
    const TDeviceListResult result = Store().LoadDeviceTree(kLocal, tree);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Message.Text().rfind(
                  "The device list '" + File().string() + "' cannot be read: ", 0),
              0u)
        << result.Message.Text();
    EXPECT_EQ(Dump(tree), "HOSTA(9)");
    std::string saved;
    EXPECT_FALSE(Store().SaveDevice("", Entry("x", "10.0.0.1"), saved).Ok);
    EXPECT_EQ(ReadList(), "<DeviceList><Device><Name>pc</Name");
}

TEST_F(DeviceListFixture, AListBeyondTheSizeLimitIsNotRead) {
    WriteList(ListXml({DeviceXml({{"Name", "pc"}})}));
    // resize_file fills the list up to one byte over the limit; it is refused on size before
    // parsing, with the limit of 33554432 bytes in the message.
    fs::resize_file(File(), kMaxDeviceListSize + 1);
    TRemoteClient client;
    bool found = true;
    const TDeviceListResult result = Store().LookupDevice("pc", kLocal, client, found);
    EXPECT_FALSE(result.Ok);
    EXPECT_FALSE(found);
    EXPECT_EQ(result.Message.Text(), "The device list '" + File().string() +
                                         "' cannot be read: larger than 33554432 bytes");
}

TEST_F(DeviceListFixture, ReadDeviceFillsTheDialogAndListsTheGroups) {
    // The groups are collected from every device: "Lab" and "lab" both count, the second "Lab"
    // does not.
    WriteList(ListXml({DeviceXml({{"Name", "a"}, {"Group", "Lab"}}),
                       DeviceXml({{"Name", "b"}, {"Group", "lab"}}),
                       DeviceXml({{"Name", "c"}, {"Group", "Lab"}}),
                       DeviceXml({{"Name", "srv"},
                                  {"IPAddress", "10.0.0.5"},
                                  {"Category", "7"},
                                  {"QueryVigant", "0"},
                                  {"QuerySNMP", "1"},
                                  {"IPMIPassword", "ced"},
                                  {"WOLPort", "-1"}})}));
    TDeviceEntry entry; // the dialog's defaults: Vigant, remote desktop and WOL checked
    // "typed" is replaced, because the stored -1 reads back as an empty port.
    entry.WOLPort = "typed";
    int32_t category = -1;
    bool found = false;
    std::vector<std::string> groups;
    ASSERT_TRUE(Store().ReadDevice("SRV", entry, category, found, groups).Ok);
    EXPECT_TRUE(found);
    // Group names are compared exactly here.
    EXPECT_EQ(groups, (std::vector<std::string>{"Lab", "lab"}));
    // The raw category 7 comes back through the separate out-value, while entry.Category keeps
    // dcClient.
    EXPECT_EQ(category, 7);
    EXPECT_EQ(entry.Category, dcClient);
    EXPECT_EQ(entry.IPAddress, "10.0.0.5");
    EXPECT_FALSE(entry.QueryVigant);
    EXPECT_TRUE(entry.QuerySNMP);
    // Absent booleans leave the boxes as they were.
    EXPECT_TRUE(entry.EnableRemoteDesktop);
    EXPECT_TRUE(entry.EnableWOL);
    EXPECT_FALSE(entry.QueryIAMT);
    // The stored IPMI password comes back unscrambled.
    EXPECT_EQ(entry.IPMIPassword, "abc");
    EXPECT_EQ(entry.WOLPort, ""); // -1 shows empty

    // For an unknown device, found is false and neither the entry nor the category from the last
    // read is changed.
    TDeviceEntry untouched;
    untouched.Name = "new";
    ASSERT_TRUE(Store().ReadDevice("new", untouched, category, found, groups).Ok);
    EXPECT_FALSE(found);
    EXPECT_EQ(untouched.Name, "new");
    EXPECT_EQ(category, 7);
}

// --- Removing

TEST_F(DeviceListFixture, RemoveTakesOutOneDeviceAndLeavesAMissingFileMissing) {
    // Removing from a missing list succeeds without creating a folder or file.
    EXPECT_TRUE(Store().RemoveDevice("pc").Ok);
    EXPECT_FALSE(fs::exists(Folder())) << "nothing is made for a removal";
    Save(Entry("pc", "10.0.0.1", "Lab"));
    Save(Entry("pc2", "10.0.0.2", "Lab"));
    const std::string before = ReadList();
    // Unknown and empty names are no error and leave the file byte for byte as it was.
    EXPECT_TRUE(Store().RemoveDevice("unknown").Ok);
    EXPECT_TRUE(Store().RemoveDevice("").Ok);
    EXPECT_EQ(ReadList(), before);
    // The name is matched without regard to case; the group stays because pc2 is still in it.
    EXPECT_TRUE(Store().RemoveDevice("PC").Ok);
    EXPECT_EQ(Tree(), "Lab(13)[pc2(10)], HOSTA(9)");
}

// --- Offers of a selected device

struct TOfferCase {
    const char* Name;
    std::function<void(TRemoteClient&)> Set;
    bool RdpClient;
    bool Connect, Configuration, RemoteDesktop, PowerOptions;
};

class DeviceOffers : public ::testing::TestWithParam<TOfferCase> {};

// Set fills only the fields a case needs on an otherwise default device; RdpClient says whether a
// remote-desktop client is available.
TEST_P(DeviceOffers, FollowTheHostsOfTheDevice) {
    TRemoteClient device;
    GetParam().Set(device);
    const TDeviceOffer offer = OfferForDevice(device, GetParam().RdpClient);
    EXPECT_EQ(offer.Connect, GetParam().Connect);
    EXPECT_EQ(offer.Configuration, GetParam().Configuration);
    EXPECT_EQ(offer.RemoteDesktop, GetParam().RemoteDesktop);
    EXPECT_EQ(offer.PowerOptions, GetParam().PowerOptions);
}

// Connect follows an agent, SNMP or IPMI host; power options an agent or IPMI host, or Wake-on-LAN
// with a MAC address; remote desktop needs both its host and a client; configuration follows
// ConfigCommand.
INSTANTIATE_TEST_SUITE_P(
    DeviceList, DeviceOffers,
    ::testing::Values(
        TOfferCase{"Nothing", [](TRemoteClient&) {}, true, false, false, false, false},
        TOfferCase{"Agent", [](TRemoteClient& d) { d.AgentHost = "h"; }, true, true, false, false,
                   true},
        TOfferCase{"SnmpOnly", [](TRemoteClient& d) { d.SnmpHost = "h"; }, true, true, false, false,
                   false},
        TOfferCase{"Ipmi", [](TRemoteClient& d) { d.IpmiHost = "h"; }, true, true, false, false,
                   true},
        TOfferCase{"WakeOnLanWithoutMac", [](TRemoteClient& d) { d.WolEnabled = true; }, true,
                   false, false, false, false},
        TOfferCase{"WakeOnLanWithMac",
                   [](TRemoteClient& d) {
                       d.WolEnabled = true;
                       d.MacAddress = "00-11-22-33-44-55";
                   },
                   true, false, false, false, true},
        TOfferCase{"MacWithoutWakeOnLan",
                   [](TRemoteClient& d) { d.MacAddress = "00-11-22-33-44-55"; }, true, false, false,
                   false, false},
        TOfferCase{"RemoteDesktopWithClient", [](TRemoteClient& d) { d.RemoteDesktopHost = "h"; },
                   true, false, false, true, false},
        TOfferCase{"RemoteDesktopWithoutClient",
                   [](TRemoteClient& d) { d.RemoteDesktopHost = "h"; }, false, false, false, false,
                   false},
        TOfferCase{"Configuration", [](TRemoteClient& d) { d.ConfigCommand = "http://h/"; }, true,
                   false, true, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Several processes, several users

TEST_F(DeviceListFixture, ProcessesSavingAtOnceLoseNoDevice) {
    // 4 processes each save 25 devices and rename every even-numbered one, 13 of them, all at the
    // same time.
    constexpr int kProcesses = 4;
    constexpr int kDevices = 25;
    Save(Entry("seed", "10.0.0.1"));
    int gate[2];
    // Children block reading the gate; closing the parent's write end makes every read return at
    // once, so all start together.
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(gate[1]);
            char byte = 0;
            [[maybe_unused]] const ssize_t ignored = ::read(gate[0], &byte, 1);
            bool ok = true;
            // A child stops at its first failed save and reports it through its exit code.
            for (int d = 0; d < kDevices && ok; ++d) {
                std::string saved;
                const std::string name = "p" + std::to_string(p) + "d" + std::to_string(d);
                ok =
                    Store()
                        .SaveDevice("", Entry(name, "10.1.0.1", "G" + std::to_string(d % 3)), saved)
                        .Ok;
                // Half of them renamed at once: a rename is a removal and a save in one.
                if (ok && d % 2 == 0)
                    ok = Store().SaveDevice(name, Entry(name + "r", "10.1.0.2"), saved).Ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]); // all start together
    // Meanwhile a reader always finds one whole list.
    int reads = 0;
    bool alwaysWhole = true;
    size_t ended = 0;
    size_t failed = 0;
    // The parent looks up "seed" while the children run; every lookup must succeed and find it.
    while (ended < children.size()) {
        TRemoteClient client;
        bool found = false;
        alwaysWhole =
            alwaysWhole && Store().LookupDevice("seed", kLocal, client, found).Ok && found;
        ++reads;
        for (pid_t& pid : children) {
            int status = 0;
            // WNOHANG keeps the reader going; a reaped pid is set to 0 so it is not waited for
            // again.
            if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
                // A crash or a nonzero exit counts as a failed child.
                failed += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
                ++ended;
                pid = 0;
            }
        }
    }
    EXPECT_TRUE(alwaysWhole) << "a reader saw a broken list in " << reads << " reads";
    EXPECT_EQ(failed, 0u) << "a save failed in a writing process";

    TDeviceTree tree;
    ASSERT_TRUE(Store().LoadDeviceTree(kLocal, tree).Ok);
    std::vector<std::string> names;
    // Group nodes are walked into, so only device names are collected.
    const std::function<void(const TDeviceTree&)> collect = [&](const TDeviceTree& nodes) {
        for (const TDeviceNode& node : nodes) {
            if (node.IsGroup())
                collect(node.Children);
            else
                names.push_back(node.Text);
        }
    };
    collect(tree);
    std::sort(names.begin(), names.end());
    // Expected: this computer, seed and all 100 devices, with the even-numbered ones under their
    // new "r" names.
    std::vector<std::string> expected = {"HOSTA", "seed"};
    for (int p = 0; p < kProcesses; ++p)
        for (int d = 0; d < kDevices; ++d)
            expected.push_back("p" + std::to_string(p) + "d" + std::to_string(d) +
                               (d % 2 == 0 ? "r" : ""));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

// The folder gets 02770, so files made in it take its group; the list and its lock file get 0660
// although the umask 022 would leave them 0644.
TEST_F(DeviceListFixture, TheFileAndItsFolderAreOpenToOwnerAndGroupOnly) {
    Save(Entry("pc", "10.0.0.1"));
    const auto mode = [](const fs::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 07777;
    };
    EXPECT_EQ(mode(Folder()), 02770u);
    EXPECT_EQ(mode(File()), 0660u);
    EXPECT_EQ(mode(File().string() + ".lock"), 0660u);
    // A file an older version left open to everybody is narrowed by the next save.
    fs::permissions(File(), fs::perms(0664));
    Save(Entry("pc2", "10.0.0.2"));
    EXPECT_EQ(mode(File()), 0660u);
    // The common folder is given to the group of the list's users when that group exists.
    if (::geteuid() == 0) {
        struct stat info {};
        ASSERT_EQ(::stat(Folder().c_str(), &info), 0);
        if (const group* shared = ::getgrnam(kDeviceListGroup)) {
            EXPECT_EQ(info.st_gid, shared->gr_gid);
        }
    }
}

// As root: another user of the list's group saves beside root and the file stays the group's;
// a user outside the group cannot read it.
TEST_F(DeviceListFixture, MembersOfTheGroupShareTheListAndNobodyElseReadsIt) {
    // Switching to other users needs root; otherwise the test is skipped.
    if (!testing::CanActAsOtherUsers())
        GTEST_SKIP() << testing::kNeedsRoot;
    fs::create_directories(Folder());
    // The folder belongs to root and the group kNoGroup, with the setgid bit, as the store would
    // leave it.
    ASSERT_EQ(::chown(Folder().c_str(), 0, testing::kNoGroup), 0);
    ASSERT_EQ(::chmod(Folder().c_str(), 02770), 0);
    Save(Entry("by-root", "10.0.0.1"));
    // The member runs as kNobody in group kNoGroup; 0 from the lambda means its save succeeded.
    const int member = testing::RunAs(testing::kNobody, testing::kNoGroup, [&] {
        std::string saved;
        return Store().SaveDevice("", Entry("by-member", "10.0.0.2"), saved).Ok ? 0 : 1;
    });
    EXPECT_EQ(member, 0) << "a member of the group could not save";
    EXPECT_EQ(Tree(), "by-root(10), by-member(10), HOSTA(9)");
    struct stat info {};
    ASSERT_EQ(::stat(File().c_str(), &info), 0);
    // After saves by root and by the member, the file still belongs to the folder's group with
    // mode 0660.
    EXPECT_EQ(info.st_gid, testing::kNoGroup);
    EXPECT_EQ(info.st_mode & 0777, 0660u);

    // 4242 is a group outside the list's group, so this user must fail to read the list and must
    // not find the device.
    const gid_t otherGroup = 4242;
    const int outsider = testing::RunAs(testing::kNobody, otherGroup, [&] {
        TRemoteClient client;
        bool found = false;
        const TDeviceListResult result = Store().LookupDevice("by-root", kLocal, client, found);
        return !result.Ok && !found ? 0 : 1;
    });
    EXPECT_EQ(outsider, 0) << "a user outside the group read the list";
}

} // namespace
} // namespace ostero::devices
