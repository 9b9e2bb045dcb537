// Writes the benchmark inputs: `tallyline-bench-data csv PATH` writes the largest
// delimited timesheet a user may load.

#include "timesheet_generator.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3 || std::string(argv[1]) != "csv") {
        std::fprintf(stderr, "usage: tallyline-bench-data csv PATH\n");
        return 2;
    }
    const std::string csv = tallyline::bench::generateTimesheetCsv(tallyline::bench::largestUserFile);
    FILE* out = std::fopen(argv[2], "wb");
    if (!out || std::fwrite(csv.data(), 1, csv.size(), out) != csv.size()) {
        std::perror(argv[2]);
        return 1;
    }
    std::fclose(out);
    return 0;
}
