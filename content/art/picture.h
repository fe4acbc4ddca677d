// Pictures drawn from a short description: a background shape, then emoji and/or Arabic
// text, a drawn robot (the mascot), or the dot grid of a tracing letter.
//
// A list file holds one picture per line, fields separated by "|":
//
//   name | WIDTHxHEIGHT | background | content | foreground
//
//   background: none | rect #RGB[A] | roundrect #COLOR [radius] | circle #COLOR
//               | star #COLOR | star-outline #COLOR | gradient #TOP #BOTTOM
//   content:    none | text TEXT | robot | letter LETTER | target TEXT
//   foreground: #RRGGBB[AA] or - (white)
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
enum class Content { None, Text, Robot, Letter, Target };

struct PictureSpec {
    std::string name;
    int width = 128, height = 128;
    Background background = Background::None;
    engine::Color32 fill{0, 0, 0, 0};
    engine::Color32 fill2{0, 0, 0, 0};  // bottom colour of a gradient
    float radius = 0.2f;
    Content content = Content::None;
    std::string text;  // the text, emoji or letter
    engine::Color32 foreground{255, 255, 255, 255};
};

// Largest side accepted for one picture.
inline constexpr int kMaxPictureSide = 4096;

std::shared_ptr<engine::Texture2D> RenderPicture(const PictureSpec& spec);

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
