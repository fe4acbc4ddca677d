// The matching scene of its own ("QuizGameMatching"): its items draw lines as in a quiz's match
// question (the same Match_Board pairing rule), and the scene says through its instructions
// pop-up what to do, that a try went wrong, and that every pair is right.
#pragma once

#include <string>

#include "minigames/quiz_activities/match_activity.h"

namespace rubo {

class InstructionsPanel;

class QuizMasterClass : public Match_Board {
public:
    static inline const std::string SCENE = "QuizGameMatching";
    static inline const std::string MSG_RETRYING = "هناك خطأ أعد مرة أخرى";
    static inline const std::string MSG_HELP = "أربط بسهم";
    static inline const std::string MSG_WELL_DONE = "أحسنت";
    // Process-wide: the scene is loaded again after a wrong try.
    static inline bool isRetrying = false;

    engine::Ref<InstructionsPanel> instPanel;
    bool isWin = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void CheckTheSolution(ActivityMatch& reached, ActivityMatch& selected) override;
    void HelpBtn();
    void Retry();
    void ReturnBtn();
    static void ResetStatics() { isRetrying = false; }
};

}  // namespace rubo
