/*
 * Loads, unloads and searches scenes through an engine whose frames the tests step by hand. The
 * fixture's SetUp registers builders for the scenes "One" and "Two", and the tests then load them
 * by name. A synchronous load shows its result on return, while an asynchronous one hands back an
 * operation that finishes during a later driver step. A refused operation is finished as soon as
 * it is returned.
 */
#include <gtest/gtest.h>

#include "tests/common/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

struct Marker : Component {
    int value = 0;
};

// The routine holds references to the engine and to doneFrame while it is suspended, so both must
// outlive it. doneFrame is written only after the wait ends and keeps the caller's 0 until then.
Routine LoadAndRecord(Engine& e, const std::string& name, uint64_t& doneFrame) {
    auto op = e.LoadSceneAsync(name);
    co_await WaitFor(op);
    doneFrame = Time::FrameCount();
}

}  // namespace

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        for (const char* name : {"One", "Two"}) {
            // The pointer is captured by value and points to a string literal, so the builder can
            // still run long after this loop has ended.
            engine->RegisterScene(name, [name](Scene& s) {
                SceneObject* root = s.CreateObject(std::string(name) + "Root");
                root->AddComponent<Marker>();
                s.CreateObject("Child");
            });
        }
    }
};

TEST_F(SceneTest, SynchronousLoadReplacesTheLoadedScenes) {
    ASSERT_TRUE(engine->LoadScene("One"));
    EXPECT_EQ(engine->SceneCount(), 1u);
    EXPECT_EQ(engine->ActiveScene()->Name(), "One");
    Ref<SceneObject> oneRoot(engine->FindObject("/OneRoot"));
    ASSERT_TRUE(oneRoot);
    ASSERT_TRUE(engine->LoadScene("Two", LoadMode::Beside));
    EXPECT_EQ(engine->SceneCount(), 2u);
    EXPECT_EQ(engine->ActiveScene()->Name(), "One");
    // The default mode replaces every loaded scene, so the count falls from 2 to 1 although two
    // were loaded.
    ASSERT_TRUE(engine->LoadScene("Two"));
    EXPECT_EQ(engine->SceneCount(), 1u);
    EXPECT_FALSE(oneRoot);  // destroyed by the replacing load at once
    EXPECT_FALSE(engine->LoadScene("Missing"));
}

TEST_F(SceneTest, AsynchronousLoadCompletesOnALaterFrame) {
    auto op = engine->LoadSceneAsync("One");
    EXPECT_FALSE(op->IsDone());
    // Nothing of the scene can be found before a frame has run.
    EXPECT_EQ(engine->FindScene("One"), nullptr);
    driver.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_NE(engine->FindScene("One"), nullptr);
    EXPECT_FALSE(op->IsRefused());

    uint64_t requested = Time::FrameCount(), done = 0;
    SceneObject* runner = Make("Runner");
    // A replacing load destroys the objects of the old scenes. The runner is made persistent
    // first, so that its routine lives to see the end of the load.
    engine->MarkPersistent(runner);
    runner->AddComponent<Marker>()->StartRoutine(LoadAndRecord(*engine, "Two", done));
    driver.Step(3);
    // The waiting routine resumes after the frame that follows the request: if requested is 10,
    // done must be 12 or more.
    EXPECT_GT(done, requested + 1);
}

TEST_F(SceneTest, PersistentObjectsSurviveALoad) {
    engine->LoadScene("One");
    SceneObject* keeper = engine->FindObject("/OneRoot");
    // 42 differs from the default 0, so a root built anew could not pass for the kept one.
    keeper->GetComponent<Marker>()->value = 42;
    engine->MarkPersistent(keeper);
    EXPECT_EQ(keeper->GetScene(), &engine->PersistentScene());
    engine->LoadSceneAsync("Two");
    driver.Step(2);
    Ref<SceneObject> ref(keeper);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->GetComponent<Marker>()->value, 42);
    EXPECT_EQ(engine->FindObject("/OneRoot"), keeper);
    // Both scenes build a "Child", so the scene's name shows that the one from "One" is gone.
    EXPECT_EQ(engine->FindObject("/Child")->GetScene()->Name(), "Two");
}

TEST_F(SceneTest, UnloadingTheLastSceneIsRefusedAndAnUnknownSceneLoadIsRefused) {
    engine->LoadScene("One");
    auto unload = engine->UnloadSceneAsync(engine->SceneAt(0));
    EXPECT_TRUE(unload->IsDone());
    EXPECT_TRUE(unload->IsRefused());
    ScopedLogCapture log;
    auto load = engine->LoadSceneAsync("Nowhere");
    EXPECT_TRUE(load->IsRefused());
    EXPECT_TRUE(log->Contains("Nowhere"));
    // With a second scene loaded, "One" is no longer the last and may be unloaded.
    engine->LoadScene("Two", LoadMode::Beside);
    auto ok = engine->UnloadSceneAsync(engine->FindScene("One"));
    EXPECT_FALSE(ok->IsDone());
    driver.Step();
    EXPECT_TRUE(ok->IsDone());
    EXPECT_EQ(engine->SceneCount(), 1u);
    // "One" was the active scene, so unloading it has to pass that role to the remaining one.
    EXPECT_EQ(engine->ActiveScene()->Name(), "Two");
}

TEST_F(SceneTest, FindByTypeAndByPath) {
    engine->LoadScene("One");
    SceneObject* root = engine->FindObject("/OneRoot");
    SceneObject* deep = Make("Deep", Make("Mid", root));
    EXPECT_EQ(engine->FindObject("/OneRoot/Mid/Deep"), deep);
    EXPECT_EQ(deep->Path(), "/OneRoot/Mid/Deep");
    EXPECT_EQ(engine->FindObject("/OneRoot/Nope"), nullptr);
    EXPECT_EQ(engine->FindComponent<Marker>(), root->GetComponent<Marker>());
    // Switching the root off hides its component from the plain search; passing true includes
    // inactive objects.
    root->SetActive(false);
    EXPECT_EQ(engine->FindComponent<Marker>(), nullptr);
    EXPECT_NE(engine->FindComponent<Marker>(true), nullptr);
}
