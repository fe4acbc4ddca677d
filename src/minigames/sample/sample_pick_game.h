// The sample quiz: a question and three pictures; tapping the asked one counts a
// correct answer, and after three the game shows and says "أحسنت!" with its stars (three, one
// less for each wrong tap, at least one). The rounds come from the bundle's
// "Levels/rounds.txt", one per line: question|answer picture|other picture|other picture.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "minigames/framework/content_frame.h"

namespace rubo {

struct Pick_Round {
    std::string question;
    std::array<std::string, 3> pictures;  // the first is the answer
};

// Malformed lines are skipped.
std::vector<Pick_Round> Parse_Pick_Rounds(const std::string& text);

class Sample_Pick_Game : public engine::Behaviour {
public:
    static constexpr int CORRECT_TO_WIN = 3;

    std::vector<Pick_Round> rounds;
    std::shared_ptr<engine::AssetBundle> bundle;
    engine::Ref<engine::Text> questionTxt, feedbackTxt, scoreTxt;
    std::array<engine::Ref<engine::Button>, 3> choices;
    std::vector<engine::Ref<engine::GameObject>> stars;  // hidden until the win
    int correctAnswers = 0;
    int wrongAnswers = 0;
    int answerIndex = 0;  // which choice holds the answer this round
    bool isWin = false;

    void Start() override;
    void Choose(int choice);

    int Stars() const;

private:
    void Show_Round();
    std::string Score_Text() const;
    int round_ = 0;
    bool isStarScaled_ = true;
    uint8_t starsScaled_ = 0;
};

}  // namespace rubo
