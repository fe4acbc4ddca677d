// The play of the shadow cube: a row of question pictures, each opened once the one before
// is solved. Opening a question shrinks the others away, brings its picture beside the cube
// and grows the cube, whose four side faces show black silhouettes. The child turns the cube a
// quarter per swipe and taps it to choose the face turned to them: a wrong face shakes the
// cube and costs a star (never the last), the right one lights up in its colours and the
// result goes to the scene's Game_110_Game_Over_Manager.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/mesh_renderer.h"
#include "platform/engine/texture.h"

namespace rubo {

class Game_110_Game_Over_Manager;

class Game_110_Game_Manager : public engine::Behaviour {
public:
    // Canvas pixels to the units the opening animation moves pictures in.
    static constexpr float CANVAS_UNIT = 100;
    static constexpr float CHOSEN_SCALE = 1.5f;
    static constexpr float CLOSE_ENOUGH = 0.05f;

    engine::Ref<Game_110_Game_Over_Manager> gameOverManager;
    // The cube's faces in turning order: face i is turned to the child after i quarter turns
    // to the right.
    std::vector<engine::Ref<engine::MeshRenderer>> cubeSidesImgs;
    // The silhouette of question i is entry i (the picture itself, drawn black).
    std::vector<std::shared_ptr<engine::Sprite>> shadowSprites;
    // The question pictures, one per question, in order, beside `shadowQuestionDestination`.
    std::vector<engine::Ref<engine::GameObject>> shadowQuestions;
    engine::Ref<engine::RectTransform> shadowQuestionDestination;
    engine::Ref<engine::GameObject> cubeShadow;
    engine::Ref<engine::GameObject> confirmPanel;
    // The row's prompt, hidden once a question is open.
    engine::Ref<engine::GameObject> choosePrompt;
    int32_t animationSpeed = 5;
    engine::Ref<engine::AudioSource> myAudioSource;
    engine::AudioClipPtr rightSFX, wrongSFX;

    int32_t questionIndex = 0;
    int16_t correctAnswerIndex = 0;
    int32_t faceIndexShowen = 0;
    int16_t starsOwned = 3;
    engine::Vector3 cubeStartLocaleScale{1, 1, 1};

    void Start() override;
    // Opens question `index`; ignored while a question is open.
    void Generate_Question(int index);
    void Init_Cube_Sides(int index);
    // The face turned to the child is chosen.
    void Check_The_Answer();
    bool Is_Question_Open() const;
    // While the cube turns every face shows; at rest only the one turned to the child.
    void Show_Faces(bool all);
    int Question_Count() const { return static_cast<int>(shadowQuestions.size()); }
    // The key that marks question `index` solved.
    std::string Solved_Key(int index) const;

private:
    engine::Routine Opening_Animation();
    engine::Routine Win_Animation();
    void Grow_Cube(float step);
    bool won_ = false;
};

}  // namespace rubo
