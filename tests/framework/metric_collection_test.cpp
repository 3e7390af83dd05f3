/*
 * Checks MetricCollection, a container that sorts its elements by a measure function given at
 * construction. Add places an element by its measure and replaces one of equal measure,
 * FindNearest searches by measure, and Contains and Remove look for the item itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/metric_collection.h"

namespace {

struct Piece {
    std::string name;
    float height;
    // Compares name and height, so Contains can tell b from b2 although both measure 2.
    bool operator==(const Piece&) const = default;
};

Common::MetricCollection<Piece> ByHeight() {
    return Common::MetricCollection<Piece>([](const Piece& p) { return p.height; });
}

std::vector<std::string> Names(const Common::MetricCollection<Piece>& pieces) {
    std::vector<std::string> names;
    for (const Piece& p : pieces) names.push_back(p.name);
    return names;
}

TEST(MetricCollection, FindNearestPrefersTheUpperOnATie) {
    auto pieces = ByHeight();
    EXPECT_FALSE(pieces.FindNearest(3).has_value());
    pieces.Add({"low", 10});
    EXPECT_EQ(pieces.FindNearest(-1000)->name, "low");  // a single element is always the nearest
    pieces.Add({"high", 20});

    struct Case {
        float position;
        const char* name;
    };
    // With elements at 10 and 20, position 15 is 5 away from both and the upper one wins; at 14.9
    // the distances are 4.9 and 5.1, so the lower one does. NAN gives the lowest element.
    const Case cases[] = {{15, "high"}, {14.9f, "low"}, {15.1f, "high"},    {25, "high"},       {5, "low"},
                          {10, "low"},  {20, "high"},   {-INFINITY, "low"}, {INFINITY, "high"}, {NAN, "low"}};
    for (const Case& c : cases) EXPECT_EQ(pieces.FindNearest(c.position)->name, c.name) << c.position;
}

TEST(MetricCollection, KeepsAscendingOrderAndOneElementPerMeasure) {
    auto pieces = ByHeight();
    for (Piece p : {Piece{"c", 3}, Piece{"a", 1}, Piece{"d", 4}, Piece{"b", 2}}) pieces.Add(p);
    EXPECT_EQ(Names(pieces), (std::vector<std::string>{"a", "b", "c", "d"}));

    pieces.Add({"b2", 2});  // same measure: replaces
    EXPECT_EQ(pieces.Count(), 4u);
    EXPECT_EQ(pieces.FindNearest(2)->name, "b2");
    EXPECT_FALSE(pieces.Contains({"b", 2}));
    EXPECT_TRUE(pieces.Contains({"b2", 2}));

    pieces.Add({"nowhere", NAN});  // cannot be placed
    EXPECT_EQ(pieces.Count(), 4u);
    EXPECT_FALSE(pieces.IsReadOnly());

    std::vector<Piece> array(6);
    EXPECT_TRUE(pieces.CopyTo(array, 1));
    EXPECT_EQ(array[1].name, "a");
    EXPECT_EQ(array[4].name, "d");
    // Four elements from index 3 would need places 3 to 6, but the array ends at 5. From index 1
    // they fill 1 to 4.
    EXPECT_FALSE(pieces.CopyTo(array, 3));  // does not fit: nothing written
    EXPECT_EQ(array[5].name, "");
    EXPECT_FALSE(pieces.CopyTo(array, 7));

    pieces.Clear();
    EXPECT_EQ(pieces.Count(), 0u);
    EXPECT_FALSE(pieces.FindNearest(1).has_value());
}

TEST(MetricCollection, RemoveTakesOutEveryEntryOfTheItem) {
    // An element whose measure changed after it was added sits in the collection twice.
    Piece moving{"moving", 10};
    Piece other{"other", 30};
    Common::MetricCollection<Piece*> pieces([](Piece* const& p) { return p->height; });
    pieces.Add(&moving);
    pieces.Add(&other);
    moving.height = 20;
    pieces.Add(&moving);
    // The measure is taken at Add: the first entry stays at 10, so adding at 20 finds nothing to
    // replace.
    ASSERT_EQ(pieces.Count(), 3u);
    EXPECT_TRUE(pieces.Contains(&moving));

    // Removing just the entry at the current height of 20 would leave the one at 10 behind.
    EXPECT_TRUE(pieces.Remove(&moving));
    EXPECT_EQ(pieces.Count(), 1u);
    EXPECT_FALSE(pieces.Contains(&moving));
    EXPECT_FALSE(pieces.Remove(&moving));
    EXPECT_EQ(*pieces.FindNearest(0), &other);
}

}  // namespace
