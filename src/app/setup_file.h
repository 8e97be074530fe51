// The program's files: the circuit file under the current name, the setup file of the
// run, and the form that names a circuit file to save (the formats are in files/).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/ftext.h"

namespace SETUP_FILE_CLASS {

// Why the last SAVE_PROBLEM wrote nothing, as a message line; blank after a save.
inline FText<80> SAVE_FAULT;

// Writes the circuit to the current circuit-file name ("KORVEX.KVX" when blank) in the
// current directory. False, with any earlier file of that name left as it was and the
// reason in SAVE_FAULT, when the file cannot be written whole or the circuit holds a
// value that is not a finite number. The comment lines go after the title records.
bool SAVE_PROBLEM(const std::vector<std::string>& comments = {});
// Reads the current circuit-file name into the model. OK is false, with a message and
// the model as it was, when there is no name, no such file, or the file cannot be read.
void READ_PROBLEM(bool& OK);
// Writes the setup file "KORVEX.SET" from the current settings.
void WRITE_SETUP_FILE();
// Reads the setup file, if there is one; values found that can be used override the
// defaults, a line at a time.
void READ_SETUP_FILE();
// The same for the text of a setup file.
void USE_SETUP(std::string_view text);
// The Save File Menu: the user types or chooses the name to save under; FILE_NAME holds
// it (flag 1: with the default extension).
void GET_KVX_SAVE_FILE_NAME(int32_t flag);

}  // namespace SETUP_FILE_CLASS
