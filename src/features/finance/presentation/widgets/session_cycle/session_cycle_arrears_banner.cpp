/*
 * Shows the title, the count and the sum of earlier unpaid cycles, with a button to show or hide
 * their details. All texts are derived in refresh from the snapshot and the expanded flag. A click
 * on the button or on the banner itself calls the same callback and leaves expanded_ as it is, so
 * showing the details is up to whoever supplied it.
 */
#include "features/finance/presentation/widgets/session_cycle/session_cycle_arrears_banner.h"

#include "core/theme/app_theme.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_sheet_common.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

SessionCycleArrearsBanner::SessionCycleArrearsBanner(SessionCycleArrearsSnapshot snapshot, bool expanded,
                                                     std::function<void()> onToggle, QWidget* parent)
    : QWidget(parent), snapshot_(std::move(snapshot)), expanded_(expanded), onToggle_(std::move(onToggle)) {
  setObjectName(QStringLiteral("session-cycle-arrears-banner"));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 10, 10);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = new QLabel(this);
  emphasizePaymentSheetText(title_, 1.0);
  count_ = new QLabel(this);
  amount_ = new QLabel(this);
  amount_->setObjectName(QStringLiteral("session-cycle-arrears-amount"));
  emphasizePaymentSheetText(amount_, 1.0);
  texts->addWidget(title_);
  texts->addWidget(count_);
  texts->addWidget(amount_);
  row->addLayout(texts, 1);
  toggle_ = new AppButton(QString(), AppButtonVariant::text, AppButtonSize::sm, this);
  toggle_->setObjectName(QStringLiteral("session-cycle-arrears-toggle"));
  toggle_->setOnPressed([this] {
    if (onToggle_) onToggle_();
  });
  row->addWidget(toggle_, 0, Qt::AlignVCenter);
  // Must come last: refresh writes to the three labels and the button without checking them.
  refresh();
}

QString SessionCycleArrearsBanner::titleText() const { return title_->text(); }
QString SessionCycleArrearsBanner::countText() const { return count_->text(); }
QString SessionCycleArrearsBanner::amountText() const { return amount_->text(); }

void SessionCycleArrearsBanner::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString lang = l10n.localeName();
  title_->setText(l10n.pick(u"متأخرات سابقة", u"Previous arrears"));
  count_->setText(SessionCycleTexts::unpaidCycles(int(snapshot_.historicalCycles.size()), l10n));
  const qint64 arrears = snapshot_.historicalArrears();
  const auto currency = snapshot_.currency();
  // Without a currency the sum is shown as a bare number, grouped by thousands and with its digits
  // in the current language.
  amount_->setText(currency ? CurrencyFormatter::format(arrears, *currency, lang)
                            : ArabicNumerals::localize(CurrencyFormatter::groupThousands(arrears), lang));
  // The label names what a click will do, not the present state: an expanded banner offers to
  // hide.
  toggle_->setLabel(expanded_ ? l10n.pick(u"إخفاء التفاصيل", u"Hide details")
                              : l10n.pick(u"عرض التفاصيل", u"View details"));
}

void SessionCycleArrearsBanner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // The colour is read at paint time, so a repaint after a theme switch is enough. Lowering the
  // alpha changes only this copy and lets the background show through.
  QColor fill = AppTheme::current().scheme.errorContainer;
  fill.setAlphaF(0.35);
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(rect()), 12, 12);
}

void SessionCycleArrearsBanner::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // Qt sends the release to the widget that was pressed, even if the pointer has left it. The rect
  // test lets the user cancel by dragging away: on a banner 300 wide, a release at x 320 does
  // nothing. The callback comes last, so nothing here uses the banner after it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onToggle_) onToggle_();
}

void SessionCycleArrearsBanner::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // toggle_ is created after the labels, so once it is set, each widget that refresh writes to
  // exists.
  if (toggle_ && (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange)) refresh();
}

}  // namespace quorvi
