#pragma once

// Offered for reuse by other features.

#include "features/students/domain/student.h"

#include <QHash>
#include <QString>

#include <expected>
#include <vector>

class QWidget;

namespace quorvi {

class AppLocalizations;
class AppRouter;
struct RouteState;

/// The page of "/students": the roster over the account's students state
/// holder, with its sync service, groups, workspace and exports; a
/// placeholder while the account has no students holder.
[[nodiscard]] QWidget* studentsListRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

/// The roster of `students` as a PDF file: its path, or why it failed. The
/// list and the group page export through it.
[[nodiscard]] std::expected<QString, QString> exportStudentsPdf(const std::vector<Student>& students,
                                                              const AppLocalizations& l10n,
                                                              const QHash<QString, QString>& groupNames);

}  // namespace quorvi
