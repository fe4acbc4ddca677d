// The story reader's text rules, shared by the reader and the content toolchain that writes
// the timing files: a page text split into the units shown one at a time, and a timing file
// read into the moments at which they appear.
#pragma once

#include <string>
#include <vector>

namespace rubo {

// The Arabic conjunction that joins the piece after it.
inline const std::string STORY_CONJUNCTION = "و";

// Splits a page text on spaces (empty pieces dropped), then joins one-letter pieces in one
// scan: the conjunction to the next piece, any other one-letter piece to the previous one.
// The piece that moves into a joined piece's place is not examined in the same scan. A
// conjunction at the end or another one-letter piece at the start stays on its own; each
// such case adds a line to `notes`.
std::vector<std::string> Split_Story_Text(const std::string& text,
                                          std::vector<std::string>* notes = nullptr);

// Reads a timing file: one time in seconds per line, "." as the decimal point, whatever the
// process locale. A line that is not a number keeps its slot (line k belongs to unit k) with
// the previous line's time (0 for the first) and adds a line to `notes`. Reading stops at the
// end of the text; a final empty line is no entry.
std::vector<float> Parse_Time_Moments(const std::string& text,
                                      std::vector<std::string>* notes = nullptr);

// Number of code points of a UTF-8 text.
size_t Utf8_Length(const std::string& text);

}  // namespace rubo
