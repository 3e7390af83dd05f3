#pragma once
// Something on the globe that a tap can hit (through its object's collider).

namespace Gameplay::District {

class IClickable {
public:
    virtual ~IClickable() = default;
    virtual void Click() = 0;
};

}  // namespace Gameplay::District
