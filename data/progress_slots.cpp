/*
 * Tests the boost against the current synced time, both ends exclusive.
 */
#include "data/progress_slots.h"

#include "data/sync_time.h"

namespace Data::ProgressModel {

bool TemporalBoostInfo::IsActive() const { return IsActive(Common::SyncTime::SyncedTime()); }

}  // namespace Data::ProgressModel
