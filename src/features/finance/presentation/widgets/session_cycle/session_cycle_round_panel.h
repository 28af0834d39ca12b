#pragma once

// Offered for reuse by other features.

#include "features/schedule/domain/entities/session_cycle_round_status.h"

#include <QFuture>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace quorvi {

class AppButton;

/// The current round of a manually renewed cycle plan (a group's or a
/// private student's: exactly one id) and its renew action. Shows nothing
/// while no round status is known.
class SessionCycleRoundPanel final : public QWidget {
  Q_OBJECT
public:
  using OwnerAction = std::function<void(const std::optional<QString>& groupId, const std::optional<QString>& studentId)>;
  struct Dependencies {
    /// The owner's round; empty when the round service is not available.
    std::function<std::optional<SessionCycleRoundStatus>(const std::optional<QString>& groupId,
                                                         const std::optional<QString>& studentId)>
        status;
    /// Starts a new round; throws on any error.
    OwnerAction renew;
    /// The yes-or-no question; ConfirmationDialog when empty.
    std::function<QFuture<bool>(QWidget* context, const QString& title, const QString& message,
                                const QString& confirmLabel)>
        confirm;
  };

  SessionCycleRoundPanel(std::optional<QString> groupId, std::optional<QString> studentId, Dependencies deps,
                         std::function<void()> onRenewed = {}, QWidget* parent = nullptr);

  /// Loads again when the owner changes.
  void setOwner(std::optional<QString> groupId, std::optional<QString> studentId);
  /// Asks, then renews the round.
  void renewRound();

  [[nodiscard]] const std::optional<SessionCycleRoundStatus>& roundStatus() const { return status_; }
  [[nodiscard]] bool isRenewing() const { return renewing_; }
  /// The lines shown now, top to bottom (none while nothing is shown).
  [[nodiscard]] QStringList lines() const;
  /// Null unless the round is used up.
  [[nodiscard]] AppButton* renewButton() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void load();
  void refresh();
  void runRenewal();

  std::optional<QString> groupId_;
  std::optional<QString> studentId_;
  Dependencies deps_;
  std::function<void()> onRenewed_;
  std::optional<SessionCycleRoundStatus> status_;
  bool renewing_ = false;
  QWidget* body_ = nullptr;
  QLabel* mode_ = nullptr;
  QLabel* progress_ = nullptr;
  QLabel* done_ = nullptr;
  AppButton* renew_ = nullptr;
};

}  // namespace quorvi
