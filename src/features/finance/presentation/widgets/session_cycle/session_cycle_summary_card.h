#pragma once

// Offered for reuse by other features.

#include "core/widgets/cards/app_card.h"
#include "features/finance/domain/entities/session_cycle_summary.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace quorvi {

class AppButton;
class CycleStatusBadge;
class SessionCycleProgressBar;

/// One cycle as a card: the student's name and the status badge, the lesson
/// progress, the amounts, and a pay button when the host offers payment.
class SessionCycleSummaryCard final : public AppCard {
  Q_OBJECT
public:
  SessionCycleSummaryCard(SessionCycleSummary summary, QString title, std::function<void()> onPay = {},
                          QWidget* parent = nullptr);

  [[nodiscard]] const SessionCycleSummary& summary() const { return summary_; }
  [[nodiscard]] CycleStatusBadge* badge() const { return badge_; }
  [[nodiscard]] SessionCycleProgressBar* progressBar() const { return bar_; }
  /// Null when the card shows no button.
  [[nodiscard]] AppButton* payButton() const;
  /// "consumed / size".
  [[nodiscard]] QString progressText() const;
  [[nodiscard]] QString lessonsLeftText() const;
  /// The amount rows shown, label and formatted value, top to bottom.
  [[nodiscard]] std::vector<std::pair<QString, QString>> amountRows() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();

  SessionCycleSummary summary_;
  QString title_;
  std::function<void()> onPay_;
  QLabel* titleLabel_ = nullptr;
  CycleStatusBadge* badge_ = nullptr;
  QLabel* progress_ = nullptr;
  QLabel* left_ = nullptr;
  SessionCycleProgressBar* bar_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  AppButton* pay_ = nullptr;
  std::vector<std::pair<QString, QString>> amountRows_;
};

}  // namespace quorvi
