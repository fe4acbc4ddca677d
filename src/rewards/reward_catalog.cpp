/*
 * Holds the fixed texts and asset names of the rewards in four tables, one per kind. Each table is
 * built on the first call of its function and handed out by const reference, which stays valid
 * until the program ends. A row has no separate id field, so its position is its number and the
 * order of rows matters.
 */
#include "rewards/reward_catalog.h"

namespace rubo::rewards {

// The number in each picture name equals the row's position, 0 to 11. The conditions told in the
// texts are wording only; nothing here tests them.
const std::array<Reward_Look, ACHIEVEMENT_COUNT>& Achievements() {
    static const std::array<Reward_Look, ACHIEVEMENT_COUNT> table = {{
        {"achievement_0", "بداية الرحلة", "شاهدت فيديو البداية مع روبو"},
        {"achievement_1", "أول كلمة", "أضفت أول كلمة إلى قاموسك"},
        {"achievement_2", "قارئ صغير", "أكملت أول قصة"},
        {"achievement_3", "بطل المنطقة الأولى", "أكملت المنطقة الأولى من الخريطة"},
        {"achievement_4", "جامع الكلمات", "أضفت كلمتين جديدتين إلى قاموسك"},
        {"achievement_5", "بطل المنطقة الثانية", "أكملت المنطقة الثانية من الخريطة"},
        {"achievement_6", "قاموسي يكبر", "أضفت كلمتين أخريين إلى قاموسك"},
        {"achievement_7", "بطل المنطقة الثالثة", "أكملت المنطقة الثالثة من الخريطة"},
        {"achievement_8", "خبير الكلمات", "أضفت ثلاث كلمات إلى قاموسك"},
        {"achievement_9", "جامع النجوم", "جمعت عشر نجوم"},
        {"achievement_10", "بطل المنطقة الرابعة", "أكملت المنطقة الرابعة من الخريطة"},
        {"achievement_11", "القاموس الكامل", "جمعت كل كلمات القاموس"},
    }};
    return table;
}

// Positions start at 0 but picture names at 1: position 0 holds key_1 and position 2 holds key_3.
const std::array<Reward_Look, KEY_COUNT>& Keys() {
    static const std::array<Reward_Look, KEY_COUNT> table = {{
        {"key_1", "المفتاح الذهبي", "وجدت مفتاح المنطقة الأولى"},
        {"key_2", "المفتاح الفضي", "وجدت مفتاح المنطقة الثانية"},
        {"key_3", "المفتاح السحري", "وجدت مفتاح المنطقة الثالثة"},
    }};
    return table;
}

// The leading numbers belong to the set and cannot serve as its index: they skip values, and
// position 2 starts with 8.
const std::array<Accessory_Set, ACCESSORY_SET_COUNT>& Accessory_Sets() {
    static const std::array<Accessory_Set, ACCESSORY_SET_COUNT> table = {{
        {4, 1, "تاج وقميص أنيق"},
        {5, 3, "نظارة شمسية وسترة"},
        {8, 4, "نظارة وبدلة رياضية"},
        {9, 6, "وشاح وحذاء طويل"},
        {10, 7, "نظارة غوص وسروال قصير"},
    }};
    return table;
}

// Dictionnary_Canvas::Set_Me looks words up by position, and the same number is recorded for the
// child. New words therefore belong at the end: a row inserted before word_3 would make a recorded
// 3 show a different word.
const std::array<Dictionary_Word, DICTIONARY_WORD_COUNT>& Dictionary_Words() {
    static const std::array<Dictionary_Word, DICTIONARY_WORD_COUNT> table = {{
        {"word_0", "شجرة", "الشجرة نبتة كبيرة لها جذع وأغصان وأوراق خضراء", "word_0_info", 0},
        {"word_1", "زهرة", "الزهرة جزء جميل من النبتة، لها ألوان ورائحة طيبة", "word_1_info", 0},
        {"word_2", "تفاحة", "التفاحة فاكهة حمراء أو خضراء، طعمها حلو ومفيد", "word_2_info", 1},
        {"word_3", "عصفور", "العصفور طائر صغير له جناحان ويغرد في الصباح", "word_3_info", 1},
        {"word_4", "سمكة", "السمكة حيوان يعيش في الماء ويسبح بزعانفه", "word_4_info", 2},
        {"word_5", "سفينة", "السفينة مركب كبير يحمل الناس والبضائع في البحر", "word_5_info", 2},
        {"word_6", "جمل", "الجمل حيوان صبور يعيش في الصحراء وله سنام", "word_6_info", 3},
        {"word_7", "صبار", "الصبار نبتة لها أشواك وتعيش في الصحراء بقليل من الماء", "word_7_info",
         3},
        {"word_8", "قمر", "القمر يضيء السماء في الليل ويدور حول الأرض", "word_8_info", 4},
        {"word_9", "صاروخ", "الصاروخ مركبة سريعة تطير إلى الفضاء", "word_9_info", 4},
    }};
    return table;
}

}  // namespace rubo::rewards
