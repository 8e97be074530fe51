/*
 * Keeps two tables of buttons on the text grid: BUTTON holds action buttons, each with an ACTION
 * and ACTION_INDEX, and SCREENBUTTON holds the editable fields of a form. A clicked cell is
 * matched to a button by its row and column span. Each table is emptied by its START_ call and
 * filled by MAKE_ calls that refuse overlaps and overflow, and each button is registered with
 * WINDOW_SYSTEM as a caption of the table's kind. The form routines draw protected fields as plain
 * text and make a screen button for each editable field. They then loop: a press on a field opens
 * a value dialog built on ONEFIELD, stores the result in FLDDAT, IFVAL or FVAL and redraws the
 * field, while a press anywhere else returns that cell.
 */
#include "menus/text_button_menu.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "support/program_stop.h"
#include "support/edit_formats.h"
#include "support/texts.h"
#include "menus/std_menus.h"
#include "screen/plot/tek613.h"
#include "screen/window/text_menus.h"
#include "screen/window/the_qmouse.h"
#include "screen/window/the_qscreen.h"
#include "screen/window/the_qtext_screen.h"
#include "screen/window/window_system.h"

namespace TEXT_BUTTON_MENU {

namespace EF = EDIT_FORMATS;
namespace TS = THE_QTEXT_SCREEN;

//----------------------------------------------------------------------------
// Local helpers
//----------------------------------------------------------------------------

namespace {

// The two caption kinds keep action buttons and form fields apart in WINDOW_SYSTEM, so each START_
// call forgets only its own kind.
constexpr WINDOW_SYSTEM::CaptionKind TEXT_BUTTON_KIND = WINDOW_SYSTEM::CaptionKind::TEXT_BUTTON;
constexpr WINDOW_SYSTEM::CaptionKind FIELD_KIND = WINDOW_SYSTEM::CaptionKind::FORM_FIELD;

// An error in a page's own button table or form (each is fixed in its page): the
// message and a key; the button or form is then left out.
void table_fault(const std::string& text) {
  STD_MENUS::GIVEMESSAGE(text);
  assert(!"a page's button table or form is wrong");
}

// The same as table_fault, except that the message goes through THE_QSCREEN::GIVE_MESSAGE, the
// path the form routines use.
void form_fault(const std::string& text) {
  THE_QSCREEN::GIVE_MESSAGE(FText<80>(text));
  assert(!"a page's button table or form is wrong");
}

// Remembers where a person reads a caption of the grid, for the scripted window.
void add_cell_caption(const TEXT_BUTTON& b, WINDOW_SYSTEM::CaptionKind kind, int32_t number) {
  // Kept in cells: a page drawn again at another size finds its pixels anew.
  const WINDOW_SYSTEM::Drawing drawing = WINDOW_SYSTEM::KEEP([=] { add_cell_caption(b, kind, number); });
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const FText<80>& c = b.CAPTION;
  int32_t first = 1;
  while (first <= b.LENGTH && c(first) == ' ') ++first;
  // Leading blanks are skipped so that the box and the centre cover only the visible text. An
  // all-blank caption registers nothing.
  if (first > b.LENGTH) return;
  TS::FIND_TEXT_COORDINATES(b.ROW, b.COLUMN + first - 1, x0, y0);
  TS::FIND_TEXT_COORDINATES(b.ROW, b.COLUMN + b.LENGTH - 1, x1, y1);
  // The centre lies between the first cell's left edge and the last cell's right edge: with x0 =
  // 80, x1 = 160 and COLUMN_WIDTH 8, (80 + 160 + 8) / 2 = 124.
  WINDOW_SYSTEM::ADD_CAPTION(c.sub(first, b.LENGTH), (x0 + x1 + TS::COLUMN_WIDTH) / 2, y0 + TS::ROW_HEIGHT / 2,
                             kind, number, {x0, y0, x1 + TS::COLUMN_WIDTH - 1, y0 + TS::ROW_HEIGHT - 1});
}

// Codes 1, 4 and 7 draw the caption in red, blue and black; any other code draws nothing.
void draw_caption(const TEXT_BUTTON& b, int32_t colour) {
  TEXT_MENUS::CURPOS(b.ROW, b.COLUMN);
  if (colour == 1) TEXT_MENUS::TEXT_RED(b.CAPTION.view(), 80);
  if (colour == 4) TEXT_MENUS::TEXT_BLUE(b.CAPTION.view(), 80);
  if (colour == 7) TEXT_MENUS::TEXT_BLACK(b.CAPTION.view(), 80);
}

// Adds a button to a table after the overlap check; false when it overlaps `clash`.
bool add_button(TEXT_BUTTON* table, int32_t& count, const FText<80>& caption, int32_t row, int32_t column,
                int32_t& clash) {
  // The length is the caption without its trailing blanks.
  int32_t length = 0;
  STRINGLENGTH80(caption, length);
  for (int32_t i = 0; i < count; ++i) {
    const TEXT_BUTTON& b = table[i];
    if (b.ROW != row) continue;
    // One free column is needed on either side of every other button.
    if (column + length >= b.COLUMN && column <= b.COLUMN + b.LENGTH) {
      // clash counts from 1, matching the numbering of the table.
      clash = i + 1;
      return false;
    }
  }
  // Only the count is raised here. The caller stores the button at the new count and takes the
  // count back when it goes past the table's size.
  ++count;
  return true;
}

void store(TEXT_BUTTON& b, const FText<80>& caption, int32_t row, int32_t column) {
  b.ROW = row;
  b.COLUMN = column;
  STRINGLENGTH80(caption, b.LENGTH);
  b.CAPTION = caption;
}

int32_t hit(const TEXT_BUTTON* table, int32_t count, int32_t row, int32_t column) {
  for (int32_t i = 0; i < count; ++i) {
    const TEXT_BUTTON& b = table[i];
    // A cell hits a button when it is on the button's row and within its caption's columns. The
    // first match in table order wins, and 0 means no button.
    if (b.ROW == row && b.COLUMN <= column && column <= b.COLUMN + b.LENGTH - 1) return i + 1;
  }
  return 0;
}

// The display format of a field, such as "(G12.6)"; false for a kind not known.
bool format_of(const FText<2>& code, int32_t width, FText<7>& format) {
  const std::string w = std::to_string(width);
  // Code "G6" with width 12 gives "(G12.6)". Code "I" with width 5 gives "(I5)", and the second
  // code character is not used.
  switch (code(1)) {
    case 'I': format = "(I" + w + ")"; return true;
    case 'A': format = "(A" + w + ")"; return true;
    case 'F':
    case 'G':
    case 'E': format = std::string("(") + code(1) + w + "." + code(2) + ")"; return true;
    default: return false;
  }
}

// A non-digit second character counts as 0 digits; DISPLAY_TEXT raises that to 1 for E and G.
int32_t digits_of(const FText<2>& code) { return (code(2) >= '0' && code(2) <= '9') ? code(2) - '0' : 0; }


// The text the last value dialog could not read, blank when it could.
FText<40> LAST_UNREADABLE;

// Edits one field with the dialog of its kind.
void edit_field(const FText<2>& code, int32_t width, int32_t row, int32_t column, std::string& text, int32_t& ivalue,
                float& rvalue, int32_t& exitCode) {
  if (code(1) == 'I') {
    GET_NEW_INTEGER_VALUE_DIALOG(ivalue, width, row, column, exitCode);
  } else if (code(1) == 'A') {
    GET_NEW_TEXT_DIALOG(text, width, row, column, exitCode);
  } else {
    GET_NEW_REAL_VALUE_DIALOG(rvalue, width, row, column, code, exitCode);
  }
}

// Rubs the field out and writes its text in blue, and keeps its screen button current.
void show_field(int32_t row, int32_t column, int32_t width, const std::string& shown, int32_t buttonNumber) {
  // The field is erased over its full width first, so a shorter new value leaves none of the old
  // characters behind.
  TS::QCURPOS(row, column);
  TS::QERASETEXT(width);
  TEXT_MENUS::CURPOS(row, column);
  TEXT_MENUS::TEXT_BLUE(shown, width);
  // With buttonNumber 0 (a field without a button) only the text is redrawn. Otherwise the screen
  // button also takes the new text, length and caption box, so later clicks match what is shown.
  if (buttonNumber >= 1 && buttonNumber <= SCREENBUTTON_COUNT) {
    store(SCREENBUTTON(buttonNumber), FText<80>(shown), row, column);
    add_cell_caption(SCREENBUTTON(buttonNumber), FIELD_KIND, buttonNumber);
  }
}

}  // namespace

//----------------------------------------------------------------------------
// Buttons
//----------------------------------------------------------------------------

void STRINGLENGTH80(const FText<80>& text, int32_t& length) { length = text.len_trim(); }

// Must come before a new set of MAKE_TEXT_BUTTON calls; otherwise new buttons are checked for
// overlap and numbered after the old ones.
void START_TEXT_BUTTON_MENU() {
  BUTTON_COUNT = 0;
  BUTTON.fill(TEXT_BUTTON{});
  WINDOW_SYSTEM::FORGET_CAPTIONS(TEXT_BUTTON_KIND);
}

void MAKE_TEXT_BUTTON(const FText<80>& caption, int32_t row, int32_t column, int32_t& number, int32_t action,
                      int32_t index) {
  int32_t clash = 0;
  number = 0;
  // On overlap the count is unchanged and number stays 0.
  if (!add_button(BUTTON.data(), BUTTON_COUNT, caption, row, column, clash)) {
    return table_fault("Fatal error in MAKE_TEXT_BUTTON: buttons overlap.");
  }
  // add_button has already raised the count, so a table already holding MAX_TEXT_BUTTONS takes the
  // count back here.
  if (BUTTON_COUNT > MAX_TEXT_BUTTONS) {
    --BUTTON_COUNT;
    return table_fault("Fatal error in MAKE TEXT BUTTON: too many buttons");
  }
  // Buttons are numbered from 1 in the order they are made, which is the number WHICH_BUTTON
  // returns.
  number = BUTTON_COUNT;
  TEXT_BUTTON& b = BUTTON(number);
  store(b, caption, row, column);
  b.ACTION = action;
  b.ACTION_INDEX = index;
  TEK613::LCBAR(1);
  draw_caption(b, 1);
  TEK613::LCBAR(7);
  add_cell_caption(b, TEXT_BUTTON_KIND, number);
}

void CREATE_TEXT_LIST_MENU(int32_t row, int32_t step, int32_t column, const LEGEND_LIST& legends,
                           const ACTION_LIST& actions) {
  THE_QMOUSE::SET_BUTTONS_ONLY_MOUSE_MESSAGE();
  START_TEXT_BUTTON_MENU();
  // The starting row must be between 0 and 25.
  if (row > 25 || row < 0) return table_fault("ERROR #3 IN CREATE_TEXT_LIST_MENU");
  // Starting one step back lets the loop add step before each button: row 5 with step 2 puts the
  // buttons on rows 5, 7, 9 and so on.
  int32_t r = row - step;
  for (int32_t i = 1; i <= 10; ++i) {
    // The list ends at its first blank legend, or after 10 entries.
    if (legends(i).is_blank()) break;
    r += step;
    // For example, row 2 with step -1 reaches row 0 at the third button.
    if (r == 0) return table_fault("Fatal error in CREATE_TEXT_LIST_MENU: IROW is zero");
    int32_t number = 0;
    MAKE_TEXT_BUTTON(legends(i), r, column, number, actions(i));
  }
}

void WHICH_BUTTON(int32_t& number, int32_t row, int32_t column) { number = hit(BUTTON.data(), BUTTON_COUNT, row, column); }

// A cell on no button gives action 0 and index 0.
void WHICH_ACTION(int32_t& action, int32_t& index, int32_t row, int32_t column) {
  const int32_t number = hit(BUTTON.data(), BUTTON_COUNT, row, column);
  action = number == 0 ? 0 : BUTTON(number).ACTION;
  index = number == 0 ? 0 : BUTTON(number).ACTION_INDEX;
}

int32_t ACTION_AT(int32_t row, int32_t column) {
  int32_t action = 0, index = 0;
  WHICH_ACTION(action, index, row, column);
  return action;
}

// When the table has buttons, every caption is redrawn in the given colour. When it is empty, the
// bottom label rows 24 and 25 are drawn instead, ten labels 8 columns apart (label 3 starts at
// column 17), and only for codes 1 and 7.
void DRAW_BUTTON_LIST(int32_t code) {
  if (BUTTON_COUNT > 0) {
    for (int32_t i = 1; i <= BUTTON_COUNT; ++i) draw_caption(BUTTON(i), code);
    return;
  }
  if (code != 1 && code != 7) return;
  for (int32_t i = 1; i <= 10; ++i) {
    TEXT_BUTTON label;
    label.COLUMN = 8 * i - 7;
    label.ROW = 24;
    label.CAPTION = BOTTOMLABEL1(i).view();
    draw_caption(label, code);
    label.ROW = 25;
    label.CAPTION = BOTTOMLABEL2(i).view();
    draw_caption(label, code);
  }
}

// Must come before a new set of MAKE_SCREEN_BUTTON calls, as START_TEXT_BUTTON_MENU does for
// action buttons.
void START_SCREEN_BUTTON_MENU() {
  SCREENBUTTON_COUNT = 0;
  SCREENBUTTON.fill(TEXT_BUTTON{});
  WINDOW_SYSTEM::FORGET_CAPTIONS(FIELD_KIND);
}

void MAKE_SCREEN_BUTTON(const FText<80>& caption, int32_t row, int32_t column, int32_t& number, int32_t kind) {
  int32_t clash = 0;
  number = 0;
  if (!add_button(SCREENBUTTON.data(), SCREENBUTTON_COUNT, caption, row, column, clash)) {
    // The message gives the number of the overlapping field, three characters wide.
    return table_fault(" Fatal error in MAKE_SCREEN_BUTTON: buttons overlap; I=" + EF::I(clash, 3));
  }
  if (SCREENBUTTON_COUNT > MAX_SCREEN_BUTTONS) {
    --SCREENBUTTON_COUNT;
    return table_fault("Fatal error in MAKE SCREEN BUTTON: too many buttons");
  }
  number = SCREENBUTTON_COUNT;
  TEXT_BUTTON& b = SCREENBUTTON(number);
  store(b, caption, row, column);
  TEK613::LCBAR(1);
  // Kind 1 draws in red and any other kind in blue; the forms pass 2, so their fields are blue.
  draw_caption(b, kind == 1 ? 1 : 4);
  TEK613::LCBAR(7);
  add_cell_caption(b, FIELD_KIND, number);
}

void GET_SCREEN_BUTTON_PRESS(int32_t& number, int32_t& row, int32_t& column) {
  // row and column return the clicked cell even when it is on no field, so the caller can act on
  // that click.
  THE_QMOUSE::QMOUSE_TEXT(row, column);
  number = hit(SCREENBUTTON.data(), SCREENBUTTON_COUNT, row, column);
}

//----------------------------------------------------------------------------
// Forms
//----------------------------------------------------------------------------

std::string DISPLAY_TEXT(const FText<2>& code, int32_t width, int32_t ivalue, float rvalue, std::string_view text) {
  // Any code other than I, A, F or E is shown as G. E and G get at least one digit, while F may
  // have none.
  switch (code(1)) {
    case 'I': return EF::I(ivalue, width);
    case 'A': return EF::READ_A(text, width);
    case 'F': return EF::F(rvalue, width, digits_of(code));
    case 'E': return EF::E(rvalue, width, std::max(digits_of(code), 1));
    default: return EF::G(rvalue, width, std::max(digits_of(code), 1));
  }
}

// The field arrays all have n entries, with field i at index i-1. Text fields live in FLDDAT from
// IFPOS for IFLEN characters, numbers live in IFVAL or FVAL, and IFMT picks each field's code from
// FMT. The routine returns when a click misses every field, leaving that cell in row and column.
void MANY_FIELDS_TEXT_MENU(int32_t& row, int32_t& column, int32_t n, std::string& FLDDAT, int32_t lengthFlddat,
                           const int32_t* IFROW, const int32_t* IFCOL, const int32_t* IFLEN, const int32_t* IFPOS,
                           const bool* FPROT, const int32_t* IFMT, const FText<2>* FMT, int32_t nfmt,
                           int32_t* IFVAL, float* FVAL) {
  THE_QMOUSE::SET_BUTTONS_AND_FIELDS_MOUSE_MESSAGE();
  if (n > MAX_SCREEN_BUTTONS) return form_fault("Fatal error #1 in MANY FIELDS TEXT MENU- too many fields");
  // FLDDAT is padded with blanks up to lengthFlddat, so slices inside that length exist.
  if (static_cast<int32_t>(FLDDAT.size()) < lengthFlddat) FLDDAT.resize(static_cast<size_t>(lengthFlddat), ' ');
  auto code_of = [&](int32_t i) -> FText<2> {
    const int32_t k = IFMT[i - 1];
    // An IFMT outside 1 to nfmt gives the code "? ". format_of rejects that code, so the form
    // stops with error #2 before anything is drawn.
    return (k >= 1 && k <= nfmt) ? FMT[k - 1] : FText<2>("? ");
  };
  // A text field is a slice of FLDDAT.
  auto slice_of = [&](int32_t i) -> std::string {
    // An IFPOS below 1 is read as 1. A slice that starts past the end of FLDDAT is empty, and
    // substr shortens one that runs past the end.
    const size_t start = static_cast<size_t>(std::max(IFPOS[i - 1], 1) - 1);
    return start < FLDDAT.size() ? FLDDAT.substr(start, static_cast<size_t>(IFLEN[i - 1])) : std::string();
  };
  auto shown = [&](int32_t i) {
    return DISPLAY_TEXT(code_of(i), IFLEN[i - 1], IFVAL[i - 1], FVAL[i - 1], slice_of(i));
  };
  for (int32_t i = 1; i <= n; ++i) {
    if (!format_of(code_of(i), IFLEN[i - 1], FORMATFIELD(i))) {
      return form_fault("Fatal error #2 in MANY_FIELDS_TEXT_MENU Field: " + EF::I(i, 3) + "  format: " +
                 std::string(code_of(i).view()));
    }
  }
  for (int32_t i = 1; i <= n; ++i) {
    // Protected fields are drawn as plain text before the screen-button table is reset, and they
    // never become buttons.
    if (!FPROT[i - 1]) continue;
    TEXT_MENUS::CURPOS(IFROW[i - 1], IFCOL[i - 1]);
    TEXT_MENUS::TEXT(shown(i), IFLEN[i - 1]);
  }
  START_SCREEN_BUTTON_MENU();
  // BUTTON_TO_FIELD maps a screen button number to its field, with 0 marking no field.
  BUTTON_TO_FIELD.fill(0);
  UNREADABLE.fill(FText<40>());
  for (int32_t i = 1; i <= n; ++i) {
    if (FPROT[i - 1]) continue;
    int32_t number = 0;
    MAKE_SCREEN_BUTTON(FText<80>(shown(i)), IFROW[i - 1], IFCOL[i - 1], number, 2);
    BUTTON_TO_FIELD(number) = i;
  }
  // Reverses that map by a linear search, giving 0 for a field without a button.
  auto button_of = [&](int32_t field) {
    for (int32_t b = 1; b <= SCREENBUTTON_COUNT; ++b) {
      if (BUTTON_TO_FIELD(b) == field) return b;
    }
    return 0;
  };
  for (;;) {
    int32_t number = 0;
    GET_SCREEN_BUTTON_PRESS(number, row, column);
    // A click outside every field ends the form and leaves the cell in row and column.
    if (number == 0) return;
    int32_t i = BUTTON_TO_FIELD(number);
    if (i == 0) return form_fault("Fatal error getting a screen button press");
    // The action buttons, or the bottom labels, go black while a field is edited and red again
    // afterwards.
    DRAW_BUTTON_LIST(7);
    for (;;) {
      THE_QMOUSE::SET_KEYBOARD_MESSAGE("Type a new value and finish with the <enter> key, in ");
      // A text field starts from its slice of FLDDAT, while the number dialogs work directly on
      // IFVAL or FVAL.
      std::string text = slice_of(i);
      int32_t exitCode = 0;
      edit_field(code_of(i), IFLEN[i - 1], IFROW[i - 1], IFCOL[i - 1], text, IFVAL[i - 1], FVAL[i - 1], exitCode);
      // The unreadable text from the last dialog is copied for this field after each edit.
      UNREADABLE(i) = LAST_UNREADABLE;
      if (code_of(i)(1) == 'A') {
        // The edited text is written back over the field's own IFLEN characters in FLDDAT.
        FLDDAT.replace(static_cast<size_t>(IFPOS[i - 1] - 1), static_cast<size_t>(IFLEN[i - 1]),
                       EF::READ_A(text, IFLEN[i - 1]));
      }
      THE_QMOUSE::SET_DEFAULT_KEYBOARD_MESSAGE();
      show_field(IFROW[i - 1], IFCOL[i - 1], IFLEN[i - 1], shown(i), button_of(i));
      // Enter ends editing. Tab or Down (1) and Up (-1) move straight into another field without a
      // click.
      if (exitCode == 0) break;
      // The next (or previous) field that can be changed, round the form.
      int32_t next = i;
      do {
        // With n = 4, moving forward from field 4 gives field 1 and moving back from field 1 gives
        // field 4. Protected fields are skipped, and when every other field is protected the
        // search stops back at i.
        next = exitCode == 1 ? (next % n) + 1 : (next == 1 ? n : next - 1);
      } while (FPROT[next - 1] && next != i);
      i = next;
    }
    DRAW_BUTTON_LIST(1);
  }
}

// A form with one field: the field is the only screen button, and the menu keeps editing it until
// a click lands elsewhere, then returns that cell.
void ONE_FIELD_TEXT_MENU(int32_t& row, int32_t& column, std::string& text, int32_t width, const FText<2>& code,
                         int32_t fieldRow, int32_t fieldColumn, int32_t& ivalue, float& rvalue) {
  THE_QMOUSE::SET_BUTTONS_AND_FIELDS_MOUSE_MESSAGE();
  const char kind = code(1);
  if (kind != 'I' && kind != 'F' && kind != 'G' && kind != 'A') return form_fault("Fatal error in ONE_FIELD_TEXT_MENU");
  // An integer field is limited to a width of 99.
  if (kind == 'I' && width > 99) return form_fault("Fatal error in ONE FIELD TEXT MENU");
  text = EF::READ_A(text, width);
  // A blank text field shows a placeholder, because an all-blank caption has length 0 and no click
  // could hit it: "(blank)" for width 7 or more, "blank" for width 6, "X" below that. The
  // placeholder stays in text unless it is edited.
  if (kind == 'A' && TEXTS::IS_BLANK(text)) {
    text = EF::READ_A(width >= 7 ? "(blank)" : (width == 6 ? "blank" : "X"), width);
  }
  format_of(code, width, FORMATFIELD(1));
  START_SCREEN_BUTTON_MENU();
  BUTTON_TO_FIELD.fill(0);
  UNREADABLE.fill(FText<40>());
  int32_t number = 0;
  MAKE_SCREEN_BUTTON(FText<80>(DISPLAY_TEXT(code, width, ivalue, rvalue, text)), fieldRow, fieldColumn, number, 2);
  BUTTON_TO_FIELD(number) = 1;
  for (;;) {
    int32_t hitNumber = 0;
    GET_SCREEN_BUTTON_PRESS(hitNumber, row, column);
    if (hitNumber == 0) return;
    DRAW_BUTTON_LIST(7);
    THE_QMOUSE::SET_KEYBOARD_MESSAGE("Type a new value then type <enter> to finish, in ");
    int32_t exitCode = 0;
    edit_field(code, width, fieldRow, fieldColumn, text, ivalue, rvalue, exitCode);
    UNREADABLE(1) = LAST_UNREADABLE;
    THE_QMOUSE::SET_DEFAULT_KEYBOARD_MESSAGE();
    show_field(fieldRow, fieldColumn, width, DISPLAY_TEXT(code, width, ivalue, rvalue, text), number);
    DRAW_BUTTON_LIST(1);
  }
}

// With width 6, "  ab  " becomes "ab" padded to width, with length 2; an all-blank text gives
// length 0.
void LEFTJUSTIFY(std::string& text, int32_t width, int32_t& length) {
  text = EF::READ_A(text, width);
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    length = 0;
    return;
  }
  text = EF::READ_A(text.substr(first), width);
  length = static_cast<int32_t>(text.find_last_not_of(' ') + 1);
}

