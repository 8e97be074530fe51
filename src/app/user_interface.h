// The program's top-level pages on the graphics page: the circuit chooser, the second
// page of templates, the main menu, and the read and save menus. Entries are red
// big-button captions, numbered in the order they are made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace USER_INTERFACE_CLASS {

// Returns when the model holds a circuit (a template applied or a file read).
void ENTRY_MENU();
// N := the chosen template (20..25), or 0 for "Back".
void MORE_CIRCUIT_TEMPLATES(int32_t& N);
// The main menu's page: the schematic, the frequency, the actions and the red labels.
void DRAW_MAIN_MENU_PAGE();
// Runs until "Choose a new circuit." (QUIT = 0); "Exit" ends the program.
void MAIN_MENU(int32_t& QUIT);
// The transmission-line menu: standing waves, voltage graphs, the line's Smith chart;
// returns on "Back".
void TRANSMISSION_LINE_MENU();
// Its page.
void DRAW_TRANSMISSION_LINE_MENU_PAGE();
// OK := true when a circuit file was read.
void READ_IN_MENU(bool& OK);
// Saves the circuit under a name the user chooses, with the comment lines given (an
// exercise's answer names the exercise, the student and the goals met).
void SAVE_MENU(const std::vector<std::string>& comments = {});

}  // namespace USER_INTERFACE_CLASS
