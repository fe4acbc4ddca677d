// The parental gate's rules: a pattern of digits shown as words, typed back on a digit keypad.
// The widgets (pattern text, input text, try-again text) are driven from the state here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rubo {

class ParentLock {
public:
    // One word per digit key (index = digit).
    explicit ParentLock(std::vector<std::string> digitWords, int length = 3);

    // Draws a new pattern (repeats allowed) with the app's random generator and forgets the
    // entries.
    void Generate();
    // A digit key. Ignored once `length` entries are typed or for a digit without a word.
    void Type(uint8_t digit);
    // The delete key.
    void Delete();

    bool passed() const { return passed_; }
    bool tryAgainShown() const { return tryAgainShown_; }
    // The pattern drawn and the digits typed so far.
    const std::vector<uint8_t>& generatedLockComposedIndexes() const {
        return generatedLockComposedIndexes_;
    }
    const std::vector<uint8_t>& parentLockComposedIndexes() const {
        return parentLockComposedIndexes_;
    }
    // "word word word " as shown above the keypad and in the input.
    const std::string& patternText() const { return patternText_; }
    const std::string& inputText() const { return inputText_; }
    // For tests and scripted runs: sets a known pattern.
    void SetPattern(std::vector<uint8_t> pattern);

private:
    void Check();
    std::string Words(const std::vector<uint8_t>& digits) const;

    std::vector<std::string> words_;
    int length_;
    std::vector<uint8_t> generatedLockComposedIndexes_, parentLockComposedIndexes_;
    std::string patternText_, inputText_;
    bool passed_ = false;
    bool tryAgainShown_ = false;
};

}  // namespace rubo
