#pragma once

#include "core/theme/app_text_style.h"

#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>

namespace quorvi::payment_history {

/// A word-wrapped label in a type role, bold or not, in `colour` (the text
/// colour when invalid), starting at the reading side of `parent`.
QLabel* textLabel(const QString& text, const AppTextStyle& style, QWidget* parent, bool bold = false,
                  const QColor& colour = {});

/// A rounded panel in one fill (and an optional outline).
class FilledPanel : public QWidget {
  Q_OBJECT
public:
  FilledPanel(QColor fill, int radius, QWidget* parent = nullptr, QColor outline = {});
  void setFill(QColor fill);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor fill_;
  QColor outline_;
  int radius_;
};

/// `colour` at `opacity`.
[[nodiscard]] QColor tinted(QColor colour, double opacity);

}  // namespace quorvi::payment_history
