#pragma once
// Everything the game keeps per thread, put back as a fresh thread has it: the clock (timers,
// listeners, time), both random generators (seeded here), the save record, the floating notice's
// sink, the enabled level screen, the offer pool's change flag, the diamond listener, the stamina
// service and the event bus's listeners. The loaded tables, the log sink and the save store stay:
// they are the caller's setup, not a game's state (the network clock is one for the process). Tests
// call it before and after each case; the simulator before each game.
#include <cstdint>

void ResetThreadState(uint64_t seed, uint64_t cosmeticSeed);
inline void ResetThreadState(uint64_t seed = 1) {
    ResetThreadState(seed, seed + 1000);
}
