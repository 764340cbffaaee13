// Products, squares, powers and the factorial of the big integers: the edge
// cases. Random operands up to thousands of limbs are checked against Python
// by the oracle test.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "BigIntegers.h"
#include "Errors.h"
#include "Hooks.h"
#include "IntegerMultDetail.h"
#include "integer_support.h"
#include "TestNames.h"

using namespace bignum;
using bignum::testing::Dec;
using bignum::testing::IntegerTest;
using bignum::testing::IsNormal;
using bignum::testing::Probe;

namespace {

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Counts the event-processing calls made while it lives.
class EventCounter {
public:
    EventCounter() : old_(SetProcessMessagesHook([this] { ++calls; })) {}
    ~EventCounter() { SetProcessMessagesHook(old_); }
    int calls = 0;

private:
    ProcessMessagesHook old_;
};

// n nines, and the product of a nines by b nines (a >= b) written out:
// (10^a - 1)(10^b - 1) = 9..9 8 9..9 0..0 1.
std::string Nines(std::size_t n) { return std::string(n, '9'); }
std::string ProductOfNines(std::size_t a, std::size_t b) {
    return std::string(b - 1, '9') + "8" + std::string(a - b, '9') + std::string(b - 1, '0') + "1";
}
std::string SquareOfNines(std::size_t n) { return ProductOfNines(n, n); }

struct ProductCase {
    std::string a;
    std::string b;
    std::string product;
};
void PrintTo(const ProductCase& c, std::ostream* os) { *os << c.a << " times " << c.b; }

class Product : public IntegerTest, public ::testing::WithParamInterface<ProductCase> {};

TEST_P(Product, MultAndSquareAgree) {
    const ProductCase& c = GetParam();
    Probe r(c.a);
    const Probe b(c.b);
    r.Mult(b);
    EXPECT_EQ(Dec(r), c.product);
    EXPECT_TRUE(IsNormal(r));
    EXPECT_EQ(Dec(b), c.b);
    if (c.a == c.b) {
        Probe s(c.a);
        s.Square();
        EXPECT_EQ(Dec(s), c.product);
        EXPECT_TRUE(IsNormal(s));
        Probe self(c.a);
        self.Mult(self);
        EXPECT_EQ(Dec(self), c.product);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Product,
    ::testing::Values(ProductCase{"999999", "999999", "999998000001"},
                      ProductCase{"123456789", "123456789", "15241578750190521"}, ProductCase{"-3", "4", "-12"},
                      ProductCase{"-3", "-4", "12"}, ProductCase{"0", "-5", "0"}, ProductCase{"-5", "0", "0"},
                      ProductCase{"-12345", "-12345", "152399025"}, ProductCase{"0", "0", "0"},
                      ProductCase{Nines(60), Nines(60), SquareOfNines(60)},
                      // Past ~282 limbs of 999999 the deferred sums have to be divided.
                      ProductCase{Nines(3000), Nines(3000), SquareOfNines(3000)},
                      ProductCase{"-" + Nines(2000), Nines(700), "-" + ProductOfNines(2000, 700)}),
    test_names::Named{[](const auto& c) {
        return test_names::Spelled(c.a) + "_times_" + test_names::Spelled(c.b);
    }});

TEST_F(IntegerTest, MultKeepsSignAndLimbs) {
    Probe r("999999");
    r.Mult(Probe("999999"));
    EXPECT_EQ(r.Digits(), (std::vector<int64_t>{1, 999998}));
    Probe zero("-5");
    zero.Mult(Probe("0"));
    EXPECT_EQ(zero.GetSign(), 0);
    Probe square("-12345");
    square.Square();
    EXPECT_EQ(square.GetSign(), 1);
}

struct MachineProductCase {
    std::string a;
    int64_t factor;
    std::string product;
};
void PrintTo(const MachineProductCase& c, std::ostream* os) { *os << c.a << " times " << c.factor; }

class MachineProduct : public IntegerTest, public ::testing::WithParamInterface<MachineProductCase> {};

TEST_P(MachineProduct, DirectAndPooledPaths) {
    const MachineProductCase& c = GetParam();
    Probe r(c.a);
    r.Mult(c.factor);
    EXPECT_EQ(Dec(r), c.product);
    EXPECT_TRUE(IsNormal(r));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MachineProduct,
    ::testing::Values(MachineProductCase{"7", 2147483647, "15032385529"},
                      MachineProductCase{"7", 2147483648, "15032385536"},
                      MachineProductCase{"-123456789012", -1, "123456789012"},
                      MachineProductCase{"123456789012", 0, "0"}, MachineProductCase{"0", -77, "0"},
                      MachineProductCase{"999999999999", 2147483647, "2147483646997852516353"},
                      MachineProductCase{"3", kMin, "-27670116110564327424"},
                      MachineProductCase{"-1", kMin, "9223372036854775808"}),
    test_names::Printed{});

struct PowerCase {
    std::string base;
    int64_t exponent;
    std::string power;
    int events;
};
void PrintTo(const PowerCase& c, std::ostream* os) { *os << c.base << " to " << c.exponent; }

class Power : public IntegerTest, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(Power, ValueSignAndEventCalls) {
    const PowerCase& c = GetParam();
    EventCounter events;
    Probe r(c.base);
    r.Pow(c.exponent);
    EXPECT_EQ(Dec(r), c.power);
    EXPECT_TRUE(IsNormal(r));
    EXPECT_EQ(events.calls, c.events);
}

INSTANTIATE_TEST_SUITE_P(Cases, Power,
                         ::testing::Values(PowerCase{"2", 10, "1024", 3}, PowerCase{"-2", 3, "-8", 1},
                                           PowerCase{"-2", 4, "16", 2}, PowerCase{"0", 0, "1", 0},
                                           PowerCase{"-17", 0, "1", 0}, PowerCase{"17", -1, "0", 0},
                                           PowerCase{"0", 5, "0", 2}, PowerCase{"-123456789", 1, "-123456789", 0},
                                           PowerCase{"10", 30, "1" + std::string(30, '0'), 4},
                                           PowerCase{"-999999", 2, "999998000001", 1}),
                         test_names::Printed{});

// A handler that runs while Pow lets events through may use the pool; its
// takes stack above the one Pow holds.
TEST_F(IntegerTest, PowToleratesBigNumberWorkInsideEventProcessing) {
    int nested = 0;
    const ProcessMessagesHook old = SetProcessMessagesHook([&] {
        Probe inner("999999999999");
        inner.Mult(inner);
        inner.Add(int64_t{1});
        nested += Dec(inner) == "999999999998000000000002";
    });
    Probe r("3");
    r.Pow(40);
    SetProcessMessagesHook(old);
    EXPECT_EQ(Dec(r), "12157665459056928801");
    EXPECT_EQ(nested, 5);
}

struct FactorialCase {
    std::string n;
    std::string result;
};
void PrintTo(const FactorialCase& c, std::ostream* os) { *os << c.n << "!"; }

class FactorialOf : public IntegerTest, public ::testing::WithParamInterface<FactorialCase> {};

TEST_P(FactorialOf, ValueOrUnchanged) {
    const FactorialCase& c = GetParam();
    Probe r(c.n);
    r.Factorial();
    EXPECT_EQ(Dec(r), c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, FactorialOf,
                         ::testing::Values(FactorialCase{"0", "1"}, FactorialCase{"1", "1"}, FactorialCase{"2", "2"},
                                           FactorialCase{"5", "120"}, FactorialCase{"20", "2432902008176640000"},
                                           FactorialCase{"-3", "-3"}, FactorialCase{"2147483647", "2147483647"},
                                           FactorialCase{"99999999999999999999", "99999999999999999999"}),
                         test_names::Printed{});

// Events are let through four times per 128 factors (the counter at 127,
// 111, 95 and 79 on the way down from 128).
TEST_F(IntegerTest, FactorialProcessesEventsBetweenFactors) {
    EventCounter events;
    Probe r("129");
    r.Factorial();
    EXPECT_EQ(events.calls, 4);
    EXPECT_EQ(r.DigitCount(), 218);
}

// Limbs outside the base (only possible outside normal form) take the checked
// row: a sum that leaves 64 bits raises the overflow error, and the product's
// pool object goes back.
TEST_F(IntegerTest, ProductOfOversizedLimbs) {
    Probe wide;
    wide.SetRaw({int64_t{1} << 40}, 1);
    Probe r(3);
    r.Mult(wide);
    EXPECT_EQ(Dec(r), "3298534883328");
    Probe huge;
    huge.SetRaw({int64_t{1} << 40}, 1);
    EXPECT_THROW(huge.Mult(wide), EIntOverflow);
    EXPECT_THROW(huge.Square(), EIntOverflow);
    EXPECT_EQ(wide.Digits(), (std::vector<int64_t>{int64_t{1} << 40}));
}

// Limbs of 24 bits and more (outside normal form) keep Square on its
// checked path, which must still give the product of the value by itself.
TEST_F(IntegerTest, SquareOfWideLimbsMatchesTheProduct) {
    Probe x;
    x.SetRaw({int64_t{1} << 30, 3, int64_t{1} << 24, 7, (int64_t{1} << 31) - 1, 1, 999999, 0, 9}, -1);
    Probe product(x), square(x);
    product.Mult(x);
    square.Square();
    EXPECT_EQ(Dec(square), Dec(product));
    EXPECT_TRUE(IsNormal(square));
    EXPECT_EQ(square.GetSign(), 1);
}

// The same products in the start-up base and in base 10, where a limb holds
// fewer digits: the value may not depend on the base.
TEST_F(IntegerTest, ProductsInOtherBases) {
    for (const int32_t base : {10, 100000}) {
        SetBaseVal(base);
        Probe r(Nines(400));
        r.Mult(Probe(Nines(400)));
        EXPECT_EQ(Dec(r), SquareOfNines(400)) << base;
        Probe s(Nines(400));
        s.Square();
        EXPECT_EQ(Dec(s), SquareOfNines(400)) << base;
    }
}

// Every product kernel the processor can run gives the same limbs as the
// portable one, on operands long enough for the deferred sums to be divided,
// with odd and even row counts and rows that end inside a block.
using detail::ProductKernel;

constexpr const char* kKernelNames[] = {"Portable", "Sse2", "Avx2", "Avx512"};

class Kernel : public IntegerTest, public ::testing::WithParamInterface<ProductKernel> {
protected:
    void TearDown() override {
        detail::UseProductKernel(detail::BestProductKernel());
        IntegerTest::TearDown();
    }
};

std::string RandomDigits(std::mt19937_64& gen, std::size_t n) {
    std::string s(n, '0');
    for (char& c : s) c = static_cast<char>('0' + gen() % 10);
    return s;
}

TEST_P(Kernel, AgreesWithThePortableKernel) {
    if (!detail::UseProductKernel(GetParam())) GTEST_SKIP() << "not available on this processor";
    std::mt19937_64 gen(7);
    for (const auto& [da, db] : std::vector<std::pair<std::size_t, std::size_t>>{
             {12000, 12000}, {7999, 8005}, {6, 2400}, {2400, 13}, {61, 59}, {1, 1}}) {
        const Probe a(RandomDigits(gen, da)), b("-" + RandomDigits(gen, db));
        Probe product(a), square(a);
        product.Mult(b);
        square.Square();
        ASSERT_TRUE(detail::UseProductKernel(ProductKernel::Portable));
        Probe wantProduct(a), wantSquare(a);
        wantProduct.Mult(b);
        wantSquare.Square();
        ASSERT_TRUE(detail::UseProductKernel(GetParam()));
        EXPECT_EQ(product.Digits(), wantProduct.Digits()) << da << "x" << db;
        EXPECT_EQ(product.GetSign(), wantProduct.GetSign());
        EXPECT_EQ(square.Digits(), wantSquare.Digits()) << da;
    }
    Probe nines(Nines(3000));
    nines.Mult(Probe(Nines(3000)));
    EXPECT_EQ(Dec(nines), SquareOfNines(3000));
}

// The product of two non-negative decimal strings, digit by digit: a
// reference that shares nothing with the library.
std::string LongMultiplication(const std::string& a, const std::string& b) {
    std::vector<int> sum(a.size() + b.size(), 0);
    for (std::size_t i = a.size(); i-- > 0;) {
        int carry = 0;
        for (std::size_t j = b.size(); j-- > 0;) {
            const int d = sum[i + j + 1] + (a[i] - '0') * (b[j] - '0') + carry;
            sum[i + j + 1] = d % 10;
            carry = d / 10;
        }
        sum[i] += carry;
    }
    std::string text;
    for (const int d : sum)
        if (!text.empty() || d != 0) text.push_back(static_cast<char>('0' + d));
    return text.empty() ? "0" : text;
}

// Products whose rows start or end inside a block, and whose maximal limbs
// make the rows divide their sums and carry (past about 282 limbs of 999999),
// so that every kernel takes its row-by-row steps at the ends of the blocks:
// operands of 4 to 40 limbs and of about 300 times one another, and
// self-products taken three times over.
TEST_P(Kernel, RowsAtEveryBlockShapeMatchLongMultiplication) {
    if (!detail::UseProductKernel(GetParam())) GTEST_SKIP() << "not available on this processor";
    std::mt19937_64 gen(5);
    std::vector<std::size_t> limbCounts;
    for (std::size_t n = 4; n <= 40; ++n) limbCounts.push_back(n);
    for (std::size_t n = 300; n <= 303; ++n) limbCounts.push_back(n);
    for (const std::size_t n : limbCounts) {
        for (const std::size_t m : {std::size_t{4}, std::size_t{11}, n}) {
            const std::string a = Nines(6 * n), b = "1" + RandomDigits(gen, 6 * m - 1);
            for (const auto& [x, y] : {std::pair{a, a}, std::pair{a, b}, std::pair{b, a}}) {
                Probe product(x);
                product.Mult(Probe(y));
                ASSERT_EQ(Dec(product), LongMultiplication(x, y)) << n << " by " << m << " limbs";
            }
        }
    }
    for (const std::size_t digits : {66u, 114u, 6u * 37}) {
        std::string want = Nines(digits);
        Probe power(want);
        for (int k = 0; k < 3; ++k) {
            power.Mult(power);
            want = LongMultiplication(want, want);
            ASSERT_EQ(Dec(power), want) << digits << " digits, product " << k;
        }
    }
}

// Square sums its limbs in groups of 8 product limbs up to 512 limbs and, on
// most kernels, of 16 or 32 above; its values must be the self-product's at every limb count where
// the groups end differently against the operand's end and the diagonal, on
// both sides of the switch, with every limb maximal and with random limbs.
TEST_P(Kernel, SquareMatchesTheSelfProductAtEveryGroupShape) {
    if (!detail::UseProductKernel(GetParam())) GTEST_SKIP() << "not available on this processor";
    std::mt19937_64 gen(11);
    std::vector<std::size_t> limbCounts;
    for (std::size_t n = 1; n <= 40; ++n) limbCounts.push_back(n);
    for (std::size_t n = 505; n <= 530; ++n) limbCounts.push_back(n);
    for (const std::size_t n : {1023u, 1024u, 1031u, 2048u}) limbCounts.push_back(n);
    for (const std::size_t n : limbCounts) {
        for (const std::string& digits : {Nines(6 * n), "1" + RandomDigits(gen, 6 * n - 1)}) {
            Probe square(digits), product(digits);
            square.Square();
            product.Mult(product);
            ASSERT_EQ(square.Digits(), product.Digits()) << n << " limbs";
            ASSERT_EQ(square.GetSign(), 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, Kernel,
                         ::testing::Values(ProductKernel::Portable, ProductKernel::Sse2, ProductKernel::Avx2,
                                           ProductKernel::Avx512),
                         test_names::Named{[](ProductKernel k) {
                             return std::string(kKernelNames[static_cast<int>(k)]);
                         }});

}  // namespace
