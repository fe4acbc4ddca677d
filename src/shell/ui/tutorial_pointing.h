// Where a tutorial's pointing mascot and its bubble stand so that the mascot points at the
// control a page names, without covering it. Pure geometry in the tutorial canvas's units:
// origin at the canvas centre, y up.
#pragma once

#include "platform/engine/math.h"

namespace rubo {

// The pointing picture's arm, in fractions of the picture's side from its centre, for the
// picture as drawn (pointing to the right): the shoulder and the finger tip, on one line.
inline constexpr engine::Vector2 kPointingShoulder{0.24f, -0.21f};
inline constexpr engine::Vector2 kPointingFingertip{0.42f, -0.21f};

struct PointingLayout {
    engine::Vector2 mascotCentre;
    float mascotSide = 0;    // the picture's side
    bool facesLeft = false;  // drawn mirrored, the arm to the left
    float rotationDeg = 0;   // counter-clockwise turn about the picture's centre
    engine::Vector2 bubbleCentre;
    float bubbleScale = 1;
};

// Lays out the mascot (a square of `mascotSide`) beside `target` and the bubble (of
// `bubbleSize` at scale 1, smaller when it does not fit) clear of both, all inside `canvas`.
PointingLayout LayOutPointing(const engine::Rect& canvas, const engine::Rect& target,
                              engine::Vector2 bubbleSize, float mascotSide);

// The finger tip and the direction the arm points in, for a layout.
struct PointingRay {
    engine::Vector2 origin, direction;
};
PointingRay RayOf(const PointingLayout& layout);

// Whether `ray` passes through `rect` ahead of its origin.
bool RayHits(const PointingRay& ray, const engine::Rect& rect);

// The unturned boxes the mascot's body and the bubble take.
engine::Rect MascotBox(const PointingLayout& layout);
engine::Rect BubbleBox(const PointingLayout& layout, engine::Vector2 bubbleSize);

}  // namespace rubo
