// Loading the largest timesheet workbook within the limits to a table, against a plain
// zlib raw inflate of its two big parts (worksheet and shared strings) measured in the
// same run: the load must stay within a small multiple of the inflate it cannot avoid.

#include "table_input/file_intake.h"
#include "workbook_generator.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>

namespace {

using namespace tallyline;

const bench::GeneratedWorkbook& workbook()
{
    static const bench::GeneratedWorkbook generated = bench::generateTimesheetWorkbook();
    return generated;
}

// One raw inflate of a whole stream into a buffer that is already large enough.
std::size_t inflateInto(const std::string& compressed, char* out, std::size_t capacity)
{
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        throw std::runtime_error("inflateInit2 failed");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out);
    stream.avail_out = static_cast<uInt>(capacity);
    const int status = inflate(&stream, Z_FINISH);
    const std::size_t produced = capacity - stream.avail_out;
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        throw std::runtime_error("inflate did not finish");
    return produced;
}

// The baseline: inflate both parts into buffers of their size, allocated afresh as any
// reader of the parts must, so the cost of first touching that memory counts here too.
void inflateWorkbookParts(benchmark::State& state)
{
    const bench::GeneratedWorkbook& generated = workbook();
    for (auto _ : state) {
        const auto sheet = std::make_unique_for_overwrite<char[]>(generated.sheetBytes);
        const auto strings = std::make_unique_for_overwrite<char[]>(generated.stringsBytes);
        std::size_t produced = inflateInto(generated.sheetDeflated, sheet.get(), generated.sheetBytes);
        produced += inflateInto(generated.stringsDeflated, strings.get(), generated.stringsBytes);
        benchmark::DoNotOptimize(produced);
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * (generated.sheetBytes + generated.stringsBytes)));
}
BENCHMARK(inflateWorkbookParts)->Unit(benchmark::kMillisecond);

// The same inflate into one buffer kept across iterations: decompression alone.
void inflateWorkbookPartsIntoWarmBuffer(benchmark::State& state)
{
    const bench::GeneratedWorkbook& generated = workbook();
    const std::size_t capacity = generated.sheetBytes + generated.stringsBytes;
    const auto buffer = std::make_unique<char[]>(capacity);
    for (auto _ : state) {
        std::size_t produced = inflateInto(generated.sheetDeflated, buffer.get(), capacity);
        produced += inflateInto(generated.stringsDeflated, buffer.get(), capacity);
        benchmark::DoNotOptimize(produced);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * capacity));
}
BENCHMARK(inflateWorkbookPartsIntoWarmBuffer)->Unit(benchmark::kMillisecond);

void loadWorkbookTable(benchmark::State& state)
{
    const bench::GeneratedWorkbook& generated = workbook();
    std::size_t rows = 0;
    for (auto _ : state) {
        std::string bytes = generated.bytes;
        const LoadedTable table = loadTable(std::move(bytes), "timesheet.xlsx", userFileMaxBytes);
        rows = table.rows().size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(loadWorkbookTable)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
