/*
 * Turns purchases and saved progress into steps placed in a landmark's pieces. CountSteps totals
 * the authored build order once; placing and replaying both run it first, so the totals exist
 * whichever comes first. Purchases and the replay meet in the per-element AddSteps, which asks
 * TryGetVacantBuildable for a piece, updates the shared counters and raises the events. The replay
 * calls it with saving switched off. The remaining methods gather piece boxes and compute or move
 * the building's bounds.
 */
#include "gameplay/building.h"

#include <algorithm>
#include <cmath>

#include "data/progress.h"
#include "engine/engine.h"
#include "engine/fresh_static.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace Gameplay {
namespace {
// Both events have the same type, so these empty tags are the only thing that gives each its own
// FreshStatic instance.
struct InstancedTag {};
struct CompleteTag {};
}  // namespace

engine::Event<Building*>& Building::OnInstanced() { return engine::FreshStatic<InstancedTag, engine::Event<Building*>>(); }

engine::Event<Building*>& Building::OnCompleteEvent() {
    return engine::FreshStatic<CompleteTag, engine::Event<Building*>>();
}

float Building::CompleteProgress() const {
    // The casts matter: integer division would give 0 until the last step, where 3 of 12 should
    // give 0.25.
    return stepsCount > 0 ? static_cast<float>(step) / static_cast<float>(stepsCount) : 1.0f;
}

int Building::GetStepsCount(const Data::Element* element) const {
    auto it = elementsStepsCount.find(element);
    return it == elementsStepsCount.end() ? 0 : it->second;
}

int Building::GetStep(const Data::Element* element) const {
    auto it = elementsStep.find(element);
    return it == elementsStep.end() ? 0 : it->second;
}

void Building::OnCreate() {
    if (engine::Scene* scene = Owner().GetScene()) Owner().SetName(scene->Name());
}

void Building::OnFirstFrame() {
    CountSteps();
    // The replay waits for the progress to be initialised, since ApplyProgress reads saved steps
    // from it.
    Common::InitFramework::AfterInit<Data::Progress>(this, std::function<void(Data::Progress*)>([this](Data::Progress* progress) {
        if (progress) ApplyProgress(*progress);
    }));
}

void Building::CountSteps() {
    // Several callers run this, and a second pass would double the totals. Changes to buildOrder
    // after the first pass are therefore not counted.
    if (counted) return;
    counted = true;
    for (const BuildableSequence& sequence : buildOrder) {
        for (const engine::Ref<Buildable>& ref : sequence.Sequence()) {
            const Buildable* piece = ref.Get();
            if (!piece) continue;
            const int count = piece->StepsCount();
            if (const Data::Element* element = piece->Element()) {
                auto [it, inserted] = elementsStepsCount.try_emplace(element, 0);
                // The maps are ordered by pointer value, so this vector is what keeps the authored
                // order of the elements.
                if (inserted) elements.push_back(element);
                it->second += count;
            }
            stepsCount += count;
        }
    }
}

size_t Building::NextSequenceOf(const Data::Element* element, size_t from) const {
    for (size_t i = from; i < buildOrder.size(); ++i)
        if (buildOrder[i].Element() == element && element) return i;
    return buildOrder.size();
}

bool Building::TryGetVacantBuildable(const Data::Element* element, Buildable*& buildable) {
    buildable = nullptr;
    auto it = vacantBuildables.find(element);
    if (it == vacantBuildables.end()) {
        const size_t first = NextSequenceOf(element, 0);
        if (first == buildOrder.size()) return false;
        it = vacantBuildables.emplace(element, Cursor{first, 0}).first;
    }
    // Held by reference, so progress through the pieces is remembered and the next call resumes at
    // the piece found last.
    Cursor& cursor = it->second;
    // An element listed in several sequences fills them one after the other.
    while (cursor.sequence < buildOrder.size()) {
        auto pieces = buildOrder[cursor.sequence].Sequence();
        for (; cursor.piece < pieces.size(); ++cursor.piece) {
            Buildable* piece = pieces[cursor.piece].Get();
            // Null references and full pieces are passed over for good, because the cursor does
            // not go back.
            if (piece && piece->Step() < piece->StepsCount()) {
                buildable = piece;
                return true;
            }
        }
        // With sequences for A, B, A, the cursor of A goes from 0 to 2 and then to 3, the size of
        // the list, which ends the loop.
        cursor = Cursor{NextSequenceOf(element, cursor.sequence + 1), 0};
    }
    // The cursor stays past the end: pieces never lose steps, so a full element stays full, and asking
    // again (as spreading steps over the elements does for every purchase) walks and allocates nothing.
    return false;
}

bool Building::IsAnyVacantBuildables(const Data::Element* element) {
    Buildable* ignored = nullptr;
    return TryGetVacantBuildable(element, ignored);
}

