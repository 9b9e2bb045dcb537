#pragma once

#include <stdexcept>

namespace tallyline {

// A billing book could not be opened, read or changed: one complete English message, as
// the user sees it. Whatever the change was, the book holds none of it.
class BookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Drafts lack details an invoice needs; the message names each, per client, and nothing
// was issued.
class MissingDetailsError : public BookError {
public:
    using BookError::BookError;
};

// A detail was given a field or a value it cannot take; the message names both. The
// command line turns it into a usage error.
class DetailFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tallyline
