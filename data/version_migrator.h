#pragma once
// Brings saved progress from one data version to the next. data/progress.h names these types
// Data::Progress::VersionMigrator and Data::Progress::Migrator1.

#include <string>

#include "data/progress_slots.h"

namespace Data {

class Progress;

namespace ProgressModel {

class VersionMigrator {
public:
    virtual ~VersionMigrator() = default;

    virtual int FromVersion() const = 0;
    int ToVersion() const { return FromVersion() + 1; }

    // Runs the steps on every slot at FromVersion, which then moves to ToVersion and is marked dirty so
    // that the next save writes it.
    void Migrate(Progress& progress) const;

protected:
    virtual void Migrate(GlobalSlot& slot) const { (void)slot; }
    virtual void Migrate(const std::string& buildingName, BuildingSlot& slot) const {
        (void)buildingName;
        (void)slot;
    }
};

}  // namespace ProgressModel
}  // namespace Data
