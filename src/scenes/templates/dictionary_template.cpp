/*
 * Builds the dictionary's word card and the buttons that refer to it, as prefabs, and sets the
 * buttons out on the map. PlaceMapWords makes one card, passes it to MakeWordButton for each word
 * it places, and ties the button to a separate picture of the word. A word is identified
 * throughout by its index in Dictionary_Words, which also selects its place in kMapPlaces, so the
 * two lists must keep the same order.
 */
#include "scenes/templates/dictionary_template.h"

#include <array>

#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/ui_all.h"
#include "rewards/dictionary.h"
#include "rewards/reward_catalog.h"
#include "scenes/templates/menu_widgets.h"
#include "shell/back_key.h"
#include "shell/constants.h"
#include "shell/sounds.h"

namespace rubo::scenes {

using namespace engine;

namespace {

using namespace menu_widgets;

constexpr int kCardOrder = 44;

// Where each word's map object stands on its region's picture (the button stands beside it),
// clear of the path of nodes.
const std::array<Vector2, rewards::DICTIONARY_WORD_COUNT> kMapPlaces = {{
    {60, 260},
    {-520, 220},
    {640, 280},
    {-300, 300},
    {620, 300},
    {-360, 290},
    {600, 300},
    {-420, 300},
    {620, 280},
    {-560, 290},
}};

// Both clips scale the "Card" child and leave the dimmed background alone. Opening overshoots to
// 1.05 at 0.25 s before settling at 1.
std::shared_ptr<AnimatorController> CardController() {
    auto show = std::make_shared<AnimationClip>("Show_Dictionnary_Panel", 0.35f);
    show->Scale("Card", {{0, 0.3f}, {0.25f, 1.05f}, {0.35f, 1}}, Interpolation::EaseInOut);
    auto hide = std::make_shared<AnimationClip>(Constants::ANIM_DICTIONNARY_HIDE, 0.3f);
    hide->Scale("Card", {{0, 1}, {0.3f, 0}}, Interpolation::EaseInOut);
    // The event fires at the very end of the clip, once the card has shrunk to nothing. It calls
    // by name, so the string has to follow any renaming of the method.
    hide->AddEvent(0.3f, "Destroy_Me");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Show_Dictionnary_Panel", show);
    c->AddState(Constants::ANIM_DICTIONNARY_HIDE, hide);
    return c;
}

}  // namespace

Prefab MakeDictionaryCard() {
    Prefab card = DimmedCanvas("Dictionnary_Canvas", kCardOrder, 0.7f);
    GameObject* root = card.root();
    Image* panel =
        ui::MakeImage(root, "Card", Assets::LoadSprite("panel_white"), {0, 0}, {1300, 820}, false);
    // Shares the root with the Animator added below, which is where the closing clip's event is
    // raised.
    auto* c = root->AddComponent<Dictionnary_Canvas>();
    c->wordImg =
        ui::MakeImage(panel, "WordImg", Assets::LoadSprite("word_0"), {380, 80}, {380, 380});
    c->wordImg->raycastTarget = false;
    // Word and explanation start empty because one card serves every word.
    c->wordTxt = ui::MakeText(panel, "WordTxt", "", 96, {-200, 230}, {700, 140}, kInk);
    c->explanationTxt = ui::MakeText(panel, "ExplanationTxt", "", 46, {-200, 20}, {700, 260}, kInk);
    Button* listen = ui::MakeButton(panel, "ListenBtn", Assets::LoadSprite("button_sound_on"),
                                    {380, -200}, {120, 120});
    listen->onClick.AddPersistentListener(c, &Dictionnary_Canvas::Play_Instruction_Sound);
    Button* add = ColourButton(panel, "AddBtn", "أضف إلى قاموسي", {-200, -250}, {520, 120}, kGreen);
    add->onClick.AddPersistentListener(c, &Dictionnary_Canvas::Add_To_Dictionnary_Btn);
    Button* quit =
        ui::MakeButton(panel, "QuitBtn", Assets::LoadSprite("button_close"), {}, {110, 110});
    ui::PlaceBackButton(quit->gameObject()->rectTransform(), {110, 110});
    quit->onClick.AddPersistentListener(c, &Dictionnary_Canvas::Close_Panel);
    // The back key goes to Leave, whereas the close button calls Close_Panel.
    root->AddComponent<Back_Closable>()->onClose.AddPersistentListener(c,
                                                                       &Dictionnary_Canvas::Leave);
    c->addToDictionnaryBtn = add->gameObject();
    c->quitBtn = quit->gameObject();
    c->audioSource = root->AddComponent<AudioSource>();
    c->audioSource->playOnAwake = false;
    c->closeDictionnarySound = LoadSound("whoosh");
    c->myAnim = root->AddComponent<Animator>(CardController());
    return card;
}

Prefab MakeWordButton(int reference, const Prefab& card, bool onMap) {
    // No range check is made: `reference` must be a valid index into the word list, and a negative
    // one would turn into a huge size_t.
    const rewards::Dictionary_Word& word =
        rewards::Dictionary_Words()[static_cast<size_t>(reference)];
    Prefab p = Prefab::Create("Word" + std::to_string(reference), true);
    GameObject* root = p.root();
    // The map's button is a small square of 150, the other a picture of 600 with the word written
    // below it.
    root->rectTransform()->sizeDelta = onMap ? Vector2{150, 150} : Vector2{600, 600};
    Image* img =
        root->AddComponent<Image>(Assets::LoadSprite(onMap ? "word_button" : word.picture));
    root->AddComponent<Button>()->targetGraphic = img;
    Image* info = ui::MakeImage(root, "Info", Assets::LoadSprite("word_info_mark"),
                                onMap ? Vector2{55, 55} : Vector2{220, 220},
                                onMap ? Vector2{56, 56} : Vector2{150, 150});
    // The mark lies on top of the button, so it must let taps through. It starts hidden and is
    // handed to the button component, which holds it as infoImgGO.
    info->raycastTarget = false;
    info->gameObject()->SetActive(false);
    if (!onMap)
        ui::MakeText(root, "Caption", word.word, 110, {0, -360}, {600, 140}, kInk)->raycastTarget =
            false;
    auto* btn = root->AddComponent<Dictionnary_Btn>();
    btn->Dictionnary_Canvas = card;
    btn->infoImgGO = info->gameObject();
    btn->myImg = img;
    btn->shineSprite = Assets::LoadSprite("word_shine");
    btn->dictionnaryRef = reference;
    btn->isMapBtn = onMap;
    // Narrowed to eight bits, so chunk numbers have to stay between 0 and 255.
    btn->reachedSmart = static_cast<uint8_t>(word.chunk);
    btn->myAudioSource = root->AddComponent<AudioSource>();
    btn->myAudioSource->playOnAwake = false;
    btn->openDictionnarySound = LoadSound("pop");
    root->GetComponent<Button>()->onClick.AddPersistentListener(btn, &Dictionnary_Btn::Click_Me);
    return p;
}

void PlaceMapWords(const std::vector<Transform*>& chunkRoots) {
    // Made once and shared by all the buttons instead of building a card per word.
    const Prefab card = MakeDictionaryCard();
    const auto& words = rewards::Dictionary_Words();
    for (size_t i = 0; i < words.size(); ++i) {
        const auto chunk = static_cast<size_t>(words[i].chunk);
        // Words of regions beyond the given list are left out. With three roots, chunks 0 to 2 are
        // placed and a word of chunk 3 is skipped.
        if (chunk >= chunkRoots.size()) continue;
        // Indexed by word, not by region, so a skipped word does not shift the places of those
        // after it.
        const Vector2 at = kMapPlaces[i];
        Image* object = ui::MakeImage(chunkRoots[chunk], "WordObject" + std::to_string(i),
                                      Assets::LoadSprite(std::string(words[i].picture) + "_map"),
                                      at, {170, 170});
        // Only the button beside the object reacts to taps.
        object->raycastTarget = false;
        GameObject* button =
            Instantiate(MakeWordButton(static_cast<int>(i), card, true), chunkRoots[chunk]);
        // Sits 150 to the left and 20 below the object: word 1, at (-520, 220), gets its button at
        // (-670, 200).
        button->rectTransform()->anchoredPosition = {at.x - 150, at.y - 20};
        button->GetComponent<Dictionnary_Btn>()->relatedObjectInMap = object->gameObject();
    }
}

}  // namespace rubo::scenes
