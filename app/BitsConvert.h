// Bit-pattern text of the "Dec <---> Bin" tab.
//
// Two text forms of a bit pattern, most significant bit first:
//  - result form (IntToBin, IntToBin64): every group of eight bits, the last
//    one included, is followed by one space, so the text ends with a space;
//  - field form (BinToEdBin, RegroupEdBin): groups of eight counted from the
//    left, one space between groups, none at either end; only the last group
//    can be shorter than eight.
// None of these routines reads or writes any state of the window.
#pragma once

#include <QString>

#include <cstdint>

// Bits Digits down to 0 of Value in the result form. Only bits 0 to 31 are
// read (the mask is a 32-bit unsigned number), so Digits is 0..31; a higher
// bit reads as 0 and a negative Digits gives the empty text.
QString IntToBin(int64_t Value, int32_t Digits);

// The 64-bit counterpart of IntToBin for Double: bits Digits (0..63) down to 0.
QString IntToBin64(int64_t Value, int32_t Digits);

// Value of a text of bit characters, the last character being bit 0: "1" is a
// one bit, every other character a zero bit. Thirty-two characters read as
// two's complement (the first one is the sign), sixteen give 0..65535 and the
// empty text gives 0. Characters in front of the last 32 carry no weight.
int32_t BinToInt(const QString& Value);

// The 64-bit counterpart of BinToInt for Double: the last 64 characters,
// sixty-four of them read as two's complement.
int64_t BinToInt64(const QString& Value);

// The field form of a text without spaces: a space after every eighth
// character that is not the last one.
QString BinToEdBin(const QString& str);

// True when every character is "0", "1" or a space; the empty text is valid.
bool ValidBin(const QString& st);

// The text of the bit field and its caret after a key release: the field form
// of the same characters, and the caret directly after the same bit as before
// (in front of a group space, never behind it).
struct EdBinState {
    QString text;
    int caret = 0;
};
EdBinState RegroupEdBin(const QString& text, int caret);
