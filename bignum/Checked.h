#pragma once
// Overflow-checked machine arithmetic. Signed overflow is undefined in C++, so
// every size, count and exponent computation that can leave its type goes
// through these helpers, which raise EIntOverflow instead.
#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

#include "Errors.h"

namespace bignum::checked {

template <std::integral T>
T add(T a, T b) {
    T r;
    if (__builtin_add_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

template <std::integral T>
T sub(T a, T b) {
    T r;
    if (__builtin_sub_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

template <std::integral T>
T mul(T a, T b) {
    T r;
    if (__builtin_mul_overflow(a, b, &r)) throw EIntOverflow();
    return r;
}

template <std::integral T>
T neg(T a) {
    return sub<T>(T{0}, a);
}

// Narrowing that must not change the value (e.g. a size_t count into int32).
template <std::integral To, std::integral From>
To narrow(From v) {
    if (!std::in_range<To>(v)) throw EIntOverflow();
    return static_cast<To>(v);
}

// A value that must lie in [lo, hi]: ERangeError outside.
template <std::integral T, std::integral U>
T in_range(U v, T lo, T hi) {
    if (!std::in_range<T>(v) || static_cast<T>(v) < lo || static_cast<T>(v) > hi) throw ERangeError();
    return static_cast<T>(v);
}

}  // namespace bignum::checked
