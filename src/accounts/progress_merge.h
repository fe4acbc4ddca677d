// Two records of one child put together: the account's record and the copy this device kept
// while its sign-in was lost. Nothing either side finished or earned is lost.
#pragma once

#include "accounts/user.h"

namespace rubo {

// Lists (levels, words, rewards, accessories owned) hold the record's entries then the new
// ones of the device, each once; each level keeps its best stars; the stars count its
// higher value (it never falls); names, dates and the accessories worn are the device's, the
// latest the family chose.
User Merge_Child_Progress(const User& record, const User& device);

}  // namespace rubo
