/*
 * Checks the two text helpers behind the story reader with small inputs: splitting a story into
 * display units and parsing timing lines, along with the notes each leaves about odd input.
 */
#include "stories/text/story_text.h"

#include <gtest/gtest.h>

namespace {

using Units = std::vector<std::string>;

struct SplitCase {
    const char* name;
    std::string text;
    Units units;
    size_t notes;
};

TEST(StoryText, SplitsIntoDisplayUnits) {
    const std::string wa = rubo::STORY_CONJUNCTION;
    // A note is expected where a piece has no neighbour to join: a one-letter piece at the start
    // or a conjunction at the end.
    const SplitCase cases[] = {
        {"conjunction joins the next word", "قال " + wa + " ذهب", {"قال", wa + " ذهب"}, 0},
        {"a joined letter leaves the next conjunction alone",
         "قال ! " + wa + " ذهب",
         {"قال !", wa, "ذهب"},
         0},
        {"leading one-letter piece stays", "! قال ذهب", {"!", "قال", "ذهب"}, 1},
        {"trailing conjunction stays", "قال ذهب " + wa, {"قال", "ذهب", wa}, 1},
        {"trailing letter joins the previous", "قال ذهب ؟", {"قال", "ذهب ؟"}, 0},
        {"empty pieces are dropped", "  قال   ذهب ", {"قال", "ذهب"}, 0},
        {"a conjunction after a joined conjunction stays",
         wa + " " + wa + " بيت",
         {wa + " " + wa, "بيت"},
         0},
    };
    for (const SplitCase& c : cases) {
        std::vector<std::string> notes;
        EXPECT_EQ(rubo::Split_Story_Text(c.text, &notes), c.units) << c.name;
        EXPECT_EQ(notes.size(), c.notes) << c.name;
    }
}

TEST(StoryText, ParsesTimingLinesWithDecimalPoint) {
    std::vector<std::string> notes;
    // A carriage return before the newline is ignored, and the final newline adds no fourth entry.
    EXPECT_EQ(rubo::Parse_Time_Moments("0.5\n1.25\r\n2\n", &notes),
              (std::vector<float>{0.5f, 1.25f, 2.0f}));
    EXPECT_TRUE(notes.empty());
}

TEST(StoryText, ABadTimingLineKeepsItsSlotWithThePreviousTime) {
    std::vector<std::string> notes;
    // A decimal comma makes the line bad; it is not read as 1. Keeping the slot leaves later times
    // matched to their units.
    EXPECT_EQ(rubo::Parse_Time_Moments("0.5\nabc\n1,5\n2.5", &notes),
              (std::vector<float>{0.5f, 0.5f, 0.5f, 2.5f}));
    EXPECT_EQ(notes.size(), 2u);
    // A bad first line has no previous time to repeat, so it becomes 0.
    EXPECT_EQ(rubo::Parse_Time_Moments("x\n1", &notes), (std::vector<float>{0.0f, 1.0f}));
}

}  // namespace
