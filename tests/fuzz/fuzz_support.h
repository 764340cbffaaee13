#pragma once
// Shared pieces of the fuzz harnesses: a reader that turns the fuzzer's bytes
// into small integers and texts, the check that stops the run with a readable
// report when an invariant breaks, and a small exact reference integer in
// base 10^9 against which the library's results are compared.
//
// Every harness defines LLVMFuzzerInitialize and LLVMFuzzerTestOneInput, so it
// links either with libFuzzer or with replay_main.cpp, the plain driver that
// runs a corpus without libFuzzer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Prints what broke and aborts, which libFuzzer and the replay driver both
// report as a failing input.
[[noreturn]] inline void Fail(const char* expr, const char* file, int line, const std::string& detail) {
    std::fprintf(stderr, "\n*** invariant broken at %s:%d: %s\n%s\n", file, line, expr, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

// Stops the run when cond does not hold; `detail` is a stream expression that is
// only evaluated on failure, e.g. FUZZ_CHECK(a == b, "a=" << a << " b=" << b).
#define FUZZ_CHECK(cond, detail)                                   \
    do {                                                           \
        if (!(cond)) {                                             \
            std::ostringstream fuzz_detail_;                       \
            fuzz_detail_ << detail;                                \
            ::fuzz::Fail(#cond, __FILE__, __LINE__, fuzz_detail_.str()); \
        }                                                          \
    } while (0)

// A text that shows every byte: printable ASCII as itself, the rest as \xNN.
inline std::string Printable(std::string_view s) {
    std::string out;
    static const char hex[] = "0123456789ABCDEF";
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += ch;
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Reads the fuzzer's bytes front to back. Once they run out every read gives
// its smallest value, so any input, even an empty one, is a valid program.
class Input {
public:
    Input(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}

    bool Empty() const { return p_ == end_; }
    size_t Left() const { return static_cast<size_t>(end_ - p_); }

    uint8_t Byte() { return p_ == end_ ? 0 : *p_++; }
    bool Bool() { return Byte() & 1; }

    // A value in lo .. hi (hi - lo below 2^32), read from as few bytes as the span needs.
    int64_t Range(int64_t lo, int64_t hi) {
        const uint64_t span = static_cast<uint64_t>(hi - lo);
        uint64_t v = 0;
        for (uint64_t s = span; s != 0; s >>= 8) v = (v << 8) | Byte();
        return lo + static_cast<int64_t>(span == UINT64_MAX ? v : v % (span + 1));
    }

    // Up to maxLen characters, each picked from `alphabet` by one byte.
    std::string Text(size_t maxLen, std::string_view alphabet) {
        const size_t n = static_cast<size_t>(Range(0, static_cast<int64_t>(maxLen)));
        std::string s;
        for (size_t i = 0; i < n && !Empty(); ++i) s += alphabet[Byte() % alphabet.size()];
        return s;
    }

    // The raw bytes that are left, at most maxLen of them.
    std::string Rest(size_t maxLen) {
        const size_t n = std::min(maxLen, Left());
        std::string s(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        return s;
    }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

// An exact signed integer in base 10^9, written independently of the library:
// addition, subtraction, multiplication, comparison and decimal text. It checks
// the library's results without using the library.
class RefInt {
public:
    RefInt() = default;
    explicit RefInt(int64_t v) {
        negative_ = v < 0;
        uint64_t m = negative_ ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        while (m) {
            limbs_.push_back(static_cast<uint32_t>(m % kBase));
            m /= kBase;
        }
    }
    // From an optional "-" and decimal digits.
    static RefInt FromDecimal(std::string_view s) {
        RefInt r;
        bool neg = false;
        if (!s.empty() && s[0] == '-') {
            neg = true;
            s.remove_prefix(1);
        }
        for (size_t end = s.size(); end > 0;) {
            const size_t begin = end >= 9 ? end - 9 : 0;
            uint32_t limb = 0;
            for (size_t i = begin; i < end; ++i) limb = limb * 10 + static_cast<uint32_t>(s[i] - '0');
            r.limbs_.push_back(limb);
            end = begin;
        }
        r.Trim();
        r.negative_ = neg && !r.IsZero();
        return r;
    }

    bool IsZero() const { return limbs_.empty(); }
    bool IsNegative() const { return negative_; }

    std::string Decimal() const {
        if (IsZero()) return "0";
        std::string s = std::to_string(limbs_.back());
        for (size_t i = limbs_.size() - 1; i-- > 0;) {
            const std::string part = std::to_string(limbs_[i]);
            s += std::string(9 - part.size(), '0') + part;
        }
        return negative_ ? "-" + s : s;
    }

    friend RefInt operator-(RefInt a) {
        if (!a.IsZero()) a.negative_ = !a.negative_;
        return a;
    }
    friend RefInt operator+(const RefInt& a, const RefInt& b) {
        if (a.negative_ == b.negative_) {
            RefInt r = AddMag(a, b);
            r.negative_ = a.negative_ && !r.IsZero();
            return r;
        }
        const int c = CompareMag(a, b);
        if (c == 0) return RefInt();
        RefInt r = c > 0 ? SubMag(a, b) : SubMag(b, a);
        r.negative_ = c > 0 ? a.negative_ : b.negative_;
        return r;
    }
    friend RefInt operator-(const RefInt& a, const RefInt& b) { return a + (-b); }
    friend RefInt operator*(const RefInt& a, const RefInt& b) {
        RefInt r;
        if (a.IsZero() || b.IsZero()) return r;
        std::vector<uint64_t> acc(a.limbs_.size() + b.limbs_.size() + 1, 0);
        for (size_t i = 0; i < a.limbs_.size(); ++i) {
            uint64_t carry = 0;
            for (size_t j = 0; j < b.limbs_.size(); ++j) {
                const uint64_t t = acc[i + j] + uint64_t{a.limbs_[i]} * b.limbs_[j] + carry;
                acc[i + j] = t % kBase;
                carry = t / kBase;
            }
            for (size_t k = i + b.limbs_.size(); carry; ++k) {
                const uint64_t t = acc[k] + carry;
                acc[k] = t % kBase;
                carry = t / kBase;
            }
        }
        r.limbs_.assign(acc.begin(), acc.end());
        r.Trim();
        r.negative_ = a.negative_ != b.negative_;
        return r;
    }
    friend int Compare(const RefInt& a, const RefInt& b) {
        if (a.negative_ != b.negative_) return a.negative_ ? -1 : 1;
        const int c = CompareMag(a, b);
        return a.negative_ ? -c : c;
    }
    friend bool operator==(const RefInt& a, const RefInt& b) { return Compare(a, b) == 0; }

private:
    static constexpr uint32_t kBase = 1000000000;

    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
        if (limbs_.empty()) negative_ = false;
    }
    static int CompareMag(const RefInt& a, const RefInt& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }
    static RefInt AddMag(const RefInt& a, const RefInt& b) {
        RefInt r;
        uint32_t carry = 0;
        for (size_t i = 0; i < std::max(a.limbs_.size(), b.limbs_.size()) || carry; ++i) {
            uint64_t t = carry;
            if (i < a.limbs_.size()) t += a.limbs_[i];
            if (i < b.limbs_.size()) t += b.limbs_[i];
            r.limbs_.push_back(static_cast<uint32_t>(t % kBase));
            carry = static_cast<uint32_t>(t / kBase);
        }
        r.Trim();
        return r;
    }
    // |a| - |b| for |a| >= |b|.
    static RefInt SubMag(const RefInt& a, const RefInt& b) {
        RefInt r;
        int64_t borrow = 0;
        for (size_t i = 0; i < a.limbs_.size(); ++i) {
            int64_t t = int64_t{a.limbs_[i]} - borrow - (i < b.limbs_.size() ? int64_t{b.limbs_[i]} : 0);
            borrow = t < 0;
            if (t < 0) t += kBase;
            r.limbs_.push_back(static_cast<uint32_t>(t));
        }
        r.Trim();
        return r;
    }

    bool negative_ = false;
    std::vector<uint32_t> limbs_;  // least significant first, no zero on top
};

}  // namespace fuzz
