#pragma once
// The badge on a menu tab: visible while its source counts at least one action the player could take,
// with the count in its label.

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "ui/menu/i_miss_note_notifier.h"

namespace Common::UI {

class MissNote : public engine::Cloneable<MissNote> {
public:
    // Optional.
    engine::Ref<engine::ui::Text> countLabel;

    // Follows the source's count from now on, starting hidden.
    void Init(IMissNoteNotifier& source);
    void SetCount(int count);
    int Count() const { return count_; }

private:
    int count_ = 0;
};

}  // namespace Common::UI
