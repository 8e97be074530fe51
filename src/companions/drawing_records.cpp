/*
 * Turns drawing-file text into Records and back into pictures. READ parses line by line and skips
 * CM comments. REPLAY hands each record to the TEK613 and SHAPES calls that draw it, and SVG
 * writes the same records as XML, with y flipped and scaled by the aspect factor.
 * START_MEMORY_RECORDING points TEK613's drawing file at an in-memory stream, saving the previous
 * file and recording flag. STOP_MEMORY_RECORDING closes that stream, parses its text with READ and
 * restores the saved values. The two go as a pair, START first, since the stream and the saved
 * values live in file-scope variables.
 */
#include "companions/drawing_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "companions/companion_files.h"
#include "screen/plot/shapes.h"
#include "screen/plot/tek613.h"
#include "screen/window/the_qscreen.h"
#include "support/complex.h"
#include "support/texts.h"
#include "support/whole_file.h"

namespace DRAWING_RECORDS {

namespace {


using COMPANION_FILES::Field;

// The writer's fields: "LI " and "CI " then integers as I5 and a blank; "SC BAR  " I2
// (read from column 7); "CH " x, y as I5 and a blank, the size I2, " S ", direction I1.
constexpr Field I5_FIELDS[6] = {{4, 5}, {10, 5}, {16, 5}, {22, 5}, {28, 5}, {34, 5}};
// The four LI coordinates, then the style field at column 27; READ reads it into v[4] but keeps
// only the coordinates.
constexpr Field LI_STYLE_FIELDS[5] = {{4, 5}, {10, 5}, {16, 5}, {22, 5}, {27, 0}};
// One field at column 7, just after the six characters of "SC BAR": the colour number.
constexpr Field SC_FIELDS[1] = {{7, 0}};
// The CH columns of the header: x at 4-8, y at 10-14, size at 16-17, direction at 21. READ checks
// the S at column 19 separately.
constexpr Field CH_FIELDS[4] = {{4, 5}, {10, 5}, {16, 2}, {21, 1}};

// True when each of the first n values lies in -COORDINATE_LIMIT..COORDINATE_LIMIT, ends included:
// 100000 passes, 100001 fails. READ checks 4 values for a stroke, 6 for a circle, and only x and y
// for a text.
bool within(const int32_t* v, int32_t n) {
  for (int32_t k = 0; k < n; ++k) {
    if (v[k] < -COORDINATE_LIMIT || v[k] > COORDINATE_LIMIT) return false;
  }
  return true;
}

// A palette index as an SVG colour: "#" and six upper-case hex digits of PALETTE_RGB(index).
std::string colour_text(int32_t index) {
  char s[8];
  std::snprintf(s, sizeof s, "#%06X", THE_QSCREEN::PALETTE_RGB(index));
  return s;
}

// A number for SVG text, with one decimal and no trailing ".0": 12.0 gives "12" and 2.5 gives
// "2.5". A small negative such as -0.04 prints "-0.0", loses its ".0" and is then written "0".
// Y(0) meets this too, since -aspect * 0 is -0.
std::string number(float v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.1f", static_cast<double>(v));
  std::string t = s;
  if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0) t.resize(t.size() - 2);
  return t == "-0" ? "0" : t;
}

// Escapes text for SVG content and attributes. The five markup characters become entities, and
// bytes below 0x20, tab and newline included, become blanks. Bytes from 0x80 up pass unchanged, so
// UTF-8 stays whole.
std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // Control characters have no place in XML text.
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        break;
    }
  }
  return out;
}

// The arc of a circle record: radius, start angle and the anticlockwise sweep, radians.
void arc_of(const int32_t* v, float& r, float& start, float& sweep) {
  // v[0], v[1] are the centre, v[2], v[3] the start point and v[4], v[5] the end point. The radius
  // is measured to the start point; the end point gives only a direction.
  const float cx = static_cast<float>(v[0]), cy = static_cast<float>(v[1]);
  r = std::hypot(static_cast<float>(v[2]) - cx, static_cast<float>(v[3]) - cy);
  start = std::atan2(static_cast<float>(v[3]) - cy, static_cast<float>(v[2]) - cx);
  const float end = std::atan2(static_cast<float>(v[5]) - cy, static_cast<float>(v[4]) - cx);
  // The sweep is wrapped into 0..2π. For example, a start at angle π/2 and an end at 0 give -π/2,
  // which becomes 3π/2: three quarters of a turn anticlockwise.
  sweep = end - start;
  while (sweep < 0.0f) sweep += 2.0f * PI;
  // SVG uses the same 0.0314 tolerance to choose between an ellipse and an arc path.
  if (sweep < 0.0314f) sweep = 2.0f * PI;  // an end on the start: the whole circle
}

