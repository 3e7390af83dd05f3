#include "gameplay/earth/district.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "framework/scene_switch.h"

namespace Gameplay::District {

void District::OnCreate() {
    Show();
    loading = false;
    Data::Progress* progress = Data::Progress::Instance();
    if (progress && !Common::InitFramework::IsInitialized(progress))
        Common::InitFramework::AfterInit<Data::Progress>(this, [this] { Show(); });
}

void District::Show() {
    for (const auto& ref : Slots) {
        Slot* slot = ref.Get();
        if (!slot) continue;
        slot->Show([this](int slotId, const std::string& buildingName) { Load(slotId, buildingName); });
    }
}

void District::Load(int slotId, const std::string& buildingName) {
    if (loading) return;
    loading = true;
    Common::SceneSwitch::ToGameplay(buildingName, slotId);
}

engine::Routine District::LoadDirect(int slotId, std::string buildingName) {
    if (loading) co_return;  // a load is under way: this request is ignored
    engine::Engine& e = engine::Current();
    if (e.FindScene(buildingName)) co_return;
    loading = true;
    // Left where every entry into the gameplay scene finds them: the scene's own start then runs the one
    // start-up routine, for this building and slot.
    Common::SceneSwitch::SetTarget(buildingName, slotId);
    co_await engine::WaitFor(e.LoadSceneAsync("Gameplay", engine::LoadMode::Beside));
    engine::Log::Info("SceneWatchdog: loaded Gameplay");
    loading = false;
}

Slot* District::FindSlot(std::string_view buildingName) const {
    for (const auto& ref : Slots)
        if (Slot* slot = ref.Get(); slot && slot->buildingName == buildingName) return slot;
    return nullptr;
}

Slot* District::FindSlot(int slotId) const {
    for (const auto& ref : Slots)
        if (Slot* slot = ref.Get(); slot && slot->slotId == slotId) return slot;
    return nullptr;
}

}  // namespace Gameplay::District
