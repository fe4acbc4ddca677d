/*
 * Runs the country quiz scene and the map menu that leads into it. The manager's Start builds one
 * phase, chosen by the static levelIndex and levelPhase, which outlive any single manager object
 * and so carry progress from one Start to the next. Answer buttons report to the manager, which
 * lets the question decide the outcome and the stars. In the flag phase a colour button arms one
 * pick, and the flashing part uses it up through Try_Paint. The menu reads the stored stars to
 * tell which countries are open, and sets both statics before it starts a game.
 */
#include "minigames/flags_game/flags_game.h"

#include <cmath>

#include "minigames/framework/game_effects.h"
#include "minigames/framework/game_results.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"

namespace rubo {

using namespace engine;

namespace {
// A full slide of 150 units at this speed takes 0.15 s, and colour clicks are refused for that
// long.
constexpr float kSlideSpeed = 1000;    // canvas units a second
constexpr float kSlideDistance = 150;  // how far a picked colour button stands out
}  // namespace

// ---- answers ----

void Flags_Game_Possiblity::Press() {
    if (posMan) posMan->Answer_Pressed(*this);
}

// The question judges the press first; a repeated slot, or any press after the right answer, comes
// back as Ignored and leaves colours and sounds alone. The first right press ends the phase with
// the stars left: 3 with no mistake, 2 after one wrong press, 1 after two.
void Flags_Game_Possibiliy_Manager::Answer_Pressed(Flags_Game_Possiblity& answer) {
    using Outcome = flags_game::Question::Outcome;
    const Outcome o = question.Press(answer.slot, answer.isCorrectAnswer);
    if (o == Outcome::Ignored) return;
    if (answer.myImg)
        answer.myImg->color = o == Outcome::Right ? answer.correctCol : answer.wrongCol;
    if (answer.myBtn) answer.myBtn->interactable = false;
    Play(o == Outcome::Right ? answer.correctSFX : answer.wrongSFX);
    Play_Game_Effect(answer.audioSource, answer.voice);
    if (o == Outcome::Right && gameOverManager)
        gameOverManager->WinLoseLevelManager(true, question.starsCount());
}

void Flags_Game_Possibiliy_Manager::Play(const AudioClipPtr& clip) {
    Play_Game_Effect(audioSource, clip);
}

// The list and the voices are both indexed by country, so one drawn index gives a button its
// caption and its clip. With levelIndex 5 and picks {2, 5, 4}, the button in slot 1 is the right
// one. The list needs at least three entries for the draw.
void Flags_Game_Possibiliy_Manager::Build_Answers(const std::vector<std::string>& list,
                                                  const std::vector<Ref<Transform>>& places,
                                                  const std::vector<AudioClipPtr>& voices) {
    const auto picks = flags_game::Draw_Answers(static_cast<int>(list.size()), levelIndex);
    for (int i = 0; i < possibilityCount && i < static_cast<int>(places.size()); ++i) {
        const int index = picks[static_cast<size_t>(i)];
        GameObject* go = Instantiate(possibility, places[static_cast<size_t>(i)].get());
        go->SetName("Answer" + std::to_string(i));
        auto* answer = go->GetComponent<Flags_Game_Possiblity>();
        if (!answer) continue;
        answer->posMan = this;
        // The slot is the index under which the question remembers this button's press, so it must
        // be unique and stay within 0 to 2.
        answer->slot = i;
        answer->isCorrectAnswer = index == levelIndex;
        answer->correctSFX = correctSFX;
        answer->wrongSFX = wrongSFX;
        answer->audioSource = audioSource;
        // A voice list shorter than the country list is allowed: the answer then keeps its clip
        // unset.
        if (index < static_cast<int>(voices.size()))
            answer->voice = voices[static_cast<size_t>(index)];
        if (auto* caption = go->GetComponentInChildren<Text>(true))
            caption->text = list[static_cast<size_t>(index)];
        if (answer->myBtn)
            answer->myBtn->onClick.AddPersistentListener(answer, &Flags_Game_Possiblity::Press);
    }
}

// With show true, the entry at levelIndex is switched on and the others off, so the previous
// country's picture cannot linger. With show false, or a list too short to reach levelIndex, the
// whole list is hidden.
void Flags_Game_Possibiliy_Manager::Show(const std::vector<Ref<GameObject>>& list, bool show) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->SetActive(show && i == levelIndex);
}

