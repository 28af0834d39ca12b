#pragma once

// Offered for reuse by other features.

#include "features/attendance/domain/homework_status.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace quorvi {

class FilterChoiceChip;
class StyledText;

/// The homework chooser: "Not recorded", "Done", "Partial", "Not done" as
/// choice chips. It keeps no choice of its own: a tap (the selected chip's
/// too) reports the chip's value and the caller passes the new value back
/// through `setValue`. The chips are named "Homework_none" and
/// "Homework_<status>".
class HomeworkSelector final : public QWidget {
  Q_OBJECT
public:
  using OnChanged = std::function<void(std::optional<HomeworkStatus>)>;

  HomeworkSelector(std::optional<HomeworkStatus> value, OnChanged onChanged, QWidget* parent = nullptr);

  void setValue(std::optional<HomeworkStatus> value);
  [[nodiscard]] std::optional<HomeworkStatus> value() const { return value_; }
  /// In the order shown.
  [[nodiscard]] QList<FilterChoiceChip*> chips() const { return chips_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();

  std::optional<HomeworkStatus> value_;
  OnChanged onChanged_;
  StyledText* label_ = nullptr;
  QList<FilterChoiceChip*> chips_;
};

}  // namespace quorvi
