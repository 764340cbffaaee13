#pragma once
// Exceptions raised by the arithmetic library. They mirror the three kinds of
// run-time failure the library can hit: an integer that overflows its machine
// type, an index or argument outside its allowed range, and a broken internal
// invariant (a programming error, never a user error).
#include <stdexcept>
#include <string>

namespace bignum {

class EIntOverflow : public std::overflow_error {
public:
    EIntOverflow() : std::overflow_error("Integer overflow") {}
    explicit EIntOverflow(const std::string& what) : std::overflow_error(what) {}
};

class ERangeError : public std::out_of_range {
public:
    ERangeError() : std::out_of_range("Range check error") {}
    explicit ERangeError(const std::string& what) : std::out_of_range(what) {}
};

// A broken invariant inside the library: the text says which one.
class EInternalError : public std::logic_error {
public:
    explicit EInternalError(const std::string& what) : std::logic_error(what) {}
};

}  // namespace bignum
