#pragma once
// The program's main block: module start-up in dependency order, the window,
// and shut-down in reverse order.
#include <functional>
#include <vector>

// Modules started so far; the destructor runs their shut-down steps in the
// reverse order of their start-up, also when the main block ends in an exception.
class TModules {
public:
    TModules() = default;
    TModules(const TModules&) = delete;
    TModules& operator=(const TModules&) = delete;
    ~TModules();

    // Runs the start-up step; once it has succeeded, `stop` is due at shut-down.
    void Start(const std::function<void()>& start, std::function<void()> stop);

private:
    std::vector<std::function<void()>> stops_;
};

// Starts the program's modules: the process-wide number format (the decimal
// separator of the user's locale, which the arithmetic library's texts use),
// the arithmetic library's host hooks (message box and event processing
// through the platform), then the big integers, then the big floats.
void StartModules(TModules& modules);

// The interface's start-up step, once the application object is initialised:
// every message box is titled "Квиллон", like the window, and Qt's own texts
// (the boxes' standard buttons, the entry fields' context menus) are Russian
// whatever the user's locale.
void StartInterface();

inline constexpr int kUnhandledExceptionStatus = 217;

// Runs the main block with a fresh set of modules. An exception that escapes it
// is reported on standard error and gives the exit status 217; otherwise 0.
int RunMainBlock(const std::function<void(TModules&)>& block);

// The program as its entry runs it: the modules, the application object and
// the main window until the window closes, then the modules' shut-down.
// Returns the exit status.
int RunProgram(int argc, char* argv[]);
