// Reading the bundles' small level tables: one entry a line, fields separated by "|".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rubo {

// Each line's fields, trimmed of spaces, tabs and carriage returns; blank lines and lines
// starting with "#" are skipped.
std::vector<std::vector<std::string>> Level_Table_Rows(std::string_view text);

// Lower-case letters, digits and "_" only: safe to form a bundle entry name with.
bool Is_Entry_Name(const std::string& name);

}  // namespace rubo
