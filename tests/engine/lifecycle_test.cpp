/*
 * Fixes the order in which the engine calls component hooks, and what activation, destruction,
 * copying and templates do to them. Recorder components, a routine and a render callback all write
 * to one journal per test. The tests step the driver and compare the journal, often clearing it
 * first so that set-up entries don't count.
 */
#include <gtest/gtest.h>

#include "tests/common/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::Journal;

namespace {

// Writes every hook it gets into a journal, prefixed with its tag.
class Recorder : public Cloneable<Recorder> {
public:
    // The journal is borrowed, not owned. A copied component writes to the same journal under the
    // same tag, so originals and copies can't be told apart by their entries.
    Recorder(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    Ref<Recorder> peer;  // a reference that copies must remap

protected:
    void OnCreate() override { Log("Create"); }
    void OnEnable() override { Log("Enable"); }
    void OnFirstFrame() override { Log("FirstFrame"); }
    void OnFrame() override { Log("Frame"); }
    void OnLateFrame() override { Log("LateFrame"); }
    void OnFixedStep() override { Log("FixedStep"); }
    void OnDisable() override { Log("Disable"); }
    void OnDestroy() override { Log("Destroy"); }
    void OnAppPause(bool p) override { Log(p ? "Pause" : "Resume"); }
    void OnAppQuit() override { Log("Quit"); }

private:
    void Log(const std::string& hook) { journal_->Add(tag_ + ":" + hook); }
    Journal* journal_;
    std::string tag_;
};

// Each await resumes in a different phase, and the entry after it marks where in the frame that
// phase falls. The first entry is written inside StartRoutine, before any frame.
Routine RecordEachPhase(Journal& j) {
    j.Add("r:Start");
    co_await NextFrame();
    j.Add("r:Frame");
    co_await EndOfFrame();
    j.Add("r:EndOfFrame");
    co_await NextFixedStep();
    j.Add("r:FixedStep");
}

// Holds a reference, so a copy of the callback kept by the engine still writes to the test's
// journal.
class RenderProbe {
public:
    explicit RenderProbe(Journal& j) : j_(j) {}
    void operator()() const { j_.Add("render"); }

private:
    Journal& j_;
};

}  // namespace

class LifecycleTest : public EngineTest {
protected:
    Journal j;
};

TEST_F(LifecycleTest, CreationHooksRunInsideTheCallAndFirstFrameBeforeFrame) {
    SceneObject* o = Make("A");
    o->AddComponent<Recorder>(&j, "a");
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a:Create", "a:Enable"}));
    j.Clear();
    driver.Step();
    ASSERT_GE(j.lines.size(), 3u);
    EXPECT_LT(j.IndexOf("a:FirstFrame"), j.IndexOf("a:Frame"));
    EXPECT_LT(j.IndexOf("a:Frame"), j.IndexOf("a:LateFrame"));
}

TEST_F(LifecycleTest, FrameOrderIsFixedFirstFrameFrameRoutinesLateSceneDestroyRenderEndOfFrame) {
    engine->RegisterScene("Next", [&](Scene& s) { s.CreateObject("N")->AddComponent<Recorder>(&j, "n"); });
    SceneObject* o = Make("A");
    auto* rec = o->AddComponent<Recorder>(&j, "a");
    // This uses up the first frame hook of "a", which is why only "d" has one in the expected
    // list.
    driver.Step();  // first frame hooks out of the way
    SceneObject* doomed = Make("D");
    doomed->AddComponent<Recorder>(&j, "d");
    engine->SetRenderCallback(RenderProbe(j));
    rec->StartRoutine(RecordEachPhase(j));
    // Loading beside the current scene keeps "a" and "d" alive, so their hooks can be ordered
    // against those of the new scene.
    engine->LoadSceneAsync("Next", LoadMode::Beside);
    // Destruction waits until late in the frame, so the doomed object still gets its first frame,
    // frame and late frame hooks.
    engine->Destroy(doomed);
    // Creating "d" and starting the routine have already written entries, which must not mix with
    // those of the measured frame.
    j.Clear();

    // 1/50 s frames make exactly one fixed step per frame.
    driver.SetFrameTime(0.02);
    driver.Step();
    // The order of one frame, as the engine documents it.
    std::vector<std::string> expected = {"a:FixedStep", "d:FirstFrame", "a:Frame", "d:Frame",
                                         "r:Frame",     "a:LateFrame", "d:LateFrame",  "n:Create", "n:Enable",
                                         "d:Disable",   "d:Destroy",   "render",       "r:EndOfFrame"};
    // "d" has no fixed step because that phase comes before its first frame hook. "n" is created
    // late in the frame, so it gets only its creation hooks here.
    EXPECT_EQ(j.lines, expected);
    j.Clear();
    driver.Step();
    // The routine asked for a fixed step at the end of the previous frame, so it resumes in this
    // frame's fixed phase, after the components' own hook.
    EXPECT_LT(j.IndexOf("a:FixedStep"), j.IndexOf("r:FixedStep"));
    EXPECT_LT(j.IndexOf("r:FixedStep"), j.IndexOf("a:Frame"));
}

TEST_F(LifecycleTest, InactiveObjectGetsHooksWhenItFirstBecomesActive) {
    SceneObject* o = Make("A", nullptr, false);
    o->AddComponent<Recorder>(&j, "a");
    // Adding a component to an inactive object holds back even the create hook. It runs once, on
    // the first activation, and later switches give only disable and enable.
    EXPECT_TRUE(j.lines.empty());
    o->SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a:Create", "a:Enable"}));
    j.Clear();
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a:Disable", "a:Enable"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentIsInactive) {
    SceneObject* parent = Make("P", nullptr, false);
    SceneObject* child = Make("C", parent);
    child->AddComponent<Recorder>(&j, "c");
    // An object's own flag stays true under an inactive parent. Hooks depend on the whole chain of
    // parents, so activating the parent is enough to create the child's component.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_TRUE(j.Has("c:Create"));
}

TEST_F(LifecycleTest, DestroyedObjectReadsAsNoneAfterTheFrame) {
    SceneObject* o = Make("A");
    auto* rec = o->AddComponent<Recorder>(&j, "a");
    Ref<SceneObject> objectRef(o);
    Ref<Recorder> componentRef(rec);
    engine->Destroy(o);
    EXPECT_TRUE(objectRef);  // deferred to the end of the frame
    driver.Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_TRUE(j.Has("a:Destroy"));
    // A new object may reuse the slot; the old reference still reads as none.
    Make("B");
    EXPECT_FALSE(objectRef);
}

TEST_F(LifecycleTest, DisablingComponentStopsFrameHooksOnly) {
    SceneObject* o = Make("A");
    auto* rec = o->AddComponent<Recorder>(&j, "a");
    driver.Step();
    rec->SetEnabled(false);
    j.Clear();
    driver.Step();
    EXPECT_FALSE(j.Has("a:Frame"));
    rec->SetEnabled(true);
    driver.Step();
    EXPECT_TRUE(j.Has("a:Frame"));
    // The first frame hook ran before the component was disabled and is not repeated when it is
    // enabled again.
    EXPECT_FALSE(j.Has("a:FirstFrame"));
}

TEST_F(LifecycleTest, LifecycleNoticesReachEnabledComponentsAtFrameStart) {
    SceneObject* o = Make("A");
    o->AddComponent<Recorder>(&j, "a");
    SceneObject* off = Make("Off", nullptr, false);
    off->AddComponent<Recorder>(&j, "off");
    engine->NotifyPause(true);
    engine->RequestQuit();
    // Notices are only queued by the calls above. The next step delivers them in order, the pause
    // before the quit.
    EXPECT_FALSE(j.Has("a:Pause"));
    driver.Step();
    EXPECT_LT(j.IndexOf("a:Pause"), j.IndexOf("a:Quit"));
    EXPECT_FALSE(j.Has("off:Pause"));
    EXPECT_TRUE(engine->HasQuit());
}

TEST_F(LifecycleTest, CopyRemapsReferencesInsideTheTree) {
    SceneObject* root = Make("Root");
    SceneObject* child = Make("Child", root);
    auto* outside = Make("Outside")->AddComponent<Recorder>(&j, "x");
    auto* a = root->AddComponent<Recorder>(&j, "a");
    auto* b = child->AddComponent<Recorder>(&j, "b");
    a->peer = b;        // inside the tree: must point into the copy
    b->peer = outside;  // outside the tree: stays
    // The copies log under the same tags, so the originals' creation entries must go for the final
    // comparison to show the copy alone.
    j.Clear();
    SceneObject* copy = engine->Instantiate(*root);
    ASSERT_NE(copy, root);
    auto* ca = copy->GetComponent<Recorder>();
    auto* cb = copy->FindChild("Child")->GetComponent<Recorder>();
    ASSERT_NE(ca, nullptr);
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(ca->peer.Get(), cb);
    EXPECT_EQ(cb->peer.Get(), outside);
    // Remapping must change the copy only: the original still points at its own child.
    EXPECT_EQ(a->peer.Get(), b);
    // The root's component gets both of its hooks before the child's component gets any.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a:Create", "a:Enable", "b:Create", "b:Enable"}));
}

TEST_F(LifecycleTest, TemplateIsBuiltOnceWithoutHooksAndCopiedLive) {
    int builds = 0;
    engine->GetAssets().RegisterTemplate("UI/Thing", [&](SceneObject& root) {
        ++builds;
        root.AddComponent<Recorder>(&j, "t");
    });
    SceneObject* tmpl = engine->GetAssets().LoadTemplate("UI/Thing");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->Name(), "Thing");
    // Building a template adds components without running their hooks. They run only for the live
    // copy.
    EXPECT_TRUE(j.lines.empty());
    EXPECT_EQ(engine->GetAssets().LoadTemplate("UI/Thing"), tmpl);
    SceneObject* copy = engine->Instantiate(*tmpl);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(j.lines, (std::vector<std::string>{"t:Create", "t:Enable"}));
    // Instantiating copies the built tree and does not call the builder again, so the count stays
    // at one after two loads and one copy.
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(engine->GetAssets().LoadTemplate("UI/Missing"), nullptr);
}
