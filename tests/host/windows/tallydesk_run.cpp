/*
 * Starts the program as a child process and collects its exit code, its standard error and the
 * test engine's record. The caller's variables and the record file's path are set in this process
 * for the length of the run, so the child inherits them. Standard output and error go to pipes
 * drained on their own threads from just after the start until the child exits. Once the child has
 * ended, the record file is read line by line and deleted.
 */
#include "tallydesk_run.h"

#include "test_engine_controls.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Generous, because a cold wine starts slowly; it only guards against a hang.
constexpr DWORD kHangGuardMilliseconds = 120000;

// Sets environment variables for the lifetime of the object and then restores them,
// so that a started program inherits them and later tests do not.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const std::vector<std::pair<std::wstring, std::wstring>>& variables)
    {
        for (const auto& [name, value] : variables) {
            saved_.emplace_back(name, current(name));
            SetEnvironmentVariableW(name.c_str(), value.c_str());
        }
    }
    ~ScopedEnvironment()
    {
        // Restoring in reverse makes a name listed twice end with the value it had before the
        // first entry; nullopt removes the variable.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            SetEnvironmentVariableW(it->first.c_str(), it->second ? it->second->c_str() : nullptr);
    }

private:
    static std::optional<std::wstring> current(const std::wstring& name)
    {
        // With no buffer the call returns the size needed including the terminator, and 0 when the
        // variable is not set.
        const DWORD size = GetEnvironmentVariableW(name.c_str(), nullptr, 0);
        if (size == 0)
            return std::nullopt;
        std::wstring value(size, L'\0');
        // The second call returns the length without the terminator, so resize drops it: "abc"
        // needs 4, then 3 remain.
        value.resize(GetEnvironmentVariableW(name.c_str(), value.data(), size));
        return value;
    }

    std::vector<std::pair<std::wstring, std::optional<std::wstring>>> saved_;
};

// Reads a pipe to its end on a thread of its own, so that a chatty program cannot block
// on a full pipe while the test waits for it.
class PipeReader {
public:
    PipeReader()
    {
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        CreatePipe(&read_, &write_, &inheritable, 0);
        // Only the write end is inherited by the child; the read end stays with this process.
        SetHandleInformation(read_, HANDLE_FLAG_INHERIT, 0);
    }
    ~PipeReader()
    {
        // The write end is closed first so the reading thread sees the end of the pipe and the
        // join can return.
        closeWriteEnd();
        if (thread_.joinable())
            thread_.join();
        CloseHandle(read_);
    }

    HANDLE writeEnd() const { return write_; }

    // Called once the program holds its own copy of the write end.
    void start()
    {
        // While this process still holds a write end the pipe never reports its end, so ReadFile
        // would keep waiting after the child exits.
        closeWriteEnd();
        thread_ = std::thread([this] {
            char buffer[4096];
            DWORD count = 0;
            // Reading stops when ReadFile fails, which is how the end of the pipe shows once every
            // write end is closed, or when it returns no bytes.
            while (ReadFile(read_, buffer, sizeof(buffer), &count, nullptr) && count > 0)
                text_.append(buffer, count);
        });
    }

    std::string finish()
    {
        if (thread_.joinable())
            thread_.join();
        return text_;
    }

private:
    void closeWriteEnd()
    {
        if (write_ != nullptr)
            CloseHandle(write_);
        write_ = nullptr;
    }

    HANDLE read_ = nullptr;
    HANDLE write_ = nullptr;
    std::thread thread_;
    std::string text_;
};

std::string withoutCarriageReturns(std::string text)
{
    std::erase(text, '\r');
    return text;
}

std::vector<std::string> readLines(const std::wstring& path)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

std::wstring temporaryRecordPath()
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    wchar_t path[MAX_PATH];
    // With 0 as the unique number, GetTempFileNameW creates the empty file itself under a new
    // name.
    GetTempFileNameW(folder, L"tdk", 0, path);
    return path;
}

} // namespace

std::wstring testProgramFolder()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

TallydeskRun runTallydesk(const TallydeskStart& start)
{
    const std::wstring recordPath = temporaryRecordPath();
    auto environment = start.environment;
    // Added after the caller's variables, so ScopedEnvironment sets it last and it wins over a
    // caller entry with the same name.
    environment.emplace_back(TEST_ENGINE_RECORD, recordPath);
    const ScopedEnvironment scoped(environment);

    const std::wstring program = testProgramFolder() + L"tallydesk.exe";
    // The program path is quoted so spaces in the folder do not split it; the arguments are
    // appended as given.
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!start.arguments.empty())
        commandLine += L" " + start.arguments;

    PipeReader output;
    PipeReader error;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output.writeEnd();
    startup.hStdError = error.writeEnd();
    PROCESS_INFORMATION process{};
    TallydeskRun run;
    // Inheritance is on so the child receives the pipe write ends; if the start fails, the default
    // run with finished false is returned.
    if (!CreateProcessW(
            program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return run;
    output.start();
    error.start();

    run.finished = WaitForSingleObject(process.hProcess, kHangGuardMilliseconds) == WAIT_OBJECT_0;
    // After the hang guard the child is killed with exit code 99, and the unbounded wait lets that
    // termination complete before the exit code is read.
    if (!run.finished)
        TerminateProcess(process.hProcess, 99);
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    // Standard output is drained like standard error, but its text is discarded.
    output.finish();
    run.standardError = withoutCarriageReturns(error.finish());
    run.record = readLines(recordPath);
    DeleteFileW(recordPath.c_str());
    return run;
}

std::optional<std::pair<std::size_t, std::string>> findRecord(
    const std::vector<std::string>& record, const std::string& prefix)
{
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (record[i].starts_with(prefix))
            return std::pair{i, record[i]};
    }
    return std::nullopt;
}
