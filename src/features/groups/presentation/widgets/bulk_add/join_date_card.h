#pragma once

#include "features/groups/domain/group_enrollment.h"
#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/widgets/bulk_add/bulk_add_kit.h"
#include "features/students/presentation/widgets/form/student_form_pickers.h"

#include <functional>

namespace quorvi {

class StyledText;

namespace bulk_add {

/// Which start chip shows as selected.
enum class JoinPreset { today, groupStart, custom };

/// The chip of a join date: today wins, then the group's start when the
/// group started before today, else a chosen date. Calendar dates only.
[[nodiscard]] JoinPreset joinPresetFor(const QDate& joinDate, const QDate& today, const QDate& groupStart);
/// Earlier dues are in question for a join date before this month.
[[nodiscard]] bool asksPreviousDues(const QDate& joinDate, const QDate& today);

/// The one join date of every student of the list, with presets and, for a
/// date before this month, whether the earlier months are charged. Holds no
/// state of its own: it shows the enrolment it is given and reports each
/// change as a new one.
class JoinDateCard final : public Panel {
  Q_OBJECT
public:
  using OnChanged = std::function<void(const GroupEnrollment&)>;

  JoinDateCard(StudentGroup group, GroupEnrollment enrollment, StudentFormClock clock, StudentFormDatePicker pickDate,
               OnChanged onChanged, QWidget* parent = nullptr);

  void setEnrollment(const GroupEnrollment& enrollment);

  [[nodiscard]] JoinPreset selectedPreset() const;
  /// Null when the chip is not offered (the group's start, for a group that
  /// has not started before today).
  [[nodiscard]] PresetChip* chip(JoinPreset preset) const;
  [[nodiscard]] QAbstractButton* dateBox() const { return dateBox_; }
  [[nodiscard]] QString dateText() const;
  /// Null while the question is not shown.
  [[nodiscard]] QWidget* question() const;
  [[nodiscard]] BillingChoiceTile* choiceTile(HistoricalBillingChoice choice) const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void refresh();
  void emitChange(const QDate& date, std::optional<HistoricalBillingChoice> choice = std::nullopt);
  void pickCustom();
  [[nodiscard]] QDate today() const;
  [[nodiscard]] QDate joinDate() const;

  StudentGroup group_;
  GroupEnrollment enrollment_;
  StudentFormClock clock_;
  StudentFormDatePicker pickDate_;
  OnChanged onChanged_;
  StyledText* title_ = nullptr;
  StyledText* subtitle_ = nullptr;
  PresetChip* today_ = nullptr;
  PresetChip* groupStart_ = nullptr;
  PresetChip* custom_ = nullptr;
  QAbstractButton* dateBox_ = nullptr;
  QWidget* question_ = nullptr;
  StyledText* questionText_ = nullptr;
  BillingChoiceTile* reportsOnly_ = nullptr;
  BillingChoiceTile* fromEnrollment_ = nullptr;
};

}  // namespace bulk_add
}  // namespace quorvi
