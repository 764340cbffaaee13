#pragma once
// Helpers shared by the big-float unit tests: module start-up, numbers built
// from a mantissa text and an exponent, a recorder of the library's messages
// and a guard for the process-wide number format.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BigFloats.h"
#include "BigIntegers.h"
#include "Hooks.h"

namespace floattest {

// Starts the arithmetic modules once per test program.
class FloatEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        bignum::BigIntegersInit();
        bignum::BigFloatsInit();
    }
};

inline ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new FloatEnvironment);

// Fixture of every big-float test: the pool is back to no objects taken.
class FloatTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(bignum::ScratchPadsTaken(), 0u); }
};

template <typename Param>
class FloatTestWithParam : public FloatTest, public ::testing::WithParamInterface<Param> {};

// Sets the representation directly: mantissa digits (with "-" for a negative
// number, trailing zeros kept) and the exponent.
inline void Set(bignum::TBigFloat& x, const std::string& mantissa, int32_t exponent) {
    x.decpart.Assign(mantissa);
    x.exponent = exponent;
}

// The mantissa as signed digits ("0" for zero).
inline std::string Mantissa(const bignum::TBigFloat& x) { return x.decpart.ConvertToDecimalString(false); }

// Records every message the library shows while it lives.
class MessageRecorder {
public:
    MessageRecorder()
        : old_(bignum::SetMessageHook([this](const std::string& text) { messages.push_back(text); })) {}
    ~MessageRecorder() { bignum::SetMessageHook(old_); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    std::vector<std::string> messages;

private:
    bignum::MessageHook old_;
};

// Sets the decimal and thousands separators for its lifetime.
class SeparatorGuard {
public:
    SeparatorGuard(char decimal, char thousands) : old_(bignum::FormatSettings()) {
        bignum::FormatSettings().DecimalSeparator = decimal;
        bignum::FormatSettings().ThousandSeparator = thousands;
    }
    ~SeparatorGuard() { bignum::FormatSettings() = old_; }
    SeparatorGuard(const SeparatorGuard&) = delete;
    SeparatorGuard& operator=(const SeparatorGuard&) = delete;

private:
    bignum::TFormatSettings old_;
};

// The representation "mantissa e exponent", as the capped runs below return it.
inline std::string Repr(const bignum::TBigFloat& x) { return Mantissa(x) + " e" + std::to_string(x.exponent); }

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// Runs `work` in a child process whose address space is capped at `cap`
// bytes and returns the text it produced, or nothing when it failed (an
// exception, an allocation beyond the cap, a crash). A call whose cost must
// follow the number's own digits is run this way, so that one that asks for
// gigabytes fails at once instead of passing slowly. AddressSanitizer reserves
// far more address space than any cap, so under it the work runs uncapped.
inline std::optional<std::string> RunCapped(const std::function<std::string()>& work,
                                            rlim_t cap = rlim_t{1} << 30) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        close(fds[0]);
        if (!kAddressSanitizer) {
            const rlimit limit{cap, cap};
            setrlimit(RLIMIT_AS, &limit);
        }
        int code = 0;
        try {
            const std::string text = work();
            if (write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) code = 3;
        } catch (...) {
            code = 2;
        }
        close(fds[1]);
        _exit(code);
    }
    close(fds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

}  // namespace floattest
