/*
 * Keeps the drawn pattern and the typed entries as digit indexes, each with a text built from the
 * word list. Generate() hands its digits to SetPattern(), which resets the rest of the state;
 * Type() and Delete() change the entries and then call Check(), which records a pass or empties a
 * wrong try. Once recorded, a pass holds until the next SetPattern().
 */
#include "shell/parent_lock.h"

#include "platform/engine/random.h"

namespace rubo {

ParentLock::ParentLock(std::vector<std::string> digitWords, int length)
    : words_(std::move(digitWords)), length_(length) {}

std::string ParentLock::Words(const std::vector<uint8_t>& digits) const {
    std::string out;
    for (uint8_t d : digits) out += words_[d] + " ";
    return out;
}

void ParentLock::Generate() {
    std::vector<uint8_t> p;
    for (int i = 0; i < length_ && !words_.empty(); ++i)
        p.push_back(
            static_cast<uint8_t>(engine::Random::Range(0, static_cast<int>(words_.size()))));
    SetPattern(std::move(p));
}

// Each digit must be below words_.size(), since Words() indexes with it directly.
void ParentLock::SetPattern(std::vector<uint8_t> pattern) {
    generatedLockComposedIndexes_ = std::move(pattern);
    parentLockComposedIndexes_.clear();
    patternText_ = Words(generatedLockComposedIndexes_);
    inputText_.clear();
    passed_ = false;
    tryAgainShown_ = false;
}

void ParentLock::Type(uint8_t digit) {
    if (static_cast<int>(parentLockComposedIndexes_.size()) >= length_ || digit >= words_.size() ||
        passed_)
        return;
    parentLockComposedIndexes_.push_back(digit);
    inputText_ += words_[digit] + " ";
    Check();
}

void ParentLock::Delete() {
    if (!parentLockComposedIndexes_.empty()) {
        parentLockComposedIndexes_.pop_back();
        inputText_ = Words(parentLockComposedIndexes_);
    }
    Check();
}

// Delete() calls back into here while a wrong try is emptied, but with fewer than length_ entries,
// so the emptying does not start again.
void ParentLock::Check() {
    int matches = 0;
    for (int i = 0; i < length_; ++i)
        if (i < static_cast<int>(parentLockComposedIndexes_.size()) &&
            i < static_cast<int>(generatedLockComposedIndexes_.size()) &&
            parentLockComposedIndexes_[i] == generatedLockComposedIndexes_[i]) {
            ++matches;
            tryAgainShown_ = false;
        }
    if (matches == length_) {
        passed_ = true;
        return;
    }
    if (static_cast<int>(parentLockComposedIndexes_.size()) == length_) {
        // The wrong try is emptied; its message stays until the next key, even where what
        // remains of it matched the pattern while it was being emptied.
        for (int i = 0; i < length_ + 1; ++i) Delete();
        // Set after the loop because a match clears it: with pattern 1 2 3 and entry 1 2 4, the
        // first Delete() leaves 1 2, which still matches twice.
        tryAgainShown_ = true;
    }
}

}  // namespace rubo
