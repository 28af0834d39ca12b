/*
 * Builds in-memory states and rows for widget tests, with no database or service behind them. A
 * test makes groups, students and weekly slots with the small builders, wraps the lists in loaded
 * states, and hands those to a driven state holder. Each builder fills just the fields it names
 * and leaves the others at their defaults.
 */
#pragma once

// State holders a widget test drives by hand, and short ways to make the
// groups, students and weekly slots the schedule widgets show.
#include "core/bloc/cubit.h"
#include "core/database/tables/scheduling_tables.h"
#include "features/groups/presentation/bloc/groups_state.h"
#include "features/students/presentation/bloc/students_state.h"

#include <optional>
#include <utility>

namespace quorvi::testing {

/// A state holder whose states the test sets.
template <class S>
class DrivenCubit final : public SafeEmitMixin<Cubit<S>> {
public:
  explicit DrivenCubit(S initial) : SafeEmitMixin<Cubit<S>>(std::move(initial)) {}
  // The base class depends on S, so emit is found only through this->.
  void set(S next) { this->emit(std::move(next)); }
};

inline StudentGroup scheduleGroup(const QString& id, const QString& name, const QString& paymentType = QStringLiteral("per_session"),
                                  qint64 price = 0, const QString& currency = QStringLiteral("EGP")) {
  StudentGroup g;
  g.id = id;
  g.name = name;
  g.paymentType = paymentType;
  g.sessionPrice = price;
  g.currency = currency;
  return g;
}

inline Student scheduleStudent(const QString& id, const QString& name) {
  Student s;
  s.id = id;
  s.name = name;
  return s;
}

inline GroupsLoaded groupsLoadedWith(std::vector<StudentGroup> groups) {
  GroupsLoaded loaded;
  loaded.groups = std::move(groups);
  return loaded;
}

inline StudentsLoaded studentsLoadedWith(std::vector<Student> students) {
  StudentsLoaded loaded;
  loaded.students = std::move(students);
  return loaded;
}

// The owner is not checked: a group slot passes a group id, a private student's slot passes
// std::nullopt and then the student id.
inline RecurringScheduleData weeklySlot(const QString& id, int day, const QString& start, int minutes,
                                        std::optional<QString> group, std::optional<QString> student = std::nullopt) {
  RecurringScheduleData row;
  row.id = id;
  row.teacherId = QStringLiteral("1");
  row.dayOfWeek = day;
  row.startTime = start;
  row.durationMinutes = minutes;
  row.groupId = std::move(group);
  row.studentId = std::move(student);
  row.isActive = true;
  return row;
}

}  // namespace quorvi::testing
