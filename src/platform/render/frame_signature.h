// What a drawn frame showed, to tell whether the next frame would show the same pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/draw_list.h"

namespace render {

class FrameSignature {
public:
    // Whether `list` draws exactly what the remembered frame drew: the same commands, and
    // every texture still at the version it had then (textures change in place).
    bool Matches(const engine::DrawList& list) const;
    void Remember(engine::DrawList list);

private:
    static std::vector<uint64_t> Versions(const engine::DrawList& list);
    engine::DrawList list_;
    std::vector<uint64_t> versions_;
    bool any_ = false;
};

}  // namespace render
