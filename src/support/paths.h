// Names of files on the disc.
#pragma once

#include <string>
#include <string_view>

namespace PATHS {

// The path of an existing file: the path itself, or else a file in the same directory
// whose name differs only in case (the program changes the case of names freely).
// NOTE: returns the path unchanged when neither exists.
std::string RESOLVE_EXISTING(std::string_view path);

}  // namespace PATHS
