// The schematic: junction positions laid out from the topology and the line lengths,
// and the drawing of generator, lines, stubs, terminals and loads in plot units.
// Every line is two conductors WIRE_GAP apart; YJXN is the lower conductor. Lines of
// kind 1 run at the generator's height; a stub rises at 35 degrees.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/circuit.h"
#include "support/complex.h"
#include "support/farray.h"
#include "support/ftext.h"

namespace CIRCUIT_GRAPHICS_CLASS {

//----------------------------------------------------------------------------
// Module state
//----------------------------------------------------------------------------

inline FArray<float, TL_SOLVER_CLASS::MAX_JUNCTIONS> XJXN, YJXN;  // lower conductor at each junction
inline float STUB_ANGLE = 0.61086524f;  // 35 degrees
inline float X_SCALE = 1.0f;            // plot units per metre
inline float LEAD_LENGTH = 150.0f;
inline float SOURCE_RADIUS = 75.0f;
inline float WIRE_GAP = 450.0f;
inline float TERMINAL_RADIUS = 15.0f;
inline float XLEFT = -1750.0f, XRIGHT = 1750.0f;
inline float YBOTTOM = -1200.0f;
inline float YMAIN = -100.0f;  // set by the caller before drawing
// The height above the upper conductor that every page showing the schematic keeps
// free for the stubs: a circuit whose tallest stub would rise higher is drawn smaller,
// at one size on every page (its pages never shrink it on their own).
inline constexpr float STUB_ROOM = 400.0f;
// The schematic's size against the full width the layout gives it: below 1 for tall
// stubs (set by the layout from the circuit alone).
inline float DRAWING_SCALE = 1.0f;

// How a load is drawn: below DRAWN_SHORT_OHMS a wire, above DRAWN_OPEN_OHMS only its
// label (an open end), else an impedance box. Coarser than the solver's short limit of
// 1e-6 ohm, so that a load the eye reads as a short is drawn as one.
inline constexpr double DRAWN_SHORT_OHMS = 0.0001;
inline constexpr double DRAWN_OPEN_OHMS = 99999.0;

// A line or load number as its labels write it: one digit up to 9, two from 10.
std::string NUMBER_TEXT(int32_t n);
// A label of the drawing at the first of its places (pen positions) whose box keeps a
// margin clear of everything the page has drawn so far, or at the first place when
// none does: a label stands beside what it names, never struck by a conductor.
void PLACE_DRAWING_LABEL(int32_t size, const std::string& text, const std::vector<std::pair<float, float>>& places);
// The width (from the pen) and height of a label's box.
void LABEL_SIZE(int32_t size, const std::string& text, float& w, float& h);
// A junction's label (a port's name) at the place given when nothing strikes it there,
// else at the nearest place beside one of the junction's two terminals (left, right,
// above or below it, or between the conductors) that is clear.
void PLACE_JUNCTION_LABEL(int32_t size, const std::string& text, int32_t junction, float x, float y);

//----------------------------------------------------------------------------
// Layout
//----------------------------------------------------------------------------

void INITIALIZE_TL_DRAWING_CLASS();
// Lays the junctions out from the model and YMAIN and draws their terminals; false, with
// its message shown, for a topology that cannot be laid out.
bool SET_TERMINAL_POSITIONS();

enum class LAYOUT_FAULT { NONE, INTERCONNECTION, PATH_TOO_LONG, UNPLACED_JUNCTION };
// The layout of SET_TERMINAL_POSITIONS without drawing or messages: XJXN, YJXN, X_SCALE
// and WIRE_GAP, or the fault that stops it (junction := the one not placed).
LAYOUT_FAULT LAYOUT_JUNCTIONS(int32_t& junction);
// True when the circuit can be laid out and every line has two distinct drawn ends.
bool DRAWABLE();
// Sum of the horizontal extents of the stubs among lines 1..N-1.
void ADD_LENGTHS(int32_t N, float& TOTAL);
// The junction a line leaves from and the one it arrives at (ascending scan, last match).
void LINE_ENDS(int32_t line, int32_t& near, int32_t& far);

//----------------------------------------------------------------------------
// Drawing
//----------------------------------------------------------------------------

// Layout, generator, lines (numbered when NUMBERING is 1) and loads.
void DRAW_THE_CIRCUIT(int32_t NUMBERING);
// The layout alone: XJXN and YJXN, where a page's captions stand, before anything is
// drawn.
void LAY_OUT_THE_CIRCUIT();
void DRAW_TERMINALS(float X, float Y);
void HRESISTOR(float X, float LEN, float Y);
void DRAW_SOURCE();
// The lines' conductors (and their numbers when NUMBERING is 1).
void DRAW_LINES(int32_t NUMBERING);
// Each line's number "#n" beside it where no conductor strikes it.
void DRAW_LINE_NUMBERS();
// The places of one button per line, "Line #n", in a row at y in numeric order, each
// centred under its line as near as that order allows; a second row, 100 lower, takes
// those that do not fit. Returns the number of rows.
int32_t LINE_BUTTON_ROW(float y, std::vector<std::pair<float, float>>& places);
void DRAW_LOADS();
void DRAW_IMPEDANCE(float X, float Y, int32_t ILOAD);
void WRITE_IMPEDANCE_NUMBER(float X, float Y, int32_t ILOAD);
// "Frequency=" F12.5 " MHz." (or GHz), size 8, colour 7.
void WRITE_THE_FREQUENCY(float X, float Y);
// The same at (X, Y) when that place is free, else at the free place nearest to it above
// the main line (tall stubs may stand where a page puts it).
void PLACE_THE_FREQUENCY(float X, float Y);
// "Impedance = a+jb ohms" or "Admittance = g+jb milliSiemens", size 8.
void WRITE_Z(cplx Z, float X, float Y);
// The text WRITE_Z writes.
FText<80> Z_TEXT(cplx Z);
void WRITE_GAMMA(float X, float Y);

}  // namespace CIRCUIT_GRAPHICS_CLASS
