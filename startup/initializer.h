#pragma once
// The globe's start-up: waits for the balance table, initialises the long-lived controllers one per frame
// in a fixed order while it drives the loading bar, then stays on the globe or sends the player into the
// building that is still unfinished. A new one runs every time "Earth" loads.

#include <string_view>

#include "engine/event.h"
#include "framework/init_framework.h"
#include "framework/singleton_behaviour.h"

namespace Gameplay {

class Initializer : public Movrelle::Helpers::Singletons::SingletonBehaviour<Initializer>, public Common::IInitIndicator {
public:
    static constexpr std::string_view FullTypeName = "Gameplay.Initializer";
    static constexpr std::string_view defaultBuilding = "EiffelTower";

    engine::Event<float> OnLoading;

    bool Destroyable() const override { return true; }

    // max(0, step / (step + pi)) in single precision.
    static float NormalizeStep(int step);
    // Closes a sixteenth of the gap towards NormalizeStep(step). (The by-value form of IncProgress; C++
    // cannot tell it from the by-reference one at a call with a variable, hence its own name.)
    void IncProgressTowards(float& progress, int step);
    // Jumps to NormalizeStep(step), then moves on to the next step.
    void IncProgress(float& progress, int& step);

protected:
    void OnFirstFrame() override;

private:
    // The frame-rate statistics and analytics, made once for the run.
    static void CreateRunLongServices();
    engine::Routine StartUp();
    // Enters the first unfinished owned building; false when every owned building is finished.
    bool EnterUnfinishedBuilding(bool& ownsDefault);
};

}  // namespace Gameplay
