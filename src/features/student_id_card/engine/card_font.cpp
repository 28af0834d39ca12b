/*
 * Maps each card font to its stored key, display names, family and three font files, and registers
 * those files with Qt's font database. The lookups are plain switches on the enum value, while
 * ensureRegistered() walks values() and reads every face through filePathOf(). It must run before
 * text is set in these families.
 */
#include "features/student_id_card/engine/card_font.h"

#include "core/theme/app_fonts.h"
#include "core/utils/log.h"
#include "features/student_id_card/engine/card_font_names.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>

namespace quorvi {

namespace {

// Asset paths start with this, while the font directory already stands for that folder, so
// filePathOf() cuts it off.
const QString kCardFontsPrefix = QStringLiteral("assets/fonts/");

}  // namespace

// Registration loops over this list, so a new font must be added here as well as to every switch
// below.
const std::array<CardFont, 3>& CardFont::values() {
  static const std::array<CardFont, 3> all{CardFont::cairo, CardFont::tajawal, CardFont::alexandria};
  return all;
}

std::optional<CardFont> CardFont::tryParse(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString key = text->trimmed();
  // The keys accepted here must match what key() returns, or a saved choice would not be read
  // back.
  if (key == u"cairo" || key == u"thmanyahSans") return CardFont::cairo;
  if (key == u"tajawal") return CardFont::tajawal;
  if (key == u"alexandria") return CardFont::alexandria;
  return std::nullopt;
}

QString CardFont::key() const {
  switch (value_) {
    case cairo: return QStringLiteral("cairo");
    case tajawal: return QStringLiteral("tajawal");
    case alexandria: return QStringLiteral("alexandria");
  }
  return {};
}

QString CardFont::labelAr() const {
  switch (value_) {
    case cairo: return QStringLiteral("كايرو");
    case tajawal: return QStringLiteral("تجوال");
    case alexandria: return QStringLiteral("الإسكندرية");
  }
  return {};
}

QString CardFont::labelEn() const {
  switch (value_) {
    case cairo: return QStringLiteral("Cairo");
    case tajawal: return QStringLiteral("Tajawal");
    case alexandria: return QStringLiteral("Alexandria");
  }
  return {};
}

// ensureRegistered() writes this name into the font data, so text must ask for exactly this family
// to get the card faces.
QString CardFont::family() const {
  switch (value_) {
    case cairo: return QStringLiteral("Cairo");
    case tajawal: return QStringLiteral("Tajawal");
    case alexandria: return QString::fromLatin1(kCardAlexandriaFamily);
  }
  return {};
}

CardFontFace CardFont::regular() const {
  switch (value_) {
    case cairo: return {QStringLiteral("assets/fonts/Cairo-Regular.ttf"), 400};
    case tajawal: return {QStringLiteral("assets/fonts/Tajawal-Regular.ttf"), 400};
    case alexandria: return {QStringLiteral("assets/fonts/card/Alexandria-Regular.ttf"), 400};
  }
  return {};
}

CardFontFace CardFont::semibold() const {
  switch (value_) {
    case cairo: return {QStringLiteral("assets/fonts/Cairo-SemiBold.ttf"), 600};
    // Tajawal has no semibold face: its bold stands in.
    case tajawal: return {QStringLiteral("assets/fonts/Tajawal-Bold.ttf"), 700};
    case alexandria: return {QStringLiteral("assets/fonts/card/Alexandria-SemiBold.ttf"), 600};
  }
  return {};
}

CardFontFace CardFont::bold() const {
  switch (value_) {
    case cairo: return {QStringLiteral("assets/fonts/Cairo-Bold.ttf"), 700};
    case tajawal: return {QStringLiteral("assets/fonts/Tajawal-Bold.ttf"), 700};
    // The heaviest Alexandria face used is the extra bold one, so its weight is 800, not 700.
    case alexandria: return {QStringLiteral("assets/fonts/card/Alexandria-ExtraBold.ttf"), 800};
  }
  return {};
}

// Tajawal gives two paths, not three, because its semibold and bold share a file.
QStringList CardFont::assetPaths() const {
  QStringList paths;
  for (const CardFontFace& face : {regular(), semibold(), bold()}) {
    if (!paths.contains(face.assetPath)) paths << face.assetPath;
  }
  return paths;
}

// For example, "assets/fonts/card/Alexandria-Regular.ttf" becomes "card/Alexandria-Regular.ttf"
// inside the font directory. A path without the prefix gives an empty string.
QString CardFont::filePathOf(const QString& assetPath) {
  const QString dir = AppFonts::fontDirectory();
  if (dir.isEmpty() || !assetPath.startsWith(kCardFontsPrefix)) return {};
  return QDir(dir).filePath(assetPath.mid(kCardFontsPrefix.size()));
}

void CardFont::ensureRegistered() {
  static bool registered = false;
  if (registered) return;
  // Set before the work starts, so a face that fails is logged once and not tried again.
  registered = true;
  AppFonts::registerBundledFonts();
  // Every card face is registered again under its card family with its own
  // weight: static files name their family after the style ("Cairo
  // SemiBold"), and the Alexandria faces live apart from the UI fonts under
  // a family of their own, so that they never stand in for another font.
  QStringList done;
  for (const CardFont font : values()) {
    for (const CardFontFace& face : {font.regular(), font.semibold(), font.bold()}) {
      // Skips the Tajawal bold file the second time, so nine faces lead to eight registrations.
      if (done.contains(face.assetPath)) continue;
      done << face.assetPath;
      QFile file(filePathOf(face.assetPath));
      // An empty path from filePathOf() fails here too and is logged as missing; the loop goes on
      // with the other faces.
      if (!file.open(QIODevice::ReadOnly)) {
        logEvent(u"CardFont", {{u"missing", face.assetPath}});
        continue;
      }
      const QByteArray renamed = renamedCardFont(file.readAll(), font.family(), face.weight);
      // Empty data means the renaming failed, and Qt returns -1 for a font it cannot load.
      if (renamed.isEmpty() || QFontDatabase::addApplicationFontFromData(renamed) < 0) {
        logEvent(u"CardFont", {{u"unregistered", face.assetPath}});
      }
    }
  }
}

}  // namespace quorvi
