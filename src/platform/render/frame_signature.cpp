#include "platform/render/frame_signature.h"

#include <algorithm>

namespace render {

std::vector<uint64_t> FrameSignature::Versions(const engine::DrawList& list) {
    std::vector<uint64_t> out;
    out.reserve(list.size());
    for (const auto& cmd : list.commands()) out.push_back(cmd.texture ? cmd.texture->version() : 0);
    return out;
}

bool FrameSignature::Matches(const engine::DrawList& list) const {
    if (!any_ || list.size() != list_.size()) return false;
    const auto &a = list.commands(), &b = list_.commands();
    if (!std::equal(a.begin(), a.end(), b.begin())) return false;
    return Versions(list) == versions_;
}

void FrameSignature::Remember(engine::DrawList list) {
    versions_ = Versions(list);
    list_ = std::move(list);
    any_ = true;
}

}  // namespace render