// These hold the open in-memory stream, the buffer and size that open_memstream fills in, and
// TEK613's recording flag and drawing file from before START_MEMORY_RECORDING.
// STOP_MEMORY_RECORDING resets all of them.
std::FILE* MEMORY = nullptr;
char* MEMORY_TEXT = nullptr;
size_t MEMORY_SIZE = 0;
int32_t SAVED_RECORDING = 0;
std::FILE* SAVED_FILE = nullptr;

}  // namespace

//----------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------

bool READ(std::string_view text, const std::string& name, Drawing& d, std::string& error) {
  // Records are cleared first. On a failure, d keeps the records read before the bad line, and
  // error holds the message.
  d.records.clear();
  std::istringstream in{std::string(text)};
  // Counts every line from 1, blank ones too, so messages name the line as an editor shows it.
  int32_t lineNumber = 0;
  auto fail = [&](const std::string& why) {
    error = "The drawing file " + name + ", line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    // A carriage return from a CRLF file would otherwise end up in the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (TEXTS::IS_BLANK(line)) continue;
    // This check comes before the CM skip, so once MAX_RECORDS records are held, even a comment
    // line ends the read with this message.
    if (d.records.size() >= MAX_RECORDS) return fail("more than " + std::to_string(MAX_RECORDS) + " records.");
    // The first two characters. A one-character line gives a one-character code, which no branch
    // matches.
    const std::string code = line.substr(0, 2);
    Record r;
    if (code == "CM") continue;
    if (code == "LI") {
      int32_t v[5];
      if (!COMPANION_FILES::FIELD_INTEGERS(line, LI_STYLE_FIELDS, v, 5)) {
        return fail("a stroke needs four whole numbers and a style.");
      }
      if (!within(v, 4)) return fail("a coordinate is out of range.");
      r.kind = Record::LINE;
      for (int32_t k = 0; k < 4; ++k) r.v[k] = v[k];
    } else if (code == "CI") {
      if (!COMPANION_FILES::FIELD_INTEGERS(line, I5_FIELDS, r.v, 6)) return fail("a circle needs six whole numbers.");
      if (!within(r.v, 6)) return fail("a coordinate is out of range.");
      r.kind = Record::CIRCLE;
    } else if (code == "SC") {
      if (line.rfind("SC BAR", 0) != 0 || !COMPANION_FILES::FIELD_INTEGERS(line, SC_FIELDS, r.v, 1)) {
        return fail("a colour record reads \"SC BAR\" and a colour number.");
      }
      if (r.v[0] < 0 || r.v[0] > 15) return fail("the colour number is not 0 to 15.");
      r.kind = Record::COLOUR;
    } else if (code == "CH") {
      int32_t v[4];
      // A line of at least 21 characters reaches the direction in column 21 (index 20); index 18
      // is column 19, where the S must stand.
      if (line.size() < 21 || line[18] != 'S' || !COMPANION_FILES::FIELD_INTEGERS(line, CH_FIELDS, v, 4)) {
        return fail("a text record needs its position, size, \"S\" and direction in their columns.");
      }
      if (!within(v, 2)) return fail("a coordinate is out of range.");
      // The direction is not range-checked here; SVG puts any direction other than 0, 1 or 2 into
      // its downward case.
      if (v[2] < 1) return fail("the text size is below 1.");
      r.kind = Record::TEXT;
      r.v[0] = v[0];
      r.v[1] = v[1];
      r.size = v[2];
      r.direction = v[3];
      // The text starts at column 23 and keeps its trailing blanks; a line of 22 characters or
      // fewer gives an empty text.
      r.text = line.size() > 22 ? line.substr(22) : std::string();
    } else {
      return fail("\"" + COMPANION_FILES::SHOWN(code) + "\" is not a record of a drawing file.");
    }
    d.records.push_back(std::move(r));
  }
  return true;
}

// The path also serves as the name in READ's messages.
bool READ_FILE(const std::string& path, Drawing& d, std::string& error) {
  std::string text;
  if (!COMPANION_FILES::READ_TEXT(path, "drawing file", text, error)) return false;
  return READ(text, path, d, error);
}

//----------------------------------------------------------------------------
// Drawing again
//----------------------------------------------------------------------------

