/*
 * Points the orbit camera at the slot of the last owned building, on the first frame if the
 * progress data is ready and otherwise from a callback once it is.
 */
#include "gameplay/earth/slot_focus.h"

#include "gameplay/earth/hangar_camera.h"

namespace Gameplay::District {

void SlotFocus::OnFirstFrame() {
    Data::Progress* progress = Data::Progress::Instance();
    if (!progress) return;
    if (Common::InitFramework::IsInitialized(progress)) FocusOnLastBuilding();
    else Common::InitFramework::AfterInit<Data::Progress>(this, [this] { FocusOnLastBuilding(); });
}

// Everything is looked up again because this may run well after the first frame. If no building is
// owned, no slot matches or there is no camera, the view stays as it is.
void SlotFocus::FocusOnLastBuilding() {
    const Data::Progress* progress = Data::Progress::Instance();
    const District* d = district.Get();
    const auto last = progress ? progress->OwnedBuildingLast() : std::nullopt;
    const Slot* slot = d && last ? d->FindSlot(*last) : nullptr;
    if (!slot || !HangarCamera::IsInstanced()) return;
    HangarCamera::Instance()->LookAt(slot->Owner().WorldPosition());
}

}  // namespace Gameplay::District
