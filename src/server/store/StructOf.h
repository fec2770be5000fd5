#pragma once

#include <tuple>

namespace server {

/// A row's tuple as the struct that has its columns as members, in their order.
template <typename Struct>
Struct structOf(const auto& tuple) {
    return std::apply([](const auto&... columns) { return Struct{columns...}; }, tuple);
}

} // namespace server
