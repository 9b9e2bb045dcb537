/*
 * Writes the test engine's record: each call looks up the path anew and appends the line and a
 * newline in binary mode; an unset variable or a path of MAX_PATH or more drops the line.
 */
#include "test_record.h"

#include "test_engine_controls.h"

#include <windows.h>

#include <cstdio>

namespace test_engine {

void record(const std::string& line)
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(TEST_ENGINE_RECORD, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    std::FILE* file = _wfopen(path, L"ab");
    if (file == nullptr)
        return;
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
    std::fclose(file);
}

} // namespace test_engine
