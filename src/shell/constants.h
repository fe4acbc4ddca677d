// The one table of strings and numbers that several parts of the app must agree on: local
// store keys, cloud node and record keys, scene names, content naming, shared animator
// names, limits and timings. Deployment settings (storage bucket, store pages) have
// compiled-in defaults and may be replaced at start from a settings file.
#pragma once

#include <cstdint>
#include <string>

namespace rubo {

struct Constants {
    // Local settings-store keys.
    static inline const std::string ACCOUNT_ID = "accountID";
    static inline const std::string GAME_SAVED_KEY = "Saved_Game_Key";
    static inline const std::string STORY_SAVED_KEY = "Saved_Story_Key";
    static inline const std::string VIDEO_SAVED_KEY = "Saved_Video_Key";
    static inline const std::string LEVEL_REACHED = "Level_Reached";
    static inline const std::string TUTORIAL_MAIN_MENU_FINISHED = "Tutorial_Finished_Main_Menu";
    static inline const std::string TUTORIAL_MAP_SCENE = "Tutorial_Finished_Map_Scene";
    static inline const std::string TUTORIAL_PROFILE_MENU = "Tutorial_Finished_Profile_Menu";
    static inline const std::string CURRENT_APP_VERSION = "Current_App_Version";
    static inline const std::string DLC_IS_OPEN_FROM_MAP = "Dlc_Is_Open_From_Map";
    static inline const std::string SOUND_ENABLED = "Sound_Enabled";
    static inline const std::string CONTENT_TITLE_SUFFIX = "_Title";
    static inline const std::string CONTENT_CATEGORIES_SUFFIX = "_Categories";
    static inline const std::string CONTENT_DESCRIPTION_SUFFIX = "_Description";
    // Not in the table of fields but a key all the same.
    static inline const std::string APPLE_USER_ID = "AppleUserId";

    // Content naming.
    static inline const std::string CONTENT_GAME_PREFIX = "gm_An_";
    static inline const std::string CONTENT_STORY_PREFIX = "st_An_";
    static inline const std::string CONTENT_VIDEO_PREFIX = "video_";
    static inline const std::string CONTENT_QUIZ_PREFIX = "qz_An_";
    static inline const std::string THUMBNAIL_PREFIX = "thumbnail_";
    static inline const std::string SCREENSHOT_PREFIX = "screenshot";
    static inline const std::string INFO_PREFIX = "info_";
    static inline const std::string PREFIX_EXTENSION_IMG = ".png";
    static inline const std::string PREFIX_EXTENSION_TXT = ".txt";
    static inline const std::string PREFIX_EXTENSION_VIDEO = ".mp4";  // no item uses it
    static inline const std::string GAME_CATEGORY = "Games";
    static inline const std::string QUIZ_CATEGORY = "Quizzes";
    static inline const std::string STORY_CATEGORY = "Stories";
    static inline const std::string MAGAZINE_CATEGORY = "Magazines";
    static inline const std::string CHARACTER_CATEGORY = "Character";
    static inline const std::string VIDEO_CATEGORY = "Videos";
    // Deployment setting: every storage path begins with it.
    static inline std::string MY_STORAGE_BUCKET = "gs://rubo-learning.appspot.com";
    static inline const uint8_t MAX_SCREEN_SHOTS_LENGTH = 2;

    // Cloud database nodes and record keys.
    static inline const std::string ACCOUNTS_DATA = "AccountsData";
    static inline const std::string ACCOUNTS = "Accounts";
    static inline const std::string APP_VERSION = "AppVersion";
    static inline const std::string FEEDBACK_CATEGORY = "FeedBacks";
    static inline const std::string NODE_GAMES = "Games";
    static inline const std::string NODE_STORIES = "Stories";
    static inline const std::string NODE_VIDEOS = "Videos";
    // Named for the catalog of experimental games; no fetcher reads it.
    static inline const std::string NODE_EXPERIMENTAL_GAMES = "ExperimentalGames";
    static inline const std::string FB_DEVICE_ID = "deviceID";
    static inline const std::string FB_NAME = "name";
    static inline const std::string FB_SURNAME = "surname";
    static inline const std::string FB_BIRTHDATE = "birthDate";
    static inline const std::string FB_GENDER = "gender";
    static inline const std::string FB_UPPER_BODY_ACCESSORIES_OWNED = "upperBodyAccessoriesOwned";
    static inline const std::string FB_DOWN_BODY_ACCESSORIES_OWNED = "downBodyAccessoriesOwned";
    static inline const std::string FB_UPPER_BODY_ACCESSORIES_WEARED = "upperBodyAccessoriesWeared";
    static inline const std::string FB_DOWN_BODY_ACCESSORIES_WEARED = "downBodyAccessoriesWeared";
    static inline const std::string FB_LEVEL_REACHED = "levelReached";
    // Each finished level's best stars: "000110:2-000150:3-" (records written before it lack it).
    static inline const std::string FB_LEVEL_STARS = "levelStars";
    static inline const std::string FB_DICTIONNARY_WORDS_UNLOCKED = "dictionnaryWordsUnlocked";
    static inline const std::string FB_ACHIVEMENTS_UNLOCKED = "achivementsUnlocked";
    static inline const std::string FB_KEYS_UNLOCKED = "keysUnlocked";
    static inline const std::string FB_STARS_COLLECTED = "starsCollected";
    static inline const std::string FB_PARENT_NAME = "parentName";
    static inline const std::string FB_PARENT_GENDER = "parentGender";
    static inline const std::string FB_PARENT_DATE = "parentDate";
    static inline const std::string FB_AUTHENTICATION_TYPE = "authenticationType";

