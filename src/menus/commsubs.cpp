/*
 * Writes text records trimmed of trailing blanks, and formats dates as day, three-letter month and
 * four-digit year, either today's or a given one.
 */
#include "menus/commsubs.h"

#include <string>

#include "support/edit_formats.h"

namespace COMMSUBS {

void WRITE_STRING(std::string_view text, int32_t n, std::FILE* unit) {
  // A negative n writes nothing of the text, and an n past its end stops at the end.
  size_t end = std::min(text.size(), static_cast<size_t>(n < 0 ? 0 : n));
  while (end > 0 && text[end - 1] == ' ') --end;
  // An all-blank text still writes one blank record.
  if (end == 0) {
    std::fputs(" \n", unit);
    return;
  }
  std::fwrite(text.data(), 1, end, unit);
  std::fputc('\n', unit);
}

FText<11> RT11DATE_OF(int32_t year, int32_t month, int32_t day) {
  static const char* const MONTHS[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // A month outside 1..12 is shown as January; month 13 gives "Jan".
  const int32_t m = (month >= 1 && month <= 12) ? month : 1;
  const std::string text = EDIT_FORMATS::I(day, 2) + "-" + MONTHS[m - 1] + "-" + EDIT_FORMATS::I(year, 4, 4);
  return FText<11>(text);
}

void RT11DATE(FText<11>& date) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  date = RT11DATE_OF(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace COMMSUBS
