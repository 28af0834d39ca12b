#include "features/dashboard/presentation/widgets/missed_sessions/missed_sessions_alert_widget.h"

#include "core/widgets/dialogs/app_bottom_sheet.h"

namespace quorvi {

MissedSessionsAlertWidget::MissedSessionsAlertWidget(Dependencies deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  setVisible(false);
}

MissedSessionsAlertWidget::~MissedSessionsAlertWidget() = default;

QString MissedSessionsAlertWidget::badgeText(int count) {
  return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

MissedSessionsSheet* MissedSessionsAlertWidget::openSheet() const { return nullptr; }
void MissedSessionsAlertWidget::recordMissedSessions() {}
void MissedSessionsAlertWidget::openEditor(const Session&, std::function<void()>) {}
void MissedSessionsAlertWidget::showCount(int count) { count_ = count; }

}  // namespace quorvi
