/*
 * Holds the stroke font's glyphs as hexadecimal text and turns characters into pen moves and draws
 * through the clipping layer. decoded() parses the text into point bytes once, and QCHARINIT
 * triggers it while resetting the font state. GLYPH_NUMBER maps a character code to a glyph, and
 * GLYPH_POINTS hands back that glyph's bytes and narrowing. RENDER draws each glyph from the pen
 * position in JKSHELL, then moves the pen on, reading the shared unit, rotation and spacing state
 * for every character.
 */
#include "screen/plot/the_qcharacters.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "screen/plot/jkshell.h"

namespace THE_QCHARACTERS {

//----------------------------------------------------------------------------
// Constants
//----------------------------------------------------------------------------

namespace {

struct GlyphText {
  int32_t narrowing;
  const char* points;  // point bytes in hexadecimal, "/" for a pen lift
};

// Glyphs 1..84; glyph 85 (blank and every character not in the table) has no strokes.
const GlyphText GLYPHS[84] = {
    {0, "39 33 / 31 30"},  //  1 !
    {0, "29 28 / 49 48"},  //  2 double quote
    {0, "11 28 / 41 58 / 16 66 / 03 53"},  //  3 #
    {0, "02 11 51 62 64 55 15 06 07 18 58 67 / 29 20 / 40 49"},  //  4 $
    {0, "29 19 08 06 15 25 36 38 29 / 69 00 / 40 31 33 44 54 63 61 50 40"},  //  5 %
    {0, "51 40 10 01 03 25 37 38 29 19 08 07 25 60"},  //  6 &
    {1, "39 38"},  //  7 '
    {0, "49 38 31 40"},  //  8 (
    {0, "20 31 38 29"},  //  9 )
    {0, "31 37 / 04 64 / 12 56 / 16 52"},  // 10 *
    {0, "31 37 / 04 64"},  // 11 +
    {1, "40 30 31 41 4f 3e"},  // 12 ,
    {0, "04 64"},  // 13 -
    {0, "30 31 41 40 30"},  // 14 .
    {0, "00 69"},  // 15 /
    {0, "30 31 41 40 30 / 34 35 45 44 34"},  // 16 :
    {0, "40 30 31 41 4f 3e / 34 35 45 44 34"},  // 17 ;
    {0, "61 04 67"},  // 18 <
    {0, "02 62 / 05 65"},  // 19 =
    {0, "01 64 07"},  // 20 >
    {0, "08 19 59 68 66 55 35 33 / 31 30"},  // 21 ?
    {0, "61 50 10 01 07 18 58 67 63 52 56 / 55 46 26 15 13 22 42 53"},  // 22 at sign
    {0, "01 68 59 19 08 01 10 50 61 68"},  // 23 0
    {2, "08 19 29 20 / 00 40"},  // 24 1
    {0, "08 19 59 68 66 55 15 04 00 60"},  // 25 2
    {0, "01 10 50 61 64 55 25 / 55 66 68 59 19 08"},  // 26 3
    {0, "39 03 63 / 45 40"},  // 27 4
    {0, "69 09 05 55 64 61 50 10 01"},  // 28 5
    {0, "68 59 19 08 01 10 50 61 64 55 15 04"},  // 29 6
    {0, "08 09 69 30"},  // 30 7
    {0, "55 66 68 59 19 08 06 15 55 64 61 50 10 01 04 15 55"},  // 31 8
    {1, "50 59 19 08 06 15 45 56"},  // 32 9
    {0, "00 08 19 59 68 60 / 05 65"},  // 33 A
    {0, "00 09 49 58 56 45 / 05 55 64 61 50 00"},  // 34 B
    {0, "61 50 10 01 08 19 59 68"},  // 35 C
    {0, "00 09 59 68 61 50 00"},  // 36 D
    {0, "00 60 / 09 69 / 00 09 / 05 45"},  // 37 E
    {0, "69 09 00 / 05 45"},  // 38 F
    {0, "68 59 19 08 01 10 50 61 64 44"},  // 39 G
    {0, "00 09 / 05 65 / 69 60"},  // 40 H
    {0, "19 59 39 30 / 10 50"},  // 41 I
    {0, "01 10 40 51 59"},  // 42 J
    {0, "09 00 03 25 59 / 25 60"},  // 43 K
    {0, "09 00 60"},  // 44 L
    {0, "00 09 35 69 60"},  // 45 M
    {0, "00 09 60 69"},  // 46 N
    {0, "01 08 19 59 68 61 50 10 01"},  // 47 O
    {1, "00 09 49 58 56 45 05"},  // 48 P
    {0, "60 42 / 61 50 10 01 08 19 59 68 61"},  // 49 Q
    {0, "00 09 49 58 56 45 05 / 45 60"},  // 50 R
    {0, "01 10 50 61 64 55 15 06 08 19 59 68"},  // 51 S
    {0, "30 39 / 09 69"},  // 52 T
    {0, "09 01 10 50 61 / 69 60"},  // 53 U
    {0, "09 03 30 63 69"},  // 54 V
    {0, "09 01 10 20 31 / 39 31 40 50 61 69"},  // 55 W
    {0, "00 69 / 09 60"},  // 56 X
    {0, "09 35 30 / 35 69"},  // 57 Y
    {0, "09 69 00 60"},  // 58 Z
    {2, "40 45 / 44 35 15 04 01 10 30 41"},  // 59 a
    {2, "00 09 / 01 10 30 41 44 35 15 04"},  // 60 b
    {2, "41 30 10 01 04 15 35 44"},  // 61 c
    {2, "40 48 / 44 35 15 04 01 10 30 41"},  // 62 d
    {2, "41 30 10 01 04 15 35 44 43 03"},  // 63 e
    {2, "47 38 28 17 10 / 05 25"},  // 64 f
    {2, "45 44 35 15 04 01 10 30 41 / 44 4d 3c 1c 0d"},  // 65 g
    {2, "08 00 / 04 15 35 44 40"},  // 66 h
    {4, "18 17 / 05 15 10 / 00 20"},  // 67 i
    {4, "18 17 / 05 15 1d 0c fc ed"},  // 68 j
    {2, "00 08 / 02 13 35 / 13 40"},  // 69 k
    {4, "08 18 10 / 00 20"},  // 70 l
    {0, "00 05 / 04 15 25 34 30 / 34 45 55 64 60"},  // 71 m
    {2, "00 05 / 04 15 35 44 40"},  // 72 n
    {2, "01 04 15 35 44 41 30 10 01"},  // 73 o
    {2, "0c 05 / 04 15 35 44 41 30 10 01"},  // 74 p
    {2, "41 30 10 01 04 15 35 44 / 45 4c 5d"},  // 75 q
    {2, "00 05 / 04 15 35 44"},  // 76 r
    {2, "01 10 30 41 42 33 03 04 15 35 44"},  // 77 s
    {2, "41 30 20 11 18 / 05 45"},  // 78 t
    {2, "05 01 10 30 41 / 45 40"},  // 79 u
    {2, "05 02 20 42 45"},  // 80 v
    {0, "05 01 10 20 31 / 34 31 40 50 61 65"},  // 81 w
    {2, "00 45 / 05 40"},  // 82 x
    {2, "05 01 10 30 41 / 45 4d 3c 1c 0d"},  // 83 y
    {2, "05 45 00 40"},  // 84 z
};

// Glyph number for a blank and for any unmapped code; entry 85 of the decoded table is left empty,
// so it draws nothing.
constexpr int32_t NO_STROKES = 85;
// High nibble 10, which RENDER reads as a pen lift; the text table writes it as "/".
constexpr unsigned char PEN_LIFT = 0xA0;

// The point bytes of every glyph, decoded from the table once.
struct DecodedGlyph {
  int32_t narrowing = 0;
  std::string bytes;
};

// The function-local static is built on the first call only; entries 0 and 85 stay empty with
// narrowing 0, so any glyph index 0..85 can be looked up.
const std::array<DecodedGlyph, 86>& decoded() {
  static const std::array<DecodedGlyph, 86> table = [] {
    std::array<DecodedGlyph, 86> t{};
    for (int32_t g = 1; g <= 84; ++g) {
      t[static_cast<size_t>(g)].narrowing = GLYPHS[g - 1].narrowing;
      const std::string text = GLYPHS[g - 1].points;
      // Blanks are skipped, a "/" becomes one pen-lift byte, and anything else is read as exactly
      // two hex digits, so every point must be written with two characters.
      for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
          ++i;
        } else if (text[i] == '/') {
          t[static_cast<size_t>(g)].bytes.push_back(static_cast<char>(PEN_LIFT));
          ++i;
        } else {
          t[static_cast<size_t>(g)].bytes.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
          i += 2;
        }
      }
    }
    return t;
  }();
  return table;
}

