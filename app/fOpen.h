#pragma once
// Opening an address with the desktop's own opener.
#include <QString>

class TMisc {
public:
    TMisc() = delete;
    // Starts the desktop's opener "xdg-open" with sCommand as its single
    // argument and returns at once, so the window keeps working while a
    // browser starts. The address is handed over as it is: no shell reads it,
    // so it cannot run anything else. Whether the opener succeeds is not
    // looked at and nothing is reported to the user; when it cannot even be
    // started (not installed), a line on standard error says so.
    static void Open(const QString& sCommand);
};
