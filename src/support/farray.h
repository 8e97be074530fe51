// Fixed-capacity arrays indexed from 1, as the circuit model and every table of the
// program are. Storage is inline (no heap), so module state made of them is static.
//   FArray<T, N>      elements 1..N
//   FArray2<T, N, M>  elements (1..N, 1..M), stored by columns: (r, c) at (c-1)*N + r-1,
//                     the layout the equation solver walks.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

template <typename T, int32_t N>
struct FArray {
  static_assert(N > 0, "an array holds at least one element");
  std::array<T, N> items{};

  T& operator()(int32_t i) {
    assert(i >= 1 && i <= N && "FArray index out of range");
    return items[static_cast<size_t>(i - 1)];
  }
  const T& operator()(int32_t i) const {
    assert(i >= 1 && i <= N && "FArray index out of range");
    return items[static_cast<size_t>(i - 1)];
  }
  static constexpr int32_t size() { return N; }
  T* data() { return items.data(); }
  const T* data() const { return items.data(); }
  void fill(const T& value) { items.fill(value); }
};

template <typename T, int32_t N, int32_t M>
struct FArray2 {
  static_assert(N > 0 && M > 0, "an array holds at least one element");
  std::array<T, static_cast<size_t>(N) * M> items{};

  T& operator()(int32_t r, int32_t c) {
    assert(r >= 1 && r <= N && c >= 1 && c <= M && "FArray2 index out of range");
    return items[static_cast<size_t>(c - 1) * N + static_cast<size_t>(r - 1)];
  }
  const T& operator()(int32_t r, int32_t c) const {
    assert(r >= 1 && r <= N && c >= 1 && c <= M && "FArray2 index out of range");
    return items[static_cast<size_t>(c - 1) * N + static_cast<size_t>(r - 1)];
  }
  static constexpr int32_t rows() { return N; }
  static constexpr int32_t columns() { return M; }
  T* data() { return items.data(); }
  const T* data() const { return items.data(); }
  void fill(const T& value) { items.fill(value); }
};
