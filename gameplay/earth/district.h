#pragma once
// The globe's slots, one per landmark, and the way from a confirmed slot into that building's
// "Gameplay" scene. The first accepted load request wins; the scene ends with it, so later taps during
// the switch are ignored.
//
// The slots read the progress when the district is created and once more when the progress reports
// itself initialised: on the app's first start the globe is built before its start-up has loaded the
// saves, and a globe shown from that moment on must not show finished landmarks as flags.
//
// Finding a slot: District::FindSlot(buildingName) or FindSlot(slotId) on the scene's district
// (engine FindComponent<District>()).

#include <string>
#include <string_view>
#include <vector>

#include "data/progress.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "framework/init_framework.h"
#include "gameplay/earth/slot.h"

namespace Gameplay::District {

class District : public engine::Component, public Common::IDependOnInit<Data::Progress> {
public:
    // --- set with the scene
    std::vector<engine::Ref<Slot>> Slots;

    // Gives every slot Load as its confirmation and refreshes it, in array order.
    void Show();
    // The slots' confirmation: through the loading screen into "Gameplay" for that building.
    void Load(int slotId, const std::string& buildingName);
    // Loads "Gameplay" beside the globe for that building and slot (not used by the slots); ignored while a
    // load is under way, and when the building's scene is loaded already.
    engine::Routine LoadDirect(int slotId, std::string buildingName);

    bool IsLoading() const { return loading; }
    // The slot of that building, or null.
    Slot* FindSlot(std::string_view buildingName) const;
    Slot* FindSlot(int slotId) const;

protected:
    void OnCreate() override;

private:
    bool loading = false;
};

}  // namespace Gameplay::District
