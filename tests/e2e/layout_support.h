// What a page's drawing file says about its layout: the box of every text from the
// stroke font's advances and the character size, the click area of every big button, and
// the faults a user sees: captions on each other, on the drawing, off the window or out
// of a click's reach.
#pragma once

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "screen/plot/the_qcharacters.h"

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool meets(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
  bool within(double ax0, double ay0, double ax1, double ay1) const {
    return x0 >= ax0 && x1 <= ax1 && y0 >= ay0 && y1 <= ay1;
  }
};

// Whether the segment P-Q passes through the inside of the box.
inline bool segment_crosses(double px, double py, double qx, double qy, const Box& b) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = qx - px, dy = qy - py;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {px - b.x0, b.x1 - px, py - b.y0, b.y1 - py};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] <= 0.0) return false;
    } else if (p[i] < 0.0) {
      t0 = std::max(t0, q[i] / p[i]);
    } else {
      t1 = std::min(t1, q[i] / p[i]);
    }
  }
  return t0 < t1;
}

// The box of a text record, from the stroke font's advances and the character size: from
// size/1.4 past the pen and its leading blanks, each glyph advancing by the spacing (9 units of 5/7 of the size)
// less its narrowing, the last one its cell of 6 units; from the baseline up the cell's 9
// units; in the record's direction (0 right, 1 up). Empty (x0 > x1) for a blank text.
inline Box text_box(const Text& t, int direction = 0) {
  const double unit = t.size * 5.0 / 7.0;
  const size_t n = t.text.find_last_not_of(' ') + 1;
  if (t.text.find_first_not_of(' ') == std::string::npos) return {1, 1, 0, 0};
  const size_t first = t.text.find_first_not_of(' ');
  double along = t.size / 1.4, start = along, end = along;
  for (size_t k = 0; k < n; ++k) {
    const int32_t glyph = THE_QCHARACTERS::GLYPH_NUMBER(static_cast<unsigned char>(t.text[k]));
    int32_t w = 0;
    THE_QCHARACTERS::GLYPH_POINTS(glyph, w);
    if (k == first) start = along;  // leading blanks only move the pen
    end = along + 6.0 * unit;
    along += glyph == 85 ? 9.0 * unit : (9.0 - w) * unit;
  }
  if (direction == 1) return {t.x - 9.0 * unit, t.y + start, double(t.x), t.y + end};
  return {t.x + start, double(t.y), t.x + end, t.y + 9.0 * unit};
}

// The boxes of the parts of a horizontal text that two or more blanks keep apart (a
// caption with a value shown in its gap: "Frequency units:   MHz   Use:").
inline std::vector<Box> text_parts(const Text& t) {
  const double unit = t.size * 5.0 / 7.0;
  std::vector<Box> parts;
  double along = t.size / 1.4;
  size_t k = 0;
  while (k < t.text.size()) {
    auto advance = [&](size_t i) {
      const int32_t glyph = THE_QCHARACTERS::GLYPH_NUMBER(static_cast<unsigned char>(t.text[i]));
      int32_t w = 0;
      THE_QCHARACTERS::GLYPH_POINTS(glyph, w);
      return glyph == 85 ? 9.0 * unit : (9.0 - w) * unit;
    };
    if (t.text[k] == ' ') {
      along += advance(k++);
      continue;
    }
    // A part runs on over single blanks.
    const double start = along;
    double end = along;
    while (k < t.text.size() && !(t.text[k] == ' ' && (k + 1 >= t.text.size() || t.text[k + 1] == ' '))) {
      if (t.text[k] != ' ') end = along + 6.0 * unit;
      along += advance(k++);
    }
    parts.push_back({t.x + start, double(t.y), t.x + end, t.y + 9.0 * unit});
  }
  return parts;
}

// One text of a page as the layout sees it.
struct PageText {
  Text text;
  int colour = 7, direction = 0;
  Box ink;
  bool button = false;  // a big button: red, size 10
  Box click;            // its click area
};

