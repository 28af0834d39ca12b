#pragma once

#include "core/widgets/icons/material_icon.h"
#include "core/widgets/illustrations/empty_state_illustration.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace quorvi {

class AppButton;
class StyledText;

/// A list or page without content: the empty-state illustration (fading and
/// growing in when first shown), a title, an optional message and an
/// optional primary action. The action shows only when both its label and
/// its callback are given.
class AppEmptyState : public QWidget {
  Q_OBJECT
public:
  struct Options {
    QString message;
    QString actionLabel;
    std::function<void()> onAction;
    std::optional<MaterialIcon> actionIcon;
    bool compact = false;
  };

  AppEmptyState(EmptyIllustrationType illustration, const QString& title, const Options& options,
                QWidget* parent = nullptr);
  AppEmptyState(EmptyIllustrationType illustration, const QString& title, QWidget* parent = nullptr)
      : AppEmptyState(illustration, title, Options{}, parent) {}

  [[nodiscard]] EmptyStateIllustration* illustration() const { return illustration_; }
  [[nodiscard]] StyledText* titleText() const { return title_; }
  /// Null without a message.
  [[nodiscard]] StyledText* messageText() const { return message_; }
  /// Null unless both the label and the callback were given.
  [[nodiscard]] AppButton* actionButton() const { return action_; }
  [[nodiscard]] bool isCompact() const { return compact_; }

  /// The illustration's size: 168 compact, 208 otherwise (kept in 140..240).
  [[nodiscard]] static int illustrationSizeFor(bool compact);

  static constexpr int kMaxWidth = 360;

protected:
  void showEvent(QShowEvent* event) override;

private:
  bool compact_;
  bool entered_ = false;
  EmptyStateIllustration* illustration_ = nullptr;
  StyledText* title_ = nullptr;
  StyledText* message_ = nullptr;
  AppButton* action_ = nullptr;
};

}  // namespace quorvi
