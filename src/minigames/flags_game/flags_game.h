// The flags and capitals game's behaviours: the play scene's three phases (the country's
// name, its capital, the colours of its flag), the answer buttons, the flag to colour, and
// the menu's world map with the plane, the arrow and the country panel.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "minigames/flags_game/flags_game_rules.h"
#include "minigames/framework/game_over_manager.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/ui_all.h"

namespace rubo {

class Flags_Game_Possibiliy_Manager;

// One answer of phases A and B.
class Flags_Game_Possiblity : public engine::Behaviour {
public:
    engine::Ref<Flags_Game_Possibiliy_Manager> posMan;
    engine::Ref<engine::Image> myImg;
    engine::Ref<engine::Button> myBtn;
    bool isCorrectAnswer = false;
    int slot = 0;
    engine::Color correctCol{0.3f, 0.75f, 0.35f, 1}, wrongCol{0.9f, 0.3f, 0.28f, 1};
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr correctSFX, wrongSFX, voice;

    void Press();
};

// A flag to colour: its parts, in part order, and the complete flag shown at first.
class Flags_Game_Flag : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> imgParts;
    engine::Ref<Flags_Game_Possibiliy_Manager> flagMan;
    engine::Ref<engine::Image> FullFlagImg;
    bool isPartSelected = false;
    int32_t previousIndex = -1;

    void OnEnable() override;
    void Part_Btn_Select(int partIndex);

private:
    engine::Routine Fade_Full_Flag();
    engine::Routine Flash(int partIndex);
    engine::Coroutine flash_;
};

class Flags_Game_Possibiliy_Manager : public engine::Behaviour {
public:
    static inline uint8_t levelIndex = 0;
    static inline uint8_t levelPhase = 0;  // 0 name, 1 capital, 2 flag, 3 next country

    engine::Ref<Game_Over_Manager> gameOverManager;
    flags_game::Countries_Table table;
    engine::Prefab possibility;  // answer button with a Flags_Game_Possiblity
    std::vector<engine::Ref<engine::Transform>> possibilitiesRandomPositions,
        possibilitiesRandomPositionsPhase2;
    engine::Prefab colorBtn;
    engine::Ref<engine::Transform> colorsPanelTransform;
    engine::Ref<engine::GameObject> A_TtypeQuiz, C_TtypeQuiz;
    engine::Ref<engine::Text> B_TtypeQuiz;
    std::vector<engine::Ref<engine::GameObject>> A_B_Maps, Monuments_Maps, C_Flags;
    engine::Ref<engine::GameObject> flagStroke;
    engine::Ref<engine::RectTransform> quizTransform;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr colorPickingSFX, correctSFX, wrongSFX, nameQuestionVoice,
        flagQuestionVoice;
    std::vector<engine::AudioClipPtr> capitalQuestionVoices, nameVoices, capitalVoices;

    flags_game::Question question;
    std::optional<flags_game::Flag_Colouring> colouring;
    engine::Color selectedColor{0, 0, 0, 0};
    bool canClick = true;
    std::vector<int32_t> finalRandomColorIndexes;
    std::vector<engine::Ref<engine::GameObject>> spawnedColorBtns;
    engine::Ref<engine::GameObject> selectedColorBtn;

    static constexpr uint8_t possibilityCount = 3;
    static constexpr uint8_t possibilityColorsCount = 4;

    void Start() override;

    void Answer_Pressed(Flags_Game_Possiblity& answer);
    void Color_Btn_Click(int paletteIndex);
    // A part's flash reached full alpha: paints it when a colour is picked. True when painted.
    bool Try_Paint(int partIndex);
    // The result panel's "next": the country's next phase.
    void Go_To_Next_Level();
    void Next_Then_Reload();
    int starsCount() const { return question.starsCount(); }

private:
    void Build_Answers(const std::vector<std::string>& list,
                       const std::vector<engine::Ref<engine::Transform>>& places,
                       const std::vector<engine::AudioClipPtr>& voices);
    void Build_Flag_Phase();
    void Show(const std::vector<engine::Ref<engine::GameObject>>& list, bool show);
    void Play(const engine::AudioClipPtr& clip);
    engine::Routine Slide(engine::Ref<engine::GameObject> pressed, float pressedX,
                          engine::Ref<engine::GameObject> previous);
};

// The information panel of the menu's map.
class Flags_Game_Info_Country_Container : public engine::Behaviour {
public:
    engine::Ref<engine::Image> countryImg;
    std::shared_ptr<engine::Sprite> unknownFlagSprite;
    engine::Ref<engine::Text> countryNameTxt;
    std::vector<engine::Ref<engine::GameObject>> starsOwned;
    engine::Ref<engine::GameObject> starsPanel;
    engine::Ref<engine::GameObject> playBtn;  // shown only for a country that is open
    uint8_t levelIndex = 0;
};

class Flags_Game_Menu_Manager : public engine::Behaviour {
public:
    static inline const std::string UNKNOWN_COUNTRY = "؟؟؟";

    engine::Ref<Game_Over_Manager> gameOverManager;
    std::vector<engine::Ref<engine::GameObject>> countrys;
    std::vector<std::shared_ptr<engine::Sprite>> countryFlags;
    std::vector<std::string> countryNames;
    engine::Ref<Flags_Game_Info_Country_Container> flagContainer;
    engine::Prefab pointingArrow;
    engine::Ref<engine::RectTransform> planeOfProgress;
    float rangeX = 0;
    engine::Ref<engine::RectTransform> mapTransform, logoTransform;
    engine::Color diasbledColor{0.55f, 0.55f, 0.6f, 1};
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr popUpSFX;
    std::vector<engine::AudioClipPtr> nameVoices;
    engine::Ref<engine::Animator> myAnim;
    uint8_t reachedCountry = 0;
    engine::Ref<engine::GameObject> tempArrow;

    void Start() override;
    void Update() override;

    void SelectCountry(int countryIndex);
    void PlayLevel();
    void CloseInfoPanel();
    void PlayBtn();
    void Update_Arrow_Pos();

    // The country's stored stars, when it has a result.
    std::optional<int> Stored_Stars(int countryIndex) const;
    // The first country is always open, any other once the one before it has a result.
    bool Is_Open(int countryIndex) const;

private:
    engine::Routine Arrow();
    engine::Coroutine cor_;
};

// A stripe of the flag shown before the colouring: it fades with the flag's picture.
class Flags_Game_Stripe_Fade : public engine::Behaviour {
public:
    engine::Ref<engine::Image> flag;
    void LateUpdate() override;
};

}  // namespace rubo
