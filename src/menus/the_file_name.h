// File names: the program's identity texts, the current circuit-file name and
// directory, and the utilities that join, split and extend names.
// On this platform paths join with "/", and names split at the last "/" or "\"
// so that setup files written on Windows still read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/ftext.h"
#include "support/paths.h"

namespace THE_FILE_NAME {

inline FText<8> PROGRAM_NAME;       // "KORVEX"
inline FText<6> PROGRAM_VERSION;    // shown in the main title
inline FText<15> RELEASEDATE;       // shown in the main title
inline FText<14> FILE_NAME;         // current circuit-file name
inline FText<66> DIRECTORY;         // folder of circuit files
inline FText<80> LONG_NAME;         // scratch for assembled paths
inline FText<3> EXTENSION;          // default extension of circuit files
inline FText<16> FNR_FILE_NAME;     // drawing file recorded by the plot layer
inline FText<14> SETUP_FILE_NAME;   // the setup file
inline int32_t FNR_FILE_COUNT = 0;  // drawing files opened so far by the page mode

// longName := directory, "/" (unless the directory is empty or ends in one), name;
// each up to its first blank, NUL characters taken as blanks.
void MAKE_LONG_NAME(FText<80>& longName, const FText<66>& directory, const FText<14>& name);
// Splits a long name at its last "/" or "\" into directory and name.
void SPLIT_UP_LONG_NAME(const FText<80>& longName, FText<66>& directory, FText<14>& name);
// Lower-cases and left-justifies the name and gives it the extension, replacing any other.
void ADD_EXTENSION(FText<14>& name, const FText<3>& extension);
// MAINTITLE := "*** name ** VERSION version **** date ****".
void MAKE_MAINTITLE();

// The File Name Menu: the user types or chooses a name until it names an existing file
// in the current directory (flag 1: the default extension is added); FILE_NAME holds it.
// False when the user chose to leave the program instead (the driver ends it).
bool GET_EXISTING_FILE_NAME(int32_t flag);
// The file-name forms' actions: the folder's files, the end of the program, and the
// form's own last one (open, save).
enum FILE_NAME_ACTION : int32_t { LOOK_FOR_FILES = 1, EXIT_FROM_PROGRAM, LAST_ACTION };
// The page of the file-name forms: banner, the three actions (the last one given, all
// indented alike) and FILE_NAME as a text field at row 5; returns the action clicked
// (0 for none).
int32_t FILE_NAME_FORM(std::string_view banner, std::string_view indent, std::string_view lastAction,
                       int32_t fieldColumn);
// True when the name joined to the current directory is an existing file.
bool FILE_EXISTS(const FText<14>& name);

// The path of an existing file, found whatever the case of its name (PATHS).
using PATHS::RESOLVE_EXISTING;

}  // namespace THE_FILE_NAME