// Turns a 4-bit field into a signed offset: 11..15 become -5..-1 and 0..10 stay as they are, so
// strokes can reach left of or below the glyph's origin (15 gives -1).
int32_t nibble(int32_t v) { return v > 10 ? v - 16 : v; }

}  // namespace

//----------------------------------------------------------------------------
// Operations
//----------------------------------------------------------------------------

void QCHARINIT() {
  HORIZONTAL_UNIT = 5.0f;
  VERTICAL_UNIT = 7.0f;
  PLANE_SINE = 0.0f;
  PLANE_COSINE = 1.0f;
  SPACING_X = 40.0f;
  SPACING_Y = 0.0f;
  PROPORTIONAL = true;
  // Parses the glyph table now rather than on the first character drawn.
  decoded();
}

// Maps printable ASCII onto glyphs 1..84 in table order: punctuation and capitals share the offset
// 32 ('!' 33 gives 1, 'A' 65 gives 33), ':'..'@' follow the slash (58 gives 16), digits follow '@'
// (48 gives 23), and lower case follows 'Z' (97 gives 59). A blank, control codes, '[', '`', '{'
// and every code above 'z' give 85.
int32_t GLYPH_NUMBER(unsigned char c) {
  if ((c >= 33 && c <= 47) || (c >= 'A' && c <= 'Z')) return c - 32;
  if (c >= 58 && c <= 64) return c - 42;
  if (c >= '0' && c <= '9') return c - 25;
  if (c >= 'a' && c <= 'z') return c - 38;
  return NO_STROKES;
}

