// Text button menus and field forms on the 25 x 80 grid. Red strings are actions (the
// text-button table, 25 at most), blue strings values to click and edit (the
// screen-button table of a form, 120 at most). A button covers the cells from its
// column to its last non-blank character and needs one free column on either side.
//
// Field-format codes: "I " integer (Iw), "A " text (w characters), "Gd", "Fd", "Ed" reals
// (Gw.d, Fw.d, Ew.d). Editor exit codes: 0 Enter, 1 Tab or Down, -1 Up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/farray.h"
#include "support/ftext.h"

namespace TEXT_BUTTON_MENU {

//----------------------------------------------------------------------------
// Module state
//----------------------------------------------------------------------------

struct TEXT_BUTTON {
  int32_t ROW = 0;
  int32_t COLUMN = 0;
  int32_t LENGTH = 0;
  FText<80> CAPTION;
  // What a page does with a red button: its action and the number it acts on, as the
  // page made it (0 for buttons made without).
  int32_t ACTION = 0;
  int32_t ACTION_INDEX = 0;
};

inline constexpr int32_t MAX_TEXT_BUTTONS = 25;
inline constexpr int32_t MAX_SCREEN_BUTTONS = 120;
inline FArray<TEXT_BUTTON, MAX_TEXT_BUTTONS> BUTTON;
inline int32_t BUTTON_COUNT = 0;
inline FArray<TEXT_BUTTON, MAX_SCREEN_BUTTONS> SCREENBUTTON;
inline int32_t SCREENBUTTON_COUNT = 0;
inline FArray<FText<8>, 10> BOTTOMLABEL1, BOTTOMLABEL2;   // function-key captions, rows 24 and 25
inline FArray<int32_t, MAX_SCREEN_BUTTONS> BUTTON_TO_FIELD;  // field of each screen button
inline FArray<FText<7>, MAX_SCREEN_BUTTONS> FORMATFIELD;     // display format of each field
// Per field of the last form: the text last typed into it that could not be read as its
// number (blank when it could, or nothing was typed). The field kept its value; a menu
// that must say so reads it here.
inline FArray<FText<40>, MAX_SCREEN_BUTTONS> UNREADABLE;

using LEGEND_LIST = FArray<FText<80>, 10>;
using ACTION_LIST = FArray<int32_t, 10>;

//----------------------------------------------------------------------------
// Buttons
//----------------------------------------------------------------------------

void START_TEXT_BUTTON_MENU();
// Adds a red button at (row, column) that does action (on index) and returns its number.
void MAKE_TEXT_BUTTON(const FText<80>& caption, int32_t row, int32_t column, int32_t& number, int32_t action = 0,
                      int32_t index = 0);
// One button per legend down from row, step rows apart, until the first blank legend;
// each does the action at its place in the list.
void CREATE_TEXT_LIST_MENU(int32_t row, int32_t step, int32_t column, const LEGEND_LIST& legends,
                           const ACTION_LIST& actions = ACTION_LIST());
// The first button whose cells hold (row, column), or 0.
void WHICH_BUTTON(int32_t& number, int32_t row, int32_t column);
// The action of the button at (row, column) and the number it acts on; 0 and 0 off
// every button.
void WHICH_ACTION(int32_t& action, int32_t& index, int32_t row, int32_t column);
int32_t ACTION_AT(int32_t row, int32_t column);
// Every caption again in red (1), blue (4) or black (7); with no buttons, the
// function-key captions.
void DRAW_BUTTON_LIST(int32_t code);
void STRINGLENGTH80(const FText<80>& text, int32_t& length);
void START_SCREEN_BUTTON_MENU();
// Kind 1 red, any other blue.
void MAKE_SCREEN_BUTTON(const FText<80>& caption, int32_t row, int32_t column, int32_t& number, int32_t kind);
// One click: the screen button hit (0 for none) and the click's cell.
void GET_SCREEN_BUTTON_PRESS(int32_t& number, int32_t& row, int32_t& column);

//----------------------------------------------------------------------------
// Forms
//----------------------------------------------------------------------------

// Runs a form of n fields until a click falls outside every editable field; returns
// that click's cell. Arrays are indexed from 0 for field 1; FLDDAT holds the text
// fields (field i at IFPOS[i-1], 1-based); the values are updated in place.
void MANY_FIELDS_TEXT_MENU(int32_t& row, int32_t& column, int32_t n, std::string& FLDDAT, int32_t lengthFlddat,
                           const int32_t* IFROW, const int32_t* IFCOL, const int32_t* IFLEN, const int32_t* IFPOS,
                           const bool* FPROT, const int32_t* IFMT, const FText<2>* FMT, int32_t nfmt,
                           int32_t* IFVAL, float* FVAL);
// The same for one field given by its code, place and value.
void ONE_FIELD_TEXT_MENU(int32_t& row, int32_t& column, std::string& text, int32_t width, const FText<2>& code,
                         int32_t fieldRow, int32_t fieldColumn, int32_t& ivalue, float& rvalue);

void GET_NEW_TEXT_DIALOG(std::string& text, int32_t width, int32_t row, int32_t column, int32_t& exitCode);
void GET_NEW_INTEGER_VALUE_DIALOG(int32_t& value, int32_t width, int32_t row, int32_t column, int32_t& exitCode);
void GET_NEW_REAL_VALUE_DIALOG(float& value, int32_t width, int32_t row, int32_t column, const FText<2>& code,
                               int32_t& exitCode);
// The one-line editor. The first character typed replaces the whole field (a value is
// typed afresh); after an editing key (arrows, Home, End, Backspace, Delete) the old text
// is kept and typing overwrites it from the cursor; typing past the end scrolls left.
void ONEFIELD(int32_t row, int32_t column, int32_t width, std::string& text, int32_t& exitCode);
void LEFTJUSTIFY(std::string& text, int32_t width, int32_t& length);
// The text a value shows in its field: code, width, value.
std::string DISPLAY_TEXT(const FText<2>& code, int32_t width, int32_t ivalue, float rvalue, std::string_view text);

}  // namespace TEXT_BUTTON_MENU
