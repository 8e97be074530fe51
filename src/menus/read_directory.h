// Directory listing: the circuit files (or other files of one extension) in the
// current directory, for the file chooser.
#pragma once

#include <cstdint>

#include "support/farray.h"
#include "support/ftext.h"

namespace READ_DIRECTORY {

inline constexpr int32_t MAX_FILES = 35;
inline FArray<FText<14>, MAX_FILES> FILELIST;
inline int32_t FILE_COUNT = 0;

// FILELIST := the names in the current directory that end in "." and the extension
// (either case), in name order, at most 35, each cut to 14 characters.
void GETFILELIST(const FText<3>& extension);

}  // namespace READ_DIRECTORY
