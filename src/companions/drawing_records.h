// Drawing files read back: the records of a recorded picture, drawn again through the
// plot layer, or written as SVG (one path per polyline, one text element per text).
//   record  columns (1-based)                               meaning
//   LI      x1 y1 x2 y2 style, free form after "LI"         a stroke, plot units
//   CH      x 4-8, y 10-14, size 16-17, "S" 19, dir 21,     a text from (x, y), size and
//           text from 23                                    direction of the stroke font
//   SC      "SC BAR" colour                                 colour index 0..15
//   CI      cx cy sx sy fx fy, free form after "CI"         an arc from start to end
//   CM      anything                                        comment, page start and end
// Coordinates are plot units before the aspect factor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace DRAWING_RECORDS {

//----------------------------------------------------------------------------
// Types
//----------------------------------------------------------------------------

struct Record {
  enum Kind : int32_t { LINE, TEXT, COLOUR, CIRCLE } kind = LINE;
  int32_t v[6] = {0, 0, 0, 0, 0, 0};  // LINE x1 y1 x2 y2; TEXT x y; COLOUR index; CIRCLE 6 values
  int32_t size = 0, direction = 0;    // TEXT
  std::string text;                   // TEXT, as recorded (padded)
};

struct Drawing {
  std::vector<Record> records;
};

// Limits of what a drawing file may hold.
inline constexpr int32_t COORDINATE_LIMIT = 100000;
inline constexpr size_t MAX_RECORDS = 2000000;

//----------------------------------------------------------------------------
// Operations
//----------------------------------------------------------------------------

// Reads the records of a drawing file's text; false with a message naming `name` and
// the line when a record is malformed or out of range.
bool READ(std::string_view text, const std::string& name, Drawing& d, std::string& error);
// The same from a file; a missing or empty file is an error too.
bool READ_FILE(const std::string& path, Drawing& d, std::string& error);
// Draws the records on the current graphics page through the plot layer.
void REPLAY(const Drawing& d);
// The picture as SVG text: plot units on a white page of the standard screen, the
// vertical coordinates times the aspect factor.
std::string SVG(const Drawing& d, float aspect);
// Writes SVG(d, aspect) to path; false with a message when it cannot be written.
bool WRITE_SVG(const Drawing& d, float aspect, const std::string& path, std::string& error);

// Records drawn while a page is made, captured in memory rather than a drawing file.
void START_MEMORY_RECORDING();
// Ends the capture and reads what was recorded (its text too, when asked).
Drawing STOP_MEMORY_RECORDING(std::string* text = nullptr);

}  // namespace DRAWING_RECORDS
