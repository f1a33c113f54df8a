#pragma once

// Guards over the file engine's unit staging, for the tests of units that outgrow it.

#include "data/FileDbInternal.h"
#include "data/FileDbLimits.h"

namespace filedb_test {

// A unit's staging held to 16 KiB while it lives, so that a unit of a few rows outgrows it.
struct SmallStagingLimit {
    SmallStagingLimit() { filedb::setUnitStagingLimit(16 * 1024); }
    ~SmallStagingLimit() { filedb::setUnitStagingLimit(filedb::kUnitStagingLimit); }
    SmallStagingLimit(const SmallStagingLimit&) = delete;
    SmallStagingLimit& operator=(const SmallStagingLimit&) = delete;
};

// Whether a unit over its staging limit spills its runs into the journal, while it lives.
struct Spilling {
    explicit Spilling(bool spill) { filedb::setUnitsSpill(spill); }
    ~Spilling() { filedb::setUnitsSpill(true); }
    Spilling(const Spilling&) = delete;
    Spilling& operator=(const Spilling&) = delete;
};

}
