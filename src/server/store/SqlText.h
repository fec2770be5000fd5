#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace server {

/// A piece of SQL that is known while compiling: a literal, or a named condition that statements share.
template <std::size_t Size>
struct SqlPiece {
    consteval SqlPiece(const char (&text)[Size]) { std::copy_n(text, Size, this->text); }

    char text[Size]{};
};

template <SqlPiece... Pieces>
inline constexpr auto kJoinedSql = [] {
    std::array<char, (sizeof(Pieces.text) + ... + 1) - sizeof...(Pieces)> joined{};
    char* end = joined.data();
    ((end = std::copy_n(Pieces.text, sizeof(Pieces.text) - 1, end)), ...);
    return joined;
}();

/// A statement joined from its pieces while compiling, so that a named condition costs nothing at run time:
/// `sqlText<"SELECT id FROM booking WHERE ", kBookingHolds>`.
template <SqlPiece... Pieces>
inline constexpr std::string_view sqlText{kJoinedSql<Pieces...>.data(), kJoinedSql<Pieces...>.size() - 1};

} // namespace server
