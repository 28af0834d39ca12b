/*
 * Switches the finance tab between a spinner, an error view and the month's workspace, following
 * the state of the finance holder. start() supplies the holders and begins listening; each state
 * then goes to onOverview(), which updates an existing workspace in place or swaps the widget
 * shown. States that arrive while the page is hidden only set a flag, and the next show event
 * draws the latest one. The bar's handlers look up the current workspace when they are used.
 */
#include "features/finance/presentation/pages/finance_page.h"

#include "core/theme/app_theme.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/finance/presentation/pages/finance_full_page.h"
#include "features/finance/presentation/pages/finance_reset_screen.h"
#include "features/finance/presentation/pages/payments_management_screen.h"
#include "features/finance/presentation/widgets/common/finance_state_view.h"
#include "features/finance/presentation/widgets/finance_bar/finance_app_bar_actions.h"
#include "l10n/app_localizations.h"
#include "l10n/display_language.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

FinancePage::FinancePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FinancePage"));
  followLanguageDirection(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("finance-app-bar"));
  bar->setFixedHeight(64);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(16, 8, 16, 8);
  auto* title = new QLabel(AppLocalizations::of(this).pick(u"المالية", u"Finance"), bar);
  QFont f = AppTheme::current().textTheme.titleLarge.font();
  f.setPixelSize(18);
  f.setBold(true);
  title->setFont(f);
  title_ = title;
  row->addWidget(title, 1);
  // The workspace doesn't exist yet at this point, so the handlers capture the page and read
  // workspace_ at click time.
  QPointer<FinancePage> self(this);
  FinanceAppBarActions::Handlers handlers;
  // The first three do nothing while no month is shown.
  handlers.exportPdf = [self] {
    if (self && self->workspace_) self->workspace_->exportPdf();
  };
  handlers.exportExcel = [self] {
    if (self && self->workspace_) self->workspace_->exportExcel();
  };
  handlers.history = [self] {
    if (self && self->workspace_) self->workspace_->showHistory();
  };
  handlers.reset = [self] {
    if (self) self->openFinanceReset();
  };
  actions_ = new FinanceAppBarActions(std::move(handlers), bar);
  row->addWidget(actions_);
  column->addWidget(bar);
  // An empty slot under the bar; onOverview() keeps at most one widget in it.
  body_ = new QVBoxLayout();
  column->addLayout(body_, 1);
}

// Left to the QWidget base, the workspace would be deleted only after the members, holders_ among
// them, are already gone.
FinancePage::~FinancePage() {
  // The workspace listens to the holders: it goes before them.
  delete workspace_;
  workspace_ = nullptr;
}

void FinancePage::start(Holders holders) {
  holders_ = std::move(holders);
  QPointer<FinancePage> self(this);
  holders_.finance->listen(this, [self](const FinanceState&) {
    if (!self) return;
    // A page the router hid (covered, or replaced and about to go) would
    // rebuild the whole workspace for a state nobody sees: it catches up
    // when shown again.
    if (self->isHidden() && self->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
      self->stale_ = true;
      return;
    }
    self->onOverview();
  });
  // Draws the state the holder already has, without waiting for a change.
  onOverview();
}

void FinancePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!stale_) return;
  // One redraw is enough however many states were missed, since onOverview() reads the holder's
  // current state.
  stale_ = false;
  onOverview();
}

void FinancePage::onOverview() {
  const FinanceState& state = holders_.finance->state();
  if (const FinanceLoaded* loaded = financeLoadedOf(state)) {
    // A new overview goes into the workspace already there, so the widget and what it holds
    // survive a refresh.
    if (workspace_) {
      workspace_->setOverview(*loaded);
      return;
    }
    if (content_) {
      body_->removeWidget(content_);
      content_->deleteLater();
    }
    PaymentsManagementScreen::Holders h;
    // The workspace gets a plain pointer while this page keeps the shared one, which is why it
    // must be gone before holders_ is.
    h.finance = holders_.finance.get();
    h.payments = holders_.payments;
    h.students = holders_.students;
    h.groups = holders_.groups;
    h.rates = holders_.rates;
    h.push = holders_.push;
    h.clock = holders_.clock;
    QPointer<FinancePage> self(this);
    workspace_ = new PaymentsManagementScreen(*loaded, std::move(h), [self](bool exporting) {
      if (self) self->setExporting(exporting);
    }, this);
    content_ = workspace_;
    mode_ = QStringLiteral("workspace");
    body_->addWidget(workspace_, 1);
    return;
  }
  // While a month is shown, workspace_ and content_ point to the same widget, so both are cleared
  // together. Clearing at once also turns the bar's handlers off while the deletion is still
  // pending.
  if (workspace_) {
    body_->removeWidget(workspace_);
    workspace_->deleteLater();
    workspace_ = nullptr;
    content_ = nullptr;
  } else if (content_) {
    body_->removeWidget(content_);
    content_->deleteLater();
    content_ = nullptr;
  }
  if (const auto* error = std::get_if<FinanceError>(&state)) {
    mode_ = QStringLiteral("error");
    const AppLocalizations& l10n = AppLocalizations::of(this);
    FinanceCubit* finance = holders_.finance.get();
    content_ = new FinanceStateView(
        l10n.pick(u"حدث خطأ", u"An error occurred"),
        {.message = error->message,
         .actionLabel = l10n.pick(u"إعادة المحاولة", u"Retry"),
         .onAction = [finance] { QTimer::singleShot(0, [finance] { finance->loadCurrentMonth(); }); },
         .isError = true},
        this);
  } else {
    // Reached for each state that is neither loaded nor an error.
    mode_ = QStringLiteral("loading");
    content_ = new AppLoadingIndicator(this);
  }
  body_->addWidget(content_, 1);
}

// Called through the callback given to the workspace; the stored flag and the bar's buttons change
// together.
void FinancePage::setExporting(bool exporting) {
  exporting_ = exporting;
  actions_->setExporting(exporting);
}

void FinancePage::openFinanceReset() {
  FinanceFullPage* page = nullptr;
  // A supplied opener comes first, even if it returns null; in that case nothing opens and no
  // reload is set up.
  if (holders_.openFinanceReset) {
    page = holders_.openFinanceReset(this);
  } else {
    page = FinanceResetScreen::push(this);
  }
  if (!page) return;
  QPointer<FinancePage> self(this);
  std::shared_ptr<FinanceCubit> finance = holders_.finance;
  // closed() carries no result, so the month is loaded again whether or not a reset took place.
  // The captured shared pointer keeps the holder alive until then, and the new state arrives
  // through the listener.
  connect(page, &FinanceFullPage::closed, this, [self, finance] {
    if (self && finance) finance->loadCurrentMonth();
  });
}

void FinancePage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    // The title was set once in the constructor, so it has to be picked again for the new
    // language.
    if (auto* title = qobject_cast<QLabel*>(title_)) title->setText(AppLocalizations::of(this).pick(u"المالية", u"Finance"));
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