// ---- phases ----

void Flags_Game_Possibiliy_Manager::Start() {
    // A fresh question brings back three stars and clears the pressed slots. The flag phase builds
    // no answer buttons, so it reports these three stars unchanged.
    question = flags_game::Question();
    const int count = static_cast<int>(table.countries.size());
    if (count == 0) return;
    // The static index may come from elsewhere, so it is brought into the table's range before
    // anything below indexes with it.
    if (levelIndex >= count) levelIndex = 0;
    Game_Over_Manager::levelIndex = levelIndex;
    std::vector<std::string> names, capitals;
    for (const auto& c : table.countries) {
        names.push_back(c.name);
        capitals.push_back(c.capital);
    }
    auto setActive = [](const Ref<GameObject>& go, bool on) {
        if (go) go->SetActive(on);
    };
    // An earned result stays stored until a won phase replaces it: leaving a replay half-way
    // loses nothing and locks nothing.
    switch (levelPhase) {
        // Each phase sets both what it shows and what it hides, so it does not depend on how the
        // scene's objects were left.
        case 0:
            Build_Answers(names, possibilitiesRandomPositions, nameVoices);
            setActive(A_TtypeQuiz, true);
            Show(A_B_Maps, true);
            Show(Monuments_Maps, true);
            if (B_TtypeQuiz) B_TtypeQuiz->gameObject()->SetActive(false);
            Show(C_Flags, false);
            setActive(C_TtypeQuiz, false);
            setActive(flagStroke, false);
            Play(nameQuestionVoice);
            break;
        case 1:
            Build_Answers(capitals, possibilitiesRandomPositionsPhase2, capitalVoices);
            setActive(A_TtypeQuiz, false);
            if (B_TtypeQuiz) {
                B_TtypeQuiz->gameObject()->SetActive(true);
                B_TtypeQuiz->text = "ما هي عاصمة " + names[levelIndex] + "؟ ";
            }
            Show(A_B_Maps, true);
            Show(C_Flags, false);
            setActive(C_TtypeQuiz, false);
            setActive(flagStroke, false);
            Show(Monuments_Maps, false);
            // Only x is set for the question and the map; y keeps the value laid out in the scene.
            if (quizTransform)
                quizTransform->anchoredPosition = {0, quizTransform->anchoredPosition.y};
            if (levelIndex < A_B_Maps.size() && A_B_Maps[levelIndex])
                if (auto* rt = A_B_Maps[levelIndex]->rectTransform())
                    rt->anchoredPosition = {-500, rt->anchoredPosition.y};
            if (levelIndex < capitalQuestionVoices.size()) Play(capitalQuestionVoices[levelIndex]);
            break;
        case 2:
            Build_Flag_Phase();
            Play(flagQuestionVoice);
            break;
        // This step shows nothing: it moves the statics on and hands over. They are written before
        // NextLevel or HomeBtn is called, because the next Start reads them. With 5 countries,
        // index 3 goes on to 4, while index 4 gives 5, which counts as finished and returns to 0.
        case 3: {
            levelPhase = 0;
            const auto next = flags_game::After_Last_Phase(levelIndex, count);
            levelIndex = next.levelIndex;
            if (!gameOverManager) break;
            if (!next.finished) {
                gameOverManager->NextLevel();
            } else {
                levelIndex = 0;
                gameOverManager->Set_Level_As_Finished();
                gameOverManager->HomeBtn();
            }
            break;
        }
        default:
            Debug::Log("Case not found");
    }
}

