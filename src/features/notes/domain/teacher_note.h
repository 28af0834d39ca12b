#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

/// One of the teacher's own notes, as stored in `teacher_notes`.
struct TeacherNote {
  QString id;
  QString teacherId;
  /// None when the title input was left empty.
  std::optional<QString> title;
  QString content;
  /// "#RRGGBB" as this app writes it (a synced copy may hold "#AARRGGBB",
  /// "0xAARRGGBB" or a colour name), the empty text for the plain palette
  /// entry, or none.
  std::optional<QString> color;
  bool isPinned = false;
  QDateTime createdAt;
  QDateTime updatedAt;
  bool isDeleted = false;
  std::optional<QDateTime> deletedAt;
  bool isSynced = false;

  friend bool operator==(const TeacherNote&, const TeacherNote&) = default;
};

}  // namespace quorvi
