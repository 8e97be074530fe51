// What the three companion programs share: the command line, the window (a real one, or
// the off-screen one for pictures made in batch and for scripted runs), and writing the
// picture as PNG, SVG or a drawing file.
//   NAME FILE                  the picture in a window, with its buttons
//   NAME --png OUT FILE        the picture as PNG, no window (also --svg, --fnr; several may
//                              be given, with --size W H for the picture's pixels)
//   NAME --replay SCRIPT FILE  the window off-screen, driven by a korvex-replay script
//   bandivo --s1p OUT FILE     the curve as a Touchstone one-port file
// Started from a scripted run of KORVEX (KORVEX_OFFSCREEN set), the window is off-screen
// and the program ends as soon as its page waits for the user.
// Exit status: 0 done, 1 no display, 2 a bad command line or a file that cannot be read
// or written (with a message naming it).
#pragma once

#include <functional>
#include <string>

namespace COMPANION_SHELL {

struct Program {
  std::string name;  // as typed: "miksu"
  // Reads the input file; false with a message.
  std::function<bool(const std::string& file, std::string& error)> load;
  // Draws the whole picture on a fresh page; with its buttons when asked.
  std::function<void(bool buttons)> draw;
  // The window's page until "Quit".
  std::function<void()> interact;
  // Writes another form of the data (bandivo's Touchstone file); empty when none.
  std::function<bool(const std::string& out, std::string& error)> s1p;
  // Settings from the file, made once the screen layers have their defaults; may be empty.
  std::function<void()> prepare;
};

// The program's run: command line, reading, pictures or the window. Returns the exit status.
int RUN(int argc, char** argv, const Program& program);

// From the window's buttons: the picture (without buttons) saved as <stem>.<extension>
// ("png" or "svg") in the working directory, named on the status line. The caller draws
// its page again.
void SAVE_FROM_WINDOW(const Program& program, const std::string& extension);

// The picture without buttons written to a file; false with a message.
bool WRITE_PICTURE(const Program& program, const std::string& kind, const std::string& path, std::string& error);

// The input file's name without folder and extension: the stem of saved pictures.
inline std::string STEM = "picture";

}  // namespace COMPANION_SHELL
