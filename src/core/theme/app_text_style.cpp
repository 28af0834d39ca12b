#include "core/theme/app_text_style.h"

#include "core/theme/app_fonts.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace quorvi {

namespace {

double logicalDpi() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    return screen->logicalDotsPerInchY();
  }
  return 96.0;
}

}  // namespace

QString AppTextStyle::richTextLineHeight() const {
  return QStringLiteral("line-height:%1px; -qt-line-height-type:fixed;").arg(std::ceil(lineHeight()));
}

QFont AppTextStyle::font() const {
  QFont f;
  // The real faces, so the first family is the primary one even when it
  // stands in; setFamilies only, as setFamily would drop the fallback.
  f.setFamilies(AppFonts::resolvedFamilies(families));
  // Pixel sizes are whole numbers in Qt; a fractional size (12.5) goes
  // through the point size so it is not rounded away.
  if (std::abs(size - std::round(size)) < 1e-9) {
    f.setPixelSize(static_cast<int>(std::lround(size)));
  } else {
    f.setPointSizeF(size * 72.0 / logicalDpi());
  }
  f.setWeight(static_cast<QFont::Weight>(weight));
  if (letterSpacing != 0.0) f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return f;
}

const AppTextStyle* AppTextTheme::byName(QStringView name) const {
  const AppTextStyle* roles[] = {
      &displayLarge, &displayMedium, &displaySmall, &headlineLarge, &headlineMedium,
      &headlineSmall, &titleLarge, &titleMedium, &titleSmall, &bodyLarge,
      &bodyMedium, &bodySmall, &labelLarge, &labelMedium, &labelSmall};
  const QStringList& names = roleNames();
  for (qsizetype i = 0; i < names.size(); ++i) {
    if (names[i] == name) return roles[i];
  }
  return nullptr;
}

const QStringList& AppTextTheme::roleNames() {
  static const QStringList names = {
      QStringLiteral("displayLarge"),  QStringLiteral("displayMedium"),
      QStringLiteral("displaySmall"),  QStringLiteral("headlineLarge"),
      QStringLiteral("headlineMedium"), QStringLiteral("headlineSmall"),
      QStringLiteral("titleLarge"),    QStringLiteral("titleMedium"),
      QStringLiteral("titleSmall"),    QStringLiteral("bodyLarge"),
      QStringLiteral("bodyMedium"),    QStringLiteral("bodySmall"),
      QStringLiteral("labelLarge"),    QStringLiteral("labelMedium"),
      QStringLiteral("labelSmall")};
  return names;
}

}  // namespace quorvi
