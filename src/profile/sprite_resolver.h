// Pictures organised by category and label (the mascot's accessories: category
// "Upper_Accessory", labels "0", "1", ...). A SpriteResolver shows one category/label on an
// Image or a SpriteRenderer of its object.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/texture.h"

namespace rubo {

struct SpriteLibrary {
    // The picture of a category and label; a label without a picture of its own falls back
    // to the category's default (logged once per label).
    static std::shared_ptr<engine::Sprite> GetSprite(const std::string& category,
                                                     const std::string& label);
};

class SpriteResolver : public engine::Behaviour {
public:
    std::string category;
    std::string label;
    void SetCategoryAndLabel(const std::string& category, const std::string& label);
    void Awake() override { Apply(); }

private:
    void Apply();
};

}  // namespace rubo
