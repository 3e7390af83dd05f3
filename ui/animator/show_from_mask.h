#pragma once
// A full-screen transition: an image over everything that opens (Show) or closes (Hide) through a
// mask shape drawn from the middle of the screen, by animating the mask's size between hideSize and
// showSize along showCurve. Runs in unscaled time, so it plays while the game is paused. Made from
// scratch it builds its own canvas on top of every other and paints its masks.

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/math/animation_curve.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "framework/singleton_behaviour.h"

namespace Default {

class ShowFromMask : public Movrelle::Helpers::Singletons::SingletonBehaviour<ShowFromMask> {
public:
    static constexpr std::string_view FullTypeName = "Default.ShowFromMask";
    static constexpr int sortingOrder = 30000;

    engine::Ref<engine::ui::Image> cutImage;
    std::vector<engine::ui::TextureId> cutMasks;
    float showSize = 3;  // mask heights: covers a portrait screen's corners
    float hideSize = 0;
    float showTime = 0.6f;
    engine::AnimationCurve showCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    void Show(std::function<void()> onEnd);
    void Hide(std::function<void()> onEnd);
    bool IsAnimating() const { return animation.IsRunning(); }
    // The "_MaskSize" of the cut image now.
    float MaskSize() const;

protected:
    void OnCreate() override;

private:
    void BuildImage();
    engine::Routine Animate(float target, std::function<void()> onEnd, bool deactivateAtEnd);

    std::function<void()> onEnd;
    engine::RoutineHandle animation;
};

}  // namespace Default
