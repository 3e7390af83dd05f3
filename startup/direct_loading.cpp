/*
 * Loads the gameplay scene beside those already open, one load at a time. Load passes the building
 * and slot to the loading screen through static fields and starts LoadGameplay, whose guard lowers
 * the loading flag again.
 */
#include "startup/direct_loading.h"

#include "engine/log.h"
#include "startup/loading.h"

namespace Gameplay {

bool DirectLoading::Load(int slotId, const std::string& buildingName) {
    if (loading) {
        engine::Log::Warning("DirectLoading: a load is under way, ignored the request for " + buildingName);
        return false;
    }
    if (engine::Current().FindScene(buildingName) || !IsActiveAndEnabled()) return false;
    // Raised before the routine starts, so that a second request is refused from here on and
    // cannot overwrite the two fields below.
    loading = true;
    UI::Loading::BuildingName = buildingName;
    UI::Loading::SlotID = slotId;
    StartRoutine(LoadGameplay());
    return true;
}

engine::Routine DirectLoading::LoadGameplay() {
    // Cleared however the routine ends, also when it is stopped with this component.
    struct Loading {
        // A Ref instead of a plain pointer: the routine's locals may be destroyed after the
        // component, and Get then gives null.
        engine::Ref<DirectLoading> owner;
        explicit Loading(DirectLoading* o) : owner(o) {}
        ~Loading() {
            if (DirectLoading* o = owner.Get()) o->loading = false;
        }
    } guard(this);
    co_await engine::WaitFor(engine::Current().LoadSceneAsync("Gameplay", engine::LoadMode::Beside));
    engine::Log::Info("SceneWatchdog: loaded Gameplay");
}

}  // namespace Gameplay
