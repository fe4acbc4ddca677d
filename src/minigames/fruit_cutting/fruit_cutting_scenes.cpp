// The scenes of the fruit-cutting game. The world (camera, backdrop, fruits, knife, the zone
// below the screen) is in front of the camera, the equation, health, score and the shared
// panels are on the canvas above it. Every picture, text and the level table come from the
// open bundle, the variant too ("Levels/equation.txt"): one game serves the three items.
#include "minigames/fruit_cutting/fruit_cutting_scenes.h"

#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_back_key.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_template.h"
#include "minigames/fruit_cutting/fruit_cutting_game.h"
#include "minigames/fruit_cutting/fruit_cutting_menu.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/physics/physics2d.h"

namespace rubo {

using namespace engine;

namespace {

constexpr int kFruitKinds = 5;
constexpr float kFruitSize = 2.3f;  // world units across

// What both builders take from the bundle. Each keeps one for its whole run, so the raw
// AssetBundle pointer it hands around stays valid through the shared_ptr here.
struct Bundle_Content {
    std::shared_ptr<AssetBundle> bundle;
    Game_Scene_Texts texts;
    Fruity_Level_Table::ResultList levels;
    EquationType type = EquationType::ADDITION;
};

// The bundle's level table and its variant ("Levels/equation.txt"); either unreadable makes
// the content unreadable.
Bundle_Content ReadBundle(Scene& scene) {
    Game_Bundle g = Read_Game_Bundle(scene);
    Bundle_Content c{g.bundle, g.texts, {}, EquationType::ADDITION};
    const AssetBundle* b = c.bundle.get();
    auto levels = Fruity_Numbers_Rules::Parse_Levels(Load_Bundle_Text(b, "Levels/levels.txt"));
    auto type =
        Fruity_Numbers_Rules::Parse_Equation_Type(Load_Bundle_Text(b, "Levels/equation.txt"));
    // Both have to be readable: a good table with a bad variant is dropped too, levels stays empty
    // and the type stays ADDITION. The builders still go on and build the scene; contentReadable
    // carries the failure to the template.
    if (levels && type) {
        c.levels = *levels;
        c.type = *type;
    } else {
        Log_Unreadable_Level_Table("fruit game");
        c.texts.contentReadable = false;
    }
    // Taken from the constant in both cases, since levels is empty when the content is unreadable.
    c.texts.levelCount = Fruity_Numbers_Rules::LEVEL_COUNT;
    return c;
}

// A sprite drawn `size` world units across (its height follows its shape).
SpriteRenderer* AddSprite(GameObject* parent, const std::string& name,
                          const std::shared_ptr<Sprite>& sprite, float size, int order,
                          Vector3 at = {}) {
    // The picture gets its own child object because the scale is set there; colliders, captions
    // and scripts on the parent keep plain world units.
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>(sprite);
    sr->sortingOrder = order;
    // A missing sprite or one of zero width skips the division and keeps its scale. Otherwise one
    // factor serves both axes: a sprite 4.6 units wide drawn at 2.3 gets 0.5.
    if (sprite && sprite->size().x > 0) {
        const float k = size / sprite->size().x;
        go->transform()->SetLocalScale({k, k, 1});
    }
    return sr;
}

TextMesh* AddCaption(GameObject* parent, const std::string& name, const std::string& text,
                     float height, Vector3 at, Color color) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(at);
    auto* t = go->AddComponent<TextMesh>(text);
    t->characterSize = height;
    t->color = color;
    t->bold = true;
    // The sorting orders set for this world run from back to front: backdrop -10, splashes -5,
    // fruit 1, disc 2, halves 3, captions 4, spark 6, words 7, knife trail 8, finger 9. A new
    // picture has to find its place in this row.
    t->sortingOrder = 4;
    return t;
}

// The camera 10 units back, the bundle's backdrop filling the view behind everything, and the
// template's canvas backdrop put away so the world shows through.
Camera* SetUpWorld(const AssetBundle* b) {
    // This has to run after the template has built the canvas, or there is no Canvas/Background to
    // find and the world stays covered.
    if (GameObject* bg = GameObject::Find("Canvas/Background")) bg->SetActive(false);
    Camera* cam = Set_Up_World_Camera({0, 0}, 5, Color{0.53f, 0.81f, 0.98f, 1});
    GameObject* backdrop = GameObject::Create("Backdrop");
    backdrop->transform()->SetPosition({0, 0, 5});
    auto sprite = Load_Bundle_Sprite(b, "Sprites/background.png");
    auto* sr = backdrop->AddComponent<SpriteRenderer>(sprite);
    sr->sortingOrder = -10;
    if (sprite && sprite->size().x > 0) {
        // The larger factor covers the view both ways and lets the other side run over: a 10 by 10
        // sprite gets 1.9 for the width against 1.08 for the height. The smaller factor would
        // leave strips of the camera's colour.
        const float k = std::max(19.0f / sprite->size().x, 10.8f / sprite->size().y);
        backdrop->transform()->SetLocalScale({k, k, 1});
    }
    return cam;
}

Prefab Knife_Template(const AssetBundle* b, bool inMenu) {
    Prefab knife = Prefab::Create("Knife");
    GameObject* go = knife.root();
    go->SetTag(Trainee_FruityNumbers_Tags::SWIPE);
    // Kinematic, so gravity and contacts don't move the knife. Its collider is a trigger, which
    // reports an overlap without pushing, so touching a fruit doesn't bend the fruit's flight.
    go->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    go->AddComponent<CircleCollider2D>(0.35f)->isTrigger = true;
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    trail->startWidth = 0.28f;
    trail->endWidth = 0;
    trail->startColor = Color{1, 1, 1, 0.95f};
    trail->endColor = Color{0.7f, 0.9f, 1, 0};
    trail->numCapVertices = 4;
    trail->sortingOrder = 8;
    auto* impact = go->AddComponent<AudioSource>(Load_Bundle_Sound(b, "Sounds/knife.ogg"));
    impact->playOnAwake = false;
    // The menu's class derives from the game's and only sets _playSfx in its constructor, so one
    // base pointer wires either knife.
    Trainee_FruityNumbers_Knife* k = inMenu ? go->AddComponent<Trainee_FruityNumbers_Ui_Knife>()
                                            : go->AddComponent<Trainee_FruityNumbers_Knife>();
    k->zPos = 10;
    k->_trail = trail;
    k->_impact = impact;
    return knife;
}

// Two halves of `sprite` flying apart and falling.
Prefab Halves_Template(const std::shared_ptr<Sprite>& sprite, const std::string& name) {
    Prefab halves = Prefab::Create(name + "Sliced");
    // Without a picture the prefab is a bare root, and callers can still store it like the others.
    if (!sprite) return halves;
    const Rect r = sprite->rect();
    // Measured on the whole sprite, not on a half, so the two halves together are kFruitSize
    // across.
    const float k = kFruitSize / sprite->size().x;
    for (int side = 0; side < 2; ++side) {
        // Each half takes its side of the sprite's rectangle, counted from r.x because the sprite
        // may be part of a larger texture. The pivot lies on the cut edge, x 1 for the left half
        // and 0 for the right, so both start at the same point and meet along the cut.
        auto half = Sprite::Create(
            sprite->texture(),
            Rect(r.x + r.width * 0.5f * static_cast<float>(side), r.y, r.width * 0.5f, r.height),
            {side == 0 ? 1.0f : 0.0f, 0.5f});
        GameObject* go =
            GameObject::Create(side == 0 ? "Left" : "Right", halves.root()->transform());
        go->transform()->SetLocalScale({k, k, 1});
        go->AddComponent<SpriteRenderer>(half)->sortingOrder = 3;
        // The halves get no body or collider here, so the knife and the fall zone have nothing to
        // overlap; Fruity_Flying_Piece holds their motion, mirrored left and right.
        auto* fly = go->AddComponent<Fruity_Flying_Piece>();
        fly->velocity = {side == 0 ? -2.2f : 2.2f, 1.5f};
        fly->gravity = 9.81f;
        fly->spin = side == 0 ? 160.0f : -160.0f;
    }
    return halves;
}

Prefab Sprite_Template(const std::string& name, const std::shared_ptr<Sprite>& sprite, float size,
                       int order) {
    Prefab p = Prefab::Create(name);
    AddSprite(p.root(), "Look", sprite, size, order);
    return p;
}

// Templates made once in BuildPlay and handed to each fruit kind, so the kinds share the same
// effects.
struct Effects {
    std::vector<Prefab> splashes, words;
    Prefab spark, finger;
};

Effects Make_Effects(const AssetBundle* b) {
    Effects e;
    for (int i = 0; i < 3; ++i) {
        Prefab splash = Prefab::Create("Splash");
        SpriteRenderer* sr = AddSprite(
            splash.root(), "Look",
            Load_Bundle_Sprite(b, "Sprites/splash" + std::to_string(i) + ".png"), 2.2f, -5);
        sr->color = Color{1, 1, 1, 0.85f};
        auto* fade = splash.root()->AddComponent<Trainee_FruityNumbers_Splashes>();
        fade->_mySprite = sr;
        e.splashes.push_back(splash);

        Prefab word = Sprite_Template(
            "Word", Load_Bundle_Sprite(b, "Sprites/word" + std::to_string(i) + ".png"), 2.8f, 7);
        auto* fly = word.root()->AddComponent<Fruity_Flying_Piece>();
        fly->velocity = {0, 1.2f};
        e.words.push_back(word);
    }
    e.spark = Sprite_Template("SliceFx", Load_Bundle_Sprite(b, "Sprites/spark.png"), 1.8f, 6);
    // The picture hangs right of and below the root, so the hand stands beside the spot where the
    // prefab is placed instead of covering it.
    e.finger = Prefab::Create("PointingHand");
    AddSprite(e.finger.root(), "Look", Load_Bundle_Sprite(b, "Sprites/finger.png"), 1.3f, 9,
              {0.5f, -1.0f, 0});
    return e;
}

Prefab Fruit_Template(int kind, const std::shared_ptr<Sprite>& sprite,
                      const std::shared_ptr<Sprite>& disc, const Effects& fx) {
    Prefab fruit = Prefab::Create("Fruit");
    GameObject* go = fruit.root();
    go->SetTag(Trainee_FruityNumbers_Tags::APPLE);
    // Heavier and floatier than a plain body: the throw's impulse of 11 or 12 lifts the fruit to
    // the upper part of the screen and keeps it in the air about four and a half seconds, time
    // enough for a young child to find the number and swipe.
    auto* rb = go->AddComponent<Rigidbody2D>();
    // An impulse of 12 on mass 1.5 gives 8 units a second. Against a gravity of 9.81 x 0.35, about
    // 3.43, the fruit climbs some 9.3 units, from the spawn height of -6 to about 3.3, and is back
    // after about 4.7 seconds. A change to mass or gravity scale moves both figures, and the
    // flight has to stay shorter than the _phaseDelaytime of 5 set in BuildPlay.
    rb->SetMass(1.5f);
    rb->SetGravityScale(0.35f);
    // The radius is 1.035 against a picture half-width of 1.15, so a swipe through an empty corner
    // of the picture misses.
    go->AddComponent<CircleCollider2D>(kFruitSize * 0.45f)->isTrigger = true;
    AddSprite(go, "Look", sprite, kFruitSize, 1);
    AddSprite(go, "Disc", disc, 0.85f, 2, {0, -0.15f, -0.1f});
    auto* script = go->AddComponent<Tarinee_FruityNumbers_Fruit_Script>();
    // The number starts empty because the template serves each fruit of its kind; the script
    // reaches the text through _myNumberTxt.
    script->_myNumberTxt =
        AddCaption(go, "Number", "", 0.55f, {0, -0.15f, -0.2f}, Color{0.16f, 0.2f, 0.33f, 1});
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.3f;
    trail->startWidth = 0.5f;
    trail->startColor = Color{1, 1, 1, 0.35f};
    trail->endColor = Color{1, 1, 1, 0};
    script->_trail = trail;
    script->_slicedFruit = Halves_Template(sprite, "Fruit" + std::to_string(kind));
    script->_SlicedFx = fx.spark;
    script->_splashes = fx.splashes;
    script->_words = fx.words;
    script->_finger = fx.finger;
    return fruit;
}

Prefab Combo_Template(const std::string& name, const std::shared_ptr<Sprite>& sprite) {
    Prefab p = Prefab::Create(name, true);
    // The box set below is as large as ComboPanel in BuildPlay, so the two sizes belong together.
    // The picture keeps its shape inside it and lets presses through.
    auto* img = p.root()->AddComponent<Image>();
    img->sprite = sprite;
    img->preserveAspect = true;
    img->raycastTarget = false;
    p.root()->GetComponent<RectTransform>()->sizeDelta = {700, 260};
    return p;
}

Text* Hud_Label(ui::Parent parent, const std::string& name, const std::string& text, float size,
                Vector2 at, Vector2 box) {
    return Game_Label(parent, name, text, size, at, box);
}

// Builds the play scene around one Tarinee_FruityNumbers_Manager. The bundle is read first because
// its texts feed the template, the template comes next because it makes the canvas, board and
// shared panels, and the rest creates the game's own objects and stores them in the manager's
// fields.
void BuildPlay(Scene& scene) {
    Bundle_Content c = ReadBundle(scene);
    Game_Play_Scene play = Build_Game_Play_Scene(c.texts);
    const AssetBundle* b = c.bundle.get();
    Camera* cam = SetUpWorld(b);
    play.instruction->text = Load_Bundle_Text(b, "Texts/instruction.txt");
    play.instruction->fontSize = 44;
    play.instruction->rectTransform()->anchoredPosition = {0, 262};

    auto* m = play.canvas->gameObject()->AddComponent<Tarinee_FruityNumbers_Manager>();
    m->_equationType = c.type;
    m->gameOverMan = play.manager;
    m->_listOfResults = c.levels;
    // The next question waits until the last fruit of the wave has fallen out.
    m->_phaseDelaytime = 5.0f;
    m->_audio = Add_Effects_Player(play.canvas->gameObject());
    m->_SplatterSfx = Load_Bundle_Sound(b, "Sounds/splatter.ogg");
    m->_buzzerSfx = Load_Bundle_Sound(b, "Sounds/buzzer.ogg");
    m->_PopupSfx = Load_Bundle_Sound(b, "Sounds/pop.ogg");
    m->_startComboSfx = Load_Bundle_Sound(b, "Sounds/combo.ogg");
    for (int i = 0; i < 3; ++i)
        m->_successSfx.push_back(
            Load_Bundle_Sound(b, "Sounds/praise" + std::to_string(i) + ".ogg"));
    m->_knife = Knife_Template(b, false);
    m->_cameraShake = cam->gameObject()->AddComponent<Tarinee_FruityNumbers_CameraShake>();

    // The equation, on a card at the top where the eye goes first.
    Image* card =
        ui::MakeImage(play.board, "EquationCard", Load_Bundle_Sprite(b, "Sprites/card.png"),
                      {0, 420}, {620, 170}, false);
    card->raycastTarget = false;
    m->_arithmeticprocessTxt = Hud_Label(card, "Equation", "", 110, {0, 0}, {600, 160});
    m->_scoretxt = Hud_Label(play.board, "Score", "0", 70, {-620, 470}, {260, 110});
    m->_scoretxt->gameObject()->SetActive(false);

    // Three leaves of health in a row that starts at the right; the left one goes first.
    auto* leaves = play.board->AddComponent<Trainee_FruityNumbers_LeafController>();
    auto leaf = Load_Bundle_Sprite(b, "Sprites/leaf.png");
    // The leaves stand at x 580, 690 and 800, so entry 0 of _leafs is the leftmost. The list order
    // has to follow the screen order for health to go from the left.
    for (int i = 0; i < 3; ++i) {
        Image* img = ui::MakeImage(play.board, "Leaf" + std::to_string(i), leaf,
                                   {580.0f + 110.0f * static_cast<float>(i), 470}, {110, 110});
        img->raycastTarget = false;
        leaves->_leafs.push_back(img->gameObject());
    }
    m->_leafController = leaves;

    // The combo displays appear in the middle of the board.
    GameObject* combo = ui::MakeObject(play.board, "ComboPanel", {0, 120}, {700, 260});
    m->_comboPanel = combo;
    m->_smallComboSprite =
        Combo_Template("SmallCombo", Load_Bundle_Sprite(b, "Sprites/combo_small.png"));
    m->_miduimComboSprite =
        Combo_Template("MediumCombo", Load_Bundle_Sprite(b, "Sprites/combo_medium.png"));
    m->_bigComboSprite = Combo_Template("BigCombo", Load_Bundle_Sprite(b, "Sprites/combo_big.png"));

    // Where the fruits are thrown from: below the screen, each leaning a little toward the
    // middle, so that fruits of one wave stay apart through their whole flight.
    GameObject* points = GameObject::Create("SpawnPoints");
    const float xs[] = {-5.5f, -2, 2, 5.5f};
    for (int i = 0; i < 4; ++i) {
        GameObject* p = GameObject::Create("Point" + std::to_string(i), points->transform());
        p->transform()->SetPosition({xs[i], -6, 0});
        // The angle in degrees equals x. At -5.5 the point turns clockwise and its up direction
        // leans right, at 5.5 it turns the other way and leans left. With the sign flipped the
        // outer fruits would fly away from the middle.
        p->transform()->SetRotation(Quaternion::Euler(0, 0, xs[i] * 1.0f));
        m->_spawnPoints.push_back(p->transform());
    }
    const Effects fx = Make_Effects(b);
    auto disc = Load_Bundle_Sprite(b, "Sprites/disc.png");
    for (int i = 0; i < kFruitKinds; ++i)
        m->_tableOfFruits.push_back(Fruit_Template(
            i, Load_Bundle_Sprite(b, "Sprites/fruit" + std::to_string(i) + ".png"), disc, fx));

    // The zone below the screen that catches the fruits nobody sliced.
    GameObject* zone = GameObject::Create("FallZone");
    zone->transform()->SetPosition({0, -8.5f, 0});
    // The box spans y -9.5 to -7.5 and x -20 to 20. A fruit at its spawn point reaches down to -6
    // - 1.035, about -7.04, so it starts clear of the zone. Raising the zone, lowering the points
    // or enlarging the fruit by half a unit would catch fruits as they appear.
    zone->AddComponent<BoxCollider2D>(Vector2{40, 2})->isTrigger = true;
    zone->AddComponent<Trainee_FruityNumbers_Target>()->_gameMan = m;

    // The tutorial's explanation, spoken; a press anywhere starts the wave.
    // Over the whole screen, under the template's panels (pause, results).
    Image* tutorial = ui::MakePanel(play.canvas, "TutorialPanel", Color{0, 0, 0, 0.45f});
    // Later siblings are drawn on top, so the place right after the board covers the board and
    // stays below the panels that follow it.
    tutorial->transform()->SetSiblingIndex(play.board->transform()->GetSiblingIndex() + 1);
    tutorial->raycastTarget = false;
    Image* tcard = ui::MakeImage(tutorial, "Card", Load_Bundle_Sprite(b, "Sprites/card.png"),
                                 {0, -60}, {1200, 420}, false);
    tcard->raycastTarget = false;
    Hud_Label(tcard, "Text", Load_Bundle_Text(b, "Texts/tutorial.txt"), 54, {0, 30}, {1100, 260});
    Hud_Label(tcard, "Hint", "اضغط لتبدأ", 44, {0, -150}, {600, 80});
    Speak_When_Shown(tutorial->gameObject(), Load_Bundle_Sound(b, "Sounds/tutorial.ogg"));
    // Hidden once it is wired, so the spoken text waits until the panel is shown.
    tutorial->gameObject()->SetActive(false);
    m->_TutorialPanel = tutorial->gameObject();
    m->_instruction = play.instruction->gameObject();
    // The button is looked up by its path in the template; if the path is not there, _homeBtn
    // stays unset.
    if (Transform* home = play.canvas->transform()->Find("PausePanel/Card/HomeBtn"))
        m->_homeBtn = home->gameObject()->GetComponent<Button>();

    // The instruction is spoken as the board appears.
    Speak_When_Shown(play.instruction->gameObject(),
                     Load_Bundle_Sound(b, "Sounds/instruction.ogg"));
}

// A menu fruit: a spinning body with its picture and a caption under it.
template <class Item>
Prefab Menu_Fruit_Template(const std::string& name, const std::shared_ptr<Sprite>& sprite,
                           const std::string& caption, float size, bool wrapped,
                           const Prefab& sliced) {
    Prefab p = Prefab::Create(name);
    GameObject* fruit = p.root();
    // A wrapped item puts the fruit under a plain root and names that root in _parent, so slicing
    // removes the root with it. Unwrapped, the fruit is the root itself and _parent stays empty.
    if (wrapped) fruit = GameObject::Create("Fruit", p.root()->transform());
    auto* rb = fruit->AddComponent<Rigidbody2D>();
    // Without gravity the fruit stays at its place, and without angular drag the spin that the
    // Rotator gives it once at the start does not die down.
    rb->SetGravityScale(0);
    rb->SetAngularDrag(0);
    fruit->AddComponent<CircleCollider2D>(size * 0.45f)->isTrigger = true;
    AddSprite(fruit, "Look", sprite, size, 1);
    auto* item = fruit->AddComponent<Item>();
    item->_slicedBtn = sliced;
    if (wrapped) item->_parent = p.root();
    fruit->AddComponent<Trainee_FruityNumbers_Rotator>()->rb = rb;
    AddCaption(fruit, "Caption", caption, 0.42f, {0, -size * 0.5f - 0.35f, -0.2f}, kGameInk);
    return p;
}

// Builds the menu on the shared template, whose own buttons are switched off in favour of fruits.
// Trainee_FruityNumbers_UiManager receives the fruit templates, their places and the panels; its
// lists are read by position, so the order in which they are filled below matters.
void BuildMenu(Scene& scene) {
    Bundle_Content c = ReadBundle(scene);
    Game_Menu_Scene menu = Build_Game_Menu_Scene(c.texts);
    const AssetBundle* b = c.bundle.get();
    SetUpWorld(b);
    // The fruits are the menu's buttons.
    for (const char* path : {"Cover", "PlayBtn", "OptionsBtn", "HowToPlayBtn", "QuitBtn"})
        if (Transform* t = menu.canvas->transform()->Find(path)) t->gameObject()->SetActive(false);

    GameObject* managerGo = GameObject::Create("FruitMenu");
    auto* fm = managerGo->AddComponent<Trainee_FruityNumbers_UiManager>();
    fm->_typeOfEquation = c.type;
    fm->_gameOverMan = menu.manager;
    fm->_knife = Knife_Template(b, true);
    fm->_knifeSpawner = GameObject::Create("KnifeSpawner")->transform();
    fm->_audio = Add_Effects_Player(managerGo);
    fm->_SplatterSfx = Load_Bundle_Sound(b, "Sounds/splatter.ogg");

    auto fruit = [&](int i) {
        return Load_Bundle_Sprite(b, "Sprites/fruit" + std::to_string(i) + ".png");
    };
    // In the order of the fruit pictures 0 to 3; the templates below pick their halves by these
    // indices.
    const Prefab sliced[] = {
        Halves_Template(fruit(0), "Start"), Halves_Template(fruit(1), "Options"),
        Halves_Template(fruit(2), "BestScore"), Halves_Template(fruit(3), "Exit")};
    // Start is the first on the right, where reading begins; exit sits in the top corner.
    struct Place {
        const char* name;
        Vector3 at;
    };
    const Place places[] = {{"StartPlace", {4.6f, -0.6f, 0}},
                            {"OptionsPlace", {1.5f, -2.0f, 0}},
                            {"BestScorePlace", {-1.6f, -0.6f, 0}}};
    GameObject* placesGo = GameObject::Create("MenuFruits");
    std::vector<Transform*> at;
    for (const Place& p : places) {
        GameObject* go = GameObject::Create(p.name, placesGo->transform());
        go->transform()->SetPosition(p.at);
        // Entry i here is the place of entry i in _listOfBtn: start, options, best score.
        // Reordering one list without the other would bring a fruit back at another one's place.
        fm->_listOfBtnPosition.push_back(go->transform());
        at.push_back(go->transform());
    }
    fm->_listOfBtn = {Menu_Fruit_Template<Trainee_FruityNumbers_StartGame>(
                          "StartFruit", fruit(0), "ابدأ", 2.4f, true, sliced[0]),
                      Menu_Fruit_Template<Trainee_FruityNumbers_Settings>(
                          "OptionsFruit", fruit(1), "الإعدادات", 1.7f, false, sliced[1]),
                      Menu_Fruit_Template<Trainee_FruityNumbers_BestScore>(
                          "BestScoreFruit", fruit(2), "أفضل نتيجة", 1.7f, true, sliced[2])};
    // These are the first copies, each a child of its place. The templates stay in _listOfBtn,
    // from which a sliced fruit can be made again.
    for (size_t i = 0; i < at.size(); ++i)
        Instantiate(fm->_listOfBtn[i].root(), at[i]->position(), Quaternion::identity(), at[i]);
    // How to play and exit are placed once and have no entry in _listOfBtn, so Bring_Back has no
    // index for them. How to play also gets an empty prefab in place of halves.
    Prefab how = Menu_Fruit_Template<Trainee_FruityNumbers_HowToPlay>(
        "HowToPlayFruit", fruit(4), "كيف ألعب؟", 1.7f, false, Prefab());
    Instantiate(how.root(), Vector3{-4.7f, -2.0f, 0}, Quaternion::identity(),
                placesGo->transform());
    Prefab exit = Menu_Fruit_Template<Trainee_FruityNumbers_ExitGame>("ExitFruit", fruit(3), "خروج",
                                                                      1.2f, false, sliced[3]);
    Instantiate(exit.root(), Vector3{7.4f, 3.2f, 0}, Quaternion::identity(), placesGo->transform());

    // The best score, shown by its fruit and closed by the next press.
    Transform* root = menu.canvas->transform();
    Image* bestDim = ui::MakePanel(root, "FruitBestScorePanel", Color{0, 0, 0, 0.45f});
    Image* bestCard = ui::MakeImage(bestDim, "Card", Load_Bundle_Sprite(b, "Sprites/card.png"),
                                    {0, 0}, {800, 460}, false);
    Hud_Label(bestCard, "Title", "أفضل نتيجة", 64, {0, 120}, {700, 100});
    fm->_bestScoreTxt = Hud_Label(bestCard, "Value", "0", 120, {0, -40}, {500, 170});
    bestDim->gameObject()->SetActive(false);
    GameObject* bestPanel = bestDim->gameObject();
    // The pointer is captured by value because the callback runs after BuildMenu has returned and
    // its locals are gone.
    menu.back->Add_Panel(bestPanel, [bestPanel] { bestPanel->SetActive(false); });

    // A panel that is not found gives null and still takes its entry, so the positions of the
    // others do not shift.
    auto panel = [&](const char* path) {
        Transform* t = root->Find(path);
        return t ? t->gameObject() : nullptr;
    };
    for (const char* path : {"ChoiceModePanel", "LevelSelectPanel", "OptionsPanel", "InfoPanel"})
        fm->_listOFPanels.push_back(panel(path));
    // This has to be entry 4, after the four template panels above, since the manager's list keeps
    // the best score there. The template's own BestScorePanel follows as entry 7.
    fm->_listOFPanels.push_back(bestDim->gameObject());
    for (const char* path : {"HowToPlayPanel", "LoadingPanel", "BestScorePanel"})
        fm->_listOFPanels.push_back(panel(path));

    // What to do, spoken as the menu opens.
    Text* hint = Hud_Label(root, "Hint", Load_Bundle_Text(b, "Texts/menu_hint.txt"), 50, {0, -470},
                           {1300, 90});
    Speak_When_Shown(hint->gameObject(), Load_Bundle_Sound(b, "Sounds/menu_hint.ogg"));
    // Under the panels: an open panel's dim covers the hint as it covers the fruits.
    if (Transform* first = root->transform()->Find("ChoiceModePanel"))
        hint->transform()->SetSiblingIndex(first->GetSiblingIndex());
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::fruit_cutting {

void RegisterScenes() {
    // Hands over the two builders and a reset; no scene is built here. The tutorial flag and key
    // are static and outlive the scenes, so without the reset the values of an earlier run would
    // carry over into the next.
    Register_Game_Scenes("fruit_cutting", BuildMenu, BuildPlay, [] {
        Tarinee_FruityNumbers_Manager::ResetStatics();
        Trainee_FruityNumbers_UiManager::istutorial = false;
        Trainee_FruityNumbers_UiManager::key.clear();
    });
}

}  // namespace rubo::minigames::fruit_cutting
