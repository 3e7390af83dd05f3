#pragma once
// On the way into the globe, the orbit camera turns towards the slot of the building the player took
// last (the one just finished, on the way back from it). Waits for the saves when they are not read yet.

#include "data/progress.h"
#include "engine/component.h"
#include "engine/object.h"
#include "framework/init_framework.h"
#include "gameplay/earth/district.h"

namespace Gameplay::District {

class SlotFocus : public engine::Component, public Common::IDependOnInit<Data::Progress> {
public:
    engine::Ref<District> district;  // set with the scene

protected:
    void OnFirstFrame() override;

private:
    void FocusOnLastBuilding();
};

}  // namespace Gameplay::District