void GET_NEW_TEXT_DIALOG(std::string& text, int32_t width, int32_t row, int32_t column, int32_t& exitCode) {
  text = EF::READ_A(text, width);
  ONEFIELD(row, column, width, text, exitCode);
}

void GET_NEW_INTEGER_VALUE_DIALOG(int32_t& value, int32_t width, int32_t row, int32_t column, int32_t& exitCode) {
  // The current value is shown left-justified as the starting text.
  std::string text = EF::I(value, width);
  int32_t length = 0;
  LEFTJUSTIFY(text, width, length);
  LAST_UNREADABLE = "";
  ONEFIELD(row, column, width, text, exitCode);
  // A field left blank keeps the value and records nothing as unreadable.
  if (TEXTS::IS_BLANK(text)) return;
  // Text that is no integer leaves the value as it was.
  if (!EF::READ_FREE(text, &value, 1)) LAST_UNREADABLE = TEXTS::TRIMMED(text);
}

void GET_NEW_REAL_VALUE_DIALOG(float& value, int32_t width, int32_t row, int32_t column, const FText<2>& code,
                               int32_t& exitCode) {
  // The value is shown in the field's own display format before editing.
  std::string text = DISPLAY_TEXT(code, width, 0, value, "");
  int32_t length = 0;
  LEFTJUSTIFY(text, width, length);
  LAST_UNREADABLE = "";
  ONEFIELD(row, column, width, text, exitCode);
  if (TEXTS::IS_BLANK(text)) return;
  if (!EF::READ_FREE(text, &value, 1)) LAST_UNREADABLE = TEXTS::TRIMMED(text);
}

