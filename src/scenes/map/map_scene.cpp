/*
 * Builds the level map at run time from the parsed node table: a strip of full-screen chunks laid
 * right to left, each with its road, path dots and level nodes. BuildMapScene makes the shared
 * managers and the episode panel first, because BuildNode wires them into the nodes it makes. A
 * tap then takes one of three ways by category: a video component, the mascot episode player, or
 * the download-or-play component for the rest. Progress_Manager receives the nodes in table order,
 * plus the first and last node of each chunk, so lists and table must keep the same order.
 */
#include "scenes/map/map_scene.h"

#include <iterator>
#include <string>
#include <vector>

#include "content/bundle_handler.h"
#include "content/content_items.h"
#include "content/content_items_gate.h"
#include "content/storage_manager.h"
#include "map/character_episode_player.h"
#include "map/data/map_nodes.h"
#include "map/map_element_level.h"
#include "map/progress_manager.h"
#include "map/video_element_level.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/ui/ui_all.h"
#include "scenes/map/map_road.h"
#include "scenes/templates/alert_panel_template.h"
#include "scenes/templates/dictionary_template.h"
#include "scenes/templates/menu_widgets.h"
#include "scenes/templates/reward_panels_template.h"
#include "scenes/templates/scene_basics.h"
#include "scenes/templates/tutorial_template.h"
#include "shell/back_key.h"
#include "shell/constants.h"
#include "shell/sounds.h"
#include "shell/ui/ui_handler.h"

