// The exercises that come with the program: each a ".kex" text compiled in, read by the
// same reader as a teacher's file. The entry page's list shows them by TITLE.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exercises/exercise_file.h"

namespace BUILT_IN_EXERCISES {

// How many there are; they are numbered from 1.
int32_t COUNT();
// Exercise N's text, as a file would hold it; empty for a number that names none.
std::string_view TEXT(int32_t N);
// A name to save it under (to give a class or to change): "vswr.kex".
std::string_view FILE_NAME(int32_t N);
// Exercise N read; false with the faults (none for a sound program) as READ gives them.
bool READ(int32_t N, EXERCISE_FILE::EXERCISE& EX, std::vector<std::string>& FAULTS);

}  // namespace BUILT_IN_EXERCISES