// Edits text in place over width cells starting at row and column. It returns on Enter (exitCode
// 0), Tab or Down (1), or Up (-1), and each edit below keeps the text's length.
void ONEFIELD(int32_t row, int32_t column, int32_t width, std::string& text, int32_t& exitCode) {
  text = EF::READ_A(text, width);
  auto cell = [&](int32_t p, bool cursor) {
    // The cursor p runs from 1 to width + 1; width + 1 is the place just after a full field.
    if (p > width) {
      // Past the end: an underscore just after the field.
      if (column + width <= 80) {
        if (cursor) {
          TS::OVER_WRITE_ONE_CHAR(row, column + width, '_');
        } else {
          TS::OVER_WRITE_ONE_CHAR(row, column + width, ' ');
        }
      }
      return;
    }
    const char c = text[static_cast<size_t>(p - 1)];
    if (cursor) {
      TS::OVER_WRITE_ONE_CHAR(row, column + p - 1, c);
    } else {
      TS::WRITE_ONE_ICHAR(row, column + p - 1, c);
    }
  };
  int32_t p = 1;
  // The whole field is drawn with the cursor on its first cell.
  for (int32_t k = 1; k <= width; ++k) cell(k, k == p);
  // The window is told where the user types while the keys are read (a browser on a phone
  // shows its keyboard), and that no one types once the field is left.
  // In the grid's pixels at the window's size when asked (it can change while keys are read).
  struct TYPING {
    // The constructor registers the field's box and the destructor clears it, so every return from
    // the key loop clears it.
    explicit TYPING(std::function<WINDOW_SYSTEM::Box()> field) { WINDOW_SYSTEM::SET_TYPING_FIELD(std::move(field)); }
    ~TYPING() { WINDOW_SYSTEM::SET_TYPING_FIELD(WINDOW_SYSTEM::Box{}); }
  } typing([row, column, width]() -> WINDOW_SYSTEM::Box {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    TS::FIND_TEXT_COORDINATES(row, column, left, top);
    TS::FIND_TEXT_COORDINATES(row, column + width - 1, right, bottom);
    return {left, top, right + TS::COLUMN_WIDTH - 1, top + TS::ROW_HEIGHT - 1};
  });
  // Until an editing key is pressed, the first character typed starts the field afresh.
  bool fresh = true;
  for (;;) {
    int32_t key = 0;
    THE_QSCREEN::QGET_ASCII_OR_FXN(key);
    // The close request stops the program here, as it does in the message pages.
    if (key == WINDOW_SYSTEM::CLOSE_REQUEST) PROGRAM_STOP::ORDERLY();
    const int32_t old = p;
    if (key == WINDOW_SYSTEM::KEY_ENTER) {
      exitCode = 0;
      return;
    }
    if (key == WINDOW_SYSTEM::KEY_TAB || key == WINDOW_SYSTEM::KEY_DOWN) {
      exitCode = 1;
      return;
    }
    if (key == WINDOW_SYSTEM::KEY_UP) {
      exitCode = -1;
      return;
    }
    const bool editing = key == WINDOW_SYSTEM::KEY_LEFT || key == WINDOW_SYSTEM::KEY_RIGHT ||
                         key == WINDOW_SYSTEM::KEY_HOME || key == WINDOW_SYSTEM::KEY_END ||
                         key == WINDOW_SYSTEM::KEY_BACKSPACE || key == WINDOW_SYSTEM::KEY_DELETE;
    // Keys that do not edit and are outside 0 to 128 are ignored.
    if (!editing && (key > 128 || key < 0)) continue;
    if (editing) {
      fresh = false;
    } else if (fresh) {
      fresh = false;
      text.assign(static_cast<size_t>(width), ' ');
      p = 1;
      for (int32_t k = 1; k <= width; ++k) cell(k, false);
    }
    if (key == WINDOW_SYSTEM::KEY_LEFT) {
      if (p >= 2) --p;
    } else if (key == WINDOW_SYSTEM::KEY_RIGHT) {
      if (p <= width) ++p;
    } else if (key == WINDOW_SYSTEM::KEY_HOME) {
      p = 1;
    } else if (key == WINDOW_SYSTEM::KEY_END) {
      const size_t last = text.find_last_not_of(' ');
      // With width 4 and text "ab  ", End gives p = 3; a full field gives width + 1.
      p = last == std::string::npos ? 1 : std::min(static_cast<int32_t>(last) + 2, width + 1);
    } else if (key == WINDOW_SYSTEM::KEY_BACKSPACE) {
      // Backspace blanks the character before the cursor and does not close up the rest.
      if (p >= 2) {
        --p;
        text[static_cast<size_t>(p - 1)] = ' ';
      }
    } else if (key == WINDOW_SYSTEM::KEY_DELETE) {
      // The characters after the cursor close up; the field keeps its width.
      if (p <= width) {
        text.erase(static_cast<size_t>(p - 1), 1);
        text.push_back(' ');
        for (int32_t k = p; k <= width; ++k) cell(k, false);
      }
    } else if (p <= width) {
      text[static_cast<size_t>(p - 1)] = static_cast<char>(key);
      ++p;
    } else {
      // Field full: the text scrolls left and the new character takes the last place.
      text.erase(0, 1);
      text.push_back(static_cast<char>(key));
      for (int32_t k = 1; k <= width; ++k) cell(k, false);
    }
    // After a change to one character, only the old and new cursor cells are redrawn.
    cell(old, false);
    cell(p, true);
  }
}

}  // namespace TEXT_BUTTON_MENU
