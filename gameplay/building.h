#pragma once
// The root component of one landmark. Its pieces are listed per element in build order; every bought
// step goes to the next unfinished piece of that element, so the landmark grows piece by piece. The
// building replays the player's saved steps when it starts, keeps the step totals that the menu and the
// indicators read, and tells the camera where the last piece was placed.
//
// The building object is named after its scene; the progress keys the saved steps by that name.

#include <map>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/element.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "framework/init_framework.h"
#include "gameplay/box.h"
#include "gameplay/buildables/buildable.h"

namespace Data {
class Progress;
}

namespace Gameplay {

class Building : public engine::Component, public Common::IDependOnInit<Data::Progress> {
public:
    using Buildable = Buildables::Buildable;
    using PlacementType = Buildable::PlacementType;

    class BuildableSequence {
    public:
        BuildableSequence() = default;
        BuildableSequence(const Data::Element* element, std::vector<engine::Ref<Buildable>> sequence)
            : element(element), sequence(std::move(sequence)) {}
        const Data::Element* Element() const { return element; }
        std::span<const engine::Ref<Buildable>> Sequence() const { return sequence; }

    private:
        const Data::Element* element = nullptr;
        std::vector<engine::Ref<Buildable>> sequence;
    };

    // --- authored
    std::vector<BuildableSequence> buildOrder;
    Box bounds;

    // Raised after steps were placed: the placement of the last piece that took steps and the centre of
    // its box.
    engine::Event<PlacementType, glm::vec3> OnFocus;
    // Raised when a building has replayed its saved progress.
    static engine::Event<Building*>& OnInstanced();
    // Raised at the end of every element purchase made while the building is complete.
    static engine::Event<Building*>& OnCompleteEvent();

    const Box& Bounds() const { return bounds; }
    int Step() const { return step; }
    int StepsCount() const { return stepsCount; }
    // The keys of the element totals, in the order they were first met (sequences, then pieces).
    const std::vector<const Data::Element*>& Elements() const { return elements; }
    bool IsComplete() const { return step >= stepsCount; }
    // A building without steps is complete: 1.
    float CompleteProgress() const;
    // Whether the saved steps were replayed.
    bool IsInstanced() const { return instanced; }

    // Steps the pieces of that element can take; 0 for an element the building does not have.
    int GetStepsCount(const Data::Element* element) const;
    // Steps placed in that element's pieces.
    int GetStep(const Data::Element* element) const;

    // Places up to `steps` steps of one element; returns how many were placed. With changeProgress the
    // saved step of the element grows by the same count.
    int AddSteps(const Data::Element* element, int steps, bool animated, bool changeProgress);
    // Spreads up to `steps` steps over the elements, in Elements order.
    int AddSteps(int steps, bool animated, bool changeProgress);

    bool TryGetVacantBuildable(const Data::Element* element, Buildable*& buildable);
    bool IsAnyVacantBuildables(const Data::Element* element);

    // Brings every element up to its saved step and raises OnInstanced. Calling it again, or on a
    // building that shows the saved steps already, places nothing more: what the building shows is
    // exactly what was saved (capped at what its pieces take).
    void ApplyProgress(const Data::Progress& progress);

    // --- authoring
    // The box of every piece on an active object, its corners snapped to a grid of 0.25.
    void CalcBounds();
    // Both corners of the box snapped to the nearest multiple of 0.25 (halves to even).
    static Box SnapToGrid(const Box& box);
    // Moves the building's scene so that an anchor of its box (yAnchor −1 bottom, 0 centre, 1 top)
    // lands on worldPosition.
    void MoveTo(const glm::vec3& worldPosition, float yAnchor);

    // Every piece of the build order, in build order.
    std::vector<Buildable*> AllBuildables() const;
    // Replaces `boxes` with the boxes of the pieces, in build order: with builtOnly, of what each piece
    // shows of its owned steps (pieces that show nothing are left out), else of the whole pieces.
    void GetPieceBounds(std::vector<Box>& boxes, bool builtOnly) const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    struct Cursor {
        size_t sequence = 0;
        size_t piece = 0;
    };
    void CountSteps();
    // The next sequence of the element after `from` (or the first one), or buildOrder.size().
    size_t NextSequenceOf(const Data::Element* element, size_t from) const;

    int step = 0;
    int stepsCount = 0;
    bool counted = false;
    bool instanced = false;
    std::vector<const Data::Element*> elements;
    std::map<const Data::Element*, int> elementsStepsCount;
    std::map<const Data::Element*, int> elementsStep;
    std::map<const Data::Element*, Cursor> vacantBuildables;
};

}  // namespace Gameplay
