// Everything the app uses of the cloud layer.
#pragma once

#include "platform/cloud/analytics.h"
#include "platform/cloud/app.h"
#include "platform/cloud/auth.h"
#include "platform/cloud/database.h"
#include "platform/cloud/storage.h"
#include "platform/cloud/task.h"
