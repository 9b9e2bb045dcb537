/*
 * Writes an issued invoice's documents so that a file appears at its final path only when
 * complete. The bytes first go to a sibling file named with ".partial-" and the process id, then
 * are hard-linked into place, or renamed over an existing file when force is given. The PDF comes
 * from the separate tallyline-pdf program, spawned with its standard output discarded and its
 * standard error captured in a side file whose text becomes the error message.
 * checkDocumentFileIsNew lets a caller refuse an existing file before any work starts.
 */
#include "cli/document_files.h"

#include "cli/command_line.h"
#include "cli/command_output.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tallyline {

namespace {

// Beside this program, where the build and the installation put it; else where the build
// made it.
std::filesystem::path pdfHelperPath()
{
    std::error_code error;
    // /proc/self/exe names the running program on Linux; when it cannot be read, or no executable
    // helper sits beside it, the built-in path is used.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = self.parent_path() / "tallyline-pdf";
        if (::access(beside.c_str(), X_OK) == 0)
            return beside;
    }
    return TALLYLINE_PDF_HELPER_PATH;
}

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Moves the finished file into place: over an existing one only with `force`.
void placeFile(const std::filesystem::path& written, const std::filesystem::path& path, bool force)
{
    // link fails with EEXIST when the target exists, so without force an existing file is never
    // replaced, while rename replaces it in one step; after a successful link the temporary name
    // is removed.
    if (force ? ::rename(written.c_str(), path.c_str()) == 0 : ::link(written.c_str(), path.c_str()) == 0) {
        ::unlink(written.c_str());
        return;
    }
    // errno is saved before unlink, which may change it.
    const int error = errno;
    ::unlink(written.c_str());
    if (error == EEXIST)
        throw OutputFileError(path.string() + " exists; give --force to replace it.");
    throw OutputFileError("Could not write " + path.string() + ".");
}

} // namespace

void checkDocumentFileIsNew(const std::filesystem::path& path, bool force)
{
    std::error_code error;
    // symlink_status does not follow a link, so a dangling symbolic link still counts as existing.
    if (!force && std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        throw OutputFileError(path.string() + " exists; give --force to replace it.");
}

void writeDocumentFile(const std::filesystem::path& path, const std::string& bytes, bool force)
{
    const std::filesystem::path written = path.string() + ".partial-" + std::to_string(::getpid());
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.close();
        if (!out) {
            ::unlink(written.c_str());
            throw OutputFileError("Could not write " + path.string() + ".");
        }
    }
    placeFile(written, path, force);
}

void writeInvoicePdf(const std::filesystem::path& book, const std::string& number, const std::filesystem::path& path,
    bool force, bool appendix)
{
    checkDocumentFileIsNew(path, force);
    const std::filesystem::path written = path.string() + ".partial-" + std::to_string(::getpid());
    const std::filesystem::path messages = written.string() + ".messages";
    std::vector<std::string> words
        = {pdfHelperPath().string(), "--book", book.string(), "--number", number, "--out", written.string()};
    if (!appendix)
        words.emplace_back("--no-appendix");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The helper's error text goes to a file only the user can read, truncated first, and is read
    // back once the helper has ended.
    posix_spawn_file_actions_addopen(&actions, 2, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // argv[0] is the full helper path; posix_spawn does not search PATH.
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (started == 0)
        ::waitpid(pid, &status, 0);
    std::string message = fileText(messages);
    ::unlink(messages.c_str());
    // Failing to start, ending by a signal or exiting nonzero each removes the partial PDF;
    // trailing newlines are stripped from the helper's message, and the generic text is used when
    // it wrote nothing.
    if (started != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ::unlink(written.c_str());
        while (!message.empty() && message.back() == '\n')
            message.pop_back();
        throw OutputFileError(started != 0 ? "Could not start " + std::string(argv[0]) + " to write the PDF."
                : message.empty()          ? "Could not write " + path.string() + "."
                                           : message);
    }
    placeFile(written, path, force);
}

} // namespace tallyline
