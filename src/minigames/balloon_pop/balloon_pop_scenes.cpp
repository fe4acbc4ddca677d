// The balloon game's two bundle scenes on the shared game template: the menu, and the play
// scene with the board, the counters and the spoken instruction. Both read their pictures,
// texts and level table from the open bundle.
#include "minigames/balloon_pop/balloon_pop_scenes.h"

#include <algorithm>

#include "minigames/balloon_pop/balloon_pop_game.h"
#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_template.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"

namespace rubo {

using namespace engine;

namespace {

auto ReadBundle(Scene& scene) {
    return Read_Game_Bundle_With_Levels(scene, "balloon game", Balloon_Pop_Rules::Parse_Levels);
}

void BuildMenu(Scene& scene) {
    auto c = ReadBundle(scene);
    Build_Game_Menu_Scene(c.texts);
}

void BuildPlay(Scene& scene) {
    auto c = ReadBundle(scene);
    Game_Play_Scene play = Build_Game_Play_Scene(c.texts);
    const AssetBundle* b = c.bundle.get();
    play.instruction->text = Load_Bundle_Text(b, "Texts/instruction.txt");

    GameObject* hud = ui::MakeObject(play.canvas, "Hud", {620, 430}, {560, 110});
    auto label = [&](const std::string& name, Vector2 at, float width) {
        return Game_Label(hud, name, "", 56, at, {width, 100});
    };
    auto* game = play.canvas->gameObject()->AddComponent<Balloon_Pop_Game>();
    game->gameOverMan = play.manager;
    game->board = play.board;
    ui::MakeImage(hud, "ScoreIcon", Load_Bundle_Sprite(b, "Sprites/balloon.png"), {230, 0},
                  {90, 90})
        ->raycastTarget = false;
    game->scoreTxt = label("Score", {130, 0}, 120);
    game->mistakesTxt = label("Hearts", {-80, 0}, 260);
    game->timerTxt = label("Timer", {-250, 0}, 120);
    game->effects = Add_Effects_Player(play.canvas->gameObject());
    game->popSFX = Load_Bundle_Sound(b, "Sounds/pop.ogg");
    game->mistakeSFX = Load_Bundle_Sound(b, "Sounds/warning.ogg");
    game->balloonSprite = Load_Bundle_Sprite(b, "Sprites/balloon.png");
    for (const char* other : {"Sprites/cloud.png", "Sprites/sun.png", "Sprites/kite.png"})
        if (auto s = Load_Bundle_Sprite(b, other)) game->otherSprites.push_back(s);
    game->levels = c.levels;

    // The instruction is spoken as the board appears.
    Speak_When_Shown(play.instruction->gameObject(),
                     Load_Bundle_Sound(b, "Sounds/instruction.ogg"));
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::balloon_pop {

void RegisterScenes() {
    Register_Game_Scenes("balloon_pop", BuildMenu, BuildPlay);
}

}  // namespace rubo::minigames::balloon_pop
