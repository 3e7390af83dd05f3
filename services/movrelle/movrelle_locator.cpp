/*
 * Picks the object behind the facade and holds the player's privacy choices. Two kinds of state
 * live here: the configuration is a plain static that outlasts an engine, while the cached facade
 * and privacy values belong to the running engine. SetBackend has to come before the first
 * getPlugin() that creates a plugin, because the settings are read at that moment.
 */
#include "services/movrelle/movrelle_locator.h"

#include <memory>

#include "engine/engine.h"
#include "engine/fresh_static.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "services/movrelle/dummy_plugin.h"
#include "services/movrelle/movrelle_plugin.h"

namespace Movrelle {
namespace {

struct Configuration {
    MovrelleLocator::Backend backend = MovrelleLocator::Backend::Local;
    double adSeconds = MovrelleLocator::defaultAdSeconds;
};
Configuration& Config() {
    static Configuration configuration;  // the command line's choice: kept across engines
    return configuration;
}

// The cached facade of the running engine.
struct LocatorState {
    engine::Ref<MovrellePlugin> plugin;
    std::unique_ptr<DummyPlugin> dummy;
    MovrelleLocator::UserPrivacy privacy;
    bool privacyRead = false;
};
LocatorState& State() { return engine::FreshStatic<MovrelleLocator, LocatorState>(); }

// Copies the configured values into the new component once; a later SetBackend does not reach a
// plugin that exists already.
MovrellePlugin* CreateLocalPlugin(bool failing) {
    engine::Engine& e = engine::Current();
    engine::SceneObject* object = e.CreateObject("MovrellePlugin");
    e.MarkPersistent(object);
    auto* plugin = object->AddComponent<MovrellePlugin>();
    plugin->adSeconds = Config().adSeconds;
    plugin->failing = failing;
    return plugin;
}

}  // namespace

IMovrelle& MovrelleLocator::getPlugin() {
    LocatorState& s = State();
    // Tested first, so once the dummy is made it stays the answer for this state, even if a plugin
    // turns up in a scene later.
    if (s.dummy) return *s.dummy;
    if (MovrellePlugin* plugin = s.plugin.Get()) return *plugin;
    if (engine::Engine::HasCurrent()) {
        // A plugin found in the scenes wins over the configured back end, even Backend::None, and
        // keeps its own adSeconds and failing.
        if (MovrellePlugin* found = engine::Current().FindComponent<MovrellePlugin>()) {
            s.plugin = found;
            return *found;
        }
        // While the engine quits no new scene object is made; the call falls through to the dummy.
        if (Config().backend != Backend::None && !engine::Current().IsQuitting()) {
            s.plugin = CreateLocalPlugin(Config().backend == Backend::Fail);
            return *s.plugin.Get();
        }
    }
    engine::Log::Warning("Movrelle SDK not configured properly at this scene. Create dummy.");
    s.dummy = std::make_unique<DummyPlugin>();
    return *s.dummy;
}

MovrelleLocator::UserPrivacy& MovrelleLocator::Privacy() {
    LocatorState& s = State();
    // Settings are read on the first call only. The setters below therefore update this cached
    // copy as well as the store.
    if (!s.privacyRead) {
        s.privacy = UserPrivacy::GetSaveUserData();
        s.privacyRead = true;
    }
    return s.privacy;
}

MovrelleLocator::UserPrivacy MovrelleLocator::UserPrivacy::GetSaveUserData() {
    UserPrivacy privacy;
    if (!engine::Engine::HasCurrent()) return privacy;
    const engine::Settings& settings = engine::Current().GetSettings();
    // Just the value 1 counts as yes. With nothing stored the answers are the cautious ones: no
    // personalised adverts, an EU user, age -1 for unknown.
    privacy.canShowPersonalizedAds = settings.GetInt(personalizedKey, 0) == 1;
    privacy.isEuUser = settings.GetInt(euUserKey, 1) == 1;
    privacy.userAge = settings.GetInt(ageKey, -1);
    return privacy;
}

void MovrelleLocator::UserPrivacy::SetUserAge(int age) {
    engine::Current().GetSettings().SetInt(ageKey, age);
    Privacy().userAge = age;
}

void MovrelleLocator::UserPrivacy::SetSaveUserData(bool canShowPersonalizedAds, bool isEuUser) {
    engine::Settings& settings = engine::Current().GetSettings();
    settings.SetInt(personalizedKey, canShowPersonalizedAds ? 1 : 0);
    settings.SetInt(euUserKey, isEuUser ? 1 : 0);
    Privacy().canShowPersonalizedAds = canShowPersonalizedAds;
    Privacy().isEuUser = isEuUser;
}

void MovrelleLocator::SetBackend(Backend backend, double adSeconds) {
    Config().backend = backend;
    // Zero or a negative length falls back to the default, so SetBackend(Backend::Local, 0) gives
    // adverts of 5 seconds.
    Config().adSeconds = adSeconds > 0 ? adSeconds : defaultAdSeconds;
}

MovrelleLocator::Backend MovrelleLocator::ConfiguredBackend() { return Config().backend; }
double MovrelleLocator::AdSeconds() { return Config().adSeconds; }

}  // namespace Movrelle
