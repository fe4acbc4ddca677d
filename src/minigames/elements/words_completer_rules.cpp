/*
 * Turns a word into UTF-8 letters, reads and checks its empty places, and fills a shuffled tray.
 * Positions are indices into the list that Letters_Of returns, so text must be split before its
 * places can be checked. Parse_Empty_Places validates what it reads, while Tray_Letters takes its
 * positions as given. The random picks share the engine's generator, so an added or reordered draw
 * changes every later one.
 */
#include "minigames/elements/words_completer_rules.h"

#include <algorithm>
#include <set>

#include "minigames/framework/level_table.h"
#include "platform/engine/random.h"

namespace rubo {

namespace {

// The length of the UTF-8 sequence that starts with `lead`; 1 for a byte that starts none.
size_t SequenceLength(unsigned char lead) {
    // Tests run from high to low. Bytes 0x80 to 0xC1 and 0xF5 to 0xFF start no valid sequence and
    // give 1; the 0xE0 test also meets the latter, hence its second check against 0xEF.
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

// Removes one random element and returns it, keeping the order of the rest. `from` must not be
// empty, and Range's upper bound is taken as exclusive.
std::string Draw(std::vector<std::string>& from) {
    const size_t i = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(from.size())));
    std::string letter = std::move(from[i]);
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
    return letter;
}

}  // namespace

const std::vector<std::string>& Words_Completer_Rules::Arabic_Letters() {
    static const std::vector<std::string> letters = Letters_Of("أبتثجحخدذرزصضطظعغفقكلمنوهي");
    return letters;
}

std::vector<std::string> Words_Completer_Rules::Letters_Of(const std::string& word) {
    std::vector<std::string> letters;
    for (size_t i = 0; i < word.size();) {
        size_t n = SequenceLength(static_cast<unsigned char>(word[i]));
        // A sequence cut off by the end of the word becomes a single byte, which also keeps the
        // loop below from reading past the end.
        if (i + n > word.size()) n = 1;
        // Setting n to 1 ends this loop too. The bytes D8 41 give two letters, D8 and 41, because
        // 41 is no continuation byte.
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(word[i + k]) & 0xC0) != 0x80) n = 1;
        letters.push_back(word.substr(i, n));
        i += n;
    }
    return letters;
}

std::string Words_Completer_Rules::Joined(const std::vector<std::string>& letters) {
    std::string s;
    for (const auto& l : letters) s += l;
    return s;
}

bool Words_Completer_Rules::Empty_Places_Valid(const std::vector<int>& places, size_t letters) {
    if (places.empty()) return false;
    std::set<int> seen;
    // The sign is tested before the cast, since a negative number would turn into a huge size_t.
    // insert reports false for a repeated position.
    for (int p : places)
        if (p < 0 || static_cast<size_t>(p) >= letters || !seen.insert(p).second) return false;
    return true;
}

std::optional<std::vector<int>> Words_Completer_Rules::Parse_Empty_Places(const std::string& text,
                                                                          size_t letters) {
    std::vector<int> places;
    // One unreadable field rejects the whole list. The written order is kept, so "2-0" gives {2,
    // 0}.
    for (const std::string& field : Split_Table_Fields(text, '-')) {
        int p = 0;
        if (!Parse_Table_Int(field, p)) return std::nullopt;
        places.push_back(p);
    }
    if (!Empty_Places_Valid(places, letters)) return std::nullopt;
    return places;
}

std::vector<std::string> Words_Completer_Rules::Tray_Letters(
    const std::vector<std::string>& word, const std::vector<int>& emptyPlaces, int traySize,
    const std::vector<std::string>& fillers) {
    std::vector<std::string> pool;
    size_t size = static_cast<size_t>(std::max(traySize, 0));
    // When the word fits, all its letters go in, not just the missing ones: 3 letters in a tray of
    // 8 leave 5 fillers, which may repeat.
    if (word.size() <= size) {
        pool = word;
        const auto& from = fillers.empty() ? Arabic_Letters() : fillers;
        while (pool.size() < size)
            pool.push_back(
                from[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(from.size())))]);
    } else {
        std::vector<std::string> others;
        std::set<int> empty(emptyPlaces.begin(), emptyPlaces.end());
        for (size_t i = 0; i < word.size(); ++i) {
            if (empty.count(static_cast<int>(i)))
                pool.push_back(word[i]);
            else
                others.push_back(word[i]);
        }
        // For 10 letters, 3 empty places and a tray of 8, the pool starts with 3 and draws 5 of
        // the other 7. `others` cannot run out, because the tray is smaller than the word here.
        size = std::max(size, pool.size());
        while (pool.size() < size) pool.push_back(Draw(others));
    }
    // Drawing until the pool is empty shuffles it; otherwise the word's letters would stand in
    // front in a telling order.
    std::vector<std::string> tray;
    while (!pool.empty()) tray.push_back(Draw(pool));
    return tray;
}

}  // namespace rubo
