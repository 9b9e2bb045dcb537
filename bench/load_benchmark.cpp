// Loading and analysing the largest delimited file a user may pick, against a plain
// line count of the same bytes measured in the same run.

#include "analysis/timesheet_tool.h"
#include "table_input/csv_rows.h"
#include "table_input/file_intake.h"
#include "table_input/text_decoding.h"
#include "timesheet_generator.h"
#include "mapping/auto_mapping.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace tallyline;

const std::string& benchmarkFilePath()
{
    static const std::string path = [] {
        const std::string file = "/tmp/tallyline-bench-timesheet.csv";
        const std::string csv = bench::generateTimesheetCsv(bench::largestUserFile);
        FILE* out = std::fopen(file.c_str(), "wb");
        std::fwrite(csv.data(), 1, csv.size(), out);
        std::fclose(out);
        return file;
    }();
    return path;
}

std::string readFile(const std::string& path)
{
    FILE* in = std::fopen(path.c_str(), "rb");
    std::string bytes;
    char buffer[1 << 16];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, in))
        bytes.append(buffer, read);
    std::fclose(in);
    return bytes;
}

// The baseline: map the file and count its line feeds with memchr.
void lineCountWithMmap(benchmark::State& state)
{
    const std::string& path = benchmarkFilePath();
    for (auto _ : state) {
        const int descriptor = open(path.c_str(), O_RDONLY);
        struct stat info {};
        fstat(descriptor, &info);
        const auto size = static_cast<std::size_t>(info.st_size);
        const char* data = static_cast<const char*>(mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0));
        std::size_t lines = 0;
        for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', size - (p - data)))); ++p)
            ++lines;
        munmap(const_cast<char*>(data), size);
        close(descriptor);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 20971520);
}
BENCHMARK(lineCountWithMmap)->Unit(benchmark::kMillisecond);

// Decode, parse and build, from bytes already in memory.
void loadCsvTable(benchmark::State& state)
{
    const std::string bytes = readFile(benchmarkFilePath());
    std::size_t rows = 0;
    for (auto _ : state) {
        std::string copy = bytes;
        const LoadedTable table = loadTable(std::move(copy), "timesheet.csv", userFileMaxBytes);
        rows = table.rows().size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(loadCsvTable)->Unit(benchmark::kMillisecond);

// The analysis with all seven columns mapped.
void analyzeLoadedTable(benchmark::State& state)
{
    const LoadedTables tables{{"time", loadTable(readFile(benchmarkFilePath()), "timesheet.csv", userFileMaxBytes)}};
    const FieldValues values = autoMap(timesheetTool, tables, defaultFieldValues(timesheetTool));
    for (auto _ : state) {
        const AnalysisResult result = timesheetTool.analyze(tables, values, {}, {});
        benchmark::DoNotOptimize(result.summary.data());
    }
}
BENCHMARK(analyzeLoadedTable)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