// The glyph must be 0..85, as GLYPH_NUMBER returns; the view points into the static table, so it
// stays valid after the call.
std::string_view GLYPH_POINTS(int32_t glyph, int32_t& narrowing) {
  const DecodedGlyph& d = decoded()[static_cast<size_t>(glyph)];
  narrowing = d.narrowing;
  return d.bytes;
}

void RENDER(int32_t n, std::string_view text) {
  // A negative count still walks |n| characters but skips the strokes, so the pen ends where the
  // drawn text would end; a count of 0 does nothing.
  const int32_t count = n < 0 ? -n : n;
  const float spacing = std::sqrt(SPACING_X * SPACING_X + SPACING_Y * SPACING_Y);
  for (int32_t i = 0; i < count && i < static_cast<int32_t>(text.size()); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[static_cast<size_t>(i)]);
    if (c == 0) break;
    float x0 = 0.0f, y0 = 0.0f;
    JKSHELL::JCRPOS(x0, y0);
    const int32_t glyph = GLYPH_NUMBER(c);
    int32_t narrowing = 0;
    const std::string_view points = GLYPH_POINTS(glyph, narrowing);
    if (n > 0) {
      bool move = true;
      for (char byte : points) {
        const unsigned char b = static_cast<unsigned char>(byte);
        const int32_t px = nibble(b >> 4), py = nibble(b & 0x0F);
        // A raw high nibble of 10 marks a pen lift, so the next point starts a new stroke with a
        // move instead of a draw.
        if ((b >> 4) == 10) {
          move = true;
          continue;
        }
        const float hx = static_cast<float>(px) * HORIZONTAL_UNIT, vy = static_cast<float>(py) * VERTICAL_UNIT;
        // The offsets, in units of 5 across and 7 up, are turned by the plane's sine and cosine;
        // when upright (sine 0, cosine 1) they add straight onto the origin.
        const float x = x0 + hx * PLANE_COSINE + vy * PLANE_SINE;
        const float y = y0 + vy * PLANE_COSINE - hx * PLANE_SINE;
        if (move) {
          JKSHELL::JMOVE(x, y);
        } else {
          JKSHELL::JDRAW(x, y);
        }
        move = false;
      }
    }
    // Proportional spacing: each narrowing count takes one unit off the advance.
    const float advance = (PROPORTIONAL && spacing > 0.0f && glyph != NO_STROKES)
                              ? (spacing - static_cast<float>(narrowing) * HORIZONTAL_UNIT) / spacing
                              : 1.0f;
    // With spacing (40, 0), unit 5 and narrowing 2, the factor is (40 - 10) / 40 = 0.75 and the
    // pen moves 30 to the right; a glyph without strokes, or PROPORTIONAL off, moves the full 40.
    JKSHELL::JMOVE(x0 + SPACING_X * advance, y0 + SPACING_Y * advance);
  }
}

}  // namespace THE_QCHARACTERS
