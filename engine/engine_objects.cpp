// Objects of the engine: creating, copying, destroying and finding them.
#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

// --- objects ---------------------------------------------------------------------------------------------

Scene* Engine::SceneForNewObjects() const { return buildingScene_ ? buildingScene_ : activeScene_; }

// Without a parent the object becomes a root of the scene being built, else of the active scene,
// else of the persistent one. With a parent it joins the parent's scene, and the parent's child
// list owns it.
SceneObject* Engine::CreateObject(std::string name, SceneObject* parent, bool active) {
    if (!parent) {
        Scene* scene = SceneForNewObjects();
        if (!scene) scene = persistent_.get();
        return scene->CreateObject(std::move(name), active);
    }
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    object->activeSelf_ = active;
    // Taken before the move below empties `object`; the address stays the same under its new
    // owner.
    SceneObject* raw = object.get();
    object->parent_ = parent;
    object->SetScene(parent->scene_);
    parent->children_.push_back(std::move(object));
    // Comes last, when parent, scene and ownership are all in place for any hooks that activation
    // runs.
    raw->RefreshActivation();
    return raw;
}

namespace {

// Maps each id in the subtree to a newly reserved one. An object with two components and one child
// that has one component gives five pairs. All pairs exist before the first copy is made, so the
// order of copying does not matter for looking up a new id.
void ReserveIds(const SceneObject& source, CloneScope& scope) {
    scope.Map(source.Id(), ObjectRegistry::Reserve());
    for (size_t i = 0; i < source.ComponentCount(); ++i) scope.Map(source.ComponentAt(i)->Id(), ObjectRegistry::Reserve());
    for (size_t i = 0; i < source.ChildCount(); ++i) ReserveIds(*source.Child(i), scope);
}

}  // namespace

SceneObject* Engine::Instantiate(const SceneObject& source, SceneObject* parent) {
    std::unique_ptr<SceneObject> copy;
    {
        // The scope ends with this block, before the copy is attached and activated, so hooks run
        // by the activation are outside it.
        CloneScope scope;
        ReserveIds(source, scope);
        // A local class has the access rights of the member function around it, and its method can
        // call itself for the children.
        struct Copier {
            CloneScope& scope;
            std::unique_ptr<SceneObject> Copy(const SceneObject& from) {
                std::unique_ptr<SceneObject> to(new SceneObject(from));
                for (size_t i = 0; i < from.ComponentCount(); ++i) {
                    const Component* c = from.ComponentAt(i);
                    // Only ended components are skipped; one that is merely queued for destruction
                    // is still copied.
                    if (c->destroyed_) continue;
                    std::unique_ptr<Component> cc = c->Clone();
                    if (!cc) {
                        // The id was reserved in advance and nothing will carry it now, so it is
                        // given back.
                        ObjectRegistry::Release(scope.Remap(c->Id()));
                        Log::Error("A component of '" + from.Name() + "' cannot be copied; the copy lacks it");
                        continue;
                    }
                    cc->owner_ = to.get();
                    to->components_.push_back(std::move(cc));
                }
                for (size_t i = 0; i < from.ChildCount(); ++i) {
                    if (from.Child(i)->destroyed_) continue;
                    std::unique_ptr<SceneObject> child = Copy(*from.Child(i));
                    child->parent_ = to.get();
                    to->children_.push_back(std::move(child));
                }
                return to;
            }
        } copier{scope};
        copy = copier.Copy(source);
    }
    SceneObject* raw = copy.get();
    if (parent) {
        copy->parent_ = parent;
        copy->SetScene(parent->scene_);
        parent->children_.push_back(std::move(copy));
    } else {
        Scene* scene = SceneForNewObjects();
        scene->AddRoot(std::move(copy));
    }
    raw->RefreshActivation();
    return raw;
}

