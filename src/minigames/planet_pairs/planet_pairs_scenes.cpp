// The planet pairs' two bundle scenes on the shared game template: the menu with its three
// levels, and the play scene: the row of dim planets, the grid of cards, and behind the canvas
// the world's night sky where groups of stars drift by. Card sets and planets are the bundle's
// "Levels/levels.txt" and "Levels/planets.txt", their pictures its "Sprites/<name>.png".
#include "minigames/planet_pairs/planet_pairs_scenes.h"

#include <string>

#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_template.h"
#include "minigames/planet_pairs/game_000370_card.h"
#include "minigames/planet_pairs/game_000370_game_manager.h"
#include "minigames/planet_pairs/game_000370_planet.h"
#include "minigames/planet_pairs/planet_pairs_rules.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/physics/physics2d.h"
#include "platform/engine/random.h"
#include "platform/engine/rendering/sprite_renderer.h"
#include "platform/engine/ui/layout.h"

namespace rubo {

using namespace engine;
using Sprites = Game_000370_Game_Manager::Sprites;

namespace {

// Used for the card prefab and for the grid's cells, so both change together.
const Vector2 kCard{190, 190};
// The camera's view, the spread of the stars and the generator's place are all derived from this,
// in world units.
constexpr float kSkyHalfHeight = 5;
const Color kNight{0.08f, 0.1f, 0.3f, 1};

// What both scene builders work from. The sets keep the order of the lines in the level table, so
// index 0 is the first level's set.
struct Bundle_Content {
    Game_Bundle read;
    std::vector<Sprites> sets;
    Sprites planets;
};

// The sets and planets with their pictures; any of them missing makes the content unreadable.
Bundle_Content ReadBundle(Scene& scene) {
    Bundle_Content c{Read_Game_Bundle(scene), {}, {}};
    // Borrowed from `c.read.bundle`, which has to stay alive while pictures are loaded through it.
    const AssetBundle* b = c.read.bundle.get();
    auto parsed = Planet_Pairs_Rules::Parse(Load_Game_Level_Table(c.read),
                                            Load_Game_Level_Table(c.read, "Levels/planets.txt"));
    auto picture = [&](const std::string& name) {
        auto sprite = Load_Bundle_Sprite(b, "Sprites/" + name + ".png");
        if (!sprite) parsed.reset();
        return sprite;
    };
    if (parsed) {
        for (const auto& set : parsed->sets) {
            Sprites faces;
            for (const std::string& name : set) faces.push_back(picture(name));
            c.sets.push_back(faces);
        }
        for (const std::string& name : parsed->planets) c.planets.push_back(picture(name));
    }
    if (!parsed) {
        Log_Unreadable_Level_Table("planet pairs");
        // BuildPlay checks this flag and leaves the board out; the cleared sets also bring the
        // level count below to 0.
        c.read.texts.contentReadable = false;
        c.sets.clear();
    }
    c.read.texts.levelCount = static_cast<int>(c.sets.size());
    return c;
}

// Reads the whole bundle, pictures included, because the number of levels is known only once the
// sets have been checked.
void BuildMenu(Scene& scene) {
    Bundle_Content c = ReadBundle(scene);
    Game_Menu_Scene menu = Build_Game_Menu_Scene(c.read.texts);
    // Three levels and no score: the choice panel offers the levels only.
    for (const char* button :
         {"ChoiceModePanel/Card/InfiniteBtn", "ChoiceModePanel/Card/BestScoreBtn"})
        if (Transform* t = menu.canvas->transform()->Find(button))
            t->gameObject()->SetActive(false);
}

// Builds the template of a card: one image that is both the face and the button's target, with a
// hidden glow as its child. The image gets no sprite here, as the faces and the cover are handed
// to the game manager separately.
Prefab MakeCardPrefab(const AssetBundle* b) {
    Prefab p = Prefab::Create("Card", true);
    GameObject* root = p.root();
    root->rectTransform()->sizeDelta = kCard;
    auto* img = root->AddComponent<Image>();
    img->preserveAspect = true;
    auto* button = root->AddComponent<Button>();
    button->targetGraphic = img;
    auto* card = root->AddComponent<Game_000370_Card>();
    card->myImg = img;
    Image* glow = ui::MakeImage(root, "Correct", Load_Bundle_Sprite(b, "Sprites/card_glow.png"), {},
                                kCard * 1.2f, false);
    // The glow is 228 units wide against the card's 190, so it reaches 19 units past each edge and
    // must not catch taps there.
    glow->raycastTarget = false;
    glow->gameObject()->SetActive(false);
    card->correctImg = glow;
    button->onClick.AddPersistentListener(card, &Game_000370_Card::CardPlay);
    return p;
}

// The reveal clip begins at scale 0.75 and alpha 0.35, the values MakePlanetPrefab gives a planet
// at rest, so it starts without a jump. Change the two places together.
std::shared_ptr<AnimatorController> PlanetController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    auto reveal = std::make_shared<AnimationClip>(Game_000370_Planet::PLANET_REVEAL, 0.6f);
    // The scale overshoots to 1.2 at 0.3 seconds, just as the alpha becomes full, and settles at 1
    // when the clip ends.
    reveal->Scale("", {{0, 0.75f}, {0.3f, 1.2f}, {0.6f, 1}}, Interpolation::EaseInOut);
    reveal->Alpha("", {{0, 0.35f}, {0.3f, 1}});
    // The state takes the clip's name, PLANET_REVEAL, because that is the name
    // Game_000370_Planet::Reveal asks the animator to play.
    c->AddState(reveal->name, reveal);
    return c;
}

// Each planet picture gets a prefab of its own, dim and shrunk until its reveal clip plays.
Prefab MakePlanetPrefab(const std::shared_ptr<Sprite>& sprite) {
    Prefab p = Prefab::Create("Planet", true);
    GameObject* root = p.root();
    root->rectTransform()->sizeDelta = {160, 160};
    auto* img = root->AddComponent<Image>(sprite);
    img->preserveAspect = true;
    img->raycastTarget = false;
    img->color = {1, 1, 1, 0.35f};
    root->transform()->SetLocalScale({0.75f, 0.75f, 1});
    auto* planet = root->AddComponent<Game_000370_Planet>();
    planet->myAnim = root->AddComponent<Animator>(PlanetController());
    return p;
}

// A group of stars across the sky's height, one physics body for the group.
Prefab MakeStarsPrefab(const std::shared_ptr<Sprite>& star) {
    Prefab p = Prefab::Create("Stars");
    GameObject* root = p.root();
    // A kinematic body is not moved by gravity or forces, so the velocity set by the generator
    // carries the group at a steady speed, and the stars follow as its children.
    root->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    // Sizes and places are drawn once, while the template is built, and not again for each group
    // the generator spawns.
    for (int i = 0; i < 14; ++i) {
        GameObject* go = GameObject::Create("Star" + std::to_string(i), root->transform());
        auto* sr = go->AddComponent<SpriteRenderer>(star);
        sr->sortingOrder = -10;
        const float size = Random::Range(0.12f, 0.36f);
        // Dividing by the native size gives the wanted size in world units: 0.24 on a picture 0.48
        // wide is a scale of 0.5. Each axis is divided by its own length, so a picture that is not
        // square is fitted into a square.
        if (star) {
            const Vector2 native = star->size();
            go->transform()->SetLocalScale({size / native.x, size / native.y, 1});
        }
        go->transform()->SetLocalPosition(
            {Random::Range(-5.0f, 5.0f), Random::Range(-kSkyHalfHeight, kSkyHalfHeight), 0});
    }
    return p;
}

// Works in two stages. The sky, the instruction plate and the star generator are built even when
// the content cannot be read; the planets, the cards and the game manager follow only after the
// check of `contentReadable`.
void BuildPlay(Scene& scene) {
    Bundle_Content c = ReadBundle(scene);
    Game_Play_Scene play = Build_Game_Play_Scene(c.read.texts);
    const AssetBundle* b = c.read.bundle.get();
    play.instruction->text = Load_Bundle_Text(b, "Texts/instruction.txt");

    // The night sky is the world behind the canvas; the instruction sits on a light plate.
    if (Transform* bg = play.canvas->transform()->Find("Background"))
        bg->gameObject()->SetActive(false);
    Camera* camera = Set_Up_World_Camera({0, 0}, kSkyHalfHeight, kNight);
    Image* plate =
        ui::MakeImage(play.canvas, "InstructionPlate", Load_Bundle_Sprite(b, "Sprites/plate.png"),
                      {0, 440}, {1340, 120}, false);
    plate->raycastTarget = false;
    // Takes over the instruction's place among its siblings, so that the plate is drawn before the
    // text and lies under it.
    plate->transform()->SetSiblingIndex(play.instruction->transform()->GetSiblingIndex());

    GameObject* generator = GameObject::Create("StarsGenerator");
    // At 16:9 this is about 8.9, so a group starts centred near x = 5.9 with its stars between 0.9
    // and 10.9. At speed 1 for 50 seconds it travels 50 units, far past the left edge at -8.9,
    // before it is destroyed.
    const float halfWidth = kSkyHalfHeight * (camera ? camera->aspect() : 16.0f / 9.0f);
    generator->transform()->SetPosition({halfWidth - 3, 0, 0});
    auto* stars = generator->AddComponent<Game_000370_Stars_Generator>();
    stars->stars = MakeStarsPrefab(Load_Bundle_Sprite(b, "Sprites/sky_star.png"));

    if (!c.read.texts.contentReadable) return;
    GameObject* planets = ui::MakeObject(play.board, "Planets", {0, 330}, {1400, 180});
    GameObject* cards = ui::MakeObject(play.board, "Cards", {0, -120}, {1000, 640});
    auto* grid = cards->AddComponent<GridLayoutGroup>();
    grid->cellSize = kCard;
    grid->spacing = {28, 28};
    grid->startCorner = GridLayoutGroup::Corner::UpperRight;  // the first card on the right
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Four columns take 4 * 190 + 3 * 28 = 844 units, and the largest set of 12 cards makes three
    // rows of 626 units in all, which fits the 1000 by 640 area. A larger MAX_CARDS or card size
    // would need a new layout.
    grid->constraintCount = 4;
    grid->childAlignment = TextAnchor::MiddleCenter;

    auto* game = play.board->AddComponent<Game_000370_Game_Manager>();
    game->gameOverManager = play.manager;
    game->Card_Game_Object = MakeCardPrefab(b);
    game->cardsSpawnPosition = cards;
    game->planetsSpawnPosition = planets;
    // The table's order must be kept, since First_Planet_Of counts through one list that runs
    // across the levels.
    for (const auto& planet : c.planets) game->planets.push_back(MakePlanetPrefab(planet));
    Sprites* sets[] = {&game->cards_Sprites_Set_A, &game->cards_Sprites_Set_B,
                       &game->cards_Sprites_Set_C};
    // The bound of 3 protects the array above; Parse accepts exactly LEVEL_COUNT sets, so all
    // three are filled.
    for (size_t i = 0; i < c.sets.size() && i < 3; ++i) *sets[i] = c.sets[i];
    game->coverSprite = Load_Bundle_Sprite(b, "Sprites/card_back.png");
    game->myAudioSource = Add_Effects_Player(play.board);
    game->cardFlipClip = Load_Bundle_Sound(b, "Sounds/card_flip.ogg");
    game->correctCardsClip = Load_Bundle_Sound(b, "Sounds/pair.ogg");
    game->planetFusionClip = Load_Bundle_Sound(b, "Sounds/planet.ogg");

    // The instruction is spoken as the board appears.
    Speak_When_Shown(play.instruction->gameObject(),
                     Load_Bundle_Sound(b, "Sounds/instruction.ogg"));
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::planet_pairs {

void RegisterScenes() {
    // The menu builder comes before the play builder. Both have the same signature, so the
    // compiler would not notice a swap.
    Register_Game_Scenes("planet_pairs", BuildMenu, BuildPlay);
}

}  // namespace rubo::minigames::planet_pairs
