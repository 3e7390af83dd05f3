#pragma once
// The globe's small count of what the player has done: "3 of 12 built", the landmarks finished out of
// the catalogue's, in the player's language. Counted when the label starts and again once the saves are
// read (on the app's first start the globe may show before they are).

#include "data/progress.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "framework/init_framework.h"

namespace UI {

class BuiltCountLabel : public engine::Component, public Common::IDependOnInit<Data::Progress> {
public:
    static constexpr const char* textKey = "Earth_BuiltCount";  // "{0} of {1} built"

    engine::Ref<engine::ui::Text> text;  // set with the scene; the text on the same object when unset

    // Finished landmarks of the catalogue, and how many it holds.
    static int BuiltCount();
    static int CatalogueCount();
    void Refresh();

protected:
    void OnFirstFrame() override;

private:
    engine::ListenerKey languageListener = 0;
};

}  // namespace UI
