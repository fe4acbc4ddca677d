/*
 * Draws all random numbers from one shared generator, so a sequence repeats only with the same
 * seed and the same order of calls.
 */
#include "platform/engine/random.h"

namespace engine {

std::mt19937_64& Random::generator() {
    static std::mt19937_64 gen(20261223);
    return gen;
}

void Random::InitState(uint64_t seed) {
    generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<double> d(0.0, 1.0);
    return minInclusive + static_cast<float>(d(generator())) * (maxInclusive - minInclusive);
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
