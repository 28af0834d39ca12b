#pragma once

// Offered for reuse by other features.

#include "features/finance/domain/entities/session_cycle_summary.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_texts.h"

#include <QLabel>

namespace quorvi {

/// A cycle's state as a rounded label in its tone's container colours.
class CycleStatusBadge final : public QLabel {
  Q_OBJECT
public:
  explicit CycleStatusBadge(SessionCycleSummary summary, QWidget* parent = nullptr);

  void setSummary(SessionCycleSummary summary);
  [[nodiscard]] CycleBadgeLook look() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  SessionCycleSummary summary_;
};

}  // namespace quorvi