// The texts and strokes of one drawing file, with the direction of every text.
struct Page {
  std::vector<PageText> texts;
  std::vector<Segment> strokes;
  std::vector<std::pair<int, int>> terminals;  // centres of the schematic's terminal circles
  // Whether a stroke is a line's conductor: it runs from one terminal to another.
  bool conductor(const Segment& s) const {
    auto terminal = [&](int x, int y) {
      return std::any_of(terminals.begin(), terminals.end(),
                         [&](const auto& c) { return std::abs(c.first - x) <= 1 && std::abs(c.second - y) <= 1; });
    };
    return terminal(s.x0, s.y0) && terminal(s.x1, s.y1);
  }
  explicit Page(const std::string& file) {
    for (const DrawingRecord& r : drawing_records(file)) {
      if (r.kind == DrawingRecord::STROKE) strokes.push_back(r.s);
      if (r.kind == DrawingRecord::CIRCLE) {
        const auto& c = r.c;
        if (std::abs(std::hypot(c[2] - c[0], c[3] - c[1]) - 15.0) < 1.0) terminals.push_back({c[0], c[1]});
      }
      if (r.kind == DrawingRecord::TEXT) {
        PageText p;
        p.text = r.t;
        p.colour = r.colour;
        p.direction = r.direction;
        const size_t last = p.text.text.find_last_not_of(' ');
        if (last == std::string::npos) continue;
        // The same text written again on itself (the wave pages write their captions
        // once a line) is one text.
        const bool again = std::any_of(texts.begin(), texts.end(), [&](const PageText& o) {
          return o.text.x == p.text.x && o.text.y == p.text.y && o.text.size == p.text.size &&
                 o.text.text.substr(0, o.text.text.find_last_not_of(' ') + 1) == p.text.text.substr(0, last + 1);
        });
        if (again) continue;
        p.text.text.resize(last + 1);
        p.ink = text_box(p.text, p.direction);
        if (p.ink.x0 > p.ink.x1) continue;
        p.button = (p.colour == 1 || p.colour == 9) && p.text.size == 10 && p.direction == 0;
        p.click = {double(p.text.x), double(p.text.y), p.text.x + p.text.text.size() * 61.875, p.text.y + 78.75};
        texts.push_back(p);
      }
    }
  }
};

// How a text of a page is held to the drawing.
enum class Kind {
  CAPTION,       // a page's own text: clear of every stroke
  AT_JUNCTION,   // a junction's label ("Port # 3", "03o"): clear of the lines' conductors
  DRAWING_LABEL  // the drawing's own label ("Z", "#3", "Load #2"): only clear of other texts
};

// The faults of a page, one line each: texts on each other (a text written again on
// itself aside), a caption out of the window, a button no click reaches (the click is
// taken within 1650 of the middle: at least a character of it must lie there, and its
// height), buttons whose click areas overlap; and, when `strokes`, strokes through texts
// as their kind says.
inline std::vector<std::string> layout_faults(const Page& page, double aspect, bool strokes,
                                              Kind (*kind)(const PageText&)) {
  std::vector<std::string> faults;
  // Above the default factor the picture is drawn smaller: the window keeps its height
  // in plot units.
  const double top = 1250.0 / std::min(aspect, 1.03);
  auto name = [](const PageText& t) {
    return "\"" + t.text.text + "\"@" + std::to_string(t.text.x) + "," + std::to_string(t.text.y);
  };
  for (size_t i = 0; i < page.texts.size(); ++i) {
    const PageText& a = page.texts[i];
    if (!a.ink.within(-2350, -top, 2350, top)) faults.push_back("off the window: " + name(a));
    if (a.button && (a.click.x0 + 61.875 > 1650 || a.click.x1 - 61.875 < -1650 || a.click.y0 < -top || a.click.y1 > top)) {
      faults.push_back("out of a click's reach: " + name(a));
    }
    for (size_t k = i + 1; k < page.texts.size(); ++k) {
      const PageText& b = page.texts[k];
      if (a.ink.meets(b.ink)) faults.push_back("texts on each other: " + name(a) + " " + name(b));
      // Click areas overlapping by less than a unit (a quarter of a pixel) are side by
      // side: the pages lay a row's 7-character buttons 433 apart, 1/8 unit less than
      // their width.
      const Box inner{b.click.x0 + 1.0, b.click.y0 + 1.0, b.click.x1 - 1.0, b.click.y1 - 1.0};
      if (a.button && b.button && a.click.meets(inner)) {
        faults.push_back("click areas on each other: " + name(a) + " " + name(b));
      }
    }
    const Kind k = kind(a);
    if (!strokes || k == Kind::DRAWING_LABEL) continue;
    for (const Segment& s : page.strokes) {
      if (k == Kind::AT_JUNCTION && !page.conductor(s)) continue;
      if (segment_crosses(s.x0, s.y0, s.x1, s.y1, a.ink)) {
        faults.push_back("a stroke through " + name(a) + ": " + std::to_string(s.x0) + "," + std::to_string(s.y0) + " " +
                         std::to_string(s.x1) + "," + std::to_string(s.y1));
        break;
      }
    }
  }
  return faults;
}

