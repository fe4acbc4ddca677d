// The animator state the matching cylinders play on a matched pair.
#pragma once

#include <string>

namespace rubo {

struct Game_000130_Animation_Names {
    static inline const std::string CORRECT_ANSWER_ANIM = "Correct_Object_Animation";
};

}  // namespace rubo
