#pragma once

// The book as one SQLite file the user can back up: WAL, one transaction per change, the
// schema's version in `user_version` and the file's kind in `application_id`.

#include "book/book_store.h"

#include <filesystem>
#include <memory>

namespace tallyline {

// How long a change waits for another program that holds the book, before it gives up.
inline constexpr int bookBusyTimeoutMs = 5000;

// The schema this version writes; an older book is migrated forward when opened for
// changes, a newer one refused.
inline constexpr int bookSchemaVersion = 1;

enum class BookAccess {
    // Read only; the file must exist.
    read,
    // Read and change; the file and its folder are made when missing.
    change,
};

// Opens the book at `path`. Throws BookError when the file is not a book, is damaged, is
// from a newer version, or (for reading) does not exist; nothing is written to such a file.
std::unique_ptr<BookStore> openSqliteBook(const std::filesystem::path& path, BookAccess access);

} // namespace tallyline
