#pragma once

// What the payments page tests hand the page: the account's students as a
// holder the test sets, and the monthly group "Physics 3" (g1).
#include "core/bloc/cubit.h"
#include "features/groups/domain/student_group.h"
#include "features/students/presentation/bloc/students_state.h"

namespace quorvi::testing {

/// The account's students as the route provides them: loading until set.
class GroupPaymentsStudentsHolder final : public Cubit<StudentsState> {
public:
  GroupPaymentsStudentsHolder() : Cubit(StudentsLoading{}) {}
  void set(StudentsState s) { emit(std::move(s)); }
};

inline StudentGroup groupPaymentsTestGroup() {
  StudentGroup group;
  group.id = QStringLiteral("g1");
  group.name = QStringLiteral("Physics 3");
  group.paymentType = QStringLiteral("monthly");
  return group;
}

}  // namespace quorvi::testing
