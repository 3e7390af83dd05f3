/*
 * Keeps the graph of prerequisites between pieces in both directions and answers questions over
 * it. dependOn holds the forward links, and each change to it through AddDependOn or ClearDependOn
 * is mirrored in the prerequisite's dependencyOf, which the enumerator follows. IsSatisfied and
 * IsSatisfying call each other to climb through the prerequisites.
 */
#include "gameplay/build_dependency.h"

#include <algorithm>

#include "engine/scene_object.h"

namespace Gameplay {

BuildDependency::DependencyEnumerator::DependencyEnumerator(std::vector<BuildDependency*> roots) : roots(std::move(roots)) {
    Reset();
}

void BuildDependency::DependencyEnumerator::Reset() {
    rest = {};
    // restSet holds every node ever pushed, not only those still waiting, so it must be emptied
    // for a new walk to reach them again.
    restSet.clear();
    current = nullptr;
    for (BuildDependency* root : roots) {
        if (!root) continue;
        rest.push(root);
        restSet.insert(root);
    }
}

bool BuildDependency::DependencyEnumerator::MoveNext() {
    if (rest.empty()) return false;
    current = rest.top();
    rest.pop();
    // Dependents are marked when pushed, which also ends cycles. If B and C depend on A, and D on
    // both, a walk from A yields A, C, D, B, and B finds D already marked.
    for (const engine::Ref<BuildDependency>& ref : current->dependencyOf)
        if (BuildDependency* dependent = ref.Get(); dependent && restSet.insert(dependent).second) rest.push(dependent);
    return true;
}

void BuildDependency::OnCreate() {
    buildable = GetComponent<Buildables::Buildable>();
    // Only the forward links are authored, so each piece announces itself to its prerequisites
    // here.
    for (const engine::Ref<BuildDependency>& ref : dependOn)
        if (BuildDependency* dependency = ref.Get()) dependency->SetDependencyOf(this);
}

bool BuildDependency::IsSatisfied() {
    if (isSatisfied) return true;
    if (evaluating) return false;  // a cycle of prerequisites is never satisfied
    // If finished pieces A and B need each other, asking A leads through B back to A, which
    // answers false here instead of recursing forever.
    evaluating = true;
    // Stays true with no prerequisites, and references that no longer resolve are passed over.
    bool all = true;
    for (const engine::Ref<BuildDependency>& ref : dependOn) {
        BuildDependency* dependency = ref.Get();
        if (dependency && !dependency->IsSatisfying()) {
            all = false;
            break;
        }
    }
    evaluating = false;
    isSatisfied = all;
    return all;
}

bool BuildDependency::IsSatisfying() {
    if (isSatisfying) return true;
    // A record without a buildable counts as finished; one at step 3 of 5 does not, whatever its
    // prerequisites say.
    const Buildables::Buildable* piece = buildable.Get();
    if (piece && piece->Step() < piece->StepsCount()) return false;
    return IsSatisfied();
}

BuildDependency::DependencyEnumerator BuildDependency::GetEnumerator(std::span<BuildDependency* const> roots) {
    return DependencyEnumerator(std::vector<BuildDependency*>(roots.begin(), roots.end()));
}

BuildDependency::DependencyEnumerator BuildDependency::GetEnumerator() { return DependencyEnumerator({this}); }

void BuildDependency::AddDependOn(BuildDependency* dependency) {
    if (!dependency) return;
    // A repeated prerequisite would leave two back links, of which UnsetDependecyOf removes one
    // per call.
    if (std::find(dependOn.begin(), dependOn.end(), engine::Ref<BuildDependency>(dependency)) != dependOn.end()) return;
    dependOn.emplace_back(dependency);
    dependency->SetDependencyOf(this);
}

void BuildDependency::ClearDependOn() {
    // The back links go first, while dependOn still tells which prerequisites hold them.
    for (const engine::Ref<BuildDependency>& ref : dependOn)
        if (BuildDependency* dependency = ref.Get()) dependency->UnsetDependecyOf(this);
    dependOn.clear();
}

void BuildDependency::SetDependencyOf(BuildDependency* dependent) { dependencyOf.emplace_back(dependent); }

void BuildDependency::UnsetDependecyOf(BuildDependency* dependent) {
    auto it = std::find(dependencyOf.begin(), dependencyOf.end(), engine::Ref<BuildDependency>(dependent));
    if (it != dependencyOf.end()) dependencyOf.erase(it);
}

}  // namespace Gameplay