// Fills pieces in turn until the request is met. If two pieces have room for 3 and 4 and take all
// they can, a request for 5 places 3, then 2, and the focus goes to the second piece.
int Building::AddSteps(const Data::Element* element, int steps, bool animated, bool changeProgress) {
    CountSteps();
    int delta = 0;
    engine::Ref<Buildable> last;
    if (steps > 0) {
        Buildable* piece = nullptr;
        while (delta < steps && TryGetVacantBuildable(element, piece)) {
            const int placed = piece->AddSteps(steps - delta, animated);
            delta += placed;
            last = piece;
            if (placed <= 0) break;  // a piece that refuses steps must not hold the loop
        }
        if (delta < steps) last = nullptr;  // ran dry: no piece to look at
    }
    step += delta;
    if (delta > 0) elementsStep[element] += delta;
    // Saves the count actually placed, not the count asked for. The replay passes false, otherwise
    // steps read from the progress would be added to it again.
    if (delta > 0 && changeProgress)
        if (Data::Progress* progress = Data::Progress::Instance()) progress->AddElementSteps(Owner().Name(), element, delta);
    if (Buildable* piece = last.Get()) OnFocus.Raise(piece->Placement(), piece->GetBounds().center);
    // Tested on each call, even one that placed nothing, so a listener can hear it repeatedly for
    // one building, and during the replay before OnInstanced.
    if (step >= stepsCount) OnCompleteEvent().Raise(this);
    return delta;
}

int Building::AddSteps(int steps, bool animated, bool changeProgress) {
    CountSteps();
    int total = 0;
    const std::vector<const Data::Element*> order = elements;  // a listener may not change it, but be safe
    for (const Data::Element* element : order) {
        if (total >= steps) break;
        // Each element is offered only what the earlier ones left: of 10 steps, if the first
        // element takes 4, the second is offered 6.
        total += AddSteps(element, steps - total, animated, changeProgress);
    }
    return total;
}

void Building::ApplyProgress(const Data::Progress& progress) {
    CountSteps();
    for (const Data::Element* element : std::vector<const Data::Element*>(elements)) {
        // Top up to the saved step: a second replay, or one on a building that was loaded already,
        // must not show the steps twice.
        const int missing = progress.GetElementStep(Owner().Name(), element) - GetStep(element);
        // With 7 saved and 3 shown, 4 are placed. A zero or negative difference changes nothing,
        // so steps are never taken away here.
        if (missing > 0) AddSteps(element, missing, false, false);
    }
    // Set before the event, so listeners that ask IsInstanced already get true.
    instanced = true;
    engine::Log::Info("Building " + Owner().Name() + " shows " + std::to_string(step) + " of " + std::to_string(stepsCount) +
                      " steps");
    OnInstanced().Raise(this);
}

std::vector<Building::Buildable*> Building::AllBuildables() const {
    std::vector<Buildable*> all;
    for (const BuildableSequence& sequence : buildOrder)
        for (const engine::Ref<Buildable>& ref : sequence.Sequence())
            if (Buildable* piece = ref.Get()) all.push_back(piece);
    return all;
}

void Building::GetPieceBounds(std::vector<Box>& boxes, bool builtOnly) const {
    boxes.clear();
    for (const BuildableSequence& sequence : buildOrder)
        for (const engine::Ref<Buildable>& ref : sequence.Sequence()) {
            const Buildable* piece = ref.Get();
            if (!piece) continue;
            Box box;
            if (!builtOnly) boxes.push_back(piece->GetBounds());
            else if (piece->TryGetBuiltBounds(box)) boxes.push_back(box);
        }
}

void Building::CalcBounds() {
    std::vector<Buildable*> pieces;
    // Searches the object's children rather than buildOrder, so a piece missing from the build
    // order still widens the box.
    Owner().GetComponentsInChildren(pieces);
    bool any = false;
    Box box;
    for (Buildable* piece : pieces) {
        const Box b = piece->GetBounds();
        // The first piece seeds the box; merging into the default one could stretch it to a place
        // where no piece stands. Without pieces the old bounds stay.
        if (!any) box = b; else box.Encapsulate(b);
        any = true;
    }
    if (any) bounds = SnapToGrid(box);
}

Box Building::SnapToGrid(const Box& box) {
    auto snap = [](glm::vec3 v) {
        // 1.3 becomes 5.2, rounds to 5 and gives 1.25. A corner can move inward as well as
        // outward, by at most 0.125.
        for (int i = 0; i < 3; ++i) v[i] = std::nearbyint(v[i] * 4.0f) / 4.0f;
        return v;
    };
    return Box::FromMinMax(snap(box.Min()), snap(box.Max()));
}

void Building::MoveTo(const glm::vec3& worldPosition, float yAnchor) {
    // With a centre at y 5, a y extent of 5 and yAnchor −1, the anchor is at y 0, so a target at y
    // 2 shifts everything up by 2.
    const glm::vec3 anchor = bounds.center + glm::vec3(0, bounds.extents.y * yAnchor, 0);
    // Taken before anything moves: the centre in the owner's space is what lets the last line find
    // it again under the new world matrix.
    const glm::vec3 localCentre = glm::vec3(glm::inverse(Owner().WorldMatrix()) * glm::vec4(bounds.center, 1.0f));
    const glm::vec3 shift = worldPosition - anchor;
    if (engine::Scene* scene = Owner().GetScene()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            engine::SceneObject* root = scene->Root(i);
            // Roots have no parent, so a world shift can be added to their local position, and
            // moving them all keeps the scene's layout intact.
            root->SetLocalPosition(root->LocalPosition() + shift);
        }
    } else {
        Owner().SetWorldPosition(Owner().WorldPosition() + shift);
    }
    bounds.center = glm::vec3(Owner().WorldMatrix() * glm::vec4(localCentre, 1.0f));
}

}  // namespace Gameplay
