#pragma once

#include "features/groups/presentation/bloc/create_group_form_state.h"
#include "features/groups/presentation/widgets/group_form_pickers.h"

#include <QDate>
#include <QDateTime>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace quorvi {

class FilterChoiceChip;

/// The group's start date: three preset chips, then the date itself. The
/// custom chip opens the date picker, up to today.
class CreateGroupStartDateSection final : public QWidget {
  Q_OBJECT
public:
  struct Actions {
    std::function<void(GroupStartDatePreset)> updateGroupStartDatePreset;
    std::function<void(const QDate&)> updateCustomGroupStartDate;
  };

  CreateGroupStartDateSection(QDate startDate, GroupStartDatePreset preset, Actions actions, GroupFormPickers pickers,
                              std::function<QDateTime()> clock, QWidget* parent = nullptr);

  void setValues(const QDate& startDate, GroupStartDatePreset preset);

  [[nodiscard]] FilterChoiceChip* chip(GroupStartDatePreset preset) const;
  [[nodiscard]] QString dateText() const;

  /// The chip's action: a preset, or for custom the preset then the picker.
  void choose(GroupStartDatePreset preset);

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  QDate startDate_;
  GroupStartDatePreset preset_;
  Actions actions_;
  GroupFormPickers pickers_;
  std::function<QDateTime()> clock_;
  QLabel* label_ = nullptr;
  std::vector<FilterChoiceChip*> chips_;
  QLabel* date_ = nullptr;
};

}  // namespace quorvi
