#pragma once

#include "features/finance/domain/entities/finance_enums.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace quorvi {

class AppButton;

/// The bottom panel over the scanner after a scan: a round badge (check for
/// a success, warning for a failure) that grows in, the message, the month
/// payment status when given, and the hint or the retry and search actions.
class ScannerFeedbackPanel final : public QWidget {
  Q_OBJECT
public:
  struct Options {
    QString message;
    bool success = false;
    std::optional<PaymentStatus> paymentStatus;
    std::function<void()> onRetry;
    std::function<void()> onSearch;
  };

  explicit ScannerFeedbackPanel(Options options, QWidget* parent = nullptr);

  /// The badge's scale now (0.82 to 1).
  [[nodiscard]] qreal badgeScale() const { return scale_; }
  [[nodiscard]] QVariantAnimation* badgeAnimation() const { return animation_; }
  [[nodiscard]] bool isSuccess() const { return options_.success; }
  /// Null for a success.
  [[nodiscard]] AppButton* retryButton() const { return retry_; }
  /// Null without a search action.
  [[nodiscard]] AppButton* searchButton() const { return search_; }

  static constexpr int kBadgeMs = 220;
  static constexpr qreal kBadgeStartScale = 0.82;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Options options_;
  qreal scale_ = 1.0;
  QVariantAnimation* animation_ = nullptr;
  AppButton* retry_ = nullptr;
  AppButton* search_ = nullptr;
};

}  // namespace quorvi
