#pragma once
// Decimal text of Single (32-bit) and Double (64-bit) floating-point values,
// as the type tabs read it from their fields and write it into their results.
#include <QString>

enum class TNumberText { Ok, NotANumber, OutOfRange };

// Reads an optional sign, digits with "," or "." as the point and an optional
// exponent after "E" or "e" (with an optional sign); nothing else may be in the
// text. The value is rounded correctly to the target type, directly from the
// decimal digits. A value too large for the type is OutOfRange; one too small
// becomes the nearest subnormal or zero.
TNumberText TextToSingle(const QString& text, float& value);
TNumberText TextToDouble(const QString& text, double& value);

// The shortest text that reads back to the same value of the type: "." as the
// point, "E" before an exponent (no "+", no leading zeros), "INF", "-INF",
// and "NAN" for every not-a-number.
QString SingleToText(float value);
QString DoubleToText(double value);

// TextToSingle / TextToDouble that tell the user what is wrong with the text
// ("Ошибка ввода. Введите число." or the type's range message) and return false.
bool ReadSingle(const QString& text, float& value);
bool ReadDouble(const QString& text, double& value);
