#pragma once

// Offered for reuse by other features.

#include "features/groups/domain/group_enrollment.h"
#include "features/groups/domain/student_group.h"
#include "features/students/presentation/widgets/form/student_form_pickers.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QRadioButton;

namespace quorvi {

/// How a student's start in a group is chosen, in the order offered.
enum class EnrollmentStartPreset { today, groupStart, custom };

/// The card of one selected group: when the student starts in it and, for
/// a start before this month, whether the months before are billed.
class GroupEnrollmentStartEditor final : public QWidget {
  Q_OBJECT
public:
  GroupEnrollmentStartEditor(StudentGroup group, GroupEnrollment enrollment, StudentFormClock clock,
                             StudentFormDatePicker pickDate = defaultStudentFormDatePicker(),
                             QWidget* parent = nullptr);

  void setEnrollment(const GroupEnrollment& enrollment);
  [[nodiscard]] const GroupEnrollment& enrollment() const { return enrollment_; }
  [[nodiscard]] const StudentGroup& group() const { return group_; }

  /// The item shown for a start: today wins over the group's start.
  [[nodiscard]] static EnrollmentStartPreset presetFor(const QDate& start, const QDate& today,
                                                       const QDate& groupStart);
  /// Whether the historical-dues question is asked for a start.
  [[nodiscard]] static bool asksHistoricalBilling(const QDate& start, const QDate& today);

  [[nodiscard]] QComboBox* presetBox() const { return preset_; }
  [[nodiscard]] QString startText() const;
  /// Null while the question is not asked.
  [[nodiscard]] QWidget* historicalQuestion() const;
  [[nodiscard]] QRadioButton* historicalChoice(HistoricalBillingChoice choice) const;

Q_SIGNALS:
  void enrollmentChanged(const GroupEnrollment& enrollment);

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void refresh();
  void choosePreset(int index);
  void reportStart(const QDate& start);
  [[nodiscard]] QDate today() const;

  StudentGroup group_;
  GroupEnrollment enrollment_;
  StudentFormClock clock_;
  StudentFormDatePicker pickDate_;
  QLabel* title_ = nullptr;
  QLabel* presetLabel_ = nullptr;
  QComboBox* preset_ = nullptr;
  QLabel* start_ = nullptr;
  QWidget* question_ = nullptr;
  QLabel* questionText_ = nullptr;
  QRadioButton* fromEnrollment_ = nullptr;
  QRadioButton* reportsOnly_ = nullptr;
};

}  // namespace quorvi
