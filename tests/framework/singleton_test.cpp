/*
 * Exercises two kinds of singleton, one a component in the scene and one a loaded asset, and the
 * InitFramework callbacks that wait for them to report readiness. Instance() finds, loads or
 * creates the object on demand, and each change of a component singleton is announced through
 * OnInstanceChanged. AfterInit runs its callback at once if the singleton is already initialised
 * and otherwise keeps it for SetInitialized. The singletons and their events are reached through
 * static functions, so listeners that capture a test's locals have to be removed before it ends.
 */
#include <gtest/gtest.h>

#include "framework/init_framework.h"
#include "framework/singleton_behaviour.h"
#include "framework/singleton_scriptable_object.h"
#include "tests/common/engine_fixture.h"

using namespace engine;
using Common::IInitIndicator;
using Common::InitFramework;
using Movrelle::Helpers::Singletons::SingletonBehaviour;
using Movrelle::Helpers::Singletons::SingletonScriptableObject;
using testing_support::EngineTest;

namespace Gameplay {
// A long-lived controller that reports readiness.
class Keeper : public SingletonBehaviour<Keeper>, public IInitIndicator {
public:
    // The last part becomes the name of a created object and appears in the log lines. With the
    // dot turned into a slash, the whole gives the asset path, "Gameplay/Keeper".
    static constexpr std::string_view FullTypeName = "Gameplay.Keeper";
    int state = 0;
};
// One that lives and dies with its scene.
class SceneBound : public SingletonBehaviour<SceneBound>, public IInitIndicator {
public:
    static constexpr std::string_view FullTypeName = "Gameplay.SceneBound";
    // True leaves the instance in its scene, to be destroyed with it. Keeper does not override
    // this and lands in the persistent scene.
    bool Destroyable() const override { return true; }
};
}  // namespace Gameplay

namespace Data {
class Store : public SingletonScriptableObject<Store>, public IInitIndicator {
public:
    static constexpr std::string_view FullTypeName = "Data.Store";
    // Counts OnEnable calls, so a second load of the asset would show.
    int enables = 0;
    void OnEnable() override { ++enables; }
};
}  // namespace Data

namespace Data {
// Unlike Store it is never registered with the assets, so looking it up has to fail.
class Missing : public SingletonScriptableObject<Missing> {
public:
    static constexpr std::string_view FullTypeName = "Data.Missing";
};
}  // namespace Data

namespace {

// Declares a dependency on both singleton types that the tests pass to AfterInit, one from a scene
// and one from an asset.
struct Waiter : Component, Common::IDependOnInit<Gameplay::SceneBound>, Common::IDependOnInit<Data::Store> {
    int calls = 0;
};

}  // namespace

class SingletonTest : public EngineTest {
protected:
    void SetUp() override {
        // Each load of "Level" creates a new SceneBound, while "Other" has none. The tests use the
        // pair to replace or remove the instance.
        engine->RegisterScene("Level", [](Scene& s) { s.CreateObject("Bound")->AddComponent<Gameplay::SceneBound>(); });
        engine->RegisterScene("Other", [](Scene& s) { s.CreateObject("Plain"); });
        Data::Store::Register(engine->GetAssets());
    }
    Waiter* MakeWaiter() { return Make("Waiter")->AddComponent<Waiter>(); }
};

TEST_F(SingletonTest, InstanceFromScratchRaisesTheChangeTwiceAndNamesTheObject) {
    ScopedLogCapture log;
    std::vector<Gameplay::Keeper*> changes;
    ListenerKey key = Gameplay::Keeper::OnInstanceChanged().Add([&](Gameplay::Keeper* k) { changes.push_back(k); });
    Gameplay::Keeper* k = Gameplay::Keeper::Instance();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Owner().Name(), "Keeper");
    EXPECT_TRUE(log->Contains("Keeper instanced from scratch."));
    // None from the failed search, then the creation hook, then the assignment.
    EXPECT_EQ(changes, (std::vector<Gameplay::Keeper*>{nullptr, k, k}));
    EXPECT_EQ(k->Owner().GetScene(), &engine->PersistentScene());
    EXPECT_EQ(Gameplay::Keeper::Instance(), k);
    Gameplay::Keeper::OnInstanceChanged().Remove(key);  // the event outlives this test's locals
}

