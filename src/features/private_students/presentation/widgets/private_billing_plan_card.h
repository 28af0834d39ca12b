#pragma once

#include "core/widgets/cards/app_card.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_round_panel.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace quorvi {

/// The "Billing mode" card: the plan, the base and charged price, the
/// adjustment and its reason, a cycle plan's size and timing with its round
/// panel, and when new settings take effect.
class PrivateBillingPlanCard final : public AppCard {
public:
  struct Dependencies {
    /// For a session-cycle plan; none shows no round panel.
    std::optional<SessionCycleRoundPanel::Dependencies> rounds;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    [[nodiscard]] static Dependencies fromContainer();
  };

  PrivateBillingPlanCard(Student student, Dependencies dependencies, QWidget* parent = nullptr);

  void setStudent(const Student& student);
  /// "label → value" of each row, top to bottom.
  [[nodiscard]] QStringList rows() const { return rows_; }
  [[nodiscard]] QString planLabel() const { return planLabel_; }
  [[nodiscard]] QString appliesFromText() const { return appliesFrom_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();

  Student student_;
  Dependencies deps_;
  QStringList rows_;
  QString planLabel_;
  QString appliesFrom_;
};

}  // namespace quorvi
