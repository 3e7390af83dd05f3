#pragma once
// Shows the translation of a key on a text: through the translation component on the text's object
// when there is one (so it follows a change of language), else once, as it is now.

#include <string>

#include "engine/ui/text.h"

namespace UI {

void ShowTextKey(engine::ui::Text& text, const std::string& key);

}  // namespace UI
