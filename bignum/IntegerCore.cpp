// TInteger: representation, limb base, pool of temporaries, assignments, sign
// and size queries, decimal text, addition, subtraction and comparison.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "BigIntegers.h"
#include "Checked.h"
#include "Errors.h"
#include "Hooks.h"
#include "IntegerDetail.h"

namespace bignum {
namespace {

// Process-wide limb base (defined in the header, where the operations' base
// checks read it). It starts at the base the program runs with, so that
// objects made before the module's start-up (e.g. in tests) are sound.
using detail::gBaseVal;
int32_t gBasePower = 6;

constexpr int64_t empty = 0;
constexpr std::size_t kFreshPoolSize = 20;

// The pool owns its objects through unique_ptr, so their addresses stay put
// when the vector grows while others hold references to them.
std::vector<std::unique_ptr<TInteger>>& ScratchPads() {
    static std::vector<std::unique_ptr<TInteger>> pads;
    return pads;
}
std::size_t LastScratchPad = 0;

using detail::Magnitude;
using detail::SignOf;

// Number of decimal digits of a positive limb, exact at every power of ten.
int32_t LimbDigits(int64_t v) {
    int32_t n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// Number of limbs once zero limbs on top are ignored (at least 1, 0 if empty).
std::size_t SignificantLength(const TDigits& d) {
    std::size_t n = d.size();
    while (n > 1 && d[n - 1] == 0) --n;
    return n;
}

TInteger& TakeScratchPad() {
    auto& pads = ScratchPads();
    if (LastScratchPad >= pads.size()) pads.push_back(std::make_unique<TInteger>(empty));
    return *pads[LastScratchPad];
}

}  // namespace

// ---- Module state and pool ----------------------------------------------

int32_t BaseVal() { return gBaseVal; }
int32_t BasePower() { return gBasePower; }

void SetBaseVal(int32_t newbase) {
    if (LastScratchPad > 0)
        throw EInternalError("Base value cannot change while scratchpad variables are in use");
    int32_t n = std::clamp<int32_t>(newbase, 10, kMaxBaseVal);
    int32_t base = 10;
    int32_t power = 1;
    while (n > 10) {
        ++power;
        n /= 10;
        base *= 10;
    }
    // Build the new pool before touching any state, so a failed allocation
    // leaves the module as it was.
    std::vector<std::unique_ptr<TInteger>> fresh;
    fresh.reserve(kFreshPoolSize);
    const int32_t oldBase = gBaseVal;
    const int32_t oldPower = gBasePower;
    gBaseVal = base;
    gBasePower = power;
    try {
        for (std::size_t i = 0; i < kFreshPoolSize; ++i) fresh.push_back(std::make_unique<TInteger>(empty));
    } catch (...) {
        gBaseVal = oldBase;
        gBasePower = oldPower;
        throw;
    }
    ScratchPads().swap(fresh);
    LastScratchPad = 0;
}

TInteger& GetNextScratchPad(const TInteger& InitVal) {
    TInteger& pad = TakeScratchPad();
    pad.Assign(InitVal);
    ++LastScratchPad;
    return pad;
}

TInteger& GetNextScratchPad(int64_t InitVal) {
    TInteger& pad = TakeScratchPad();
    pad.Assign(InitVal);
    ++LastScratchPad;
    return pad;
}

TInteger& GetNextScratchPad() { return GetNextScratchPad(empty); }

// Only the most recently taken object may come back: anything else means the
// caller broke the stack order, and going on would hand out an object in use.
void ReleaseScratchPad(TInteger& t) {
    auto& pads = ScratchPads();
    if (LastScratchPad == 0 || pads[LastScratchPad - 1].get() != &t)
        throw EInternalError("Scratchpad released out of order");
    --LastScratchPad;
    t.fDigits.resize(1);
}

std::size_t ScratchPadsTaken() { return LastScratchPad; }
std::size_t ScratchPadPoolSize() { return ScratchPads().size(); }

void BigIntegersInit() {
    SetBaseVal(100000);
    Randomize();
}

void BigIntegersDone() {
    if (LastScratchPad > 0) throw EInternalError("Scratchpad variables still in use at shut-down");
    ScratchPads().clear();
}

// ---- Construction and assignment ---------------------------------------

TInteger::TInteger() : fDigits(1, 0), Base(gBaseVal) {}

TInteger::TInteger(int64_t initialValue) : fDigits(1, 0), Base(gBaseVal) { Assign(initialValue); }

void TInteger::Assign(const TInteger& I2) {
    if (&I2 == this) {
        Trim();  // what copying its own limbs and trimming would leave
        return;
    }
    if (I2.Base == Base) {
        fDigits = I2.fDigits;
        Sign = I2.Sign;
        Trim();
    } else {
        Assign(I2.ConvertToDecimalString(false));
    }
}

void TInteger::Assign(int64_t I2) {
    Base = gBaseVal;
    uint64_t m = Magnitude(I2);
    const uint64_t b = static_cast<uint64_t>(Base);
    if (m < b) {
        assignsmall(I2);
        return;
    }
    std::array<int64_t, 20> limbs{};
    std::size_t n = 0;
    while (m != 0) {
        limbs[n++] = static_cast<int64_t>(m % b);
        m /= b;
    }
    fDigits.assign(limbs.begin(), limbs.begin() + static_cast<std::ptrdiff_t>(n));
    Sign = SignOf(I2);
    Trim();
}

void TInteger::assignsmall(int64_t I2) {
    if (Magnitude(I2) >= static_cast<uint64_t>(Base)) {
        Assign(I2);
    } else if (I2 == 0) {
        AssignZero();
    } else {
        Sign = SignOf(I2);
        fDigits.assign(1, static_cast<int64_t>(Magnitude(I2)));
    }
}

// Reads the decimal digits from the last character to the first, packing them
// into limbs of this object's base. A "-" anywhere makes the value negative;
// every other character is passed over. No text is rejected.
void TInteger::Assign(const std::string& I2) {
    const int32_t per = GetBasePower();
    fDigits.assign(I2.size() / static_cast<std::size_t>(per) + 1, 0);
    Sign = 1;
    std::size_t j = 0;
    int64_t acc = 0;
    int64_t place = 1;
    bool noLimbYet = true;
    for (auto it = I2.rbegin(); it != I2.rend(); ++it) {
        const char c = *it;
        if (c >= '0' && c <= '9') {
            acc += (c - '0') * place;
            place *= 10;
            if (place > Base) {
                fDigits[j++] = acc % Base;
                acc /= Base;
                place = 10;
                noLimbYet = false;
            }
        } else if (c == '-') {
            Sign = -1;
        }
    }
    fDigits[j] = acc;
    if (noLimbYet && acc == 0) Sign = 0;
    Trim();
}

void TInteger::AssignZero() {
    fDigits.assign(1, 0);
    Sign = 0;
}

void TInteger::AssignOne() {
    fDigits.assign(1, 1);
    Sign = 1;
}

// ---- Sign and size ------------------------------------------------------

void TInteger::AbsoluteValue() {
    if (Sign < 0) Sign = 1;
}

// A sign of 0 makes the object a proper zero, so that no later operation can
// read the limbs it held.
void TInteger::SetSign(int32_t s) {
    if (s == 0)
        AssignZero();
    else
        Sign = s > 0 ? 1 : -1;
}

bool TInteger::IsOdd() const { return (LowLimb() & 1) != 0; }

// An emptied limb array (SetDigitLength(0)) has no limb 0: reading it is an
// index outside the array, whatever the sign says.
int64_t TInteger::LowLimb() const {
    if (fDigits.empty()) throw ERangeError();
    return fDigits[0];
}

int32_t TInteger::GetLength() const { return checked::narrow<int32_t>(fDigits.size()); }

void TInteger::SetDigitLength(int32_t k) {
    if (k < 0) throw ERangeError();
    fDigits.resize(static_cast<std::size_t>(k), 0);
}

int32_t TInteger::GetBasePower() const {
    if (Base == gBaseVal) return gBasePower;
    int32_t power = 0;
    for (int32_t b = Base; b > 1; b /= 10) ++power;
    return power;
}

void TInteger::Trim() {
    if (fDigits.empty()) {
        AssignZero();
        return;
    }
    const std::size_t n = SignificantLength(fDigits);
    if (n < fDigits.size()) fDigits.resize(n);
    if (n == 1 && fDigits[0] == 0) Sign = 0;
}

int32_t TInteger::DigitCount() const {
    if (fDigits.empty()) return 0;
    int32_t count = checked::mul<int32_t>(GetLength() - 1, GetBasePower());
    if (fDigits.back() > 0) count = checked::add(count, LimbDigits(fDigits.back()));
    return count;
}

// ---- Decimal text out ---------------------------------------------------

// Writes the digits of the normal form of the value; the object itself is not
// changed (zero limbs on top are simply passed over).
std::string TInteger::ConvertToDecimalString(bool commas) const {
    const std::size_t len = SignificantLength(fDigits);
    if (len == 0 || (len == 1 && fDigits[0] == 0)) return "0";
    const std::size_t per = static_cast<std::size_t>(GetBasePower());
    const int64_t top = fDigits[len - 1];
    const std::size_t digits = (len - 1) * per + static_cast<std::size_t>(LimbDigits(top));
    const bool negative = Sign < 0;

    std::string text(digits + (negative ? 1 : 0), '0');
    char* out = text.data() + text.size();
    for (std::size_t i = 0; i + 1 < len; ++i) {
        int64_t v = fDigits[i];
        for (std::size_t k = 0; k < per; ++k) {
            *--out = static_cast<char>('0' + v % 10);
            v /= 10;
        }
    }
    for (int64_t v = top; v > 0; v /= 10) *--out = static_cast<char>('0' + v % 10);
    if (negative) text[0] = '-';

    const std::size_t numCommas = (digits - 1) / 3;
    if (!commas || numCommas == 0) return text;
    const char sep = FormatSettings().ThousandSeparator;
    std::string grouped;
    grouped.reserve(text.size() + numCommas);
    if (negative) grouped.push_back('-');
    const std::size_t first = negative ? 1 : 0;
    for (std::size_t i = 0; i < digits; ++i) {
        if (i > 0 && (digits - i) % 3 == 0) grouped.push_back(sep);
        grouped.push_back(text[first + i]);
    }
    return grouped;
}

// ---- Numbers of different limb bases -------------------------------------
//
// SetBaseVal changes the base of new numbers and of the pool, while older
// numbers keep theirs, so one operation can meet limbs of different bases;
// read together they would give wrong values without any sign of it. Every
// operation that combines the receiver with other big integers therefore
// asks InPoolBase first: when the receiver, its operands and the pool share
// the current base (one comparison per operand on the common path), it works
// on their limbs directly. Otherwise it works on pool copies, which Assign
// brings to the current base through decimal text, and assigns the results
// back, so the value is the one a single base gives and every object keeps
// its own base, as after Assign. Within an operation all objects then share
// one base, and no check below the entry points is needed.

void TInteger::RunInPoolBase(void (TInteger::*op)(const TInteger&), const TInteger& I2) {
    ScopedScratchPad x(*this), y(I2);
    ((*x).*op)(*y);
    Assign(*x);
}

// ---- Addition and subtraction ------------------------------------------

void TInteger::Add(const TInteger& I2) {
    ScopedScratchPad addend(I2);
    AddCopy(*addend);
}

void TInteger::Add(int64_t I2) {
    ScopedScratchPad addend(I2);
    AddCopy(*addend);
}

// The negated operand lives in a pool copy, so the caller's operand is never
// touched, even if the addition is interrupted.
void TInteger::Subtract(const TInteger& I2) {
    if (&I2 == this) {
        AssignZero();
        return;
    }
    ScopedScratchPad subtrahend(I2);
    subtrahend->ChangeSign();
    AddCopy(*subtrahend);
}

void TInteger::Subtract(int64_t I2) {
    ScopedScratchPad subtrahend(I2);
    subtrahend->ChangeSign();
    AddCopy(*subtrahend);
}

// Zero has Sign 0, so a zero on either side takes the subtracting path, which
// yields the other operand with its sign.
void TInteger::AddCopy(const TInteger& addend) {
    if (DoneInPoolBase(&TInteger::AddCopy, addend)) return;
    if (Sign != addend.Sign)
        AbsSubtract(addend);
    else
        AbsAdd(addend);
}

// |receiver| := |receiver| + |I2|; the receiver's sign stays.
void TInteger::AbsAdd(const TInteger& I2) {
    ScopedScratchPad old(*this);
    const TDigits& a = old->fDigits;
    const TDigits& b = (&I2 == this) ? old->fDigits : I2.fDigits;
    const std::size_t na = a.size();
    const std::size_t nb = b.size();
    const std::size_t common = std::min(na, nb);
    const TDigits& longer = na >= nb ? a : b;
    const std::size_t nl = longer.size();

    fDigits.assign(nl + 1, 0);
    int64_t carry = 0;
    std::size_t i = 0;
    for (; i < common; ++i) {
        const int64_t n = checked::add(checked::add(a[i], b[i]), carry);
        carry = n / Base;
        fDigits[i] = n - carry * Base;
    }
    for (; i < nl; ++i) {
        const int64_t n = checked::add(longer[i], carry);
        carry = n / Base;
        fDigits[i] = n - carry * Base;
    }
    fDigits[nl] = carry;
    Trim();
}

// receiver := the larger magnitude minus the smaller, signed as the operand of
// larger magnitude (the receiver's own sign when they are equal).
void TInteger::AbsSubtract(const TInteger& I2) {
    const int32_t c = AbsCompare(I2);
    ScopedScratchPad smaller(*this);
    if (c < 0) {
        fDigits = I2.fDigits;
        Sign = I2.Sign;
    } else {
        smaller->Assign(I2);
    }
    const TDigits& s = smaller->fDigits;
    const std::size_t ns = std::min(s.size(), fDigits.size());
    int64_t borrow = 0;
    std::size_t i = 0;
    for (; i < ns; ++i) {
        int64_t n = fDigits[i] - s[i] - borrow;
        borrow = n < 0;
        fDigits[i] = n + borrow * Base;
    }
    for (; borrow != 0 && i < fDigits.size(); ++i) {
        int64_t n = fDigits[i] - borrow;
        borrow = n < 0;
        fDigits[i] = n + borrow * Base;
    }
    // A subtrahend with limbs beyond the minuend's or a borrow running off the
    // top means the magnitudes were misjudged: the result would be wrong.
    bool lostLimbs = false;
    for (std::size_t k = ns; k < s.size(); ++k) lostLimbs = lostLimbs || s[k] != 0;
    if (borrow != 0 || lostLimbs) throw EInternalError("Subtract error");
    Trim();
}

// ---- Comparison and read-out --------------------------------------------

int32_t TInteger::AbsCompare(const TInteger& I2) const {
    if (Sign == 0 && I2.Sign == 0) return 0;
    if (fDigits.size() != I2.fDigits.size()) return fDigits.size() > I2.fDigits.size() ? 1 : -1;
    for (std::size_t i = fDigits.size(); i-- > 0;) {
        if (fDigits[i] != I2.fDigits[i]) return fDigits[i] > I2.fDigits[i] ? 1 : -1;
    }
    return 0;
}

int32_t TInteger::Compare(const TInteger& I2) const {
    if (!InPoolBase(I2)) {
        ScopedScratchPad x(*this), y(I2);
        return x->Compare(*y);
    }
    if (Sign < I2.Sign) return -1;
    if (Sign > I2.Sign) return 1;
    if (Sign == 0) return 0;
    const int32_t c = AbsCompare(I2);
    return Sign < 0 ? -c : c;
}

int32_t TInteger::Compare(int64_t I2) const {
    ScopedScratchPad other(I2);
    return Compare(*other);
}

// Accumulates the magnitude with overflow checks; every value from -2^63 to
// 2^63 - 1 fits.
bool TInteger::ConvertToInt64(int64_t& N) const {
    if (Sign == 0) {
        N = 0;
        return true;
    }
    uint64_t m = 0;
    for (std::size_t i = fDigits.size(); i-- > 0;) {
        if (__builtin_mul_overflow(m, static_cast<uint64_t>(Base), &m)) return false;
        if (__builtin_add_overflow(m, static_cast<uint64_t>(fDigits[i]), &m)) return false;
    }
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (Sign < 0 ? 1 : 0);
    if (m > limit) return false;
    N = Sign < 0 ? static_cast<int64_t>(0 - m) : static_cast<int64_t>(m);
    return true;
}

}  // namespace bignum
