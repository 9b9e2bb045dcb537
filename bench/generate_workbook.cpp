// Writes the largest timesheet workbook within the limits to PATH and tells its shape;
// with a folder, also writes there the oversized timesheet and the hostile workbooks:
// `tallyline-bench-workbook PATH [FOLDER]`.

#include "workbook_generator.h"

#include <cstdio>
#include <string>

namespace {

bool write(const std::string& path, const std::string& bytes)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (out)
        std::fclose(out);
    if (!written)
        std::perror(path.c_str());
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: tallyline-bench-workbook PATH [FOLDER]\n");
        return 2;
    }
    const tallyline::bench::GeneratedWorkbook workbook = tallyline::bench::generateTimesheetWorkbook();
    if (!write(argv[1], workbook.bytes))
        return 1;
    std::printf("%s: %zu bytes, %zu data rows, worksheet part %zu bytes, shared strings part %zu bytes\n", argv[1],
        workbook.bytes.size(), workbook.dataRows, workbook.sheetBytes, workbook.stringsBytes);
    if (argc == 2)
        return 0;
    const std::string folder = argv[2];
    if (!write(folder + "/oversized-timesheet.xlsx", tallyline::bench::generateOversizedTimesheetWorkbook()))
        return 1;
    for (const tallyline::bench::HostileWorkbook& hostile : tallyline::bench::generateHostileWorkbooks()) {
        if (!write(folder + "/" + hostile.name + ".xlsx", hostile.bytes))
            return 1;
    }
    return 0;
}
