#include "core/theme/app_fonts.h"

#include "core/theme/app_theme.h"
#include "core/utils/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace quorvi {

namespace {

// An empty path must be refused first, since QDir treats it as the current directory. Name filters
// ignore case by default, so "A.TTF" counts too.
bool hasFonts(const QString& dir) {
  if (dir.isEmpty()) return false;
  const QDir d(dir);
  return d.exists() &&
         !d.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files).isEmpty();
}

AppFonts::Registration registerNow() {
  AppFonts::Registration result;
  result.directory = AppFonts::fontDirectory();
  if (result.directory.isEmpty()) {
    logEvent(u"Fonts", {{u"event", QStringLiteral("no_font_directory")}});
  } else {
    const QDir dir(result.directory);
    // Sorting by name keeps the registration order the same on every run.
    const QStringList files = dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                                            QDir::Files, QDir::Name);
    for (const QString& file : files) {
      const QString path = dir.filePath(file);
      const int id = QFontDatabase::addApplicationFont(path);
      // Qt reports a file it cannot load as -1; the file is noted and the loop goes on, so one bad
      // font does not cost the others.
      if (id < 0) {
        result.failedFiles << path;
        logEvent(u"Fonts", {{u"event", QStringLiteral("load_failed")}, {u"file", file}});
        continue;
      }
      for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
        // Regular and bold files often share a family name, hence the duplicate check.
        if (!result.families.contains(family)) result.families << family;
      }
    }
  }

  // The design's Arabic family is used when the machine has it; otherwise its
  // name resolves to the bundled stand-in, so themes keep the design's name.
  const QString arabic = QString::fromUtf16(AppTheme::kArabicFamily);
  // Asked only after the loop, so a bundled file that brings the Arabic family itself counts as
  // present and no substitution is made.
  if (!QFontDatabase::families().contains(arabic, Qt::CaseInsensitive)) {
    QFont::insertSubstitution(arabic, QString::fromUtf16(AppFonts::kArabicStandIn));
    result.arabicFamilyStandsIn = true;
  }
  logEvent(u"Fonts", {{u"event", QStringLiteral("registered")},
                      {u"families", result.families.join(u',')},
                      {u"arabicStandIn", result.arabicFamilyStandsIn ? QStringLiteral("true") : QStringLiteral("false")}});
  return result;
}

}  // namespace

const AppFonts::Registration& AppFonts::registerBundledFonts() {
  static const Registration registration = registerNow();
  return registration;
}

QString AppFonts::resolvedFamily(const QString& family) {
  // Tested before anything touches registerBundledFonts(): the font database needs the application
  // object, and the static would keep the result of a too early call for good.
  if (QGuiApplication::instance() == nullptr) return family;
  if (family == QString::fromUtf16(AppTheme::kArabicFamily) && registerBundledFonts().arabicFamilyStandsIn) {
    return QString::fromUtf16(kArabicStandIn);
  }
  return family;
}

QStringList AppFonts::resolvedFamilies(const QStringList& families) {
  QStringList out;
  out.reserve(families.size());
  for (const QString& family : families) out << resolvedFamily(family);
  return out;
}

QString AppFonts::fontDirectory() {
  const QString fromEnv = qEnvironmentVariable("QUORVI_FONT_DIR");
  // A folder named here without any font file is passed over and the search goes on.
  if (hasFonts(fromEnv)) return QDir(fromEnv).absolutePath();

  QStringList candidates;
  const QString source = qEnvironmentVariable("QUORVI_SOURCE_DIR");
  if (!source.isEmpty()) candidates << QDir(source).filePath(QStringLiteral("assets/fonts"));
  // applicationDirPath() needs an application object, so without one these two places are left
  // out.
  if (QCoreApplication::instance() != nullptr) {
    const QDir appDir(QCoreApplication::applicationDirPath());
    candidates << appDir.filePath(QStringLiteral("assets/fonts"))
               << appDir.filePath(QStringLiteral("../assets/fonts"));
  }
#ifdef QUORVI_SOURCE_ASSETS_DIR
  candidates << QStringLiteral(QUORVI_SOURCE_ASSETS_DIR "/fonts");
#endif
  for (const QString& dir : candidates) {
    // The first folder holding a font wins. The canonical path also removes the ".." of the second
    // executable candidate.
    if (hasFonts(dir)) return QFileInfo(dir).canonicalFilePath();
  }
  return {};
}

}  // namespace quorvi
