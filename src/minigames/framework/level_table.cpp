/*
 * Turns table text into trimmed fields and checks single values. Level_Table_Rows cuts the text
 * into lines, drops blanks and comments, and passes the rest to Split_Table_Fields; numbers and
 * names are checked by separate calls on the resulting strings.
 */
#include "minigames/framework/level_table.h"

#include <algorithm>
#include <charconv>

namespace rubo {

namespace {
std::string Trim(std::string_view s, const char* blanks = " \t\r") {
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(blanks);
    return std::string(s.substr(first, last - first + 1));
}
}  // namespace

std::vector<std::string> Split_Table_Fields(std::string_view text, char separator) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(separator, from);
        fields.push_back(Trim(
            text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from)));
        // The last field is pushed before leaving, so "1,2," gives "1", "2" and "", and an empty
        // text gives one empty field.
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    return fields;
}

std::vector<Level_Table_Row> Level_Table_Rows(std::string_view text, char separator) {
    std::vector<Level_Table_Row> rows;
    size_t start = 0;
    int lineNo = 0;
    // After the last line start becomes size + 1, which ends the loop even without a final line
    // end.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        // Counted before the skip, so the numbers match the file's lines.
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        Level_Table_Row row;
        static_cast<std::vector<std::string>&>(row) = Split_Table_Fields(line, separator);
        row.line = lineNo;
        rows.push_back(std::move(row));
    }
    return rows;
}

bool Parse_Table_Int(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // "1x" fails because ptr stops at the x, though `out` already holds 1; on overflow ec is set
    // and `out` is unchanged.
    return !text.empty() && ec == std::errc() && ptr == end;
}

std::string Trim_Table_Text(std::string_view text) {
    return Trim(text, " \t\r\n");
}

bool Is_Entry_Name(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
    });
}

}  // namespace rubo
