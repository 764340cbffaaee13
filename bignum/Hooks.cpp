/*
 * Keeps the host services (message output, event processing, random numbers, number format) as
 * function-local statics, so each exists on first use whatever the start-up order. The setters
 * swap in a new hook, put the default back when given an empty one, and return the previous hook.
 * Random draws from one 64-bit Mersenne Twister shared by the whole process.
 */
#include "Hooks.h"

#include <chrono>
#include <iostream>
#include <random>

namespace bignum {
namespace {

void DefaultMessage(const std::string& text) { std::cerr << text << '\n'; }

MessageHook& messageHook() {
    static MessageHook hook = DefaultMessage;
    return hook;
}

ProcessMessagesHook& processHook() {
    static ProcessMessagesHook hook = [] {};
    return hook;
}

std::mt19937_64& generator() {
    // Starts from a fixed seed, so runs repeat until one of the seeding functions is called.
    static std::mt19937_64 gen{0x5eed};
    return gen;
}

}  // namespace

MessageHook SetMessageHook(MessageHook hook) {
    MessageHook old = std::move(messageHook());
    messageHook() = hook ? std::move(hook) : MessageHook(DefaultMessage);
    return old;
}

ProcessMessagesHook SetProcessMessagesHook(ProcessMessagesHook hook) {
    ProcessMessagesHook old = std::move(processHook());
    processHook() = hook ? std::move(hook) : ProcessMessagesHook([] {});
    return old;
}

void ShowMessage(std::string_view text) { messageHook()(std::string(text)); }

void ProcessMessages() { processHook()(); }

int64_t Random(int64_t n) {
    // This keeps the distribution from getting an upper bound below its lower bound.
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int64_t>(0, n - 1)(generator());
}

void Randomize() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    generator().seed(static_cast<uint64_t>(now));
}

void RandomizeFromEntropy() {
    std::random_device rd;
    // Eight words from the entropy source fill more of the generator's state than one 64-bit seed
    // would.
    std::seed_seq seq{rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
    generator().seed(seq);
}

void RandSeed(uint64_t seed) { generator().seed(seed); }

TFormatSettings& FormatSettings() {
    static TFormatSettings settings;
    return settings;
}

}  // namespace bignum
