// Letter tracing's two bundle scenes. The menu: a button a letter, in rows read from the
// right, the spoken instruction and the way back. The play scene: the letter's dots in the
// world, framed by an orthographic camera over the picture's pixel grid, a ground for the
// finished letter to bounce on, and the result panels on the canvas. Both read the letter
// table, pictures and texts from the open bundle.
#include "minigames/letter_tracing/letter_tracing_scenes.h"

#include "content/bundle_handler.h"
#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_results.h"
#include "minigames/framework/game_scene_helpers.h"
#include "minigames/framework/per_game_result_managers.h"
#include "minigames/framework/result_scene_template.h"
#include "minigames/letter_tracing/draw_letter_game.h"
#include "minigames/letter_tracing/draw_letter_game_menu.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/rendering/text_mesh.h"
#include "shell/constants.h"
#include "shell/scene_flow.h"
#include "shell/services/scene_setup.h"
#include "shell/ui_sounds.h"

namespace rubo {

using namespace engine;

namespace {

const Color kSky{0.89f, 0.95f, 0.99f, 1};

// The bundle and its letter table, one letter a level.
struct Bundle_Content {
    std::shared_ptr<AssetBundle> bundle;
    std::vector<Letter_Entry> letters;
    bool readable = false;
};

Bundle_Content ReadBundle(Scene& scene) {
    auto c = Read_Game_Bundle_With_Levels(
        scene, "letter tracing", Draw_Letter_Game_Rules::Parse_Letters, "Levels/letters.txt");
    return {c.bundle, c.levels, c.texts.contentReadable};
}

void BuildMenu(Scene& scene) {
    Bundle_Content c = ReadBundle(scene);
    Result_Menu_Scene menu = Build_Result_Menu_Scene(c.bundle.get());
    auto* manager = menu.canvas->gameObject()->AddComponent<Draw_Letter_Game_Menu_Manager>();
    menu.back->onClick.AddPersistentListener(manager,
                                             &Draw_Letter_Game_Menu_Manager::BackToGameSelectBtn);
    // The back button is wired before this check, so a bundle that cannot be read still leaves the
    // player a way out of the menu.
    if (!c.readable) {
        Show_Unreadable_Bundle(menu.instruction, c.bundle.get());
        return;
    }
    // One id serves both the adoption of the level keys and the star key prefix given to the
    // buttons below, so the two must stay the same.
    const std::string levelId = Game_Level_Id(c.bundle.get());
    Game_Results::AdoptSharedLevelKeys(levelId, static_cast<int>(c.letters.size()));
    constexpr int kPerRow = 7;
    for (size_t i = 0; i < c.letters.size(); ++i) {
        // Letter 0 lands at x = 230 * 3 = 690 and y = 300, letter 6 at x = -690 in the same row,
        // and letter 7 starts the next row at x = 690, y = 100.
        const int col = static_cast<int>(i) % kPerRow, row = static_cast<int>(i) / kPerRow;
        // The first letter on the right: the rows read right to left.
        const Vector2 at{230.0f * (static_cast<float>(kPerRow - 1) / 2 - static_cast<float>(col)),
                         300.0f - 200.0f * static_cast<float>(row)};
        // The last argument is the letter's place in the table. BuildPlay fills its per-letter
        // lists in that same order, so reordering the table also changes which level number a
        // letter has.
        Make_Stored_Level_Button<Draw_Letter_Game_Leve_Btn>(
            menu.levels, "Level" + std::to_string(i), c.letters[i].letter, at, {180, 180},
            static_cast<int>(i))
            ->gameDataKey = Game_Results::StarsKeyPrefix(levelId);
    }
}

// The dot, the finger's touch point and the finished letters (world objects).
Prefab MakeDotPrefab(const AssetBundle* b) {
    Prefab p = Prefab::Create("Dot");
    // Sorting orders in the play scene build up from the start markers at 0, through the dots at 1
    // and the finger at 2, to the finished letter with its word and picture at 3.
    p.root()->AddComponent<SpriteRenderer>(Load_Bundle_Sprite(b, "Sprites/dot.png"))->sortingOrder =
        1;
    // A trigger reports the overlap with the finger without pushing it away.
    p.root()->AddComponent<CircleCollider2D>(0.5f)->isTrigger = true;
    p.root()->AddComponent<Draw_Letter_Game_Game_Dot>();
    p.root()->transform()->SetLocalScale({1.1f, 1.1f, 1});
    return p;
}

// Where the first stroke starts: a green disc under its dot, and an arrow along the stroke.
Prefab MakeStartPrefab(const AssetBundle* b, const std::string& name, const std::string& picture,
                       float size) {
    Prefab p = Prefab::Create(name);
    auto* face = p.root()->AddComponent<SpriteRenderer>(Load_Bundle_Sprite(b, picture));
    face->sortingOrder = 0;
    p.root()->transform()->SetLocalScale({size, size, 1});
    return p;
}

Prefab MakeTouchPrefab(const AssetBundle* b) {
    Prefab p = Prefab::Create("TouchPoint");
    p.root()->SetTag(Draw_Letter_Game_Game_Manager::PLAYER_TAG);
    p.root()
        ->AddComponent<SpriteRenderer>(Load_Bundle_Sprite(b, "Sprites/finger.png"))
        ->sortingOrder = 2;
    // The dots have no body of their own, so the finger carries the one that trigger contacts
    // need. It is kinematic, so gravity does not pull it away from where it is placed.
    p.root()->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    p.root()->AddComponent<CircleCollider2D>(0.5f)->isTrigger = true;
    p.root()->transform()->SetLocalScale({1.6f, 1.6f, 1});
    return p;
}

// Builds the letter with its word and picture as children, so that moving, showing or hiding the
// root takes them along. Offsets and sizes are fractions of `size`, which keeps the layout in
// proportion when the dot picture has another height.
GameObject* MakeFinishedLetter(const AssetBundle* b, const Letter_Entry& e, Vector2 centre,
                               float size) {
    GameObject* go = GameObject::Create("Letter_" + e.name);
    go->transform()->SetPosition({centre.x, centre.y + 2, 0});
    // For a 32-pixel dot picture BuildPlay passes a size of 19.2; a letter picture 192 pixels tall
    // then gets 10 pixels per unit and stands 19.2 units high. A missing sprite skips the
    // rescaling, and the object is still created.
    auto sprite = Load_Bundle_Sprite(b, "Sprites/letter_" + e.name + ".png");
    // The picture's pixels per unit make it `size` world units tall.
    if (sprite) sprite = Sprite::FromTexture(sprite->texture(), sprite->texture()->height() / size);
    auto* renderer = go->AddComponent<SpriteRenderer>(sprite);
    renderer->sortingOrder = 3;
    // A kinematic body does not fall by itself, so the letter holds its place until its body type
    // is changed; the logic component gets the body through myRig. Frozen rotation keeps the
    // letter upright when it lands.
    auto* body = go->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    body->SetFreezeRotation(true);
    go->AddComponent<BoxCollider2D>(Vector2{size * 0.7f, size * 0.8f});
    auto* logic = go->AddComponent<Draw_Letter_Game_Letter_Logic>();
    logic->myImg = renderer;
    logic->myRig = body;
    GameObject* word = GameObject::Create("Word");
    // Passing false keeps the child's local values as they are, so the position set next is
    // relative to the letter. The word goes to the right of it and the picture to the left, both
    // 0.9 of the size away.
    word->transform()->SetParent(go->transform(), false);
    word->transform()->SetLocalPosition({size * 0.9f, size * 0.1f, 0});
    auto* text = word->AddComponent<TextMesh>(e.word);
    text->characterSize = size * 0.2f;
    text->color = kGameInk;
    text->sortingOrder = 3;
    GameObject* picture = GameObject::Create("Picture");
    picture->transform()->SetParent(go->transform(), false);
    picture->transform()->SetLocalPosition({-size * 0.9f, size * 0.1f, 0});
    if (auto face = Load_Bundle_Sprite(b, "Sprites/word_" + e.name + ".png"))
        picture
            ->AddComponent<SpriteRenderer>(
                Sprite::FromTexture(face->texture(), face->texture()->height() / (size * 0.5f)))
            ->sortingOrder = 3;
    // Inactive until play shows it; BuildPlay makes one of these for each letter in the table, at
    // the same spot.
    go->SetActive(false);
    return go;
}

void BuildPlay(Scene& scene) {
    Bundle_Content c = ReadBundle(scene);
    const AssetBundle* b = c.bundle.get();
    std::vector<std::shared_ptr<Texture2D>> pictures;
    for (const auto& e : c.letters) {
        auto sprite = Load_Bundle_Sprite(b, "Sprites/dots_" + e.name + ".png");
        // A missing picture is stored as null instead of being skipped, because the position in
        // this list has to match the letter's position in the table.
        pictures.push_back(sprite ? sprite->texture() : nullptr);
    }
    // The frame is taken from the first letter's picture, whichever letter is being played, so the
    // dot pictures need one common size. Without a first picture, 32 by 32 is used and the camera
    // still gets a usable frame.
    const int width = pictures.empty() || !pictures[0] ? 32 : pictures[0]->width();
    const int height = pictures.empty() || !pictures[0] ? 32 : pictures[0]->height();
    const auto frame = Draw_Letter_Game_Rules::Frame_For(width, height);

    Begin_Scene(ScreenOrientation::LandscapeLeft, kSky);
    Set_Up_World_Camera(frame.centre, frame.orthographicSize, kSky);

    GameObject* ground = GameObject::Create("Ground");
    ground->SetTag(Draw_Letter_Game_Letter_Logic::GROUND_TAG);
    // Puts the bottom of the two-unit-tall ground on the lower edge of the view. For a 32 by 32
    // picture that edge is 15.5 - 18.5 = -3, so the ground is centred at -2 and its top is at -1.
    const float groundY = frame.centre.y - frame.orthographicSize + 1;
    ground->transform()->SetPosition({frame.centre.x, groundY, 0});
    ground->AddComponent<BoxCollider2D>(Vector2{120, 2});
    if (auto s = Load_Bundle_Sprite(b, "Sprites/ground.png")) {
        // Two units tall, stretched to the collider's width.
        auto face = Sprite::FromTexture(s->texture(), s->texture()->height() / 2.0f);
        ground->AddComponent<SpriteRenderer>(face);
        // The scale stretches the collider too, so its width is reset to the sprite's unscaled
        // width. A sprite 20 units wide is scaled by 6, and 20 * 6 gives back the 120 units the
        // collider had before.
        ground->transform()->SetLocalScale({120 / face->size().x, 1, 1});
        ground->GetComponent<BoxCollider2D>()->size = {face->size().x, 2};
    }

    Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080});
    auto* over = canvas->gameObject()->AddComponent<Draw_Letter_Game_Over_Manager>();
    over->levelMapGameName = Game_Level_Id(b);
    // This is the address of the play manager's static index, not a copy, so both managers work on
    // the same number.
    over->gameLevelIndex = &Draw_Letter_Game_Game_Manager::levelIndex;
    Build_Result_Panels(canvas, over,
                        {Load_Bundle_Text(b, "Texts/how_to_play.txt"),
                         Load_Bundle_Sound(b, "Sounds/how_to_play.ogg")});
    Text* instruction =
        Game_Label(canvas, "Instruction", Load_Bundle_Text(b, "Texts/instruction.txt"), 60,
                   {300, 440}, {1100, 110});

