/*
 * Cuts stored list strings into their entries.
 */
#include "shell/tools.h"

#include <algorithm>
#include <cctype>

namespace rubo {

std::vector<std::string> Tools::Split(const std::string& content, char separatorChar) {
    std::vector<std::string> out;
    size_t start = 0;
    // The <= admits one last, possibly empty piece: "000110-000120-" has 14 characters, gives
    // pieces at 0 and 7, drops the empty one at 14, and stops at 15.
    while (start <= content.size()) {
        size_t end = content.find(separatorChar, start);
        if (end == std::string::npos) end = content.size();
        std::string piece = content.substr(start, end - start);
        bool blank = std::all_of(piece.begin(), piece.end(),
                                 [](unsigned char c) { return std::isspace(c); });
        if (!blank) out.push_back(std::move(piece));
        start = end + 1;
    }
    return out;
}

}  // namespace rubo
