#pragma once

#include <QDateTimeEdit>

namespace quorvi {

/// A yyyy-MM-dd date field in plain digits that reads left to right in an
/// Arabic sheet too. A date edit that is right to left when its format is set
/// stores the sections reversed ("04-03-2026"), and a later change of
/// direction keeps them so; this one is left to right before its format.
/// Its calendar pops up in the language and direction of the screen.
class IsoDateEdit : public QDateTimeEdit {
  Q_OBJECT
public:
  explicit IsoDateEdit(const QDateTime& value, QWidget* parent = nullptr);
};

}  // namespace quorvi
