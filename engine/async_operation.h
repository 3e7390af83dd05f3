#pragma once
// An operation that the engine completes on a later frame (scene loads and unloads).

#include <string>

#include "engine/event.h"

namespace engine {

class AsyncOperation {
public:
    bool IsDone() const { return done_; }
    // True when the engine refused the request (unknown scene, last loaded scene, ...); it is done then.
    bool IsRefused() const { return refused_; }
    float Progress() const { return done_ ? 1.0f : 0.0f; }
    const std::string& Description() const { return description_; }
    Event<> OnCompleted;

    explicit AsyncOperation(std::string description) : description_(std::move(description)) {}
    void Complete(bool refused = false) {
        if (done_) return;
        done_ = true;
        refused_ = refused;
        OnCompleted.Raise();
    }

private:
    std::string description_;
    bool done_ = false;
    bool refused_ = false;
};

}  // namespace engine
