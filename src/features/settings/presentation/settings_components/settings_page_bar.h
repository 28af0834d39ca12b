#pragma once

// Offered for reuse by other features.

#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace quorvi {

class AppIconButton;
class StyledText;

/// The top bar of a settings page: a back button at the start edge (only
/// with `onBack`), the centred bold title, and the page's actions at the end.
class SettingsPageBar final : public QWidget {
  Q_OBJECT
public:
  SettingsPageBar(const QString& title, std::function<void()> onBack, QWidget* parent = nullptr);

  void setTitle(const QString& title);
  [[nodiscard]] QString title() const;
  /// Appends an action at the end edge.
  void addAction(QWidget* action);
  /// Null without `onBack`.
  [[nodiscard]] AppIconButton* backButton() const { return back_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void balance();

  QHBoxLayout* row_;
  AppIconButton* back_ = nullptr;
  StyledText* title_;
  QWidget* leadingSpace_;
  QWidget* actions_;
};

}  // namespace quorvi
