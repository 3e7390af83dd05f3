#pragma once
// Base of every component that exists once, reached through T::Instance().
//
// T names itself with `static constexpr std::string_view FullTypeName = "Gameplay.IncomeController";`.
// Reading Instance finds, loads (from the template at AssetPath) or creates the component on demand.
// A second instance that arrives later (with a scene) destroys its own object with a warning. Unless
// Destroyable() is true, the registered instance becomes a persistent root object.

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/event.h"
#include "engine/fresh_static.h"
#include "engine/log.h"
#include "framework/type_names.h"

namespace Movrelle::Helpers::Singletons {

template <class T>
class SingletonBehaviour : public engine::Component {
public:
    static T* Instance() {
        Statics& s = State();
        if (T* registered = s.instance.Get()) return registered;
        SetInstance(engine::Current().FindComponent<T>());
        // While the app quits nothing is created, also for types whose instance never saw the quit.
        if (s.applicationQuit || engine::Current().HasQuit()) return s.instance.Get();
        if (!s.instance) InstanceFromTemplate();
        if (!s.instance) InstanceFromScratch();
        if (T* t = s.instance.Get())
            t->Owner().SetName(std::string(SimpleName()));
        else
            engine::Log::Error(std::string(SimpleName()) + " cannot be instanced.");
        return s.instance.Get();
    }
    // Stores the value and raises OnInstanceChanged with it, also when it is none or unchanged.
    static void SetInstance(T* value) {
        State().instance = value;
        State().onInstanceChanged.Raise(value);
    }
    static bool IsInstanced() { return State().instance.Get() != nullptr; }
    static std::string AssetPath() { return Common::AssetPathOf(T::FullTypeName); }
    static std::string_view SimpleName() { return Common::SimpleNameOf(T::FullTypeName); }
    static engine::Event<T*>& OnInstanceChanged() { return State().onInstanceChanged; }
    static bool IsApplicationQuitting() { return State().applicationQuit; }

    // False: the object survives scene changes. True: it lives and dies with its scene.
    virtual bool Destroyable() const { return false; }

    std::unique_ptr<engine::Component> Clone() const override {
        if constexpr (std::is_copy_constructible_v<T>)
            return std::make_unique<T>(static_cast<const T&>(*this));
        else
            return nullptr;
    }

protected:
    void OnCreate() override {
        Statics& s = State();
        if (T* registered = s.instance.Get()) {
            if (registered != this) {
                engine::Log::Warning(std::string(SimpleName()) + " instance duplication.");
                engine::Current().Destroy(&Owner());
            }
            return;
        }
        SetInstance(static_cast<T*>(this));
        if (!Destroyable()) engine::Current().MarkPersistent(&Owner());  // detaches from any parent first
    }
    void OnDestroy() override {
        if (State().instance.Get() == this) SetInstance(nullptr);
    }
    void OnAppQuit() override { State().applicationQuit = true; }

private:
    struct Statics {
        engine::Ref<T> instance;
        bool applicationQuit = false;
        engine::Event<T*> onInstanceChanged;
    };
    static Statics& State() { return engine::FreshStatic<T, Statics>(); }
    static void InstanceFromTemplate() {
        engine::Engine& engine = engine::Current();
        engine::SceneObject* source = engine.GetAssets().LoadTemplate(AssetPath());
        if (!source) return;
        engine::SceneObject* copy = engine.Instantiate(*source);
        if (T* component = copy->GetComponent<T>()) {
            SetInstance(component);
            engine::Log::Info(std::string(SimpleName()) + " instanced from resource.");
        }
    }
    static void InstanceFromScratch() {
        engine::SceneObject* object = engine::Current().CreateObject(std::string(SimpleName()));
        SetInstance(object->AddComponent<T>());
        engine::Log::Info(std::string(SimpleName()) + " instanced from scratch.");
    }
};

}  // namespace Movrelle::Helpers::Singletons