void REPLAY(const Drawing& d) {
  for (const Record& r : d.records) {
    switch (r.kind) {
      case Record::COLOUR: TEK613::LCBAR(r.v[0]); break;
      case Record::LINE:
        // Each stroke moves to its first point and draws to its second, even when it starts where
        // the previous one ended.
        TEK613::TEKPLOT(static_cast<float>(r.v[0]), static_cast<float>(r.v[1]));
        TEK613::TEKVECT(static_cast<float>(r.v[2]), static_cast<float>(r.v[3]));
        break;
      case Record::TEXT:
        TEK613::TEKPLOT(static_cast<float>(r.v[0]), static_cast<float>(r.v[1]));
        TEK613::TEKCHAR(r.size, r.direction, r.text, static_cast<int32_t>(r.text.size()));
        break;
      case Record::CIRCLE: {
        float f[6];
        for (int32_t k = 0; k < 6; ++k) f[k] = static_cast<float>(r.v[k]);
        SHAPES::CIRCLE(f[0], f[1], f[2], f[3], f[4], f[5]);
        break;
      }
    }
  }
}

//----------------------------------------------------------------------------
// SVG
//----------------------------------------------------------------------------

std::string SVG(const Drawing& d, float aspect) {
  using THE_QSCREEN::STD_UMAX;
  using THE_QSCREEN::STD_UMIN;
  using THE_QSCREEN::STD_VMAX;
  using THE_QSCREEN::STD_VMIN;
  // The viewBox covers the standard screen from STD_UMIN to STD_UMAX across, and from -STD_VMAX
  // down by the vertical span. The displayed size is 0.4 of those spans, and a white rectangle of
  // the same extent fills the background.
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + number(STD_UMIN) + " " + number(-STD_VMAX) + " " +
         number(STD_UMAX - STD_UMIN) + " " + number(STD_VMAX - STD_VMIN) + "\" width=\"" +
         number((STD_UMAX - STD_UMIN) * 0.4f) + "\" height=\"" + number((STD_VMAX - STD_VMIN) * 0.4f) + "\">\n";
  out += "<rect x=\"" + number(STD_UMIN) + "\" y=\"" + number(-STD_VMAX) + "\" width=\"" + number(STD_UMAX - STD_UMIN) +
         "\" height=\"" + number(STD_VMAX - STD_VMIN) + "\" fill=\"#FFFFFF\"/>\n";
  const auto X = [](float x) { return number(x); };
  // SVG's y runs down, so plot y is negated and scaled by aspect: with aspect 1, y = 100 becomes
  // -100.
  const auto Y = [aspect](float y) { return number(-aspect * y); };
  // Drawing is in colour 7 until the first COLOUR record.
  int32_t colour = 7;
  std::string path;  // the polyline being built
  int32_t penX = 0, penY = 0;
  // Writes the polyline built so far as one path in the current colour. It runs before every
  // colour change, text and circle, and once at the end, so each path has a single colour.
  auto finish = [&] {
    if (path.empty()) return;
    out += "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + colour_text(colour) +
           "\" stroke-width=\"3\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    path.clear();
  };
  for (const Record& r : d.records) {
    switch (r.kind) {
      case Record::COLOUR:
        finish();
        colour = r.v[0];
        break;
      case Record::LINE:
        // A stroke joins the current path only when it starts where the pen stopped. With aspect
        // 1, LI 0 0 10 0 then LI 10 0 10 10 give "M0 0 L10 0 L10 -10"; a following stroke from 5 5
        // starts a new path.
        if (path.empty() || r.v[0] != penX || r.v[1] != penY) {
          finish();
          path = "M" + X(float(r.v[0])) + " " + Y(float(r.v[1]));
        }
        path += " L" + X(float(r.v[2])) + " " + Y(float(r.v[3]));
        penX = r.v[2];
        penY = r.v[3];
        break;
      case Record::TEXT: {
        finish();
        // Every text has its element, a blank one too.
        const size_t last = r.text.find_last_not_of(' ');
        // shown counts the characters up to the last non-blank one; an all-blank text gives 0 and
        // an empty element.
        const size_t shown = last == std::string::npos ? 0 : last + 1;
        // The stroke font: characters 45/7 of the size apart, the first size/1.4 from the
        // pen, capitals about 5 of the size high.
        const float s = static_cast<float>(r.size), advance = s * 45.0f / 7.0f, lead = s / 1.4f;
        float x = float(r.v[0]), y = float(r.v[1]);
        int32_t rotation = 0;
        // Direction 0 reads rightwards and 1 upwards (rotate -90 on a page whose y runs down).
        // Direction 2 reads leftwards, upside down, and anything else downwards. lead moves the
        // start away from the pen along that direction.
        switch (r.direction) {
          case 0: x += lead; break;
          case 1: y += lead; rotation = -90; break;
          case 2: x -= lead; rotation = 180; break;
          default: y -= lead; rotation = 90; break;
        }
        out += "<text x=\"" + X(x) + "\" y=\"" + Y(y) + "\" font-family=\"DejaVu Sans Mono, monospace\" font-size=\"" +
               number(s * 50.0f / 7.0f) + "\" textLength=\"" + number(std::max(advance * float(shown) - 3.0f * s / 7.0f, s)) +
               "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" + colour_text(colour) + "\"";
        if (rotation != 0) out += " transform=\"rotate(" + std::to_string(rotation) + " " + X(x) + " " + Y(y) + ")\"";
        out += " xml:space=\"preserve\">" + escaped(r.text.substr(0, shown)) + "</text>\n";
        break;
      }
      case Record::CIRCLE: {
        finish();
        float radius = 0, start = 0, sweep = 0;
        arc_of(r.v, radius, start, sweep);
        const float cx = float(r.v[0]), cy = float(r.v[1]);
        const std::string style = "\" fill=\"none\" stroke=\"" + colour_text(colour) + "\" stroke-width=\"3\"/>\n";
        // A sweep within 0.0314 of a full turn is written as an ellipse: the radius across, and
        // the radius times aspect vertically.
        if (sweep >= 2.0f * PI - 0.0314f) {
          out += "<ellipse cx=\"" + X(cx) + "\" cy=\"" + Y(cy) + "\" rx=\"" + number(radius) + "\" ry=\"" +
                 number(radius * aspect) + style;
        } else {
          // The arc ends on the circle at start + sweep, not at the recorded end point, which need
          // not lie at the start point's radius. The large-arc flag is 1 when the sweep exceeds π.
          const float ex = cx + radius * std::cos(start + sweep), ey = cy + radius * std::sin(start + sweep);
          // Anticlockwise with y up is anticlockwise on the page too: sweep flag 0.
          out += "<path d=\"M" + X(float(r.v[2])) + " " + Y(float(r.v[3])) + " A" + number(radius) + " " +
                 number(radius * aspect) + " 0 " + (sweep > PI ? "1" : "0") + " 0 " + X(ex) + " " + Y(ey) + style;
        }
        break;
      }
    }
  }
  finish();
  out += "</svg>\n";
  return out;
}