// A drawing file's records in their order: strokes and texts with their colour, each
// text with its direction.
struct Record {
  bool text = false;
  int colour = 7, direction = 0;
  Segment s{};
  Text t{};
};

inline std::vector<Record> records_of(const std::string& file) {
  std::vector<Record> out;
  for (const DrawingRecord& r : drawing_records(file)) {
    if (r.kind == DrawingRecord::CIRCLE) continue;
    Record x;
    x.text = r.kind == DrawingRecord::TEXT;
    x.colour = r.colour;
    x.direction = r.direction;
    x.s = r.s;
    x.t = r.t;
    const size_t last = x.t.text.find_last_not_of(' ');
    x.t.text.resize(last == std::string::npos ? 0 : last + 1);
    out.push_back(x);
  }
  return out;
}

inline std::string stroke_name(const Segment& s) {
  return std::to_string(s.x0) + "," + std::to_string(s.y0) + " " + std::to_string(s.x1) + "," + std::to_string(s.y1);
}

inline bool stroke_within(const Segment& s, const Box& b, double slack = 1.0) {
  return std::min(s.x0, s.x1) >= b.x0 - slack && std::max(s.x0, s.x1) <= b.x1 + slack &&
         std::min(s.y0, s.y1) >= b.y0 - slack && std::max(s.y0, s.y1) <= b.y1 + slack;
}

// A curve cut at a frame's edge is marked there: where a solid curve's strokes stop at
// the edge (no other stroke of it goes on from that point), a vertical stroke of the
// curve's colour (a curve itself never runs straight up: its samples stand at rising x)
// ends on the same edge within `reach` of it. Faults, one line each.
inline std::vector<std::string> unmarked_cuts(const std::vector<Segment>& curve, double edge, double reach,
                                              const std::string& where) {
  std::vector<std::string> faults;
  std::vector<Segment> along, marks;
  for (const Segment& s : curve) (s.x0 == s.x1 ? marks : along).push_back(s);
  auto at = [](int x, int y, int px, int py) { return std::abs(x - px) <= 1 && std::abs(y - py) <= 1; };
  for (size_t i = 0; i < along.size(); ++i) {
    for (int end = 0; end < 2; ++end) {
      const int x = end == 0 ? along[i].x0 : along[i].x1, y = end == 0 ? along[i].y0 : along[i].y1;
      if (std::abs(y - edge) > 1.0) continue;
      bool goesOn = false;
      for (size_t k = 0; k < along.size() && !goesOn; ++k) {
        if (k == i) continue;
        goesOn = at(along[k].x0, along[k].y0, x, y) || at(along[k].x1, along[k].y1, x, y);
      }
      // The curve's own ends are no cut.
      if (goesOn || i == 0 || i + 1 == along.size()) continue;
      const bool marked = std::any_of(marks.begin(), marks.end(), [&](const Segment& m) {
        return std::abs(m.x0 - x) <= reach && (std::abs(m.y0 - edge) <= 1.0 || std::abs(m.y1 - edge) <= 1.0);
      });
      if (!marked) faults.push_back(where + ": a cut without its mark at " + std::to_string(x) + "," + std::to_string(y));
    }
  }
  return faults;
}

