#pragma once
// Shows the player where to go next on the globe: the slot of the landmark to build next (the owned one
// still unfinished, else the first one not taken yet, in catalogue order) pulses, a ring of light
// spreading from it, its flag beats, and a name plate with a pin floats over it wherever the globe turns
// (hidden while the slot is round the back); a tap on the plate is a tap on the slot. Back from a finished landmark the camera shows that one
// first (SlotFocus), then turns to the next slot unless the player has already touched the globe.
//
// With every landmark finished nothing pulses and no plate shows.

#include <string>

#include "data/progress.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/init_framework.h"
#include "gameplay/earth/district.h"

namespace Gameplay::District {

class NextSlotGuide : public engine::Component, public Common::IDependOnInit<Data::Progress> {
public:
    // --- set with the scene
    engine::Ref<District> district;
    // The ring that spreads from the slot: an object with a mesh renderer and its own property block,
    // moved onto the next slot.
    engine::Ref<engine::SceneObject> pulse;
    std::shared_ptr<engine::MaterialPropertyBlock> pulseColor;
    glm::vec4 ringColor{1.0f, 0.88f, 0.4f, 0.9f};
    float pulseSeconds = 1.6f;   // one ring, from the flag's foot to its widest
    float ringGrowth = 2.6f;     // the ring's widest size, times its size at the foot
    float flagBeat = 0.12f;      // the flag's size swings by this share
    // The plate over the slot (anchored at its parent's lower-left corner, hanging from its bottom edge)
    // and the text that names the landmark (a translation key).
    engine::Ref<engine::ui::RectTransform> label;
    engine::Ref<engine::ui::Text> labelText;
    engine::Ref<engine::ui::RectTransform> pin;  // the plate's pin, moved along it to keep pointing at the slot
    float labelLift = 26;        // pixels between the slot's tap target and the pin's point
    float edgeMargin = 8;        // pixels the plate keeps from the screen's sides
    // The band at the top of the screen that the plate keeps out of (the title and the count there): a
    // share of the screen's height plus pixels. A slot under that band is turned to, as one out of view.
    glm::vec2 topClear{0.0f, 0.0f};
    float turnDelay = 2.5f;      // seconds the finished landmark is shown before the camera turns on

    // The slot to build next, or null when every landmark is finished.
    static Slot* NextSlot(const District& district);
    Slot* Current() const { return next.Get(); }
    bool LabelShown() const;
    // Finds the next slot again and moves the ring and the plate there.
    void Refresh();
    // What a tap on the plate does: the next slot's own tap (the selection panel for its landmark).
    void OpenNext();

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;

private:
    void Beat(float phase);
    void PlaceLabel();
    // Whether a slot at this screen point would push its plate into the band at the top.
    bool UnderTopBand(const glm::vec2& screen) const;
    engine::Routine TurnToNext();
    void SetFlagScale(Slot* slot, float scale);

    engine::Ref<Slot> next;
    glm::vec3 pulseBaseScale{1.0f};
    bool touched = false;
    engine::RoutineHandle turn;
};

}  // namespace Gameplay::District
