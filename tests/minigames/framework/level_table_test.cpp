/*
 * Checks how table text is split into rows of trimmed fields and how one field is read as a whole
 * number. Both tests walk a list of cases, and each row must also report its line in the source
 * text.
 */
#include "minigames/framework/level_table.h"

#include <gtest/gtest.h>

namespace rubo {
namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(LevelTable, RowsAreTrimmedFieldsWithTheirLineNumbers) {
    struct Case {
        const char* what;
        const char* text;
        char separator;
        Rows rows;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"comments and blank lines skipped",
         "# a|b\n3|2\n\n \t\n5 | 4\n",
         '|',
         {{"3", "2"}, {"5", "4"}},
         {2, 5}},
        {"carriage returns and tabs trimmed", "\t3\t|\t2 \r\n", '|', {{"3", "2"}}, {1}},
        {"a trailing separator makes an empty field", "a|b|\n", '|', {{"a", "b", ""}}, {1}},
        {"no final line end", "x", '|', {{"x"}}, {1}},
        {"a table's own separator", "1,2,3:1; 4,5,9:2\n", ';', {{"1,2,3:1", "4,5,9:2"}}, {1}},
        {"an indented comment", "   # note\nq\n", '|', {{"q"}}, {2}},
        {"nothing", "", '|', {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto rows = Level_Table_Rows(c.text, c.separator);
        // Stops here on a mismatch, since the loop below indexes the expected rows by the actual
        // count.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            // A row is a vector of strings that also carries `line`; the cast compares just the
            // fields.
            EXPECT_EQ(static_cast<const std::vector<std::string>&>(rows[i]), c.rows[i]);
            EXPECT_EQ(rows[i].line, c.lines[i]);
        }
    }
}

TEST(LevelTable, WholeNumbersOnly) {
    // The whole text must be the number: a leading space is refused, and so is 99999999999, which
    // does not fit a 32-bit int.
    const std::pair<const char*, bool> cases[] = {
        {"12", true},   {"-3", true},  {"", false},           {"1x", false},
        {"1.5", false}, {" 1", false}, {"99999999999", false}};
    for (const auto& [text, ok] : cases) {
        int v = 0;
        EXPECT_EQ(Parse_Table_Int(text, v), ok) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace rubo
