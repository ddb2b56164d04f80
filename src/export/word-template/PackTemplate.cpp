// Packs the parts of the Word template into "Taveric Report.dotx" at build time, and refuses a
// template the Word export could not use.
//
// pack-word-template OUT SOURCE_FOLDER PART...

#include "export/WordTemplate.h"
#include "export/ZipPackage.h"
#include "support/platform/FileReplace.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace {

// The same bytes from the same sources: every entry carries this time (2026-01-01 00:00 UTC).
constexpr std::time_t kEntryTime = 1767225600;

} // namespace

int main(int argc, char** argv) {
    using namespace ostero::exporting;
    if (argc < 4) {
        std::cerr << "usage: pack-word-template OUT SOURCE_FOLDER PART...\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path folder = argv[2];
    TWordTemplate wordTemplate;
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(folder / argv[i], std::ios::binary);
        if (!in) {
            std::cerr << "pack-word-template: cannot read " << (folder / argv[i]) << "\n";
            return 1;
        }
        wordTemplate.Parts.push_back({argv[i], std::string(std::istreambuf_iterator<char>(in),
                                                           std::istreambuf_iterator<char>())});
    }
    if (ReadWordTemplate(wordTemplate) != TWordTemplateFault::None) {
        std::cerr << "pack-word-template: the parts make no usable template"
                  << (wordTemplate.Missing.empty()
                          ? ": " + wordTemplate.Detail
                          : ": no paragraph style '" + wordTemplate.Missing + "'")
                  << "\n";
        return 1;
    }
    std::string archive, error;
    TZipWriteOptions options;
    options.Level = 9;
    options.Time = kEntryTime;
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    if (!WriteZipPackage(wordTemplate.Parts, options, archive, error) ||
        !ostero::platform::ReplaceFileContents(out.string(), archive, error)) {
        std::cerr << "pack-word-template: " << error << "\n";
        return 1;
    }
    return 0;
}