    GameObject* letterGo = GameObject::Create("Letter");
    auto* game = letterGo->AddComponent<Draw_Letter_Game_Game_Manager>();
    Add_Effects_Player(letterGo);
    game->gameOverManager = over;
    game->letterTextures = pictures;
    game->pointPrefab = MakeDotPrefab(b);
    game->touchScreenPrefabPoint = MakeTouchPrefab(b);
    game->startMarkerPrefab = MakeStartPrefab(b, "StartMarker", "Sprites/start.png", 2.6f);
    game->startArrowPrefab = MakeStartPrefab(b, "StartArrow", "Sprites/start_arrow.png", 2.2f);
    game->secondLevelSprite = Load_Bundle_Sprite(b, "Sprites/dot_big.png");
    game->objectsToHideWhenLevelOver = {instruction->gameObject()};
    // The scene plays one letter: only its two clips are decoded.
    const size_t playing = Draw_Letter_Game_Game_Manager::levelIndex;
    // Fills three lists in step, one entry per letter, so a single level index fits them all.
    // Letters other than the one being played get null clips to hold their places.
    for (size_t i = 0; i < c.letters.size(); ++i) {
        const Letter_Entry& e = c.letters[i];
        game->alphabets.push_back(
            MakeFinishedLetter(b, e, frame.centre, static_cast<float>(height) * 0.6f));
        const bool now = i == playing;
        game->alphabetsClips.push_back(
            now ? Load_Bundle_Sound(b, "Sounds/letter_" + e.name + ".ogg") : nullptr);
        game->wordsClips.push_back(now ? Load_Bundle_Sound(b, "Sounds/word_" + e.name + ".ogg")
                                       : nullptr);
    }
    // Comes last because it needs the instruction label, and the scene is put together either way;
    // missing pictures were already replaced by the default frame size.
    if (!c.readable) Show_Unreadable_Bundle(instruction, b);
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::letter_tracing {

// Registers both builders under one game name and hands the bundle handler the address of the
// menu's return path. That field is static, so the address stays valid as menu scenes come and go.
void RegisterScenes() {
    Register_Game_Scenes("letter_tracing", BuildMenu, BuildPlay);
    GameSelect_AssetBundleHandler::Add_Return_Path_Field(
        &Draw_Letter_Game_Menu_Manager::gameSelectScenePath);
}

}  // namespace rubo::minigames::letter_tracing