// The standing-wave page: its graphs found by their axes (a distance axis with its
// two-stroke head of 20, then the value axis from the same origin, with its head), every
// curve stroke within its own graph (a curve starts at its graph's origin or, cut there,
// on its frame: the frame that holds its first point with the origin furthest right), a
// solid curve cut at its graph's top or foot marked there, and no stroke of an axis or
// its head through any text of the page.
inline std::vector<std::string> wave_page_faults(const std::string& file) {
  const std::vector<Record> records = records_of(file);
  struct Graph {
    Box frame;
    std::vector<size_t> axes;  // record numbers
  };
  std::vector<Graph> graphs;
  std::vector<bool> axis(records.size(), false);
  for (size_t i = 0; i + 2 < records.size(); ++i) {
    const Segment& a = records[i].s;
    if (records[i].text || a.y0 != a.y1 || a.x1 <= a.x0) continue;
    const Segment &b = records[i + 1].s, &c = records[i + 2].s;
    if (records[i + 1].text || records[i + 2].text) continue;
    if (!(b.x0 == a.x1 && b.y0 == a.y0 && b.x1 == a.x1 - 20 && b.y1 == a.y0 + 20)) continue;
    if (!(c.x0 == a.x1 && c.y0 == a.y0 && c.x1 == a.x1 - 20 && c.y1 == a.y0 - 20)) continue;
    for (size_t k = i + 3; k + 2 < records.size() && k < i + 6; ++k) {
      const Segment& v = records[k].s;
      if (records[k].text || v.x0 != a.x0 || v.y0 != a.y0 || v.x1 != a.x0 || v.y1 <= a.y0) continue;
      Graph g;
      g.frame = {double(a.x0), double(a.y0), double(a.x1), double(v.y1)};
      g.axes = {i, i + 1, i + 2, k, k + 1, k + 2};
      for (size_t n : g.axes) axis[n] = true;
      graphs.push_back(g);
      break;
    }
  }
  std::vector<std::string> faults;
  if (graphs.empty()) return {"no graph found"};
  // The curves: the strokes after the first graph's axes that are no axis, in runs
  // between texts and colours.
  std::vector<std::vector<Segment>> curves(1);
  std::vector<int> colours(1, -1);
  auto curveColour = [&](const std::vector<Segment>& c) { return colours[&c - curves.data()]; };
  int colour = -1;
  for (size_t i = graphs[0].axes[0]; i < records.size(); ++i) {
    const Record& r = records[i];
    if (r.text || r.colour != colour || axis[i]) {
      if (!curves.back().empty()) {
        curves.emplace_back();
        colours.push_back(-1);
      }
      colour = r.colour;
      if (r.text || axis[i]) continue;
    }
    colours.back() = r.colour;
    curves.back().push_back(r.s);
  }
  for (const std::vector<Segment>& curve : curves) {
    if (curve.empty()) continue;
    const Segment& first = curve.front();
    const Graph* own = nullptr;
    for (const Graph& g : graphs) {
      const Box& f = g.frame;
      const bool holds = first.x0 >= f.x0 - 1 && first.x0 <= f.x1 + 1 && first.y0 >= f.y0 - 1 && first.y0 <= f.y1 + 1;
      if (holds && (own == nullptr || f.x0 > own->frame.x0)) own = &g;
    }
    if (own == nullptr) {
      faults.push_back("a curve in no graph from " + stroke_name(first));
      continue;
    }
    for (const Segment& s : curve) {
      if (!stroke_within(s, own->frame)) {
        faults.push_back("a curve out of its graph (" + std::to_string(int(own->frame.x0)) + "," +
                         std::to_string(int(own->frame.y0)) + "): " + stroke_name(s));
        break;
      }
    }
    // A solid magnitude curve: its strokes join end to start (the phase, in colour 9,
    // wraps from +180 to -180 by nature). Its cuts are at the graph's foot or at the
    // curve's highest point.
    if (curveColour(curve) == 9) continue;
    size_t joined = 0;
    for (size_t k = 1; k < curve.size(); ++k) joined += curve[k].x0 == curve[k - 1].x1 && curve[k].y0 == curve[k - 1].y1;
    if (curve.size() < 3 || joined * 2 < curve.size()) continue;
    int high = int(own->frame.y0);
    for (const Segment& s : curve) {
      if (s.x0 != s.x1) high = std::max({high, s.y0, s.y1});
    }
    for (double edge : {own->frame.y0, double(high)}) {
      for (const std::string& f : unmarked_cuts(curve, edge, 45.0, "graph at " + std::to_string(int(own->frame.x0)))) {
        faults.push_back(f);
      }
    }
  }
  for (const Record& r : records) {
    if (!r.text || r.t.text.empty()) continue;
    const Box box = text_box(r.t, r.direction);
    for (const Graph& g : graphs) {
      for (size_t n : g.axes) {
        const Segment& s = records[n].s;
        if (segment_crosses(s.x0, s.y0, s.x1, s.y1, box)) {
          faults.push_back("an axis through \"" + r.t.text + "\"@" + std::to_string(r.t.x) + "," +
                           std::to_string(r.t.y) + ": " + stroke_name(s));
        }
      }
    }
  }
  return faults;
}

