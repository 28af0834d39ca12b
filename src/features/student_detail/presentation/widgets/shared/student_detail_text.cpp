/*
 * Describes each text style by pointing at theme members instead of holding a finished font or
 * colour, and turns such a style into a text widget.
 */
#include "features/student_detail/presentation/widgets/shared/student_detail_text.h"

#include "core/widgets/cards/theme_text.h"

namespace quorvi {

StudentDetailTextStyle StudentDetailText::label() {
  return {themetext::font(&AppTextTheme::bodySmall, std::nullopt, 500),
          themetext::color(&AppColorScheme::onSurfaceVariant)};
}

StudentDetailTextStyle StudentDetailText::value() {
  return {themetext::font(&AppTextTheme::bodyMedium, std::nullopt, 700),
          themetext::color(&AppColorScheme::onSurface)};
}

StudentDetailTextStyle StudentDetailText::caption() {
  // Same colour role as label(), but at 0.85 opacity, so a caption looks fainter than a label.
  return {themetext::font(&AppTextTheme::bodySmall, 12),
          themetext::color(&AppColorScheme::onSurfaceVariant, 0.85)};
}

StudentDetailTextStyle StudentDetailText::sectionTitle() {
  return {themetext::font(&AppTextTheme::titleSmall, 15, 700),
          themetext::color(&AppColorScheme::onSurface)};
}

StyledText* StudentDetailText::make(const QString& text, const StudentDetailTextStyle& style, int maxLines,
                                    QWidget* parent) {
  // The parent owns the new widget; with a null parent, the caller does until a layout or widget
  // adopts it.
  auto* out = new StyledText(text, style.font, style.color, parent);
  out->setMaxLines(maxLines);
  return out;
}

}  // namespace quorvi
