#pragma once

#include "features/students/domain/student.h"

#include <QFuture>
#include <QString>

#include <any>
#include <functional>

class QWidget;

namespace quorvi {

/// Tells the teacher the guardian's number is missing or invalid and offers
/// to fix it in the student form ("/students/add" on the student). True
/// only when the form was opened and closed after a save; cancelling,
/// dismissing or leaving the form without saving gives false.
/// `push` opens a location above the page and is told its result.
[[nodiscard]] QFuture<bool> showParentReportGuardianIssueDialog(
    QWidget* context, bool hasInvalidPhone, const Student& student,
    const std::function<void(const QString&, std::any, std::function<void(const std::any&)>)>& push);

}  // namespace quorvi
