#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace quorvi {

/// One face of a card font: its bundled file and its weight (100 to 900).
struct CardFontFace {
  QString assetPath;
  int weight = 400;
  friend bool operator==(const CardFontFace&, const CardFontFace&) = default;
};

/// The three fonts a card can be set in.
class CardFont {
public:
  enum Value { cairo, tajawal, alexandria };

  constexpr CardFont(Value value) : value_(value) {}  // NOLINT(google-explicit-constructor)
  constexpr operator Value() const { return value_; }  // NOLINT(google-explicit-constructor)

  [[nodiscard]] static const std::array<CardFont, 3>& values();
  /// Trimmed, case-sensitive; "thmanyahSans" (an earlier font) gives cairo;
  /// anything else gives none (the design's own font).
  [[nodiscard]] static std::optional<CardFont> tryParse(const std::optional<QString>& text);

  [[nodiscard]] QString key() const;
  [[nodiscard]] QString labelAr() const;
  [[nodiscard]] QString labelEn() const;
  /// The family its faces are registered under for the screen.
  [[nodiscard]] QString family() const;
  [[nodiscard]] CardFontFace regular() const;
  [[nodiscard]] CardFontFace semibold() const;
  [[nodiscard]] CardFontFace bold() const;
  /// The asset paths of the three faces, without repeats.
  [[nodiscard]] QStringList assetPaths() const;

  /// The file of a bundled asset path ("assets/fonts/..."), empty when the
  /// font folder is not found.
  [[nodiscard]] static QString filePathOf(const QString& assetPath);
  /// Registers the bundled faces (the app's font folder, and the card faces
  /// kept apart under their own family) with the font database once.
  /// UI thread; needs a QGuiApplication.
  static void ensureRegistered();

private:
  Value value_;
};

}  // namespace quorvi
