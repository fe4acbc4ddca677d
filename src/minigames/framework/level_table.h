// Reading the bundles' small level tables: one entry a line, fields separated by "|" (or the
// table's own separator). Every game's table goes through these.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rubo {

// One entry of a table: its fields, and its line number (from 1) for messages.
struct Level_Table_Row : std::vector<std::string> {
    int line = 0;
};

// Each line's fields split at `separator`, trimmed of spaces, tabs and carriage returns;
// blank lines and lines starting with "#" are skipped.
std::vector<Level_Table_Row> Level_Table_Rows(std::string_view text, char separator = '|');

// The fields of one field list ("1,2,3"), trimmed the same way; a trailing separator makes a
// last empty field.
std::vector<std::string> Split_Table_Fields(std::string_view text, char separator);

// A whole decimal number and nothing else ("12", "-3"; not "", "1x", "1.5").
bool Parse_Table_Int(std::string_view text, int& out);

// `text` trimmed of spaces, tabs, carriage returns and line ends.
std::string Trim_Table_Text(std::string_view text);

// Lower-case letters, digits and "_" only: safe to form a bundle entry name with.
bool Is_Entry_Name(const std::string& name);

}  // namespace rubo
