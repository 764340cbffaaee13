// The plain driver of a fuzz harness: runs LLVMFuzzerTestOneInput on every file
// named on the command line and on every file of every directory named there
// (in name order), so a corpus replays without libFuzzer. It fails when it is
// given nothing to run, so a missing corpus cannot pass unnoticed; a broken
// invariant aborts inside the harness with its own report.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_support.h"

// Set by the sanitizers' runtime when the program is built with them.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

namespace fs = std::filesystem;

// The input being run, named when the run dies on it.
char gCurrent[4096];

void NameCurrentInput() {
    const char head[] = "\n*** failing input: ";
    [[maybe_unused]] auto r1 = write(2, head, sizeof head - 1);
    [[maybe_unused]] auto r2 = write(2, gCurrent, std::strlen(gCurrent));
    [[maybe_unused]] auto r3 = write(2, "\n", 1);
}

extern "C" void OnFatalSignal(int sig) {
    NameCurrentInput();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

bool RunFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::snprintf(gCurrent, sizeof gCurrent, "%s", path.c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGABRT, OnFatalSignal);  // the harness's checks abort
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(NameCurrentInput);
    LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const fs::path arg = argv[i];
        std::error_code ec;
        if (fs::is_directory(arg, ec)) {
            for (const auto& entry : fs::recursive_directory_iterator(arg))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else if (fs::is_regular_file(arg, ec)) {
            files.push_back(arg);
        } else {
            std::fprintf(stderr, "no such file or directory: %s\n", argv[i]);
            return 2;
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s <corpus directory or input file>...  (nothing to replay)\n", argv[0]);
        return 2;
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
        if (!RunFile(f)) return 2;
    std::fprintf(stderr, "\nreplayed %zu inputs\n", files.size());
    return 0;
}
