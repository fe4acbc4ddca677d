// Where the face challenge puts its pieces: canvas units of the 1920 x 1080 canvas on the play
// template's board (centred at BOARD_CENTRE), and the world of the drawing seen by a camera
// showing CAMERA_HALF_HEIGHT units above and below the origin.
#pragma once

#include <cstddef>

#include "platform/engine/math.h"

namespace rubo::Face_Challenge_Layout {

inline constexpr engine::Vector2 BOARD_CENTRE{0, -40};
inline constexpr float CAMERA_HALF_HEIGHT = 5.4f;  // 100 canvas units a world unit
// The drawing's dots are relative to this world point, where the full face is shown.
inline constexpr engine::Vector2 DRAWING_CENTRE{0, -0.5f};
inline constexpr float FACE_SIDE = 700;  // the full face picture, canvas units

inline constexpr engine::Vector2 FACE{0, 90};  // the eyebrows stage's face
inline constexpr float EYEBROWS_FACE_SIDE = 500;
inline constexpr engine::Vector2 EYEBROWS_AREA{0, 165};
inline engine::Vector2 Eyebrows_Option(size_t k, size_t n) {
    return {(static_cast<float>(n) - 1) / 2 * 360 - static_cast<float>(k) * 360, -300};
}

}  // namespace rubo::Face_Challenge_Layout
