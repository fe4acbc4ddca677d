// The memory cards' two bundle scenes. The menu: a button a level and the way back. The play
// scene: the grid of cards (each a button with its picture and the mark of a found pair) and
// the result panels. Both read the level table and the picture sets from the open bundle.
#include "minigames/memory_cards/memory_cards_scenes.h"

#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_results.h"
#include "minigames/framework/game_scene_helpers.h"
#include "minigames/framework/per_game_result_managers.h"
#include "minigames/framework/result_scene_template.h"
#include "minigames/memory_cards/memory_game.h"
#include "minigames/memory_cards/memory_game_menu.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/ui/layout.h"
#include "shell/scene_flow.h"
#include "shell/services/scene_setup.h"
#include "shell/ui_sounds.h"

namespace rubo {

using namespace engine;

namespace {

// Button labels by level index, in Arabic-Indic digits. BuildMenu reads one for each of
// Memory_Game_Rules::LEVEL_COUNT levels, so a larger count needs more entries here.
const std::string kLevelNames[] = {"١", "٢", "٣", "٤", "٥"};

// What both builders take from the bundle. sets[i] holds the pictures of levels[i], but only while
// readable is true: after a failed read sets can be shorter than levels, so a builder must test
// readable before it indexes sets.
struct Bundle_Content {
    std::shared_ptr<AssetBundle> bundle;
    std::vector<Memory_Level> levels;
    std::vector<Card_Pictures> sets;
    bool readable = false;
};

// Loads every level's pictures up front and gives up at the first one that is missing. The sets
// completed before it stay in the result, the broken one is left out, and readable turns false.
Bundle_Content ReadBundle(Scene& scene) {
    auto read =
        Read_Game_Bundle_With_Levels(scene, "memory cards", Memory_Game_Rules::Parse_Levels);
    Bundle_Content c{read.bundle, read.levels, {}, read.texts.contentReadable};
    const AssetBundle* b = c.bundle.get();
    for (const Memory_Level& level : c.levels) {
        Card_Pictures set;
        // The order of loading is the pairing: with 4 pairs k runs from 0 to 7, and picture 1
        // belongs with picture 5. A skipped picture would shift all later ones and halve the set
        // at the wrong place, hence the stop instead of a gap.
        for (int k = 0; k < 2 * level.pairs; ++k) {
            auto sprite =
                Load_Bundle_Sprite(b, "Sprites/" + level.set + "_" + std::to_string(k) + ".png");
            if (!sprite) {
                Debug::LogError("memory cards: the set " + level.set + " lacks picture " +
                                std::to_string(k));
                c.readable = false;
                return c;
            }
            set.push_back(sprite);
        }
        c.sets.push_back(set);
    }
    return c;
}

void BuildMenu(Scene& scene) {
    Bundle_Content c = ReadBundle(scene);
    Result_Menu_Scene menu = Build_Result_Menu_Scene(c.bundle.get());
    auto* manager = menu.canvas->gameObject()->AddComponent<Memory_Game_Main_Menu_Manager>();
    auto* leave = menu.canvas->gameObject()->AddComponent<Memory_Game_GameOver_Manager>();
    // Wired before the readable test, so the way back also works in a menu that has no level
    // buttons.
    menu.back->onClick.AddPersistentListener(leave, &Memory_Game_GameOver_Manager::Quit_Game_Btn);
    if (!c.readable) {
        Show_Unreadable_Bundle(menu.instruction, c.bundle.get());
        return;
    }
    const std::string levelId = Game_Level_Id(c.bundle.get());
    Game_Results::AdoptSharedLevelKeys(levelId, Memory_Game_Rules::LEVEL_COUNT);
    for (int i = 0; i < Memory_Game_Rules::LEVEL_COUNT; ++i) {
        // The first level on the right: the row reads right to left.
        const Vector2 at{300.0f * (2 - static_cast<float>(i)), 40};
        // The places run from x = 600 for index 0 through 0 for index 2 to -600 for index 4. At
        // 300 apart, buttons 240 wide leave 60 between them.
        auto* btn = Make_Stored_Level_Button<Memory_Game_Level_Btn>(
            menu.levels, "Level" + std::to_string(i), kLevelNames[i], at, {240, 240}, i);
        btn->mainMenuManager = manager;
        btn->gameDataKey = Game_Results::StarsKeyPrefix(levelId);
        // The first picture of the level's set serves as its preview. front() needs a set that
        // isn't empty, so a level must have at least one pair.
        if (auto face = c.sets[static_cast<size_t>(i)].front())
            ui::MakeImage(btn->gameObject(), "Picture", face, {0, -175}, {110, 110})
                ->raycastTarget = false;
    }
}

// Builds the card that Memory_Game_Manager::Start copies for each place. Its picture has no sprite
// yet: the manager sets mySprite on the copy, and Memory_Game_Card::Start puts it on the image.
Prefab MakeCardPrefab(const AssetBundle* b, Vector2 size) {
    Prefab p = Prefab::Create("Card", true);
    GameObject* root = p.root();
    root->rectTransform()->sizeDelta = size;
    auto* img = root->AddComponent<Image>();
    auto* button = root->AddComponent<Button>();
    button->targetGraphic = img;
    auto* card = root->AddComponent<Memory_Game_Card>();
    card->myImg = img;
    Image* done = ui::MakeImage(root, "Correct", Load_Bundle_Sprite(b, "Sprites/card_done.png"),
                                {0, 0}, size, false);
    // A filled image at amount 0 shows nothing. Memory_Game_Card::Found raises the amount to 1,
    // which draws the mark over the card vertically.
    done->type = Image::Type::Filled;
    done->fillMethod = Image::FillMethod::Vertical;
    done->fillAmount = 0;
    // The mark is as large as the card and lies above it, so it must let the pointer through to
    // the button.
    done->raycastTarget = false;
    card->correctImg = done;
    button->onClick.AddPersistentListener(card, &Memory_Game_Card::CardPlay);
    return p;
}

void BuildPlay(Scene& scene) {
    Bundle_Content c = ReadBundle(scene);
    const AssetBundle* b = c.bundle.get();
    Begin_Scene(ScreenOrientation::LandscapeLeft, Color{0.93f, 0.91f, 0.98f, 1});

    Canvas* canvas = ui::MakeCanvas("Canvas", {1920, 1080});
    Image* bg = ui::MakePanel(canvas, "Background", Color::white());
    bg->sprite = Assets::LoadSprite("bg_grass");
    bg->raycastTarget = false;
    Text* instruction =
        Game_Label(canvas, "Instruction", Load_Bundle_Text(b, "Texts/instruction.txt"), 56,
                   {300, 440}, {1100, 110});
    Speak_When_Shown(instruction->gameObject(), Load_Bundle_Sound(b, "Sounds/instruction.ogg"));

    GameObject* grid = ui::MakeObject(canvas, "Cards", {0, -60}, {1700, 820});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    const Vector2 cell{200, 200};
    layout->cellSize = cell;
    layout->spacing = {30, 30};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->childAlignment = TextAnchor::MiddleCenter;

    // The result manager and its panels are made before the readable test, so the scene has them
    // even when no board follows.
    auto* over = canvas->gameObject()->AddComponent<Memory_Game_GameOver_Manager>();
    over->levelMapGameName = Game_Level_Id(b);
    // Passed by address, since Memory_Game_Manager::Start may still wrap the index to 0 after this
    // scene is built.
    over->gameLevelIndex = &Memory_Game_Manager::levelIndex;
    Build_Result_Panels(canvas, over,
                        {Load_Bundle_Text(b, "Texts/how_to_play.txt"),
                         Load_Bundle_Sound(b, "Sounds/how_to_play.ogg")});
    if (!c.readable) {
        Show_Unreadable_Bundle(instruction, b);
        return;
    }

    // From here on the fields are only filled in. The deal happens in Memory_Game_Manager::Start,
    // which needs the sets, the card prefab and the grid in place.
    GameObject* boardGo = GameObject::Create("Board");
    auto* game = boardGo->AddComponent<Memory_Game_Manager>();
    game->myAudioSource = Add_Effects_Player(boardGo);
    game->turnSFX = Load_Bundle_Sound(b, "Sounds/turn.ogg");
    game->pairSFX = Load_Bundle_Sound(b, "Sounds/pair.ogg");
    game->mismatchSFX = Load_Bundle_Sound(b, "Sounds/mismatch.ogg");
    // Same order as in Memory_Game_Manager::Set_Of, so that level index 0 finds its pictures in
    // set A and index 4 in set E.
    Card_Pictures* sets[] = {&game->cards_Sprites_Set_A, &game->cards_Sprites_Set_B,
                             &game->cards_Sprites_Set_C, &game->cards_Sprites_Set_D,
                             &game->cards_Sprites_Set_E};
    for (size_t i = 0; i < c.sets.size(); ++i) *sets[i] = c.sets[i];
    game->coverSprite = Load_Bundle_Sprite(b, "Sprites/card_back.png");
    game->Card_Game_Object = MakeCardPrefab(b, cell);
    game->cardsSpawnPosition = grid;
    game->gameOverManager = over;
    // Up to six cards a row; the level's number of cards decides the rows.
    const uint8_t level =
        Memory_Game_Manager::levelIndex < c.levels.size() ? Memory_Game_Manager::levelIndex : 0;
    // An index past the table falls back to 0 here just as it does in Start, so the columns and
    // the dealt cards belong to the same level.
    const int cards = 2 * c.levels[level].pairs;
    // Rounded up to two rows for at most 8 cards and to three rows above that: 6 cards give 3
    // columns, 8 give 4, 12 give 4 and 16 give 6. Six columns take 6 * 200 + 5 * 30 = 1350 of the
    // grid's 1700 width.
    layout->constraintCount = cards <= 8 ? (cards + 1) / 2 : (cards + 2) / 3;
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::memory_cards {

void RegisterScenes() {
    Register_Game_Scenes("memory_cards", BuildMenu, BuildPlay);
}

}  // namespace rubo::minigames::memory_cards
