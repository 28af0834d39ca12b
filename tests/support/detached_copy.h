#pragma once

namespace quorvi::testing {

/// A copy of an implicitly shared container that owns its own array. Qt
/// decides whether to copy an array before writing to it with a relaxed read
/// of its count, which orders nothing: a copy a test peer hands the test's
/// thread that still shares the peer's array races with the peer's next change.
template <class Container>
[[nodiscard]] Container detachedCopy(Container copy) {
  copy.detach();
  return copy;
}

}  // namespace quorvi::testing
