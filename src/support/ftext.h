// Fixed-length, blank-padded text. Assigning pads with blanks or cuts; the length of a
// text is the position of its last non-blank character (len_trim). Widths matter for
// files and screens, so a text keeps its width until it is written out.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>

template <int32_t N>
class FText {
 public:
  static_assert(N > 0, "a text holds at least one character");

  FText() { chars_.fill(' '); }
  FText(std::string_view s) { assign(s); }          // NOLINT: implicit, as a literal assignment
  FText(const char* s) { assign(std::string_view(s)); }  // NOLINT

  template <int32_t K>
  FText(const FText<K>& other) { assign(other.view()); }  // NOLINT

  FText& operator=(std::string_view s) { assign(s); return *this; }
  FText& operator=(const char* s) { assign(std::string_view(s)); return *this; }

  // Pads with blanks or cuts to N characters.
  void assign(std::string_view s) {
    const size_t n = std::min(s.size(), static_cast<size_t>(N));
    std::copy_n(s.data(), n, chars_.data());
    std::fill(chars_.begin() + static_cast<std::ptrdiff_t>(n), chars_.end(), ' ');
  }

  static constexpr int32_t length() { return N; }

  // Position of the last non-blank character; 0 for an all-blank text.
  int32_t len_trim() const {
    int32_t n = N;
    while (n > 0 && chars_[static_cast<size_t>(n - 1)] == ' ') --n;
    return n;
  }

  // Character at 1-based position i.
  char& operator()(int32_t i) {
    assert(i >= 1 && i <= N && "FText position out of range");
    return chars_[static_cast<size_t>(i - 1)];
  }
  char operator()(int32_t i) const {
    assert(i >= 1 && i <= N && "FText position out of range");
    return chars_[static_cast<size_t>(i - 1)];
  }

  // Characters a..b (1-based, inclusive), as a view into this text.
  std::string_view sub(int32_t a, int32_t b) const {
    assert(a >= 1 && b <= N && a <= b + 1 && "FText substring out of range");
    return std::string_view(chars_.data() + (a - 1), static_cast<size_t>(b - a + 1));
  }
  // Writes s into positions a..b, padded with blanks or cut to fit.
  void set_sub(int32_t a, int32_t b, std::string_view s) {
    assert(a >= 1 && b <= N && a <= b + 1 && "FText substring out of range");
    const size_t w = static_cast<size_t>(b - a + 1);
    const size_t n = std::min(s.size(), w);
    std::copy_n(s.data(), n, chars_.data() + (a - 1));
    std::fill_n(chars_.data() + (a - 1) + n, w - n, ' ');
  }

  std::string_view view() const { return std::string_view(chars_.data(), N); }
  std::string_view trimmed() const { return std::string_view(chars_.data(), static_cast<size_t>(len_trim())); }
  std::string str() const { return std::string(view()); }
  bool is_blank() const { return len_trim() == 0; }

  // Exact, case-sensitive comparison; the shorter side counts as blank-padded.
  friend bool operator==(const FText& a, std::string_view b) {
    const std::string_view av = a.view();
    const size_t n = std::max(av.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      const char ca = i < av.size() ? av[i] : ' ';
      const char cb = i < b.size() ? b[i] : ' ';
      if (ca != cb) return false;
    }
    return true;
  }
  template <int32_t K>
  friend bool operator==(const FText& a, const FText<K>& b) { return a == b.view(); }

 private:
  std::array<char, static_cast<size_t>(N)> chars_;
};
