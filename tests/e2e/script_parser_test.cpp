/*
 * Feeds script text to ParseScript and checks what comes back, without an engine or a scene. Good
 * lines become commands that carry a name, a target, free text, a value, numbers and the line they
 * came from. Bad scripts give a message with the line at fault and no commands. The tests are
 * mostly tables, so a new command form or error is usually covered by adding a row.
 */
#include <gtest/gtest.h>

#include "automation/script.h"

using rubo_app::Command;
using rubo_app::ParseScript;
using rubo_app::Target;

namespace {

TEST(ScriptParser, ParsesEachCommandForm) {
    using K = Target::Kind;
    // Plain pointers keep the table cheap to build (and GCC's optimiser quiet about it).
    struct TargetCase {
        // With these defaults an empty {} in the table means a path target with no path, which is
        // what a command without a target must hold.
        K kind = K::Path;
        const char* value = "";
    };
    struct Case {
        const char* line;
        const char* name;
        TargetCase target;
        const char* text;
        const char* value;
        std::vector<float> numbers;
    };
    // Text without quotes runs to the end of the line with its inner spaces, while quotes keep the
    // spaces at either end. For expect-store the key lands in text and the expected content in
    // value, and a quoted empty value is accepted.
    const Case cases[] = {
        {"frames 12", "frames", {}, "", "", {12}},
        {"wait 0.5", "wait", {}, "", "", {0.5f}},
        {"wait 3600", "wait", {}, "", "", {3600}},
        {"tap Canvas/AlertPanel/OkBtn", "tap", {K::Path, "Canvas/AlertPanel/OkBtn"}, "", "", {}},
        {"  press   \"Canvas/Main Panel/Go\"  ",
         "press",
         {K::Path, "Canvas/Main Panel/Go"},
         "",
         "",
         {}},
        {"release text:موافق", "release", {K::Text, "موافق"}, "", "", {}},
        {"tap text:\"Play now\"", "tap", {K::Text, "Play now"}, "", "", {}},
        {"tap text:\"say \\\"hi\\\"\"", "tap", {K::Text, "say \"hi\""}, "", "", {}},
        {"drag 10 20 300.5 40 0.25", "drag", {}, "", "", {10, 20, 300.5f, 40, 0.25f}},
        {"type Canvas/Email user@example.com",
         "type",
         {K::Path, "Canvas/Email"},
         "user@example.com",
         "",
         {}},
        {"type text:\"Your name\" سارة أحمد", "type", {K::Text, "Your name"}, "سارة أحمد", "", {}},
        {"tilt 0 -1 0.5", "tilt", {}, "", "", {0, -1, 0.5f}},
        {"key escape", "key", {}, "escape", "", {}},
        {"expect-scene 0-Auth 3.0", "expect-scene", {}, "0-Auth 3.0", "", {}},
        {"expect-text مرحبا يا روبو", "expect-text", {}, "مرحبا يا روبو", "", {}},
        {"expect-text \"  padded \"", "expect-text", {}, "  padded ", "", {}},
        {"expect-visible Canvas/Panel", "expect-visible", {K::Path, "Canvas/Panel"}, "", "", {}},
        {"expect-hidden text:قريبا", "expect-hidden", {K::Text, "قريبا"}, "", "", {}},
        {"expect-store Level_Reached 000110-000120-",
         "expect-store",
         {},
         "Level_Reached",
         "000110-000120-",
         {}},
        {"expect-store name two words", "expect-store", {}, "name", "two words", {}},
        {"expect-store name \"\"", "expect-store", {}, "name", "", {}},
        {"expect-log signed in as a@b.c", "expect-log", {}, "signed in as a@b.c", "", {}},
        {"screenshot main menu", "screenshot", {}, "main menu", "", {}},
        {"dump tree", "dump", {}, "tree", "", {}},
    };
    for (const Case& c : cases) {
        auto parsed = ParseScript(c.line);
        ASSERT_TRUE(parsed.ok()) << c.line << ": " << parsed.error;
        // Has to stop the case here, because commands[0] below would be out of bounds on an empty
        // list.
        ASSERT_EQ(parsed.commands.size(), 1u) << c.line;
        const Command& cmd = parsed.commands[0];
        EXPECT_EQ(cmd.name, c.name) << c.line;
        EXPECT_EQ(cmd.target, (Target{c.target.kind, c.target.value})) << c.line;
        EXPECT_EQ(cmd.text, c.text) << c.line;
        EXPECT_EQ(cmd.value, c.value) << c.line;
        // Exact comparison of floats works because the fractions in the table, such as 0.25 and
        // 300.5, have exact binary forms.
        EXPECT_EQ(cmd.numbers, c.numbers) << c.line;
        EXPECT_EQ(cmd.line, 1);
    }
}

// tap-when reads what it looks for as a target of its own: a path or a visible text.
TEST(ScriptParser, TapWhenReadsTheShownTargetBeforeTheTappedOne) {
    using K = Target::Kind;
    struct Case {
        const char* line;
        // The condition comes first on the line and the object to tap second; swapping them would
        // make the command wait on the wrong object.
        Target shown;
        Target target;
    };
    const Case cases[] = {
        {"tap-when Canvas/Lost Canvas/RetryBtn",
         {K::Path, "Canvas/Lost"},
         {K::Path, "Canvas/RetryBtn"}},
        {"tap-when text:\"5 < 7\" Canvas/TrueBtn", {K::Text, "5 < 7"}, {K::Path, "Canvas/TrueBtn"}},
    };
    for (const Case& c : cases) {
        auto parsed = ParseScript(c.line);
        ASSERT_TRUE(parsed.ok()) << c.line << ": " << parsed.error;
        EXPECT_EQ(parsed.commands.at(0).shown, c.shown) << c.line;
        EXPECT_EQ(parsed.commands.at(0).target, c.target) << c.line;
    }
}

TEST(ScriptParser, SkipsCommentsAndBlankLinesKeepingLineNumbers) {
    auto parsed = ParseScript("# start\n\n   \nframes 1\r\n  # indented comment\ntap A/B\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[0].line, 4);
    EXPECT_EQ(parsed.commands[1].line, 6);
    // A # inside a text argument is part of the text.
    parsed = ParseScript("expect-text رقم #1");
    // This script has no newline at its end, so the last line has to be parsed without one.
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.commands[0].text, "رقم #1");
}

TEST(ScriptParser, ReportsErrorsWithTheirLine) {
    struct Case {
        const char* script;
        int line;
        // A piece of the message and not the whole of it, so the rest of the wording can change
        // without touching the table.
        const char* fragment;
    };
    const Case cases[] = {
        {"frames 1\njump 3", 2, "unknown command 'jump'"},
        {"frames", 1, "missing argument"},
        {"frames -2", 1, "whole number"},
        {"frames 1.5", 1, "whole number"},
        {"wait soon", 1, "not a number"},
        {"wait -1", 1, ">= 0"},
        {"drag 1 2 3", 1, "missing argument"},
        {"drag 1 2 3 4 -1", 1, ">= 0"},
        {"tilt 0 0 nan", 1, "not a number"},
        {"\n\ntap Canvas/Main Panel", 3, "quote arguments"},
        {"tap \"Canvas/Main", 1, "unterminated quote"},
        {"tap text:\"a\"b", 1, "after a closing quote"},
        {"tap text:", 1, "empty target"},
        {"expect-text \"\"", 1, "missing argument"},
        {"expect-store onlykey", 1, "missing argument"},
        {"frames 1 2", 1, "unexpected '2'"},
        // Numbers beyond what a frame count, a screen point or a run can hold.
        {"frames 1e10", 1, "out of range"},
        {"frames 1000001", 1, "out of range"},
        {"frames 2\nwait 1e9", 2, "out of range (seconds must be >= 0 and at most 3600)"},
        {"drag 1 2 3 4 1e30", 1, "out of range"},
        {"drag 3e38 2 3 4 1", 1, "screen pixels"},
        {"drag 1 -200000 3 4 1", 1, "out of range"},
        {"tilt 0 1e20 0", 1, "units of gravity"},
    };
    for (const Case& c : cases) {
        auto parsed = ParseScript(c.script);
        EXPECT_FALSE(parsed.ok()) << c.script;
        EXPECT_EQ(parsed.errorLine, c.line) << c.script;
        EXPECT_NE(parsed.message.find(c.fragment), std::string::npos)
            << c.script << " -> " << parsed.message;
        // rfind with position 0 can match only at the start, so this checks that the error begins
        // with "line N: ".
        EXPECT_EQ(parsed.error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
        // Parsing is all or nothing: in "frames 1\njump 3" the first line is valid, yet its
        // command is not returned, so a broken script cannot be run halfway.
        EXPECT_TRUE(parsed.commands.empty());
    }
}

}  // namespace
