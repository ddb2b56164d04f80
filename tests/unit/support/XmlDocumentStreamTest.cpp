/*
 * Checks that TXmlStreamWriter, given the same calls as an XmlDocument, produces exactly the
 * document's text, both when Finish returns that text and when the writer writes to a file. Each
 * case is a list of TStep values. Build replays the list on the document's root list and cursor,
 * and Stream replays it on the writer, so one list drives both sides. Further tests cover a custom
 * encoder, the declared encoding, the depth limit, calls made in the wrong order, and a file
 * target that changes only once Finish runs.
 */
#include "support/XmlDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace ostero::support {
namespace {

namespace fs = std::filesystem;

// One step of making a document, done alike on an XmlDocument and on a TXmlStreamWriter.
struct TStep {
    // Kind picks the call. A holds the element name, attribute name or text, and B holds only the
    // attribute value, so B stays empty for every other kind.
    enum TKind { Open, Attribute, Text, Value, Close } Kind;
    std::string A;
    std::string B;
};

TStep Open(std::string name) {
    return {TStep::Open, std::move(name), {}};
}
TStep Attr(std::string name, std::string value) {
    return {TStep::Attribute, std::move(name), std::move(value)};
}
TStep Text(std::string text) {
    return {TStep::Text, std::move(text), {}};
}
// The row that uses Value expects '&amp;lt;' to come out as given, while Text steps pass raw text
// that the receiver escapes itself.
TStep Value(std::string escaped) {
    return {TStep::Value, std::move(escaped), {}};
}
TStep Close() {
    return {TStep::Close, {}, {}};
}

// Elements open and close through the root list, and attributes and text go to the root's cursor.
// The cursor must therefore follow the element opened last and not yet closed, or the two outputs
// could not match.
void Build(const std::vector<TStep>& steps, XmlDocument& doc) {
    XmlNodeList& root = doc.Root();
    for (const TStep& step : steps) {
        switch (step.Kind) {
        case TStep::Open:
            root.OpenElement(step.A);
            break;
        case TStep::Attribute:
            root.Cursor()->SetAttribute(step.A, step.B);
            break;
        case TStep::Text:
            root.Cursor()->SetAsText(step.A);
            break;
        case TStep::Value:
            root.Cursor()->SetValue(step.A);
            break;
        case TStep::Close:
            root.CloseElement();
            break;
        }
    }
}

// The writer has no cursor, so each call acts on the element it has open at that moment.
void Stream(const std::vector<TStep>& steps, TXmlStreamWriter& writer) {
    for (const TStep& step : steps) {
        switch (step.Kind) {
        case TStep::Open:
            writer.OpenElement(step.A);
            break;
        case TStep::Attribute:
            writer.AddAttribute(step.A, step.B);
            break;
        case TStep::Text:
            writer.SetAsText(step.A);
            break;
        case TStep::Value:
            writer.SetValue(step.A);
            break;
        case TStep::Close:
            writer.CloseElement();
            break;
        }
    }
}

// Binary mode keeps the CRLF line ends as written. A file that cannot be opened gives an empty
// string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TempDir : public ::testing::Test {
protected:
    // The folder name holds the process id and the test name, so tests running in parallel
    // processes do not share files. remove_all first clears anything an aborted earlier run left
    // behind.
    void SetUp() override {
        Dir = fs::temp_directory_path() /
              ("ostero_xmlstream_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }
    fs::path Dir;
};

struct TSameTextRow {
    const char* Name;
    std::vector<TStep> Steps;
};

// Joins the per-test folder with one row of steps. The lambda at the end of
// INSTANTIATE_TEST_SUITE_P turns the row's Name into the test name.
class XmlStreamWriterSameText : public TempDir,
                                public ::testing::WithParamInterface<TSameTextRow> {};

// Byte for byte what the document writes, in memory and in a file.
TEST_P(XmlStreamWriterSameText, AsTheDocumentWithTheSameElements) {
    XmlDocument doc;
    Build(GetParam().Steps, doc);
    const std::string expected = doc.XmlText();

    // Without a path, Finish returns the text. With a path, as below, Finish returns an empty
    // string and the text goes to the file.
    TXmlStreamWriter memory;
    Stream(GetParam().Steps, memory);
    EXPECT_EQ(memory.Finish(), expected);

    const fs::path file = Dir / "stream.xml";
    TXmlStreamWriter writer(file.string());
    Stream(GetParam().Steps, writer);
    EXPECT_EQ(writer.Finish(), "");
    EXPECT_EQ(ReadFile(file), expected);
    const fs::path saved = Dir / "doc.xml";
    // SaveToFile must produce the same bytes as the streamed file, so the two file outputs agree,
    // not just the in-memory texts.
    doc.SaveToFile(saved.string());
    EXPECT_EQ(ReadFile(saved), ReadFile(file));
}

// The rows cover cases both sides must handle alike: no steps at all, Close with nothing open,
// elements never closed, text set twice, text followed by children, and nesting several levels
// deep.
INSTANTIATE_TEST_SUITE_P(
    Xml, XmlStreamWriterSameText,
    ::testing::Values(
        TSameTextRow{"Empty", {}}, TSameTextRow{"OneLeaf", {Open("a"), Text("x"), Close()}},
        TSameTextRow{"EmptyElementPair", {Open("a"), Close()}},
        TSameTextRow{"NestedGroupsAndEmptyGroup",
                     {Open("r"), Attr("k", "v"), Open("g"), Attr("Name", "G"), Attr("ID", "3"),
                      Open("n"), Text("1"), Close(), Open("e"), Close(), Close(), Open("e2"),
                      Attr("Name", ""), Close(), Close()}},
        TSameTextRow{"EscapedValuesAndAttributes",
                     {Open("r"), Open("n"), Attr("Name", "a<b & \"c\">"),
                      Text("<&>\"\x80\x93\x9F\xE9"), Close(), Open("n"),
                      Value("&amp;lt; kept as given"), Close(), Close()}},
        TSameTextRow{"ValueDroppedWhenChildrenFollow",
                     {Open("r"), Text("dropped"), Open("c"), Text("kept"), Close(),
                      Text("after children"), Close()}},
        TSameTextRow{"ValueReplaced", {Open("a"), Text("first and longer"), Text("2nd"), Close()}},
        TSameTextRow{"SeveralTopLevelElements",
                     {Open("a"), Close(), Open("b"), Text("y"), Close(), Open("c"), Open("d"),
                      Close(), Close()}},
        TSameTextRow{"ElementsLeftOpen", {Open("a"), Open("b"), Open("c"), Text("z")}},
        TSameTextRow{"CloseWithNothingOpen", {Close(), Open("a"), Close(), Close(), Close()}},
        TSameTextRow{"Deep",
                     {Open("l0"), Open("l1"), Open("l2"), Open("l3"), Open("l4"), Text("v"),
                      Close(), Close(), Open("m2"), Close(), Close(), Close(), Close()}}),
    [](const ::testing::TestParamInfo<TSameTextRow>& info) { return info.param.Name; });

// Many elements, so that the text is handed to the file in several pieces between them; values
// dropped and replaced on the way must still come out as the document writes them.
TEST_F(TempDir, XmlStreamWriterBigDocumentAcrossFlushes) {
    // Each of the 30000 rounds adds 8 steps. It opens a named group with a text that its child
    // then causes to be dropped, and a child whose first text (i x's and an ampersand) is replaced
    // by a second one. For i = 3 that is 'xxx&' and then 'second 3'.
    std::vector<TStep> steps{Open("Taveric_Report")};
    for (int i = 0; i < 30000; ++i) {
        steps.push_back(Open("Node"));
        steps.push_back(Attr("Name", "Group " + std::to_string(i)));
        steps.push_back(Text("value that goes"));
        steps.push_back(Open("Node"));
        steps.push_back(Text(std::string(static_cast<std::size_t>(i % 40), 'x') + "&"));
        steps.push_back(Text("second " + std::to_string(i)));
        steps.push_back(Close());
        steps.push_back(Close());
    }
    XmlDocument doc;
    Build(steps, doc);
    const std::string expected = doc.XmlText();
    // Passing 1 MiB is what this test relies on to get the text written to the file in several
    // pieces.
    ASSERT_GT(expected.size(), std::size_t{1} << 20);

    const fs::path file = Dir / "big.xml";
    TXmlStreamWriter writer(file.string());
    Stream(steps, writer);
    writer.Finish();
    // EXPECT_TRUE on the comparison keeps a failure from printing two texts of over a megabyte
    // each, which EXPECT_EQ would do.
    EXPECT_TRUE(ReadFile(file) == expected);
}

TEST(XmlStreamWriter, EncoderGivesTheWrittenForm) {
    // The encoder appends its own form of the text to out. ASCII lower-case letters become upper
    // case by subtracting 32, and every other character is copied unchanged.
    const TXmlEncoder upper = [](std::string& out, std::string_view text) {
        for (const char c : text)
            out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    };
    TXmlStreamWriter writer;
    writer.OpenElement("a");
    writer.AddAttribute("n", "v<", upper);
    writer.SetAsText("x&y", upper);
    // The expected text shows that the encoder's result goes out without further escaping, so '<'
    // and '&' stay as they are. It also shows that without SetEncoding the declaration names
    // iso-8859-1, and that lines end in CRLF.
    EXPECT_EQ(writer.Finish(), "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
                               "<a n=\"V<\">X&Y</a>\r\n");
}

// The declaration names the encoding as the document's does; the layout stays the same.
TEST(XmlStreamWriter, EncodingInTheDeclarationAsTheDocument) {
    XmlDocument doc;
    doc.SetEncoding("UTF-8");
    Build({Open("a"), Attr("n", "v"), Open("b"), Text("x"), Close(), Close()}, doc);
    TXmlStreamWriter writer;
    writer.SetEncoding("UTF-8");
    Stream({Open("a"), Attr("n", "v"), Open("b"), Text("x"), Close(), Close()}, writer);
    const std::string text = writer.Finish();
    EXPECT_EQ(text, doc.XmlText());
    // rfind at position 0 checks that the text starts with the declaration, followed directly by
    // the root's start tag on its own line.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a n=\"v\">\r\n", 0), 0u);

    // Once the declaration is out it cannot change any more.
    TXmlStreamWriter late;
    late.OpenElement("a");
    // OpenElement has already written the declaration, so SetEncoding afterwards throws.
    EXPECT_THROW(late.SetEncoding("UTF-8"), std::logic_error);
}

TEST(XmlStreamWriter, DepthLimitAsTheDocumentAndMisuseRaises) {
    TXmlStreamWriter writer;
    XmlDocument doc;
    // Both sides accept exactly kMaxDepth nested elements and reject one more with XmlError. The
    // rejected call leaves both still usable.
    for (int i = 0; i < XmlDocument::kMaxDepth; ++i) {
        writer.OpenElement("e");
        doc.Root().OpenElement("e");
    }
    EXPECT_THROW(writer.OpenElement("e"), XmlError);
    EXPECT_THROW(doc.Root().OpenElement("e"), XmlError);
    writer.SetAsText("v");
    // The writer rejects an attribute that comes after the element's text. The document is not
    // given this call, so the two texts still match.
    EXPECT_THROW(writer.AddAttribute("late", "1"), std::logic_error);
    doc.Root().Cursor()->SetAsText("v");
    EXPECT_EQ(writer.Finish(), doc.XmlText());
    // After Finish the writer rejects every further call, including a second Finish.
    EXPECT_THROW(writer.OpenElement("e"), std::logic_error);
    EXPECT_THROW(writer.Finish(), std::logic_error);
}

TEST_F(TempDir, XmlStreamWriterReplacesTheFileOnlyWhenFinished) {
    const fs::path file = Dir / "keep.xml";
    std::ofstream(file) << "previous";
    {
        // Output has been produced, but the target keeps its old content until Finish.
        TXmlStreamWriter writer(file.string());
        writer.OpenElement("a");
        writer.SetAsText("new");
        EXPECT_EQ(ReadFile(file), "previous");
    } // gone without Finish
    EXPECT_EQ(ReadFile(file), "previous");
    // A single entry in the folder shows that the abandoned writer left no other file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);

    // One missing folder level is made, and taken away again when the writer does not finish.
    const fs::path inNew = Dir / "new" / "x.xml";
    {
        TXmlStreamWriter writer(inNew.string());
        writer.OpenElement("a");
        EXPECT_TRUE(fs::is_directory(Dir / "new"));
    }
    EXPECT_FALSE(fs::exists(Dir / "new"));
    {
        TXmlStreamWriter writer(inNew.string());
        writer.OpenElement("a");
        writer.Finish();
    }
    EXPECT_EQ(ReadFile(inNew), "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<a></a>\r\n");

    // With two folder levels missing, the constructor throws and creates nothing.
    EXPECT_THROW(TXmlStreamWriter((Dir / "no" / "such" / "x.xml").string()), XmlError);
    EXPECT_FALSE(fs::exists(Dir / "no"));
}

} // namespace
} // namespace ostero::support
