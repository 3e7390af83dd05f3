/*
 * Makes the local test store the first time it is asked for and hands back the same component for
 * as long as it lives. The chosen configuration sits in a plain static, apart from the reference
 * to the store, so Configure has to run before the first GetStore: the settings are copied into
 * the store once, when it is made.
 */
#include "services/store/store_locator.h"

#include "engine/engine.h"
#include "engine/fresh_static.h"

namespace Store {
namespace {

StoreLocator::Configuration& Config() {
    static StoreLocator::Configuration configuration;  // the command line's choice: kept across engines
    return configuration;
}

struct LocatorState {
    engine::Ref<LocalTestStore> local;
};
LocatorState& State() { return engine::FreshStatic<StoreLocator, LocatorState>(); }

}  // namespace

void StoreLocator::Configure(const Configuration& configuration) { Config() = configuration; }

const StoreLocator::Configuration& StoreLocator::Configured() { return Config(); }

IStore* StoreLocator::GetStore() {
    // The backend is tested before the existing store is looked up, so after a switch to None this
    // returns null while Current can still return a store made earlier.
    if (Config().backend == Backend::None || !engine::Engine::HasCurrent()) return nullptr;
    LocatorState& s = State();
    if (LocalTestStore* store = s.local.Get()) return store;
    engine::Engine& e = engine::Current();
    // Comes after the lookup: a store that exists is still returned while the engine quits, and
    // only the making of a new one is refused.
    if (e.IsQuitting()) return nullptr;
    engine::SceneObject* object = e.CreateObject("TestStore");
    e.MarkPersistent(object);
    LocalTestStore* store = object->AddComponent<LocalTestStore>();
    store->initMode = Config().initMode;
    store->lateSeconds = Config().lateSeconds;
    store->canRestore = Config().canRestore;
    s.local = store;
    return store;
}

IStore* StoreLocator::Current() { return Local(); }

LocalTestStore* StoreLocator::Local() { return engine::Engine::HasCurrent() ? State().local.Get() : nullptr; }

}  // namespace Store
