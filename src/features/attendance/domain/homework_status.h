#pragma once

#include <QString>

#include <optional>

namespace quorvi {

/// How far a student did a lesson's homework; stored by name.
enum class HomeworkStatus { done, partial, notDone };

[[nodiscard]] inline QString homeworkStatusName(HomeworkStatus status) {
  switch (status) {
    case HomeworkStatus::done: return QStringLiteral("done");
    case HomeworkStatus::partial: return QStringLiteral("partial");
    case HomeworkStatus::notDone: return QStringLiteral("notDone");
  }
  return QStringLiteral("done");
}

/// The status a stored name stands for; none for an unknown or missing name.
[[nodiscard]] inline std::optional<HomeworkStatus> homeworkStatusFromName(const std::optional<QString>& name) {
  if (!name) return std::nullopt;
  if (*name == QLatin1String("done")) return HomeworkStatus::done;
  if (*name == QLatin1String("partial")) return HomeworkStatus::partial;
  if (*name == QLatin1String("notDone")) return HomeworkStatus::notDone;
  return std::nullopt;
}

}  // namespace quorvi
