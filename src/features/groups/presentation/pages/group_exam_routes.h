#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// "/groups/:id/exams": the group's exams over a new exams state holder of
/// the account scope, already loading them.
[[nodiscard]] QWidget* groupExamsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

/// "/groups/:id/exams/:examId": the exam's scores over a new exams state
/// holder, already loading them, and the account's students. The group and
/// the exam come from the extra when it names them, else from the database.
[[nodiscard]] QWidget* examScoresRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
