#pragma once
// Signed integers of unlimited size in sign-magnitude form, with decimal limbs.
//
// A TInteger is a sign (-1, 0, +1) and a little-endian array of limbs, each
// holding one digit group of the object's limb base (a power of ten from 10 to
// 10^6). Limbs are signed 64-bit so that a product can let partial sums pile up
// in one limb before it carries; outside such an operation every limb lies in
// 0 .. Base-1. Normal form: at least one limb, no zero limb on top unless it is
// the only one, and zero is exactly one limb 0 with Sign 0.
//
// The module keeps process-wide state: the limb base given to new objects and a
// pool of temporaries ("scratch pads") that the operations borrow instead of
// allocating. Pool objects are handed out and given back in strict stack order;
// ScopedScratchPad does that automatically and also when an exception unwinds.
// None of this state is guarded: it belongs to the user-interface thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bignum {

using TDigits = std::vector<int64_t>;

class TBigFloat;
class TFloatInt;

// The largest limb base, six decimal digits to a limb: the base the big
// floats set at start-up and the one the system runs with.
inline constexpr int32_t kMaxBaseVal = 1000000;

namespace detail {
// The current limb base (BaseVal), kept where the operations' checks of their
// operands' bases read it inline; only SetBaseVal writes it.
inline int32_t gBaseVal = kMaxBaseVal;
}  // namespace detail

class TInteger {
public:
    // A new object of the current limb base holding initialValue (0 without one).
    TInteger();
    explicit TInteger(int64_t initialValue);
    TInteger(const TInteger&) = default;             // copies value and limb base
    TInteger& operator=(const TInteger&) = default;  // likewise (Assign keeps the base)
    ~TInteger() = default;

    // The limbs, least significant first.
    const TDigits& Digits() const { return fDigits; }

    // Assignments. From a TInteger the receiver keeps its own limb base
    // (converting through decimal text when the bases differ); from a machine
    // integer it takes the current limb base; from text it keeps its base.
    void Assign(const TInteger& I2);
    void Assign(int64_t I2);
    void Assign(const std::string& I2);
    void AssignZero();
    void AssignOne();

    void AbsoluteValue();

    // Arithmetic in place on the receiver; operands keep their values and may
    // be the receiver itself. Operands of another limb base than the receiver
    // give the same values as operands of its own.
    void Add(const TInteger& I2);
    void Add(int64_t I2);
    void Subtract(const TInteger& I2);
    void Subtract(int64_t I2);
    void Mult(const TInteger& I2);
    void Mult(int64_t I2);

    // Division truncates toward zero; remainders carry the dividend's sign.
    void Divide(const TInteger& I2);
    void Divide(int64_t I2);
    void Modulo(const TInteger& I2);
    void Modulo(int64_t N);
    void ModPow(const TInteger& I2, const TInteger& m);
    void InvMod(const TInteger& I2);
    void DivideRem(const TInteger& I2, TInteger& remain);
    void DivideRemTrunc(const TInteger& I2, TInteger& remain);
    void DivideRemFloor(const TInteger& I2, TInteger& remain);
    void DivideRemEuclidean(const TInteger& I2, TInteger& remain);

    // -1, 0 or +1 as the receiver is less than, equal to or greater than I2.
    int32_t Compare(const TInteger& I2) const;
    int32_t Compare(int64_t I2) const;

    void Factorial();

    // Decimal text; with commas the process-wide thousands separator groups
    // the digits by three.
    std::string ConvertToDecimalString(bool commas) const;
    // True and N := the value when it fits a signed 64-bit integer; otherwise
    // False and N untouched.
    bool ConvertToInt64(int64_t& N) const;
    // Number of decimal digits of the magnitude (0 for zero).
    int32_t DigitCount() const;

    void SetSign(int32_t s);
    int32_t GetSign() const { return Sign; }
    bool IsOdd() const;
    bool IsPositive() const { return Sign > 0; }
    bool IsNegative() const { return Sign < 0; }
    bool IsProbablyPrime() const;
    bool IsZero() const { return Sign == 0; }
    void ChangeSign() { Sign = -Sign; }

    void Pow(int64_t exponent);
    void Sqroot();
    void Square();
    void Gcd(const TInteger& I2);
    void Gcd(int64_t I2);
    void NRoot(int64_t Root);
    int32_t GetBase() const { return Base; }
    int32_t BitCount() const;
    std::string ConvertToHexString() const;
    bool AssignRandomPrime(int32_t BitLength, const std::string& seed, bool mustMatchBitLength);
    bool AssignHex(const std::string& HexStr);
    void RandomOfSize(int32_t size);
    void Random(const TInteger& maxint);
    void Getnextprime();

protected:
    // Magnitude operations: AbsAdd and AbsSubtract keep the receiver's sign
    // rules described at their definitions; AbsCompare ignores signs.
    void AbsAdd(const TInteger& I2);
    int32_t AbsCompare(const TInteger& I2) const;
    void AbsSubtract(const TInteger& I2);

