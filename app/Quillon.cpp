// Program entry: starts the modules and the interface, runs the main window
// until it closes, and shuts the modules down again in reverse order.
#include "Forms.h"
#include "Program.h"
#include "UFmZerbicLinux.h"

int main(int argc, char* argv[]) {
    return RunMainBlock([&](TModules& modules) {
        StartModules(modules);
        platform::TApplication Application(argc, argv);
        Application.Initialize();
        StartInterface();
        Application.CreateForm(fmZerbicLinux);
        Application.Run();
    });
}