// Only queues the object; RunDeferredDestruction does the work. The flag makes a second request a
// no-op, so an object is queued once.
void Engine::Destroy(SceneObject* object) {
    if (!object || object->destroyed_ || object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    pendingObjectDestroy_.emplace_back(object);
}

// Queues like the overload for objects, but in each round components are destroyed before objects.
void Engine::Destroy(Component* component) {
    if (!component || component->destroyed_ || component->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    pendingComponentDestroy_.emplace_back(component);
}

void Engine::MarkPersistent(SceneObject* object) {
    if (!object || object->destroyed_) return;
    // TakeRoot hands over roots, so a child has to leave its parent first.
    if (object->parent_) object->SetParent(nullptr);
    if (object->scene_ == persistent_.get()) return;
    Scene* from = object->scene_;
    std::unique_ptr<SceneObject> self = from ? from->TakeRoot(object) : nullptr;
    if (!self) return;
    persistent_->AddRoot(std::move(self));
    object->RefreshActivation();
}


// Ends the subtree at once, but the memory stays in `deadObjects_` until RunDeferredDestruction
// clears it, so a hook still on the call stack does not lose its object.
void Engine::DestroyNow(SceneObject* object) {
    if (!object || object->destroyed_) return;
    // Disable hooks first (the whole subtree), then destroy hooks, then the identities end.
    object->destroyed_ = true;
    object->RefreshActivation();  // destroyed objects are never active: runs OnDisable, stops routines
    struct Finisher {
        Engine& engine;
        // An object's components end before its children do. The loops use indices and read the
        // size anew, so a component that a hook appends is reached too.
        void Finish(SceneObject& o) {
            o.destroyed_ = true;
            o.activeInHierarchy_ = false;
            for (size_t i = 0; i < o.components_.size(); ++i) {
                Component* c = o.components_[i].get();
                if (c->destroyed_) continue;
                engine.Routines().StopAll(c);
                // Catches components still enabled after the refresh above. The flag falls before
                // the hook runs, so OnDisable is not repeated.
                if (c->enabledState_) {
                    c->enabledState_ = false;
                    engine.ComponentDisabled(c);
                    c->OnDisable();
                }
                // Set before OnDestroy, so a hook that asks to destroy its own component again
                // gets an early return.
                c->destroyed_ = true;
                if (c->created_) c->OnDestroy();
            }
            for (size_t i = 0; i < o.children_.size(); ++i) Finish(*o.children_[i]);
            // Ids end after the hooks of this object and its descendants have run; children
            // release theirs before the parent does.
            for (auto& c : o.components_) c->ReleaseIdentity();
            o.ReleaseIdentity();
        }
    } finisher{*this};
    finisher.Finish(*object);
    std::unique_ptr<SceneObject> self =
        object->parent_ ? object->parent_->DetachChild(object) : (object->scene_ ? object->scene_->TakeRoot(object) : nullptr);
    if (self) deadObjects_.push_back(std::move(self));
}

// The single-component form of the sequence in DestroyNow: routines, OnDisable, OnDestroy,
// identity, then removal from the owner.
void Engine::DestroyComponentNow(Component* c) {
    if (!c || c->destroyed_) return;
    routines_.StopAll(c);
    if (c->enabledState_) {
        c->enabledState_ = false;
        ComponentDisabled(c);
        c->OnDisable();
    }
    c->destroyed_ = true;
    if (c->created_) c->OnDestroy();
    c->ReleaseIdentity();
    SceneObject* owner = c->owner_;
    if (!owner) return;
    for (auto it = owner->components_.begin(); it != owner->components_.end(); ++it) {
        if (it->get() == c) {
            // Ownership moves out before the erase, so the component outlives this call even when
            // one of its own methods led here.
            deadComponents_.push_back(std::move(*it));
            owner->components_.erase(it);
            break;
        }
    }
}

// Works in rounds, at most 64, so hooks that keep queuing new work cannot hold the frame forever;
// what is left waits for the next call.
void Engine::RunDeferredDestruction() {
    // Destroy hooks may destroy more; those go in the same phase.
    for (int rounds = 0; rounds < 64 && (!pendingObjectDestroy_.empty() || !pendingComponentDestroy_.empty()); ++rounds) {
        std::vector<Ref<Component>> components;
        // The swap leaves the member queue empty, so requests made by hooks collect there for the
        // next round instead of changing the list being walked.
        components.swap(pendingComponentDestroy_);
        for (auto& ref : components) DestroyComponentNow(ref.Get());
        std::vector<Ref<SceneObject>> objects;
        objects.swap(pendingObjectDestroy_);
        for (auto& ref : objects) DestroyNow(ref.Get());
    }
    // The memory is freed only here, after the hooks of all rounds have returned.
    deadComponents_.clear();
    deadObjects_.clear();
    deadScenes_.clear();
}

// Leading slashes are ignored: "/Menu/Panel/Title" looks for a root "Menu" and then for
// "Panel/Title" below it. An empty path gives null.
SceneObject* Engine::FindObject(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    SceneObject* found = nullptr;
    ForEachRunningScene([&](Scene& s) {
        // If a matching root lacks the rest of the path, the search goes on to the next root of
        // that name. The first hit stands.
        for (size_t i = 0; i < s.RootCount() && !found; ++i) {
            SceneObject* root = s.Root(i);
            if (root->Name() != rootName || root->IsDestroyed()) continue;
            found = rest.empty() ? root : root->Find(rest);
        }
        return found != nullptr;
    });
    return found;
}

}  // namespace engine
