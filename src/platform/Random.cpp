/*
 * Stretches one 64-bit seed into four state words, then steps that state once per draw. The float
 * and the integer forms each scale a single 64-bit draw, so every non-empty range costs exactly
 * one step.
 */
#include "platform/Random.h"

#include <random>

namespace tv {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Rng::Rng() {
    std::random_device rd;
    Seed((static_cast<uint64_t>(rd()) << 32) ^ rd());
}

void Rng::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (auto& s : s_) s = SplitMix(x);
}

// xoshiro256**
uint64_t Rng::NextU64() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes below; the xor steps feed each other, so their order is part of
    // the sequence a seed gives.
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

float Rng::Value() {
    // 24 random bits over 2^24 - 1 steps: exactly representable, 0 and 1 both reachable.
    return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

int Rng::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since the difference may not fit an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // The high half of the 128-bit product lies in [0, span): with span 6, a draw of 2^63 gives 3.
    const uint64_t r =
        static_cast<uint64_t>((static_cast<unsigned __int128>(NextU64()) * span) >> 64);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float Rng::Range(float min, float max) {
    return min + (max - min) * Value();
}

Rng& GlobalRandom() {
    thread_local Rng rng;
    return rng;
}

Rng& CosmeticRandom() {
    thread_local Rng rng;
    return rng;
}

}  // namespace tv
