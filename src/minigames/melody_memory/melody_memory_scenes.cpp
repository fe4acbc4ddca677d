// The melody game's two bundle scenes on the shared game template: the menu with its own
// free-play button, and the play scene with the row of tiles, the four spoken messages, the
// stars left, the infinite run's score and the how-to-play button. Both read their pictures,
// texts, notes and melodies from the open bundle.
#include "minigames/melody_memory/melody_memory_scenes.h"

#include <string>

#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_back_key.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_template.h"
#include "minigames/framework/game_widgets.h"
#include "minigames/melody_memory/melody_memory_game.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"

namespace rubo {

using namespace engine;
using Names = Game_000230_Animation_Names;

namespace {

// Centre to centre: tiles 210 wide leave 30 units between neighbours, and seven of them span 1650
// of the row's 1800.
constexpr float kTileGap = 240;
const Vector2 kTileSize{210, 470};

// Both scenes read the bundle through here, so the menu's level count and the play's levels come
// from the same parser.
auto ReadBundle(Scene& scene) {
    return Read_Game_Bundle_With_Levels(scene, "melody game", Melody_Memory_Rules::Parse_Levels);
}

// The menu's free play: the level after the last of the grid, which never ends.
class Game_000230_Free_Play_Btn : public Behaviour {
public:
    // Both fields are filled by BuildMenu after the component is added; until gameOverMan is set,
    // a press does nothing.
    Ref<Game_Over_Manager> gameOverMan;
    int freePlayLevel = 0;
    void Press() {
        if (!gameOverMan) return;
        // One past the grid's last index: with 12 levels the grid uses 0 to 11 and free play is
        // 12. It is set before Start_Game, so the start already sees it.
        Game_Over_Manager::levelIndex = freePlayLevel;
        gameOverMan->Start_Game();
        // Written after Start_Game, so this value stands whatever the start left in the flag.
        Game_Over_Manager::isLevel = true;
    }
};

void BuildMenu(Scene& scene) {
    auto c = ReadBundle(scene);
    Game_Menu_Scene menu = Build_Game_Menu_Scene(c.texts);
    // The template's menu is built before this check, so an unreadable bundle still gets a menu,
    // without the free-play button.
    if (!c.texts.contentReadable) return;
    Transform* root = menu.canvas->transform();
    Button* free = Game_Round_Button(root, "FreePlayBtn", "button_play", {560, -300}, 170);
    // The picture is replaced when the bundle has one; otherwise the button keeps "button_play".
    if (auto sprite = Load_Bundle_Sprite(c.bundle.get(), "Sprites/free_play.png"))
        free->GetComponent<Image>()->sprite = sprite;
    Game_Label(free, "Caption", Load_Bundle_Text(c.bundle.get(), "Texts/free_play_button.txt"), 44,
               {0, -125}, {420, 70});
    auto* press = free->gameObject()->AddComponent<Game_000230_Free_Play_Btn>();
    press->gameOverMan = menu.manager;
    // The size of the table serves as the index, so adding levels to the bundle moves free play
    // along with them.
    press->freePlayLevel = static_cast<int>(c.levels.size());
    free->onClick.AddPersistentListener(press, &Game_000230_Free_Play_Btn::Press);
}

// Builds one controller that all the tiles share, each through its own Animator. The clips find
// their targets by path: "Light" and "Wrong" are child objects of the tile, and the empty path is
// the tile itself.
std::shared_ptr<AnimatorController> Tile_Animations() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle");
    auto flash = [](const std::string& name, const std::string& overlay) {
        auto clip = std::make_shared<AnimationClip>(name, 0.6f);
        // The overlay rises to 0.85 within 0.08 s and is back at 0 when the clip ends, so no tint
        // stays on the tile.
        clip->Alpha(overlay, {{0, 0}, {0.08f, 0.85f}, {0.6f, 0}});
        clip->Scale("", {{0, 1}, {0.1f, 1.06f}, {0.4f, 1}}, Interpolation::EaseInOut);
        return clip;
    };
    // The plain and the right press share the same look but stay separate states, so either can be
    // changed alone.
    controller->AddState(Names::TILE_PRESSED_ANIM, flash(Names::TILE_PRESSED_ANIM, "Light"));
    controller->AddState(Names::TILE_PRESSED_RIGHT_ANIM,
                         flash(Names::TILE_PRESSED_RIGHT_ANIM, "Light"));
    auto wrong = flash(Names::TILE_PRESSED_WRONG_ANIM, "Wrong");
    // The wrong press also shakes the tile by up to 5 degrees. The last key returns to 0, or the
    // tile would stay tilted.
    wrong->Track("", AnimProperty::LocalRotationZ,
                 {{0, 0}, {0.1f, -5}, {0.2f, 5}, {0.3f, -3}, {0.4f, 0}});
    controller->AddState(Names::TILE_PRESSED_WRONG_ANIM, wrong);
    return controller;
}

// Makes one hidden message whose key names both its text and its voice: "listen" reads
// Texts/listen.txt and Sounds/listen.ogg. The returned object is what the game manager switches on
// and off.
GameObject* Message(Transform* parent, const AssetBundle* b, const std::string& name,
                    const std::string& key) {
    Text* t = Game_Label(parent, name, Load_Bundle_Text(b, "Texts/" + key + ".txt"), 64, {0, 0},
                         {1300, 110});
    Speak_When_Shown(t->gameObject(), Load_Bundle_Sound(b, "Sounds/" + key + ".ogg"));
    t->gameObject()->SetActive(false);
    return t->gameObject();
}

// How to play, opened from the play: the melody waits while it is open.
void Add_How_To_Play(Game_Play_Scene& play, const Game_Scene_Texts& texts, GameObject* helpBtn) {
    Transform* canvas = play.canvas->transform();
    Image* dim = ui::MakePanel(canvas, "MelodyHowToPlayPanel", Color{0, 0, 0, 0.55f});
    // Placed right after the pause button among the canvas's children, so the dimmed panel is
    // drawn over that button. Without a PauseBtn the panel keeps the place it was made in.
    if (Transform* pause = canvas->Find("PauseBtn"))
        dim->transform()->SetSiblingIndex(pause->GetSiblingIndex() + 1);
    Image* card =
        ui::MakeImage(dim, "Card", Game_Picture("panel_white"), {0, 0}, {1300, 640}, false);
    Game_Label(card, "Title", "كيف ألعب؟", 64, {0, 230}, {1000, 100});
    Game_Label(card, "Text", texts.howToPlay, 54, {0, 20}, {1150, 300});
    Button* close = Game_Round_Button(card, "CloseBtn", "button_close", {590, 260}, 100);
    Speak_When_Shown(dim->gameObject(), texts.howToPlayVoice);
    dim->gameObject()->SetActive(false);
    Game_Over_Manager* manager = play.manager;
    // HowToPlayBtn works on the manager's panel, so it is handed over here; the help and close
    // buttons call that one method with true and false.
    manager->HowToPlayPanel = dim->gameObject();
    helpBtn->GetComponent<Button>()->onClick.AddPersistentListener(
        manager, &Game_Over_Manager::HowToPlayBtn, true);
    close->onClick.AddPersistentListener(manager, &Game_Over_Manager::HowToPlayBtn, false);
    // The back key closes the panel by the same call as the close button. The lambda holds a plain
    // pointer, so the manager must outlive this entry.
    play.back->Add_Panel(dim->gameObject(), [manager] { manager->HowToPlayBtn(false); });
}

void BuildPlay(Scene& scene) {
    auto c = ReadBundle(scene);
    Game_Play_Scene play = Build_Game_Play_Scene(c.texts);
    if (!c.texts.contentReadable) return;
    const AssetBundle* b = c.bundle.get();
    // The new parts go beside the template's instruction line, which is hidden because the
    // messages take over its role.
    Transform* root = play.instruction->transform()->parent();
    play.instruction->gameObject()->SetActive(false);

    auto* game = play.canvas->gameObject()->AddComponent<Game_000230_Game_Manager>();
    game->gameOverMan = play.manager;
    game->musicSource = play.manager->myMusicPlayer;
    game->levels = c.levels;

    // Every message fills this same box at its centre, so two shown at once would overlap.
    GameObject* messages = ui::MakeObject(root, "Messages", {0, 440}, {1300, 110});
    game->memorizeTheComposition = Message(messages->transform(), b, "Listen", "listen");
    game->playTheComposition = Message(messages->transform(), b, "YourTurn", "your_turn");
    game->continueTxt = Message(messages->transform(), b, "Right", "right");
    game->youSuckTxt = Message(messages->transform(), b, "Wrong", "wrong");
    game->freePlayTxt = Message(messages->transform(), b, "FreePlay", "free_play");
    // Takes the real length of the recording; if the sound does not load, the manager's default
    // stays.
    if (auto voice = Load_Bundle_Sound(b, "Sounds/listen.ogg"))
        game->listenVoiceSeconds = voice->length();

    GameObject* tiles = ui::MakeObject(play.board, "Tiles", {0, -40}, {1800, 520});
    const auto animations = Tile_Animations();
    const AudioClipPtr error = Load_Bundle_Sound(b, "Sounds/wrong_note.ogg");
    for (int k = 1; k <= Melody_Memory_Rules::TILE_COUNT; ++k) {
        const std::string n = std::to_string(k);
        // The integer half of 7 is 3, so tile 1 stands at -720, tile 4 at 0 and tile 7 at 720. An
        // even tile count would leave the row half a gap off centre.
        const float x = kTileGap * static_cast<float>(k - 1 - Melody_Memory_Rules::TILE_COUNT / 2);
        Button* btn =
            ui::MakeButton(tiles, "Tile" + n, Load_Bundle_Sprite(b, "Sprites/tile_" + n + ".png"),
                           {x, 0}, kTileSize);
        GameObject* go = btn->gameObject();
        // These names are the paths the clips of Tile_Animations fade; renaming one here alone
        // would stop its flash.
        for (const char* overlay : {"Light", "Wrong"}) {
            Image* img = ui::MakeImage(
                go, overlay,
                Load_Bundle_Sprite(b, std::string("Sprites/tile_") +
                                          (overlay[0] == 'L' ? "light" : "wrong") + ".png"),
                {0, 0}, kTileSize, false);
            // The overlays cover the whole tile, so they must let taps through to the button
            // below, and they start invisible until a clip raises their alpha.
            img->raycastTarget = false;
            img->color.a = 0;
        }
        auto* tile = go->AddComponent<Game_000230_Piano_Tile_Btn>();
        // Numbered from 1 like the digits of a melody and the note files, while btnTiles counts
        // from 0: tile 3 is btnTiles[2].
        tile->myIndex = static_cast<int16_t>(k);
        tile->myAnim = go->AddComponent<Animator>(animations);
        tile->myAudioSource = Add_Effects_Player(go);
        tile->myTileBip = Load_Bundle_Sound(b, "Sounds/note_" + n + ".ogg");
        tile->errorSFX = error;
        tile->myTile = btn->GetComponent<Image>();
        tile->gameMan = game;
        btn->onClick.AddPersistentListener(tile, &Game_000230_Piano_Tile_Btn::Press_Me);
        game->btnTiles.push_back(tile);
    }

    // The stars left, and the infinite run's score.
    GameObject* stars = ui::MakeObject(root, "StarsLeft", {700, 440}, {330, 110});
    // Star 0 stands at 110, star 1 at 0 and star 2 at -110, so starIcons runs from right to left.
    for (int s = 0; s < 3; ++s)
        game->starIcons.push_back(ui::MakeImage(stars, "Star" + std::to_string(s),
                                                Game_Picture("star_filled"),
                                                {110.0f * static_cast<float>(1 - s), 0}, {90, 90})
                                      ->gameObject());
    for (auto& star : game->starIcons) star->GetComponent<Image>()->raycastTarget = false;
    GameObject* score = ui::MakeObject(root, "ScoreBox", {380, 440}, {260, 110});
    ui::MakeImage(score, "Icon", Load_Bundle_Sprite(b, "Sprites/note.png"), {80, 0}, {90, 90})
        ->raycastTarget = false;
    game->scoreValueTxt = Game_Label(score, "Value", "0", 60, {-50, 0}, {180, 100});
    // The box rather than the number is handed over, so hiding it hides the note icon too.
    game->scorePanel = score;

    Button* help = Game_Round_Button(root, "HelpBtn", "button_help", {-690, 430}, 120);
    game->helpBtn = help->gameObject();
    Add_How_To_Play(play, c.texts, help->gameObject());
    // Must follow Add_How_To_Play, which is what fills the manager's panel.
    game->howToPlayPanel = play.manager->HowToPlayPanel;
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::melody_memory {

void RegisterScenes() {
    Register_Game_Scenes("melody_memory", BuildMenu, BuildPlay);
}

}  // namespace rubo::minigames::melody_memory
