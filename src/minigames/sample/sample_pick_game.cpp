/*
 * Plays picture rounds until enough answers are right, then pops the earned stars. Start shows the
 * first round; Choose compares the tapped place with the answerIndex drawn by Show_Round and
 * either leaves the round open, moves on to the next one, or ends the game. The wrong taps counted
 * on the way lower the star count.
 */
#include "minigames/sample/sample_pick_game.h"

#include <algorithm>

#include "minigames/framework/star_pop.h"
#include "shell/sounds.h"
#include "shell/tools.h"
#include "shell/ui_sounds.h"

namespace rubo {

using namespace engine;
using namespace engine::ui;

std::vector<Pick_Round> Parse_Pick_Rounds(const std::string& text) {
    std::vector<Pick_Round> rounds;
    for (const std::string& line : Tools::Split(text, '\n')) {
        std::vector<std::string> fields = Tools::Split(line, '|');
        // Blank lines fall out here as well, having too few fields.
        if (fields.size() != 4) continue;
        rounds.push_back({fields[0], {fields[1], fields[2], fields[3]}});
    }
    return rounds;
}

// "0 من 3": the Arabic "of" keeps the numbers in reading order inside right-to-left text.
std::string Sample_Pick_Game::Score_Text() const {
    return std::to_string(correctAnswers) + " من " + std::to_string(CORRECT_TO_WIN);
}

int Sample_Pick_Game::Stars() const {
    // No wrong tap gives 3 stars, one gives 2, and two or more give 1, because the deduction is
    // capped at 2.
    return 3 - std::min(wrongAnswers, 2);
}

void Sample_Pick_Game::Start() {
    Show_Round();
}

void Sample_Pick_Game::Show_Round() {
    if (rounds.empty()) {
        Debug::LogError("sample game: the bundle has no rounds");
        return;
    }
    // Wraps around when the bundle has fewer rounds than the win needs: with 2 rounds, the third
    // question is round 0 again.
    const Pick_Round& r = rounds[round_ % rounds.size()];
    answerIndex = Random::Range(0, 3);
    // The answer goes to answerIndex, the two others fill the remaining places in order.
    for (int i = 0, other = 1; i < 3; ++i) {
        // `other` advances only on places that don't hold the answer. With answerIndex 1, places
        // 0, 1 and 2 show pictures 1, 0 and 2.
        const std::string& entry = i == answerIndex ? r.pictures[0] : r.pictures[other++];
        if (auto* image = choices[i] ? choices[i]->GetComponent<Image>() : nullptr)
            image->sprite = Load_Bundle_Sprite(bundle.get(), entry);
    }
    if (questionTxt) questionTxt->text = r.question;
    UI_Sounds::Say_Next(SpeechFor(r.question));  // after any praise still being spoken
    if (scoreTxt) scoreTxt->text = Score_Text();
}

void Sample_Pick_Game::Choose(int choice) {
    // Ignores taps that arrive after the win, which would otherwise change the counts and start
    // the stars again.
    if (isWin) return;
    if (choice != answerIndex) {
        ++wrongAnswers;
        if (feedbackTxt) feedbackTxt->text = "حاول مرة أخرى";
        UI_Sounds::Say(LoadSound("try_again"));
        // The round stays as it is, so the same question can be tried again.
        return;
    }
    UI_Sounds::Play_Effect(LoadSound("success"));
    UI_Sounds::Say(LoadSound("well_done"));
    ++correctAnswers;
    if (feedbackTxt) feedbackTxt->text = "";
    if (correctAnswers >= CORRECT_TO_WIN) {
        isWin = true;
        if (questionTxt) questionTxt->text = "أحسنت!";
        // Show_Round isn't reached on a win, so the final score is written here.
        if (scoreTxt) scoreTxt->text = Score_Text();
        for (auto& c : choices)
            if (c) c->gameObject()->SetActive(false);
        StartCoroutine(Pop_Stars_In_Turn(
            *this, [] { return true; }, stars, Stars(), isStarScaled_, starsScaled_,
            [](size_t) { UI_Sounds::Play_Effect(LoadSound("star")); }));
        return;
    }
    ++round_;
    Show_Round();
}

}  // namespace rubo
