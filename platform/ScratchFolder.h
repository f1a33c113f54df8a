#pragma once

// Scratch folders private to the process. Several programs may share one root, and the names
// of scratch files (a counter that starts again in every process) would collide there and be
// easy to guess. So each process keeps its scratch files in a folder of its own inside the
// folder it is given:
//
//   <folder>\vokgas-<16 random hex digits>\        owner-only, made on first use
//   <folder>\vokgas-<16 random hex digits>\lock    locked exclusively while the process lives
//
// The folder and its files go when the process ends normally. A folder whose lock nobody holds
// was left by a process that was killed: the next process that makes its own folder in the
// same place removes it first.

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The Windows path of this process's folder inside the folder (made when missing, owner-only),
// ending with "\"; empty with the last error set when it cannot be made.
[[nodiscard]] std::optional<std::u16string> processScratchFolder(std::u16string_view folder);

}
