#pragma once
// The panel the globe opens when the player taps a slot (it listens to the slots' selection requests):
// the landmark's picture and name, and a build button that hands (slot, building) to whoever opened it
// (the slots pass the district's load). It starts hidden and lives with the globe scene.

#include <functional>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/singleton_behaviour.h"

namespace UI::Modals {

class SelectBuilding : public Movrelle::Helpers::Singletons::SingletonBehaviour<SelectBuilding> {
public:
    static constexpr std::string_view FullTypeName = "UI.Modals.SelectBuilding";
    using Callback = std::function<void(int slotId, const std::string& buildingName)>;

    // --- set with the template
    engine::Ref<engine::SceneObject> panel;  // shown and hidden; the component's own object when none
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> nameField;
    engine::Ref<engine::ui::Button> buildButton;
    engine::Ref<engine::ui::Button> closeButton;

    bool Destroyable() const override { return true; }

    void Show(const std::string& buildingName, int slotId, Callback callback);
    void Hide();
    // Calls the stored callback with (slot, building); the panel stays as it is.
    void Build();

    bool IsShown() const;
    const std::string& BuildingName() const { return buildingName; }
    int SlotId() const { return slotId; }

protected:
    void OnCreate() override;

private:
    engine::SceneObject* Panel();

    std::string buildingName;
    int slotId = 0;
    Callback onClick;
};

}  // namespace UI::Modals
