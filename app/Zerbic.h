#pragma once
// The keypad's base conversion (bases 2, 8, 10 and 16, fraction included) and
// the digit grouping around it. Everything here works without a window, so the
// differential test and the benchmark call it directly; the window's methods
// of the same names read their arguments from the keypad tab and delegate here.
#include <QChar>
#include <QString>

#include <cstdint>
#include <functional>

namespace zerbic {

// Group size of a base combo-box item: 3 for the item "10" (index 2), else 4.
int GroupSize(int itemIndex);

// One run of digits with a space in front of every n-th character counted from
// its right end, never in front of its first character.
QString GroupPart(const QString& part, int n);

// str without its spaces, grouped by n: the part in front of the point and the
// part behind it each from its own right end.
QString InsertMySpaces(const QString& str, int n);

// The value of the first two characters of s read as hexadecimal digits, with
// the special forms of the conversion's zero tests ("0.0", "0,0", any other
// text with a separator). Texts the conversion never passes (empty, characters
// outside the digit table) give 255, which reads as "not zero".
uint8_t MyStrToByte(const QString& s);

// The digit character of the normal text of a whole number 0..15 ("10" gives
// "A"); "0.0" and "0,0" give "0". Any other text comes back unchanged.
QString MyStrToDigit(const QString& s);

// s without one trailing "0".
QString DelLastZero(const QString& s);

// The value of a digit character, "a" to "f" accepted; 0 for any other character.
uint8_t DigitToInt(QChar aDigit);

// Finishing step of a conversion: gets the result without spaces and returns
// the text to show (grouped or not). An empty function leaves it as it is.
using ResultFinisher = std::function<QString(const QString&)>;

// aSrcNumStr, written in aSrcBase, converted to aTrgBase with at most
// aTrgPrecision digits after the point. Spaces in the input are ignored.
// The whole part and every fraction digit are exact for any length; the
// fraction is truncated, ends early when it terminates, and loses one trailing
// "0". Pending events are processed through bignum::ProcessMessages once per
// digit read and once per digit written, between two arithmetic steps, so a
// window can go on painting during a long conversion.
QString Zerbic(int aSrcBase, const QString& aSrcNumStr, int aTrgBase, int aTrgPrecision,
               const ResultFinisher& finish = {});

}  // namespace zerbic
