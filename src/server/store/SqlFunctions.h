#pragma once

struct sqlite3;

namespace server {

/// Adds what the library's SQL may use beyond SQLite's own, whose case rules know only ASCII:
///
///     COLLATE FOLD           compares and sorts without regard to case, in any script
///     fold(text)             the text with its case folded
///     contains(text, part)   without regard to case; no character of `part` is special
///     starts_with(text, part)                                            likewise
///     yn(truth)              "Y" or "N", as truth travels in a field
///     now()                  `libraryNow()` as server date-time text
void addSqlFunctions(sqlite3* connection);

} // namespace server
