#pragma once
// How the lines of a text sit in its width; labels and the text layout below them share it.

namespace engine {

enum class TextAlignment {
    // Left for left-to-right paragraphs, right for right-to-left ones.
    Natural,
    Left,
    Center,
    Right,
};

}  // namespace engine
