// Removing the family's account from the settings. One backend call removes everything of
// the account in the cloud at once; only once it succeeded does this device forget the
// account (its local store and the profiles' files) and open the sign-in scene. A refusal
// (offline, the sign-in ended) says so in the alert panel and keeps everything as it was.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/coroutine.h"
#include "platform/engine/object.h"

namespace rubo {

class AlertPanel;

struct Account_Removal_Texts {
    static inline const std::string OFFLINE =
        "تعذّر الوصول إلى خوادمنا، ولم يُحذف شيء. تحقّق من اتصالك بالإنترنت وحاول مرة أخرى.";
    static inline const std::string SIGNED_OUT =
        "انتهت جلسة الدخول، ولم يُحذف شيء. سجّل الخروج ثم ادخل من جديد لحذف البيانات.";
    static inline const std::string FAILED = "تعذّر حذف البيانات، ولم يُحذف شيء. حاول مرة أخرى.";
};

// The whole removal, in order. Start it on a behaviour of the scene being left; `refused`
// runs after a refusal was shown.
engine::Routine Remove_Family_Account(engine::Ref<AlertPanel> alertPanel,
                                      std::function<void()> refused);

}  // namespace rubo
