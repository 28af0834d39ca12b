#pragma once

#include "features/groups/domain/student_group.h"
#include "features/students/domain/student.h"
#include "features/student_detail/presentation/widgets/profile/student_basic_info_row.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace quorvi {

class AppLocalizations;
class StudentBillingRow;

/// The plan one billing line shows and where it comes from.
struct StudentBillingEntry {
  QString billingMode;
  qint64 price = 0;
  QString currency;
  QString caption;

  friend bool operator==(const StudentBillingEntry&, const StudentBillingEntry&) = default;
};

/// The student's basic information: name, phone, grade, group with the join
/// date and code, then the billing plan of each of the student's groups (or
/// the student's own).
class StudentBasicInfoCard final : public QWidget {
  Q_OBJECT
public:
  StudentBasicInfoCard(const Student& student, const QString& groupLabel, const QList<StudentGroup>& groups,
                       QWidget* parent = nullptr);

  /// The rows in order; rows without a value are left out, except name and group.
  [[nodiscard]] static std::vector<StudentBasicInfoRowData> rowsFor(const Student& student, const QString& groupLabel,
                                                                    const AppLocalizations& l10n);
  /// The earliest start among the enrolments, else the student's start, else
  /// when the student was created.
  [[nodiscard]] static std::optional<QDateTime> joinDate(const Student& student);
  /// One entry per group when the student is in groups and they are known,
  /// else the student's own plan.
  [[nodiscard]] static std::vector<StudentBillingEntry> billingEntries(const Student& student,
                                                                       const QList<StudentGroup>& groups,
                                                                       const AppLocalizations& l10n);

  [[nodiscard]] QList<StudentBasicInfoRow*> rows() const { return rows_; }
  [[nodiscard]] QList<QWidget*> dividers() const { return dividers_; }
  [[nodiscard]] QList<StudentBillingRow*> billingRows() const { return billingRows_; }

private:
  QList<StudentBasicInfoRow*> rows_;
  QList<QWidget*> dividers_;
  QList<StudentBillingRow*> billingRows_;
};

}  // namespace quorvi
