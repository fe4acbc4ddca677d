// The Arabic texts of the AR scenes (each has its spoken clip in content/sounds/speech.txt).
#pragma once

namespace rubo::scenes::ar_texts {

// Holds the wording of the AR scenes as inline constants, so the scene builders share one copy. A
// text can also be a key: BuildArStage passes the place hint itself to SpeechFor, so a change of
// wording also changes which clip is asked for.
inline constexpr const char* kMenuTitle = "عالم الواقع المعزّز";
inline constexpr const char* kMenuHint = "اختر عالمًا، ثم ضع صورته المطبوعة أمام الكاميرا";
// These two name what the next press will do, not the present state.
inline constexpr const char* kShowPicture = "ضع الصورة أمام الكاميرا";
inline constexpr const char* kTakePictureAway = "أبعد الصورة";
inline constexpr const char* kHelp =
    "اطبع صورة العالم وضعها أمام الكاميرا. على الحاسوب: اضغط زر الصورة أو المفتاح ١.";

inline constexpr const char* kFarm = "المزرعة";
inline constexpr const char* kFridge = "الثلاجة";
inline constexpr const char* kPlanets = "الكواكب";
inline constexpr const char* kRobot = "روبو الراقص";

inline constexpr const char* kFarmPlace = "ضع صورة المزرعة أمام الكاميرا";
inline constexpr const char* kFridgePlace = "ضع صورة الثلاجة أمام الكاميرا";
inline constexpr const char* kPlanetsPlace = "ضع صورة الكواكب أمام الكاميرا";
inline constexpr const char* kRobotPlace = "ضع صورة روبو أمام الكاميرا";

// The Sun has two texts: this one is set as its firstDisplayedInfo, the next as its regular info.
inline constexpr const char* kSunFirst = "مرحبًا! أنا الشمس، نجم كبير يضيء الكواكب ويدفئها.";
inline constexpr const char* kSunInfo = "الشمس نجم مشتعل، وكل الكواكب تدور حولها.";

inline constexpr const char* kWave = "لوّح يا روبو";
inline constexpr const char* kDance = "ارقص يا روبو";
inline constexpr const char* kAgain = "من جديد";
inline constexpr const char* kRoboName = "روبو";
inline constexpr const char* kRoboAbout = "أنا روبو! أحب الرقص واللعب معك.";

}  // namespace rubo::scenes::ar_texts
