#pragma once

// The pipe exchange's test hook.

// Tests shorten the busy wait; 0 restores the standard limit.
void setPipeBusyWaitForTesting(int milliseconds);
