#pragma once

// Offered for reuse by other features.

#include "core/widgets/cards/styled_text.h"

#include <QString>

class QWidget;

namespace quorvi {

/// A text style of the detail pages: a font and a colour, both read from
/// the current theme at paint time.
struct StudentDetailTextStyle {
  StyledText::FontFn font;
  StyledText::ColorFn color;
};

/// The four text styles of the detail pages.
struct StudentDetailText {
  /// Muted, for the label above a value.
  [[nodiscard]] static StudentDetailTextStyle label();
  /// Bold, for values.
  [[nodiscard]] static StudentDetailTextStyle value();
  /// Muted and small, for subtitles and small notes.
  [[nodiscard]] static StudentDetailTextStyle caption();
  /// Bold, for section titles.
  [[nodiscard]] static StudentDetailTextStyle sectionTitle();

  /// A text in `style`, on `maxLines` lines (1: cut with an ellipsis).
  [[nodiscard]] static StyledText* make(const QString& text, const StudentDetailTextStyle& style,
                                        int maxLines = 1, QWidget* parent = nullptr);
};

}  // namespace quorvi
