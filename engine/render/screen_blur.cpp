#include "engine/render/screen_blur.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/time.h"

namespace engine {

// A window opened over another one finds the blur as far as it is, so it does not start again.
void ScreenBlur::OnEnable() {
    RenderWorld& world = Engine::Current().GetRenderWorld();
    opacity_ = world.BlurOpacity();
    world.Add(this);
}

void ScreenBlur::OnDisable() { Engine::Current().GetRenderWorld().Remove(this); }

void ScreenBlur::OnFrame() {
    const float step = fadeSeconds > 0 ? static_cast<float>(Time::UnscaledFrameTime()) / fadeSeconds : 1.0f;
    opacity_ = std::min(1.0f, opacity_ + step);
}

}  // namespace engine
