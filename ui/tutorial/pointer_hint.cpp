#include "ui/tutorial/pointer_hint.h"

#include <algorithm>
#include <cctype>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "ui/tutorial/hint_canvas.h"

namespace UI::Tutorial {
namespace {

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

}  // namespace

PointerHint* PointerHint::Create(std::string_view templatePath, engine::SceneObject& target, float turn) {
    engine::Engine& engine = engine::Current();
    engine::SceneObject* source = engine.GetAssets().LoadTemplate(std::string(templatePath));
    if (!source || !source->GetComponent<PointerHint>()) {
        engine::Log::Error("No pointer hint template at " + std::string(templatePath));
        return nullptr;
    }
    engine::SceneObject* copy = engine.Instantiate(*source, &target);
    engine::ui::RectTransform::Of(*copy).Stretch();
    copy->SetLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 0, 1)));
    // The canvas order is taken from the target's root canvas once the copy hangs under it.
    RaiseAboveRootCanvas(*copy);
    return copy->GetComponent<PointerHint>();
}

void PointerHint::OnCreate() {
    RaiseAboveRootCanvas(Owner());
    engine::AnimationPlayer* player = animation.Get();
    if (!player) return;
    for (size_t i = 0; i < player->ClipCount(); ++i) {
        const std::string& name = player->StateAt(i).Name();
        const std::string lowered = Lowered(name);
        if (lowered.find("tap") != std::string::npos)
            tapAnimationName = name;
        else if (lowered.find("press") != std::string::npos)
            pressAnimationName = name;
        else
            engine::Log::Warning("Unknown hint gesture animation " + name);
    }
}

void PointerHint::OnEnable() {
    if (!lastAnimation.empty())
        if (engine::AnimationPlayer* player = animation.Get()) player->Play(lastAnimation);
}

void PointerHint::Show(const std::string& clip) {
    lastAnimation = clip;
    if (clip.empty()) return;
    if (engine::AnimationPlayer* player = animation.Get()) player->Play(clip);
}

void PointerHint::ShowTap() { Show(tapAnimationName); }
void PointerHint::ShowPress() { Show(pressAnimationName); }

void PointerHint::Dispose() { engine::Current().Destroy(&Owner()); }

void PointerHint::SetTipAnchor(glm::vec2 anchor) {
    if (engine::ui::RectTransform* rect = tip.Get()) rect->SetAnchors(anchor, anchor);
}

}  // namespace UI::Tutorial