    // Scene names.
    static inline const std::string SCENE_AUTH = "0-Auth 3.0";
    static inline const std::string SCENE_MAIN_MENU = "1-Main_Menu";
    static inline const std::string SCENE_PROFILE_MENU = "2-Profile-Menu";
    static inline const std::string SCENE_MAIN_VIDEO_SCENE = "3-Main_Video_Scene";
    static inline const std::string SCENE_MAP_SCENE = "4_Map_Scene";
    static inline const std::string SCENE_GALLERY = "5-Gallery";
    static inline const std::string SCENE_SETTINGS = "6-Settings";
    static inline const std::string SCENE_AR = "7-ArScene";

    // Animator states, triggers and parameters shared by several screens.
    static inline const std::string ANIM_SETTINGS_EXPEND = "SettingsExpend";
    static inline const std::string ANIM_SETTINGS_COLLAPSE = "SettingsCollapse";
    static inline const std::string ANIM_SETTINGS_MAP_EXPEND = "SettingMapExpend";
    static inline const std::string ANIM_SETTINGS_MAP_COLLAPSE = "SettingsMapCollapse";
    static inline const std::string ANIM_CHILD_PANEL_EXPEND = "Child_Info_Panel_Expend";
    static inline const std::string ANIM_CHILD_PANEL_COLLAPSE = "Child_Info_Panel_Collapse";
    static inline const std::string ANIM_SETTINGS_DISCONNECT_CONFIRMATION_EXPEND =
        "Confirmation_Panel_Expend";
    static inline const std::string ANIM_SETTINGS_DISCONNECT_CONFIRMATION_COLLAPSE =
        "Confirmation_Panel_Collapse";
    static inline const std::string ANIM_DICTIONNARY_HIDE = "Hide_Dictionnary_Panel";
    static inline const std::string ANIM_AUTHENTICATION_PAGE_INDEX = "PageIndex";
    static inline const std::string ANIM_ACHIEVEMENT_PREFIX = "_Ach_Animation";
    static inline const std::string ANIM_CANVAS_TUTO_INDEX = "tutoCanvasIndex";
    static inline const std::string ANIM_RUBO_NEW_CLOTHES = "NewClothes";
    static inline const std::string ANIM_BOOL_RUBO_IS_TALKING = "isTalking";
    static inline const std::string ANIM_COUNT_RUBO_MAIN_MENU_TUTORIAL = "mainMenuTutorialIndex";

    // Limits, timings and other settings.
    static inline const uint8_t ATTEMPTS_TIMEOUT = 5;
    static inline const uint32_t PHONE_AUTH_TIMEOUT = 60000;
    static inline const bool SIGN_IN_AND_FETCH_PROFILE = true;
    static inline const uint8_t PING_RATE = 5;
    static inline const float MUSIC_VOLUME_UP = 0.5f;
    static inline const float MUSIC_VOLUME_DOWN = 0.1f;
    static inline const std::string UPPER_SPRITE_RESOLVER_CATEGORY = "Upper_Accessory";
    static inline const std::string DOWN_SPRITE_RESOLVER_CATEGORY = "Down_Accessory";
    // Deployment settings; APP_URL is replaced at start in builds for the other store.
    static inline std::string APP_URL =
        "https://play.google.com/store/apps/details?id=com.rubo.learning";
    static inline std::string APP_HUWAWEI_URL = "https://appgallery.huawei.com/app/C105117791";
    static inline const uint8_t MAX_USER_LENGTH_PER_ACCOUNT = 1;
    static inline const uint8_t PARENT_LOCK_LENGTH = 3;
    static inline const uint8_t MAX_FEEDBACKS_PER_DAY = 5;
    static inline const uint8_t MAX_STARS_PER_LEVEL = 3;
    static inline const int32_t APP_VERSION_UPDATE = 15;

    // The private data directory joined with `filename`. Every file path of the app is
    // built here.
    static std::string PathToPersistentDataPathUriString(const std::string& filename);

    // The deployment settings file of the data directory, read at start.
    static inline const std::string DEPLOYMENT_SETTINGS_FILE = "deployment.json";
    // Reads the deployment settings file (JSON: "storageBucket", "appUrl", "appHuaweiUrl";
    // each optional) over the compiled-in values. A missing file keeps the defaults silently;
    // a malformed one keeps them and logs. Returns false only for a file that exists and
    // cannot be used.
    static bool LoadDeploymentSettings(const std::string& path);
};

struct Event_Names {
    static inline const std::string GO_TO_SECTION = "go_to_section";
    static inline const std::string SCENE_LOADED = "scene_loaded";
    static inline const std::string REACHED_LEVEL = "reached_level";
    static inline const std::string VIDEO_REPLAY = "video_replayed";
    static inline const std::string EVENT_PARAM_USERID = "event_param_userid";
    static inline const std::string EVENT_PARAM_SECTION_INDEX = "event_param_section_index";
    static inline const std::string EVENT_PARAM_SCENE_NAME = "event_param_scene_name";
    static inline const std::string EVENT_PARAM_REACHED_LEVEL = "event_param_reached_level";
    static inline const std::string EVENT_PARAM_VIDEO_REF = "video_ref";
};

}  // namespace rubo
