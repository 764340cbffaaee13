#pragma once
// Names of the cases of parameterised tests.
//
// GoogleTest numbers the cases of a table unless the table gives a name
// generator, and CTest lists the names GoogleTest gives (the build asks for
// no printed parameter values in them). So every table passes a generator:
// either its own, from a field of its case, or Printed, which turns the case's
// printed form (its PrintTo or operator<<) into a name. Either way a name is
// short, readable and the same on every build: letters, digits and "_" only.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace test_names {

// The longest name a case gets; a longer one is cut and keeps its first part.
inline constexpr std::size_t kMaxLength = 60;
// Spelled writes a run of this many equal characters or more by its length.
inline constexpr std::size_t kLongRun = 6;

namespace detail {

inline bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The code point of the UTF-8 sequence at text[i], and its length. A byte
// that does not start a valid sequence counts as a code point of its own.
inline char32_t DecodeUtf8(std::string_view text, std::size_t i, std::size_t& length) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    std::size_t n = 1;
    char32_t cp = b0;
    if (b0 >= 0xF0 && b0 < 0xF8) {
        n = 4;
        cp = b0 & 0x07;
    } else if (b0 >= 0xE0) {
        n = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xC0) {
        n = 2;
        cp = b0 & 0x1F;
    }
    if (n > 1) {
        if (i + n > text.size()) n = 1;
        for (std::size_t k = 1; k < n; ++k)
            if ((byte(i + k) & 0xC0) != 0x80) n = 1;
        if (n == 1) cp = b0;
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    length = n;
    return cp;
}

// "u" and the hexadecimal code of a character: its word in a name.
inline std::string CodeWord(char32_t cp) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "u";
    for (int shift = cp > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) out += kHex[(cp >> shift) & 0xF];
    return out;
}

}  // namespace detail

// A test name made from free text. ASCII letters and digits stay; a "-" or
// "+" in front of a number or a word is written "minus" or "plus" ("-1e-5"
// gives "minus1eminus5", "-INF" gives "minus_INF"); a "." after a digit or in
// front of one is written "p" ("2.5" gives "2p5", "5." gives "5p"); other
// ASCII characters separate words, one "_" for each run of them; characters
// beyond ASCII are written by their code ("u" and four hexadecimal digits).
// Text without any of these gives "empty".
inline std::string Identifier(std::string_view text) {
    using detail::IsAsciiAlnum;
    using detail::IsDigit;
    std::string out;
    bool pendingSeparator = false;
    auto append = [&](std::string_view word) {
        if (pendingSeparator && !out.empty()) out += '_';
        pendingSeparator = false;
        out += word;
    };
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const char prev = i > 0 ? text[i - 1] : ' ';
        const char next = i + 1 < text.size() ? text[i + 1] : ' ';
        if (IsAsciiAlnum(c)) {
            append(std::string_view(&c, 1));
        } else if ((c == '-' || c == '+') && IsAsciiAlnum(next) &&
                   (!IsAsciiAlnum(prev) || (IsDigit(next) && !IsDigit(prev)))) {
            append(c == '-' ? "minus" : "plus");
            pendingSeparator = !IsDigit(next);
        } else if (c == '.' && (IsDigit(prev) || (IsDigit(next) && !IsAsciiAlnum(prev)))) {
            append("p");
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            std::size_t length = 1;
            const char32_t cp = detail::DecodeUtf8(text, i, length);
            append(detail::CodeWord(cp));
            pendingSeparator = true;
            i += length;
            continue;
        } else {
            pendingSeparator = true;
        }
        ++i;
    }
    if (out.empty()) return "empty";
    if (out.size() > kMaxLength) {
        out.resize(kMaxLength);
        while (!out.empty() && out.back() == '_') out.pop_back();
    }
    return out;
}

