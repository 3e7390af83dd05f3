/*
 * Subscribes listeners through a helper that also calls them once, straight away, with a given
 * current value. Later values arrive through the event until the key is removed or the owner is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "framework/event_extensions.h"

namespace {

TEST(AddListenerWithInitialValue, SubscribesThenDeliversTheCurrentValue) {
    engine::Event<double> event;
    std::vector<double> seen;
    engine::ListenerKey key = Common::AddListener(
        &event, [&](double v) { seen.push_back(v); }, 1.5);
    EXPECT_EQ(seen, std::vector<double>{1.5});
    event.Raise(2.5);
    EXPECT_EQ(seen, (std::vector<double>{1.5, 2.5}));
    EXPECT_TRUE(event.Remove(key));
}

TEST(AddListenerWithInitialValue, ToleratesAMissingEventOrListener) {
    std::vector<int> seen;
    // With no event there is nothing to subscribe to, so the key is 0, but the listener still gets
    // its first value.
    EXPECT_EQ(Common::AddListener<int>(
                  nullptr, [&](int v) { seen.push_back(v); }, 7),
              0u);
    EXPECT_EQ(seen, std::vector<int>{7});

    engine::Event<int> event;
    // An empty function is subscribed all the same and has a valid key; neither the first delivery
    // nor a later raise may call it.
    EXPECT_NE(Common::AddListener(&event, std::function<void(int)>{}, 3), 0u);
    EXPECT_EQ(event.Count(), 1u);
    event.Raise(4);  // the empty listener is skipped
}

TEST(AddListenerWithInitialValue, AnOwnedListenerEndsWithItsOwner) {
    engine::Event<int> event;
    std::vector<int> seen;
    auto owner = std::make_unique<engine::Object>();
    Common::AddListener(
        &event, owner.get(), [&](int v) { seen.push_back(v); }, 1);
    event.Raise(2);
    // Destroying the owner ends the subscription without the key, so the 3 raised next is not
    // seen.
    owner.reset();
    event.Raise(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

}  // namespace