// Sets up the colour buttons and swaps the quiz pictures for the flag. finalRandomColorIndexes and
// spawnedColorBtns are filled in the same order, and Color_Btn_Click relies on entry i of one
// describing entry i of the other.
void Flags_Game_Possibiliy_Manager::Build_Flag_Phase() {
    const auto& country = table.countries[levelIndex];
    // Starts a new colouring in which no part is painted and no colour is picked; until this runs,
    // colouring is empty and both clicks and painting are refused.
    colouring.emplace(country.combination);
    selectedColor = Color{0, 0, 0, 0};
    finalRandomColorIndexes.clear();
    for (int p : flags_game::Color_Button_Indices(country.combination,
                                                  static_cast<int>(table.palette.size())))
        finalRandomColorIndexes.push_back(p);
    for (size_t i = 0; i < finalRandomColorIndexes.size() && colorsPanelTransform; ++i) {
        const int p = finalRandomColorIndexes[i];
        GameObject* b = Instantiate(colorBtn, colorsPanelTransform.get());
        // Named after the colour it holds, so a script can pick a colour whatever its place.
        b->SetName("Color" + std::to_string(p));
        // Four buttons land at y 225, 75, -75 and -225, a column centred on 0.
        b->rectTransform()->anchoredPosition = {0, 225 - 150.0f * static_cast<float>(i)};
        if (auto* img = b->GetComponent<Image>())
            img->color = table.palette[static_cast<size_t>(p)];
        // The listener carries the palette index and not the button's place, so two buttons of the
        // same colour send the same value.
        if (auto* button = b->GetComponent<Button>())
            button->onClick.AddPersistentListener(
                this, &Flags_Game_Possibiliy_Manager::Color_Btn_Click, p);
        spawnedColorBtns.push_back(b);
    }
    if (A_TtypeQuiz) A_TtypeQuiz->SetActive(false);
    if (B_TtypeQuiz) B_TtypeQuiz->gameObject()->SetActive(false);
    for (auto& m : A_B_Maps)
        if (m) m->SetActive(false);
    for (auto& m : Monuments_Maps)
        if (m) m->SetActive(false);
    Show(C_Flags, true);
    if (C_TtypeQuiz) C_TtypeQuiz->SetActive(true);
    if (flagStroke) flagStroke->SetActive(true);
}

// ---- colours ----

void Flags_Game_Possibiliy_Manager::Color_Btn_Click(int paletteIndex) {
    if (!canClick || !colouring) return;
    if (!colouring->Pick_Color(paletteIndex)) return;  // the colour already picked
    Play(colorPickingSFX);
    selectedColor = table.palette[static_cast<size_t>(paletteIndex)];
    // The button pressed is the first not slid out with this colour.
    Ref<GameObject> pressed;
    // A flag may use a colour twice, as in "010", which gives two buttons for colour 0. The one
    // already standing out is skipped, so the search finds one that is still in the row.
    for (size_t i = 0; i < spawnedColorBtns.size(); ++i)
        if (finalRandomColorIndexes[i] == paletteIndex && spawnedColorBtns[i] != selectedColorBtn) {
            pressed = spawnedColorBtns[i];
            break;
        }
    if (!pressed) return;
    // The resting x is read before the slide begins, since Slide measures its target from it.
    const float x = pressed->rectTransform()->anchoredPosition.x;
    StartCoroutine(Slide(pressed, x, selectedColorBtn));
    selectedColorBtn = pressed;
}

