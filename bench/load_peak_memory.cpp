// Reads one file and loads it to a table, printing the peak resident memory before and
// after the load, so that the load's own share can be told from the process's.

#include "table_input/file_intake.h"

#include <cstdio>
#include <fstream>
#include <iterator>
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
    std::ifstream stream(argv[1], std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    const std::size_t fileBytes = bytes.size();
    const long before = peakResidentKiB();
    const tallyline::LoadedTable table = tallyline::loadTable(std::move(bytes), argv[1], 20971520);
    const long after = peakResidentKiB();
    std::printf("file %.1f MiB, rows %zu, peak RSS before load %.1f MiB, after load %.1f MiB, "
                "peak / file size %.2f\n",
        fileBytes / 1048576.0, table.rows().size(), before / 1024.0, after / 1024.0,
        after * 1024.0 / static_cast<double>(fileBytes));
    return 0;
}
