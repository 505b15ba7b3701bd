#pragma once
// The engine's random generators. `GlobalRandom()` is the one the rules draw from (unseeded by
// default, seedable for tests and the simulator); `CosmeticRandom()` is for views only, so that
// decoration never shifts the rules' sequence. Both are per thread.
#include <cstdint>

namespace tv {

class Rng {
  public:
    Rng();  // seeded from the system's entropy
    explicit Rng(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t NextU64();
    // Uniform 32-bit float in [0, 1], both ends included.
    float Value();
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [min, max], both ends included.
    float Range(float min, float max);

  private:
    uint64_t s_[4];
};

Rng& GlobalRandom();
Rng& CosmeticRandom();

}  // namespace tv
