// Writing a report as a Word document through the call the export wizard makes: the contents
// tree of the shown report (one node per category and section, leading into the report) and
// SaveWordDocument with the template the build stages. The report has groups of up to 10k
// siblings and a private line in every device, as the other writers' figures do.
// Run: build/release/bench/bench_word_export (preset release); --benchmark_filter=/100000 for
// the figure of a 100k-node report. Wall time includes flushing the file to disk.
#include "ReportGenerator.h"

#include "export/WordExport.h"
#include "report/ExportContents.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace ostero;

namespace {

void BM_WordDocument(benchmark::State& state) {
    const size_t nodes = static_cast<size_t>(state.range(0));
    report::TReportDocument doc;
    bench::GenerateReport(doc, nodes);
    report::TReportTree contents;
    std::vector<std::string> comments;
    report::FillReportContents(doc.Tree, contents, comments);
    exporting::TWordOptions options;
    options.KeepPrivate = state.range(1) != 0;
    options.FooterText = "bench.trp";
    options.TemplatePath =
        std::string(OSTERO_BENCH_STAGE_DIR) + "/Ostero/" + exporting::kWordTemplateName;
    const std::string file =
        (std::filesystem::temp_directory_path() / "ostero-bench-word.docx").string();
    std::string error;
    if (!exporting::SaveWordDocument(contents, file, options, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        if (!exporting::SaveWordDocument(contents, file, options, &error))
            state.SkipWithError(error.c_str());
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(nodes));
    std::filesystem::remove(file);
}
BENCHMARK(BM_WordDocument)
    ->ArgNames({"nodes", "private"})
    ->ArgsProduct({{10000, 100000, 1000000}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

} // namespace
