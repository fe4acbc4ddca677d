// Strict UTF-8 validation of text that enters the cloud (no overlong forms, no surrogates).
#pragma once

#include <string_view>

namespace cloud {

bool IsValidUtf8(std::string_view text);

}  // namespace cloud
