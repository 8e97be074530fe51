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
// Lists the files of the extension and lets the user choose one; a blank name when
// there are none or the user goes back.
void GET_FILE_FROM_DIRECTORY(FText<14>& name, const FText<3>& extension);
// The names as big buttons, 18 to a column; "Back" gives a blank name.
void CHOOSE_A_FILE_MENU(FText<14>& name);

}  // namespace READ_DIRECTORY
