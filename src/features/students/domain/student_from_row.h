#pragma once

#include "features/students/domain/student.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi {

struct StudentData;

/// The student a stored `students` row describes, with its open memberships.
/// The row's group, round, deletion, sync and workspace columns are not
/// carried over.
[[nodiscard]] Student studentFromRow(const StudentData& row, const QStringList& groupIds = {},
                                     const QMap<QString, GroupEnrollment>& groupEnrollments = {});

/// The collection timing of a stored row: its own word when it is "before"
/// or "after", else prepaid packages collect before and every other payment
/// type after.
[[nodiscard]] SessionCycleCollectionTiming resolveSessionCycleCollectionTiming(
    const std::optional<QString>& storedTiming, const QString& paymentType);

}  // namespace quorvi
