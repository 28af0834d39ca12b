#pragma once

#include "features/private_students/presentation/pages/private_student_details_screen.h"

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// The page's collaborators from the account scope: the scope's students
/// and groups state holders, new lessons, schedule set-up and finance state
/// holders, and the actions, which push through `push`.
[[nodiscard]] PrivateStudentDetailsScreen::Dependencies privateStudentDetailsDependenciesFromContainer(
    PrivateStudentActions::Push push, std::function<void()> back);

/// The page of "/students/<id>/private"; a placeholder while the account has
/// no students or groups state holder.
[[nodiscard]] QWidget* privateStudentDetailsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
