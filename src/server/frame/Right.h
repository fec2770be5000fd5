#pragma once

#include "protocol/RightCodes.h"

#include <cstdint>

namespace server {

// The rights and the codes of the privileges are the protocol's, shared with the desks.
using ::kPrivileges;
using ::Right;
using ::RightCode;

/// A set of rights. Where one is demanded, any one of its rights will do.
class Rights {
public:
    constexpr Rights() = default;
    constexpr Rights(Right right) : m_bits(std::uint64_t{1} << static_cast<int>(right)) {}

    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr bool hasAnyOf(Rights other) const { return (m_bits & other.m_bits) != 0; }
    constexpr bool isWithin(Rights other) const { return (m_bits & ~other.m_bits) == 0; }
    constexpr Rights& operator|=(Rights other) {
        m_bits |= other.m_bits;
        return *this;
    }
    constexpr bool operator==(const Rights&) const = default;

private:
    std::uint64_t m_bits = 0;
};

constexpr Rights operator|(Rights left, Rights right) {
    return left |= right;
}

constexpr Rights operator|(Right left, Right right) {
    return Rights(left) | right;
}

/// The demand of a transaction that every signed-on operator may send.
inline constexpr Rights kAnyOperator;

/// The two rights that come with sign-on, not with a desk.
inline constexpr Rights kAdministration = Right::Security | Right::Policies;

} // namespace server
