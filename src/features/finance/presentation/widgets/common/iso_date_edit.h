#pragma once

#include <QDateTimeEdit>
#include <QString>

namespace quorvi {

/// An ISO date ("2026-03-04") in a right-to-left paragraph: digits and
/// hyphens are weak for the bidi algorithm, so its parts come out reversed
/// ("04-03-2026") whatever the widget's own direction. Isolating the text as
/// left to right keeps them in order.

/// `text` between a left-to-right isolate and its closing mark.
[[nodiscard]] QString isolateLeftToRight(const QString& text);

/// `text` without directional marks and isolates, as copied or parsed.
[[nodiscard]] QString withoutDirectionMarks(QString text);

/// A yyyy-MM-dd date field in plain digits whose shown text is isolated left
/// to right. Its value is untouched; a copy gives the bare date and a pasted
/// bare date is taken.
class IsoDateEdit : public QDateTimeEdit {
  Q_OBJECT
public:
  explicit IsoDateEdit(const QDateTime& value, QWidget* parent = nullptr);

  QValidator::State validate(QString& input, int& pos) const override;

protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace quorvi
