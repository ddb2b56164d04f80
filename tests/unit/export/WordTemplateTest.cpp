#include "export/WordTemplate.h"
#include "export/ZipPackage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ostero;
using exporting::TPackagePart;

namespace {

// The readers of the template's parts take what Word and LibreOffice write: prefixes, quotes
// of both kinds, empty-element tags, comments, references.
TEST(WordTemplateParts, ReadWhatOfficeProgramsWrite) {
    const auto styles = exporting::ReadWordStyles(
        "<?xml version='1.0'?><!-- <w:style w:styleId=\"Fake\"> -->"
        "<x:styles xmlns:x='ns'><x:style x:type='paragraph' x:styleId='L&amp;0'>"
        "<x:name x:val='Level &#48;'/><x:basedOn x:val=\"S\"/></x:style>"
        "<x:style x:type=\"character\" x:styleId=\"C\"><x:name x:val=\"Level 1\"/></x:style>"
        "<x:style x:styleId=\"S\"><x:name x:val=\"Standard\"></x:name></x:style>"
        "<x:style x:type=\"table\" x:styleId=\"T\"/></x:styles>");
    ASSERT_EQ(styles.size(), 4u);
    EXPECT_EQ(styles[0].Id, "L&0");
    EXPECT_EQ(styles[0].Name, "Level 0");
    EXPECT_EQ(styles[1].Type, "character");
    EXPECT_EQ(styles[2].Type, "paragraph"); // a style without type
    EXPECT_EQ(styles[2].Name, "Standard");
    EXPECT_EQ(styles[3].Name, "");

    const exporting::TPageSetup page = exporting::ReadPageSetup(
        "<w:body><w:p><w:pPr><w:sectPr><w:pgSz w:w='100000' w:h='5000'/></w:sectPr></w:pPr></w:p>"
        "<w:sectPr><w:sectPrChange><w:sectPr><w:pgSz w:w='2000' w:h='2000'/></w:sectPr>"
        "</w:sectPrChange><w:pgSz w:w='12240' w:h='abc'/><w:pgMar w:left='1800' w:right='-5'/>"
        "<w:titlePg w:val='0'/></w:sectPr></w:body>");
    EXPECT_EQ(page.Width, 12240);  // the body's section; the revision inside it is passed over
    EXPECT_EQ(page.Height, 16838); // no number: the default
    EXPECT_EQ(page.Left, 1800);
    EXPECT_EQ(page.Right, 1417); // out of range: the default
    EXPECT_FALSE(page.TitlePage);
    EXPECT_EQ(page.TextWidth(), 12240 - 1800 - 1417);

    struct TPath {
        const char* Source;
        const char* Target;
        const char* Part;
    };
    for (const TPath& p :
         {TPath{"word/document.xml", "styles.xml", "word/styles.xml"},
          TPath{"word/document.xml", "/word/x.xml", "word/x.xml"},
          TPath{"word/document.xml", "../customXml/item1.xml", "customXml/item1.xml"},
          TPath{"word/document.xml", "media/a%20b.png", "word/media/a b.png"},
          TPath{"", "word/document.xml", "word/document.xml"},
          TPath{"word/document.xml", "../../x.xml", ""},
          TPath{"word/document.xml", "http://example.com/x", ""}})
        EXPECT_EQ(exporting::ResolvePartName(p.Source, p.Target), p.Part) << p.Target;
    EXPECT_EQ(exporting::RelationshipsPartOf("word/document.xml"), "word/_rels/document.xml.rels");
}

// A package from outside is read within bounds: an entry that claims more than the limit, a
// damaged entry and a file that is no archive are refused with a reason.
TEST(WordTemplateParts, PackageReaderRefusesWhatItCannotTrust) {
    std::string archive, error;
    ASSERT_TRUE(exporting::WriteZipPackage({{"a.xml", "<a/>"}, {"b.xml", std::string(100000, 'x')}},
                                           {}, archive, error))
        << error;
    std::vector<TPackagePart> parts;
    ASSERT_TRUE(exporting::ReadZipPackage(archive, parts, error)) << error;
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].Bytes, std::string(100000, 'x'));

    // A flipped byte inside the deflated data of b.xml (after its local header, its name and
    // its extra field).
    std::string damaged = archive;
    const size_t header = damaged.find("PK\x03\x04", 1);
    ASSERT_NE(header, std::string::npos);
    const auto u16 = [&damaged](size_t at) {
        return static_cast<size_t>(static_cast<unsigned char>(damaged[at])) |
               static_cast<size_t>(static_cast<unsigned char>(damaged[at + 1])) << 8;
    };
    damaged[header + 30 + u16(header + 26) + u16(header + 28) + 3] ^= 0x55;
    EXPECT_FALSE(exporting::ReadZipPackage(damaged, parts, error));
    EXPECT_FALSE(error.empty());

    EXPECT_FALSE(exporting::ReadZipPackage("not an archive", parts, error));
    EXPECT_NE(error.find("not a ZIP archive"), std::string::npos);
    EXPECT_FALSE(exporting::ReadZipPackage(archive.substr(0, archive.size() / 2), parts, error));

    // An entry that unpacks to more than a part may have (a few kilobytes packed).
    ASSERT_TRUE(exporting::WriteZipPackage(
        {{"bomb", std::string(exporting::kMaxPackagePartSize + 1, '\0')}}, {}, archive, error));
    EXPECT_LT(archive.size(), 1u << 20);
    EXPECT_FALSE(exporting::ReadZipPackage(archive, parts, error));
    EXPECT_EQ(error, "the part 'bomb' is too large");

    EXPECT_FALSE(exporting::WriteZipPackage({{"a", "1"}, {"a", "2"}}, {}, archive, error));
    EXPECT_EQ(error, "two parts are named 'a'");
}

} // namespace