// A graph page with a frame and its curve in `curveColour` (a sweep's curve; the voltage
// graph's, in the frame's own colour, is read as every stroke inside the frame): the
// curve within the frame, cut at its foot only where marked, and through no text; no
// stroke at all through a marker's caption.
inline std::vector<std::string> graph_page_faults(const std::string& file, int curveColour) {
  const std::vector<Record> records = records_of(file);
  int left = 1 << 30, bottom = 0, top = 0, right = 0;
  for (const Record& r : records) {
    const Segment& s = r.s;
    if (!r.text && s.x0 == s.x1 && std::abs(s.y1 - s.y0) > 1000 && s.x0 < left) {
      left = s.x0;
      bottom = std::min(s.y0, s.y1);
      top = std::max(s.y0, s.y1);
    }
  }
  for (const Record& r : records) {
    const Segment& s = r.s;
    if (!r.text && s.y0 == s.y1 && s.y0 == bottom && std::abs(s.x1 - s.x0) > 1000) right = std::max(s.x0, s.x1);
  }
  if (left == 1 << 30 || right <= left) return {"no frame found"};
  const Box frame{double(left), double(bottom), double(right), double(top)};
  std::vector<std::string> faults;
  std::vector<Segment> curve;
  for (const Record& r : records) {
    if (!r.text && r.colour == curveColour) curve.push_back(r.s);
  }
  for (const Segment& s : curve) {
    if (!stroke_within(s, frame)) faults.push_back("a curve stroke out of the frame: " + stroke_name(s));
  }
  for (const std::string& f : unmarked_cuts(curve, bottom, 45.0, "the frame's foot")) faults.push_back(f);
  for (const Record& r : records) {
    if (!r.text || r.t.text.empty()) continue;
    // A unit less all round: the file rounds every point to a whole unit.
    const Box ink = text_box(r.t, r.direction);
    const Box box{ink.x0 + 1.0, ink.y0 + 1.0, ink.x1 - 1.0, ink.y1 - 1.0};
    const bool caption = r.t.text.rfind("Marker #", 0) == 0 && r.t.size == 10;
    for (const Record& s : records) {
      if (s.text || !(caption || s.colour == curveColour)) continue;
      if (segment_crosses(s.s.x0, s.s.y0, s.s.x1, s.s.y1, box)) {
        faults.push_back(std::string(caption ? "a stroke" : "the curve") + " through \"" + r.t.text + "\"@" +
                         std::to_string(r.t.x) + "," + std::to_string(r.t.y) + ": " + stroke_name(s.s));
        break;
      }
    }
  }
  return faults;
}

//----------------------------------------------------------------------------
// Labels of points on a Smith chart
//----------------------------------------------------------------------------

// The chart's middle and radius, and the boxes of its axes' Gamma symbols (beside
// "Real" and "Imag"), in plot units.
inline constexpr double CHART_MIDDLE = 450.0, CHART_R = 1050.0;
inline const Box CHART_GAMMAS[] = {{CHART_MIDDLE + CHART_R + 92.0, -200.0, CHART_MIDDLE + CHART_R + 132.0, -120.0},
                                   {CHART_MIDDLE + 232.0, CHART_R + 50.0, CHART_MIDDLE + 272.0, CHART_R + 130.0}};

