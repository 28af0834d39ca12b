/*
 * Creates ready-styled Qt widgets through free functions that keep no state of their own. Each
 * widget is created with the parent passed in, so Qt's parent-child ownership deletes it and the
 * caller only has to place it in a layout. Label and line colours are set in callbacks handed to
 * ThemeApplier, whereas a label's font is taken from the given style once, at creation.
 */
#include "features/parent_reports/presentation/widgets/settings/parent_report_settings_kit.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/theme/theme_properties.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>

namespace quorvi::prsettings {

QLabel* text(const QString& value, const AppTextStyle& style, QColor AppColorScheme::*color, QWidget* parent) {
  auto* label = new QLabel(value, parent);
  label->setFont(style.font());
  label->setWordWrap(true);
  // Qt mirrors AlignLeading for a right-to-left widget.
  label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
  // The member pointer names a colour role rather than a colour, so each run of the callback reads
  // that role from whichever scheme is current.
  ThemeApplier::restyleOnApply(label, [label, color] {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, AppTheme::current().scheme.*color);
    label->setPalette(pal);
  });
  return label;
}

QLabel* sectionHeader(const QString& title, QWidget* parent) {
  const AppTheme& theme = AppTheme::current();
  QLabel* label = text(title, theme.textTheme.titleMedium.withWeight(QFont::Bold), &AppColorScheme::primary, parent);
  label->setObjectName(QStringLiteral("SectionHeader"));
  return label;
}

QWidget* divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  // A QFrame has no frame shape by default, so the filled background is what makes the line
  // visible.
  line->setAutoFillBackground(true);
  ThemeApplier::restyleOnApply(line, [line] {
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, AppTheme::current().scheme.outlineVariant);
    line->setPalette(pal);
  });
  return line;
}

QCheckBox* makeSwitch(bool on, QWidget* parent) {
  auto* toggle = new QCheckBox(parent);
  toggle->setProperty(themeprop::kCheckStyle, QString::fromLatin1(themeprop::kSwitch));
  toggle->setChecked(on);
  toggle->setCursor(Qt::PointingHandCursor);
  return toggle;
}

}  // namespace quorvi::prsettings
