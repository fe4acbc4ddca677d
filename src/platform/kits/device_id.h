// This device's unique identifier: random once, then stable for the data directory.
#pragma once

#include <string>

namespace kits {

class SystemInfo {
public:
    static std::string deviceUniqueIdentifier();
};

}  // namespace kits
