#pragma once
// The tutorial of the first landmark: the tutorial object with its scenario settings (at its type's
// path, "UI/Tutorial/Tutorial"), the pointing hand, the progress bubble and the two full-screen pages
// ("UI/Modals/Tutorial/GameGoal", "UI/Modals/Tutorial/GameLoop").

#include <string_view>

#include "engine/engine.h"

namespace content::tutorial {

inline constexpr std::string_view pointerTemplatePath = "UI/Tutorial/PointerHint";
inline constexpr std::string_view bubbleTemplatePath = "UI/Tutorial/ProgressBubble";
// Steps the player builds in the "build more" scenario: about the first few minutes of play.
inline constexpr int howToBuildMoreSteps = 40;

void RegisterTutorialContent(engine::Engine& engine);

}  // namespace content::tutorial