namespace rubo::scenes {

using namespace engine;

namespace {

// One chunk is exactly the canvas's reference size, so these two values set the screen layout as
// well as the strip's width, the road pictures and the scroll offset.
constexpr float kChunkWidth = 1920, kChunkHeight = 1080;
// The landscape each chunk picture (map_chunk_N) is drawn on, which colours its road; the last
// picture, the end of the path, is the first's meadow dressed for a party.
constexpr int kChunkLandscapes[] = {0, 1, 2, 3, 4, 0};
// Chunk numbers wrap by this count, for the picture and its landscape alike: chunk 7 takes picture
// map_chunk_1 and landscape 1. A new picture therefore needs its entry in the array above, or the
// wrap never reaches it.
constexpr int kChunkPictures = static_cast<int>(std::size(kChunkLandscapes));
const Color kInk{0.16f, 0.2f, 0.33f, 1};

// Picks the picture a node's button starts with. A value that matches no case falls through to the
// game face, so a node is not left without a picture name.
const char* FaceOf(Content_Prefix_Categories c) {
    switch (c) {
        case Content_Prefix_Categories::game_:
            return "node_game";
        case Content_Prefix_Categories::quiz_:
            return "node_quiz";
        case Content_Prefix_Categories::story_:
            return "node_story";
        case Content_Prefix_Categories::video_:
            return "node_video";
        case Content_Prefix_Categories::character_:
            return "node_character";
    }
    return "node_game";
}

// Translates the map's category into the tag the content handler uses. The game case breaks out to
// the final return, which also catches a value outside the list. BuildNode calls it only from its
// default branch, so video and character nodes do not pass through here.
Game_Prefix_Categories ContentTagOf(Content_Prefix_Categories c) {
    switch (c) {
        case Content_Prefix_Categories::story_:
            return Game_Prefix_Categories::story_;
        case Content_Prefix_Categories::quiz_:
            return Game_Prefix_Categories::quiz_;
        case Content_Prefix_Categories::video_:
            return Game_Prefix_Categories::video_;
        case Content_Prefix_Categories::character_:
            return Game_Prefix_Categories::character_;
        case Content_Prefix_Categories::game_:
            break;
    }
    return Game_Prefix_Categories::game_;
}

// The back key's way out of the map once nothing is open over it (the shared back key closes a
// word's card or an episode first): the main menu, loaded once.
class Map_Leave : public Behaviour {
public:
    // Set by BuildMapScene before the back key is connected. While it is empty, Leave does nothing
    // and does not set the latch.
    Ref<UIHandler> uiHandler;
    void Leave() {
        if (!uiHandler || leaving_) return;
        leaving_ = true;
        uiHandler->Open_Main_Menu();
    }

private:
    // Set before the menu is asked for and not cleared again, so a second press of the back key
    // while the menu loads does not ask for it twice. The map is built anew with a fresh latch.
    bool leaving_ = false;
};

// A mascot episode's node: an open node plays its episode.
class Character_Node : public Behaviour {
public:
    // The one player shared by the map's character nodes; levelId tells it which episode to play.
    // Without a player a tap is ignored.
    Ref<Character_Episode_Player> player;
    std::string levelId;
    void Open_Episode() {
        if (player) player->Play(levelId);
    }
};

// The objects that BuildMapScene hands on to each node. The pointers are plain references that own
// nothing, and BuildNode uses gate without a null check, so they must be filled before the first
// node is built.
struct Scene_Parts {
    UIHandler* handler = nullptr;
    AlertPanel* alert = nullptr;
    GameSelect_AssetBundleHandler* bundles = nullptr;
    Content_Items_Gate* gate = nullptr;
    Character_Episode_Player* episode = nullptr;
};

// The episode panel over the map: the mascot on the side where reading starts, the line's
// picture beside it, the line below, next at the end of the row and skip in the top corner.
Character_Episode_Player* BuildEpisodePanel() {
    // The panel has its own canvas, so it stays put while the map scrolls below it. Within the
    // canvas, the backdrop is made before the card so that it lies behind it.
    GameObject* root = GameObject::CreateUI("EpisodeCanvas");
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {kChunkWidth, kChunkHeight};
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<Canvas>()->sortingOrder = 20;
    ui::MakePanel(root, "Backdrop", Color{0.05f, 0.08f, 0.15f, 0.75f});
    Image* card = menu_widgets::RoundedCard(root, "Card", {0, 0}, {1400, 860});
    auto* player = root->AddComponent<Character_Episode_Player>();
    player->panel = root;
    player->titleTxt = Label(card, "Title", "", 60, {0, 340}, {1200, 100});
    Image* mascot = ui::MakeImage(card, "Mascot", Pic("rubo"), {400, 60}, {420, 420});
    mascot->raycastTarget = false;
    player->picture = ui::MakeImage(card, "Picture", Pic("rubo_happy"), {-300, 60}, {440, 440});
    player->picture->raycastTarget = false;
    player->lineTxt = Label(card, "Line", "", 52, {0, -250}, {1240, 180});
    Button* next = ui::MakeButton(card, "NextBtn", Pic("button_next"), {-560, -330}, {150, 150});
    next->onClick.AddPersistentListener(player, &Character_Episode_Player::Next);
    Button* skip = menu_widgets::ColourButton(card, "SkipBtn", "تَخَطَّ", {560, 340}, {220, 110},
                                              menu_widgets::kBlue);
    skip->onClick.AddPersistentListener(player, &Character_Episode_Player::Skip);
    // The player is given lookups by name, so it can ask for each line's picture and voice as it
    // needs them and does not have to know how assets are loaded.
    player->pictureFor = [](const std::string& name) { return Pic(name); };
    player->voiceFor = [](const std::string& name) { return LoadSound(name); };
    root->AddComponent<Back_Closable>()->onClose.AddPersistentListener(
        player, &Character_Episode_Player::Close);
    // Hidden only once everything is wired. The player sits on the very object it holds as its
    // panel, so hiding the panel also deactivates the player's own object.
    root->SetActive(false);
    return player;
}

// Builds one node at its place in the chunk, measured from the chunk's centre, and returns its
// level component for the progress lists. Children made later are drawn over earlier ones, which
// puts the glow behind the button and the check mark and stars in front.
Map_Element_Level* BuildNode(Transform* chunk, const Map_Node& n, const Scene_Parts& parts) {
    GameObject* go = ui::MakeObject(chunk, "Node_" + n.levelId, {n.x, n.y}, {200, 200});
    Image* glow = ui::MakeImage(go, "Glow", Pic("node_glow"), {0, 0}, {300, 300});
    glow->raycastTarget = false;
    // The glow, the check mark, the star frame and its stars all start hidden, so a new node shows
    // only its button. The level component below gets references to them.
    glow->gameObject()->SetActive(false);
    Button* button = ui::MakeButton(go, "Button", Pic(FaceOf(n.category)), {0, 0}, {190, 190});
    Image* check = ui::MakeImage(go, "Check", Pic("node_check"), {72, 72}, {84, 84});
    check->raycastTarget = false;
    check->gameObject()->SetActive(false);
    Image* frame = ui::MakeImage(go, "Stars", Pic("node_stars_frame"), {0, -118}, {230, 92}, false);
    frame->raycastTarget = false;
    frame->gameObject()->SetActive(false);

    auto* node = go->AddComponent<Map_Element_Level>();
    node->CONTENT_PREFIX = n.category;
    node->myLevelName = n.levelId;
    // This is the button's own image, the one already showing the category's face, so a sprite set
    // through it replaces that face and adds no second picture.
    node->myLevelImg = button->gameObject()->GetComponent<Image>();
    node->myBtn = button;
    node->lockedSprite = Pic("node_locked");
    node->grayedGameSprite = Pic("node_game_gray");
    node->grayedStorySprite = Pic("node_story_gray");
    node->grayedQuizSprite = Pic("node_quiz_gray");
    node->grauyedVideoSprite = Pic("node_video_gray");
    node->checkedMarkImg = check->gameObject();
    node->starsPanel = frame->gameObject();
    node->glowEffect = glow->transform();
    // The offsets are 68, 0 and -68, so levelStars[0] is the right-hand star and the row fills in
    // reading order, right to left.
    for (int s = 0; s < 3; ++s) {
        // The first star on the right.
        Image* star = ui::MakeImage(frame, "Star" + std::to_string(s), Pic("star_filled"),
                                    {68.0f * static_cast<float>(1 - s), 0}, {64, 64});
        star->raycastTarget = false;
        star->gameObject()->SetActive(false);
        node->levelStars[static_cast<size_t>(s)] = star->gameObject();
    }

    // Each branch adds the component that answers the tap and connects the button to it once. A
    // new category that needs its own way of opening must get its own case, or it is treated as
    // downloadable content.
    switch (n.category) {
        case Content_Prefix_Categories::video_: {
            auto* video = go->AddComponent<Video_Element_Level>();
            video->myLevelName = n.levelId;
            video->videoUrl = n.videoLink;
            video->alertPanel = parts.alert;
            button->onClick.AddPersistentListener(video,
                                                  &Video_Element_Level::Load_Youtube_Player_Scene);
            break;
        }
        case Content_Prefix_Categories::character_: {
            auto* character = go->AddComponent<Character_Node>();
            character->player = parts.episode;
            character->levelId = n.levelId;
            button->onClick.AddPersistentListener(character, &Character_Node::Open_Episode);
            break;
        }
        // Games, stories and quizzes share this branch.
        default: {
            // The content handler and its play component live on a child of their own, switched
            // off before they are added and listed with the gate. The node itself stays visible
            // meanwhile.
            GameObject* item = ui::MakeObject(go, "Content");
            item->SetActive(false);
            parts.gate->items.push_back(item);
            auto* handler = item->AddComponent<Game_DB_Content_Handler>();
            handler->GAME_PREFIX = ContentTagOf(n.category);
            handler->isMapElement = true;
            auto* play = item->AddComponent<DownloadOrPlayBtn>();
            play->gameContentHandl = handler;
            play->gameDownRunManager = parts.bundles;
            // Only nodes of this branch get a content handler; for video and character nodes the
            // field keeps its default.
            node->gameDBHandler = handler;
            button->onClick.AddPersistentListener(play, &DownloadOrPlayBtn::Download_Or_Play_Game);
            break;
        }
    }
    return node;
}

// Small dots from one node to the next inside a chunk, along the road.
void PathDots(Transform* chunk, Vector2 from, Vector2 to) {
    // The dots stand at a quarter, half and three quarters of the way; the ends are left out
    // because the nodes stand there. From (0, 0) to (-400, 200) they land at (-118.75, 31.25),
    // (-200, 100) and (-281.25, 168.75), following the road's bend and not a straight line.
    for (int i = 1; i <= 3; ++i) {
        const float t = static_cast<float>(i) / 4;
        Image* dot = ui::MakeImage(chunk, "PathDot", Pic("path_dot"),
                                   Road_Point_Between(from, to, t), {34, 34});
        dot->raycastTarget = false;
    }
}

// The first visit's tutorial: what the map shows and how to leave it.
const std::vector<TutorialPage> kTutorial = {
    {"node_glowing", "هذه خريطة المراحل. اضغط على المرحلة المضيئة لتلعبها.", "tutorial_map_node",
     "Glow"},
    {"star_filled", "كل مرحلة تنهيها تفتح المرحلة التالية وتربحك النجوم.", "tutorial_map_stars",
     "Canvas/Stars"},
    {"button_home", "اضغط على زر البيت لتعود إلى القائمة.", "tutorial_map_home", "Canvas/BackBtn"},
};

// Fixed controls over the map. They are children of the canvas and not of the scrolled content, so
// they keep their place while the map moves.
void TopBar(Transform* root, UIHandler* handler) {
    Button* back = ui::MakeButton(root, "BackBtn", Pic("button_home"), {}, {130, 130});
    // The button is made at the origin and gets its real place here.
    ui::PlaceBackButton(back->gameObject()->rectTransform(), {130, 130});
    back->onClick.AddPersistentListener(handler, &UIHandler::Open_Main_Menu);
    Image* stars = ui::MakeImage(root, "Stars", Pic("chip"), {560, 445}, {340, 110}, false);
    stars->raycastTarget = false;
    ui::MakeImage(stars, "Star", Pic("star_filled"), {115, 0}, {86, 86})->raycastTarget = false;
    // Digits read left to right: collected / total.
    auto label = [&](const char* name, const char* text, float x) {
        Text* t = ui::MakeText(stars, name, text, 52, {x, 0}, {100, 90}, kInk);
        t->raycastTarget = false;
        return t;
    };
    // The handler keeps the two number labels to fill in; the zeros are only what shows until
    // then. The slash never changes, so its label is not kept.
    handler->collectedStarsAmountTxt = label("Collected", "0", -100);
    label("Slash", "/", -40);
    handler->totalStarsAmountTxt = label("Total", "0", 20);
    Button* sound =
        ui::MakeButton(root, "AudioBtn", Pic("button_sound_on"), {-840, 440}, {120, 120});
    sound->onClick.AddPersistentListener(handler, &UIHandler::AudioBtn);
    handler->audioImg = sound->gameObject()->GetComponent<Image>();
    handler->audioOnSprite = Pic("button_sound_on");
    handler->audioOffSprite = Pic("button_sound_off");
}

}  // namespace

// The order of the steps matters: managers before nodes, chunks before what stands on them, and
// the top bar after the map so that it is drawn over it.
void BuildMapScene(Scene&) {
    BeginScene(ScreenOrientation::LandscapeLeft, Color{0.55f, 0.8f, 0.55f, 1});
    Map_Node_Table table;
    std::vector<std::string> errors;
    // A failed parse is logged and the build goes on with whatever the table holds, so the child
    // still gets a screen with a way back.
    if (!Parse_Map_Nodes(Map_Nodes_Source(), table, errors))
        for (const auto& e : errors) Debug::LogError("map nodes: " + e);

    Scene_Parts parts;
    parts.alert = BuildAlertPanel();
    GameObject* managers = GameObject::Create("Managers");
    auto* storage = managers->AddComponent<FireBase_Storage_Manager>();
    parts.bundles = managers->AddComponent<GameSelect_AssetBundleHandler>();
    parts.bundles->downloadManager = storage;
    // The alert panel and the bundle handler are needed by each other's side of a download, so the
    // links are set once both exist.
    parts.alert->gameSelect = parts.bundles;
    storage->alertPanel = parts.alert;
    parts.gate = managers->AddComponent<Content_Items_Gate>();
    parts.gate->storage = storage;

    GameObject* musicGo = GameObject::Create("Music");
    auto* music = musicGo->AddComponent<AudioSource>(LoadSound("music_loop"), true);
    music->volume = Constants::MUSIC_VOLUME_UP;
    GameObject* handlerGo = GameObject::Create("UIHandler");
    parts.handler = handlerGo->AddComponent<UIHandler>();
    parts.handler->alertPanel = parts.alert;
    parts.handler->musicPlayer = music;
    // Must come before the nodes: a character node copies this pointer when it is built.
    parts.episode = BuildEpisodePanel();
    auto* leave = handlerGo->AddComponent<Map_Leave>();
    leave->uiHandler = parts.handler;
    AddBackKey(parts.alert)->onBack.AddPersistentListener(leave, &Map_Leave::Leave);

    Canvas* canvas = ui::MakeCanvas("Canvas", {kChunkWidth, kChunkHeight});
    Transform* root = canvas->transform();
    // At least one chunk is built even for an empty table. Road_Points_By_Chunk applies the same
    // minimum, so roads has an entry for every c below.
    const int chunks = std::max(1, table.chunkCount);
    const float width = kChunkWidth * static_cast<float>(chunks);
    ScrollRect* scroll =
        ui::MakeScrollView(root, "Map", {0, 0}, {kChunkWidth, kChunkHeight}, true, false);
    ui::Stretch(scroll->gameObject()->rectTransform());
    RectTransform* content = scroll->content.get();
    // With three chunks the content is 5760 wide and is moved by 1920 - 5760 = -3840, which brings
    // its right end into view. With one chunk the offset is 0.
    content->sizeDelta = {width, kChunkHeight};
    // The path starts on the right: show the right end first.
    content->anchoredPosition = {kChunkWidth - width, 0};

    auto* progress = handlerGo->AddComponent<Progress_Manager>();
    progress->uiHandler = parts.handler;
    progress->alertPanel = parts.alert;
    progress->mapContainerSlider = content;
    std::vector<Transform*> chunkRoots;
    const auto roads = Road_Points_By_Chunk(table, kChunkWidth);
    for (int c = 0; c < chunks; ++c) {
        // The chunk's centre measured from the content's left edge, counted from the right. With
        // three chunks, chunk 0 has x = 4800 and chunk 2 has x = 960; less half the width, they
        // stand at 1920 and -1920 from the content's centre.
        const float x = width - kChunkWidth * (static_cast<float>(c) + 0.5f);
        Image* img = ui::MakeImage(content, "Chunk" + std::to_string(c),
                                   Pic("map_chunk_" + std::to_string(c % kChunkPictures)),
                                   {x - width / 2, 0}, {kChunkWidth, kChunkHeight}, false);
        img->raycastTarget = false;
        // Chunk pictures sit at the content's centre line; the content is anchored top-left.
        img->gameObject()->rectTransform()->anchorMin = {0.5f, 0.5f};
        img->gameObject()->rectTransform()->anchorMax = {0.5f, 0.5f};
        progress->mapChunksImg.push_back(img);
        // The index here is the chunk number, which the nodes and dots below use to find their
        // parent.
        chunkRoots.push_back(img->transform());
        // The road under the chunk's nodes, drawn through them in its landscape's colours.
        if (auto road = Map_Road_Sprite(roads[static_cast<size_t>(c)], kChunkWidth, kChunkHeight,
                                        kChunkLandscapes[c % kChunkPictures],
                                        "map_road_" + std::to_string(c)))
            ui::MakeImage(img->gameObject(), "Road", road, {0, 0}, {kChunkWidth, kChunkHeight},
                          false)
                ->raycastTarget = false;
    }
    // Dots join only neighbours in the same chunk, since node positions are measured from their
    // own chunk's centre and cannot be mixed across a seam; the road alone bridges it. This pass
    // is finished before any node is made, so the dots lie under the nodes.
    for (size_t i = 0; i < table.nodes.size(); ++i) {
        const Map_Node& n = table.nodes[i];
        if (i > 0 && table.nodes[i - 1].chunk == n.chunk)
            PathDots(chunkRoots[static_cast<size_t>(n.chunk)],
                     {table.nodes[i - 1].x, table.nodes[i - 1].y}, {n.x, n.y});
    }
    // Filled in table order, so an index into table.nodes is also an index into this list; the
    // loop over the chunks relies on that.
    std::vector<Map_Element_Level*> nodes;
    for (const Map_Node& n : table.nodes) {
        Map_Element_Level* node = BuildNode(chunkRoots[static_cast<size_t>(n.chunk)], n, parts);
        nodes.push_back(node);
        progress->allLevels.push_back(node);
    }
    // Runs to the table's own count and not to the minimum of one, so an empty table adds no first
    // or last level.
    for (int c = 0; c < table.chunkCount; ++c) {
        progress->firstLevels.push_back(nodes[static_cast<size_t>(table.FirstOf(c))]);
        progress->lastLevels.push_back(nodes[static_cast<size_t>(table.LastOf(c))]);
    }
    // The lookup finds a component only when the path opens with a video, because BuildNode adds
    // it to no other category.
    if (!nodes.empty())
        progress->firstLevelFirstOpenMapVideoElement =
            nodes.front()->gameObject()->GetComponent<Video_Element_Level>();

    // The end of the path, on the last chunk's left side.
    Button* end =
        ui::MakeButton(chunkRoots.back(), "EndBtn", Pic("map_end"), {-760, 260}, {220, 220});
    // The end button is not a level: it is in none of the level lists, and its tap goes straight
    // to the progress manager.
    end->onClick.AddPersistentListener(progress, &Progress_Manager::Last_Level_Behaviour_Btn);

    TopBar(root, parts.handler);
    PlaceMapWords(chunkRoots);
    // A word placed on the last chunk may stand near the end: the button is drawn over it, so
    // a tap at its centre always reaches it.
    end->transform()->SetAsLastSibling();
    // Reward panels and the tutorial come last, when the objects the tutorial pages point at by
    // name, such as the node glow and the home button, already exist.
    BuildRewardTriggers();
    BuildTutorial(music, kTutorial);
}

// Makes the map loadable by its scene constant. Only the builder function is handed over; nothing
// of the map is built here.
void RegisterMapScenes() {
    SceneManager::AddToBuild(
        {Constants::SCENE_MAP_SCENE, "Assets/Scenes/4_Map_Scene.unity", BuildMapScene});
}

}  // namespace rubo::scenes