    // Decimal digits per limb of this object's own base.
    int32_t GetBasePower() const;
    // Brings the object into normal form.
    void Trim();
    int32_t GetLength() const;
    // Exactly k limbs: higher ones dropped, new ones 0; the sign is untouched.
    void SetDigitLength(int32_t k);
    // Fast path for values below the base; larger ones go to Assign.
    void assignsmall(int64_t I2);

    // Single-word division (rem written) and halving of the magnitude. Both
    // read limb 0, so an emptied limb array raises ERangeError.
    void divmodsmall(int64_t d, int64_t& rem);
    void divide2();

    // Limb 0; ERangeError when the limb array is empty.
    int64_t LowLimb() const;

    int32_t Sign = 0;
    TDigits fDigits;
    int32_t Base;

    friend class TBigFloat;
    friend class TFloatInt;
    friend void ReleaseScratchPad(TInteger& t);

private:
    // receiver := receiver + addend, where addend is a private copy that the
    // call may not alias with the receiver.
    void AddCopy(const TInteger& addend);

    // Numbers of different limb bases (see IntegerCore.cpp): whether this
    // object and the given ones all have the current base, the pool's; and
    // op(I2) worked out on pool copies in that base when they have not (true)
    // or nothing done when they have (false).
    bool InPoolBase(const TInteger& I2) const { return Base == detail::gBaseVal && I2.Base == detail::gBaseVal; }
    bool InPoolBase(const TInteger& I2, const TInteger& I3) const {
        return InPoolBase(I2) && I3.Base == detail::gBaseVal;
    }
    bool DoneInPoolBase(void (TInteger::*op)(const TInteger&), const TInteger& I2) {
        if (InPoolBase(I2)) return false;
        RunInPoolBase(op, I2);
        return true;
    }
    void RunInPoolBase(void (TInteger::*op)(const TInteger&), const TInteger& I2);
};

// ---- Module state -------------------------------------------------------

// The limb base given to new objects, and its number of decimal digits.
int32_t BaseVal();
int32_t BasePower();
// Digit table of the hexadecimal text.
inline constexpr std::string_view hexdigits = "0123456789ABCDEF";

// Sets the limb base for new objects to the power of ten nearest below
// newbase within 10 .. kMaxBaseVal and rebuilds the pool with 20 fresh objects.
// Refuses (EInternalError, nothing changed) while pool objects are taken.
void SetBaseVal(int32_t newbase);

// The pool of temporaries. GetNextScratchPad hands out the next pool object
// holding the given value (0 without one); ReleaseScratchPad gives back the
// most recently taken one and raises EInternalError for any other object.
// Prefer ScopedScratchPad, which cannot get the order wrong.
TInteger& GetNextScratchPad(const TInteger& InitVal);
TInteger& GetNextScratchPad(int64_t InitVal);
TInteger& GetNextScratchPad();
void ReleaseScratchPad(TInteger& t);

// Number of pool objects currently taken, and the number the pool holds.
std::size_t ScratchPadsTaken();
std::size_t ScratchPadPoolSize();

// Takes a pool object for the lifetime of the guard and gives it back when the
// guard goes out of scope, also when an exception unwinds the scope. Guards
// release in reverse order of construction, which is the pool's order.
class ScopedScratchPad {
public:
    ScopedScratchPad() : pad_(&GetNextScratchPad()) {}
    explicit ScopedScratchPad(int64_t initVal) : pad_(&GetNextScratchPad(initVal)) {}
    explicit ScopedScratchPad(const TInteger& initVal) : pad_(&GetNextScratchPad(initVal)) {}
    ~ScopedScratchPad() { ReleaseScratchPad(*pad_); }
    ScopedScratchPad(const ScopedScratchPad&) = delete;
    ScopedScratchPad& operator=(const ScopedScratchPad&) = delete;

    TInteger& get() const { return *pad_; }
    TInteger& operator*() const { return *pad_; }
    TInteger* operator->() const { return pad_; }

private:
    TInteger* pad_;
};

// Module start-up (limb base 100000 with 20 pool objects, then seeding the
// pseudo-random generator) and shut-down (empties the pool). The program entry
// calls them; shut-down refuses while pool objects are taken.
void BigIntegersInit();
void BigIntegersDone();

}  // namespace bignum
