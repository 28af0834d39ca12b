#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

namespace quorvi {

/// One role of the type scale: family (with its fallback), size, weight,
/// line height and colour. Sizes are logical pixels.
struct AppTextStyle {
  /// The family first, then the fallback for characters it lacks.
  QStringList families;
  double size = 14.0;
  int weight = 400;
  /// Multiplies the size to give the line height.
  double height = 1.0;
  QColor color;
  /// In logical pixels; 0 for every role but `labelSmall`.
  double letterSpacing = 0.0;

  /// Line height in logical pixels.
  [[nodiscard]] double lineHeight() const { return size * height; }

  /// The font for this role, with the families resolved to the faces that
  /// draw them (AppFonts::resolvedFamilies). Fractional sizes are kept.
  [[nodiscard]] QFont font() const;

  /// The rich-text declarations that give a paragraph this line height, as
  /// a fixed height in pixels (QLabel has no line height of its own). A
  /// percentage would scale the font's own line spacing, which the Arabic
  /// font makes more than twice its size; a fixed line puts its baseline at
  /// four fifths of the height, which leaves room for both scripts' glyphs.
  [[nodiscard]] QString richTextLineHeight() const;

  /// A copy with other values (the "labelLarge at size 15, weight 700" of
  /// the design).
  [[nodiscard]] AppTextStyle withSize(double value) const {
    AppTextStyle s = *this;
    s.size = value;
    return s;
  }
  [[nodiscard]] AppTextStyle withWeight(int value) const {
    AppTextStyle s = *this;
    s.weight = value;
    return s;
  }
  [[nodiscard]] AppTextStyle withColor(QColor value) const {
    AppTextStyle s = *this;
    s.color = value;
    return s;
  }
  [[nodiscard]] AppTextStyle withHeight(double value) const {
    AppTextStyle s = *this;
    s.height = value;
    return s;
  }

  bool operator==(const AppTextStyle&) const = default;
};

/// The fifteen Material 3 type roles.
struct AppTextTheme {
  AppTextStyle displayLarge;
  AppTextStyle displayMedium;
  AppTextStyle displaySmall;
  AppTextStyle headlineLarge;
  AppTextStyle headlineMedium;
  AppTextStyle headlineSmall;
  AppTextStyle titleLarge;
  AppTextStyle titleMedium;
  AppTextStyle titleSmall;
  AppTextStyle bodyLarge;
  AppTextStyle bodyMedium;
  AppTextStyle bodySmall;
  AppTextStyle labelLarge;
  AppTextStyle labelMedium;
  AppTextStyle labelSmall;

  /// The role named `name` ("titleLarge", ...); nullptr for an unknown name.
  [[nodiscard]] const AppTextStyle* byName(QStringView name) const;
  /// The fifteen role names in Material order.
  [[nodiscard]] static const QStringList& roleNames();

  bool operator==(const AppTextTheme&) const = default;
};

}  // namespace quorvi
