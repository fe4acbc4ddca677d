// The rules of the heads-up words game that need no scene: the tilt read from the device's
// acceleration, when the phone counts as raised, what a tilt does in each tilt state, the
// play's score, and the word lists drawn without repeats until each is used up.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rubo {

struct HeadsUp_Rules {
    static constexpr float PLAY_SECONDS = 60;
    // The phone counts as raised upright from this acceleration along y (units of gravity),
    // about 25 degrees from upright: a phone held by hand never reads a full -1.
    static constexpr float RAISED_Y = -0.9f;
    static constexpr float VERDICT_DEGREES = 50;  // beyond it a tilt gives a verdict
    static constexpr float UPRIGHT_DEGREES = 30;  // within it the phone is upright again

    enum Tilt_State { TILT_OFF = 0, TILT_WAITING = 1, TILT_VERDICT_SHOWN = 2 };
    enum class Tilt_Action { None, Passed, Guessed, Upright };

    // The tilt of this frame: the acceleration's z component x 57.29578.
    static float Tilt_Value(float accelerationZ);
    static bool Is_Raised(float accelerationY);
    // What the tilt `directionz` does in the tilt state `canTilt`.
    static Tilt_Action Tilt_Action_For(int canTilt, float directionz);

    // 100 per word guessed, less 10 per word shown (guessed or passed), never below 0.
    static int Total_Score(int guessed, int passed);
    // "guessed/shown".
    static std::string Right_Answers_Text(int guessed, int passed);

    // One word a line (blank and "#" lines skipped); empty when the list holds no word.
    static std::optional<std::vector<std::string>> Parse_Word_List(const std::string& text);
};

// A word list drawn in random order: the undrawn words lie at the front of `words`; each draw
// takes one of them and closes the gap; the list is restored from its backup once used up.
struct HeadsUp_Word_Draw {
    std::vector<std::string> words;
    std::vector<std::string> backup;
    int length = 0;  // words still undrawn
    int index = -1;  // the last index drawn

    explicit HeadsUp_Word_Draw(std::vector<std::string> list = {});
    // The next word with the engine's seeded random generator ("" for an empty list).
    std::string Draw();
};

}  // namespace rubo
