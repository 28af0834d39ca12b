#pragma once

#include "core/widgets/cards/app_card.h"
#include "features/finance/domain/entities/session_cycle_summary.h"
#include "features/groups/domain/student_group.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace quorvi {

class AppButton;
class SessionCycleRoundPanel;

/// A cycle group's settings: lessons per cycle, the cycle's value, when it
/// is collected, the counting rule and the current round.
class GroupCycleConfigCard final : public AppCard {
  Q_OBJECT
public:
  /// `onRoundChanged` runs after the round panel renewed the round.
  explicit GroupCycleConfigCard(StudentGroup group, std::function<void()> onRoundChanged = {},
                                QWidget* parent = nullptr);

  [[nodiscard]] QString targetText() const;
  [[nodiscard]] QString priceText() const;
  [[nodiscard]] QString timingText() const;
  [[nodiscard]] SessionCycleRoundPanel* roundPanel() const { return round_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  StudentGroup group_;
  QLabel* title_ = nullptr;
  QLabel* targetLabel_ = nullptr;
  QLabel* target_ = nullptr;
  QLabel* priceLabel_ = nullptr;
  QLabel* price_ = nullptr;
  QLabel* timingLabel_ = nullptr;
  QLabel* timing_ = nullptr;
  QLabel* rule_ = nullptr;
  SessionCycleRoundPanel* round_ = nullptr;
};

/// A title and an optional smaller message, as a card.
class GroupCycleMessageCard final : public AppCard {
  Q_OBJECT
public:
  explicit GroupCycleMessageCard(QString title, std::optional<QString> message = std::nullopt,
                                 QWidget* parent = nullptr);
  [[nodiscard]] QString title() const;
  [[nodiscard]] std::optional<QString> message() const;

private:
  QLabel* title_ = nullptr;
  QLabel* message_ = nullptr;
};

/// A cycle group without any cycle: prepaid groups are activated here,
/// collected-after groups start with their first attendance.
class GroupNoCyclesCard final : public QWidget {
  Q_OBJECT
public:
  GroupNoCyclesCard(StudentGroup group, bool isActivating, std::function<void()> onActivate,
                    QWidget* parent = nullptr);
  [[nodiscard]] GroupCycleMessageCard* messageCard() const { return message_; }
  /// Null for collected-after groups.
  [[nodiscard]] AppButton* activateButton() const { return activate_; }

private:
  GroupCycleMessageCard* message_ = nullptr;
  AppButton* activate_ = nullptr;
};

/// One student's current cycle in one line: name, progress, badge and the
/// amount; tapping opens or closes the student's tile.
class GroupCycleCompactRow final : public AppCard {
  Q_OBJECT
public:
  GroupCycleCompactRow(SessionCycleSummary summary, QString studentName, bool isExpanded, std::function<void()> onTap,
                       QWidget* parent = nullptr);
  [[nodiscard]] const SessionCycleSummary& summary() const { return summary_; }
  [[nodiscard]] bool isExpanded() const { return expanded_; }
  [[nodiscard]] QString progressText() const;
  /// "Nothing due now" below 1, else the formatted amount.
  [[nodiscard]] QString amountText() const;
  /// The expand arrow's direction: up while open.
  [[nodiscard]] Qt::ArrowType arrow() const { return expanded_ ? Qt::UpArrow : Qt::DownArrow; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  SessionCycleSummary summary_;
  QString studentName_;
  bool expanded_;
  QLabel* amount_ = nullptr;
  QLabel* icon_ = nullptr;
};

/// A group student who has no cycle yet.
class StudentNoCycleCard final : public AppCard {
  Q_OBJECT
public:
  StudentNoCycleCard(QString studentName, bool awaitingActivation, QWidget* parent = nullptr);
  [[nodiscard]] QString studentName() const;
  [[nodiscard]] QString subtitle() const;

private:
  QLabel* name_ = nullptr;
  QLabel* subtitle_ = nullptr;
};

}  // namespace quorvi
