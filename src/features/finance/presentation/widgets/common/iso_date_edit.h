#pragma once

#include <QDateTimeEdit>

namespace quorvi {

/// A yyyy-MM-dd date field in plain digits that keeps year, month, day in
/// that order in an Arabic sheet too, while it reads from the sheet's start
/// side like the sheet's other fields (its arrow at the end). A date edit
/// that is right to left when its format is set stores the sections reversed
/// ("04-03-2026"), and a later change of direction keeps them so; this one
/// is left to right while its format is set, then takes its sheet's
/// direction. Its calendar pops up in the language and direction of the
/// screen.
class IsoDateEdit : public QDateTimeEdit {
  Q_OBJECT
public:
  explicit IsoDateEdit(const QDateTime& value, QWidget* parent = nullptr);

protected:
  bool event(QEvent* event) override;

private:
  void alignToStart();
};

}  // namespace quorvi
