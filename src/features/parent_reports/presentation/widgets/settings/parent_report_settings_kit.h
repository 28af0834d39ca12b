#pragma once

#include "core/theme/app_color_scheme.h"
#include "core/theme/app_text_style.h"

#include <QColor>
#include <QString>

class QCheckBox;
class QLabel;
class QWidget;

namespace quorvi {

// Small building blocks shared by the report settings forms and pages.
namespace prsettings {

/// A word-wrapped label in `style` and the colour role `color` of the current
/// theme, aligned to the reading start.
[[nodiscard]] QLabel* text(const QString& value, const AppTextStyle& style, QColor AppColorScheme::*color,
                           QWidget* parent);

/// A section title in bold in the primary colour.
[[nodiscard]] QLabel* sectionHeader(const QString& title, QWidget* parent);

/// A one-pixel line in the outline colour.
[[nodiscard]] QWidget* divider(QWidget* parent);

/// A themed on/off switch.
[[nodiscard]] QCheckBox* makeSwitch(bool on, QWidget* parent);

}  // namespace prsettings
}  // namespace quorvi
