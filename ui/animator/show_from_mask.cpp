/*
 * Opens and closes a full-screen image by animating the size of its mask between hideSize and
 * showSize. Show picks a random mask and leaves the image active; Hide keeps that mask and
 * deactivates the image at the end. Both run Animate through one routine handle, so a new call
 * replaces the animation in progress and continues from the current mask size.
 */
#include "ui/animator/show_from_mask.h"

#include <algorithm>
#include <random>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "ui/animator/cut_masks.h"

namespace Default {

void ShowFromMask::OnCreate() {
    SingletonBehaviour::OnCreate();
    if (!cutImage.Get()) BuildImage();
    if (cutMasks.empty()) cutMasks = CutMasks::All();
}

// A canvas above every other with one full-screen image, hidden until shown.
void ShowFromMask::BuildImage() {
    engine::SceneObject& root = Owner();
    // The sorting order is applied only to a canvas added here; one already on the object keeps
    // its own.
    if (!root.GetComponent<engine::ui::Canvas>()) root.AddComponent<engine::ui::Canvas>()->SetSortingOrder(sortingOrder);
    engine::ui::RectTransform::Of(root);
    engine::SceneObject* cut = engine::Current().CreateObject("Cut", &root);
    engine::ui::RectTransform::Of(*cut).Stretch();
    auto* image = cut->AddComponent<engine::ui::Image>();
    image->color = engine::Color::Rgb(24, 30, 52);
    // Starting at the hidden size lets the first Show run the whole way.
    image->SetMaskSize(hideSize);
    cutImage = image;
    cut->SetActive(false);
}

float ShowFromMask::MaskSize() const {
    const engine::ui::Image* image = cutImage.Get();
    return image ? image->MaskSize() : hideSize;
}

void ShowFromMask::Show(std::function<void()> onEnd) {
    animation.Stop();
    engine::ui::Image* image = cutImage.Get();
    if (!image) return;
    if (!cutMasks.empty()) {
        static std::mt19937 random{std::random_device{}()};
        // The distribution includes its upper bound, hence size - 1, which would wrap around for
        // an empty list without the check above.
        image->SetMaskTexture(cutMasks[std::uniform_int_distribution<size_t>(0, cutMasks.size() - 1)(random)]);
    }
    image->Owner().SetActive(true);
    animation = StartRoutine(Animate(showSize, std::move(onEnd), false));
}

void ShowFromMask::Hide(std::function<void()> onEnd) {
    animation.Stop();
    engine::ui::Image* image = cutImage.Get();
    if (!image) return;
    image->Owner().SetActive(true);
    animation = StartRoutine(Animate(hideSize, std::move(onEnd), true));
}

engine::Routine ShowFromMask::Animate(float target, std::function<void()> end, bool deactivateAtEnd) {
    engine::ui::Image* image = cutImage.Get();
    const float d = showSize - hideSize;
    const float current = image->MaskSize();
    // Equal sizes leave nothing to animate (and nothing to divide by).
    if (d != 0) {
        // Progress is 0 at hideSize and 1 at showSize. With sizes 0 and 20 and a mask at 5, u
        // starts at 0.25, so a Show needs only three quarters of showTime.
        float u = (current - hideSize) / d;
        const bool growing = target - current >= 0;  // at the target already counts as growing
        // If showSize is the smaller one, a growing mask means falling progress, hence the second
        // sign. A showTime of 0 gives a speed that finishes on the next frame with any elapsed
        // time.
        const float speed = (showTime > 0 ? 1 / showTime : 1e9f) * (growing ? 1.0f : -1.0f) * (d > 0 ? 1.0f : -1.0f);
        while (true) {
            co_await engine::NextFrame{};
            // The image may have been destroyed while the routine waited, so the reference is read
            // again; in that case end is not called.
            image = cutImage.Get();
            if (!image) co_return;
            u += speed * static_cast<float>(engine::Time::UnscaledFrameTime());
            const bool done = speed > 0 ? u >= 1 : u <= 0;
            // The curve is defined over 0 … 1: the last frame lands on the end, not beyond it.
            image->SetMaskSize(showCurve.Evaluate(std::clamp(u, 0.0f, 1.0f)) * d + hideSize);
            if (done) break;
        }
    } else {
        image->SetMaskSize(target);
    }
    if (end) end();
    if (deactivateAtEnd)
        if (engine::ui::Image* i = cutImage.Get()) i->Owner().SetActive(false);
}

}  // namespace Default
