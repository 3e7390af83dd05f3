#pragma once
// One building's place on the globe: a flag while the building is unfinished (or not taken yet), the
// finished landmark in miniature once every step is built. A tap asks the globe's selection panel to
// offer the building; confirming there runs `onClick` (the district's load).
//
// The slot's object carries a collider, so the click ray finds it.

#include <functional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "gameplay/earth/i_clickable.h"

namespace Gameplay::District {

class Slot : public engine::Component, public IClickable {
public:
    // What confirming a building does: (slotId, buildingName).
    using LoadCallback = std::function<void(int slotId, const std::string& buildingName)>;

    // --- set with the scene
    engine::Ref<engine::SceneObject> flag;
    std::string buildingName;
    int slotId = 0;
    engine::Ref<engine::SceneObject> completeObject;
    // Set by the district (Show).
    LoadCallback onClick;

    // The globe's selection panel listens here (with itself as the owner, so the listener ends with it):
    // a tap on a slot hands it the building, the slot and what confirming does. With no listener, a tap
    // confirms at once.
    using SelectionRequest = engine::Event<const std::string& /*buildingName*/, int /*slotId*/, const LoadCallback&>;
    static SelectionRequest& OnSelectionRequested();

    // Stores the callback and refreshes the slot.
    void Show(LoadCallback callback);
    // Shows the flag or the finished landmark, from the progress as it is now.
    void CheckComplete();
    // Opens the selection panel for this slot's building (whether or not it is owned or finished).
    void Click() override;

    bool ShowsComplete() const { return showsComplete; }

    // The building is owned and every element has reached its step count.
    static bool IsBuildingComplete(std::string_view buildingName);
    // Compared as integers: a ratio in single precision rounds a step short of the end up to 1 once the
    // counts are large.
    static bool IsComplete(long long built, long long required) { return built >= required; }

private:
    bool showsComplete = false;
};

}  // namespace Gameplay::District
