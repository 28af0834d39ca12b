/*
 * Shows how many payments wait for review and opens the review screen on a click or key press. The
 * constructor subscribes to the service's waiting list, and each list that arrives goes through
 * show(), which stores the count, rewrites the text and sets the visibility. The same shared
 * service is handed to the screen that open() pushes. Without a service there is no subscription
 * and the band stays hidden.
 */
#include "features/finance/presentation/widgets/finance_release_review/finance_release_review_banner.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/icons/material_icon.h"
#include "features/finance/finance_screen_gateways.h"
#include "features/finance/domain/services/finance_release_review_gateway.h"
#include "features/finance/presentation/pages/finance_release_review_screen.h"
#include "features/finance/presentation/pages/finance_panel_painter.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace quorvi {

namespace {

constexpr int kReleaseReviewChevron = 20;

}  // namespace

// The registered service is null when no database is available, which the other constructor
// accepts.
FinanceReleaseReviewBanner::FinanceReleaseReviewBanner(QWidget* parent)
    : FinanceReleaseReviewBanner(registeredFinanceReleaseReviewService(), parent) {}

FinanceReleaseReviewBanner::FinanceReleaseReviewBanner(std::shared_ptr<FinanceReleaseReviewGateway> service,
                                                       QWidget* parent)
    : QWidget(parent), service_(std::move(service)) {
  setObjectName(QStringLiteral("finance-release-review-banner"));
  setCursor(Qt::PointingHandCursor);
  // Strong focus lets the band take focus by Tab as well as by click, which keyPressEvent() needs
  // to receive keys.
  setFocusPolicy(Qt::StrongFocus);
  auto* row = new QHBoxLayout(this);
  // Room for the chevron at the end side, whichever side that is.
  row->setContentsMargins(16 + kReleaseReviewChevron + 8, 12, 16 + kReleaseReviewChevron + 8, 12);
  text_ = new QLabel(this);
  text_->setWordWrap(true);
  text_->setFont(AppTheme::current().textTheme.bodyMedium.font());
  row->addWidget(text_, 1);
  // Hidden before the early return, so a band without a service, or one still waiting for its
  // first list, takes no part in the parent's layout.
  setVisible(false);
  if (!service_) return;
  QPointer<FinanceReleaseReviewBanner> self(this);
  // The callback holds a QPointer rather than `this`, so a list delivered after the band is gone
  // is ignored. The subscription is a member and is destroyed together with the band.
  waiting_ = std::make_unique<Subscription>(
      service_->watchWaiting([self](const std::vector<FinanceReleaseReviewItem>& items) {
        if (self) self->show(static_cast<int>(items.size()));
      }));
}

// Defined here because the header only forward-declares Subscription, and unique_ptr needs the
// complete type to delete it.
FinanceReleaseReviewBanner::~FinanceReleaseReviewBanner() = default;

// This overload hides QWidget::show() within the class, so visibility is set through setVisible().
// The count is kept so that changeEvent() can rebuild the text without a new list; a count of 0
// hides the band.
void FinanceReleaseReviewBanner::show(int count) {
  count_ = count;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  text_->setText(l10n.pick(u"مدفوعات تحتاج مراجعة بعد تغيير من جهاز آخر: ",
                           u"Payments to review after a change from another device: ") +
                 QString::number(count));
  ThemeApplier::followColor(text_, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onErrorContainer); });
  setVisible(count > 0);
}

FinanceFullPage* FinanceReleaseReviewBanner::open() {
  if (!service_) return nullptr;
  return FinanceReleaseReviewScreen::push(this, service_);
}

void FinanceReleaseReviewBanner::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  // The panel fills the background, so it has to be painted before the chevron.
  paintFinancePanel(*this, 12, scheme.errorContainer, scheme.errorContainer);
  QPainter painter(this);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // The chevron is painted by hand rather than laid out, so its side is worked out here: at a
  // width of 400 it starts at 400 - 16 - 20 = 364, or at 16 when right-to-left. The layout margins
  // of 16 + 20 + 8 = 44 keep the text clear of it either way.
  const int x = rtl ? 16 : width() - 16 - kReleaseReviewChevron;
  MaterialIconPainter::paint(painter, QRectF(x, (height() - kReleaseReviewChevron) / 2.0, kReleaseReviewChevron,
                                             kReleaseReviewChevron),
                             MaterialIcons::chevronRight, scheme.onErrorContainer, layoutDirection());
}

void FinanceReleaseReviewBanner::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the band does not open the screen, so a press can be abandoned by dragging
  // away.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open();
  QWidget::mouseReleaseEvent(event);
}

void FinanceReleaseReviewBanner::keyPressEvent(QKeyEvent* event) {
  // Key_Enter is the keypad's key and Key_Return the main one. A handled key returns without
  // calling the base class, which would ignore it and let it travel on to the parent.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    open();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FinanceReleaseReviewBanner::changeEvent(QEvent* event) {
  // Before the first list the stored count is 0, so a language change leaves the band hidden.
  if (event->type() == QEvent::LanguageChange) show(count_);
  QWidget::changeEvent(event);
}

}  // namespace quorvi
