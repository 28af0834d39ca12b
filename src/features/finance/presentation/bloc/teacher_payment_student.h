#pragma once

#include "features/finance/domain/entities/finance_enums.h"
#include "features/finance/presentation/bloc/finance_state.h"
#include "features/students/domain/student.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorvi {

struct FinanceWorkspaceSnapshot;
struct StudentGroup;

struct TeacherPaymentGroupInfo {
  QString id;
  QString name;
  /// "center", "online", "private_group" or "private_student".
  QString groupType;
  /// The group's billing mode, storage form.
  QString paymentType;
  friend bool operator==(const TeacherPaymentGroupInfo&, const TeacherPaymentGroupInfo&) = default;
};

/// One line of the dues side of the payments workspace: a student in one
/// currency with that currency's month totals, status, open extra dues and
/// credit. A student with lines in several currencies gives one line each.
struct TeacherPaymentStudent {
  Student student;
  /// The known groups among the student's, in his order.
  std::vector<TeacherPaymentGroupInfo> groups;
  QString currency;
  qint64 totalDue = 0;
  qint64 paid = 0;
  qint64 remaining = 0;
  PaymentStatus status = PaymentStatus::noDue;
  /// Open non-tuition dues of this currency.
  qint64 additionalDuesRemaining = 0;
  /// Free credit of this currency.
  qint64 credit = 0;
  /// Earlier months' open amount, in the base currency; on the student's
  /// first item only.
  qint64 previousArrears = 0;
  /// The names of the groups that issued the line's open dues, first seen
  /// first: after a transfer the old group's dues still name the old group.
  QStringList dueGroupNames;

  /// One item per (student, currency) of the overview lines; a student
  /// without lines keeps one item in his own currency (else the base one).
  /// Ordered by lower-cased name.
  [[nodiscard]] static std::vector<TeacherPaymentStudent> build(const QString& baseCurrency,
                                                                const std::vector<StudentGroup>& groups,
                                                                const std::vector<FinanceStudentRow>& studentRows,
                                                                const std::vector<Student>& students,
                                                                const FinanceWorkspaceSnapshot* workspace);

  [[nodiscard]] bool matchesFilters(const QString& query, const std::optional<QString>& billingMode = std::nullopt,
                                    const std::optional<QString>& groupId = std::nullopt,
                                    const QString& groupType = QStringLiteral("all")) const;

  /// Remaining plus arrears at least 1, or extra dues at least 1.
  [[nodiscard]] bool hasPayableAmount() const;
  /// Credit when there is credit and nothing to pay, else `status`.
  [[nodiscard]] PaymentStatus displayStatus() const;
  [[nodiscard]] std::optional<QString> primaryGroupName() const;
  /// The group named on the student's card: the groups of the open dues
  /// the line shows, else the first of the student's groups.
  [[nodiscard]] std::optional<QString> groupLabel() const;

  friend bool operator==(const TeacherPaymentStudent&, const TeacherPaymentStudent&) = default;
};

}  // namespace quorvi
