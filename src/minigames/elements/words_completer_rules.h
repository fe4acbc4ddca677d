// The rules of the word completer that need no scene: a word as its letters (code points, never
// bytes), the word's empty places read from a dash list and checked, the letters of the tray.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rubo {

struct Words_Completer_Rules {
    static constexpr int DEFAULT_TRAY_SIZE = 8;
    // The letters filler tiles are drawn from (26 of them).
    static const std::vector<std::string>& Arabic_Letters();

    // The word's letters in reading order, one UTF-8 code point each; a broken byte sequence
    // stands as one letter of its own, so no byte is lost.
    static std::vector<std::string> Letters_Of(const std::string& word);
    static std::string Joined(const std::vector<std::string>& letters);

    // True when `places` are positions of a word of `letters` letters, distinct, at least one.
    static bool Empty_Places_Valid(const std::vector<int>& places, size_t letters);
    // "0-2" -> {0, 2}: decimal numbers joined by "-", checked as above; empty when not.
    static std::optional<std::vector<int>> Parse_Empty_Places(const std::string& text,
                                                              size_t letters);

    // The tray's letters in tile order, drawn with the engine's seeded random generator: the
    // word's letters with fillers from `fillers` (Arabic_Letters() when empty) up to `traySize`; a
    // word longer than the tray always brings the letters of its empty places (the other tiles are
    // a random part of its remaining letters), and a tray too small for the empty places grows to
    // hold them.
    static std::vector<std::string> Tray_Letters(const std::vector<std::string>& word,
                                                 const std::vector<int>& emptyPlaces, int traySize,
                                                 const std::vector<std::string>& fillers = {});
};

}  // namespace rubo
