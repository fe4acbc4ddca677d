// The engine repair's two bundle scenes on the shared game template: the menu (one level), and
// the play scene with the engine drawn from the bundle's pictures (block, head, pipe, chimney,
// the seven loose pieces and their places), the three tool buttons and the smoke.
#include "minigames/engine_repair/engine_repair_scenes.h"

#include <array>
#include <string>

#include "minigames/engine_repair/engine_repair_rules.h"
#include "minigames/engine_repair/engine_smoke.h"
#include "minigames/engine_repair/game_000170_game_manager.h"
#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_template.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"

namespace rubo {

using namespace engine;
using Rules = Engine_Repair_Rules;

namespace {

// Length of every fixing clip. The tracks in FixClip have their last keys at 0.85 or earlier, so
// they finish before the clip does.
constexpr float kFixSeconds = 0.9f;

// One spot on the engine and the look of its piece before the fix. Positions are relative to the
// "Engine" object, and `size` is the side of a square picture.
struct Place {
    Vector2 at;       // where the fixed piece sits on the engine
    Vector2 loose;    // its offset while loose
    float looseTurn;  // its turn while loose (degrees)
    float size;
};

// The index is the place number of Engine_Repair_Rules, which also selects the tool, the animation
// state and the button, so rows cannot be reordered alone. Only the nails start away from home, 50
// units above it; screws and fittings are loose by their turn.
const std::array<Place, Rules::PLACE_COUNT> kPlaces = {{
    {{-250, 250}, {0, 50}, 18, 150},  // nails on the head
    {{110, 250}, {0, 50}, -18, 150},
    {{-300, -200}, {0, 0}, 90, 105},  // screws on the block
    {{-40, -200}, {0, 0}, 90, 105},
    {{220, -200}, {0, 0}, 90, 105},
    {{-560, 150}, {0, 0}, 60, 125},  // gas fittings on the pipe
    {{-560, -150}, {0, 0}, 60, 125},
}};

// Indexed by the result of PictureOf, not by the tool number: the nail is 0 here, while tool 0 is
// the wrench.
const char* const kPiecePictures[] = {"Sprites/nail.png", "Sprites/screw.png",
                                      "Sprites/fitting.png"};
// This table and those down to kToolVoices are indexed by tool number: wrench 0, hammer 1,
// screwdriver 2. A new tool needs an entry in each.
const char* const kToolPictures[] = {"Sprites/tool_wrench.png", "Sprites/tool_hammer.png",
                                     "Sprites/tool_screwdriver.png"};
const char* const kToolArt[] = {"Sprites/wrench.png", "Sprites/hammer.png",
                                "Sprites/screwdriver.png"};
const char* const kToolNames[] = {"WrenchBtn", "HammerBtn", "ScrewdriverBtn"};
const char* const kToolCaptions[] = {"المفتاح", "المطرقة", "المفك"};
const char* const kToolSounds[] = {"Sounds/wrench.ogg", "Sounds/hammer.ogg",
                                   "Sounds/screwdriver.ogg"};
const char* const kToolVoices[] = {"Sounds/wrench_hint.ogg", "Sounds/hammer_hint.ogg",
                                   "Sounds/screwdriver_hint.ogg"};

// Picks the piece by the tool that fixes it. The default stands for the wrench's fittings, as
// places 0 to 6 all have a tool.
int PictureOf(int place) {
    switch (Rules::Tool_Of_Place(place)) {
        case Rules::HAMMER:
            return 0;
        case Rules::SCREWDRIVER:
            return 1;
        default:
            return 2;
    }
}

// The state that fixes one place: its tool shows and works, the piece goes home.
std::shared_ptr<AnimationClip> FixClip(int place) {
    const Place& p = kPlaces[static_cast<size_t>(place)];
    // Track paths start at the animator's object, so these names must match the children that
    // BuildPlay creates.
    const std::string piece = "Piece" + std::to_string(place);
    const std::string tool = piece + "/Tool";
    // The clip takes its name from the rules, the same name the manager later passes to Play.
    auto clip = std::make_shared<AnimationClip>(Rules::Animation_Of_Place(place), kFixSeconds);
    // The tool shows from the start and disappears at 0.85 s, just before the closing event.
    clip->Active(tool, {{0, true}, {kFixSeconds - 0.05f, false}});
    switch (Rules::Tool_Of_Place(place)) {
        case Rules::HAMMER:  // two blows drive the nail in
            // The hammer is down at 0.25 and 0.7 s, and the nail's two moves are timed around
            // those blows.
            clip->Track(tool, AnimProperty::LocalRotationZ,
                        {{0, 40}, {0.25f, -10}, {0.45f, 40}, {0.7f, -10}, {0.85f, 20}});
            // Each blow covers half the way: nail 0 goes from y 300 to 275, then to 250. The
            // second move starts where the first ends, so the nail does not jump.
            clip->AnchoredPosition(piece, p.at + p.loose, p.at + p.loose * 0.5f, 0.2f, 0.3f);
            clip->AnchoredPosition(piece, p.at + p.loose * 0.5f, p.at, 0.65f, 0.72f);
            clip->Track(piece, AnimProperty::LocalRotationZ,
                        {{0, p.looseTurn}, {0.3f, p.looseTurn / 2}, {0.72f, 0}});
            break;
        case Rules::SCREWDRIVER:  // turned in
            // Tool and screw both turn by 360 degrees in 0.8 s, the screw from 90 to -270, so they
            // stay in step and the screw ends at the angle it began with.
            clip->Track(tool, AnimProperty::LocalRotationZ, {{0, 0}, {0.8f, -360}});
            clip->Track(piece, AnimProperty::LocalRotationZ, {{0, p.looseTurn}, {0.8f, -270}});
            clip->Scale(piece, {{0, 1.25f}, {0.8f, 1}});
            break;
        default:  // tightened in three pulls
            // Each pull ends at -40 and the wrench swings back in 0.05 s. The fitting's keys lie
            // at the ends of the pulls, at 0.25, 0.55 and 0.85 s, taking it from 60 to 40, 20 and
            // 0 degrees.
            clip->Track(tool, AnimProperty::LocalRotationZ,
                        {{0, 0}, {0.25f, -40}, {0.3f, 0}, {0.55f, -40}, {0.6f, 0}, {0.85f, -40}});
            clip->Track(piece, AnimProperty::LocalRotationZ,
                        {{0, p.looseTurn},
                         {0.25f, p.looseTurn * 2 / 3},
                         {0.55f, p.looseTurn / 3},
                         {0.85f, 0}},
                        Interpolation::EaseInOut);
            clip->Scale(piece, {{0, 1.15f}, {0.85f, 1}});
            break;
    }
    // The manager's Animation_Over clears isAnimationPlaying on this event. Without it, the first
    // fix would block every later tap and tool choice.
    clip->AddEvent(kFixSeconds, "Animation_Over");
    return clip;
}

// No transitions are added, so a fixing state is entered by Play with its name. The bools move no
// state here: the manager sets them on a tool choice and reads them back for the glow.
std::shared_ptr<AnimatorController> EngineController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    for (int t = 0; t < Rules::TOOL_COUNT; ++t)
        c->AddParameter(Rules::Lit_Bool_Of_Tool(t), AnimatorController::ParameterType::Bool);
    for (int p = 0; p < Rules::PLACE_COUNT; ++p) {
        auto clip = FixClip(p);
        c->AddState(clip->name, clip);
    }
    return c;
}

// Makes a picture that ignores the pointer, so that scenery, pieces and smoke do not catch taps
// meant for the buttons.
Image* Picture(ui::Parent parent, const AssetBundle* b, const std::string& name,
               const std::string& entry, Vector2 at, Vector2 size) {
    Image* img = ui::MakeImage(parent, name, Load_Bundle_Sprite(b, entry), at, size, false);
    img->raycastTarget = false;
    return img;
}

void BuildMenu(Scene& scene) {
    Game_Bundle c = Read_Game_Bundle(scene);
    // The count is set before the menu is built from these texts, and it replaces whatever the
    // bundle gave.
    c.texts.levelCount = 1;
    Game_Menu_Scene menu = Build_Game_Menu_Scene(c.texts);
    // One level and no score: the choice panel offers the level only.
    for (const char* button :
         {"ChoiceModePanel/Card/InfiniteBtn", "ChoiceModePanel/Card/BestScoreBtn"})
        if (Transform* t = menu.canvas->transform()->Find(button))
            t->gameObject()->SetActive(false);
}

// Builds the board and wires it to the manager. The manager comes first because the buttons bind
// to it, and later siblings are drawn over earlier ones. The manager's lists are filled in index
// order: pieces and place buttons by place, tool buttons and sounds by tool.
void BuildPlay(Scene& scene) {
    Game_Bundle c = Read_Game_Bundle(scene);
    c.texts.levelCount = 1;
    Game_Play_Scene play = Build_Game_Play_Scene(c.texts);
    // A borrowed pointer: `c` has to stay alive while pictures and sounds are loaded through it.
    const AssetBundle* b = c.bundle.get();
    play.instruction->text = Load_Bundle_Text(b, "Texts/instruction.txt");

    GameObject* engineGo = ui::MakeObject(play.board, "Engine", {-150, -30}, {1400, 820});
    // Manager and animator sit on the same object, which is also the root of the clips' paths and
    // where their closing event arrives.
    auto* game = engineGo->AddComponent<Game_000170_GameManager>();
    game->gameOv = play.manager;
    game->engineAnimator = engineGo->AddComponent<Animator>(EngineController());

    // The engine itself, back to front.
    Picture(engineGo, b, "Pipe", "Sprites/pipe.png", {-560, 0}, {80, 560});
    // The pipe picture again, laid flat as a link. It spans x -570 to -410 and the block starts at
    // -450, so its right end is hidden behind the block drawn later.
    Picture(engineGo, b, "PipeJoint", "Sprites/pipe.png", {-490, 150}, {160, 60});
    Picture(engineGo, b, "Chimney", "Sprites/chimney.png", {380, 330}, {120, 220});
    Picture(engineGo, b, "Block", "Sprites/block.png", {0, -60}, {900, 480});
    Picture(engineGo, b, "Head", "Sprites/head.png", {-60, 250}, {760, 170});
    Picture(engineGo, b, "Gear", "Sprites/gear.png", {260, 10}, {220, 220});

    for (int p = 0; p < Rules::PLACE_COUNT; ++p) {
        const Place& place = kPlaces[static_cast<size_t>(p)];
        // Offset and turn equal the first keys of the place's clip, so the piece does not jump
        // when its fix starts. Nail 0 starts at (-250, 300).
        Image* piece =
            Picture(engineGo, b, "Piece" + std::to_string(p), kPiecePictures[PictureOf(p)],
                    place.at + place.loose, {place.size, place.size});
        piece->transform()->SetLocalEulerAngles({0, 0, place.looseTurn});
        auto* behaviour = piece->gameObject()->AddComponent<Game_000170_Piece>();
        behaviour->myMesh = piece;
        game->pieces.push_back(behaviour);
        // As a child of the piece, the tool follows its movement, turn and scale. It stays
        // inactive until the clip's Active track shows it.
        Image* tool =
            Picture(piece, b, "Tool", kToolArt[Rules::Tool_Of_Place(p)], {70, 70}, {150, 150});
        tool->gameObject()->SetActive(false);
    }
    // A loop of its own puts all place buttons in front of all pieces. They are centred on the
    // fixed position, not the loose one.
    for (int p = 0; p < Rules::PLACE_COUNT; ++p) {
        Button* btn = ui::MakeButton(engineGo, "Place" + std::to_string(p),
                                     Load_Bundle_Sprite(b, "Sprites/place.png"),
                                     kPlaces[static_cast<size_t>(p)].at, {160, 160});
        // The bound p arrives as btnIndex, which the manager uses for the rules and for its lists.
        btn->onClick.AddPersistentListener(game, &Game_000170_GameManager::Tool_Trigger_Btn, p);
        game->placeBtns.push_back(btn);
    }

    // The smoke from the chimney, until the engine is fixed.
    GameObject* smoke = ui::MakeObject(engineGo, "Smoke", {380, 440}, {200, 200});
    // The chimney is centred at y 330 and is 220 high, so the smoke's origin at 440 is its top
    // edge. The puffs need no positions, as Engine_Smoke places them every frame.
    auto* puffs = smoke->AddComponent<Engine_Smoke>();
    for (int i = 0; i < 4; ++i)
        puffs->puffs.push_back(
            Picture(smoke, b, "Puff" + std::to_string(i), "Sprites/smoke.png", {}, {110, 110}));
    // Kept so that the manager can destroy the smoke, puffs included, at the last fix.
    game->smoke = smoke;

    // The tools, from the top: wrench, hammer, screwdriver.
    void (Game_000170_GameManager::*choose[])() = {
        &Game_000170_GameManager::Meftah_Dabbouzet_Gaz_Btn, &Game_000170_GameManager::Hammer_Btn,
        &Game_000170_GameManager::Tourne_A_Vis_Btn};
    GameObject* tools = ui::MakeObject(play.board, "Tools", {760, -20}, {300, 860});
    // On a light card, where the captions read well whatever lies behind.
    Picture(tools, b, "Panel", "Sprites/tools_panel.png", {}, {300, 860});
    // `choose` and the tables are read with the same t, so all must keep the tool order.
    for (int t = 0; t < Rules::TOOL_COUNT; ++t) {
        // The buttons stand at y 270, 0 and -270. The last caption reaches down to -270 - 120 - 30
        // = -420, just inside the panel's edge at -430.
        Button* btn = ui::MakeButton(tools, kToolNames[t],
                                     Load_Bundle_Sprite(b, std::string(kToolPictures[t])),
                                     {0, 270.0f - 270.0f * static_cast<float>(t)}, {190, 190});
        btn->onClick.AddPersistentListener(game, choose[t]);
        Game_Label(btn, "Caption", kToolCaptions[t], 44, {0, -120}, {300, 60});
        game->toolsBtns.push_back(btn);
        game->toolSFX.push_back(Load_Bundle_Sound(b, kToolSounds[t]));
        game->toolVoices.push_back(Load_Bundle_Sound(b, kToolVoices[t]));
    }
    // Plays the choice and tool effects; the tool voices go through UI_Sounds instead.
    game->myAudioSource = Add_Effects_Player(engineGo);
    game->chooseSFX = Load_Bundle_Sound(b, "Sounds/choose.ogg");

    // The instruction is spoken as the board appears.
    Speak_When_Shown(play.instruction->gameObject(),
                     Load_Bundle_Sound(b, "Sounds/instruction.ogg"));
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::engine_repair {

// The builders live in an unnamed namespace of rubo, so other files reach them only through this
// registration.
void RegisterScenes() {
    Register_Game_Scenes("engine_repair", BuildMenu, BuildPlay);
}

}  // namespace rubo::minigames::engine_repair
