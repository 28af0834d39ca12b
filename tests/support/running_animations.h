#pragma once

// Waiting for motion to end (a fade, a slide, a line growing in) before a
// test looks at or photographs what it leads to.

#include <QAbstractAnimation>
#include <QObject>
#include <QTest>

namespace quorvi::testing {

/// Whether an animation owned by `root` or by one of its descendants runs.
[[nodiscard]] inline bool hasRunningAnimation(const QObject& root) {
  for (const QAbstractAnimation* animation : root.findChildren<QAbstractAnimation*>())
    if (animation->state() == QAbstractAnimation::Running) return true;
  return false;
}

/// Waits until no animation under `root` runs; false when one still does
/// after `limitMs`.
[[nodiscard]] inline bool waitForAnimationsToEnd(const QObject& root, int limitMs = 10'000) {
  return QTest::qWaitFor([&] { return !hasRunningAnimation(root); }, limitMs);
}

}  // namespace quorvi::testing
