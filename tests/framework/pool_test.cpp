/*
 * Runs a component pool against a live scene: copies of a hidden template are handed out through a
 * callback, given back, and handed out again. Each test gets a fresh template, parent object and
 * pool from the fixture, whose Retain helper checks the callback's arguments while it collects the
 * items. Items are compared by address, which is how a reused one is told from a new copy. The
 * last test uses a pool held inside a component and checks what survives when that component's
 * object is instantiated.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "framework/pool.h"
#include "tests/common/engine_fixture.h"

using engine::SceneObject;
using testing_support::EngineTest;

namespace {

class Bee : public engine::Cloneable<Bee> {};
// Derives from Component directly instead of through Cloneable, which is what makes the pool's
// attempt to copy it fail.
class Fixed : public engine::Component {};  // cannot be copied

// The counter sits on the pool's item, so it lives through a release: an item handed out twice
// shows 2, where a fresh one would show 1.
struct BeeItem : Common::Pool::Poolable<Bee> {
    int uses = 0;
};
using BeePool = Common::Pool::Pool<Bee, BeeItem>;

// A component that owns a pool whose template lives inside its own object.
class Hive : public engine::Cloneable<Hive> {
public:
    BeePool bees;
};

class PoolTest : public EngineTest {
protected:
    // The template is authored hidden, apart from where its copies go.
    SceneObject* templateObject = Make("Bee", nullptr, false);
    Bee* beeTemplate = templateObject->AddComponent<Bee>();
    SceneObject* swarm = Make("Swarm");
    // Members are initialised in declaration order, so the template and the swarm must stay
    // declared above the pool that is built from them.
    BeePool pool{"Soft", beeTemplate, swarm};

    std::vector<BeeItem*> Retain(int count) {
        std::vector<BeeItem*> got;
        // The lambda fills a local by reference, so this relies on the pool running the callback
        // before its own Retain returns.
        pool.Retain(count, [&](BeeItem& item, int index) {
            // The index restarts at 0 for each call; it is the position within this request, not
            // the item's number in the pool.
            EXPECT_EQ(index, static_cast<int>(got.size()));
            EXPECT_TRUE(item.IsActive());
            ++item.uses;
            got.push_back(&item);
        });
        return got;
    }
};

TEST_F(PoolTest, CopiesAreNamedByCountAndReleasedOnesAreReused) {
    std::vector<BeeItem*> first = Retain(3);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(pool.Name(), "Soft");
    ASSERT_EQ(swarm->ChildCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        Bee* bee = first[static_cast<size_t>(i)]->Item();
        ASSERT_NE(bee, nullptr);
        EXPECT_NE(bee, beeTemplate);
        EXPECT_EQ(bee->Owner().Name(), "Bee(" + std::to_string(i) + ")");
        EXPECT_EQ(bee->Owner().Parent(), swarm);
        EXPECT_TRUE(bee->Owner().ActiveInHierarchy());
    }
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(pool.Actives(), first);

    pool.Release(*first[1]);
    EXPECT_FALSE(first[1]->IsActive());
    EXPECT_FALSE(first[1]->Item()->Owner().ActiveSelf());
    EXPECT_EQ(pool.Actives(), (std::vector<BeeItem*>{first[0], first[2]}));
    // Count takes in idle items too, so it stays at 3 after a release while Actives drops to 2.
    EXPECT_EQ(pool.Count(), 3);

    std::vector<BeeItem*> again = Retain(1);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0], first[1]);
    EXPECT_EQ(again[0]->uses, 2);
    EXPECT_TRUE(again[0]->IsActive());
    EXPECT_EQ(swarm->ChildCount(), 3u);
    EXPECT_EQ(pool.Count(), 3);

    // More than are idle: the idle ones first, then new copies named on from the count.
    pool.Release(*first[0]);
    // One item is idle and three exist: first[0] comes back first, then a new copy takes the old
    // count as its number, giving Bee(3) and a count of 4.
    std::vector<BeeItem*> more = Retain(2);
    ASSERT_EQ(more.size(), 2u);
    EXPECT_EQ(more[0], first[0]);
    EXPECT_EQ(more[1]->Item()->Owner().Name(), "Bee(3)");
    EXPECT_EQ(pool.Count(), 4);
}

TEST_F(PoolTest, ReleasingTwiceNeverHandsOneItemOutTwice) {
    engine::ScopedLogCapture log;
    std::vector<BeeItem*> got = Retain(1);
    pool.Release(*got[0]);
    pool.Release(*got[0]);
    EXPECT_TRUE(log->Contains("not in use"));
    // If the second release had put the item on the idle list again, asking for two would return
    // the same pointer twice.
    std::vector<BeeItem*> two = Retain(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
    EXPECT_EQ(std::set<BeeItem*>(pool.Actives().begin(), pool.Actives().end()).size(), 2u);
}

TEST_F(PoolTest, WithoutATemplateNothingHappens) {
    BeePool empty{"Empty", nullptr, swarm};
    int calls = 0;
    empty.Retain(2, [&](BeeItem&, int) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(swarm->ChildCount(), 0u);
}

TEST_F(PoolTest, ATemplateThatCannotBeCopiedIsReportedNotLoopedOn) {
    engine::ScopedLogCapture log;
    SceneObject* fixedObject = Make("Fixed", nullptr, false);
    Common::Pool::Pool<Fixed> fixedPool{"Fixed", fixedObject->AddComponent<Fixed>(), swarm};
    // Asking for two when no copy can be made has to return with nothing added; a loop that waited
    // for the count to be reached would hang here.
    fixedPool.Retain(2);
    EXPECT_EQ(fixedPool.Count(), 0);
    EXPECT_TRUE(log->Contains("cannot copy its template"));
}

TEST_F(PoolTest, IdleCopiesDestroyedWithTheirParentAreReplaced) {
    std::vector<BeeItem*> got = Retain(2);
    pool.Release(*got[0]);
    pool.Release(*got[1]);
    // Both idle copies are children of the swarm and go with it, so the pool is left with idle
    // items whose Bee is gone. Retain must pass over these and make a new copy.
    engine->Destroy(swarm);
    driver.Step();
    SceneObject* newSwarm = Make("Swarm");
    // The old parent was destroyed above, so the pool needs a living one before it can place new
    // copies.
    pool.parent = newSwarm;
    std::vector<BeeItem*> fresh = Retain(1);
    ASSERT_EQ(fresh.size(), 1u);
    ASSERT_NE(fresh[0]->Item(), nullptr);
    EXPECT_EQ(fresh[0]->Item()->Owner().Parent(), newSwarm);
}

TEST_F(PoolTest, ACopiedOwnerGetsTheSettingsButNotTheItems) {
    SceneObject* hiveObject = Make("Hive");
    Hive* hive = hiveObject->AddComponent<Hive>();
    SceneObject* inner = Make("Bee", hiveObject, false);
    // The template is a child of the hive's own object, so instantiating the hive also copies the
    // template, and the copied pool has something of its own to point at.
    hive->bees = BeePool{"Inner", inner->AddComponent<Bee>(), hiveObject};
    hive->bees.Retain(2);

    Hive* copy = engine->Instantiate(*hiveObject)->GetComponent<Hive>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->bees.Name(), "Inner");
    // The original has two items in use at this point. Had they been carried over, two pools would
    // be managing the same copies.
    EXPECT_EQ(copy->bees.Count(), 0);
    // The template and parent point into the copy.
    ASSERT_NE(copy->bees.templateItem.Get(), nullptr);
    EXPECT_EQ(&copy->bees.templateItem->Owner(), copy->Owner().FindChild("Bee"));
    EXPECT_EQ(copy->bees.parent.Get(), &copy->Owner());
}

}  // namespace
