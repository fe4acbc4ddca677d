/*
 * Splits table text into lines and each kept line into trimmed fields. Nothing is checked or
 * reported here, so a caller must test how many fields a row has.
 */
#include "minigames/framework/level_table.h"

#include <algorithm>

namespace rubo {

namespace {
std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}
}  // namespace

std::vector<std::vector<std::string>> Level_Table_Rows(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        // Stepping past the newline moves start beyond text.size() after the last line, which ends
        // the loop; empty text yields one blank line and no rows.
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        size_t from = 0;
        for (;;) {
            const size_t bar = line.find('|', from);
            // Empty fields are kept, so positions hold: "a||b" gives "a", "" and "b", and "a|"
            // gives "a" and "".
            fields.push_back(Trim(std::string_view(line).substr(
                from, bar == std::string::npos ? std::string::npos : bar - from)));
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

bool Is_Entry_Name(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
    });
}

}  // namespace rubo
