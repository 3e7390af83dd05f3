#pragma once
// An element definition: a kind of part that buildings are made of. It has no fields; its identity is
// the object, and its name is the key under which the balance table and the saved progress refer to it
// (compared exactly, case-sensitively).

#include <string>

#include "engine/data_asset.h"

namespace Data {

class Element : public engine::DataAsset {
public:
    explicit Element(std::string name) { SetName(std::move(name)); }
};

}  // namespace Data
