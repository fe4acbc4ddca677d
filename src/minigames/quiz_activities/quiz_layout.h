// Where the quiz scene puts a question's pieces, in canvas units of its 1920 x 1080 canvas: on
// the board of the question, whose centre stands at QUESTIONS_CENTRE of the canvas. Rows read
// from the right: item 0 is the rightmost.
#pragma once

#include <cstddef>

#include "platform/engine/math.h"

namespace rubo::Quiz_Layout {

inline constexpr engine::Vector2 QUESTIONS_CENTRE{0, -50};

// x of item k of a row of n, `step` apart.
inline float Row_X(size_t k, size_t n, float step) {
    return (static_cast<float>(n) - 1) / 2 * step - static_cast<float>(k) * step;
}

inline engine::Vector2 Selection_Option(size_t k, size_t n) {
    return {Row_X(k, n, 400), 60};
}
inline engine::Vector2 Slide_Option(size_t k, size_t n) {
    return {Row_X(k, n, 380), -220};
}
inline constexpr engine::Vector2 DROP_AREA{250, 180};
inline constexpr engine::Vector2 SLIDE_CONFIRM{-250, 180};
inline engine::Vector2 Like_Card(size_t k, size_t n) {
    return {Row_X(k, n, 400), 0};
}
// Match item of `row` of n rows, in the first column (on the right) or the second.
inline engine::Vector2 Match_Item(bool firstColumn, int row, int n) {
    return {firstColumn ? 420.0f : -420.0f, 90 + ((static_cast<float>(n) - 1) / 2 - row) * 195};
}

}  // namespace rubo::Quiz_Layout
