/*
 * Builds the sideways pager of stories, videos and games and wires its parts together. Each
 * fetcher gets a row to fill, a notice for the empty case and an inactive card template; the pager
 * then gets the fetchers, the backgrounds, the footer tabs and the headers. A section's index in
 * `kSections` is the key throughout: colours, tabs, underlines and headers are pushed in that
 * order, and some sections are picked by a fixed number, so reordering the table means changing
 * those numbers too.
 */
#include "scenes/gallery/content_areas.h"

#include <array>

#include "content/bundle_handler.h"
#include "content/catalog_fetchers.h"
#include "content/content_items.h"
#include "content/preview_handler.h"
#include "content/scroll_snap_new.h"
#include "content/storage_manager.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/ui/ui_all.h"
#include "scenes/templates/scene_basics.h"
#include "shell/alert_panel.h"

namespace rubo::scenes {

using namespace engine;

namespace {

const Color kInk = kLabelInk;
const Vector2 kSectionSize{1920, 640};
const Vector2 kCardSize{320, 420};

// Shows an item's title once its info text arrived.
class Content_Item_Title : public Behaviour {
public:
    Ref<Game_Stuff_Handler> item;
    Ref<Text> title;
    // Polled each frame because the item's title is filled in later. The comparison avoids setting
    // the same text again, and a missing item or text is skipped.
    void Update() override {
        if (item && title && title->text != item->gameTitle) title->text = item->gameTitle;
    }
};

// `name` goes into object names, `tab` on the footer button and `title` into the header above the
// band, where it may be empty.
struct SectionStyle {
    const char* name;
    const char* tab;
    const char* title;
    Color colour;
    const char* tabPicture;  // beside the tab's name, for children who do not read yet
};

// Sections of the pager by index.
const std::array<SectionStyle, 5> kSections = {{
    {"Welcome", "أهلًا", "", {1, 0.97f, 0.88f, 0.35f}, "tab_welcome"},
    {"Stories", "القصص", "القصص", {0.99f, 0.72f, 0.82f, 0.45f}, "tab_stories"},
    {"Home", "الخريطة", "", {0.75f, 0.93f, 0.7f, 0.35f}, "tab_map"},
    {"Videos", "الفيديوهات", "الفيديوهات", {0.7f, 0.84f, 1, 0.45f}, "tab_videos"},
    {"Games", "الألعاب", "الألعاب", {1, 0.83f, 0.6f, 0.45f}, "tab_games"},
}};

// The covering "loading" panel of an item card.
GameObject* BlockingPanel(GameObject* card) {
    Image* panel = ui::MakePanel(card, "BlockingPanel", Color{0.95f, 0.95f, 0.97f, 0.92f});
    Label(panel, "Text", "جارٍ التحميل…", 36, {0, 0}, {300, 80});
    return panel->gameObject();
}

Button* Card(Transform* parent, const std::string& name) {
    Button* card = ui::MakeButton(parent, name, Pic("card_entry"), {}, kCardSize);
    card->gameObject()->AddComponent<LayoutElement>()->preferredWidth = kCardSize.x;
    return card;
}

// A game or story card: thumbnail, title, stars, downloaded tick; a tap opens its preview.
GameObject* ContentItemTemplate(Transform* parent, const std::string& name,
                                Game_Prefix_Categories tag) {
    Button* card = Card(parent, name);
    GameObject* go = card->gameObject();
    Image* thumb = ui::MakeImage(go, "Thumbnail", std::shared_ptr<Sprite>(), {0, 55}, {270, 230});
    thumb->raycastTarget = false;
    Text* title = Label(go, "Title", "", 38, {0, -105}, {290, 60});
    GameObject* stars = ui::MakeObject(go, "Stars", {0, -165}, {200, 56});
    auto* handler = go->AddComponent<Game_DB_Content_Handler>();
    auto* stuff = go->AddComponent<Game_Stuff_Handler>();
    auto* dop = go->AddComponent<DownloadOrPlayBtn>();
    // Star 0 lands at x 60, star 1 at 0 and star 2 at -60. They are pushed in that order, so the
    // list runs from right to left on screen. Each starts hidden.
    for (int i = 0; i < 3; ++i) {
        // Counted from the right, the way the row reads.
        Image* star = ui::MakeImage(stars, "Star" + std::to_string(i), Pic("star_filled"),
                                    {60.0f - 60.0f * static_cast<float>(i), 0}, {52, 52});
        star->raycastTarget = false;
        star->gameObject()->SetActive(false);
        stuff->starsToBeFilled.push_back(star->gameObject());
    }
    Image* tick = ui::MakeImage(go, "DownloadedTick", Pic("tick"), {120, 170}, {64, 64});
    tick->raycastTarget = false;
    tick->gameObject()->SetActive(false);
    handler->GAME_PREFIX = tag;
    handler->gameHandler = stuff;
    handler->downloadedTick = tick->gameObject();
    // Created after the thumbnail, title, stars and tick, because later siblings are drawn on top
    // and this panel has to cover them.
    handler->blockingLoadingPanel = BlockingPanel(go);
    // The card's components refer to each other: the catalogue handler and the item handler both
    // ways, the item handler to the button handler, and that one back to the catalogue handler.
    stuff->gameDbContentHandler = handler;
    stuff->downPlayBtnHandler = dop;
    stuff->thumbNail = thumb;
    dop->gameContentHandl = handler;
    auto* titleShow = go->AddComponent<Content_Item_Title>();
    titleShow->item = stuff;
    titleShow->title = title;
    card->onClick.AddPersistentListener(stuff, &Game_Stuff_Handler::Play_Or_Info);
    // The template stays inactive; a fetcher receives it as the model for its cards.
    go->SetActive(false);
    return go;
}

// A video card: thumbnail and title; a tap plays the video.
GameObject* VideoItemTemplate(Transform* parent) {
    Button* card = Card(parent, "VideoItem");
    GameObject* go = card->gameObject();
    auto* video = go->AddComponent<Video_Stuff_Handler>();
    video->thumbNailImg =
        ui::MakeImage(go, "Thumbnail", std::shared_ptr<Sprite>(), {0, 55}, {270, 230});
    video->thumbNailImg->raycastTarget = false;
    video->videoTitleTxt = Label(go, "Title", "", 38, {0, -105}, {290, 60});
    Image* play = ui::MakeImage(go, "PlayMark", Pic("button_play"), {0, 55}, {90, 90});
    play->raycastTarget = false;
    video->blockingLoadingPanel = BlockingPanel(go);
    // Unlike games and stories, a video has no preview step: the tap goes straight to the player.
    card->onClick.AddPersistentListener(video, &Video_Stuff_Handler::Load_Youtube_Player_Scene);
    go->SetActive(false);
    return go;
}

// A section of items: its title, a sideways row that starts on the right, and the notice
// shown while the row is empty. Returns the row's content.
Transform* ItemSection(GameObject* section, const SectionStyle& style, GameObject** emptyPanel) {
    (void)style;
    ScrollRect* row = ui::MakeScrollView(section, "Row", {0, 0}, {1760, 600}, true, false);
    RectTransform* rowContent = row->content.get();
    // Anchored and pivoted on the right edge, so the content grows to the left as the fitter
    // widens it. Three cards need 3 x 320 + 2 x 40 + 2 x 20 = 1080 and fit the 1760 view; five
    // need 1800 and have to be scrolled.
    ui::Place(rowContent, {1, 0}, {1, 1}, {0, 0}, {0, 0}, {1, 0.5f});
    auto* layout = rowContent->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 40;
    layout->padding = RectOffset{20, 20, 0, 0};
    layout->childAlignment = TextAnchor::MiddleRight;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    rowContent->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    *emptyPanel = Label(section, "NoContent", "لا يوجد شيء هنا بعد، اتصل بالإنترنت لترى المزيد", 44,
                        {0, 0}, {1400, 120})
                      ->gameObject();
    return rowContent;
}

}  // namespace

// `alert` may be null: the storage manager then gets no panel and the link back from the panel is
// skipped. `startingIndex` is a position in `kSections`, 0 to 4, and goes to the pager unchecked.
ContentAreas BuildContentAreas(Transform* root, AlertPanel* alert, int startingIndex) {
    ContentAreas areas;
    GameObject* managers = GameObject::Create("ContentManagers");
    areas.storage = managers->AddComponent<FireBase_Storage_Manager>();
    areas.bundles = managers->AddComponent<GameSelect_AssetBundleHandler>();
    areas.bundles->downloadManager = areas.storage;
    areas.storage->alertPanel = alert;
    if (alert) alert->gameSelect = areas.bundles;

    // The pager: a band between the top bar and the footer, one section high.
    GameObject* pagerGo = ui::MakeObject(root, "Sections", {0, 10}, kSectionSize);
    // Clips the neighbouring sections, since the band is just one section wide.
    pagerGo->AddComponent<RectMask2D>();
    Image* tint = pagerGo->AddComponent<Image>();  // also takes the drags between the items
    tint->color = kSections[0].colour;
    GameObject* content = ui::MakeObject(pagerGo, "Content");
    std::array<GameObject*, 5> sections{};
    // Same indices as `kSections`: 0 and 2 go back to the caller without a row, while 1, 3 and 4
    // receive item rows below.
    for (size_t i = 0; i < kSections.size(); ++i)
        sections[i] = ui::MakeObject(content, kSections[i].name, {}, kSectionSize);
    areas.welcome = sections[0];
    areas.home = sections[2];
    Image* homeBg =
        ui::MakeImage(pagerGo, "HomeBackground", Pic("bg_sky"), {0, 0}, kSectionSize, false);
    homeBg->raycastTarget = false;
    homeBg->color = Color{1, 1, 1, 0.35f};
    // Made after the content, so it has to become the first sibling or it would be drawn over the
    // sections.
    homeBg->transform()->SetAsFirstSibling();

    GameObject* templates = ui::MakeObject(root, "ItemTemplates");
    GameObject* gameTemplate =
        ContentItemTemplate(templates->transform(), "GameItem", Game_Prefix_Categories::game_);
    GameObject* storyTemplate =
        ContentItemTemplate(templates->transform(), "StoryItem", Game_Prefix_Categories::story_);
    GameObject* videoTemplate = VideoItemTemplate(templates->transform());
    Preview_Handler* preview = Preview_Handler::BuildTemplate(templates->transform());
    // Games and stories share one preview template; the video card takes none.
    for (GameObject* t : {gameTemplate, storyTemplate})
        t->GetComponent<Game_Stuff_Handler>()->previewHandler = preview->gameObject();

    // Reused for the three rows. ItemSection overwrites it on each call, so it must be copied to
    // the fetcher before the next row is built.
    GameObject* empty = nullptr;
    auto* stories =
        GameObject::Create("StoriesFetcher")->AddComponent<FireBase_DB_Stories_Fetcher_Handler>();
    stories->gamesCurrentContainer = ItemSection(sections[1], kSections[1], &empty);
    stories->noContentPanelStories = empty;
    stories->downloadedOrPlayBtnStory = storyTemplate;
    auto* videos =
        GameObject::Create("VideosFetcher")->AddComponent<FireBase_DB_Videos_Fetcher_Handler>();
    videos->videosCurrentContainer = ItemSection(sections[3], kSections[3], &empty);
    videos->noContentPanelVideo = empty;
    videos->downloadedOrPlayBtnStory = videoTemplate;
    auto* games =
        GameObject::Create("GamesFetcher")->AddComponent<FireBase_DB_Games_Fetcher_Handler>();
    games->gamesCurrentContainer = ItemSection(sections[4], kSections[4], &empty);
    games->noContentPanelGame = empty;
    games->downloadOrPlayBtnGame = gameTemplate;
    // Previews open over everything of the scene's canvas (the message panel stays above).
    Canvas* previewCanvas = ui::MakeCanvas("PreviewCanvas", {1920, 1080}, 10);
    GameObject* previews = ui::MakeObject(previewCanvas, "PreviewLocation", {0, 0}, {1920, 1080});
    // The list's type is spelled out because the three fetchers are of different classes, and the
    // compiler cannot deduce their common base from a plain braced list.
    for (Catalog_Fetcher* f : std::initializer_list<Catalog_Fetcher*>{stories, videos, games}) {
        f->fireBaseMan = areas.storage;
        f->previewHandlerLocation = previews->transform();
    }
    stories->gameDownRunManager = areas.bundles;
    games->gameDownRunManager = areas.bundles;
    // The link runs both ways: the fetchers were given the storage manager above, and it gets them
    // back as game objects.
    areas.storage->fireBaseGamesFetcher = games->gameObject();
    areas.storage->fireBaseStoriesFetcher = stories->gameObject();
    areas.storage->fireBaseVideosFetcher = videos->gameObject();

    auto* pager = pagerGo->AddComponent<ScrollSnap_New>();
    pager->content = content->rectTransform();
    pager->startingIndex = startingIndex;
    pager->gamesFetcher = games;
    pager->storiesFetcher = stories;
    pager->videosFetcher = videos;
    pager->backgroundImg = tint;
    pager->homeBackGroundImg = homeBg->gameObject();
    for (const SectionStyle& s : kSections) pager->ImageColorsTarget.push_back(s.colour);
    areas.pager = pager;

    // Footer: one tab per section, the first on the right; the current one is underlined.
    GameObject* footer = ui::MakeObject(root, "Footer", {0, -430}, {1500, 110});
    // Five tabs of 270 and four gaps of 30 take 1470 of the footer's 1500, so a sixth section
    // needs narrower tabs or a wider footer.
    auto* row = footer->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 30;
    row->childAlignment = TextAnchor::MiddleCenter;
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    for (size_t i = 0; i < kSections.size(); ++i) {
        Button* tab = ui::MakeButton(footer, std::string("Tab_") + kSections[i].name,
                                     kSections[i].tab, {}, {270, 96}, Color::white(), 40);
        // Tab i passes its own index to SnapToIndex. The cast makes the pointer's class match the
        // one named in the method pointer.
        tab->onClick.AddPersistentListener(static_cast<Snap_Scroller*>(pager),
                                           &Snap_Scroller::SnapToIndex, static_cast<int>(i));
        Image* tabImg = tab->gameObject()->GetComponent<Image>();
        tabImg->sprite = Pic("chip");
        // The picture leads on the right, the way the row reads; the name beside it.
        Image* picture = ui::MakeImage(tab->gameObject(), "Picture", Pic(kSections[i].tabPicture),
                                       {88, 0}, {76, 76});
        picture->raycastTarget = false;
        // The picture covers x 50 to 126 of a tab whose half width is 135, so the name is moved
        // left by 38 and held to a width of 186. Inactive children are searched too, and a button
        // without a text is left as it is.
        if (Text* name = tab->gameObject()->GetComponentInChildren<Text>(true))
            ui::Place(name->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-38, 0}, {186, 90});
        tabImg->color = kSections[0].colour;
        pager->FooterBtnImgs.push_back(tabImg);
        // Centred 56 below the middle, the bar runs from -51 to -61, just under the tab's lower
        // edge at -48. It starts hidden, and the pager gets the bars in tab order.
        Image* selector = ui::MakeImage(tab->gameObject(), "Selected", Color{1, 0.6f, 0.1f, 1},
                                        {0, -56}, {200, 10});
        selector->raycastTarget = false;
        selector->gameObject()->SetActive(false);
        pager->SelectedBtnSelectors.push_back(selector->gameObject());
    }
    // Section headers (the section's name above the band) slide in from just below their place.
    GameObject* headerStart = ui::MakeObject(root, "HeaderStartPos", {0, 340}, {10, 10});
    GameObject* headerTarget = ui::MakeObject(root, "HeaderTargetPos", {0, 365}, {10, 10});
    // Sections with an empty title get a header too, so that a section's index also finds its
    // header in the list. Each starts hidden at the target height of 365, 25 above the start
    // marker.
    for (size_t i = 0; i < kSections.size(); ++i) {
        Text* header = Label(root, std::string("Header_") + kSections[i].name, kSections[i].title,
                             56, {0, 365}, {800, 80});
        header->gameObject()->SetActive(false);
        pager->headers.push_back(header->gameObject());
    }
    pager->HeaderStartPos = headerStart->transform();
    pager->HeaderTargetPos = headerTarget->transform();
    return areas;
}

}  // namespace rubo::scenes
