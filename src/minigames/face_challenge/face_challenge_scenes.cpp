/*
 * Builds the menu and play scenes from the game's bundle and wires the stage activities to the
 * component that runs them. Both builders read the bundle first, build the shared template, hide
 * its background and set up a world camera with a tiled quad behind. BuildPlay then creates the
 * game manager, its clocks and one object a pack, and fills only the played pack with its three
 * stages. The references stored on the manager are how the running game reaches the word, eyebrow
 * and drawing parts.
 */
#include "minigames/face_challenge/face_challenge_scenes.h"

#include "minigames/elements/connect_dots_board.h"
#include "minigames/elements/words_completer_view.h"
#include "minigames/face_challenge/face_challenge_layout.h"
#include "minigames/face_challenge/face_challenge_rules.h"
#include "minigames/face_challenge/game_000440_game_manager.h"
#include "minigames/framework/content_frame.h"
#include "minigames/framework/game_bundle.h"
#include "minigames/framework/game_labels.h"
#include "minigames/framework/game_scene_template.h"
#include "minigames/quiz_activities/quiz_rules.h"
#include "minigames/quiz_activities/slide_answer_activity.h"
#include "platform/engine/engine_all.h"

namespace rubo {

using namespace engine;
namespace Layout = Face_Challenge_Layout;

namespace {

// Passing Parse_Packs here means that c.levels in both builders holds packs that have already
// passed the table's checks.
auto ReadBundle(Scene& scene) {
    return Read_Game_Bundle_With_Levels(scene, "face challenge", Face_Challenge_Rules::Parse_Packs);
}

std::shared_ptr<Sprite> Picture(const AssetBundle* b, const std::string& name) {
    return Load_Bundle_Sprite(b, Quiz_Rules::Picture_Entry(name));
}

// A picture of the bundle as a texture that repeats over a surface.
std::shared_ptr<Texture2D> Texture(const AssetBundle* b, const std::string& name) {
    auto sprite = Picture(b, name);
    // A missing picture gives a null texture, which callers store as it is.
    if (!sprite || !sprite->texture()) return nullptr;
    // The wrap mode is set on the sprite's own texture, not on a copy. Without repeat, the scale
    // above 1 and the growing offset of the backdrop would run past the texture's edge.
    sprite->texture()->wrapMode = TextureWrapMode::Repeat;
    return sprite->texture();
}

// A textured quad behind everything, its texture tiled over the camera's view.
MeshRenderer* Backdrop(const std::string& name, std::shared_ptr<Texture2D> texture) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({0, 0, 5});
    // The quad covers a 16:9 view exactly: 2 x 5.4 = 10.8 units high and 10.8 x 16 / 9 = 19.2
    // wide.
    go->transform()->SetLocalScale(
        {2 * Layout::CAMERA_HALF_HEIGHT * 16 / 9, 2 * Layout::CAMERA_HALF_HEIGHT, 1});
    auto* quad = go->AddComponent<MeshRenderer>(PrimitiveType::Quad, Color::white());
    quad->shading = Shading::Unlit;
    quad->texture = std::move(texture);
    // The two counts keep the tiles nearly square: 19.2 / 6 = 3.2 units wide and 10.8 / 3.4, about
    // 3.18, high.
    quad->textureScale = {6, 3.4f};
    quad->sortingOrder = -10;
    return quad;
}

// The template's canvas background is switched off so that the backdrop quad in the world can be
// seen; a template without one is left alone.
void Hide_Template_Background() {
    if (GameObject* bg = GameObject::Find("Canvas/Background")) bg->SetActive(false);
}

void BuildMenu(Scene& scene) {
    auto c = ReadBundle(scene);
    Build_Game_Menu_Scene(c.texts);
    Hide_Template_Background();
    // The game has levels only.
    if (GameObject* infinite = GameObject::Find("Canvas/ChoiceModePanel/Card/InfiniteBtn"))
        infinite->SetActive(false);
    Set_Up_World_Camera({0, 0}, Layout::CAMERA_HALF_HEIGHT, Color{0.99f, 0.93f, 0.8f, 1});
    auto* menu = GameObject::Create("MenuBackground")->AddComponent<Game_000440_MainMenu>();
    // The menu component moves this quad's texture offset each frame, so it needs the renderer
    // itself and not just the texture.
    menu->mat = Backdrop("Backdrop", Texture(c.bundle.get(), "tile_menu"));
}

// Stage 0: the word to complete under its picture.
Words_Completer_Manager* Build_Word_Stage(GameObject* stage, const Face_Pack& pack,
                                          const AssetBundle* b) {
    Words_Completer_Manager* words = Build_Words_Completer(stage);
    words->suggestedWord = pack.word;
    words->suggestedSprite = Picture(b, pack.picture);
    words->lettersIndexsToRemove.assign(pack.emptyPlaces.begin(), pack.emptyPlaces.end());
    words->lettersSuggCount = 6;
    // The game's own clock shows the time.
    if (words->timerBar) words->timerBar->SetActive(false);
    // Both references are cleared as well as the bar hidden, so the completer keeps no hold on a
    // clock display that this game does not use.
    words->timerBar = nullptr;
    words->timerFilledImg = nullptr;
    return words;
}

// Stage 1: the face without its eyebrows, the place they go and the options to drag there.
SldieAnswer_MasterClass* Build_Eyebrows_Stage(GameObject* stage, const Face_Pack& pack,
                                              const AssetBundle* b) {
    // The face does not take pointer hits, so it cannot block the dragging of options across it.
    ui::MakeImage(stage, "Face", Picture(b, "face"), Layout::FACE,
                  {Layout::EYEBROWS_FACE_SIDE, Layout::EYEBROWS_FACE_SIDE})
        ->raycastTarget = false;
    auto* master = stage->AddComponent<SldieAnswer_MasterClass>();
    Image* area = ui::MakeImage(stage, "DropArea", Picture(b, "eyebrows_place"),
                                Layout::EYEBROWS_AREA, {230, 115});
    area->raycastTarget = false;
    // The activity gets the area's transform as its drop target; the image itself ignores the
    // pointer.
    master->dropAreaTransform = area->transform();
    // Options are placed from right to left, 360 units apart and centred: three lie at x = 360, 0
    // and -360, two at 180 and -180. The table's order therefore reads from the right.
    for (size_t k = 0; k < pack.eyebrows.size(); ++k) {
        Image* frame = ui::MakeImage(stage, "Option" + std::to_string(k), Picture(b, "frame"),
                                     Layout::Eyebrows_Option(k, pack.eyebrows.size()), {300, 170});
        ui::MakeImage(frame, "Picture", Picture(b, pack.eyebrows[k].picture), {}, {230, 115})
            ->raycastTarget = false;
        // The draggable component sits on the frame, and the picture inside ignores the pointer,
        // so a press on the eyebrows reaches the frame and both move together.
        auto* option = frame->gameObject()->AddComponent<SlideAnswer_Game_Suggestion>();
        option->slideAnswerMasterClass = master;
        option->isRightAnswer = pack.eyebrows[k].isRightAnswer;
    }
    // The game judges a dropped pair at once: the confirm button is never shown.
    Button* confirm = ui::MakeButton(stage, "ConfirmBtn", std::shared_ptr<Sprite>(), {}, {1, 1});
    confirm->gameObject()->SetActive(false);
    // The hidden button must still exist: the game manager polls its interactable flag in Update
    // and judges the dropped pair when it finds it set.
    master->confirmBtn = confirm;
    return master;
}

FM_Connect_Dots_Manager* Build_Drawing(GameObject* world, const Face_Pack& pack,
                                       const AssetBundle* b) {
    Connect_Dots_Look look;
    look.dot = Picture(b, "dot");
    look.mark = Picture(b, "dot_mark");
    look.pen = Picture(b, "pen");
    look.lastPoint = Picture(b, "pen_last");
    look.checkedPoint = Picture(b, "pen_checked");
    look.hand = Picture(b, "hand");
    // The dots become children of the world object, so their table coordinates are relative to
    // wherever the caller has placed it.
    FM_Connect_Dots_Manager* dots = Build_Connect_Dots(world->transform(), pack.dots, look);
    return dots;
}

void BuildPlay(Scene& scene) {
    auto c = ReadBundle(scene);
    Game_Play_Scene play = Build_Game_Play_Scene(c.texts);
    // A borrowed pointer: c holds the bundle and lives until the end of this function, as the
    // helpers below need.
    const AssetBundle* b = c.bundle.get();
    // The template is already built at this point, so unreadable content leaves a bare play scene
    // without a game manager. The check for empty levels also protects the modulo below from
    // dividing by zero.
    if (!c.texts.contentReadable || c.levels.empty()) return;
    Hide_Template_Background();
    Camera* camera =
        Set_Up_World_Camera({0, 0}, Layout::CAMERA_HALF_HEIGHT, Color{1, 0.95f, 0.75f, 1});

    auto* game = play.canvas->gameObject()->AddComponent<Game_000440_GameManager>();
    game->gameOverMan = play.manager;
    game->backgroundCamera = camera;
    // Entry i of the camera colours, tiles, clocks and stages belongs to stage i; Show_Stage and
    // Change_Background index them all with the same number.
    game->cameraColors = {Color{1, 0.95f, 0.75f, 1}, Color{0.85f, 0.96f, 0.82f, 1},
                          Color{0.83f, 0.91f, 1, 1}};
    game->correctCol = Color{0.55f, 0.88f, 0.55f, 1};
    game->wrongCol = Color{1, 0.6f, 0.6f, 1};
    // The order must match Clock_Colour_Index: entry 0 for plenty of time, 1 for half or less, 2
    // for a quarter or less.
    game->timerStageColors = {Color{0.26f, 0.63f, 0.28f, 1}, Color{0.98f, 0.66f, 0.1f, 1},
                              Color{0.9f, 0.22f, 0.2f, 1}};
    for (size_t i = 0; i < 3; ++i) game->tilingImgs[i] = Texture(b, "tile_" + std::to_string(i));
    game->bg_Cube_Rend = Backdrop("Backdrop", game->tilingImgs[0]);
    game->totalTime = Face_Challenge_Rules::TOTAL_TIME;

    // One clock a stage on one face, in the top corner where reading starts.
    Image* clockFace =
        ui::MakeImage(play.canvas, "ClockFace", Picture(b, "clock"), {820, 430}, {130, 130});
    clockFace->raycastTarget = false;
    // The three clocks lie on the same spot, and Show_Stage keeps only the current stage's one
    // active.
    for (size_t i = 0; i < 3; ++i) {
        Image* clock = ui::MakeImage(clockFace, "Clock" + std::to_string(i),
                                     Picture(b, "clock_fill"), {}, {104, 104});
        clock->raycastTarget = false;
        clock->type = Image::Type::Filled;
        clock->fillMethod = Image::FillMethod::Radial360;
        clock->fillOrigin = 2;
        game->timerImgs[i] = clock;
    }

    const std::string instructions[] = {Load_Bundle_Text(b, "Texts/stage_0.txt"),
                                        Load_Bundle_Text(b, "Texts/stage_1.txt"),
                                        Load_Bundle_Text(b, "Texts/stage_2.txt")};
    auto* master = GameObject::Create("Packs")->AddComponent<Game_000440_GameMaster>();
    // An index past the table wraps round: with 4 packs, index 5 plays pack 1.
    // Game_000440_GameMaster picks the pack to show by the same modulo, so the two must stay in
    // step.
    const size_t level = static_cast<size_t>(Game_Over_Manager::levelIndex) % c.levels.size();
    for (size_t p = 0; p < c.levels.size(); ++p) {
        GameObject* pack = ui::MakeObject(play.board, "Pack" + std::to_string(p), {}, {1920, 900});
        // Packs that are not played still get an empty object, which keeps levelsPack as long as
        // the table and its indices equal to the level numbers.
        master->levelsPack.push_back(pack);
        if (p != level) continue;
        const Face_Pack& data = c.levels[p];
        GameObject* world = GameObject::Create("Drawing" + std::to_string(p));
        // The world object is placed at the drawing's centre before the dots are built under it.
        world->transform()->SetPosition({Layout::DRAWING_CENTRE.x, Layout::DRAWING_CENTRE.y, 0});
        for (size_t s = 0; s < 3; ++s) {
            GameObject* stage = ui::MakeObject(pack, "Stage" + std::to_string(s), {}, {1920, 900});
            Text* say =
                Game_Label(stage, "Instruction", instructions[s], 58, {0, 480 - 40}, {1300, 110});
            Speak_When_Shown(say->gameObject(),
                             Load_Bundle_Sound(b, "Sounds/stage_" + std::to_string(s) + ".ogg"));
            game->levels[s] = stage;
        }
        game->wordsCompleteMan = Build_Word_Stage(game->levels[0].get(), data, b);
        game->sliderGameMaster = Build_Eyebrows_Stage(game->levels[1].get(), data, b);
        game->confirmBtn = game->sliderGameMaster->confirmBtn;
        game->connectDotsMan = Build_Drawing(world, data, b);
        // The drawing lies outside the canvas, so hiding the stage object would not hide it; this
        // entry lets Show_Stage switch both together.
        game->worldOfLevels[2] = world;
        // Turns the drawing's world centre into board coordinates, at 100 canvas units a world
        // unit: y = -0.5 x 100 - (-40) = -10. The full face then lies over the dots, and must
        // follow if either centre changes.
        const Vector2 face{Layout::DRAWING_CENTRE.x * 100 - Layout::BOARD_CENTRE.x,
                           Layout::DRAWING_CENTRE.y * 100 - Layout::BOARD_CENTRE.y};
        Image* full = ui::MakeImage(game->levels[2].get(), "FullFace", Picture(b, "full_face"),
                                    face, {Layout::FACE_SIDE, Layout::FACE_SIDE});
        full->raycastTarget = false;
        full->type = Image::Type::Filled;
        full->fillMethod = Image::FillMethod::Vertical;
        // The picture starts empty and inactive; Final_Routine activates it and raises the fill to
        // 1.
        full->fillAmount = 0;
        full->gameObject()->SetActive(false);
        game->fullFaceImg = full;
    }
    // Each stage carries its own instruction label, so the template's shared one is blanked.
    play.instruction->text = "";
}

}  // namespace

}  // namespace rubo

namespace rubo::minigames::face_challenge {

void RegisterScenes() {
    Register_Game_Scenes("face_challenge", BuildMenu, BuildPlay);
}

}  // namespace rubo::minigames::face_challenge
