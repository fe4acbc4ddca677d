/*
 * Builds the reward panels as templates and hands them to the triggers that hold them. Every panel
 * starts from the same frame: a canvas with a title, a button and an appear clip. The achievement
 * and key panels add a hidden reward object, an empty spawn location and an event in the clip that
 * names the reveal, while the accessory panel has its pictures visible from the start. The catalog
 * supplies titles, texts and pictures by index, and that index is also the panel's place in its
 * trigger's list.
 */
#include "scenes/templates/reward_panels_template.h"

#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/ui_all.h"
#include "profile/sprite_resolver.h"
#include "rewards/accessory_canvas.h"
#include "rewards/reward_catalog.h"
#include "rewards/reward_panels.h"
#include "rewards/reward_triggers.h"
#include "scenes/templates/menu_widgets.h"
#include "shell/constants.h"

namespace rubo::scenes {

using namespace engine;

namespace {

using namespace menu_widgets;

// Above the scene's own canvases, below the message panel.
constexpr int kPanelOrder = 45;
// Lies between the card's overshoot at 0.3 and its rest at 0.5. It has to stay within the 0.5 of
// the clip, or the event would lie past its end.
constexpr float kRevealTime = 0.35f;

// What the panel builders go on to fill. The pointers reach into the prefab's own objects and own
// nothing, so they are of use only while the prefab lives.
struct Panel_Frame {
    Prefab prefab;
    GameObject* card = nullptr;
    Text* title = nullptr;
    Button* okBtn = nullptr;
};

// A dimmed screen with a card that pops in; the reveal event fires at `revealMessage`.
Panel_Frame MakeFrame(const std::string& name, const std::string& title,
                      const std::string& revealMessage) {
    Panel_Frame f{DimmedCanvas(name, kPanelOrder, 0.75f)};
    GameObject* root = f.prefab.root();
    Image* card =
        ui::MakeImage(root, "Card", Assets::LoadSprite("panel_yellow"), {0, 0}, {1100, 800}, false);
    f.card = card->gameObject();
    f.title = Label(card, "Title", title, 72, {0, 300}, {1000, 120});
    f.okBtn = ColourButton(card, "OkBtn", "رائع!", {0, -310}, {340, 110}, kGreen);

    auto appear = std::make_shared<AnimationClip>("Appear", 0.5f);
    // The path is the name of the card object under the root, where the animator sits, so renaming
    // one means renaming the other. The scale starts at 0.3, passes full size with 1.08 and
    // settles at 1.
    appear->Scale("Card", {{0, 0.3f}, {0.3f, 1.08f}, {0.5f, 1}}, Interpolation::EaseInOut);
    // The event carries just a name, which the compiler cannot check against the component the
    // caller adds to the root. An empty name leaves the clip without an event.
    if (!revealMessage.empty()) appear->AddEvent(kRevealTime, revealMessage);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Appear", appear);
    root->AddComponent<Animator>(controller);
    return f;
}

// The revealed reward: its picture, hidden in the template, with its own pop animation.
GameObject* MakeRewardObject(GameObject* card, const std::string& picture,
                             const std::string& stateName) {
    Image* img = ui::MakeImage(card, "Reward", Assets::LoadSprite(picture), {0, 60}, {300, 300});
    auto pop = std::make_shared<AnimationClip>(stateName, 0.6f);
    pop->Scale("", {{0, 0}, {0.35f, 1.25f}, {0.6f, 1}}, Interpolation::EaseInOut);
    pop->Track("", AnimProperty::LocalRotationZ, {{0, -20}, {0.35f, 10}, {0.6f, 0}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(stateName, pop);
    img->gameObject()->AddComponent<Animator>(controller);
    img->gameObject()->SetActive(false);
    return img->gameObject();
}

Prefab MakeAchievementPanel(int reference) {
    const rewards::Reward_Look& look = rewards::Achievements()[static_cast<size_t>(reference)];
    Panel_Frame f =
        MakeFrame("AchievementCanvas" + std::to_string(reference), look.title, "Spawn_Achivement");
    GameObject* location = ui::MakeObject(f.card, "SpawnLocation", {0, 60}, {300, 300});
    // The number goes in front of the constant: achievement 3 gets a state named "3" followed by
    // ANIM_ACHIEVEMENT_PREFIX. Code that plays the state by name has to join them in the same
    // order.
    GameObject* reward = MakeRewardObject(
        f.card, look.picture, std::to_string(reference) + Constants::ANIM_ACHIEVEMENT_PREFIX);
    auto* achievement = reward->AddComponent<Achievement>();
    achievement->achivementReference = reference;
    achievement->myAnim = reward->GetComponent<Animator>();
    reward->AddComponent<Button>()->onClick.AddPersistentListener(achievement,
                                                                  &Achievement::Replay_Animation);
    auto* panel = f.prefab.root()->AddComponent<AchievementCanvas>();
    panel->achivement = achievement;
    panel->achivementSpawnLocation = location->transform();
    panel->descriptionTxt =
        Label(f.card, "Description", look.description, 50, {0, -170}, {1000, 120});
    f.okBtn->onClick.AddPersistentListener(static_cast<Reward_Panel*>(panel),
                                           &Reward_Panel::Back_Btn);
    return f.prefab;
}

Prefab MakeKeyPanel(int canvas) {
    const rewards::Reward_Look& look = rewards::Keys()[static_cast<size_t>(canvas)];
    Panel_Frame f = MakeFrame("KeysCanvas" + std::to_string(canvas), look.title, "Spawn_KeyCanvas");
    GameObject* location = ui::MakeObject(f.card, "SpawnLocation", {0, 60}, {300, 300});
    GameObject* reward = MakeRewardObject(f.card, look.picture, "Key_Animation");
    auto* key = reward->AddComponent<KeyCollect>();
    // Key numbers start at 1 while the catalog counts from 0, so canvas 0 takes Keys()[0] and key
    // 1, and canvas 2 takes Keys()[2] and key 3.
    key->keyReference = canvas + 1;
    key->myAnim = reward->GetComponent<Animator>();
    auto* panel = f.prefab.root()->AddComponent<KeysCanvas>();
    panel->key = key;
    panel->keySpawnLocation = location->transform();
    panel->descriptionTxt =
        Label(f.card, "Description", look.description, 50, {0, -170}, {1000, 120});
    f.okBtn->onClick.AddPersistentListener(static_cast<Reward_Panel*>(panel),
                                           &Reward_Panel::Back_Btn);
    return f.prefab;
}

Prefab MakeAccessoryPanel(int set) {
    const rewards::Accessory_Set& s = rewards::Accessory_Sets()[static_cast<size_t>(set)];
    Panel_Frame f =
        MakeFrame("Accessory_Canvas" + std::to_string(set), rewards::NEW_ACCESSORIES_TITLE, "");
    GameObject* row = ui::MakeObject(f.card, "Accessories", {0, 60}, {800, 300});
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 80;
    layout->childAlignment = TextAnchor::MiddleCenter;
    // With control and expansion off the cells keep their own 280: two of them and the gap of 80
    // take 640 of the row's 800, leaving 80 free at each side.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    // The library is asked by category and by the index as text, so index 2 looks for "2". The
    // cell's position is left empty because the row's layout group sets it.
    auto accessory = [&](const char* name, const std::string& category, int index) {
        Image* bg = ui::MakeImage(row, name, Assets::LoadSprite("accessory_cell"), {}, {280, 280});
        bg->raycastTarget = false;
        ui::MakeImage(bg, "Picture", SpriteLibrary::GetSprite(category, std::to_string(index)), {},
                      {240, 240})
            ->raycastTarget = false;
    };
    accessory("Upper", Constants::UPPER_SPRITE_RESOLVER_CATEGORY, s.upperAccessoryRef);
    accessory("Down", Constants::DOWN_SPRITE_RESOLVER_CATEGORY, s.lowerAccessoryRef);
    Label(f.card, "Description", s.title, 50, {0, -170}, {1000, 120});
    auto* panel = f.prefab.root()->AddComponent<Accessory_Canvas>();
    panel->myCanvas = f.prefab.root()->GetComponent<Canvas>();
    panel->upperAccessoryRef = s.upperAccessoryRef;
    panel->lowerAccessoryRef = s.lowerAccessoryRef;
    panel->titleTxt = f.title;
    f.okBtn->onClick.AddPersistentListener(panel, &Accessory_Canvas::Close_Panel);
    return f.prefab;
}

}  // namespace

TriggersSynchronizer* BuildRewardTriggers() {
    GameObject* go = GameObject::Create("RewardTriggers");
    auto* achievements = go->AddComponent<AchievementTrigger>();
    // The order of pushing matters: place a in the list holds the panel whose achivementReference
    // is a.
    for (int a = 0; a < rewards::ACHIEVEMENT_COUNT; ++a)
        achievements->achievementCanvases.push_back(MakeAchievementPanel(a));
    auto* accessories = go->AddComponent<Accessory_Trigger>();
    for (int s = 0; s < rewards::ACCESSORY_SET_COUNT; ++s)
        accessories->accessoryCanvases.push_back(MakeAccessoryPanel(s));
    auto* keys = go->AddComponent<KeyTrigger>();
    for (int k = 0; k < rewards::KEY_COUNT; ++k) keys->keysCanvases.push_back(MakeKeyPanel(k));
    auto* sync = go->AddComponent<TriggersSynchronizer>();
    sync->achivementTrigger = achievements;
    sync->accessoryTrigger = accessories;
    sync->keyTrigger = keys;
    return sync;
}

}  // namespace rubo::scenes
