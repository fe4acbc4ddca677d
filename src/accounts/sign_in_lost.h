// A device whose sign-in the backend no longer accepts (the session expired, or a sign-in
// elsewhere ended it). The device keeps its account id and its local copies, so the child
// plays on; the parent is asked to sign in again, and that sign-in merges the progress made
// meanwhile into the account's record.
#pragma once

#include <string>

#include "platform/engine/task.h"

namespace rubo {

class AlertPanel;

namespace Sign_In_Lost {

inline const std::string KEY = "signInLost";

inline const std::string TITLE = "انتهى تسجيل الدخول";
inline const std::string MESSAGE =
    "لم يعد هذا الجهاز مسجّلا في الحساب، فتقدّم طفلك لا يُحفظ فيه. سجّل الدخول من جديد، "
    "وسيُضاف ما أنجزه طفلك على هذا الجهاز إلى حسابه";
inline const std::string BUTTON = "تسجيل الدخول";

// True when `error` says the call was refused for want of a valid session.
bool IsLoss(const engine::TaskError& error);

// Remembers that `accountID`'s sign-in was refused, when this device still holds that
// account: the dead sign-in is dropped (its token is of no use) while the account id and the
// local copies stay. True when the device is marked. Main thread.
bool Mark(const std::string& accountID);
bool Marked();
// A sign-in of the account took its place.
void Clear();

// The panel that says so; its button opens the sign-in page.
void Show(AlertPanel& panel);

}  // namespace Sign_In_Lost

}  // namespace rubo
