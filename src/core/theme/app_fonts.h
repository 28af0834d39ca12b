#pragma once

#include <QString>
#include <QStringList>

namespace quorvi {

/// The application's bundled fonts (assets/fonts/, filled by scripts/setup).
class AppFonts final {
public:
  /// The free family that stands in for the Arabic UI family when that one
  /// is not installed.
  static constexpr const char16_t* kArabicStandIn = u"Noto Sans Arabic";

  struct Registration {
    /// The folder the fonts were read from; empty when none was found.
    QString directory;
    /// Families of the files that were registered (each once).
    QStringList families;
    /// Files that were found but could not be loaded.
    QStringList failedFiles;
    /// True when the Arabic UI family name resolves to the stand-in.
    bool arabicFamilyStandsIn = false;
  };

  /// Registers every .ttf/.otf of the font folder with the application and
  /// maps the Arabic UI family name to the stand-in when that family is not
  /// installed. Needs a QGuiApplication. Safe to call more than once: later
  /// calls return the first result.
  static const Registration& registerBundledFonts();

  /// The face that draws `family`: the stand-in for the Arabic UI family
  /// when that one is not installed, else `family` itself. Registers the
  /// bundled fonts first; without a QGuiApplication names stay as they are.
  [[nodiscard]] static QString resolvedFamily(const QString& family);
  [[nodiscard]] static QStringList resolvedFamilies(const QStringList& families);

  /// Where the bundled fonts are: $QUORVI_FONT_DIR, else
  /// $QUORVI_SOURCE_DIR/assets/fonts, else assets/fonts beside (or one level
  /// above) the executable, else the source tree's assets/fonts. Empty when
  /// no such folder exists.
  [[nodiscard]] static QString fontDirectory();
};

}  // namespace quorvi
