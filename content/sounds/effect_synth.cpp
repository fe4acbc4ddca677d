/*
 * Turns a recipe text into a mono clip. Each segment is parsed and checked, then every sample
 * takes a wave value at the running phase, is shaped by gain and envelope, and joins one buffer
 * that becomes the clip at the end. A bad segment stops the work at once, so no partial clip comes
 * back.
 */
#include "content/sounds/effect_synth.h"

#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

namespace rubo_sounds {

namespace {

// Tones use only the fraction of phase. Any other name falls through to noise, which steps the
// caller's state; its top 24 bits over 2^23, less 1, run from -1 to just under 1.
float Wave(const std::string& wave, double phase, uint32_t& noise) {
    double frac = phase - std::floor(phase);
    if (wave == "sine") return static_cast<float>(std::sin(2 * std::numbers::pi * frac));
    if (wave == "square") return frac < 0.5 ? 1.0f : -1.0f;
    if (wave == "triangle") return static_cast<float>(frac < 0.5 ? 4 * frac - 1 : 3 - 4 * frac);
    noise = noise * 1664525u + 1013904223u;
    return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
}

}  // namespace

float Effect_Envelope(const std::string& wave, double t, double length) {
    if (wave == "noise") return static_cast<float>(std::sin(std::numbers::pi * t / length));
    // Notes under 0.02 s rise for a quarter of their length, so a 0.01 s note peaks at 0.0025 s.
    double attack = std::min(0.005, length / 4);
    if (t < attack) return static_cast<float>(t / attack);
    double rest = 1 - (t - attack) / (length - attack);
    return static_cast<float>(rest * rest);
}

engine::AudioClipPtr Synthesize_Effect(const std::string& name, const std::string& recipe,
                                       std::string& error) {
    std::vector<float> samples;
    // The fixed seed makes a recipe give the same samples on each run.
    uint32_t noise = 12345;
    std::stringstream segments(recipe);
    for (std::string seg; std::getline(segments, seg, ';');) {
        std::stringstream ss(seg);
        std::string wave;
        double from = 0, to = 0, seconds = 0, gain = 0;
        if (!(ss >> wave >> from >> to >> seconds >> gain) || seconds <= 0 || seconds > 10 ||
            (wave != "sine" && wave != "square" && wave != "triangle" && wave != "noise")) {
            error = "bad segment '" + seg + "'";
            return nullptr;
        }
        int n = static_cast<int>(seconds * kEffectRate);
        double phase = 0, lowpass = 0;
        for (int i = 0; i < n; ++i) {
            double t = double(i) / kEffectRate;
            // The sweep moves by equal ratios: 660 to 990 Hz passes about 808 Hz halfway.
            double f = from > 0 && to > 0 ? from * std::pow(to / from, t / seconds) : 0;
            float v = Wave(wave, phase, noise);
            if (wave == "noise") {  // a sweep from dull to bright and back
                double k = 0.02 + 0.25 * std::sin(std::numbers::pi * t / seconds);
                lowpass += k * (v - lowpass);
                v = static_cast<float>(lowpass * 2.5);
            }
            samples.push_back(static_cast<float>(v * gain * Effect_Envelope(wave, t, seconds)));
            // Summing the phase keeps the wave unbroken while the pitch moves.
            phase += f / kEffectRate;
        }
    }
    auto clip =
        engine::AudioClip::Create(name, static_cast<int64_t>(samples.size()), 1, kEffectRate);
    if (!clip || !clip->SetData(samples)) {
        error = "cannot make " + name;
        return nullptr;
    }
    return clip;
}

}  // namespace rubo_sounds
