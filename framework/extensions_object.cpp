/*
 * Edits the trailing parenthesised part of a name purely as text, so "Bee (old)" with postfix 3
 * becomes "Bee (3)".
 */
#include "framework/extensions_object.h"

namespace Common::ExtensionsObject {

std::string WithNamePostfix(std::string name, std::string_view postfix) {
    if (!name.empty() && name.back() == ')') {
        size_t open = name.rfind('(');
        // Cutting at 0 would leave no name, so "(3)" with postfix 4 gives "(3)(4)".
        if (open != std::string::npos && open > 0) name.erase(open);
    }
    if (!postfix.empty()) {
        name += '(';
        name += postfix;
        name += ')';
    }
    return name;
}

void SetNamePostfix(engine::Object& object, std::string_view postfix) {
    object.SetName(WithNamePostfix(object.Name(), postfix));
}

}  // namespace Common::ExtensionsObject