// Moves both buttons in the same frames and holds canClick false until both have arrived. That
// lock also keeps the positions sound: a new slide can begin only when the previous button is
// fully out, so adding the slide distance to its x gives its true home. A button resting at 0 goes
// to -150, and later returns to -150 + 150 = 0.
Routine Flags_Game_Possibiliy_Manager::Slide(Ref<GameObject> pressed, float pressedX,
                                             Ref<GameObject> previous) {
    canClick = false;
    // The previous button returns into the row while the pressed one stands out.
    const float previousHome =
        previous ? previous->rectTransform()->anchoredPosition.x + kSlideDistance : 0;
    while (true) {
        bool moving = false;
        const float step = kSlideSpeed * Time::deltaTime();
        if (previous) {
            auto* rt = previous->rectTransform();
            if (rt->anchoredPosition.x < previousHome) {
                // Clamping to the target stops a long frame from overshooting, and lets the
                // comparison above fail exactly on arrival, which ends the loop.
                rt->anchoredPosition.x = std::min(previousHome, rt->anchoredPosition.x + step);
                moving = true;
            }
        }
        if (pressed) {
            auto* rt = pressed->rectTransform();
            if (rt->anchoredPosition.x > pressedX - kSlideDistance) {
                rt->anchoredPosition.x =
                    std::max(pressedX - kSlideDistance, rt->anchoredPosition.x - step);
                moving = true;
            }
        }
        if (!moving) break;
        co_await NextFrame();
    }
    canClick = true;
}

// Flash calls this at the end of each pulse. False means no colour is waiting and the part should
// go on flashing; true means the pick was used, whether or not the colour was right for that part.
bool Flags_Game_Possibiliy_Manager::Try_Paint(int partIndex) {
    if (!colouring || !colouring->Has_Picked_Color()) return false;
    // Copied first because selectedColor is cleared below, before the image takes the colour.
    const Color paint = selectedColor;
    const bool complete = colouring->Paint(partIndex);
    selectedColor = Color{0, 0, 0, 0};
    if (levelIndex < C_Flags.size() && C_Flags[levelIndex])
        if (auto* flag = C_Flags[levelIndex]->GetComponent<Flags_Game_Flag>())
            if (partIndex < static_cast<int>(flag->imgParts.size()) &&
                flag->imgParts[static_cast<size_t>(partIndex)])
                flag->imgParts[static_cast<size_t>(partIndex)]->color = paint;
    if (complete && gameOverManager)
        gameOverManager->WinLoseLevelManager(true, question.starsCount());
    return true;
}

// From the flag phase this gives 3, which Start treats as the move to the next country and not as
// a phase to play.
void Flags_Game_Possibiliy_Manager::Go_To_Next_Level() {
    ++levelPhase;
}

void Flags_Game_Possibiliy_Manager::Next_Then_Reload() {
    Go_To_Next_Level();
    if (gameOverManager) gameOverManager->RetryLevel();
}

// ---- the flag ----

void Flags_Game_Flag::OnEnable() {
    // The complete flag is made opaque again each time, since the last fade left it at alpha 0 and
    // switched off.
    if (FullFlagImg) {
        FullFlagImg->gameObject()->SetActive(true);
        FullFlagImg->color = Color{1, 1, 1, 1};
        StartCoroutine(Fade_Full_Flag());
    }
}

// Alpha falls by 0.5 a second, so the flag is visible for about 2 seconds. The floor at 0 makes
// the loop end cleanly, after which the image is switched off.
Routine Flags_Game_Flag::Fade_Full_Flag() {
    while (FullFlagImg && FullFlagImg->color.a > 0) {
        FullFlagImg->color.a = std::max(0.0f, FullFlagImg->color.a - 0.5f * Time::deltaTime());
        co_await NextFrame();
    }
    if (FullFlagImg) FullFlagImg->gameObject()->SetActive(false);
}

// Keeps at most one part flashing. The range check here is what allows Flash to index imgParts
// directly.
void Flags_Game_Flag::Part_Btn_Select(int partIndex) {
    if (partIndex < 0 || partIndex >= static_cast<int>(imgParts.size())) return;
    if (flash_) StopCoroutine(flash_);
    // The stopped flash may have left its part anywhere between alpha 0.7 and 1, so the part is
    // made opaque again before the new one starts.
    if (previousIndex >= 0 && previousIndex < static_cast<int>(imgParts.size()) &&
        imgParts[static_cast<size_t>(previousIndex)])
        imgParts[static_cast<size_t>(previousIndex)]->color.a = 1;
    previousIndex = partIndex;
    isPartSelected = true;
    flash_ = StartCoroutine(Flash(partIndex));
}

