#pragma once

#include "features/finance/domain/entities/student_finance_indicator.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace quorvi {

/// The student information card: the group or enrolment label, today's
/// attendance, the month's financial status and the absences among the
/// given lessons.
class StudentDetailInfoCard final : public QWidget {
  Q_OBJECT
public:
  StudentDetailInfoCard(Student student, QString groupLabel, std::vector<Session> lessons,
                        StudentFinanceIndicator indicator,
                        std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); },
                        QWidget* parent = nullptr);

  /// The value lines as shown: group label, today's attendance, financial
  /// status, absences.
  [[nodiscard]] QString groupText() const;
  [[nodiscard]] QString todayText() const;
  [[nodiscard]] QString financeText() const;
  [[nodiscard]] QString absencesText() const;
  /// The lessons whose status is "absent", in the given order.
  [[nodiscard]] std::vector<Session> absences() const;

protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void rebuild();

  Student student_;
  QString groupLabel_;
  std::vector<Session> lessons_;
  StudentFinanceIndicator indicator_;
  std::function<QDateTime()> now_;
};

}  // namespace quorvi
