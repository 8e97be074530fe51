// Files written whole: beside the target first, then moved over it, so that a full disk
// or a failed write never leaves a cut-off file in place of a good one.
#pragma once

#include <string>
#include <string_view>

namespace WHOLE_FILE {

// Writes text to path + ".partial", checks every write and the close, then renames it to
// path. False, with nothing left behind, when any step fails.
bool WRITE(const std::string& path, std::string_view text);
// The whole text of the file at path (nothing from a folder); false when it cannot be
// opened.
bool READ(const std::string& path, std::string& text);

}  // namespace WHOLE_FILE
