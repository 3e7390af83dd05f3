#pragma once
// Shuffling lists in place. The shared random source can be seeded so that a run can be repeated.

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>

namespace Common::ExtensionsList {

// The random source of Shuffle; seeded from the device's entropy until SeedRandom is called.
std::mt19937& Random();
void SeedRandom(uint32_t seed);

// For each index i from 0, swaps element i with an element at a uniformly random index of the list.
template <class List, class Rng>
void Shuffle(List& list, Rng& random) {
    size_t count = list.size();
    if (count < 2) return;
    std::uniform_int_distribution<size_t> pick(0, count - 1);
    for (size_t i = 0; i < count; ++i) {
        using std::swap;
        swap(list[i], list[pick(random)]);
    }
}

template <class List>
void Shuffle(List& list) {
    Shuffle(list, Random());
}

}  // namespace Common::ExtensionsList
