// The texts the settings screen shows the parent.
#pragma once

#include <string>

namespace rubo {

// Holds the Arabic wording of the settings screen's warnings and notices, and the prefix put
// before the app version. The members are static inline, so sources that include this header share
// one copy of each.
struct Settings_Texts {
    static inline const std::string FEEDBACK_EMPTY = "الرجاء إدراج رسالة";
    static inline const std::string FEEDBACK_LIMIT_REACHED = "لقد تجاوزت عدد الرّسائل المتاحة";
    static inline const std::string FEEDBACK_FAILED = "هناك خطأ يرجى التحقق من إتصالك بالإنترنت";
    static inline const std::string FEEDBACK_SENT = "لقد تم إرسال الرسالة بنجاح";
    static inline const std::string NOTICE_TITLE = "تنويه";
    static inline const std::string SOON = "قريبا";
    static inline const std::string VERSION_PREFIX = "Version : ";
};

}  // namespace rubo