// A false from WHOLE_FILE::WRITE becomes a message naming the path.
bool WRITE_SVG(const Drawing& d, float aspect, const std::string& path, std::string& error) {
  if (WHOLE_FILE::WRITE(path, SVG(d, aspect))) return true;
  error = "The picture cannot be written to " + path + ".";
  return false;
}

//----------------------------------------------------------------------------
// Recording into memory
//----------------------------------------------------------------------------

void START_MEMORY_RECORDING() {
  // Saves the recording flag and drawing file so that STOP_MEMORY_RECORDING can put them back.
  SAVED_RECORDING = TEK613::RECORDING;
  SAVED_FILE = TEK613::DRAWING_FILE;
  // open_memstream writes into a buffer that grows as needed; MEMORY_TEXT and MEMORY_SIZE are
  // valid once the stream is flushed or closed.
  MEMORY = open_memstream(&MEMORY_TEXT, &MEMORY_SIZE);
  TEK613::DRAWING_FILE = MEMORY;
  TEK613::DRAWING_FILE_HELD = true;
  // Recording is switched on only when the stream opened; otherwise DRAWING_FILE is null and
  // recording stays off until STOP.
  TEK613::RECORDING = MEMORY != nullptr ? 1 : 0;
}

Drawing STOP_MEMORY_RECORDING(std::string* text) {
  Drawing d;
  if (MEMORY != nullptr) {
    // Closing flushes the stream, so MEMORY_TEXT and MEMORY_SIZE hold the whole recorded text.
    std::fclose(MEMORY);
    if (text != nullptr) text->assign(MEMORY_TEXT, MEMORY_SIZE);
    std::string error;
    // The error from READ goes no further; on a bad line, d holds the records read before it.
    READ(std::string_view(MEMORY_TEXT, MEMORY_SIZE), "(picture)", d, error);
    // The buffer comes from open_memstream and is released with free.
    std::free(MEMORY_TEXT);
  }
  // These are reset whether or not a stream was open. A STOP without a START returns an empty
  // Drawing and restores the saved values, which are 0 and null before any START.
  MEMORY = nullptr;
  MEMORY_TEXT = nullptr;
  MEMORY_SIZE = 0;
  TEK613::RECORDING = SAVED_RECORDING;
  TEK613::DRAWING_FILE = SAVED_FILE;
  TEK613::DRAWING_FILE_HELD = false;
  return d;
}

}  // namespace DRAWING_RECORDS
