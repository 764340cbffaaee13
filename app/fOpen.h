#pragma once
// Opening an address with the desktop's "open" command.
#include <QString>

class TMisc {
public:
    TMisc() = delete;
    // Runs the program "open" with sCommand, converted to the system's 8-bit
    // encoding, as its single argument, and waits until it ends. The address is
    // handed over as it is: no shell reads it, so it cannot run anything else.
    // The program's result is not looked at.
    static void Open(const QString& sCommand);
};
