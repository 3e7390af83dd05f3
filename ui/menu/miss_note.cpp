#include "ui/menu/miss_note.h"

#include <string>

#include "engine/scene_object.h"

namespace Common::UI {

void MissNote::Init(IMissNoteNotifier& source) {
    // The listener ends with this badge; the source (a body of the same menu) lives as long.
    source.OnMissedActionsCountChanged().Add(this, [this](int count) { SetCount(count); });
    SetCount(0);
}

void MissNote::SetCount(int count) {
    count_ = count;
    Owner().SetActive(count > 0);
    if (engine::ui::Text* label = countLabel.Get()) label->SetText(std::to_string(count));
}

}  // namespace Common::UI
