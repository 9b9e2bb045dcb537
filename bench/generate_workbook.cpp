// Writes the largest timesheet workbook within the limits to PATH and tells its shape:
// `tallyline-bench-workbook PATH`.

#include "workbook_generator.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tallyline-bench-workbook PATH\n");
        return 2;
    }
    const tallyline::bench::GeneratedWorkbook workbook = tallyline::bench::generateTimesheetWorkbook();
    FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(workbook.bytes.data(), 1, workbook.bytes.size(), out) != workbook.bytes.size()) {
        std::perror(argv[1]);
        return 1;
    }
    std::fclose(out);
    std::printf("%s: %zu bytes, %zu data rows, worksheet part %zu bytes, shared strings part %zu bytes\n", argv[1],
        workbook.bytes.size(), workbook.dataRows, workbook.sheetBytes, workbook.stringsBytes);
    return 0;
}