// A template registered at the asset path is preferred to building an empty object. The value 7
// can only come from the template, as the default is 0.
TEST_F(SingletonTest, InstanceFromTemplateAtItsAssetPath) {
    engine->GetAssets().RegisterTemplate("Gameplay/Keeper", [](SceneObject& root) {
        root.AddComponent<Gameplay::Keeper>()->state = 7;
    });
    ScopedLogCapture log;
    Gameplay::Keeper* k = Gameplay::Keeper::Instance();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->state, 7);
    EXPECT_TRUE(log->Contains("Keeper instanced from resource."));
    EXPECT_EQ(Gameplay::Keeper::AssetPath(), "Gameplay/Keeper");
}

// The first Keeper outlives the second load because it is persistent, so the scene's own Keeper
// arrives as a duplicate. State 5 tells the survivor from a new object with state 0.
TEST_F(SingletonTest, DuplicateInALaterSceneDestroysItselfAndTheFirstKeepsItsState) {
    engine->RegisterScene("WithKeeper", [](Scene& s) { s.CreateObject("K")->AddComponent<Gameplay::Keeper>(); });
    engine->LoadScene("WithKeeper");
    Gameplay::Keeper* first = Gameplay::Keeper::Instance();
    first->state = 5;
    ScopedLogCapture log;
    engine->LoadScene("WithKeeper");
    // Gives the duplicate's destruction a frame to finish before the components are counted.
    driver.Step();
    EXPECT_TRUE(log->Contains("Keeper instance duplication."));
    EXPECT_EQ(Gameplay::Keeper::Instance(), first);
    EXPECT_EQ(first->state, 5);
    EXPECT_EQ(engine->FindComponents<Gameplay::Keeper>().size(), 1u);
}

TEST_F(SingletonTest, DestroyableSingletonDiesWithItsSceneAndReadsAsNone) {
    engine->LoadScene("Level");
    ASSERT_TRUE(Gameplay::SceneBound::IsInstanced());
    std::vector<Gameplay::SceneBound*> changes;
    ListenerKey key =
        Gameplay::SceneBound::OnInstanceChanged().Add([&](Gameplay::SceneBound* b) { changes.push_back(b); });
    // Unloading "Level" destroys the instance and raises one change, to null. No second change
    // follows, because "Other" brings no replacement.
    engine->LoadScene("Other");
    EXPECT_FALSE(Gameplay::SceneBound::IsInstanced());
    EXPECT_EQ(changes, (std::vector<Gameplay::SceneBound*>{nullptr}));
    Gameplay::SceneBound::OnInstanceChanged().Remove(key);
}

// Once the engine is quitting, Instance() answers null and creates nothing. Otherwise a late call
// during shutdown would bring a destroyed singleton back.
TEST_F(SingletonTest, AfterQuitNothingIsCreated) {
    Gameplay::Keeper* keeper = Gameplay::Keeper::Instance();
    engine->RequestQuit();
    driver.Step();
    engine->DestroyNow(&keeper->Owner());  // as at shutdown
    EXPECT_EQ(Gameplay::Keeper::Instance(), nullptr);
    EXPECT_EQ(Gameplay::SceneBound::Instance(), nullptr);  // never had an instance to see the quit
    EXPECT_TRUE(engine->FindComponents<Gameplay::Keeper>().empty());
    EXPECT_TRUE(engine->FindComponents<Gameplay::SceneBound>().empty());
}

// The second Instance() returns the same object without enabling it again. A missing asset gives
// null and a log line, so callers have to check the result.
TEST_F(SingletonTest, AssetSingletonLoadsOnceAndReportsAMissingAsset) {
    Data::Store* store = Data::Store::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->enables, 1);
    EXPECT_EQ(Data::Store::Instance(), store);
    EXPECT_EQ(store->enables, 1);
    ScopedLogCapture log;
    EXPECT_EQ(Data::Missing::Instance(), nullptr);
    EXPECT_TRUE(log->Contains("Missing cannot be instanced."));
}

