/*
 * Wraps a segmented bar whose labels are fixed when it is made. The constructor links it with the
 * tab controller in both directions, and each side compares indexes before acting, so an update
 * from one does not bounce back from the other. A language or locale change swaps the inner bar
 * for a new one at the controller's index.
 */
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_bar.h"

#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_controller.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"

#include <QEvent>
#include <QVBoxLayout>

namespace quorvi {

// The position of a label is its tab index, so both lists must keep the page order of
// PaymentsDuesPageBody: three student tabs, then additional dues at 3 and expenses at 4.
QStringList PaymentsDuesTabBar::labels(bool english) {
  if (english) return {QStringLiteral("All"), QStringLiteral("Payment due"), QStringLiteral("Paid"), QStringLiteral("Additional Dues"), QStringLiteral("Expenses")};
  return {QStringLiteral("الكل"), QStringLiteral("عليهم دفع"), QStringLiteral("تم الدفع"), QStringLiteral("مستحقات إضافية"), QStringLiteral("المصروفات")};
}

PaymentsDuesTabBar::PaymentsDuesTabBar(PaymentsDuesTabController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QuorviSegmentedTabBar::Options options;
  options.scrollable = true;
  bar_ = new QuorviSegmentedTabBar(labels(payments_tabs_ui::isEnglish(this)), options, this);
  layout->addWidget(bar_);
  // Set before the signals are connected, so the starting index is not mistaken for a tap and
  // animated.
  bar_->setCurrentIndex(controller_->index());
  // A tap starts an animated change; the quick filter follows when it ends.
  connect(bar_, &QuorviSegmentedTabBar::currentChanged, controller_, [this](int index) {
    // When the bar moves because the controller did, the indexes already agree and no new
    // animation starts.
    if (index != controller_->index()) controller_->animateTo(index);
  });
  connect(controller_, &PaymentsDuesTabController::changed, bar_, [this] {
    if (bar_->currentIndex() != controller_->index()) bar_->setCurrentIndex(controller_->index());
  });
}

void PaymentsDuesTabBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) {
    // The bar has no label setter: make it again in the new language.
    auto* old = bar_;
    QuorviSegmentedTabBar::Options options;
    options.scrollable = true;
    bar_ = new QuorviSegmentedTabBar(labels(payments_tabs_ui::isEnglish(this)), options, this);
    bar_->setCurrentIndex(controller_->index());
    // replaceWidget hands back the old layout item, which the caller then owns. Deleting it frees
    // the item only, so the old bar needs its own deleteLater.
    delete layout()->replaceWidget(old, bar_);
    old->deleteLater();
    connect(bar_, &QuorviSegmentedTabBar::currentChanged, controller_, [this](int index) {
      if (index != controller_->index()) controller_->animateTo(index);
    });
  }
}

}  // namespace quorvi
