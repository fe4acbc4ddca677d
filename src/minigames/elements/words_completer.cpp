/*
 * Builds the tray and the word, then moves letters between them as the child taps. Pointer events
 * reach a tile or a place, whose Release calls Fill_Word or UnFill_Word on the manager. The
 * manager's written_ list is the state the decisions rest on: an entry equal to EMPTY is an open
 * place, and writtenWord is the same list joined for comparison with the wanted word. A filled
 * place remembers the index of its tile, which is how the letter finds its way back.
 */
#include "minigames/elements/words_completer.h"

#include <algorithm>
#include <cmath>

#include "minigames/elements/words_completer_rules.h"
#include "minigames/framework/game_over_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace rubo {

using namespace engine;

namespace {

// The gap between neighbouring cells, used both across and down.
constexpr float kSpacing = 14;

// Taps are ignored once the game is over and while the time scale is zero.
bool PlayStands() {
    return !Game_Over_Manager::isOver && Time::timeScale() != 0;
}

// Places the container's children in rows as wide as the container, rows centred. Right to
// left, the last child is the first in reading order: the top row's rightmost cell.
void LayOut(GameObject* container, const std::vector<GameObject*>& children, bool rightToLeft) {
    if (!container || children.empty()) return;
    RectTransform* box = container->rectTransform();
    const Vector2 cell = children.front()->rectTransform()->sizeDelta;
    const float width = box ? box->sizeDelta.x : 1800;
    // A row of k cells has only k - 1 gaps, so one gap is added to the width before dividing. With
    // width 1800 and cells of 100 this is 1814 / 114, so 15 cells. The lower bound of 1 keeps a
    // cell wider than the container from giving zero, which would break the divisions below.
    const int perRow = std::max(1, static_cast<int>((width + kSpacing) / (cell.x + kSpacing)));
    const int n = static_cast<int>(children.size());
    const int rows = (n + perRow - 1) / perRow;
    for (int c = 0; c < n; ++c) {
        // Here p is the position in reading order. Right to left with 5 children and 3 per row,
        // child 4 gets p = 0 and the top row's column 2, while child 0 gets p = 4 and column 0 of
        // the second row.
        const int p = rightToLeft ? n - 1 - c : c;
        const int row = p / perRow;
        // The last row may be short; centring and mirroring use its own count, not perRow.
        const int inRow = std::min(perRow, n - row * perRow);
        int col = p % perRow;
        if (rightToLeft) col = inRow - 1 - col;
        const float x =
            (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * (cell.x + kSpacing);
        const float y =
            (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * (cell.y + kSpacing);
        children[static_cast<size_t>(c)]->rectTransform()->anchoredPosition = {x, y};
    }
    // Rows taller than the container: the whole container shrinks to fit its height.
    const float height = static_cast<float>(rows) * (cell.y + kSpacing) - kSpacing;
    // The scale only shrinks: content that already fits, or a container without a RectTransform,
    // gives 1.
    const float fit = box && height > box->sizeDelta.y ? box->sizeDelta.y / height : 1.0f;
    container->transform()->SetLocalScale({fit, fit, 1});
}

}  // namespace

// The loop has no final snap to the ratio: a shrink from 1 to 0.8 may come to rest anywhere
// between 0.85 and 0.8. A new animation starts from whatever scale the last one left.
Routine Words_Completer_Scale_To(Transform* t, float ratio, float speed) {
    while (t && std::fabs(t->localScale().x - ratio) > 0.05f) {
        co_await WaitForEndOfFrame();
        const float step = Time::deltaTime() * speed;
        const Vector3 s = t->localScale();
        t->SetLocalScale(
            {Mathf::MoveTowards(s.x, ratio, step), Mathf::MoveTowards(s.y, ratio, step), s.z});
    }
}

// ---- tile ----

void Words_Completer_FilledLetter::Start() {
    const Vector3 s = transform()->localScale();
    transform()->SetLocalScale({s.x * 0.5f, s.y * 0.5f, s.z});
    // A speed drawn per tile keeps the tray from growing in step; from half size, speed 1 takes
    // half a second and speed 2 a quarter.
    randomScaleSpeed = static_cast<float>(Random::Range(1, 5));
}

void Words_Completer_FilledLetter::Update() {
    if (grown_) return;
    const Vector3 s = transform()->localScale();
    const float step = Time::deltaTime() * randomScaleSpeed;
    const float x = Mathf::MoveTowards(s.x, 1, step);
    transform()->SetLocalScale({x, Mathf::MoveTowards(s.y, 1, step), s.z});
    grown_ = x >= 1;
}

// Marking the tile as grown ends the growth in Update, which would otherwise write the same scale
// as the coroutine. The previous animation is stopped for the same reason.
void Words_Completer_FilledLetter::Animate(float ratio, float speed) {
    grown_ = true;
    StopCoroutine(animation_);
    animation_ = StartCoroutine(Words_Completer_Scale_To(transform(), ratio, speed));
}

void Words_Completer_FilledLetter::Press() {
    if (!isPressable || !wordsManager || !wordsManager->Can_Fill_Words() || !PlayStands()) return;
    Animate(0.8f, 4);
}

// The tile's picture, letter and trigger are switched off rather than its object, so the scale
// animation still runs unseen and Give_Back can restore the tile. The guard needs an open place,
// so a tile is not used up when its letter has nowhere to go.
void Words_Completer_FilledLetter::Release() {
    if (!isPressable || !wordsManager || !wordsManager->Can_Fill_Words() || !PlayStands()) return;
    Animate(1, 10);
    if (myImg) myImg->SetEnabled(false);
    if (myLetter) myLetter->SetEnabled(false);
    if (myEventTrigger) myEventTrigger->SetEnabled(false);
    isPressable = false;
    wordsManager->Fill_Word(this);
}

// Undoes what Release switched off. The scale needs no care here, since Release already sent it
// back toward 1.
void Words_Completer_FilledLetter::Give_Back() {
    if (myImg) myImg->SetEnabled(true);
    if (myLetter) myLetter->SetEnabled(true);
    if (myEventTrigger) myEventTrigger->SetEnabled(true);
    isPressable = true;
}

// ---- place ----

void Words_Completer_UnfilledLetter::Start() {
    // Relies on canRemoveLetter being set before Start; MakeWord does so before it activates the
    // copy.
    if (!canRemoveLetter && myLetterTxt) myLetterTxt->color = colorOfUnremovableLetter;
}

void Words_Completer_UnfilledLetter::Animate(float ratio, float speed) {
    StopCoroutine(animation_);
    animation_ = StartCoroutine(Words_Completer_Scale_To(transform(), ratio, speed));
}

void Words_Completer_UnfilledLetter::Press() {
    if (!isFilled || !canRemoveLetter || !PlayStands()) return;
    Animate(0.8f, 4);
}

// UnFill_Word finds the position and the tile through the two indexes Fill_Word stored on this
// place. They keep their old values afterwards, and isFilled is what stops a second tap from using
// them again.
void Words_Completer_UnfilledLetter::Release() {
    if (!isFilled || !canRemoveLetter || !wordsManager || !PlayStands()) return;
    Animate(1, 10);
    wordsManager->UnFill_Word(this);
    isFilled = false;
    if (myLetterTxt) myLetterTxt->text = EMPTY_MARK;
}

// ---- manager ----

Words_Completer_Manager::Words_Completer_Manager()
    : arabicLetters(Words_Completer_Rules::Arabic_Letters()) {}

// The places are checked before anything is built, because MakeWord indexes the word with them
// unchecked. The remaining time is static and so outlives a manager, which is why it is set anew
// here.
void Words_Completer_Manager::Start() {
    const size_t letters = Words_Completer_Rules::Letters_Of(suggestedWord).size();
    std::vector<int> places(lettersIndexsToRemove.begin(), lettersIndexsToRemove.end());
    if (!Words_Completer_Rules::Empty_Places_Valid(places, letters)) {
        // The host checks its words when it reads them; a word set by hand that does not fit
        // keeps its letters shown rather than leaving places no tile can fill.
        Debug::LogError("words completer: the empty places do not fit the word \"" + suggestedWord +
                        "\"");
        lettersIndexsToRemove.clear();
    }
    MakeTray();
    MakeWord();
    if (suggestedImg) suggestedImg->sprite = suggestedSprite;
    remainingTime = totalTimer;
    if (timerBar) timerBar->SetActive(totalTimer > 0);
}

void Words_Completer_Manager::MakeTray() {
    const auto word = Words_Completer_Rules::Letters_Of(suggestedWord);
    std::vector<int> places(lettersIndexsToRemove.begin(), lettersIndexsToRemove.end());
    const auto tray =
        Words_Completer_Rules::Tray_Letters(word, places, lettersSuggCount, arabicLetters);
    if (!filledLetter || !lettersLocation) return;
    std::vector<GameObject*> made;
    for (size_t i = 0; i < tray.size(); ++i) {
        GameObject* go = Instantiate(filledLetter.get(), lettersLocation->transform());
        go->SetName("Tile" + std::to_string(i));
        auto* tile = go->GetComponent<Words_Completer_FilledLetter>();
        if (!tile) continue;
        tile->wordsManager = this;
        if (tile->myLetter) tile->myLetter->text = tray[i];
        if (tile->myEventTrigger) {
            tile->myEventTrigger->AddListener(EventTriggerType::PointerDown,
                                              [tile](PointerEventData&) { tile->Press(); });
            tile->myEventTrigger->AddListener(EventTriggerType::PointerUp,
                                              [tile](PointerEventData&) { tile->Release(); });
        }
        // A place stores its tile's index in this list, so the order must not change after the
        // tray is made.
        filledLetters.emplace_back(tile);
        made.push_back(go);
        // Activated last, once the manager, letter and listeners are in place.
        go->SetActive(true);
    }
    LayOut(lettersLocation.get(), made, false);
}

// Copies the word with EMPTY at the removed positions: five letters with places 0 and 2 removed
// become *, second letter, *, fourth, fifth. Even without a template or a container this state is
// set.
void Words_Completer_Manager::MakeWord() {
    written_ = Words_Completer_Rules::Letters_Of(suggestedWord);
    for (int32_t p : lettersIndexsToRemove) written_[static_cast<size_t>(p)] = EMPTY;
    writtenWord = Words_Completer_Rules::Joined(written_);
    suggestedWordIndexesReached.assign(lettersIndexsToRemove.begin(), lettersIndexsToRemove.end());
    if (!unFilledLetter || !suggestedWordLocation) return;
    std::vector<GameObject*> made;
    // Places are made from the last letter to the first, and LayOut puts the last child first in
    // reading order, so letter 0 lands at the top right. Place_At depends on this reversed order.
    for (int p = static_cast<int>(written_.size()) - 1; p >= 0; --p) {
        GameObject* go = Instantiate(unFilledLetter.get(), suggestedWordLocation->transform());
        go->SetName("Place" + std::to_string(p));
        auto* place = go->GetComponent<Words_Completer_UnfilledLetter>();
        if (!place) continue;
        place->wordsManager = this;
        const std::string& letter = written_[static_cast<size_t>(p)];
        // Only places that start empty can give a letter back; the word's own letters stay fixed.
        place->canRemoveLetter = letter == EMPTY;
        if (place->myLetterTxt)
            place->myLetterTxt->text =
                place->canRemoveLetter ? Words_Completer_UnfilledLetter::EMPTY_MARK : letter;
        if (place->myEventTrigger) {
            place->myEventTrigger->AddListener(EventTriggerType::PointerDown,
                                               [place](PointerEventData&) { place->Press(); });
            place->myEventTrigger->AddListener(EventTriggerType::PointerUp,
                                               [place](PointerEventData&) { place->Release(); });
        }
        missedUnfilledLetters.emplace_back(place);
        made.push_back(go);
        go->SetActive(true);
    }
    LayOut(suggestedWordLocation.get(), made, true);
}

// Counts down to zero and then stops; running out raises neither flag here. The colour changes
// exactly at the limits: with a timer of 20, 12 left gives the first colour, 10 the second and 5
// the third.
void Words_Completer_Manager::Update() {
    if (remainingTime <= 0 || totalTimer <= 0) return;
    remainingTime = std::max(0.0f, remainingTime - Time::deltaTime());
    if (!timerFilledImg) return;
    const float fill = remainingTime / totalTimer;
    timerFilledImg->fillAmount = fill;
    timerFilledImg->color = timerStageColors[fill > 0.5f ? 0 : fill > 0.25f ? 1 : 2];
}

bool Words_Completer_Manager::Can_Fill_Words() const {
    return std::find(written_.begin(), written_.end(), EMPTY) != written_.end();
}

// The list runs from last letter to first: with five places, position 0 is entry 4.
Words_Completer_UnfilledLetter* Words_Completer_Manager::Place_At(int p) const {
    const int n = static_cast<int>(missedUnfilledLetters.size());
    if (p < 0 || p >= n) return nullptr;
    return missedUnfilledLetters[static_cast<size_t>(n - 1 - p)].get();
}

void Words_Completer_Manager::Fill_Word(Words_Completer_FilledLetter* tile) {
    auto lowest = std::find(written_.begin(), written_.end(), EMPTY);
    if (!tile || lowest == written_.end()) return;
    const int p = static_cast<int>(lowest - written_.begin());
    *lowest = tile->myLetter ? tile->myLetter->text : std::string();
    writtenWord = Words_Completer_Rules::Joined(written_);
    if (Words_Completer_UnfilledLetter* place = Place_At(p)) {
        if (place->myLetterTxt) place->myLetterTxt->text = *lowest;
        place->isFilled = true;
        place->indexOfTheFilledLetterInTheUnfilled = p;
        // The tile is found by identity, not by letter, so when the tray holds the same letter
        // twice the one that was tapped is given back.
        for (size_t i = 0; i < filledLetters.size(); ++i)
            if (filledLetters[i].get() == tile)
                place->indexOfFilledLetter = static_cast<int32_t>(i);
    }
    if (!suggestedWordIndexesReached.empty())
        suggestedWordIndexesReached.erase(suggestedWordIndexesReached.begin());
    // The joined text decides, so any tile with the right letter counts. A mismatch is judged only
    // when no place is open; until then neither flag is raised.
    if (writtenWord == suggestedWord) {
        isWin = true;
        Debug::Log("Good Job!");
    } else if (!Can_Fill_Words()) {
        isWrongWord = true;
    }
}

// A place that was never filled has index -1 and is left alone. Reopening a position makes it a
// candidate for the next tile: with 0 and 2 filled, giving back 0 sends the next letter to 0.
void Words_Completer_Manager::UnFill_Word(Words_Completer_UnfilledLetter* place) {
    if (!place) return;
    const int p = place->indexOfTheFilledLetterInTheUnfilled;
    if (p < 0 || static_cast<size_t>(p) >= written_.size()) return;
    written_[static_cast<size_t>(p)] = EMPTY;
    writtenWord = Words_Completer_Rules::Joined(written_);
    const int t = place->indexOfFilledLetter;
    if (t >= 0 && static_cast<size_t>(t) < filledLetters.size() &&
        filledLetters[static_cast<size_t>(t)])
        filledLetters[static_cast<size_t>(t)]->Give_Back();
    suggestedWordIndexesReached.insert(suggestedWordIndexesReached.begin(),
                                       static_cast<int16_t>(p));
}

}  // namespace rubo
