// Everything the app uses of the platform kits.
#pragma once

#include "platform/kits/device_id.h"
#include "platform/kits/identity_kits.h"
#include "platform/kits/notifications.h"
#include "platform/kits/photo_gallery.h"
#include "platform/kits/web_request.h"
