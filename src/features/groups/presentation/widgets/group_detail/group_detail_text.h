#pragma once

#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"

#include <QString>

namespace quorvi {

/// A wrapping text of the group detail's dialogs in a type role and colour
/// role of the theme, found by its object name.
[[nodiscard]] inline StyledText* groupDetailText(const QString& text, AppTextStyle AppTextTheme::*role,
                                                 QColor AppColorScheme::*color, const QString& name) {
  auto* label = new StyledText(text, themetext::font(role), themetext::color(color));
  label->setObjectName(name);
  label->setMaxLines(0);
  return label;
}

}  // namespace quorvi
