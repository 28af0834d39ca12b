#pragma once

#include <QLabel>

namespace quorvi {

/// A one-line label for card titles and names: a text longer than the width
/// it is given ends with "…" at its own end (the left edge of a right-to-left
/// text, the right edge otherwise) instead of being cut off. It asks for no
/// width of its own, so a long name never widens the card.
class ElidedLabel : public QLabel {
  Q_OBJECT
public:
  explicit ElidedLabel(QWidget* parent = nullptr);
  explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

  /// The text as drawn at the current width.
  [[nodiscard]] QString shownText() const;
  [[nodiscard]] bool isElided() const { return shownText() != text(); }

  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] QRect textRect() const;
};

}  // namespace quorvi
