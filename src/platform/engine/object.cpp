/*
 * Numbers objects and links clone contexts into a per-thread stack, where copied Refs register
 * with the innermost one. Contexts must therefore end in reverse order of creation.
 */
#include "platform/engine/object.h"

#include <atomic>

namespace engine {

namespace {
thread_local CloneContext* t_cloneContext = nullptr;
}

int64_t Object::NextId() {
    // Atomic, so threads creating objects at once get different ids; numbering starts at 1.
    static std::atomic<int64_t> next{1};
    return next++;
}

CloneContext::CloneContext() : previous_(t_cloneContext) {
    t_cloneContext = this;
}
CloneContext::~CloneContext() {
    t_cloneContext = previous_;
}
CloneContext* CloneContext::current() {
    return t_cloneContext;
}

void CloneContext::Map(const Object* original, std::shared_ptr<Object> copy) {
    map_[original] = copy;
}

void CloneContext::RemapAll() {
    // Detach first so the assignments below are not recorded again.
    t_cloneContext = previous_;
    for (RefBase* ref : refs_) {
        auto target = ref->target_.lock();
        if (!target) continue;
        auto it = map_.find(target.get());
        // A target that was not copied has no entry, so its Ref keeps pointing at the original.
        if (it != map_.end()) ref->target_ = it->second;
    }
    refs_.clear();
    t_cloneContext = this;
}

void RefBase::Track() {
    if (t_cloneContext) t_cloneContext->refs_.insert(this);
}

void RefBase::Untrack() {
    if (t_cloneContext) t_cloneContext->refs_.erase(this);
}

}  // namespace engine