// The labels of points on a chart page (a drawing file), by the texts they read
// (`is_label`), each to one of `points`: where a reader would not find them apart, one
// line each. A label keeps 16 units (4 pixels at 1280 x 1024) clear of the other labels,
// of every other text of the page (the grid's numbers, the titles, the panel, the
// buttons) and of the axes' Gammas;
// no stroke of the real axis or of a point's mark runs through it; its nearest edge
// stands within 300 of its point, and one that stands off its point (beyond 30) and not
// at its own place beside it (`own_place`: the pen for a point) has a leader (colour 13)
// from the point to it.
inline std::vector<std::string> point_label_faults(const std::string& file, bool (*is_label)(const Text&, int colour),
                                                  void (*own_place)(double px, double py, double& x, double& y),
                                                  const std::vector<std::pair<double, double>>& points) {
  const Drawing d(file);
  const Page page(file);
  std::vector<std::string> faults;
  constexpr double M = 16.0;
  auto grown = [](Box b) { return Box{b.x0 - M, b.y0 - M, b.x1 + M, b.y1 + M}; };
  auto name = [](const Text& t) { return "\"" + t.text + "\"@" + std::to_string(t.x) + "," + std::to_string(t.y); };
  std::vector<const PageText*> labels, others;
  for (const PageText& t : page.texts) (is_label(t.text, t.colour) ? labels : others).push_back(&t);
  for (size_t i = 0; i < labels.size(); ++i) {
    const Box& box = labels[i]->ink;
    const Text& t = labels[i]->text;
    for (size_t k = i + 1; k < labels.size(); ++k) {
      if (grown(box).meets(labels[k]->ink)) faults.push_back("labels on each other: " + name(t) + " " + name(labels[k]->text));
    }
    for (const PageText* o : others) {
      if (grown(box).meets(o->ink)) faults.push_back("label on a text: " + name(t) + " " + name(o->text));
    }
    for (const Box& g : CHART_GAMMAS) {
      if (grown(box).meets(g)) faults.push_back("label on an axis's Gamma: " + name(t));
    }
    for (const auto& [colour, s] : d.strokes) {
      const bool axis = s.y0 == 0 && s.y1 == 0 && std::abs(s.x1 - s.x0) > 1000;
      const bool mark = std::abs(std::abs(s.x1 - s.x0) - 20) <= 1 && std::abs(std::abs(s.y1 - s.y0) - 20) <= 1;
      if ((axis || mark) && segment_crosses(s.x0, s.y0, s.x1, s.y1, box)) {
        faults.push_back(std::string(axis ? "the real axis" : "a point's mark") + " through " + name(t));
      }
    }
    // Its point: the nearest one.
    double best = 1e9, px = 0.0, py = 0.0;
    for (const auto& [x, y] : points) {
      const double dist = std::hypot(std::clamp(x, box.x0, box.x1) - x, std::clamp(y, box.y0, box.y1) - y);
      if (dist < best) best = dist, px = x, py = y;
    }
    double ox = 0.0, oy = 0.0;
    own_place(px, py, ox, oy);
    const bool atOwnPlace = std::abs(ox - t.x) <= 1.0 && std::abs(oy - t.y) <= 1.0;
    if (best > 300.0) {
      faults.push_back("label far from its point: " + name(t) + " " + std::to_string(best));
    } else if (best > 30.0 && !atOwnPlace) {
      const bool leader = std::any_of(d.strokes.begin(), d.strokes.end(), [&](const auto& cs) {
        const Segment& s = cs.second;
        auto near_point = [&](int x, int y) { return std::hypot(x - px, y - py) <= 20.0; };
        auto near_label = [&](int x, int y) {
          return std::hypot(std::clamp(double(x), box.x0, box.x1) - x, std::clamp(double(y), box.y0, box.y1) - y) <= 20.0;
        };
        return cs.first == 13 && ((near_point(s.x0, s.y0) && near_label(s.x1, s.y1)) ||
                                  (near_point(s.x1, s.y1) && near_label(s.x0, s.y0)));
      });
      if (!leader) faults.push_back("no leader from its point to " + name(t));
    }
  }
  return faults;
}

