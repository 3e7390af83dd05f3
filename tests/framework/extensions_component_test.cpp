/*
 * Asks a list for its item at an index and checks which items are found, which are copied and
 * where the copies go. The cache passed in is filled with the active items first and then with
 * copies of the first one until the index exists. Later calls reuse it, so it has to stay with the
 * same list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/extensions_component.h"
#include "tests/common/engine_fixture.h"

using Common::ExtensionsComponent::GetChildOrClone;
using engine::SceneObject;
using testing_support::EngineTest;

namespace {

class Row : public engine::Cloneable<Row> {
public:
    int value = 0;
};
class Fixed : public engine::Component {};  // cannot be copied
class List : public engine::Component {};

class GetChildOrCloneTest : public EngineTest {
protected:
    SceneObject* listObject = Make("List");
    List* list = listObject->AddComponent<List>();

    Row* AddRow(const char* name, int value, bool active = true) {
        Row* row = Make(name, listObject, active)->AddComponent<Row>();
        row->value = value;
        return row;
    }
};

TEST_F(GetChildOrCloneTest, ActiveItemsFirstThenCopiesOfTheFirstBesideIt) {
    Row* first = AddRow("First", 1);
    AddRow("Hidden", 2, false);
    Row* second = AddRow("Second", 3);
    std::vector<Row*> cache;

    // The hidden row is passed over, so index 1 is the third row added.
    EXPECT_EQ(GetChildOrClone(*list, 1, cache), second);
    EXPECT_EQ(cache, (std::vector<Row*>{first, second}));
    EXPECT_EQ(GetChildOrClone(*list, 0, cache), first);

    // The cache holds two items, so reaching index 3 takes two new copies, which fill indexes 2
    // and 3.
    Row* fourth = GetChildOrClone(*list, 3, cache);
    ASSERT_EQ(cache.size(), 4u);
    EXPECT_EQ(fourth, cache[3]);
    for (Row* copy : {cache[2], cache[3]}) {
        EXPECT_NE(copy, first);
        // The value 1 shows that the copies come from the first row; the second holds 3.
        EXPECT_EQ(copy->value, 1);
        EXPECT_EQ(copy->Owner().Parent(), listObject);
        EXPECT_TRUE(copy->Owner().ActiveInHierarchy());
    }
    // Three rows made by the test, the hidden one included, and two copies.
    EXPECT_EQ(listObject->ChildCount(), 5u);
    EXPECT_EQ(GetChildOrClone(*list, 3, cache), fourth);  // no further copies
    EXPECT_EQ(listObject->ChildCount(), 5u);
    EXPECT_EQ(GetChildOrClone(*list, -1, cache), nullptr);
}

TEST_F(GetChildOrCloneTest, NothingToCopyGivesNone) {
    std::vector<Row*> cache;
    EXPECT_EQ(GetChildOrClone(*list, 0, cache), nullptr);
    EXPECT_TRUE(cache.empty());

    engine::ScopedLogCapture log;
    Make("Fixed", listObject)->AddComponent<Fixed>();
    std::vector<Fixed*> fixed;
    // The one existing item is cached, but index 2 would need copies that this type cannot give.
    // The result is null and the cache stays at one.
    EXPECT_EQ(GetChildOrClone(*list, 2, fixed), nullptr);
    EXPECT_EQ(fixed.size(), 1u);
    EXPECT_TRUE(log->Contains("cannot be copied"));
}

TEST_F(GetChildOrCloneTest, TheListsOwnObjectCountsAndItsCopiesGoUnderItsParent) {
    SceneObject* holder = Make("Holder");
    listObject->SetParent(holder);
    Row* own = listObject->AddComponent<Row>();
    std::vector<Row*> cache;
    // The first item sits on the list's own object, so a copy placed beside it belongs to the
    // holder and not to the list.
    Row* copy = GetChildOrClone(*list, 1, cache);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(cache[0], own);
    EXPECT_EQ(copy->Owner().Parent(), holder);
}

}  // namespace
