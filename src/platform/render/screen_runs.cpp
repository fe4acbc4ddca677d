#include "platform/render/screen_runs.h"

namespace render {

namespace {
uint64_t VersionOf(const engine::DrawCommand& c) {
    return c.texture ? c.texture->version() : 0;
}
}  // namespace

void ScreenRuns::Reset() {
    *this = ScreenRuns();
}

ScreenRuns::Plan ScreenRuns::Next(const std::vector<engine::DrawCommand>& commands, size_t first) {
    const size_t n = commands.size() - std::min(first, commands.size());
    auto same = [&](size_t i) {
        const auto& c = commands[first + i];
        return i < last_.size() && c == last_[i] && VersionOf(c) == lastVersions_[i];
    };
    // The changed span [lo, hi): everything when the number of commands moved.
    size_t lo = 0, hi = n;
    if (n == last_.size()) {
        while (lo < n && same(lo)) ++lo;
        while (hi > lo && same(hi - 1)) --hi;
    }
    Plan plan;
    if (lo == n && n == last_.size() && (!head_.empty() || !tail_.empty())) {
        // Nothing changed: what is cached stays right.
        plan.head = head_;
        plan.tail = tail_;
        return plan;
    }
    Run head{0, lo}, tail{hi, n};
    if (lo == n) tail = {n, n};  // nothing changed: the head holds it all

    auto choose = [&](Run now, Run& candidate, Run& cached, Run& out, bool& changed) {
        // A cached run stays valid while it lies inside the unchanged run of this frame.
        bool valid = !cached.empty() && cached.begin >= now.begin && cached.end <= now.end &&
                     (cached.begin == now.begin || cached.end == now.end);
        if (!valid) cached = {};
        if (cached.empty() && now == candidate && now.end - now.begin >= kMinRun) {
            cached = now;
            changed = true;
        }
        candidate = now;
        out = cached;
    };
    choose(head, headCandidate_, head_, plan.head, plan.headChanged);
    choose(tail, tailCandidate_, tail_, plan.tail, plan.tailChanged);

    last_.assign(commands.begin() + static_cast<std::ptrdiff_t>(first), commands.end());
    lastVersions_.clear();
    for (const auto& c : last_) lastVersions_.push_back(VersionOf(c));
    return plan;
}

}  // namespace render
