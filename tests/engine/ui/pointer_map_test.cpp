/*
 * Compares the pointer map with std::map under a long random mix of operations, then pins down its
 * conditional erase.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "engine/ui/pointer_map.h"

namespace {

// Against std::map through growth and many erasures that shift runs back: every key still found,
// every erased one gone.
TEST(PointerMap, AgreesWithAnOrderedMapThroughGrowthAndErasure) {
    std::vector<int> keys(3000), values(3000);
    engine::ui::PointerMap<int, int> map;
    std::map<const int*, int*> reference;
    // A fixed seed repeats the same run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        const size_t k = random() % keys.size();
        const int* key = &keys[k];
        if (random() % 3 == 0) {
            // A key is only ever stored with its own values[k], so the condition holds whenever
            // the key is present and the plain erase on the reference stays equivalent.
            map.EraseIf(key, &values[k]);
            reference.erase(key);
        } else {
            map.Set(key, &values[k]);
            reference[key] = &values[k];
        }
    }
    EXPECT_EQ(map.Size(), reference.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        auto it = reference.find(&keys[k]);
        EXPECT_EQ(map.Find(&keys[k]), it == reference.end() ? nullptr : it->second) << k;
    }
}

TEST(PointerMap, ErasesAKeyOnlyWhileItHoldsTheGivenValue) {
    int key = 0, first = 1, second = 2;
    engine::ui::PointerMap<int, int> map;
    EXPECT_EQ(map.Find(&key), nullptr);
    map.Set(&key, &first);
    map.Set(&key, &second);  // another component took the object's place
    // The key now holds second, so this must change nothing.
    map.EraseIf(&key, &first);
    EXPECT_EQ(map.Find(&key), &second);
    map.EraseIf(&key, &second);
    EXPECT_EQ(map.Find(&key), nullptr);
    EXPECT_EQ(map.Size(), 0u);
}

}  // namespace
