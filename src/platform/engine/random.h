// The app's one random generator. Seeded at start (--seed) so headless runs and tests repeat.
// Each scene load reseeds it from that seed, the scene's name and how often that scene was
// loaded before: what a scene draws does not depend on what other scenes drew before it, so a
// game plays the same whichever games were played earlier, and a level played again is new.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // Called by the scene manager as it builds a scene.
    static void SeedForScene(const std::string& sceneName);
    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static std::mt19937_64& generator();
};

}  // namespace engine
