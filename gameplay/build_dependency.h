#pragma once
// Which pieces must be finished before a piece counts as buildable. The records form a directed graph
// over the pieces of a building, authored with it for tools that order and check the pieces; the step
// distribution of the building follows its build order and does not ask this graph.

#include <span>
#include <stack>
#include <unordered_set>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "gameplay/buildables/buildable.h"

namespace Gameplay {

class BuildDependency : public engine::Component {
public:
    // Walks the dependents of a set of roots, depth first along the links from a prerequisite to its
    // dependents (the last pushed first), yielding every reachable node once, roots included.
    class DependencyEnumerator {
    public:
        explicit DependencyEnumerator(std::vector<BuildDependency*> roots);
        // False when the walk is over.
        bool MoveNext();
        void Reset();
        BuildDependency* Current() const { return current; }

        // Range form: for (BuildDependency* d : enumerator).
        class Iterator {
        public:
            explicit Iterator(DependencyEnumerator* walk) : walk(walk) {}
            BuildDependency* operator*() const { return walk->Current(); }
            Iterator& operator++() {
                if (!walk->MoveNext()) walk = nullptr;
                return *this;
            }
            bool operator==(const Iterator& other) const { return walk == other.walk; }

        private:
            DependencyEnumerator* walk;
        };
        Iterator begin() { return Iterator(MoveNext() ? this : nullptr); }
        Iterator end() { return Iterator(nullptr); }

    private:
        std::vector<BuildDependency*> roots;
        std::stack<BuildDependency*> rest;
        std::unordered_set<BuildDependency*> restSet;
        BuildDependency* current = nullptr;
    };

    // --- authored
    std::vector<engine::Ref<BuildDependency>> dependOn;
    // Answers satisfying without looking further.
    bool isSatisfying = false;

    std::span<const engine::Ref<BuildDependency>> DependOn() const { return dependOn; }
    std::span<const engine::Ref<BuildDependency>> DependecyOf() const { return dependencyOf; }
    Buildables::Buildable* Buildable() const { return buildable.Get(); }

    // All prerequisites are satisfying; a true answer is remembered for good.
    bool IsSatisfied();
    // This piece is finished and itself satisfied.
    bool IsSatisfying();

    static DependencyEnumerator GetEnumerator(std::span<BuildDependency* const> roots);
    DependencyEnumerator GetEnumerator();

    // Adds a prerequisite once and registers the back link.
    void AddDependOn(BuildDependency* dependency);
    void ClearDependOn();
    void SetDependencyOf(BuildDependency* dependent);
    void UnsetDependecyOf(BuildDependency* dependent);

protected:
    void OnCreate() override;

private:
    std::vector<engine::Ref<BuildDependency>> dependencyOf;
    engine::Ref<Buildables::Buildable> buildable;
    bool isSatisfied = false;
    bool evaluating = false;  // guards against authored cycles
};

}  // namespace Gameplay
