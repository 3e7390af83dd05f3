#pragma once
// Names of copies: "Bee" with postfix 3 becomes "Bee(3)", and a name that carries a postfix already has
// it replaced ("Bee(0)" becomes "Bee(3)"), so renaming a reused copy never stacks postfixes.

#include <string>
#include <string_view>

#include "engine/object.h"

namespace Common::ExtensionsObject {

// If name ends with ")", it is cut at its last "(" (unless that is its first character); then a
// non-empty postfix is appended in parentheses.
std::string WithNamePostfix(std::string name, std::string_view postfix);

// Renames the object by WithNamePostfix.
void SetNamePostfix(engine::Object& object, std::string_view postfix);

}  // namespace Common::ExtensionsObject
