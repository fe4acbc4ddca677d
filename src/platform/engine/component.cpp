/*
 * Implements the behaviour's enabled state, its routine calls and its named messages. Routines are
 * started and stopped by the engine; the behaviour keeps weak references to count them and to end
 * them when it is destroyed.
 */
#include "platform/engine/component.h"

#include "platform/engine/coroutine.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace engine {

Behaviour::~Behaviour() {
    for (auto& w : routines_)
        if (auto s = w.lock()) {
            s->stopped = true;
            // Cleared so that a routine state outliving this behaviour has no dangling owner. A
            // running frame cannot be destroyed from within itself, so it is only marked stopped.
            s->owner = nullptr;
            if (!s->running) s->DestroyFrame();
        }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject* go = gameObject();
    Engine& e = Engine::Get();
    // The flag is already stored; only an awoken behaviour on a live, active object gets the
    // callback now.
    if (!go || !awoken_ || destroyed() || !e.IsLive(go) || !go->activeInHierarchy()) return;
    if (enabled)
        e.CallEnable(this);
    else
        e.CallDisable(this);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    return Engine::Get().StartRoutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    Engine::Get().StopRoutine(routine);
}

void Behaviour::StopAllCoroutines() {
    Engine::Get().StopRoutinesOf(this);
}

int Behaviour::runningCoroutineCount() const {
    int n = 0;
    for (auto& w : routines_)
        if (auto s = w.lock(); s && !s->done && !s->stopped) ++n;
    return n;
}

bool Behaviour::HasMessage(const std::string& name) const {
    return messages_.count(name) || messagesWithArg_.count(name);
}

bool Behaviour::ReceiveMessage(const std::string& name, const std::string* argument) {
    // A handler taking the argument is preferred, with the plain one as fallback. Without an
    // argument only plain handlers are tried, so this can return false where HasMessage is true.
    if (argument) {
        if (auto it = messagesWithArg_.find(name); it != messagesWithArg_.end()) {
            it->second(*this, *argument);
            return true;
        }
    }
    if (auto it = messages_.find(name); it != messages_.end()) {
        it->second(*this);
        return true;
    }
    return false;
}

}  // namespace engine
