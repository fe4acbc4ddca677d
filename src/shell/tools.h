// Dash lists and slash lists: the app's stored lists are strings of entries separated by a
// character ("000110-000120-", "Letters/Numbers").
#pragma once

#include <string>
#include <vector>

namespace rubo {

struct Tools {
    // The pieces of `content` split at every `separatorChar`, in order, without the pieces
    // that are empty or only white space.
    static std::vector<std::string> Split(const std::string& content, char separatorChar);
};

}  // namespace rubo