// A callback that ran at once is not kept, so the second SetInitialized leaves the count at 1.
// Deferred callbacks behave differently, as the next test shows.
TEST_F(SingletonTest, AfterInitOnAnInitialisedIndicatorRunsAtOnceAndOnlyOnce) {
    Data::Store* store = Data::Store::Instance();
    InitFramework::SetInitialized(store);
    Waiter* w = MakeWaiter();
    InitFramework::AfterInit<Data::Store>(w, [&] { ++w->calls; });
    EXPECT_EQ(w->calls, 1);
    InitFramework::SetInitialized(store);
    EXPECT_EQ(w->calls, 1);
}

TEST_F(SingletonTest, DeferredCallbacksRunInOrderAtEverySetInitialized) {
    Waiter* w = MakeWaiter();
    std::vector<int> order;
    InitFramework::AfterInit<Data::Store>(w, [&] {
        // The flag is already set when the callbacks run, so they may rely on it.
        EXPECT_TRUE(InitFramework::IsInitialized(Data::Store::Instance()));
        order.push_back(1);
    });
    // The explicit std::function type picks the form of AfterInit that hands the instance to the
    // callback.
    InitFramework::AfterInit<Data::Store>(w, std::function<void(Data::Store*)>([&](Data::Store* s) {
        EXPECT_EQ(s, Data::Store::Instance());
        order.push_back(2);
    }));
    EXPECT_TRUE(order.empty());
    InitFramework::SetInitialized(Data::Store::Instance());
    InitFramework::SetInitialized(Data::Store::Instance());
    // Deferred callbacks stay registered after they run, so two calls of SetInitialized give the
    // sequence twice.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(SingletonTest, BehaviourFormWithOnlyOneInstanceServesOnlyTheNextInstance) {
    Waiter* w = MakeWaiter();
    // Loading "Level" would otherwise destroy the waiter, and its callback with it.
    engine->MarkPersistent(&w->Owner());
    // The final true limits the callback to one instance. It waits for the first SceneBound to
    // appear and ignores the one made by the reload.
    InitFramework::AfterInit<Gameplay::SceneBound>(w, [&] { ++w->calls; }, true);
    Gameplay::SceneBound::SetInstance(nullptr);  // a change to none does nothing
    engine->LoadScene("Level");
    InitFramework::SetInitialized(Gameplay::SceneBound::Instance());
    EXPECT_EQ(w->calls, 1);
    engine->LoadScene("Level");  // a fresh instance after a reload
    InitFramework::SetInitialized(Gameplay::SceneBound::Instance());
    EXPECT_EQ(w->calls, 1);
}

TEST_F(SingletonTest, BehaviourFormWithoutOnlyOneInstanceServesEveryInstance) {
    Waiter* w = MakeWaiter();
    engine->MarkPersistent(&w->Owner());
    // With false the callback is attached to every new instance, so two loads, each followed by
    // SetInitialized, give two calls.
    InitFramework::AfterInit<Gameplay::SceneBound>(w, [&] { ++w->calls; }, false);
    for (int i = 0; i < 2; ++i) {
        engine->LoadScene("Level");
        InitFramework::SetInitialized(Gameplay::SceneBound::Instance());
    }
    EXPECT_EQ(w->calls, 2);
}

TEST_F(SingletonTest, ADestroyedDependentIsNotCalledBack) {
    Waiter* w = MakeWaiter();
    // The counter is a local because the waiter no longer exists when it is checked.
    int calls = 0;
    InitFramework::AfterInit<Data::Store>(w, [&] { ++calls; });
    engine->Destroy(&w->Owner());
    driver.Step();
    InitFramework::SetInitialized(Data::Store::Instance());
    EXPECT_EQ(calls, 0);
}
