#pragma once
// Small facts about machine integers that the big-integer files share.
#include <cstdint>

namespace bignum::detail {

// The magnitude of a machine integer, unsigned so that -2^63 has one too
// (2^63 does not fit int64_t).
constexpr uint64_t Magnitude(int64_t v) {
    return v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// -1, 0 or +1 as v is negative, zero or positive.
constexpr int32_t SignOf(int64_t v) { return (v > 0) - (v < 0); }

}  // namespace bignum::detail
