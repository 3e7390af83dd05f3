/*
 * Picks one slot from the district and keeps a ring, a flag beat and a name plate on it. Refresh
 * chooses the slot, stores it in next and moves the ring there; OnLateFrame then animates through
 * Beat and places the plate for the current view. TurnToNext runs beside this, waiting once before
 * it may hand the slot's position to HangarCamera. Flag scales belong to the slots, so they are
 * put back whenever next changes or the guide is disabled.
 */
#include "gameplay/earth/next_slot_guide.h"

#include <algorithm>
#include <cmath>

#include "engine/ambient_motion.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "framework/localize_text.h"
#include "gameplay/earth/hangar_camera.h"
#include "gameplay/earth/slot_picker.h"

namespace Gameplay::District {

Slot* NextSlotGuide::NextSlot(const District& district) {
    const Data::Progress* progress = Data::Progress::Instance();
    Slot* firstFree = nullptr;
    for (const auto& ref : district.Slots) {
        Slot* slot = ref.Get();
        if (!slot) continue;
        const bool owned = progress && progress->IsBuildingOwned(slot->buildingName);
        // An owned, unfinished slot wins even behind a free one: with A finished, B free and C
        // begun, the result is C. Without a progress object no slot counts as owned, so the first
        // one is returned.
        if (owned && !Slot::IsBuildingComplete(slot->buildingName)) return slot;
        if (!owned && !firstFree) firstFree = slot;
    }
    return firstFree;
}

void NextSlotGuide::OnFirstFrame() {
    // Read before Beat first scales the ring, since every later size is a multiple of it.
    if (engine::SceneObject* ring = pulse.Get()) pulseBaseScale = ring->LocalScale();
    if (engine::ui::RectTransform* rect = label.Get()) rect->SetAnchors({0, 0}, {0, 0});
    Refresh();
    Data::Progress* progress = Data::Progress::Instance();
    // The first Refresh may have run on progress that was not loaded yet, so the choice is made
    // again once it is.
    if (progress && !Common::InitFramework::IsInitialized(progress))
        Common::InitFramework::AfterInit<Data::Progress>(this, [this] { Refresh(); });
    turn = StartRoutine(TurnToNext());
}

void NextSlotGuide::OnDisable() {
    SetFlagScale(next.Get(), 1);
    turn.Stop();
}

void NextSlotGuide::Refresh() {
    const District* d = district.Get();
    Slot* slot = d ? NextSlot(*d) : nullptr;
    // Beat writes only the current slot's flag, so the old one would stay frozen in mid-swell.
    if (slot != next.Get()) SetFlagScale(next.Get(), 1);
    next = slot;
    if (engine::SceneObject* ring = pulse.Get()) {
        ring->SetActive(slot != nullptr);
        if (slot) {
            ring->SetParent(&slot->Owner(), false);
            ring->SetLocalPosition({0, 0.06f, 0});
            ring->SetLocalRotation(glm::quat(1, 0, 0, 0));
        }
    }
    if (engine::ui::Text* text = labelText.Get(); text && slot) {
        if (auto* localized = text->Owner().GetComponent<Movrelle::LocalizeText>()) localized->SetID(slot->buildingName);
        else text->SetText(slot->buildingName);
    }
    PlaceLabel();
}

void NextSlotGuide::OnLateFrame() {
    // Stays set once seen, so even a touch that ends before turnDelay runs out keeps the camera
    // from turning.
    if (HangarCamera::IsInstanced() && HangarCamera::Instance()->IsUse()) touched = true;
    // Runs from 0 up to just under 1: at 5 seconds with a 1.6 second pulse, 0.2 / 1.6 = 0.125.
    // pulseSeconds must be above zero.
    const float phase = static_cast<float>(std::fmod(engine::Time::UnscaledTime(), static_cast<double>(pulseSeconds)) / pulseSeconds);
    Beat(phase);
    PlaceLabel();
}

void NextSlotGuide::Beat(float phase) {
    Slot* slot = next.Get();
    if (!slot) return;
    // The ring spreads and fades; the flag swells twice as often, softly. Both are ambient motion: they
    // settle with the globe's spin when nobody touches the game, so a still globe stops drawing.
    const float weight = engine::AmbientMotion::CurrentWeight();
    if (engine::SceneObject* ring = pulse.Get()) {
        // Halfway through at full weight, a growth of 2.6 gives 1.8. Height is left alone, so the
        // ring spreads flat.
        const float grow = 1 + (ringGrowth - 1) * phase * weight;
        ring->SetLocalScale({pulseBaseScale.x * grow, pulseBaseScale.y, pulseBaseScale.z * grow});
    }
    if (pulseColor) pulseColor->SetColor("_Color", {ringColor.r, ringColor.g, ringColor.b, ringColor.a * (1 - phase) * (1 - phase) * weight});
    // Two whole sine waves fit one phase, so the beat has no jump when the phase wraps. At full
    // weight and flagBeat 0.12 the scale runs between 1 and 1.12.
    SetFlagScale(slot, 1 + flagBeat * weight * (0.5f + 0.5f * std::sin(phase * 4 * 3.14159265f)));
}

void NextSlotGuide::SetFlagScale(Slot* slot, float scale) {
    if (!slot) return;
    // The scale is absolute, so a flag's resting scale must be 1.
    if (engine::SceneObject* flag = slot->flag.Get()) flag->SetLocalScale(glm::vec3(scale));
}

void NextSlotGuide::OpenNext() {
    if (Slot* slot = next.Get()) slot->Click();
}

bool NextSlotGuide::LabelShown() const {
    const engine::ui::RectTransform* rect = label.Get();
    return rect && rect->Owner().ActiveSelf();
}

void NextSlotGuide::PlaceLabel() {
    engine::ui::RectTransform* rect = label.Get();
    if (!rect) return;
    Slot* slot = next.Get();
    glm::vec2 at;
    const bool shown = slot && SlotPicker::OnScreen(*slot, at);
    if (rect->Owner().ActiveSelf() != shown) rect->Owner().SetActive(shown);
    engine::ui::RectTransform* parent = rect->ParentRect();
    if (!shown || !parent) return;
    const engine::ui::Rect area = parent->GetRect();
    // Measured from the parent's lower-left corner, matching the anchors set in OnFirstFrame.
    glm::vec2 point = parent->ScreenToLocal(at + glm::vec2(0, labelLift)) - area.min;
    // The plate stays whole on the screen; its pin may point off its middle.
    const float half = rect->Size().x * 0.5f + edgeMargin;
    const float wanted = point.x;
    // Skipped when the plate and its margins do not fit, because std::clamp needs its lower bound
    // not above the upper.
    if (area.size.x > 2 * half) point.x = std::clamp(point.x, half, area.size.x - half);
    // Under the title and the count it stays, even if it then covers its slot (a tap on it is the slot's).
    const float highest = area.size.y * (1 - topClear.x) - topClear.y - rect->Size().y;
    if (highest > 0) point.y = std::min(point.y, highest);
    rect->SetAnchoredPosition(point);
    if (engine::ui::RectTransform* tip = pin.Get()) {
        glm::vec2 p = tip->AnchoredPosition();
        // For a plate 200 wide held at x = 108 with its slot at 40, the pin moves to -68; a slot
        // at 20 would ask for -88 and gets -76. The plate must be at least 48 wide or the bounds
        // cross.
        p.x = std::clamp(wanted - point.x, -rect->Size().x * 0.5f + 24, rect->Size().x * 0.5f - 24);
        tip->SetAnchoredPosition(p);
    }
}

bool NextSlotGuide::UnderTopBand(const glm::vec2& screen) const {
    const engine::ui::RectTransform* rect = label.Get();
    const engine::ui::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent) return false;
    const engine::ui::Rect area = parent->GetRect();
    const float y = parent->ScreenToLocal(screen + glm::vec2(0, labelLift)).y - area.min.y;
    // The same limit as highest in PlaceLabel; change the two together.
    return y + rect->Size().y > area.size.y * (1 - topClear.x) - topClear.y;
}

engine::Routine NextSlotGuide::TurnToNext() {
    co_await engine::WaitSeconds(turnDelay);
    // Read after the wait, so a Refresh in the meantime decides the target.
    Slot* slot = next.Get();
    if (touched || !slot || !HangarCamera::IsInstanced()) co_return;
    glm::vec2 at;
    if (SlotPicker::OnScreen(*slot, at) && !UnderTopBand(at)) co_return;  // in view already
    HangarCamera::Instance()->LookAt(slot->Owner().WorldPosition());
}

}  // namespace Gameplay::District
