/*
 * Holds one generator for the process, created on first use and reseeded in place.
 */
#include "framework/extensions_list.h"

namespace Common::ExtensionsList {

std::mt19937& Random() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

void SeedRandom(uint32_t seed) {
    Random().seed(seed);
}

}  // namespace Common::ExtensionsList
