// Reads one file and loads it to a table, printing how long the load took and the peak
// resident memory before and after it, so that the load's own share can be told from
// the process's. A file the reader refuses is reported with its message.

#include "table_input/file_intake.h"
#include "table_input/table_input_error.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sys/resource.h>

namespace {

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: load_peak_memory FILE\n");
        return 2;
    }
    const long processOnly = peakResidentKiB();
    // Read at the exact size, so that the file costs its own bytes and no more.
    std::ifstream stream(argv[1], std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(stream.tellg()), '\0');
    stream.seekg(0);
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::size_t fileBytes = bytes.size();
    std::string outcome;
    const auto start = std::chrono::steady_clock::now();
    try {
        const tallyline::LoadedTable table = tallyline::loadTable(std::move(bytes), argv[1], 20971520);
        outcome = "rows " + std::to_string(table.rows().size());
    } catch (const tallyline::TableInputError& error) {
        outcome = std::string("refused: ") + error.what();
    }
    const double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const long afterLoad = peakResidentKiB();
    // The file's bytes count toward the load: the table is built in them.
    const double loadPeakMiB = (afterLoad - processOnly) / 1024.0;
    std::printf("file %.1f MiB, %s in %.0f ms, process before reading %.1f MiB, peak after load %.1f MiB: "
                "reading plus loading peaked at %.1f MiB, %.2f times the file size\n",
        fileBytes / 1048576.0, outcome.c_str(), loadMs, processOnly / 1024.0, afterLoad / 1024.0, loadPeakMiB,
        loadPeakMiB * 1048576.0 / static_cast<double>(fileBytes));
    return 0;
}
