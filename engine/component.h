#pragma once
// Components: the behaviour attached to scene objects.
//
// Hooks, and exactly when the engine runs them:
// - OnCreate: once, when the component's object is first active in a running scene. For an object that
//   is active when it is created, copied or given the component, inside that call.
// - OnEnable: after OnCreate, and every time the component becomes enabled on an active object.
// - OnFirstFrame: once, in the first-frame phase of the frame after it was enabled (or of the same
//   frame, when it was enabled before that phase); always before its first OnFrame.
// - OnFrame / OnLateFrame / OnFixedStep: every frame / every frame after all OnFrame and routines /
//   every fixed step, while enabled on an active object.
// - OnDisable: when the component or its object stops being active and enabled; destroying runs it too.
//   Deactivating the object also stops the component's routines; disabling only the component does not.
// - OnDestroy: when the component or its object is destroyed (at the end of the frame of Destroy), only
//   for components whose OnCreate ran. After it, every Ref to the component reads as none.
// - OnAppPause / OnAppFocus / OnAppQuit: app life-cycle notifications, at the start of a frame, to every
//   enabled component on an active object.
//
// Components that can be copied (with their object, see Engine::Instantiate) derive from
// Cloneable<Self, Base>; their copy constructor does the copying and Ref members are remapped.

#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class SceneObject;
class Engine;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    // The scene object this component is on.
    SceneObject& Owner() const { return *owner_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in a running scene.
    bool IsActiveAndEnabled() const { return enabledState_; }

    // Runs the routine's first pass now. On a component that is not active and enabled, nothing starts
    // (an error is logged) and the handle is empty.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& routine) { routine.Stop(); }
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    // Copy of this component for a copied object, or null when the type cannot be copied.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool paused) { (void)paused; }
    virtual void OnAppFocus(bool focused) { (void)focused; }
    virtual void OnAppQuit() {}

private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;       // the component's own switch
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not (yet)
    bool created_ = false;      // OnCreate ran
    bool started_ = false;      // OnFirstFrame ran
    bool queuedForFirstFrame_ = false;
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
    int32_t frameListIndex_ = -1;  // position in the engine's per-frame list
};

template <class T, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

}  // namespace engine

#include "engine/scene_object.h"  // Component::GetComponent is defined there
