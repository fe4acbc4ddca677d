/*
 * Speaks a text with espeak-ng and returns the sound with start times for its units. Narrate runs
 * the synthesizer, whose callback OnSynth gathers samples and word starts into the Capture that
 * current points to. Unit_Times then maps the word starts onto the units of Split_Story_Text. The
 * synthesizer and current are shared by the process, so Narrate holds a lock throughout.
 */
#include "content/tool/narration.h"

#include <espeak-ng/speak_lib.h>

#include <cstdio>
#include <mutex>

#include "stories/text/story_text.h"

namespace content_tool {

namespace {

struct Capture {
    std::vector<float> samples;
    std::vector<std::pair<size_t, float>> words;  // (code point index, seconds)
};

Capture* current = nullptr;  // the synthesis under way (synthesis runs under one lock)

int OnSynth(short* wav, int count, espeak_EVENT* events) {
    if (!current) return 0;
    // espeak-ng counts text positions from 1, hence the - 1. Audio positions are in milliseconds,
    // so 1500 becomes 1.5.
    for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e)
        if (e->type == espeakEVENT_WORD && e->text_position > 0)
            current->words.emplace_back(size_t(e->text_position - 1), e->audio_position / 1000.0f);
    for (int i = 0; wav && i < count; ++i) current->samples.push_back(wav[i] / 32768.0f);
    return 0;
}

}  // namespace

std::string Narration::timingFile() const {
    std::string out;
    char line[32];
    for (float t : unitTimes) {
        std::snprintf(line, sizeof line, "%.3f\n", static_cast<double>(t));
        out += line;
    }
    return out;
}

std::vector<float> Unit_Times(const std::string& text,
                              const std::vector<std::pair<size_t, float>>& wordStarts) {
    // Code point ranges of the space-separated pieces, in order.
    std::vector<std::pair<size_t, size_t>> pieces;
    // Half-open ranges: "ab cd" gives [0, 2) and [3, 5).
    size_t cp = 0, start = 0;
    bool inPiece = false;
    for (size_t i = 0; i <= text.size(); ++i) {
        // The end counts as a space, which closes the last piece.
        const bool end = i == text.size();
        const unsigned char c = end ? ' ' : static_cast<unsigned char>(text[i]);
        // UTF-8 continuation bytes do not advance cp, so it counts characters as the word
        // positions do.
        if ((c & 0xC0) == 0x80) continue;
        if (c == ' ') {
            if (inPiece) pieces.emplace_back(start, cp);
            inPiece = false;
        } else if (!inPiece) {
            inPiece = true;
            start = cp;
        }
        ++cp;
    }
    std::vector<float> times;
    size_t piece = 0;
    float previous = 0;
    for (const std::string& unit : rubo::Split_Story_Text(text)) {
        // A unit with one space inside covers two pieces.
        size_t count = 1;
        for (char c : unit) count += c == ' ';
        if (piece + count > pieces.size()) break;
        const size_t from = pieces[piece].first, to = pieces[piece + count - 1].second;
        piece += count;
        float time = -1;
        for (const auto& [at, seconds] : wordStarts)
            if (at >= from && at < to && (time < 0 || seconds < time)) time = seconds;
        // Times never decrease: found starts of 0.5, none and 0.4 give 0.5 three times.
        if (time < 0 || time < previous) time = previous;
        times.push_back(time);
        previous = time;
    }
    return times;
}

bool Narrate(const std::string& text, Narration& out, std::string& error) {
    static std::mutex lock;  // espeak-ng keeps one synthesizer per process
    std::lock_guard guard(lock);
    // Started once, under the lock; a failed start is remembered, not retried. The value is the
    // sample rate for the clip.
    static int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (rate <= 0) {
        error = "espeak-ng cannot start (install the Debian package espeak-ng)";
        return false;
    }
    if (espeak_SetVoiceByName("ar") != EE_OK) {
        error = "espeak-ng has no Arabic voice";
        return false;
    }
    espeak_SetParameter(espeakRATE, 130, 0);
    espeak_SetSynthCallback(OnSynth);
    Capture capture;
    current = &capture;
    // In synchronous mode the callbacks finish before these calls return, so current may point to
    // a local. The + 1 includes the terminating zero.
    const bool spoken = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                     espeakCHARS_UTF8, nullptr, nullptr) == EE_OK &&
                        espeak_Synchronize() == EE_OK;
    current = nullptr;
    if (!spoken || capture.samples.empty()) {
        error = "espeak-ng said nothing for \"" + text + "\"";
        return false;
    }
    out.clip = engine::AudioClip::Create("narration", int64_t(capture.samples.size()), 1, rate);
    if (!out.clip || !out.clip->SetData(capture.samples)) {
        error = "the narration of \"" + text + "\" is out of bounds";
        return false;
    }
    out.unitTimes = Unit_Times(text, capture.words);
    return true;
}

}  // namespace content_tool
