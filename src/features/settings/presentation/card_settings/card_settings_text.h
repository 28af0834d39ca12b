#pragma once

// Offered for reuse by other features.

#include <QString>
#include <QStringView>

class QWidget;

namespace quorvi {

/// The wording of the card settings pages, by the app's language (not the
/// card's).
class CardSettingsText final {
public:
  CardSettingsText() = delete;
  /// Whether the UI language seen from `context` (the app's texts for that
  /// widget; null for the display language) is Arabic.
  [[nodiscard]] static bool isArabic(const QWidget* context = nullptr);
  [[nodiscard]] static QString t(const QWidget* context, QStringView arabic, QStringView english);
};

}  // namespace quorvi
