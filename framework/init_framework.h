#pragma once
// Reporting and awaiting initialisation, whatever order the engine creates and starts objects in.
//
// A singleton that reports readiness derives from IInitIndicator; a component that waits for one lists
// IDependOnInit<T> for it and calls InitFramework::AfterInit. Callbacks registered before readiness stay
// listeners of the indicator's event: a later SetInitialized of the same indicator calls them again.
//
// Unlike a bare listener list, a callback registered by an engine object (a component or a data asset)
// ends with that object, so a destroyed dependent is never called back.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>

#include "engine/event.h"
#include "engine/object.h"

namespace Common {

class IInitIndicator {
public:
    IInitIndicator() : identity_(NextIdentity()) {}
    IInitIndicator(const IInitIndicator&) : identity_(NextIdentity()) {}  // a copy is another indicator
    IInitIndicator& operator=(const IInitIndicator&) { return *this; }
    virtual ~IInitIndicator() = default;

    engine::Event<>& OnInitialized() { return onInitialized_; }
    // Identity that is never reused, unlike an address.
    uint64_t InitIdentity() const { return identity_; }

private:
    static uint64_t NextIdentity() {
        static uint64_t next = 0;
        return ++next;
    }
    engine::Event<> onInitialized_;
    uint64_t identity_;
};

// Marker: the class waits for T. It only selects the right form of AfterInit.
template <class T>
class IDependOnInit {
public:
    virtual ~IDependOnInit() = default;
};

template <class T>
concept AssetSingleton = requires { T::IsAssetSingleton; };

class InitFramework {
public:
    static void SetInitialized(IInitIndicator* indicator);
    static bool IsInitialized(const IInitIndicator* indicator);

    // Asset form: T is a data-asset singleton (reading its instance loads it).
    template <AssetSingleton T>
    static void AfterInit(IDependOnInit<T>* self, std::function<void()> callback) {
        T* instance = T::Instance();
        if (!instance) return;
        Register(instance, self, std::move(callback));
    }
    template <AssetSingleton T>
    static void AfterInit(IDependOnInit<T>* self, std::function<void(T*)> callback) {
        AfterInit<T>(self, std::function<void()>([cb = std::move(callback)] { cb(T::Instance()); }));
    }

    // Behaviour form: T is a component singleton; nothing is created for the purpose. Without an instance,
    // the callback goes to the next instance that registers (only the next one when onlyOneInstance).
    template <class T>
        requires(!AssetSingleton<T>)
    static void AfterInit(IDependOnInit<T>* self, std::function<void()> callback, bool onlyOneInstance) {
        if (T::IsInstanced()) {
            Register(T::Instance(), self, std::move(callback));
            return;
        }
        auto key = std::make_shared<engine::ListenerKey>(0);
        const engine::Object* owner = OwnerOf(self);
        *key = AddWatcher<T>(owner, [key, owner, onlyOneInstance, cb = std::move(callback)](T* instance) {
            if (!instance) return;
            if (onlyOneInstance) T::OnInstanceChanged().Remove(*key);
            // Added without checking whether that instance is initialised already.
            AddListener(instance, owner, cb);
        });
    }
    template <class T>
        requires(!AssetSingleton<T>)
    static void AfterInit(IDependOnInit<T>* self, std::function<void(T*)> callback, bool onlyOneInstance) {
        AfterInit<T>(self, std::function<void()>([cb = std::move(callback)] { cb(T::Instance()); }), onlyOneInstance);
    }

    static void ResetForNewEngine();

private:
    template <class T>
    static engine::ListenerKey AddWatcher(const engine::Object* owner, std::function<void(T*)> watcher) {
        return owner ? T::OnInstanceChanged().Add(owner, std::move(watcher)) : T::OnInstanceChanged().Add(std::move(watcher));
    }
    template <class T>
    static const engine::Object* OwnerOf(IDependOnInit<T>* self) {
        return dynamic_cast<const engine::Object*>(self);
    }
    template <class T>
    static void Register(IInitIndicator* indicator, IDependOnInit<T>* self, std::function<void()> callback) {
        if (IsInitialized(indicator)) {
            callback();
            return;
        }
        AddListener(indicator, OwnerOf(self), std::move(callback));
    }
    static void AddListener(IInitIndicator* indicator, const engine::Object* owner, std::function<void()> callback) {
        if (owner)
            indicator->OnInitialized().Add(owner, std::move(callback));
        else
            indicator->OnInitialized().Add(std::move(callback));
    }
    static std::unordered_set<uint64_t>& Initialized();
};

}  // namespace Common
