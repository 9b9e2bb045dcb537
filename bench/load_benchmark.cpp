// Loading and analysing the largest delimited file a user may pick, against a plain
// line count of the same bytes measured in the same run.

#include "analysis/timesheet_tool.h"
#include "mapping/auto_mapping.h"
#include "table_input/csv_rows.h"
#include "table_input/file_intake.h"
#include "table_input/huge_pages.h"
#include "table_input/text_decoding.h"
#include "timesheet_generator.h"
#include "workspace/column_readings.h"

#include <benchmark/benchmark.h>

#include <chrono>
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
        struct stat info { };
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

// What the app reads of the mapped columns after each load, on a worker beside the
// analysis the user may start at once: the date order, the months and the names.
void readColumnsAfterLoad(benchmark::State& state)
{
    const LoadedTables tables{{"time", loadTable(readFile(benchmarkFilePath()), "timesheet.csv", userFileMaxBytes)}};
    const FieldValues columns
        = columnFieldValues(timesheetTool, autoMap(timesheetTool, tables, defaultFieldValues(timesheetTool)));
    for (auto _ : state) {
        const ColumnReadings readings = readColumns(tables.at("time"), columns, DateOrder::auto_);
        benchmark::DoNotOptimize(readings.months.data());
    }
}
BENCHMARK(readColumnsAfterLoad)->Unit(benchmark::kMillisecond);

// The benchmark file with a start and an end time on every line. The file gives each
// date about five runs of 120 entries; a date's 600 entries follow one another through
// the day, two minutes each and 144 seconds apart, as one tracker's export would list
// them. Every fortieth runs four minutes and so overlaps the next entry by a minute
// and a half, which is the same person's about one time in fourteen.
std::string withStartAndEnd(const std::string& csv)
{
    std::string out;
    out.reserve(csv.size() + csv.size() / 4);
    std::size_t lineStart = 0;
    for (std::size_t index = 0; lineStart < csv.size(); ++index) {
        const std::size_t lineEnd = csv.find("\r\n", lineStart);
        out.append(csv, lineStart, lineEnd - lineStart);
        if (index == 0) {
            out += ",Start,End";
        } else {
            const std::size_t block = (index - 1) / 120;
            const std::size_t slot = block / 336 * 120 + (index - 1) % 120;
            const std::size_t start = slot * 144;
            const std::size_t end = start + (index % 40 == 0 ? 240 : 120);
            const auto clock = [](std::size_t seconds) {
                char text[9];
                std::snprintf(
                    text, sizeof text, "%02zu:%02zu:%02zu", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
                return std::string(text);
            };
            out += "," + clock(start) + "," + clock(end);
        }
        out += "\r\n";
        lineStart = lineEnd + 2;
    }
    return out;
}

// The check for entries logged twice and overlapping, against the plain analysis of the
// same table in the same iterations, taking turns so that a slow spell of a shared
// machine falls on both. The time reported is the checked run's; "ratio" is checked over
// plain.
void overlapCheckAgainstPlainAnalysis(benchmark::State& state)
{
    // The two columns take the file past the user-file limit, which is not what is measured.
    std::string timed = withStartAndEnd(readFile(benchmarkFilePath()));
    const std::size_t size = timed.size();
    const LoadedTables tables{{"time", loadTable(std::move(timed), "timesheet.csv", size)}};
    const FieldValues plainValues = autoMap(timesheetTool, tables, defaultFieldValues(timesheetTool));
    FieldValues checkedValues = plainValues;
    checkedValues["start"] = "start";
    checkedValues["end"] = "end";
    InvoiceRules checked;
    checked.entryChecks.checkOverlaps = true;
    using Clock = std::chrono::steady_clock;
    const auto timedRun = [&](const FieldValues& values, const InvoiceRules& rules) {
        const auto begin = Clock::now();
        const AnalysisResult result = timesheetTool.analyze(tables, values, rules, {});
        benchmark::DoNotOptimize(result.summary.data());
        return std::chrono::duration<double>(Clock::now() - begin).count();
    };
    double plainSeconds = 0;
    double checkedSeconds = 0;
    bool plainFirst = true;
    for (auto _ : state) {
        double plain = 0;
        double withCheck = 0;
        if (plainFirst) {
            plain = timedRun(plainValues, {});
            withCheck = timedRun(checkedValues, checked);
        } else {
            withCheck = timedRun(checkedValues, checked);
            plain = timedRun(plainValues, {});
        }
        plainFirst = !plainFirst;
        plainSeconds += plain;
        checkedSeconds += withCheck;
        state.SetIterationTime(withCheck);
    }
    state.counters["plain_ms"] = plainSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = checkedSeconds / plainSeconds;
}
BENCHMARK(overlapCheckAgainstPlainAnalysis)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

// The heap as the command line and the app's workers set it up before they read a file,
// so that what is timed is what they spend.
int main(int argc, char** argv)
{
    tallyline::backHeapWithHugePages();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
