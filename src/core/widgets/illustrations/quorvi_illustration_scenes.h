#pragma once

#include <QString>

namespace quorvi {

/// The illustration scenes that screens name for their pictures.
enum class QuorviScene {
  students, groups, search, filter, schedule, payments, success, error, sessionsDone,
  notifications, reports, exams, notes, welcome, cloud, support, profile, guardian,
  portal, certificate, grading, podium,
};

inline constexpr int kQuorviSceneCount = 22;

/// The scene's complete SVG document on the 240 x 180 canvas, with its colour
/// tokens still in place ("{{primary}}", ...).
[[nodiscard]] QString sceneSvg(QuorviScene scene);

}  // namespace quorvi
