// Fuzzes the story reader's text rules: a page text split into its units (first byte even)
// and a timing file read into its moments (first byte odd).
#include <cstdint>
#include <string>
#include <vector>

#include "stories/text/story_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string> notes;
    if (data[0] % 2 == 0) {
        for (const auto& unit : rubo::Split_Story_Text(text, &notes)) rubo::Utf8_Length(unit);
    } else {
        rubo::Parse_Time_Moments(text, &notes);
    }
    return 0;
}
