#pragma once
// The game's icon, drawn in code so that every size is sharp: a lattice tower in deep blue on a round
// sunset badge with a white rim. Used for the installed icons and as the window's icon.

#include <vector>

namespace landmarks_icon {

// RGBA pixels, rows top down, size x size, transparent outside the badge.
std::vector<unsigned char> DrawIcon(int size);

}  // namespace landmarks_icon
