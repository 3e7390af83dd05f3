#pragma once
// Small generic helpers.

#include <algorithm>
#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

namespace Default::Utils {

// Each angle (degrees) below -180 gets +360 and each above 180 gets -360, once.
inline glm::vec3 NormolizedAngle(glm::vec3 angles) {
    for (int i = 0; i < 3; ++i) {
        if (angles[i] < -180)
            angles[i] += 360;
        else if (angles[i] > 180)
            angles[i] -= 360;
    }
    return angles;
}

// A new array of that size: the entries of old where it has them, empty (default) ones after.
template <class T>
std::vector<T> CopyArray(const std::vector<T>& old, size_t size) {
    std::vector<T> copy(size);
    std::copy_n(old.begin(), std::min(size, old.size()), copy.begin());
    return copy;
}

}  // namespace Default::Utils
