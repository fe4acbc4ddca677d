// What a drawn frame showed, to tell whether the next frame would show the same pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/draw_list.h"

namespace render {

class FrameSignature {
public:
    enum class Change {
        None,     // the same commands, every texture still at its version then
        Ambient,  // only commands of ambient motion differ (DrawCommand::ambient)
        Full,     // anything else, or nothing remembered
    };
    Change Compare(const engine::DrawList& list) const;
    // Whether `list` draws exactly what the remembered frame drew (textures change in place,
    // so their versions count too).
    bool Matches(const engine::DrawList& list) const { return Compare(list) == Change::None; }
    void Remember(engine::DrawList list);

private:
    static std::vector<uint64_t> Versions(const engine::DrawList& list);
    engine::DrawList list_;
    std::vector<uint64_t> versions_;
    bool any_ = false;
};

}  // namespace render