// One pulse goes from alpha 1 to 0.7 and back at 2 a second, about 0.3 s in all. Painting is tried
// after every pulse, so the part and the colour can be chosen in either order: a part selected
// first keeps flashing until a colour is picked.
Routine Flags_Game_Flag::Flash(int partIndex) {
    Ref<Image> part = imgParts[static_cast<size_t>(partIndex)];
    while (part && isPartSelected) {
        while (part && part->color.a > 0.7f) {
            part->color.a = std::max(0.7f, part->color.a - 2 * Time::deltaTime());
            co_await NextFrame();
        }
        while (part && part->color.a < 1) {
            part->color.a = std::min(1.0f, part->color.a + 2 * Time::deltaTime());
            co_await NextFrame();
        }
        if (flagMan && flagMan->Try_Paint(partIndex)) {
            isPartSelected = false;
            if (part) part->color.a = 1;
            co_return;
        }
        co_await NextFrame();
    }
}

// ---- the menu ----

std::optional<int> Flags_Game_Menu_Manager::Stored_Stars(int countryIndex) const {
    const std::string name = gameOverManager ? gameOverManager->levelMapGameName : "";
    const std::string key = Game_Results::StarsKey(name, countryIndex);
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    return PlayerPrefs::GetInt(key);
}

void Flags_Game_Menu_Manager::Start() {
    // The plane's starting x is saved before the loop moves it, because every step is a share of
    // twice that distance. Starting at 500 with 5 countries, a step is 200, so two results bring
    // the plane to 100.
    if (planeOfProgress) rangeX = planeOfProgress->anchoredPosition.x;
    const int n = static_cast<int>(countrys.size());
    std::vector<bool> hasResult;
    for (int e = 0; e < n; ++e) hasResult.push_back(Stored_Stars(e).has_value());
    reachedCountry = 0;
    // Starts at 1 since the first country needs no earlier result. A country whose predecessor has
    // none is greyed and its first child hidden.
    for (int e = 1; e < n; ++e) {
        if (hasResult[static_cast<size_t>(e - 1)]) {
            if (planeOfProgress)
                planeOfProgress->anchoredPosition.x -=
                    std::fabs(2 * rangeX) / static_cast<float>(n);
            ++reachedCountry;
        } else if (countrys[static_cast<size_t>(e)]) {
            if (auto* img = countrys[static_cast<size_t>(e)]->GetComponent<Image>())
                img->color = diasbledColor;
            if (countrys[static_cast<size_t>(e)]->transform()->childCount() > 0)
                countrys[static_cast<size_t>(e)]->transform()->GetChild(0)->gameObject()->SetActive(
                    false);
        }
    }
    cor_ = StartCoroutine(Arrow());
}

// Places the arrow on the reached country and bobs it between y 120 and 40, at 120 units a second.
// A target counts as reached within 4 units, and the step is capped at the remaining distance so
// the arrow cannot overshoot.
Routine Flags_Game_Menu_Manager::Arrow() {
    if (reachedCountry >= countrys.size() || !countrys[reachedCountry] || !pointingArrow) co_return;
    GameObject* arrow = Instantiate(pointingArrow, countrys[reachedCountry]->transform());
    arrow->SetName("PointingArrow");
    tempArrow = arrow;
    RectTransform* rt = arrow->rectTransform();
    rt->anchoredPosition = {0, 0};
    const float unit = 40;  // canvas units of one world unit
    while (tempArrow) {
        for (float target : {3 * unit, 1 * unit}) {
            while (tempArrow && std::fabs(rt->anchoredPosition.y - target) > 0.1f * unit) {
                const float step = 3 * unit * Time::deltaTime();
                rt->anchoredPosition.y += rt->anchoredPosition.y < target
                                              ? std::min(step, target - rt->anchoredPosition.y)
                                              : -std::min(step, rt->anchoredPosition.y - target);
                co_await NextFrame();
            }
        }
        co_await NextFrame();
    }
}

