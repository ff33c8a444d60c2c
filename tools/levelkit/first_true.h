// SPDX-License-Identifier: GPL-2.0-or-later
// The first of a row of independent trials that comes out true, tried on a
// few threads at once: the answer (and any exception, in its place in the
// row) is the one trying them one by one would give.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

// How many threads a row of trials may use besides the caller's own.
inline size_t HelperThreads() {
#ifdef __EMSCRIPTEN__
  return 0;  // the browser build has no threads
#else
  const unsigned cores = std::thread::hardware_concurrency();
  return cores <= 1 ? 0 : std::min<size_t>(cores - 1, 3);
#endif
}

// The index of the first trial in 0..count-1 that returns true; nothing when
// none does. A trial that throws before any earlier one is true throws here.
template <class Trial>
std::optional<size_t> FirstTrue(size_t count, Trial trial) {
  const size_t helpers = std::min(HelperThreads(), count > 0 ? count - 1 : 0);
  if (helpers == 0) {
    for (size_t i = 0; i < count; ++i) {
      if (trial(i)) return i;
    }
    return std::nullopt;
  }
  // Trials are taken in order; none after the first decided one is begun,
  // so every trial before it has been tried in full.
  std::atomic<size_t> next{0}, decided{count};
  std::vector<std::exception_ptr> errors(count);
  auto work = [&] {
    for (size_t i = next++; i < count && i < decided.load(); i = next++) {
      bool done = false;
      try {
        done = trial(i);
      } catch (...) {
        errors[i] = std::current_exception();
        done = true;
      }
      if (!done) continue;
      size_t was = decided.load();
      while (i < was && !decided.compare_exchange_weak(was, i)) {
      }
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  for (size_t t = 0; t < helpers; ++t) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running do the rest
    }
  }
  work();
  for (std::thread& thread : threads) thread.join();
  const size_t first = decided.load();
  if (first == count) return std::nullopt;
  if (errors[first]) std::rethrow_exception(errors[first]);
  return first;
}
