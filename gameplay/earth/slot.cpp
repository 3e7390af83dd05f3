/*
 * Switches a slot between its flag and its finished object according to the saved step counts, and
 * passes a tap either to the selection listener or straight to the load callback. The display
 * changes only when CheckComplete runs, so it has to be called again after progress changes.
 */
#include "gameplay/earth/slot.h"

#include "data/buildings.h"
#include "data/progress.h"
#include "engine/fresh_static.h"
#include "engine/scene_object.h"

namespace Gameplay::District {

Slot::SelectionRequest& Slot::OnSelectionRequested() {
    struct Tag {};
    return engine::FreshStatic<Tag, SelectionRequest>();
}

void Slot::Show(LoadCallback callback) {
    onClick = std::move(callback);
    CheckComplete();
}

// Missing progress, an unknown name or a building not owned counts as unfinished. Otherwise steps
// are summed over the elements: 10 of 10 and 4 of 5 give 14 against 15, so not complete.
bool Slot::IsBuildingComplete(std::string_view name) {
    const Data::Progress* progress = Data::Progress::Instance();
    const Data::Buildings* catalogue = Data::Buildings::Instance();
    const Data::Buildings::BuildingInfo* info = catalogue ? (*catalogue)[name] : nullptr;
    if (!progress || !info || !progress->IsBuildingOwned(name)) return false;
    long long built = 0, required = 0;
    for (const auto& element : info->EditorElements()) {
        built += progress->GetElementStep(name, element.Element());
        required += element.Count();
    }
    return IsComplete(built, required);
}

void Slot::CheckComplete() {
    showsComplete = IsBuildingComplete(buildingName);
    if (engine::SceneObject* f = flag.Get()) f->SetActive(!showsComplete);
    if (engine::SceneObject* c = completeObject.Get()) c->SetActive(showsComplete);
}

void Slot::Click() {
    SelectionRequest& request = OnSelectionRequested();
    if (!request.Empty()) {
        request.Raise(buildingName, slotId, onClick);
    } else if (onClick) {
        // The callback starts out empty, so a tap before Show does nothing here.
        onClick(slotId, buildingName);
    }
}

}  // namespace Gameplay::District
