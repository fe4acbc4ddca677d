// Which runs of the screen-space commands stayed the same from frame to frame: the run before
// the first command that changed and the run after the last one. A run that has stayed put
// for two frames is worth keeping drawn in a texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/draw_list.h"

namespace render {

class ScreenRuns {
public:
    struct Run {
        size_t begin = 0, end = 0;  // command indices relative to the screen part
        bool empty() const { return begin >= end; }
        bool operator==(const Run&) const = default;
    };
    struct Plan {
        Run head, tail;                                 // to draw from their cached textures
        bool headChanged = false, tailChanged = false;  // their textures must be drawn anew
    };

    // Compares the screen part of the frame (`commands` from `first`) with the last one and
    // tells which runs to draw from a cache.
    Plan Next(const std::vector<engine::DrawCommand>& commands, size_t first);
    void Reset();

    // Runs shorter than this are drawn directly: a cache would not pay for itself.
    static constexpr size_t kMinRun = 4;

private:
    std::vector<engine::DrawCommand> last_;
    std::vector<uint64_t> lastVersions_;
    Run headCandidate_, tailCandidate_;  // the runs as the last frame saw them
    Run head_, tail_;                    // the cached ones
};

}  // namespace render
