#pragma once

// Offered for reuse by other features.

#include "features/finance/domain/entities/session_cycle_summary.h"

#include <QWidget>

namespace quorvi {

/// A cycle's consumed lessons out of its size, as a bar with rounded ends;
/// filled in the secondary colour once the cycle is used up.
class SessionCycleProgressBar final : public QWidget {
  Q_OBJECT
public:
  explicit SessionCycleProgressBar(SessionCycleSummary summary, int barHeight = 8, QWidget* parent = nullptr);

  void setSummary(SessionCycleSummary summary);
  /// The filled share, 0…1.
  [[nodiscard]] double value() const;
  /// The colour the filled part takes now.
  [[nodiscard]] QColor fillColor() const;

  [[nodiscard]] QSize sizeHint() const override { return {120, barHeight_}; }
  [[nodiscard]] QSize minimumSizeHint() const override { return {24, barHeight_}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  SessionCycleSummary summary_;
  int barHeight_;
};

}  // namespace quorvi
