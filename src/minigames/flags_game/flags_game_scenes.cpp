// The flags game's scenes on the shared game template. The menu adds the world map with a pin
// per country, the plane on its progress line, the arrow and the country panel; the play
// scene adds the question panel, the three answer places of phases A and B, a map and a
// landmark per country, and per country the flag whose parts the child colours. Everything is
// read from the open bundle: the country table, the pictures, and the clips that speak.
#include "minigames/flags_game/flags_game_scenes.h"

#include "minigames/flags_game/flags_game.h"
#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_back_key.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_helpers.h"
#include "minigames/framework/game_scene_template.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine_all.h"

namespace rubo {

using namespace engine;
using ui::Parent;

namespace {

const Color kSea{0.6f, 0.84f, 0.97f, 1};
// A flag's part before it is painted: not white, so a painted white stripe shows as done.
const Color kUnpainted{0.72f, 0.75f, 0.8f, 1};
constexpr float kPartGap = 10;
const Vector2 kFlagSize{740, 480};

// Where part `p` of `parts` lies on the flag (centre and size): from the flagpole, left to
// right, or from the top down, in part order, as the flag's picture shows them. A flag is a
// picture, not a line of text: it is never mirrored for right-to-left reading.
struct Part_Cell {
    Vector2 at, size;
};
Part_Cell Flag_Part_Cell(bool vertical, int p, int parts) {
    const float share = 1.0f / static_cast<float>(parts);
    const float offset = 0.5f - share * (static_cast<float>(p) + 0.5f);
    const Vector2 at =
        vertical ? Vector2{-kFlagSize.x * offset, 0} : Vector2{0, kFlagSize.y * offset};
    const Vector2 size = vertical ? Vector2{kFlagSize.x * share, kFlagSize.y}
                                  : Vector2{kFlagSize.x, kFlagSize.y * share};
    return {at, size};
}

struct Bundle_Content {
    std::shared_ptr<AssetBundle> bundle;
    Game_Scene_Texts texts;
    flags_game::Countries_Table table;
};

Bundle_Content ReadBundle(Scene& scene) {
    Game_Bundle g = Read_Game_Bundle(scene);
    Bundle_Content c{g.bundle, g.texts, {}};
    if (auto table =
            flags_game::Parse_Countries(Load_Bundle_Text(c.bundle.get(), "Levels/countries.txt"))) {
        c.table = *table;
    } else {
        Log_Unreadable_Level_Table("flags game");
        c.texts.contentReadable = false;
    }
    c.texts.levelCount = static_cast<int>(c.table.countries.size());
    return c;
}

Text* Label(Parent parent, const std::string& name, const std::string& text, float size, Vector2 at,
            Vector2 box) {
    return Game_Label(parent, name, text, size, at, box);
}

std::vector<AudioClipPtr> Voices(const AssetBundle* b, const flags_game::Countries_Table& t,
                                 const std::string& suffix) {
    std::vector<AudioClipPtr> out;
    for (const auto& c : t.countries)
        out.push_back(Load_Bundle_Sound(b, "Sounds/" + c.voice + suffix + ".ogg"));
    return out;
}

// The world map is drawn in a square picture; the map itself spans this share of the
// picture's width. The level table places countries in map units: the map is 1000 wide
// (x from -500 to 500, y from -390 to 390) around the picture's centre.
constexpr float kMapShareOfPicture = 0.555f;
constexpr float kMapUnits = 1000;

// A square world-map picture of side `side`: its scale from map units to canvas units.
float MapScale(float side) {
    return side * kMapShareOfPicture / kMapUnits;
}

// The map card of one country: the world map, the country's pin where it lies.
GameObject* CountryMap(Parent parent, const std::string& name, const flags_game::Country& c,
                       const AssetBundle* b) {
    constexpr float kSide = 900;
    Image* card = ui::MakeImage(parent, name, Load_Bundle_Sprite(b, "Sprites/world.png"),
                                {-380, -40}, {kSide, kSide});
    card->raycastTarget = false;
    // The pin's point stands on the country.
    Image* pin = ui::MakeImage(card, "Pin", Load_Bundle_Sprite(b, "Sprites/pin.png"),
                               c.mapPosition * MapScale(kSide) + Vector2{0, 30}, {80, 80});
    pin->raycastTarget = false;
    return card->gameObject();
}

void BuildMenu(Scene& scene) {
    Bundle_Content c = ReadBundle(scene);
    Game_Menu_Scene menuScene = Build_Game_Menu_Scene(c.texts);
    const AssetBundle* b = c.bundle.get();
    Transform* root = menuScene.canvas->transform();

    // The world map, opened by the play button; the template's panels stay above it.
    Image* mapPanel = ui::MakePanel(root, "MapPanel", Color{0.85f, 0.94f, 1, 1});
    mapPanel->transform()->SetSiblingIndex(root->Find("PlayBtn")->GetSiblingIndex() + 1);
    mapPanel->gameObject()->SetActive(false);
    auto* menu = menuScene.canvas->gameObject()->AddComponent<Flags_Game_Menu_Manager>();
    menu->gameOverManager = menuScene.manager;
    constexpr float kWorldSide = 1800;
    Image* world = ui::MakeImage(mapPanel, "World", Load_Bundle_Sprite(b, "Sprites/world.png"),
                                 {0, 10}, {kWorldSide, kWorldSide});
    world->raycastTarget = false;
    if (!world->sprite) world->color = kSea;
    menu->mapTransform = world->rectTransform();
    Image* logo = ui::MakeImage(mapPanel, "Logo", Load_Bundle_Sprite(b, "Sprites/globe.png"),
                                {-820, 420}, {130, 130});
    logo->raycastTarget = false;
    menu->logoTransform = logo->rectTransform();
    Label(mapPanel, "Title", c.texts.title, 64, {0, 470}, {1000, 100});
    // The template's back button stays above the map: the map has no second one.

    for (size_t i = 0; i < c.table.countries.size(); ++i) {
        const auto& country = c.table.countries[i];
        // A disc with the country's flag, on the country; a locked one is a grey disc.
        Button* pin =
            ui::MakeButton(world, "Country" + std::to_string(i), Assets::LoadSprite("circle_white"),
                           country.mapPosition * MapScale(kWorldSide), {90, 90});
        Image* flag = ui::MakeImage(pin, "Flag",
                                    Load_Bundle_Sprite(b, "Sprites/flag_" + country.voice + ".png"),
                                    {0, 0}, {88, 88});
        flag->raycastTarget = false;
        pin->onClick.AddPersistentListener(menu, &Flags_Game_Menu_Manager::SelectCountry,
                                           static_cast<int>(i));
        menu->countrys.push_back(pin->gameObject());
        menu->countryFlags.push_back(flag->sprite);
        menu->countryNames.push_back(country.name);
    }
    menu->nameVoices = Voices(b, c.table, "_name");

    // The progress line, the plane on it (it starts on the right and flies left).
    Image* line =
        ui::MakeImage(mapPanel, "ProgressLine", Color{1, 1, 1, 0.8f}, {0, -440}, {1420, 14});
    line->raycastTarget = false;
    Image* plane = ui::MakeImage(mapPanel, "Plane", Load_Bundle_Sprite(b, "Sprites/plane.png"),
                                 {700, -420}, {120, 120});
    plane->raycastTarget = false;
    menu->planeOfProgress = plane->rectTransform();
    Prefab arrow = Prefab::Create("Arrow", true);
    arrow.root()->rectTransform()->sizeDelta = {90, 90};
    arrow.root()->AddComponent<Image>(Load_Bundle_Sprite(b, "Sprites/arrow.png"))->raycastTarget =
        false;
    menu->pointingArrow = arrow;

    // The country panel.
    Image* info = ui::MakePanel(root, "CountryPanel", Color{0, 0, 0, 0.5f});
    info->transform()->SetSiblingIndex(mapPanel->transform()->GetSiblingIndex() + 1);
    Image* card =
        ui::MakeImage(info, "Card", Assets::LoadSprite("panel_white"), {0, 0}, {900, 640}, false);
    auto* panel = info->gameObject()->AddComponent<Flags_Game_Info_Country_Container>();
    panel->countryImg = ui::MakeImage(card, "Flag", nullptr, {0, 130}, {260, 260});
    panel->countryImg->raycastTarget = false;
    panel->unknownFlagSprite = Load_Bundle_Sprite(b, "Sprites/unknown_flag.png");
    panel->countryNameTxt = Label(card, "Name", "", 64, {0, -50}, {800, 100});
    GameObject* stars = ui::MakeObject(card, "Stars", {0, -150}, {500, 110});
    panel->starsPanel = stars;
    for (int s = 0; s < 3; ++s) {
        const Vector2 at{130.0f * static_cast<float>(1 - s), 0};  // the first star on the right
        ui::MakeImage(stars, "Frame" + std::to_string(s), Assets::LoadSprite("star_empty"), at,
                      {100, 100})
            ->raycastTarget = false;
        Image* star = ui::MakeImage(stars, "Star" + std::to_string(s),
                                    Assets::LoadSprite("star_filled"), at, {100, 100});
        star->raycastTarget = false;
        panel->starsOwned.push_back(star->gameObject());
    }
    Button* play =
        ui::MakeButton(card, "PlayBtn", Assets::LoadSprite("button_play"), {0, -260}, {150, 150});
    play->onClick.AddPersistentListener(menu, &Flags_Game_Menu_Manager::PlayLevel);
    panel->playBtn = play->gameObject();
    ui::MakeButton(card, "CloseBtn", Assets::LoadSprite("button_close"), {-380, 250}, {96, 96})
        ->onClick.AddPersistentListener(menu, &Flags_Game_Menu_Manager::CloseInfoPanel);
    info->gameObject()->SetActive(false);
    menu->flagContainer = panel;

    menu->audioSource = Add_Effects_Player(mapPanel->gameObject());
    menu->popUpSFX = Load_Bundle_Sound(b, "Sounds/pop.ogg");

    // The play button opens the map.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle");
    auto open = std::make_shared<AnimationClip>("Flag_Game_Animation_Play_Menu", 0.3f);
    open->Active("MapPanel", {{0, true}});
    open->Scale("MapPanel", {{0, 0.0f}, {0.3f, 1.0f}}, Interpolation::EaseInOut);
    controller->AddState("Flag_Game_Animation_Play_Menu", open);
    menu->myAnim = menuScene.canvas->gameObject()->AddComponent<Animator>(controller);
    if (auto* play = root->Find("PlayBtn")->GetComponent<Button>()) {
        play->onClick.RemoveAllPersistentListeners();
        play->onClick.AddPersistentListener(menu, &Flags_Game_Menu_Manager::PlayBtn);
    }
    // The back key: the country panel closes, the map leaves the game as its back button does.
    Game_Over_Manager* manager = menuScene.manager;
    menuScene.back->Add_Panel(mapPanel->gameObject(), [manager] { manager->Quit(); });
    menuScene.back->Add_Panel(info->gameObject(), [menu] { menu->CloseInfoPanel(); });
}

void BuildPlay(Scene& scene) {
    Bundle_Content c = ReadBundle(scene);
    Game_Play_Scene play = Build_Game_Play_Scene(c.texts);
    const AssetBundle* b = c.bundle.get();
    GameObject* board = play.board;
    auto* game = board->AddComponent<Flags_Game_Possibiliy_Manager>();
    game->gameOverManager = play.manager;
    game->table = c.table;
    game->audioSource = Add_Effects_Player(board);
    game->correctSFX = Load_Bundle_Sound(b, "Sounds/right.ogg");
    game->wrongSFX = Load_Bundle_Sound(b, "Sounds/wrong.ogg");
    game->colorPickingSFX = Load_Bundle_Sound(b, "Sounds/colour.ogg");
    game->nameQuestionVoice = Load_Bundle_Sound(b, "Sounds/name_question.ogg");
    game->flagQuestionVoice = Load_Bundle_Sound(b, "Sounds/flag_question.ogg");
    game->capitalQuestionVoices = Voices(b, c.table, "_capital_question");
    game->nameVoices = Voices(b, c.table, "_name");
    game->capitalVoices = Voices(b, c.table, "_capital");

    // The result panel's "next" is the country's next phase, in the same scene.
    if (Transform* next = play.canvas->transform()->Find("LevelCompletePanel/Card/NextBtn"))
        if (auto* button = next->GetComponent<Button>()) {
            button->onClick.RemoveAllPersistentListeners();
            button->onClick.AddPersistentListener(game,
                                                  &Flags_Game_Possibiliy_Manager::Next_Then_Reload);
        }

    // The question.
    GameObject* quiz = ui::MakeObject(board, "QuizPanel", {420, 330}, {1000, 140});
    game->quizTransform = quiz->rectTransform();
    game->A_TtypeQuiz =
        Label(quiz, "A_Question", "ما اسم هذا البلد؟", 64, {}, {1000, 130})->gameObject();
    game->B_TtypeQuiz = Label(quiz, "B_Question", "", 64, {}, {1000, 130});
    game->C_TtypeQuiz =
        Label(quiz, "C_Question", "لوّن العلم كما رأيته", 64, {}, {1000, 130})->gameObject();

    // Answers: phase A beside the map, phase B under the centred question.
    Prefab answer = Prefab::Create("Answer", true);
    GameObject* ar = answer.root();
    ar->rectTransform()->sizeDelta = {460, 130};
    Image* abg = ar->AddComponent<Image>(Assets::LoadSprite("chip"));
    Button* abtn = ar->AddComponent<Button>();
    abtn->targetGraphic = abg;
    Label(ar, "Caption", "", 54, {}, {440, 120});
    auto* possibility = ar->AddComponent<Flags_Game_Possiblity>();
    possibility->myImg = abg;
    possibility->myBtn = abtn;
    game->possibility = answer;
    for (int i = 0; i < 3; ++i) {
        const float y = 130 - 170.0f * static_cast<float>(i);
        game->possibilitiesRandomPositions.push_back(
            ui::MakeObject(board, "PlaceA" + std::to_string(i), {480, y}, {460, 130})->transform());
        game->possibilitiesRandomPositionsPhase2.push_back(
            ui::MakeObject(board, "PlaceB" + std::to_string(i), {300, y}, {460, 130})->transform());
    }

    // Per country: its map, its landmark, its flag to colour.
    Image* stroke =
        ui::MakeImage(board, "FlagStroke", Color{0.2f, 0.22f, 0.3f, 1}, {-120, -60}, {780, 520});
    stroke->raycastTarget = false;
    game->flagStroke = stroke->gameObject();
    for (size_t i = 0; i < c.table.countries.size(); ++i) {
        const auto& country = c.table.countries[i];
        const std::string n = std::to_string(i);
        game->A_B_Maps.push_back(CountryMap(board, "Map" + n, country, b));
        Image* monument =
            ui::MakeImage(board, "Monument" + n, Load_Bundle_Sprite(b, country.monument),
                          {-650, -300}, {220, 220});
        monument->raycastTarget = false;
        game->Monuments_Maps.push_back(monument->gameObject());

        GameObject* flagGo = ui::MakeObject(board, "Flag" + n, {-120, -60}, kFlagSize);
        auto* flag = flagGo->AddComponent<Flags_Game_Flag>();
        flag->flagMan = game;
        const int parts = static_cast<int>(country.combination.size());
        for (int p = 0; p < parts; ++p) {
            const Part_Cell cell = Flag_Part_Cell(country.vertical, p, parts);
            // Each part a little smaller than its share: the dark stroke behind the flag
            // shows between the parts, outlining what there is to colour.
            Button* part = ui::MakeButton(flagGo, "Part" + std::to_string(p), "", cell.at,
                                          cell.size - Vector2{kPartGap, kPartGap}, kUnpainted);
            part->onClick.AddPersistentListener(flag, &Flags_Game_Flag::Part_Btn_Select, p);
            flag->imgParts.push_back(part->gameObject()->GetComponent<Image>());
        }
        // The flag shown before the colouring, in the same shape as the parts to colour: its
        // stripes in their colours over the white of the fading picture.
        Image* full = ui::MakeImage(flagGo, "FullFlag", Color::white(), {0, 0}, kFlagSize);
        full->raycastTarget = false;
        for (int p = 0; p < parts; ++p) {
            const Part_Cell cell = Flag_Part_Cell(country.vertical, p, parts);
            const auto colour =
                static_cast<size_t>(country.combination[static_cast<size_t>(p)] - '0');
            Image* stripe = ui::MakeImage(full, "Stripe" + std::to_string(p),
                                          c.table.palette.at(colour), cell.at, cell.size);
            stripe->raycastTarget = false;
            stripe->gameObject()->AddComponent<Flags_Game_Stripe_Fade>()->flag = full;
        }
        flag->FullFlagImg = full;
        flagGo->SetActive(false);
        game->C_Flags.push_back(flagGo);
    }

    // The colour buttons stand in a column on the right; a picked one steps out to the left.
    GameObject* colours = ui::MakeObject(board, "Colors", {640, -60}, {160, 640});
    game->colorsPanelTransform = colours->transform();
    Prefab colour = Prefab::Create("ColorBtn", true);
    colour.root()->rectTransform()->sizeDelta = {130, 130};
    Image* cimg = colour.root()->AddComponent<Image>(Assets::LoadSprite("circle_white"));
    if (!cimg->sprite) cimg->sprite = Assets::LoadSprite("chip");
    colour.root()->AddComponent<Button>()->targetGraphic = cimg;
    game->colorBtn = colour;

    play.instruction->text = "";
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::flags_game {

void RegisterScenes() {
    Register_Game_Scenes("flags_game", BuildMenu, BuildPlay, [] {
        Flags_Game_Possibiliy_Manager::levelIndex = 0;
        Flags_Game_Possibiliy_Manager::levelPhase = 0;
    });
}

}  // namespace rubo::minigames::flags_game
