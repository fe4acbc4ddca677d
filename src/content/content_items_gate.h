// Content items name their storage files from the bucket the backend reports: a scene's items
// wait, inactive, until its storage manager knows the bucket (or knows the backend is
// unavailable), and start together then.
#pragma once

#include <vector>

#include "content/storage_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rubo {

class Content_Items_Gate : public engine::Behaviour {
public:
    engine::Ref<FireBase_Storage_Manager> storage;
    std::vector<engine::Ref<engine::GameObject>> items;
    void Update() override;

private:
    bool opened_ = false;
};

}  // namespace rubo
