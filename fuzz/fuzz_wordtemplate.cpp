// The Word template is a file the user may replace: its package and the parts the export reads
// (styles, relationships, content types, page setup) must never crash, hang or hand back what
// the export cannot use. The input is a template package; when it is none, its bytes are read
// as each of the parts.
#include "export/WordTemplate.h"
#include "export/ZipPackage.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace ostero::exporting;

namespace {

// A part name the export would write into its package: inside it, no empty or ".." segment.
void CheckPartName(const std::string& name) {
    if (name.empty())
        return; // leaves the package: not used
    if (name.front() == '/' || name.back() == '/' || name.find("//") != std::string::npos ||
        name == ".." || name.starts_with("../") || name.find("/../") != std::string::npos ||
        name.ends_with("/.."))
        std::abort();
}

void ReadParts(std::string_view xml) {
    for (const TWordStyle& style : ReadWordStyles(xml)) {
        if (style.Type.empty())
            std::abort(); // a style without type is a paragraph style
    }
    for (const TPackageRelationship& r : ReadRelationships(xml)) {
        if (r.Id.empty())
            std::abort();
        CheckPartName(ResolvePartName("word/document.xml", r.Target));
    }
    ReadContentTypes(xml);
    const TPageSetup page = ReadPageSetup(xml);
    if (page.TextWidth() < 1440 || page.Width < 1440 || page.Height < 1440)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TWordTemplate wordTemplate;
    std::string error;
    if (!ReadZipPackage(bytes, wordTemplate.Parts, error)) {
        if (error.empty())
            std::abort();
        ReadParts(bytes);
        return 0;
    }
    std::size_t total = 0;
    for (const TPackagePart& part : wordTemplate.Parts)
        total += part.Bytes.size();
    if (wordTemplate.Parts.size() > kMaxPackageParts || total > kMaxPackageTotalSize)
        std::abort();
    const TWordTemplateFault fault = ReadWordTemplate(wordTemplate);
    if (fault == TWordTemplateFault::None) {
        CheckPartName(wordTemplate.MainPart);
        if (wordTemplate.Part(wordTemplate.MainPart) == nullptr ||
            wordTemplate.StandardStyleId.empty())
            std::abort();
        for (const std::string& id : wordTemplate.LevelStyleIds) {
            if (id.empty())
                std::abort();
        }
    }
    if (fault == TWordTemplateFault::MissingStyle && wordTemplate.Missing.empty())
        std::abort();
    for (const TPackagePart& part : wordTemplate.Parts)
        ReadParts(part.Bytes);
    return 0;
}
