#include "UMyLibrary.h"

QString Lexema(const QString& Str, int Index, QChar Delimiter) {
    if (Index <= 0) return {};
    QString token;
    int count = 0;
    bool open = false;
    for (const QChar c : Str) {
        if (c == Delimiter) {
            if (count == Index) break;  // the wanted token is complete
            token.clear();
            open = false;
        } else if (open) {
            token += c;
        } else {
            token = c;
            ++count;
            open = true;
        }
    }
    return count == Index ? token : QString();
}
