/*
 * Lays out a group's payments page as an app bar over a centred body of limited width. The
 * constructor picks the body once from the group's payment type: a scrolled billing card for
 * session cycles, otherwise the month section, which takes over the services. The history button
 * reaches the month section through a guarded pointer. A language change rewrites the title and
 * the history tooltip in place, without rebuilding the page.
 */
#include "features/groups/presentation/pages/group_payments_screen.h"

#include "core/router/route_navigation.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/icons/material_icon.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_detail_month_payments.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_views.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_payments_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace gpt = group_payments_texts;

namespace {

constexpr int kGroupPaymentsMaxWidth = 900;

}  // namespace

GroupPaymentsScreen::GroupPaymentsScreen(StudentGroup group, GroupPaymentsServices services, QWidget* parent)
    : QWidget(parent), group_(std::move(group)) {
  setObjectName(QStringLiteral("group-payments-screen"));
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("group-payments-app-bar"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 8, 16, 4);
  row->setSpacing(8);
  // Without a back callback the bar gets no back button at all. The callback is read here, before
  // the month branch below moves the services away.
  if (services.onBack) {
    auto* back = new AppBackButton(services.onBack, bar, 24);
    back->setObjectName(QStringLiteral("group-payments-back"));
    setPageBackButton(back);
    row->addWidget(back);
  }
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  title_ = new StyledText(l10n.text(gpt::title), themetext::font(&AppTextTheme::titleMedium, 20, 700),
                          themetext::color(&AppColorScheme::onSurface), bar);
  title_->setObjectName(QStringLiteral("group-payments-title"));
  texts->addWidget(title_);
  auto* sub = new StyledText(group_.name, themetext::font(&AppTextTheme::bodySmall),
                             themetext::color(&AppColorScheme::onSurfaceVariant), bar);
  sub->setObjectName(QStringLiteral("group-payments-subtitle"));
  sub->setMaxLines(1);
  texts->addWidget(sub);
  row->addLayout(texts, 1);
  auto* history = new AppIconButton(MaterialIcons::receiptLongOutlined, 24, l10n.text(gpt::history), [this] {
    // The pointer stays null on a session-cycle group, so the handler then does nothing.
    if (monthPayments_) (void)monthPayments_->showHistory();
  }, bar);
  history->setObjectName(QStringLiteral("group-payments-history-button"));
  historyButton_ = history;
  row->addWidget(history);
  column->addWidget(bar);

  // Centred content of a limited width that fills the height.
  auto* centre = new QHBoxLayout;
  centre->setContentsMargins(16, 8, 16, 0);
  centre->addStretch();
  QWidget* content = nullptr;
  if (group_.paymentType == u"specific_sessions") {
    // A cycle group has no month history to show.
    history->setEnabled(false);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("group-payments-billing-scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The services may supply a builder for the card; without one a message takes its place, so
    // the page is not left blank.
    QWidget* card = services.billingProgressCard
                        ? services.billingProgressCard(group_, nullptr)
                        : new GroupPaymentsMessageState(QStringLiteral("📊"), l10n.text(gpt::billingCardSoon));
    scroll->setWidget(card);
    content = scroll;
  } else {
    // This move is the last use of the services; whatever else the constructor needs from them has
    // to be read earlier.
    monthPayments_ = new GroupDetailMonthPayments(group_, std::move(services));
    content = monthPayments_;
  }
  content->setMaximumWidth(kGroupPaymentsMaxWidth);
  // The stretch of 100 beats the two zero-stretch spacers, so the content grows first and the
  // spacers share what its maximum width leaves over. A page 1200 wide has 1168 inside the
  // margins: 900 for the content and 134 on either side. A page 600 wide gives the content all
  // 568.
  centre->addWidget(content, 100);
  centre->addStretch();
  column->addLayout(centre, 1);
}

void GroupPaymentsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

void GroupPaymentsScreen::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  title_->setText(l10n.text(gpt::title));
  historyButton_->setToolTip(l10n.text(gpt::history));
}

}  // namespace quorvi
