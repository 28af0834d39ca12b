/*
 * Shows a student's group transfers as one tile per entry, with a title naming both groups and a
 * subtitle giving the money effect. The constructor subscribes to the cubit, starts the load and
 * then draws once. From there each state change runs onState, which throws away the old content
 * and builds it again from the cubit's current state. The widget is visible only while a loaded
 * state holds at least one entry; without a cubit it stays hidden for its whole life.
 */
#include "features/finance/presentation/widgets/student_finance_history/student_group_transfer_history.h"

#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_parts.h"
#include "features/groups/presentation/bloc/student_group_transfer_history_cubit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Gives null when the cubit is not registered, which the constructor accepts: the widget then
// stays an empty, hidden child instead of failing.
std::unique_ptr<StudentGroupTransferHistoryCubit> transferHistoryFromScope() {
  if (!sl().isRegistered<StudentGroupTransferHistoryCubit>()) return nullptr;
  return sl().create<StudentGroupTransferHistoryCubit>();
}

}  // namespace

StudentGroupTransferHistory::StudentGroupTransferHistory(const QString& studentId, QWidget* parent)
    : StudentGroupTransferHistory(studentId, transferHistoryFromScope(), parent) {}

StudentGroupTransferHistory::StudentGroupTransferHistory(const QString& studentId,
                                                         std::unique_ptr<StudentGroupTransferHistoryCubit> cubit,
                                                         QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)) {
  setObjectName(QStringLiteral("StudentGroupTransferHistory"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  // Hidden before the null check, so the early return below leaves a widget that takes no room in
  // its parent's layout.
  setVisible(false);
  if (!cubit_) return;
  QPointer<StudentGroupTransferHistory> self(this);
  // Subscribed before load, so a state emitted during the load is not missed. The guarded pointer
  // turns a late call into a no-op once the widget is gone.
  cubit_->listen(this, [self](const StudentGroupTransferHistoryState&) {
    if (self) self->onState();
  });
  cubit_->load(studentId);
  onState();
}

// The cubit is closed while this widget still owns it; the pointer is null when none was
// registered.
StudentGroupTransferHistory::~StudentGroupTransferHistory() {
  if (cubit_) cubit_->close();
}

// Both names go into a single arg call, which replaces the markers in one pass. With chained
// calls, a group name that itself contains "%2" would be filled in by the second call.
QString StudentGroupTransferHistory::tileTitle(const StudentGroupTransferHistoryEntry& entry,
                                               const AppLocalizations& l10n) {
  return l10n.isEnglish() ? QStringLiteral("Transferred from %1 to %2")
                                .arg(entry.fromGroupNameSnapshot, entry.toGroupNameSnapshot)
                          : QStringLiteral("تم نقل الطالب من %1 إلى %2")
                                .arg(entry.fromGroupNameSnapshot, entry.toGroupNameSnapshot);
}

// The mode chooses both the wording and the date: moveCurrentPeriod shows the reallocated amount
// with membershipTransferDate, while every other mode shows no amount and uses
// financialEffectiveDate.
QString StudentGroupTransferHistory::tileSubtitle(const StudentGroupTransferHistoryEntry& entry,
                                                  const AppLocalizations& l10n) {
  const QString language = l10n.localeName();
  if (entry.financialMode == StudentGroupTransferFinancialMode::moveCurrentPeriod) {
    const QString amount = CurrencyFormatter::format(entry.reallocatedAmount, entry.currency, language);
    const QString date = AppDateFormatter::date(language, entry.membershipTransferDate);
    return l10n.isEnglish() ? QStringLiteral("Reallocated %1 on %2").arg(amount, date)
                            : QStringLiteral("تمت إعادة تخصيص %1 في %2").arg(amount, date);
  }
  const QString date = AppDateFormatter::date(language, entry.financialEffectiveDate);
  return l10n.isEnglish() ? QStringLiteral("New group billing starts on %1").arg(date)
                          : QStringLiteral("سيبدأ حساب المجموعة الجديدة في %1").arg(date);
}

// Needs a non-null cubit_, which holds because the constructor returns before subscribing when
// there is none.
void StudentGroupTransferHistory::onState() {
  // Deleted at once: no caller runs inside the old content (the toggle's
  // click is queued).
  delete content_;
  // Cleared before the early return below, so the next call deletes null rather than a freed
  // widget. Deleting the widget also takes it out of layout_.
  content_ = nullptr;
  tiles_ = 0;
  const auto* loaded = std::get_if<StudentGroupTransferHistoryLoaded>(&cubit_->state());
  if (!loaded || loaded->entries.empty()) {
    setVisible(false);
    return;
  }
  const AppTheme& theme = AppTheme::current();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  // The bottom gap of 16 belongs to the content and not to layout_, so it disappears together with
  // the content.
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(8);
  column->addWidget(payment_history::textLabel(l10n.pick(u"سجل نقل المجموعات", u"Group transfer history"),
                                               theme.textTheme.titleMedium, content_, true));
  for (const StudentGroupTransferHistoryEntry& entry : loaded->entries) {
    auto* tile = new payment_history::FilledPanel(&QuorviSurfaces::card, 14, content_,
                                                  [](const AppColorScheme& s) { return s.outlineVariant; });
    tile->setObjectName(QStringLiteral("transfer-history-") + entry.id);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    row->addWidget(new MaterialIconMark(payment_history::icons::transfer, 22, [](const AppTheme& t) { return t.scheme.primary; }, {}, tile), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    QLabel* title = payment_history::textLabel(tileTitle(entry, l10n), theme.textTheme.bodyLarge, tile, true);
    title->setObjectName(QStringLiteral("transfer-history-title"));
    texts->addWidget(title);
    QLabel* subtitle = payment_history::textLabel(tileSubtitle(entry, l10n), theme.textTheme.bodySmall, tile, false,
                                                  &AppColorScheme::onSurfaceVariant);
    subtitle->setObjectName(QStringLiteral("transfer-history-subtitle"));
    texts->addWidget(subtitle);
    // The stretch of 1 gives the texts the width left over by the icon.
    row->addLayout(texts, 1);
    column->addWidget(tile);
    ++tiles_;
  }
  layout_->addWidget(content_);
  setVisible(true);
}

}  // namespace quorvi
