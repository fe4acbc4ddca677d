/*
 * Turns the two text files of a story page into parallel lists: the units shown one at a time and
 * the second at which each appears. Both parsers accept imperfect input and report it in an
 * optional notes list instead of failing. Neither keeps state; unit k and moment k belong together
 * purely by position, and nothing here checks that the lists are equally long.
 */
#include "stories/text/story_text.h"

#include <charconv>
#include <cmath>

namespace rubo {

size_t Utf8_Length(const std::string& text) {
    size_t n = 0;
    // A UTF-8 continuation byte has the form 10xxxxxx and is skipped, so the two-byte conjunction
    // counts as one.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::vector<std::string> Split_Story_Text(const std::string& text,
                                          std::vector<std::string>* notes) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (Utf8_Length(pieces[i]) != 1) continue;
        if (pieces[i] == STORY_CONJUNCTION) {
            if (i + 1 < pieces.size()) {
                pieces[i + 1] = pieces[i] + " " + pieces[i + 1];
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (notes) {
                notes->push_back("the conjunction ends the text and stays on its own");
            }
        } else if (i > 0) {
            pieces[i - 1] += " " + pieces[i];
            // With "ab c d ef", c joins ab and d moves down to index 1; the scan goes on at index
            // 2, so the result is "ab c", "d", "ef".
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (notes) {
            notes->push_back("the one-letter piece \"" + pieces[i] +
                             "\" starts the text and stays on its own");
        }
    }
    return pieces;
}

namespace {

bool ParseSeconds(std::string line, float& out) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const char* begin = line.data() + first;
    const char* end = line.data() + line.size();
    // from_chars takes no leading plus sign, yet it does read "inf" and "nan", hence the isfinite
    // test below.
    if (*begin == '+') ++begin;
    float value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

std::vector<float> Parse_Time_Moments(const std::string& text, std::vector<std::string>* notes) {
    std::vector<float> moments;
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        ++lineNumber;
        float value = 0;
        if (!ParseSeconds(text.substr(start, end - start), value)) {
            // Storing a value even for a bad line keeps the later lines on their units: "0.5",
            // "x", "2" give 0.5, 0.5, 2.
            value = moments.empty() ? 0.0f : moments.back();
            if (notes)
                notes->push_back("timing line " + std::to_string(lineNumber) +
                                 " is not a number; it takes the time before it");
        }
        moments.push_back(value);
        start = end + 1;
    }
    return moments;
}

}  // namespace rubo