// A name that keeps every character of a short input text, for tables whose
// cases differ in spaces or signs: letters and digits stay, a single space
// between two of them becomes "_", and each other character becomes a word
// ("$ff" gives "dollar_ff", " 5" gives "space_5", "34 12" gives "34_12",
// "1,2" gives "1_comma_2"); characters without a word are written by their
// code. A run of six or more of one character is written with its length
// ("1" and 63 "0" give "1_0_repeated_63"). The empty text gives "empty".
inline std::string Spelled(std::string_view text) {
    static const std::map<char, const char*> kWords = {
        {' ', "space"}, {'-', "minus"}, {'+', "plus"},   {'.', "point"},  {',', "comma"},
        {'$', "dollar"}, {'*', "star"}, {'/', "slash"},  {'#', "hash"},   {'<', "lt"},
        {'>', "gt"},    {'=', "eq"},    {'(', "lp"},     {')', "rp"},     {'\t', "tab"},
        {'\n', "lf"},   {'\r', "cr"},   {'"', "quote"},  {'\'', "apos"}, {'_', "underscore"},
        {'!', "bang"},  {'?', "query"}, {':', "colon"},  {';', "semi"},   {'%', "percent"},
        {'&', "amp"},   {'@', "at"},    {'[', "lb"},     {']', "rb"},     {'{', "lc"},
        {'}', "rc"},    {'^', "caret"}, {'|', "bar"},    {'~', "tilde"},  {'`', "grave"}};
    std::string out;
    bool inWord = false;
    auto word = [&](const std::string& w) {
        if (!out.empty()) out += '_';
        out += w;
        inWord = false;
    };
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        std::size_t run = 1;
        while (i + run < text.size() && text[i + run] == c) ++run;
        if (run >= kLongRun && static_cast<unsigned char>(c) < 0x80) {
            const auto found = kWords.find(c);
            word((found != kWords.end() ? std::string(found->second) : std::string(1, c)) + "_repeated_" +
                 std::to_string(run));
            i += run;
            continue;
        }
        // A single space between two words only separates them.
        if (c == ' ' && run == 1 && inWord && i + 1 < text.size() && detail::IsAsciiAlnum(text[i + 1])) {
            inWord = false;
            ++i;
            continue;
        }
        if (detail::IsAsciiAlnum(c)) {
            if (!inWord && !out.empty()) out += '_';
            out += c;
            inWord = true;
            ++i;
            continue;
        }
        std::size_t length = 1;
        const char32_t cp = static_cast<unsigned char>(c) >= 0x80 ? detail::DecodeUtf8(text, i, length)
                                                                 : static_cast<char32_t>(c);
        const auto found = cp < 0x80 ? kWords.find(c) : kWords.end();
        word(found != kWords.end() ? std::string(found->second) : detail::CodeWord(cp));
        i += length;
    }
    if (out.empty()) return "empty";
    if (out.size() > kMaxLength) {
        out.resize(kMaxLength);
        while (!out.empty() && out.back() == '_') out.pop_back();
    }
    return out;
}

// A name that no earlier case of the same table has: a repeated one gets "_2",
// "_3" and so on, in the order of the table. GoogleTest names the cases of one
// table in order, starting from index 0, before it turns to the next table.
inline std::string Unique(std::size_t index, std::string name) {
    static std::set<std::string> taken;
    if (index == 0) taken.clear();
    std::string candidate = name;
    for (int n = 2; taken.count(candidate) != 0; ++n) candidate = name + "_" + std::to_string(n);
    taken.insert(candidate);
    return candidate;
}

// Generator: the case's printed form as a name.
struct Printed {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return Unique(info.index, Identifier(::testing::PrintToString(info.param)));
    }
};

// Generator: the name that a function of the case gives (a label of the case,
// or one built with Identifier and Spelled), made safe as a name.
template <class F>
struct Named {
    F nameOf;
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return Unique(info.index, Identifier(nameOf(info.param)));
    }
};
template <class F>
Named(F) -> Named<F>;

}  // namespace test_names
