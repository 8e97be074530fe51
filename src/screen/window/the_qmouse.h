// Mouse clicks in pixels or text cells, and the status-line prompts.
#pragma once

#include <cstdint>
#include <string_view>

namespace THE_QMOUSE {

void QMOUSE_PIXELS(int32_t& x, int32_t& y);
void QMOUSE_TEXT(int32_t& row, int32_t& column);
void SET_DEFAULT_MOUSE_MESSAGE();
void SET_DEFAULT_KEYBOARD_MESSAGE();
void SET_MOUSE_MESSAGE(std::string_view text);
void SET_KEYBOARD_MESSAGE(std::string_view text);
void SET_BUTTONS_ONLY_MOUSE_MESSAGE();
void SET_BUTTONS_AND_FIELDS_MOUSE_MESSAGE();

}  // namespace THE_QMOUSE