// The ends of a line's locus on its chart: where its two arrows from the middle end
// (the middle itself for an arrow of no length). An arrow's head, two strokes 56 long
// from its tip, starts at the middle too when the arrow has no length.
inline std::vector<std::pair<double, double>> locus_ends(const Drawing& d) {
  std::vector<std::pair<double, double>> ends;
  for (const auto& [colour, s] : d.strokes) {
    const bool head = std::abs(std::hypot(s.x1 - s.x0, s.y1 - s.y0) - std::hypot(50.0, 25.0)) < 2.0;
    if (colour == 4 && s.x0 == CHART_MIDDLE && s.y0 == 0 && !head) ends.push_back({double(s.x1), double(s.y1)});
  }
  if (ends.size() < 2) ends.push_back({CHART_MIDDLE, 0.0});
  return ends;
}

// The marks of a curve's ends on the swept chart (crosses of half-size 10, in the
// curve's colour): their middles.
inline std::vector<std::pair<double, double>> curve_end_marks(const Drawing& d) {
  std::vector<std::pair<double, double>> marks;
  for (const auto& [colour, s] : d.strokes) {
    if (colour == 4 && s.x1 - s.x0 == 20 && s.y1 - s.y0 == 20) marks.push_back({s.x0 + 10.0, s.y0 + 10.0});
  }
  return marks;
}

inline bool locus_label(const Text& t, int colour) {
  return colour == 4 && (t.text.rfind("LOAD", 0) == 0 || t.text.rfind("INPUT", 0) == 0);
}

// "LOAD" and "INPUT" at their own places: right of a point right of the middle (else 300
// left of it), above a point above the middle (else 150 below).
inline void locus_label_place(double px, double py, double& x, double& y) {
  x = px > CHART_MIDDLE ? px + 20.0 : px - 300.0;
  y = py > 0.0 ? py + 50.0 : py - 150.0;
}

inline bool end_frequency_label(const Text& t, int colour) {
  return colour == 4 && t.size == 5 && (t.text.find("MHz") != std::string::npos || t.text.find("GHz") != std::string::npos);
}

// An end frequency at its own place: 15 up and right of its mark.
inline void end_frequency_place(double px, double py, double& x, double& y) {
  x = px + 15.0;
  y = py + 15.0;
}

// The port buttons of the calculations page (red, size 10, "01i" to "12o") out of
// reading order or out of one block: read along each row from the top, they go in
// numeric order; every row starts where the first does, its buttons evenly apart, and
// every row but the last is full.
inline std::vector<std::string> port_block_faults(const Drawing& d) {
  static const std::regex port("([0-9]{2})([io])");
  struct Button {
    int x, y, order;
    std::string text;
  };
  std::vector<Button> buttons;
  for (const auto& [colour, t] : d.texts) {
    const std::string text = t.text.substr(0, t.text.find_last_not_of(' ') + 1);
    std::smatch m;
    if ((colour == 1 || colour == 9) && t.size == 10 && std::regex_match(text, m, port)) {
      buttons.push_back({t.x, t.y, 2 * std::stoi(m[1]) - (m[2] == "i" ? 1 : 0), text});
    }
  }
  std::vector<std::string> faults;
  if (buttons.empty()) return {"no port buttons"};
  std::stable_sort(buttons.begin(), buttons.end(), [](const Button& a, const Button& b) {
    return a.y != b.y ? a.y > b.y : a.x < b.x;
  });
  std::vector<std::vector<Button>> rows;
  for (const Button& b : buttons) {
    if (rows.empty() || rows.back().front().y != b.y) rows.push_back({});
    rows.back().push_back(b);
  }
  for (size_t k = 0; k < buttons.size(); ++k) {
    if (buttons[k].order != static_cast<int>(k) + 1) {
      faults.push_back("out of reading order: " + buttons[k].text + " read as the " + std::to_string(k + 1) + "th");
      break;
    }
  }
  const int pitch = rows.front().size() > 1 ? rows.front()[1].x - rows.front()[0].x : 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].front().x != rows.front().front().x) faults.push_back("row " + std::to_string(r + 1) + " starts elsewhere");
    if (r + 1 < rows.size() && rows[r].size() != rows.front().size()) faults.push_back("row " + std::to_string(r + 1) + " not full");
    for (size_t k = 1; k < rows[r].size(); ++k) {
      if (rows[r][k].x - rows[r][k - 1].x != pitch) faults.push_back("uneven in row " + std::to_string(r + 1));
    }
  }
  return faults;
}
