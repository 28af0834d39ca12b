#pragma once

#include "features/parent_portal/presentation/bloc/portal_state.h"

#include <QStringList>
#include <QWidget>

namespace quorvi {

class PortalPerformanceSummary;

/// The shown student's portal data: a greeting and cards for the basic
/// data, attendance, money and performance; a progress mark while another
/// student's data is read.
class PortalContentView final : public QWidget {
  Q_OBJECT
public:
  explicit PortalContentView(const PortalState& state, QWidget* parent = nullptr);

  /// The lines of the performance cards for a summary, in the current
  /// language: the overall card (when there is a score) then the breakdown,
  /// each as its title followed by its lines.
  [[nodiscard]] static QList<QStringList> performanceCards(const PortalPerformanceSummary& summary);
  /// Every text the view shows, in order (tests read what a guardian sees).
  [[nodiscard]] QStringList shownTexts() const;

private:
  QWidget* addCard(QWidget* column, const QStringList& titleAndLines, Qt::LayoutDirection direction);
};

}  // namespace quorvi
