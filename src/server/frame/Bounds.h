#pragma once

// How much one request may carry. A request beyond these is refused with `Status::MissingField` before
// any work, so that no desk holds the library while the others wait. Each leaves the windows ample room.

namespace server {

/// Date ranges of one save: a room on every day of more than a year.
constexpr int kMostRanges = 500;
/// Items and equipment of one booking, each counted.
constexpr int kMostLines = 100;
/// The bookings and lines that one save writes, its ranges times one more than its lines: a thing on
/// every day of a year, or seven things on every day of a term.
constexpr int kMostSavedRecords = 800;
/// Fields of any request.
constexpr int kMostFields = 10'000;

} // namespace server
