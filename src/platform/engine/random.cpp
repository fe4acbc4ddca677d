/*
 * Supplies random numbers from a single shared 64-bit Mersenne Twister. InitState sets the base
 * seed and forgets the load counts; SeedForScene then derives a fresh seed from that base, the
 * scene name and its count, so the same order of loads gives the same draws again.
 */
#include "platform/engine/random.h"

#include <map>

namespace engine {

namespace {
struct Seeding {
    uint64_t base = 20261223;
    std::map<std::string, uint64_t> loads;
};
Seeding& State() {
    static Seeding s;
    return s;
}
// SplitMix64's finaliser: nearby inputs give unrelated seeds.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
}  // namespace

std::mt19937_64& Random::generator() {
    static std::mt19937_64 gen(20261223);
    return gen;
}

void Random::InitState(uint64_t seed) {
    State().base = seed;
    State().loads.clear();
    generator().seed(seed);
}

void Random::SeedForScene(const std::string& sceneName) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a of the name
    for (unsigned char c : sceneName) h = (h ^ c) * 1099511628211ull;
    // Post-increment: a name's first load uses 0, its second 1.
    const uint64_t count = State().loads[sceneName]++;
    generator().seed(Mix(State().base ^ Mix(h ^ Mix(count))));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both bounds, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // A double just under 1 can round to 1.0f, so maxInclusive can be reached.
    std::uniform_real_distribution<double> d(0.0, 1.0);
    return minInclusive + static_cast<float>(d(generator())) * (maxInclusive - minInclusive);
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
