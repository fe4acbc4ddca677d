// Widgets shared by the pages of the sign-in scene: page cards, titles, wide buttons, the
// number keypad and the two-button navigation row.
#pragma once

#include <string>

#include "platform/engine/ui/ui_all.h"

namespace rubo::scenes::auth {

inline const engine::Color kInk{0.16f, 0.2f, 0.33f, 1};
// Button colours dark enough for white labels (4.5:1 at least).
inline const engine::Color kAccent{0.08f, 0.4f, 0.75f, 1};
inline const engine::Color kGo{0.18f, 0.49f, 0.2f, 1};
inline const engine::Color kSoft{0.93f, 0.95f, 0.98f, 1};
inline const engine::Color kDim{0, 0, 0, 0.55f};
inline const engine::Vector2 kPageSize{1000, 1560};

// A wizard page: a white card of the page size, inactive.
engine::GameObject* MakePage(engine::ui::Parent parent, const std::string& name);
// A dimmed overlay over the whole parent with a centred card of `cardSize`; returns the card.
engine::GameObject* MakeOverlay(engine::ui::Parent parent, const std::string& name,
                                engine::Vector2 cardSize, engine::GameObject** overlay);
engine::Text* Label(engine::ui::Parent parent, const std::string& name, const std::string& text,
                    float size, engine::Vector2 pos, engine::Vector2 box);
// A coloured button with a white label.
engine::Button* WideButton(engine::ui::Parent parent, const std::string& name,
                           const std::string& label, engine::Vector2 pos,
                           engine::Color color = kAccent, engine::Vector2 size = {560, 110});
// A provider button: its picture at the start (right) and its label.
engine::Button* ProviderButton(engine::ui::Parent parent, const std::string& name,
                               const std::string& picture, const std::string& label,
                               engine::Vector2 pos, engine::Color color);
engine::InputField* Field(engine::ui::Parent parent, const std::string& name,
                          const std::string& placeholder, engine::Vector2 pos,
                          engine::Vector2 size = {800, 110});
// Numbers (phone numbers, codes, dates) read left to right inside the Arabic text.
void LeftToRight(engine::InputField* field);

// A 3x4 keypad of digits ("Key0".."Key9") and "Delete", each key calling `type(digit)` or
// `erase()` on `target`.
template <class T>
engine::GameObject* MakeKeypad(engine::ui::Parent parent, const std::string& name,
                               engine::Vector2 pos, T* target, void (T::*type)(const std::string&),
                               void (T::*erase)()) {
    using namespace engine;
    GameObject* pad = ui::MakeObject(parent, name, pos, {660, 500});
    const char* layout[4][3] = {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"", "0", "⌫"}};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            const std::string key = layout[row][col];
            if (key.empty()) continue;
            // Digits of a phone keypad read left to right, as on every phone.
            Vector2 at{-220.0f + col * 220.0f, 186.0f - row * 124.0f};
            const bool isDelete = key == "⌫";
            Button* b = ui::MakeButton(pad, isDelete ? "Delete" : "Key" + key, key, at, {200, 110},
                                       kSoft, 56);
            if (isDelete)
                b->onClick.AddPersistentListener(target, erase);
            else
                b->onClick.AddPersistentListener(target, type, key);
        }
    return pad;
}

// "Next" (left, forward in a right-to-left page) and "Previous" (right) buttons.
template <class T>
void NavigationRow(engine::ui::Parent page, T* wizard, const std::string& nextLabel = "التالي") {
    WideButton(page, "NextBtn", nextLabel, {-230, -680}, kGo, {400, 110})
        ->onClick.AddPersistentListener(wizard, &T::NextBtn);
    WideButton(page, "PreviousBtn", "السابق", {230, -680}, engine::Color::gray(), {400, 110})
        ->onClick.AddPersistentListener(wizard, &T::PreviousBtn);
}

}  // namespace rubo::scenes::auth
