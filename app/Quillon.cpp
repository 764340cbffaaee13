// Program entry: starts the modules and the interface, runs the main window
// until it closes, and shuts the modules down again in reverse order.
#include "Program.h"

int main(int argc, char* argv[]) { return RunProgram(argc, argv); }
