/*
 * Decides how much a new draw list differs from the last remembered one, by comparing commands and
 * texture versions index by index. Compare relies on Remember having stored both together.
 */
#include "platform/render/frame_signature.h"

#include <algorithm>

namespace render {

std::vector<uint64_t> FrameSignature::Versions(const engine::DrawList& list) {
    std::vector<uint64_t> out;
    out.reserve(list.size());
    for (const auto& cmd : list.commands()) out.push_back(cmd.texture ? cmd.texture->version() : 0);
    return out;
}

FrameSignature::Change FrameSignature::Compare(const engine::DrawList& list) const {
    if (!any_ || list.size() != list_.size()) return Change::Full;
    const auto &a = list.commands(), &b = list_.commands();
    Change change = Change::None;
    for (size_t i = 0; i < a.size(); ++i) {
        const uint64_t version = a[i].texture ? a[i].texture->version() : 0;
        if (a[i] == b[i] && version == versions_[i]) continue;
        if (!a[i].ambient || !b[i].ambient) return Change::Full;
        // Keep scanning: a later command may still make the change full.
        change = Change::Ambient;
    }
    return change;
}

void FrameSignature::Remember(engine::DrawList list) {
    // Read before the move empties list.
    versions_ = Versions(list);
    list_ = std::move(list);
    any_ = true;
}

}  // namespace render
