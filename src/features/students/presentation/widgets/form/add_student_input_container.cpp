/*
 * Lays out one child widget inside a rounded, bordered box and paints that box itself. Colours are
 * read from the current theme at each paint, so a repaint is enough to follow a theme change.
 */
#include "features/students/presentation/widgets/form/add_student_input_container.h"

#include "core/theme/app_theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

AddStudentInputContainer::AddStudentInputContainer(QWidget* child, QWidget* parent)
    : QWidget(parent), child_(child) {
  setObjectName(QStringLiteral("AddStudentInputContainer"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 4, 16, 4);
  column->setSpacing(0);
  if (child_) column->addWidget(child_);
}

QColor AddStudentInputContainer::fillFor(bool dark) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const QColor fill = dark ? scheme.surfaceContainer : scheme.surfaceContainerLowest;
  // A scheme may leave the container colour unset, which gives an invalid QColor; the plain
  // surface colour then stands in.
  return fill.isValid() ? fill : scheme.surface;
}

void AddStudentInputContainer::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(theme.scheme.outlineVariant, 1));
  p.setBrush(fillFor(theme.isDark()));
  // Moved in by half the pen width to keep the border inside the widget: at 100 pixels wide it
  // runs from 0.5 to 99.5.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

}  // namespace quorvi
