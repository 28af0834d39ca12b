#pragma once

#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/bloc/groups_state.h"
#include "features/private_students/domain/private_student_lesson_period.h"
#include "features/sessions/domain/session.h"
#include "features/sessions/presentation/bloc/sessions_state.h"
#include "features/students/domain/student.h"
#include "features/students/presentation/bloc/students_state.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace quorvi {

/// What the student page shows of one student, collected from the students,
/// groups and sessions states.
struct StudentDetailData {
  Student student;
  /// The groups' names joined by "، ", or one of the fixed Arabic labels.
  QString groupLabel;
  /// The loaded groups the student belongs to, in the loaded list's order.
  QList<StudentGroup> groups;
  /// Every loaded group's name by id.
  QHash<QString, QString> groupNames;
  /// The loaded sessions; empty while loading or after a failure.
  QList<Session> sessions;
  /// The bounds the sessions were loaded for; none until a list landed.
  std::optional<LessonWindow> sessionsWindow;
  /// The group label says the student's groups are still being read.
  bool groupsLoading = false;

  friend bool operator==(const StudentDetailData&, const StudentDetailData&) = default;

  /// The fixed label texts, the same in both languages.
  static inline const QString kIndividualLabel = QStringLiteral("فردي");
  static inline const QString kUnknownLabel = QStringLiteral("غير معروف");
  static inline const QString kLoadingLabel = QStringLiteral("جاري التحميل...");
  static inline const QString kLabelSeparator = QStringLiteral("، ");

  /// The first student of the loaded list with `id`; none for an empty id.
  [[nodiscard]] static std::optional<Student> findStudent(const StudentsLoaded& loaded, const QString& id);
  [[nodiscard]] static QString groupLabelOf(const Student& student, const GroupsState& groups);
  /// Whether the group label shows the loading text.
  [[nodiscard]] static bool groupsLoadingFor(const Student& student, const GroupsState& groups);
  [[nodiscard]] static QList<StudentGroup> groupsOf(const Student& student, const GroupsState& groups);
  [[nodiscard]] static QHash<QString, QString> groupNamesOf(const GroupsState& groups);
  [[nodiscard]] static QList<Session> sessionsOf(const SessionsState& sessions);
  [[nodiscard]] static std::optional<LessonWindow> sessionsWindowOf(const SessionsState& sessions);
  [[nodiscard]] static StudentDetailData collect(const Student& student, const GroupsState& groups,
                                                 const SessionsState& sessions);
};

}  // namespace quorvi
