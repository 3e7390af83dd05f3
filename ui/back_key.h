#pragma once
// The back key (Escape; a phone's back button): it closes the topmost window as that window's own close
// button would; with no window open it opens the settings, where the game can be left. A window that
// cannot be closed now (its close button hidden, a wheel spinning) keeps the key for itself.

#include "engine/component.h"
#include "engine/object.h"

namespace UI {

class BackKey : public engine::Cloneable<BackKey> {
public:
    static constexpr const char* keyName = "Escape";

    // What one press of the key does now.
    static void Press();

protected:
    // Survives the scene it was made in; a second one (the loading scene made again) removes itself.
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace UI
