#pragma once
#include <algorithm>

// What a title bar holds besides the caption when it has no buttons of ours: the window's
// icon, the one close button some window managers always draw, margins.
inline constexpr int TitleOnlyFurniture = 80;

// The progress window keeps its given width unless its caption needs more room in the title.
inline int progressWindowWidth(int captionAdvance, int givenWidth) {
    return std::max(givenWidth, captionAdvance + TitleOnlyFurniture);
}
