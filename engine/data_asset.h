#pragma once
// A data asset: an object kept among the built-in assets (not in a scene), loaded once by path and then
// kept for the whole run. Its enable hook runs when it is loaded, its disable hook when the engine shuts
// down, and its quit hook when the app quits.

#include "engine/object.h"

namespace engine {

class DataAsset : public Object {
public:
    ~DataAsset() override = default;
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnAppQuit() {}
};

}  // namespace engine
