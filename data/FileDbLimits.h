#pragma once

// The file engine's limits on memory and units, and whether a unit spills, as tests set them to
// reach with a few rows the paths of a large database. Included by the sources that keep them
// and by the tests; the engine's own values are in FileDbInternal.h. Each setting holds until
// it is set again.

#include <cstddef>

namespace filedb {

// The most a unit keeps staged (kUnitStagingLimit unless a test sets less).
void setUnitStagingLimit(std::size_t bytes);
// Off, a unit over its staging limit syncs its pre-images and writes the data file before its
// commit instead (rules 13 and 14 of FileDbInternal.h), as earlier versions did; tests turn it
// off to make the journals of the third format those versions leave. On unless a test says
// otherwise.
void setUnitsSpill(bool spill);
// The memory the data file's pages may take (kPageCacheMemoryLimit unless a test sets less),
// read at each open.
void setPageCacheMemoryLimit(std::size_t bytes);
// The memory the staged copies may take before their pages go to the write file (64 MiB unless
// a test sets less); at least two pages are always kept.
void setStagingMemoryLimit(std::size_t bytes);

}
