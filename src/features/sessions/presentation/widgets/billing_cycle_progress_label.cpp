/*
 * Works out and shows how far a billing cycle has got for one session. A new session or a relevant
 * change queues a read; the read fetches the owner's rows, progressOf turns them into a count and
 * a total, and showProgress displays them or hides the label when there is no result. A generation
 * number ties each queued read to the latest request, so older ones drop out. Theme and language
 * changes redraw the stored result without reading again.
 */
#include "features/sessions/presentation/widgets/billing_cycle_progress_label.h"

#include "core/database/daos/session_dao.h"
#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/finance/domain/services/group_billing_cycle_calculator.h"
#include "features/sessions/presentation/session_card_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

namespace quorvi {

namespace {

constexpr int kCycleLabelIconSize = 14;

QPixmap cycleLabelIcon(const QColor& color, qreal dpr) {
  // Sized in device pixels but painted in logical ones: at a ratio of 2 the pixmap is 28 pixels
  // wide and the icon is still drawn into a 14 by 14 area. The transparent fill is needed because
  // a new pixmap's content is undefined.
  QPixmap pm(QSize(kCycleLabelIconSize, kCycleLabelIconSize) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  HugeIconPainter::paint(p, QRectF(0, 0, kCycleLabelIconSize, kCycleLabelIconSize), HugeIcons::chartLineData01, color);
  return pm;
}

}  // namespace

BillingCycleProgressLabel::BillingCycleProgressLabel(Session session, OwnerSessionsReader reader, QWidget* parent)
    : QWidget(parent), session_(std::move(session)), reader_(reader ? std::move(reader) : containerReader()) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 0);
  row->setSpacing(4);
  icon_ = new QLabel(this);
  text_ = new QLabel(this);
  row->addWidget(icon_);
  row->addWidget(text_, 1);
  // An explicit hide also holds when the parent is shown, so no empty row appears before
  // showProgress has something to display.
  setVisible(false);
  startRead();
}

BillingCycleProgressLabel::OwnerSessionsReader BillingCycleProgressLabel::containerReader() {
  return [](const Session& session) -> std::vector<SessionData> {
    SessionDao& dao = sl().get<SessionDao>();
    // The group takes precedence when a session has both ids; with neither there are no rows,
    // which is not an error.
    if (session.groupId && !session.groupId->isEmpty()) return dao.getSessionsByGroup(*session.groupId);
    if (session.studentId && !session.studentId->isEmpty()) return dao.getSessionsByStudentId(*session.studentId);
    return {};
  };
}

std::optional<CycleProgress> BillingCycleProgressLabel::progressOf(const Session& session,
                                                                   const std::vector<SessionData>& ownerRows) {
  QList<SessionData> attended;
  for (const SessionData& row : ownerRows) {
    // Only attended rows with a cycle size take part in building the cycles.
    if (row.status == SessionStatus::kAttended && row.billingCycleTargetSessions) attended.append(row);
  }
  const QList<BillingCycle> cycles =
      GroupBillingCycleCalculator::buildCycles(GroupBillingCycleCalculator::sortChronologically(attended));
  // An attended session is looked up by id in all cycles, closed ones included. At index 2 of a
  // cycle of 8 it gives 3 of 8; if it is in none, there is no progress to show.
  if (session.status == SessionStatus::kAttended) {
    for (const BillingCycle& cycle : cycles) {
      for (qsizetype i = 0; i < cycle.sessions.size(); ++i) {
        if (cycle.sessions[i].id == session.id) {
          return CycleProgress{int(i + 1), cycle.targetSessions, true};
        }
      }
    }
    return std::nullopt;
  }
  const std::optional<BillingCycle> open = GroupBillingCycleCalculator::activeCycle(cycles);
  // For a session not attended, an open cycle holding 5 sessions of 8 gives 5 of 8. Without an
  // open cycle the session's own size counts, giving 0 of 8, and without that either the total is
  // 0 and the label stays hidden.
  const int total = open ? open->targetSessions : session.billingCycleTargetSessions.value_or(0);
  if (total <= 0) return std::nullopt;
  return CycleProgress{open ? int(open->sessions.size()) : 0, total, false};
}

QString BillingCycleProgressLabel::textFor(const QWidget* context, const CycleProgress& progress) {
  const AppLocalizations& l10n = context ? AppLocalizations::of(context) : AppLocalizations::current();
  return l10n.text(progress.isAttended ? session_card_texts::cyclePosition : session_card_texts::cycleCurrent)
      .arg(QString::number(progress.count), QString::number(progress.total));
}

QString BillingCycleProgressLabel::text() const { return progress_ ? textFor(this, *progress_) : QString(); }

void BillingCycleProgressLabel::setSession(Session session) {
  // Compared before the move below overwrites the old value. The new session is stored in either
  // case, so a read still waiting in the queue uses it.
  const bool reread = session.id != session_.id || session.status != session_.status ||
                      session.billingCycleTargetSessions != session_.billingCycleTargetSessions;
  session_ = std::move(session);
  if (reread) startRead();
}

void BillingCycleProgressLabel::startRead() {
  ++reads_;
  // Two requests in quick succession queue two callbacks with generations 1 and 2; the first finds
  // 2 stored and returns, so the reader runs once although readCount() says 2.
  const quint64 generation = ++generation_;
  QPointer<BillingCycleProgressLabel> self(this);
  // Queued, so building a list of cards never waits on the reads.
  QTimer::singleShot(0, this, [self, generation] {
    if (!self || generation != self->generation_) return;
    std::optional<CycleProgress> result;
    try {
      result = progressOf(self->session_, self->reader_(self->session_));
    } catch (const std::exception& e) {
      qWarning("Billing cycle progress read failed: %s", e.what());
      // A failed read counts as no progress, so it also clears and hides an earlier result.
      result.reset();
    }
    self->progress_ = result;
    self->showProgress();
  });
}

void BillingCycleProgressLabel::showProgress() {
  if (!progress_) {
    setVisible(false);
    return;
  }
  const AppTheme& theme = AppTheme::current();
  QFont f = theme.textTheme.bodySmall.font();
  f.setWeight(QFont::DemiBold);
  text_->setFont(f);
  // The colour goes on the child label and not on this widget, whose own palette change would come
  // back through changeEvent and call this method again.
  QPalette pal = text_->palette();
  pal.setColor(QPalette::WindowText, theme.scheme.primary);
  text_->setPalette(pal);
  text_->setText(text());
  icon_->setPixmap(cycleLabelIcon(theme.scheme.primary, devicePixelRatioF()));
  setVisible(true);
}

void BillingCycleProgressLabel::changeEvent(QEvent* event) {
  if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange) && progress_) {
    showProgress();
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
