// Pictures drawn from a short description: a background shape, then emoji and/or Arabic
// text, a piece of SVG art, the mascot in one of its poses, or the dot grid of a tracing letter.
//
// A list file holds one picture per line, fields separated by "|":
//
//   name | WIDTHxHEIGHT | background | content | foreground
//
//   background: none | rect #RGB[A] | roundrect #COLOR [radius] | circle #COLOR
//               | star #COLOR | star-outline #COLOR | gradient #TOP #BOTTOM
//   content:    none | text TEXT | svg FILE [PLACEMENT] [+ FILE [PLACEMENT]]...
//               | robot [POSE] [PLACEMENT] | letter LETTER | target TEXT
//   foreground: #RRGGBB[AA] or - (white; for svg and robot: the art's own colours)
//
// svg FILE is a file of content/art/svg (or an absolute path); the foreground colour, when
// given, is what the file's `currentColor` paints with. PLACEMENT is `fill` (the art stretched
// over the whole picture) or SIZE [X Y]: a square of SIZE times the picture's shorter side
// (0.8 when left out) centred at X, Y (fractions of the width and the height from the top
// left, 0.5 0.5 when left out). robot POSE draws the mascot, svg rubo/POSE.svg (POSE one of
// greeting, pointing, cheering, thinking; greeting when left out), the body in the foreground
// colour. A placement may end in `gray`: the art without its colours, for a face that is not
// open yet; or in `outline`: a pencil drawing of the art, its outer edge in black around a
// pale grey of it, for a picture still to be coloured. Pieces joined by "+" make one scene, drawn
// in order (the first lowest). An svg file that is missing or is not a readable SVG document fails
// the picture.
//
// Pictures whose content is none, svg or robot are whole SVG documents (PictureSvgDocument):
// rubo-art writes NAME.svg beside NAME.png, so the app draws them sharp at any size.
//
// Colours are #RRGGBB or #RRGGBBAA; a roundrect radius is a fraction of the shorter side.
// Blank lines and lines starting with "#" are skipped.
//
// AR targets ("target") are printable pictures that a camera can find: a white card with a
// black frame of blocks, a margin of dark shapes (both drawn from the picture's name, so every
// target differs) and TEXT in the middle. The background field is ignored.
//
// Tracing letters ("letter") hold only exactly pure pixels on transparency: black
// (0, 0, 0, 255) for the dots of the first stroke stage, blue (0, 0, 255, 255) for the
// second stage, red (255, 0, 0, 255) for wrong spots around the letter. At most 255 dots.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/texture.h"

namespace art {

enum class Background { None, Rect, RoundRect, Circle, Star, StarOutline, Gradient };
enum class Content { None, Text, Robot, Letter, Target, Svg };

// Where svg art sits in its picture.
struct Placement {
    bool fill = false;         // stretched over the whole picture
    float size = 0.8f;         // else a square of this many shorter sides
    float x = 0.5f, y = 0.5f;  // centred here (fractions, from the top left)
    bool gray = false;         // drawn without colour
    bool outline = false;      // drawn as a black edge around a pale grey
};

// One svg file placed in a picture.
struct ArtPiece {
    std::string file;  // in the art folder, or absolute
    Placement placement;
};

struct PictureSpec {
    std::string name;
    int width = 128, height = 128;
    Background background = Background::None;
    engine::Color32 fill{0, 0, 0, 0};
    engine::Color32 fill2{0, 0, 0, 0};  // bottom colour of a gradient
    float radius = 0.2f;
    Content content = Content::None;
    std::string text;              // the text, emoji or letter
    std::vector<ArtPiece> pieces;  // svg and robot: the art, lowest first
    engine::Color32 foreground{255, 255, 255, 255};
    bool foregroundGiven = false;  // the line named a colour rather than "-"
};

// Where svg files named without a folder are found (content/art/svg of the sources).
std::string ArtFolder();

// The picture as one SVG document (background and art), for contents none, svg and robot;
// empty, with the reason (naming the file), when an svg file is missing or malformed, or for
// other contents.
std::string PictureSvgDocument(const PictureSpec& spec, std::string* error = nullptr);
bool IsVectorPicture(const PictureSpec& spec);
// The picture's background alone as an SVG document (under contents drawn with Cairo).
std::string BackgroundSvgDocument(const PictureSpec& spec);

// The mascot's poses (files rubo/POSE.svg of the art folder).
inline constexpr std::string_view kPoses[] = {"greeting", "pointing", "cheering", "thinking"};

// Largest side accepted for one picture.
inline constexpr int kMaxPictureSide = 4096;

// nullptr, with the reason in `error`, when the picture's svg file is missing or malformed.
std::shared_ptr<engine::Texture2D> RenderPicture(const PictureSpec& spec,
                                                 std::string* error = nullptr);

// Reads one line of a list; empty (with `error` set) when the line is malformed. Comment
// and blank lines give an empty result with an empty error.
std::optional<PictureSpec> ParsePictureLine(std::string_view line, std::string* error);

struct PictureList {
    std::vector<PictureSpec> pictures;
    std::vector<std::string> errors;  // "line N: ..." for every malformed line
};
PictureList ParsePictureList(std::string_view text);

// The tracing-letter part of RenderPicture.
std::shared_ptr<engine::Texture2D> RenderLetterDots(const std::string& letter, int width,
                                                    int height);

}  // namespace art