void Flags_Game_Menu_Manager::Update() {
    if (mapTransform) {
        Vector3 s = mapTransform->localScale();
        // An out-of-range x or y resets both axes to the clamped x, keeping the map's proportions
        // equal: (4, 2) becomes (3, 3).
        const float clamped = std::clamp(s.x, 0.5f, 3.0f);
        if (clamped != s.x || std::clamp(s.y, 0.5f, 3.0f) != s.y)
            mapTransform->SetLocalScale({clamped, clamped, s.z});
    }
    if (logoTransform) logoTransform->Rotate({0, 0, -15 * Time::deltaTime()});
}

void Flags_Game_Menu_Manager::Update_Arrow_Pos() {
    // The coroutine is stopped before the arrow is destroyed, because it holds a plain pointer to
    // the arrow's transform. The new arrow goes to reachedCountry as Start left it.
    if (cor_) StopCoroutine(cor_);
    if (tempArrow) Destroy(tempArrow);
    tempArrow = {};
    cor_ = StartCoroutine(Arrow());
}

void Flags_Game_Menu_Manager::PlayBtn() {
    if (myAnim) myAnim->Play("Flag_Game_Animation_Play_Menu");
}

// The name, flag and voice are revealed only once the country has a result, while the play button
// follows Is_Open, which looks at the country before. A country just reached therefore shows the
// unknown name and flag but can be played.
void Flags_Game_Menu_Manager::SelectCountry(int countryIndex) {
    if (!flagContainer || countryIndex < 0 || countryIndex >= static_cast<int>(countrys.size()))
        return;
    Play_Game_Effect(audioSource, popUpSFX);
    Flags_Game_Info_Country_Container& panel = *flagContainer;
    panel.levelIndex = static_cast<uint8_t>(countryIndex);
    const auto stars = Stored_Stars(countryIndex);
    if (panel.countryNameTxt)
        panel.countryNameTxt->text =
            stars ? countryNames[static_cast<size_t>(countryIndex)] : UNKNOWN_COUNTRY;
    if (panel.countryImg)
        panel.countryImg->sprite =
            stars ? countryFlags[static_cast<size_t>(countryIndex)] : panel.unknownFlagSprite;
    // With 2 stars, entries 0 and 1 are lit. Testing stars first keeps an empty result from being
    // read.
    for (size_t s = 0; s < panel.starsOwned.size(); ++s)
        if (panel.starsOwned[s])
            panel.starsOwned[s]->SetActive(stars && static_cast<int>(s) < *stars);
    if (stars && countryIndex < static_cast<int>(nameVoices.size()))
        Play_Game_Effect(audioSource, nameVoices[static_cast<size_t>(countryIndex)]);
    if (panel.playBtn) panel.playBtn->SetActive(Is_Open(countryIndex));
    panel.gameObject()->SetActive(true);
}

bool Flags_Game_Menu_Manager::Is_Open(int countryIndex) const {
    return countryIndex == 0 || (countryIndex > 0 && Stored_Stars(countryIndex - 1));
}

void Flags_Game_Menu_Manager::PlayLevel() {
    if (!flagContainer) return;
    const uint8_t country = flagContainer->levelIndex;
    if (!Is_Open(country)) return;  // a locked country cannot be started
    Game_Over_Manager::levelIndex = country;
    // Both statics are set before Start_Game so that the manager's Start finds them; phase 0 makes
    // a country left half-way begin again with its name.
    Flags_Game_Possibiliy_Manager::levelIndex = country;
    Flags_Game_Possibiliy_Manager::levelPhase = 0;
    if (gameOverManager) gameOverManager->Start_Game();
    Game_Over_Manager::isLevel = true;
}

void Flags_Game_Menu_Manager::CloseInfoPanel() {
    if (flagContainer) flagContainer->gameObject()->SetActive(false);
}

void Flags_Game_Stripe_Fade::LateUpdate() {
    if (!flag) return;
    // Only alpha is copied, so the stripe keeps its own colour while it fades.
    if (auto* own = GetComponent<Image>()) own->color.a = flag->color.a;
}

}  // namespace rubo
