#pragma once

// Offered for reuse by other features.

#include "features/finance/domain/entities/student_finance_indicator.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace quorvi {

class StudentContactActions;
class StudentDetailPill;
class StudentFinancialStatusRows;

/// A student's month at a glance: the group or enrolment label, today's
/// attendance, the financial status, the total paid and the absences with
/// their dates, among the given lessons of the month; then the two buttons
/// that send the student's report of today.
class StudentDetailInfoCard final : public QWidget {
  Q_OBJECT
public:
  StudentDetailInfoCard(Student student, QString groupLabel, std::vector<Session> lessons,
                        StudentFinanceIndicator indicator,
                        std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); },
                        QWidget* parent = nullptr);

  /// The value lines as shown, with their colours.
  [[nodiscard]] QString groupText() const;
  [[nodiscard]] QString todayText() const;
  [[nodiscard]] QColor todayColor() const;
  [[nodiscard]] QString financeText() const;
  [[nodiscard]] QColor financeColor() const;
  [[nodiscard]] QString totalPaidText() const;
  [[nodiscard]] QString absencesText() const;
  [[nodiscard]] QColor absencesColor() const;
  /// The lessons whose status is "absent", in the given order.
  [[nodiscard]] std::vector<Session> absences() const;

  [[nodiscard]] StudentFinancialStatusRows* statusRows() const { return rows_; }
  /// One chip per absence, in order; empty without absences.
  [[nodiscard]] QList<StudentDetailPill*> absenceChips() const { return absenceChips_; }
  [[nodiscard]] StudentContactActions* contactActions() const { return contactActions_; }

  /// What both report buttons run; the parent report fast send unless replaced.
  using ReportSender = std::function<void(QWidget* context, const Student& student)>;
  void setReportSender(ReportSender sender) { sendReport_ = std::move(sender); }

protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void rebuild();
  /// The currency the indicator's amounts are in.
  [[nodiscard]] QString indicatorCurrency() const;

  Student student_;
  QString groupLabel_;
  std::vector<Session> lessons_;
  StudentFinanceIndicator indicator_;
  std::function<QDateTime()> now_;
  StudentFinancialStatusRows* rows_ = nullptr;
  QList<StudentDetailPill*> absenceChips_;
  StudentContactActions* contactActions_ = nullptr;
  ReportSender sendReport_;
};

}  // namespace quorvi
