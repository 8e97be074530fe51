/*
 * Reads an exercise file into an EXERCISE and derives each student's values from it. READ feeds
 * the text line by line to a Reader, whose statement method dispatches on the first word and keeps
 * state across lines: the title seen, the CIRCUIT line, and an inline circuit being gathered. Its
 * finish method then checks every line, load and port named against the circuit built. A circuit
 * is built in the global model between EMPTY_MODEL and a MODEL_KEPT's end, then copied into the
 * exercise. The student's name, hashed with the title and a property key, draws the varied values
 * that STUDENT_CIRCUIT writes into a copy of that circuit.
 */
#include "exercises/exercise_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "files/circuit_file.h"
#include "model/global_variables.h"
#include "model/load_values.h"
#include "model/tl_solver.h"
#include "support/edit_formats.h"
#include "support/paths.h"
#include "support/text_file.h"
#include "support/texts.h"

namespace EXERCISE_FILE {

namespace TL = TL_SOLVER_CLASS;
namespace GV = GLOBAL_VARIABLES_CLASS;
namespace EF = EDIT_FORMATS;

namespace {

//----------------------------------------------------------------------------
// Constants
//----------------------------------------------------------------------------

// An exercise is a page of text; anything far larger is not one.
constexpr size_t MAX_FILE_BYTES = 1 << 20;
// Entry-page places 14-19 are the templates numbered 20-25.
constexpr int32_t SECOND_PAGE_OFFSET = 6;

//----------------------------------------------------------------------------
// Local helpers: the circuit in memory while a circuit is built for the exercise
//----------------------------------------------------------------------------

void take_display_settings(EXERCISE& ex) {
  // Runs right after a circuit has been read into the model, before the MODEL_KEPT in scope puts
  // the globals back, so the exercise keeps the display settings that circuit brought.
  ex.UNITSFREQ = GV::UNITSFREQ;
  ex.UNITSVOLTS = GV::UNITSVOLTS;
  ex.ZY_MODE = GV::ZY_MODE;
  ex.FLAGCOMP = GV::FLAGCOMP;
}

// False when the file cannot be opened or is over MAX_FILE_BYTES; the size is tested only after
// the whole file is read, so TEXT holds an oversized file even on false.
bool read_whole(const std::string& path, std::string& text) {
  std::ifstream in(PATHS::RESOLVE_EXISTING(path), std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return text.size() <= MAX_FILE_BYTES;
}

//----------------------------------------------------------------------------
// Local helpers: words of a statement
//----------------------------------------------------------------------------

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// The words of a statement; "<=", ">=", "%" and "," stand apart even when written close.
std::vector<std::string> words_of(std::string_view line) {
  std::string spaced;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if ((c == '<' || c == '>') && i + 1 < line.size() && line[i + 1] == '=') {
      spaced += std::string(" ") + c + "= ";
      ++i;
    } else if (c == '%' || c == ',') {
      spaced += std::string(" ") + c + " ";
    } else {
      spaced += (c == '\t') ? ' ' : c;
    }
  }
  std::vector<std::string> words;
  std::istringstream in(spaced);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// The rest of the line after its first word, blanks at both ends off.
std::string rest_after_keyword(std::string_view line) {
  // "  EXERCISE   Stub match  " gives "Stub match"; blanks inside the rest are kept as written.
  const std::string t = TEXTS::TRIMMED(line, " \t");
  size_t p = 0;
  while (p < t.size() && t[p] != ' ' && t[p] != '\t') ++p;
  return TEXTS::TRIMMED(std::string_view(t).substr(p), " \t");
}

// Refuses an empty word, one READ_F cannot read, and an infinite or NaN result; V is left as it
// was on failure.
bool number_of(const std::string& word, float& v) {
  float x = 0.0f;
  if (word.empty() || !EF::READ_F(word, 0, x) || !std::isfinite(x)) return false;
  v = x;
  return true;
}

bool whole_number_of(const std::string& word, int32_t& v) {
  // At most 6 characters, every one a digit, so a sign, a decimal point or a value above 999999 is
  // refused before READ_I sees it.
  if (word.empty() || word.size() > 6) return false;
  for (char c : word) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return EF::READ_I(word, v);
}

// A port as the calculations page names it: one or two digits and "i" or "o".
bool port_of(const std::string& word, MATCHING_CLASS::MATCH_PORT& port) {
  if (word.size() < 2 || word.size() > 3) return false;
  const char end = static_cast<char>(std::tolower(static_cast<unsigned char>(word.back())));
  int32_t n = 0;
  if ((end != 'i' && end != 'o') || !whole_number_of(word.substr(0, word.size() - 1), n) || n < 1) return false;
  port.LINE = n;
  port.OUTPUT = end == 'o';
  return true;
}

// Reading one statement's words left to right.
struct Words {
  // Holds a reference, so the word vector must outlive it. peek upper-cases the word so keywords
  // match in any case, while raw keeps the case for numbers and for "mW". take moves on only when
  // the word matches.
  const std::vector<std::string>& w;
  size_t at = 0;
  bool done() const { return at >= w.size(); }
  std::string peek() const { return done() ? std::string() : upper(w[at]); }
  std::string raw() const { return done() ? std::string() : w[at]; }
  bool take(const char* keyword) {
    if (peek() != keyword) return false;
    ++at;
    return true;
  }
};

//----------------------------------------------------------------------------
// Local helpers: the statements
//----------------------------------------------------------------------------

struct Reader {
  EXERCISE& ex;
  std::vector<std::string>& faults;
  // The 1-based number of the line being read; READ raises it before each call of statement, and
  // every fault is tagged with it.
  int32_t line = 0;
  bool titled = false;
  bool anyStatement = false;
  int32_t circuitLine = 0;       // the CIRCUIT statement
  std::string inlineText;        // CIRCUIT BEGIN's lines
  bool inInline = false;
  std::string fileText;          // the text of the circuit a CIRCUIT FILE line just read

  void fault(int32_t at, const std::string& what) { faults.push_back("Line " + std::to_string(at) + ": " + what); }
  void fault(const std::string& what) { fault(line, what); }

  // quantity, after GOAL or ASK; false with the fault given.
  bool quantity(Words& s, QUANTITY_REF& q, bool asked) {
    // KIND is set before AT is checked, so even a faulted quantity has its kind.
    auto port_after_at = [&](QUANTITY kind) {
      q.KIND = kind;
      if (!s.take("AT")) {
        fault("\"AT\" and a port (such as 01i or 03o) must follow the quantity.");
        return false;
      }
      if (!port_of(s.raw(), q.PORT)) {
        fault("\"" + s.raw() + "\" is not a port; a port is a line's number and i or o, such as 01i or 03o.");
        return false;
      }
      ++s.at;
      return true;
    };
    auto number_after = [&](const char* word, const char* what) {
      if (!s.take(word) || !whole_number_of(s.raw(), q.NUMBER) || q.NUMBER < 1) {
        fault(std::string("a ") + what + " number must follow \"" + word + "\".");
        return false;
      }
      ++s.at;
      return true;
    };
    // The first word is consumed even when the statement ends here; peek then returns "", which
    // the fault shows as "(nothing)".
    const std::string first = s.peek();
    ++s.at;
    if (first == "VSWR") {
      q.KIND = QUANTITY::VSWR_ON_LINE;
      if (!s.take("ON")) {
        fault("\"VSWR ON LINE n\" names the line of a VSWR.");
        return false;
      }
      return number_after("LINE", "line");
    }
    if (first == "REFLECTION") return port_after_at(QUANTITY::REFLECTION_AT);
    if (first == "RETURN") {
      if (!s.take("LOSS")) {
        fault("\"RETURN LOSS AT port\" is the quantity meant.");
        return false;
      }
      return port_after_at(QUANTITY::RETURN_LOSS_AT);
    }
    if (first == "RESISTANCE") return port_after_at(QUANTITY::RESISTANCE_AT);
    if (first == "REACTANCE") return port_after_at(QUANTITY::REACTANCE_AT);
    if (first == "IMPEDANCE") {
      // asked is false for a goal, so a complex impedance can only be a question.
      if (!asked) {
        fault("IMPEDANCE is a complex value: it can be asked (ASK), not a goal; use RESISTANCE or REACTANCE.");
        return false;
      }
      return port_after_at(QUANTITY::IMPEDANCE_AT);
    }
    if (first == "POWER") {
      // POWER FROM GENERATOR takes no number; any other POWER must be POWER TO LOAD k.
      if (s.take("FROM")) {
        q.KIND = QUANTITY::POWER_FROM_GENERATOR;
        if (!s.take("GENERATOR")) {
          fault("\"POWER FROM GENERATOR\" is the quantity meant.");
          return false;
        }
        return true;
      }
      q.KIND = QUANTITY::POWER_TO_LOAD;
      if (!s.take("TO")) {
        fault("\"POWER TO LOAD k\" or \"POWER FROM GENERATOR\" is the quantity meant.");
        return false;
      }
      return number_after("LOAD", "load");
    }
    fault("\"" + (first.empty() ? std::string("(nothing)") : first) +
          "\" is not a quantity (VSWR, REFLECTION, RETURN LOSS, RESISTANCE, REACTANCE, POWER" +
          (asked ? ", IMPEDANCE" : "") + ").");
    return false;
  }

  // An optional unit after a goal's value: the factor to watts for a power, 1 else.
  bool goal_unit(Words& s, QUANTITY kind, float& factor) {
    // The unit is optional, and a following FROM starts a band instead. VSWR and reflection take
    // no unit, so any word here faults for them. "POWER TO LOAD 1 >= 20 mW" gives factor 1e-3, and
    // the goal stores 0.02 W.
    factor = 1.0f;
    if (s.done() || s.peek() == "FROM") return true;
    const std::string u = s.peek(), r = s.raw();
    bool fits = false;
    switch (kind) {
      case QUANTITY::RETURN_LOSS_AT: fits = u == "DB"; break;
      case QUANTITY::RESISTANCE_AT:
      case QUANTITY::REACTANCE_AT: fits = u == "OHM" || u == "OHMS"; break;
      case QUANTITY::POWER_TO_LOAD:
      case QUANTITY::POWER_FROM_GENERATOR:
        // Milliwatts only as written "mW": "MW" would be megawatts.
        if (r == "mW") factor = 1.0e-3f;
        // "W" matches in any case, but only "mW" exactly is milliwatts, so "mw" and "MW" are
        // refused.
        fits = u == "W" || r == "mW";
        break;
      default: break;
    }
    if (!fits) {
      fault("\"" + r + "\" is not a unit of " + QUANTITY_TEXT(QUANTITY_REF{kind, 0, {}}) + ".");
      return false;
    }
    ++s.at;
    return true;
  }

  // Parts are read in this order: quantity, <= or >=, value, unit, then an optional band. The goal
  // is pushed only when every part passes, so a faulted goal adds nothing.
  void goal_statement(Words& s) {
    GOAL g;
    g.LINE = line;
    if (!quantity(s, g.WHAT, false)) return;
    if (s.take("<=")) {
      g.AT_MOST = true;
    } else if (s.take(">=")) {
      g.AT_MOST = false;
    } else {
      fault("a goal needs <= or >= after its quantity.");
      return;
    }
    if (!number_of(s.raw(), g.VALUE)) {
      fault("\"" + s.raw() + "\" is not a number.");
      return;
    }
    ++s.at;
    float factor = 1.0f;
    if (!goal_unit(s, g.WHAT.KIND, factor)) return;
    g.VALUE *= factor;
    if (s.take("FROM")) {
      g.BAND = true;
      // The comma expression steps past f1 before TO is looked for, as in "FROM 300 TO 400 MHz".
      if (!number_of(s.raw(), g.FROM_MHZ) || (++s.at, !s.take("TO")) || !number_of(s.raw(), g.TO_MHZ)) {
        fault("a band is written \"FROM f1 TO f2 MHz\".");
        return;
      }
      ++s.at;
      float scale = 1.0f;
      // MHz is optional and GHz multiplies by 1000, so "FROM 1 TO 2 GHZ" is stored as 1000 to 2000
      // MHz.
      if (s.take("GHZ")) {
        scale = 1000.0f;
      } else {
        s.take("MHZ");
      }
      g.FROM_MHZ *= scale;
      g.TO_MHZ *= scale;
      // The band must satisfy 0 < FROM < TO <= MAX_FREQUENCY, all in MHz after scaling.
      if (!(g.FROM_MHZ > 0.0f) || !(g.TO_MHZ > g.FROM_MHZ) || g.TO_MHZ > TL::MAX_FREQUENCY) {
        fault("the band must go up from a frequency above 0 (FROM below TO, at most 1000000 MHz).");
        return;
      }
    }
    if (!s.done()) {
      fault("\"" + s.raw() + "\" does not belong to a goal.");
      return;
    }
    ex.GOALS.push_back(g);
  }

  // "ASK IMPEDANCE AT 01i WITHIN 5 %": the % sign is optional, and nothing may follow it.
  void ask_statement(Words& s) {
    QUESTION q;
    q.LINE = line;
    if (!quantity(s, q.WHAT, true)) return;
    if (!s.take("WITHIN") || !number_of(s.raw(), q.PERCENT)) {
      fault("a question ends \"WITHIN p %\", its tolerance.");
      return;
    }
    ++s.at;
    s.take("%");
    // The tolerance must lie in the range 0 < p <= 100.
    if (!(q.PERCENT > 0.0f) || q.PERCENT > 100.0f) {
      fault("a question's tolerance is above 0 and at most 100 %.");
      return;
    }
    if (!s.done()) {
      fault("\"" + s.raw() + "\" does not belong to a question.");
      return;
    }
    ex.QUESTIONS.push_back(q);
  }

  void keep_statement(Words& s) {
    if (s.done()) {
      fault("KEEP names what the student may not change (FREQUENCY, GENERATOR, LOAD k, LINE n ...).");
      return;
    }
    while (!s.done()) {
      KEPT_PROPERTY k;
      k.LINE = line;
      if (s.take("FREQUENCY")) {
        k.KIND = KEPT::FREQUENCY;
      } else if (s.take("GENERATOR")) {
        k.KIND = KEPT::GENERATOR;
      } else if (s.take("LOAD") || s.take("LINE")) {
        // take has already moved past the word, so the word before tells LOAD from LINE.
        const bool isLoad = upper(s.w[s.at - 1]) == "LOAD";
        if (!whole_number_of(s.raw(), k.NUMBER) || k.NUMBER < 1) {
          fault(std::string("a ") + (isLoad ? "load" : "line") + " number must follow \"" +
                (isLoad ? "LOAD" : "LINE") + "\".");
          return;
        }
        ++s.at;
        k.KIND = isLoad ? KEPT::LOAD : KEPT::LINE;
        // LINE n alone keeps the whole line; a following LENGTH or IMPEDANCE narrows it to that
        // one value.
        if (!isLoad && s.take("LENGTH")) k.KIND = KEPT::LINE_LENGTH;
        else if (!isLoad && s.take("IMPEDANCE")) k.KIND = KEPT::LINE_IMPEDANCE;
      } else {
        fault("\"" + s.raw() + "\" cannot be kept; KEEP takes FREQUENCY, GENERATOR, LOAD k, LINE n, " +
              "LINE n LENGTH and LINE n IMPEDANCE.");
        return;
      }
      ex.KEPT.push_back(k);
      s.take(",");
    }
  }

  void vary_statement(Words& s) {
    VARIED_PROPERTY v;
    v.LINE = line;
    const char* unit = "";
    if (s.take("FREQUENCY")) {
      v.KIND = VARIED::FREQUENCY;
      unit = "MHZ";
    } else if (s.take("LOAD")) {
      if (!whole_number_of(s.raw(), v.NUMBER) || v.NUMBER < 1) {
        fault("a load number must follow \"LOAD\".");
        return;
      }
      ++s.at;
      if (s.take("R")) v.KIND = VARIED::LOAD_R;
      else if (s.take("X")) v.KIND = VARIED::LOAD_X;
      else {
        fault("VARY LOAD k is followed by R (resistance) or X (reactance).");
        return;
      }
      unit = "OHMS";
    } else if (s.take("LINE")) {
      if (!whole_number_of(s.raw(), v.NUMBER) || v.NUMBER < 1) {
        fault("a line number must follow \"LINE\".");
        return;
      }
      ++s.at;
      if (s.take("LENGTH")) {
        v.KIND = VARIED::LINE_LENGTH;
        unit = "M";
      } else if (s.take("IMPEDANCE")) {
        v.KIND = VARIED::LINE_IMPEDANCE;
        unit = "OHMS";
      } else {
        fault("VARY LINE n is followed by LENGTH or IMPEDANCE.");
        return;
      }
    } else {
      fault("\"" + s.raw() + "\" cannot be varied; VARY takes LOAD k R|X, LINE n LENGTH|IMPEDANCE and FREQUENCY.");
      return;
    }
    // The comma expression steps past lo before hi is read.
    if (!number_of(s.raw(), v.LOW) || (++s.at, !number_of(s.raw(), v.HIGH))) {
      fault("a varied value needs its range, two numbers lo hi.");
      return;
    }
    ++s.at;
    if (!s.done()) {
      const std::string u = s.peek();
      if (u == unit || (std::string(unit) == "OHMS" && u == "OHM")) ++s.at;
    }
    if (!s.done()) {
      fault("\"" + s.raw() + "\" does not belong here; the range is given in " + unit + ".");
      return;
    }
    if (v.LOW > v.HIGH) {
      fault("the range " + EF::G_SHORT(v.LOW, 6) + " to " + EF::G_SHORT(v.HIGH, 6) +
            " goes down: lo must not be above hi.");
      return;
    }
    // Line impedance and frequency must stay above 0; load R and line length must not go below 0;
    // load X may take any sign.
    const bool positive = v.KIND == VARIED::LINE_IMPEDANCE || v.KIND == VARIED::FREQUENCY;
    if ((positive && !(v.LOW > 0.0f)) || (!positive && v.KIND != VARIED::LOAD_X && v.LOW < 0.0f)) {
      fault(std::string("a varied ") + (positive ? "value must stay above 0." : "value must not go below 0."));
      return;
    }
    if (v.KIND == VARIED::FREQUENCY && v.HIGH > TL::MAX_FREQUENCY) {
      fault("a frequency is at most 1000000 MHz.");
      return;
    }
    // A property may be varied once only; a second VARY of the same kind and number faults and
    // cites the first one's line.
    for (const VARIED_PROPERTY& other : ex.VARIED) {
      if (other.KIND == v.KIND && other.NUMBER == v.NUMBER) {
        fault("this value is varied already, on line " + std::to_string(other.LINE) + ".");
        return;
      }
    }
    ex.VARIED.push_back(v);
  }

  // A second CIRCUIT statement is faulted. If it is BEGIN, inline mode still starts, so its lines
  // are swallowed up to CIRCUIT END rather than read as statements; inline_circuit_end then sees
  // the source already set and builds nothing.
  void circuit_statement(Words& s) {
    if (ex.CIRCUIT_SOURCE != SOURCE::NONE) {
      fault("the exercise has its circuit already, from line " + std::to_string(circuitLine) + ".");
      if (s.take("BEGIN")) inInline = true;  // its lines are skipped all the same
      inlineText.clear();
      return;
    }
    circuitLine = line;
    if (s.take("TEMPLATE")) {
      int32_t n = 0;
      // The number must be the last word: s.at + 1 equals the count only when nothing follows it.
      if (!whole_number_of(s.raw(), n) || n < 1 || n > TEMPLATE_COUNT || s.at + 1 != s.w.size()) {
        fault("CIRCUIT TEMPLATE takes a built-in circuit's number, 1 to 19.");
        return;
      }
      ex.CIRCUIT_SOURCE = SOURCE::TEMPLATE;
      ex.TEMPLATE = n;
      // kept saves the global settings now and puts the model back when it goes out of scope,
      // after the built circuit has been copied into ex.CIRCUIT.
      const MODEL_KEPT kept;
      EMPTY_MODEL();
      bool found = false;
      ex.HAS_TEMPLATE_SETTINGS = true;
      // Numbers 1 to 13 are used as they are; 14 to 19 move on by SECOND_PAGE_OFFSET, so 14
      // becomes 20 and 19 becomes 25.
      TL::USE_A_BUILT_IN_CIRCUIT(found, n <= 13 ? n : n + SECOND_PAGE_OFFSET, ex.SETTINGS);
      ex.CIRCUIT = std::make_shared<const TL::CIRCUIT_VALUE>(TL::CIRCUIT);
      take_display_settings(ex);
      return;
    }
    if (s.take("BEGIN")) {
      if (!s.done()) {
        fault("\"CIRCUIT BEGIN\" stands alone on its line.");
        return;
      }
      inInline = true;
      inlineText.clear();
      return;
    }
    fault("CIRCUIT is followed by TEMPLATE n, FILE name.kvx or BEGIN.");
  }

  // CIRCUIT_SOURCE is set to FILE before the read, so an unreadable or unusable file still counts
  // as the exercise's circuit: no "no circuit" fault follows, but ex.CIRCUIT stays empty.
  void circuit_file(const std::string& name, const std::string& folder) {
    // A name in the exercise's own folder only: no folders, no way out of it.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
      fault("CIRCUIT FILE takes the name of a circuit file in the exercise's folder, without a folder.");
      return;
    }
    ex.CIRCUIT_SOURCE = SOURCE::FILE;
    ex.CIRCUIT_NAME = name;
    std::string text;
    const std::string path = folder.empty() ? name : folder + "/" + name;
    if (!read_whole(path, text)) {
      fault("the circuit file " + name + " cannot be read.");
      return;
    }
    // Kept so that READ can replace this line in SELF_CONTAINED with the file's text, even when
    // that text then fails to read as a circuit.
    fileText = text;
    const MODEL_KEPT kept;
    EMPTY_MODEL();
    std::string why;
    if (!READ_CIRCUIT_TEXT(text, name, why)) {
      fault("the circuit file " + name + " cannot be used: " + why);
      return;
    }
    ex.CIRCUIT = std::make_shared<const TL::CIRCUIT_VALUE>(TL::CIRCUIT);
    take_display_settings(ex);
  }

  // Runs when inline mode meets CIRCUIT END; the lines gathered since CIRCUIT BEGIN are read as
  // one circuit text.
  void inline_circuit_end() {
    inInline = false;
    if (ex.CIRCUIT_SOURCE != SOURCE::NONE) return;  // a second circuit, faulted already
    ex.CIRCUIT_SOURCE = SOURCE::INLINE;
    const MODEL_KEPT kept;
    EMPTY_MODEL();
    std::string why;
    if (!READ_CIRCUIT_TEXT(inlineText, "between CIRCUIT BEGIN and CIRCUIT END", why)) {
      // The fault is tagged with the CIRCUIT BEGIN line; the circuit text itself starts on the
      // line after it.
      fault(circuitLine, "the circuit cannot be used (its first line is line " + std::to_string(circuitLine + 1) +
                             " of this file): " + why);
      return;
    }
    ex.CIRCUIT = std::make_shared<const TL::CIRCUIT_VALUE>(TL::CIRCUIT);
    take_display_settings(ex);
  }

  // In inline mode every line goes into the circuit text, blanks and '#' lines included, until a
  // line of exactly the two words CIRCUIT END, in any case.
  void statement(std::string_view full, const std::string& folder) {
    if (inInline) {
      const std::vector<std::string> w = words_of(full);
      if (w.size() == 2 && upper(w[0]) == "CIRCUIT" && upper(w[1]) == "END") {
        inline_circuit_end();
      } else {
        inlineText.append(full).push_back('\n');
      }
      return;
    }
    // "#" starts a comment, except in a title or a line of the task, which name lines
    // and loads as the program does ("line #2"); there only a line that starts with it is one.
    const size_t firstChar = full.find_first_not_of(" \t");
    // Blank and comment lines do not set anyStatement, so comment lines may come before EXERCISE.
    if (firstChar == std::string_view::npos || full[firstChar] == '#') return;
    const std::string keyword = upper(words_of(full).front());
    const bool prose = keyword == "TEXT" || keyword == "EXERCISE";
    // For every other statement the text is cut at its first '#'.
    const std::string_view text = prose ? full : full.substr(0, std::min(full.find('#'), full.size()));
    const std::vector<std::string> w = words_of(text);
    if (w.empty()) return;
    Words s{w};
    const std::string key = s.peek();
    ++s.at;
    // A first statement that is not EXERCISE is faulted, but it is still read, so its own faults
    // are reported too.
    const bool first = !anyStatement;
    anyStatement = true;
    if (key == "EXERCISE") {
      if (titled || !first) {
        fault(titled ? "a second EXERCISE statement; an exercise has one title."
                     : "EXERCISE must be the first statement.");
        return;
      }
      titled = true;
      ex.TITLE = rest_after_keyword(text);
      if (ex.TITLE.empty()) fault("EXERCISE needs a title.");
      if (static_cast<int32_t>(ex.TITLE.size()) > MAX_TITLE) {
        fault("the title is longer than " + std::to_string(MAX_TITLE) + " characters.");
      }
      return;
    }
    if (first) fault("the file must begin with EXERCISE and the exercise's title.");
    if (key == "TEXT") {
      // The task's line as written, only the blank after TEXT taken off.
      std::string_view after = text.substr(text.find_first_not_of(" \t") + 4);
      if (!after.empty() && (after.front() == ' ' || after.front() == '\t')) after.remove_prefix(1);
      std::string t(after);
      while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
      if (static_cast<int32_t>(t.size()) > MAX_TEXT) {
        fault("a TEXT line holds at most " + std::to_string(MAX_TEXT) + " characters.");
        return;
      }
      ex.TEXT.push_back(t);
    } else if (key == "CIRCUIT") {
      if (s.peek() == "FILE") {
        if (ex.CIRCUIT_SOURCE != SOURCE::NONE) {
          fault("the exercise has its circuit already, from line " + std::to_string(circuitLine) + ".");
          return;
        }
        circuitLine = line;
        ++s.at;
        std::string name;
        // The name is rebuilt from the words, joined by single blanks, so a run of blanks or tabs
        // in a file name becomes one blank.
        for (size_t i = s.at; i < w.size(); ++i) name += (name.empty() ? "" : " ") + w[i];
        circuit_file(name, folder);
      } else {
        circuit_statement(s);
      }
    } else if (key == "KEEP") {
      keep_statement(s);
    } else if (key == "VARY") {
      vary_statement(s);
    } else if (key == "GOAL") {
      goal_statement(s);
    } else if (key == "ASK") {
      ask_statement(s);
    } else if (key == "SOLUTION") {
      const std::string choice = s.peek();
      // SOLUTION SHOWN or SOLUTION HIDDEN, with nothing after it.
      if ((choice == "SHOWN" || choice == "HIDDEN") && w.size() == 2) {
        ex.SOLUTION_SHOWN = choice == "SHOWN";
      } else {
        fault("SOLUTION is followed by SHOWN or HIDDEN.");
      }
    } else {
      fault("\"" + w[0] + "\" is not a statement of an exercise file.");
    }
  }

  //--------------------------------------------------------------------------
  // After the last line: what the statements name must be in the circuit
  //--------------------------------------------------------------------------

  bool has_line(int32_t n) const { return n >= 1 && n <= ex.CIRCUIT->NLINES; }
  // A load number counts only when it is within NLOADS and some junction, up to NJXN but at most
  // MAX_JUNCTIONS, carries that load.
  bool has_load(int32_t k) const {
    if (k < 1 || k > ex.CIRCUIT->NLOADS) return false;
    for (int32_t j = 1; j <= std::min(ex.CIRCUIT->NJXN, TL::MAX_JUNCTIONS); ++j) {
      if (ex.CIRCUIT->JXNLOAD(j) == k) return true;
    }
    return false;
  }

  // The default branch covers every quantity taken at a port, whose line must exist in the
  // circuit.
  void check_quantity(const QUANTITY_REF& q, int32_t at) {
    const int32_t lines = ex.CIRCUIT->NLINES;
    switch (q.KIND) {
      case QUANTITY::VSWR_ON_LINE:
        if (!has_line(q.NUMBER)) fault(at, "the circuit has no line #" + std::to_string(q.NUMBER) + " (it has " +
                                               std::to_string(lines) + ").");
        break;
      case QUANTITY::POWER_TO_LOAD:
        if (!has_load(q.NUMBER)) fault(at, "the circuit has no load #" + std::to_string(q.NUMBER) + ".");
        break;
      case QUANTITY::POWER_FROM_GENERATOR: break;
      default:
        if (!has_line(q.PORT.LINE)) {
          fault(at, "the circuit has no port " + std::string(MATCHING_CLASS::PORT_NAME(q.PORT).view()) +
                        ": it has lines 1 to " + std::to_string(lines) + ".");
        }
        break;
    }
  }

  // The name checks run only when a circuit was built; each fault is tagged with its own
  // statement's line, not the last line.
  void finish() {
    if (inInline) fault(circuitLine, "CIRCUIT BEGIN has no CIRCUIT END.");
    if (!titled) fault(1, "the file must begin with EXERCISE and the exercise's title.");
    if (ex.CIRCUIT_SOURCE == SOURCE::NONE && !inInline) {
      fault(line == 0 ? 1 : line, "the exercise has no circuit (CIRCUIT TEMPLATE n, CIRCUIT FILE or CIRCUIT BEGIN).");
    }
    if (!ex.CIRCUIT) return;
    for (const GOAL& g : ex.GOALS) check_quantity(g.WHAT, g.LINE);
    for (const QUESTION& q : ex.QUESTIONS) check_quantity(q.WHAT, q.LINE);
    for (const KEPT_PROPERTY& k : ex.KEPT) {
      if (k.KIND == KEPT::LOAD && !has_load(k.NUMBER)) {
        fault(k.LINE, "the circuit has no load #" + std::to_string(k.NUMBER) + " to keep.");
      } else if ((k.KIND == KEPT::LINE || k.KIND == KEPT::LINE_LENGTH || k.KIND == KEPT::LINE_IMPEDANCE) &&
                 !has_line(k.NUMBER)) {
        fault(k.LINE, "the circuit has no line #" + std::to_string(k.NUMBER) + " to keep.");
      }
    }
    for (const VARIED_PROPERTY& v : ex.VARIED) {
      if ((v.KIND == VARIED::LOAD_R || v.KIND == VARIED::LOAD_X)) {
        if (!has_load(v.NUMBER)) {
          fault(v.LINE, "the circuit has no load #" + std::to_string(v.NUMBER) + " to vary.");
        } else if (!ex.CIRCUIT->ZLOADVAR(v.NUMBER).CONSTANT_LOAD) {
          fault(v.LINE, "load #" + std::to_string(v.NUMBER) + " is a Touchstone file; only a constant load varies.");
        }
      } else if (v.KIND != VARIED::FREQUENCY && !has_line(v.NUMBER)) {
        fault(v.LINE, "the circuit has no line #" + std::to_string(v.NUMBER) + " to vary.");
      }
    }
  }
};

}  // namespace

//----------------------------------------------------------------------------
// The circuit in memory while an exercise is read or checked
//----------------------------------------------------------------------------

MODEL_KEPT::MODEL_KEPT() {
  // Saves the four display settings that reading a circuit overwrites; the destructor writes them
  // back.
  settings_[0] = GV::UNITSFREQ;
  settings_[1] = GV::UNITSVOLTS;
  settings_[2] = GV::ZY_MODE;
  settings_[3] = GV::FLAGCOMP;
}

MODEL_KEPT::~MODEL_KEPT() {
  // Puts the circuit back first, then the settings, so that the solve below uses the restored
  // circuit and its frequency.
  circuit_.PUT_BACK();  // now, to be solved below (its own end puts the same back again)
  GV::UNITSFREQ = settings_[0];
  GV::UNITSVOLTS = settings_[1];
  GV::ZY_MODE = settings_[2];
  GV::FLAGCOMP = settings_[3];
  // The waves of the circuit in memory again (an empty circuit has none to find).
  std::string first, second;
  // Solves only a circuit with no topology fault and a frequency in (0, MAX_FREQUENCY]; any other
  // is left unsolved.
  if (!TL::TOPOLOGY_FAULT(first, second) && TL::FREQ > 0.0f && TL::FREQ <= TL::MAX_FREQUENCY) TL::TRY_SOLVE();
}

// Clears the line data, the loads and the three titles, so that a circuit read next starts from an
// empty model.
void EMPTY_MODEL() {
  TL::ZERO_TL_DATA();
  LOAD_VALUES::INITIALIZE_LOADS();
  for (int32_t i = 1; i <= 3; ++i) TL::TITLE(i) = "";
}

// On failure the pages CIRCUIT_FILE::READ wrote are joined into one line, newlines and form feeds
// turned to blanks, to go into a single fault.
bool READ_CIRCUIT_TEXT(const std::string& TEXT, const std::string& NAME, std::string& WHY) {
  EMPTY_MODEL();
  std::string pages;
  if (CIRCUIT_FILE::READ(TEXT, NAME, pages)) return true;
  std::replace(pages.begin(), pages.end(), '\n', ' ');
  std::replace(pages.begin(), pages.end(), '\f', ' ');
  WHY = pages;
  return false;
}

//----------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------

bool READ(std::string_view TEXT, const std::string& FOLDER, EXERCISE& EX, std::vector<std::string>& FAULTS) {
  // Starts from an empty EXERCISE and fault list, so nothing from an earlier read survives.
  EX = EXERCISE();
  FAULTS.clear();
  Reader r{EX, FAULTS, 0, false, false, 0, std::string(), false, std::string()};
  size_t start = 0;
  while (start < TEXT.size()) {
    size_t end = TEXT.find('\n', start);
    if (end == std::string_view::npos) end = TEXT.size();
    std::string_view line = TEXT.substr(start, end - start);
    // Dropping a final '\r' lets files with CR LF line ends read the same as files with LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++r.line;
    const SOURCE before = EX.CIRCUIT_SOURCE;
    r.fileText.clear();
    r.statement(line, FOLDER);
    // True only on the line where the source first became FILE and the file was read. That line is
    // written into SELF_CONTAINED as a CIRCUIT BEGIN ... CIRCUIT END block, so the copy needs no
    // folder; every other line is copied as written.
    if (before != SOURCE::FILE && EX.CIRCUIT_SOURCE == SOURCE::FILE && !r.fileText.empty()) {
      EX.SELF_CONTAINED += "CIRCUIT BEGIN\n" + r.fileText + (r.fileText.back() == '\n' ? "" : "\n") + "CIRCUIT END\n";
    } else {
      EX.SELF_CONTAINED.append(line).push_back('\n');
    }
    // A last line without '\n' is still read, and a final '\n' adds no empty line.
    start = end + 1;
  }
  r.finish();
  // Any fault drops the circuit, so an exercise that failed to read never carries a circuit.
  if (!FAULTS.empty()) EX.CIRCUIT.reset();
  return FAULTS.empty();
}

// The folder is the path up to its last '/' or '\': "ex/a.kex" gives "ex", and a bare name gives
// "", so circuit files are then looked up by their name alone. An oversized file ends in the
// "cannot be read" fault too.
bool READ_FILE(const std::string& PATH, EXERCISE& EX, std::vector<std::string>& FAULTS) {
  std::string text;
  if (!read_whole(PATH, text)) {
    EX = EXERCISE();
    FAULTS.assign(1, "The exercise file " + PATH + " cannot be read.");
    return false;
  }
  const size_t slash = PATH.find_last_of("/\\");
  return READ(text, slash == std::string::npos ? std::string() : PATH.substr(0, slash), EX, FAULTS);
}

//----------------------------------------------------------------------------
// Names and texts
//----------------------------------------------------------------------------

std::string QUANTITY_TEXT(const QUANTITY_REF& Q) {
  // PORT_NAME is formed for every kind, but only the port quantities use it.
  const std::string port(MATCHING_CLASS::PORT_NAME(Q.PORT).view());
  switch (Q.KIND) {
    case QUANTITY::VSWR_ON_LINE: return "VSWR on line #" + std::to_string(Q.NUMBER);
    case QUANTITY::REFLECTION_AT: return "reflection at " + port;
    case QUANTITY::RETURN_LOSS_AT: return "return loss at " + port;
    case QUANTITY::RESISTANCE_AT: return "resistance at " + port;
    case QUANTITY::REACTANCE_AT: return "reactance at " + port;
    case QUANTITY::POWER_TO_LOAD: return "power to load #" + std::to_string(Q.NUMBER);
    case QUANTITY::POWER_FROM_GENERATOR: return "power from the generator";
    case QUANTITY::IMPEDANCE_AT: return "impedance at " + port;
  }
  return "";
}

std::string UNIT_TEXT(QUANTITY KIND) {
  switch (KIND) {
    case QUANTITY::RETURN_LOSS_AT: return "dB";
    case QUANTITY::RESISTANCE_AT:
    case QUANTITY::REACTANCE_AT:
    case QUANTITY::IMPEDANCE_AT: return "ohms";
    case QUANTITY::POWER_TO_LOAD:
    case QUANTITY::POWER_FROM_GENERATOR: return "W";
    default: return "";
  }
}

// The goal as one line of text: its quantity, <= or >=, the value and unit, and "from f1 to f2
// MHz" for a band.
std::string GOAL_TEXT(const GOAL& G) {
  const std::string unit = UNIT_TEXT(G.WHAT.KIND);
  std::string t = QUANTITY_TEXT(G.WHAT) + (G.AT_MOST ? " <= " : " >= ") + EF::G_SHORT(G.VALUE, 6) +
                  (unit.empty() ? "" : " " + unit);
  if (G.BAND) t += " from " + EF::G_SHORT(G.FROM_MHZ, 6) + " to " + EF::G_SHORT(G.TO_MHZ, 6) + " MHz";
  return t;
}

std::string KEPT_TEXT(const KEPT_PROPERTY& K) {
  const std::string n = std::to_string(K.NUMBER);
  switch (K.KIND) {
    case KEPT::FREQUENCY: return "the frequency";
    case KEPT::GENERATOR: return "the generator";
    case KEPT::LOAD: return "load #" + n;
    case KEPT::LINE: return "line #" + n;
    case KEPT::LINE_LENGTH: return "the length of line #" + n;
    case KEPT::LINE_IMPEDANCE: return "the impedance of line #" + n;
  }
  return "";
}

//----------------------------------------------------------------------------
// Values drawn from a student's name
//----------------------------------------------------------------------------

std::string NORMAL_NAME(std::string_view NAME) {
  // Leading and trailing blanks go, every run of blanks, tabs, CR and LF becomes one blank, and
  // only ASCII a to z are upper-cased. "  ann   lee\n" gives "ANN LEE", so case and spacing do not
  // change the values drawn.
  std::string out;
  bool blank = false;
  for (char c : NAME) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      blank = !out.empty();
      continue;
    }
    if (blank) out.push_back(' ');
    blank = false;
    out.push_back((c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return out;
}

// 64-bit FNV-1a over the bytes: each byte is XORed in, then the hash is multiplied by the prime.
uint64_t FNV1A(std::string_view TEXT) {
  uint64_t h = 14695981039346656037ull;  // the 64-bit offset basis
  for (char c : TEXT) {
    h ^= static_cast<uint64_t>(static_cast<unsigned char>(c));
    h *= 1099511628211ull;  // the 64-bit FNV prime
  }
  return h;
}

// Joining with "\n" keeps the three parts apart in the key. The result lies in [0, 1) and never
// reaches 1.
double NAME_FRACTION(std::string_view NAME, std::string_view EXERCISE_TITLE, std::string_view PROPERTY_KEY) {
  // The exercise's title in the key: one student draws unrelated values in two exercises.
  const std::string key = NORMAL_NAME(NAME) + "\n" + std::string(EXERCISE_TITLE) + "\n" + std::string(PROPERTY_KEY);
  // The top 53 bits: every such fraction is exact in a double.
  return static_cast<double>(FNV1A(key) >> 11) * (1.0 / 9007199254740992.0);
}

// Maps the fraction onto the range linearly: LOW 10, HIGH 20 and fraction 0.4567 give 14.567,
// rounded to 14.6. The clamp keeps a value that rounded past LOW or HIGH inside the range. A raw
// value of 0 is not rounded, and if READ_F fails the unrounded value stands.
float VALUE_IN_RANGE(double FRACTION, float LOW, float HIGH) {
  const double raw = static_cast<double>(LOW) + FRACTION * (static_cast<double>(HIGH) - static_cast<double>(LOW));
  // Three significant digits through the program's own E format, read back: decimal
  // rounding that does not hang on a library's log10 or pow.
  float rounded = static_cast<float>(raw);
  if (raw != 0.0) EF::READ_F(EF::E(static_cast<float>(raw), 12, 3), 0, rounded);
  return std::clamp(rounded, LOW, HIGH);
}

// This text is part of the hashed key, so changing any of these strings changes the value every
// student draws.
std::string VARIED_KEY(const VARIED_PROPERTY& V) {
  const std::string n = std::to_string(V.NUMBER);
  switch (V.KIND) {
    case VARIED::LOAD_R: return "LOAD " + n + " R";
    case VARIED::LOAD_X: return "LOAD " + n + " X";
    case VARIED::LINE_LENGTH: return "LINE " + n + " LENGTH";
    case VARIED::LINE_IMPEDANCE: return "LINE " + n + " IMPEDANCE";
    case VARIED::FREQUENCY: return "FREQUENCY";
  }
  return "";
}

// Depends only on the name, the title and the property, so the same student gets the same value
// every time it is drawn.
float DRAWN_VALUE(const EXERCISE& EX, const VARIED_PROPERTY& V, std::string_view NAME) {
  return VALUE_IN_RANGE(NAME_FRACTION(NAME, EX.TITLE, VARIED_KEY(V)), V.LOW, V.HIGH);
}

// OUT is left as it was when the exercise has no circuit; the drawn values are still written into
// it.
void STUDENT_CIRCUIT(const EXERCISE& EX, std::string_view NAME, TL::CIRCUIT_VALUE& OUT) {
  if (EX.CIRCUIT) OUT = *EX.CIRCUIT;
  for (const VARIED_PROPERTY& v : EX.VARIED) {
    const float x = DRAWN_VALUE(EX, v, NAME);
    switch (v.KIND) {
      case VARIED::LOAD_R:
      case VARIED::LOAD_X: {
        // Varying R keeps the load's reactance, and varying X keeps its resistance.
        cplx z = OUT.ZLOAD(v.NUMBER);
        z = v.KIND == VARIED::LOAD_R ? cplx(x, z.imag()) : cplx(z.real(), x);
        OUT.ZLOAD(v.NUMBER) = z;
        // The solver takes a constant load from its record at every solution.
        OUT.ZLOADVAR(v.NUMBER).ZLOAD(1) = z;
        break;
      }
      case VARIED::LINE_LENGTH: OUT.LENGTH(v.NUMBER) = x; break;
      case VARIED::LINE_IMPEDANCE: OUT.ZCHAR(v.NUMBER) = x; break;
      case VARIED::FREQUENCY: OUT.FREQ = x; break;
    }
  }
}

// Loads are read from the ZLOADVAR record, the same place STUDENT_CIRCUIT writes them.
float PROPERTY_VALUE(const TL::CIRCUIT_VALUE& C, const VARIED_PROPERTY& V) {
  switch (V.KIND) {
    case VARIED::LOAD_R: return C.ZLOADVAR(V.NUMBER).ZLOAD(1).real();
    case VARIED::LOAD_X: return C.ZLOADVAR(V.NUMBER).ZLOAD(1).imag();
    case VARIED::LINE_LENGTH: return C.LENGTH(V.NUMBER);
    case VARIED::LINE_IMPEDANCE: return C.ZCHAR(V.NUMBER);
    case VARIED::FREQUENCY: return C.FREQ;
  }
  return 0.0f;
}

//----------------------------------------------------------------------------
// What the exercise keeps
//----------------------------------------------------------------------------

bool KEEPS(const EXERCISE& EX, KEPT KIND, int32_t NUMBER) {
  // FREQUENCY and GENERATOR match on kind alone, whatever NUMBER is; every other kind needs the
  // same number too.
  for (const KEPT_PROPERTY& k : EX.KEPT) {
    if (KIND == KEPT::FREQUENCY || KIND == KEPT::GENERATOR) {
      if (k.KIND == KIND) return true;
      continue;
    }
    if (k.NUMBER != NUMBER) continue;
    if (k.KIND == KIND) return true;
    // A whole line kept keeps its length and its impedance.
    if (k.KIND == KEPT::LINE && (KIND == KEPT::LINE_LENGTH || KIND == KEPT::LINE_IMPEDANCE)) return true;
  }
  // A varied property counts as kept: varying a load's R or X keeps the whole load, while a varied
  // line length or impedance keeps only that value.
  for (const VARIED_PROPERTY& v : EX.VARIED) {
    switch (v.KIND) {
      case VARIED::FREQUENCY:
        if (KIND == KEPT::FREQUENCY) return true;
        break;
      case VARIED::LOAD_R:
      case VARIED::LOAD_X:
        if (KIND == KEPT::LOAD && v.NUMBER == NUMBER) return true;
        break;
      case VARIED::LINE_LENGTH:
        if (KIND == KEPT::LINE_LENGTH && v.NUMBER == NUMBER) return true;
        break;
      case VARIED::LINE_IMPEDANCE:
        if (KIND == KEPT::LINE_IMPEDANCE && v.NUMBER == NUMBER) return true;
        break;
    }
  }
  return false;
}

// The message shown when a change is refused, such as "This exercise keeps the length of line #2."
std::string REFUSAL_TEXT(KEPT KIND, int32_t NUMBER) {
  return "This exercise keeps " + KEPT_TEXT(KEPT_PROPERTY{KIND, NUMBER, 0}) + ".";
}

//----------------------------------------------------------------------------
// Answers saved as circuit files
//----------------------------------------------------------------------------

std::vector<std::string> ANSWER_COMMENTS(const EXERCISE& EX, std::string_view NAME, int32_t MET, int32_t GOALS) {
  // A name is one line of printable characters, as long as a name is kept.
  std::string name;
  // Control characters and DEL become blanks, so a name cannot break its comment line. The name is
  // then trimmed and cut to MAX_NAME bytes.
  for (char c : NAME) name += (static_cast<unsigned char>(c) < 32 || c == 127) ? ' ' : c;
  name = TEXTS::TRIMMED(name, " ");
  if (static_cast<int32_t>(name.size()) > MAX_NAME) name.resize(static_cast<size_t>(MAX_NAME));
  return {"CM KORVEX EXERCISE: " + EX.TITLE, "CM STUDENT: " + name,
          "CM GOALS MET: " + std::to_string(MET) + " OF " + std::to_string(GOALS)};
}

// Finds the first line whose first 12 characters read "CM STUDENT: " in any case, which is the
// line ANSWER_COMMENTS writes. Blanks, tabs and CR are trimmed from the name, and it is cut to
// MAX_NAME; with no such line the result is "".
std::string STUDENT_NAME_IN(std::string_view FILE_TEXT) {
  size_t start = 0;
  while (start < FILE_TEXT.size()) {
    size_t end = FILE_TEXT.find('\n', start);
    if (end == std::string_view::npos) end = FILE_TEXT.size();
    const std::string_view line = FILE_TEXT.substr(start, end - start);
    if (upper(line.substr(0, std::min<size_t>(line.size(), 12))) == "CM STUDENT: ") {
      std::string name = TEXTS::TRIMMED(line.substr(12), " \t\r");
      if (static_cast<int32_t>(name.size()) > MAX_NAME) name.resize(static_cast<size_t>(MAX_NAME));
      return name;
    }
    start = end + 1;
  }
  return "";
}

}  // namespace EXERCISE_FILE
