#pragma once
// The few services the library needs from its host: a message box, a chance to
// process pending window events during long loops, and the pseudo-random
// generator. The program entry installs the real ones; tests install recorders.
// The defaults print to standard error, do nothing, and use a seeded generator.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace bignum {

using MessageHook = std::function<void(const std::string& text)>;
using ProcessMessagesHook = std::function<void()>;

// Installs a hook; an empty function restores the default. Returns the previous one.
MessageHook SetMessageHook(MessageHook hook);
ProcessMessagesHook SetProcessMessagesHook(ProcessMessagesHook hook);

// Shows a message to the user; the calling operation goes on afterwards.
void ShowMessage(std::string_view text);
// Lets the host process pending events (no-op by default).
void ProcessMessages();

// The process-wide pseudo-random generator.
// Random(n): uniform integer in 0 .. n-1 (0 when n <= 0).
int64_t Random(int64_t n);
// Seeds the generator from the clock.
void Randomize();
// Seeds the generator from the operating system's entropy source.
void RandomizeFromEntropy();
// Seeds the generator with a fixed value, for reproducible tests.
void RandSeed(uint64_t seed);

// Process-wide number format used by the library's text input and output.
struct TFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
};
TFormatSettings& FormatSettings();

}  // namespace bignum
