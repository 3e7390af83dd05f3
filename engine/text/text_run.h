#pragma once
// One block of text to lay out in a y-down frame: `position` is the top of the first line, at its left
// end, centre or right end by `align`; each further line ('\n') sits one line height lower.

#include <glm/glm.hpp>
#include <string_view>

namespace engine::text {

enum class TextAlign { Left, Center, Right };

struct TextRun {
    std::string_view text;  // UTF-8
    glm::vec2 position{0, 0};
    float pixelHeight = 24;
    TextAlign align = TextAlign::Left;
};

}  // namespace engine::text
