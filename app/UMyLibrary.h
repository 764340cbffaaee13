#pragma once
// Small text routines shared by the window's tabs and the keypad's conversion.
// They keep no state and need nothing but QtCore.
#include <QString>

// The Index-th token of Str (counted from 1), where a token is a longest run of
// characters other than Delimiter; empty when Index < 1 or there are fewer
// tokens. Characters are compared as single UTF-16 code units.
QString Lexema(const QString& Str, int Index, QChar Delimiter);

// S without any occurrence of Ch, the other characters in their order. S is
// taken by value and compacted in place, so the caller's string never changes.
QString RemoveChar(QString S, QChar Ch);
