/*
 * Applies one version step to the global slot, then to each building slot at the starting version.
 */
#include "data/version_migrator.h"

#include "data/progress.h"

namespace Data::ProgressModel {

void VersionMigrator::Migrate(Progress& progress) const {
    const int from = FromVersion();
    if (progress.global.version == from) {
        Migrate(progress.global);
        progress.global.version = ToVersion();
        progress.global.isDirty = true;
    }
    for (auto& [name, slot] : progress.buildings) {
        if (slot.version != from) continue;
        Migrate(name, slot);
        // Raised after the step, which therefore still sees the old number.
        slot.version = ToVersion();
        slot.isDirty = true;
    }
}

}  // namespace Data::ProgressModel
