// The physics module: 2D and 3D worlds, taps on world objects, the demo scene.
#pragma once

#include "platform/engine/physics/physics2d.h"
#include "platform/engine/physics/physics3d.h"
#include "platform/engine/physics/world_pointer.h"
