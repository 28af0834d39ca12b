#pragma once

// Offered for reuse by other features.

#include <QWidget>

class QCheckBox;

namespace quorvi {

class AppRouter;
class QuorviGuidePreferences;

/// The guide's card on the help centre: the waving owl, a button that opens
/// the guide, and the switch that offers or hides the guide button (the
/// only way back once it was hidden).
class QuorviGuideSettingsCard final : public QWidget {
  Q_OBJECT
public:
  explicit QuorviGuideSettingsCard(QWidget* parent = nullptr, QuorviGuidePreferences* preferences = nullptr,
                                   AppRouter* router = nullptr);

  [[nodiscard]] QCheckBox* toggle() const { return toggle_; }
  /// Opens the guide sheet with no particular page.
  void openGuide();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QuorviGuidePreferences* prefs_;
  AppRouter* router_;
  QCheckBox* toggle_ = nullptr;
};

}  // namespace quorvi
