#pragma once

#include "core/widgets/cards/styled_text.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace quorvi {

/// A letter avatar: the first character of the trimmed name ("?" when
/// none), unchanged in case, in `color` on a circle of `color` at 0.14.
class ReportAvatarCircle final : public QWidget {
  Q_OBJECT
public:
  ReportAvatarCircle(QString name, QColor color, qreal size = 36, QWidget* parent = nullptr);
  /// `color` is asked for on every paint, so a theme's role follows a switch.
  ReportAvatarCircle(QString name, StyledText::ColorFn color, qreal size = 36, QWidget* parent = nullptr);

  [[nodiscard]] static QString letterFor(const QString& name);
  [[nodiscard]] QString letter() const { return letter_; }
  [[nodiscard]] qreal diameter() const { return size_; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString letter_;
  StyledText::ColorFn color_;
  qreal size_;
};

}  // namespace quorvi
