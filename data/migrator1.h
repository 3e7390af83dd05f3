#pragma once
// Version 1 to 2: soft money was rescaled for players who own three or four buildings.

#include "data/version_migrator.h"

namespace Data::ProgressModel {

class Migrator1 : public VersionMigrator {
public:
    static constexpr int fromVersion = 1;

    int FromVersion() const override { return fromVersion; }
    using VersionMigrator::Migrate;

protected:
    void Migrate(GlobalSlot& slot) const override;
};

}  // namespace Data::ProgressModel
