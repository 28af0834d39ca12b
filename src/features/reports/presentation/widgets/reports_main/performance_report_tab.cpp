/*
 * Shows the performance report of one period and asks the shared ReportsCubit for its data.
 * Control runs in a loop: a period choice, a retry or F5 calls load, the cubit emits a state, the
 * subscription calls rebuild, and rebuild reads the cubit again through selectedPeriod and
 * stateOfSelected. The tab stores neither period nor report, so the cubit stays the one source for
 * both. A rebuild replaces the whole shown widget, and with it the pointers that the accessors
 * hand out.
 */
#include "features/reports/presentation/widgets/reports_main/performance_report_tab.h"

#include "core/theme/theme_applier.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/reports/presentation/bloc/reports_cubit.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/performance_report/performance_components.h"
#include "features/reports/presentation/widgets/performance_report/performance_dashboard_view.h"
#include "features/reports/presentation/widgets/performance_report/performance_period_bar.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvi {

using namespace Qt::StringLiterals;
using report_ui::scheme;

namespace {

QString tabLoadFailedText(bool en) {
  return en ? u"Couldn't load the performance report."_s : u"تعذر تحميل تقرير الأداء."_s;
}

}  // namespace

// The cubit must be set, as it is used here without a check. A missing clock is filled in first
// because selectedPeriod may need it. The first rebuild puts up a layout from whatever the cubit
// already holds, and only then does the load start.
PerformanceReportTab::PerformanceReportTab(Dependencies deps, QWidget* parent) : QWidget(parent), deps_(std::move(deps)) {
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  // F5 arrives in keyPressEvent only when the tab, or a child that passes the key on, has the
  // focus.
  setFocusPolicy(Qt::StrongFocus);
  layout0_ = new QVBoxLayout(this);
  layout0_->setContentsMargins(0, 0, 0, 0);
  subscription_ = deps_.cubit->listen([this](const ReportsState& state) {
    // Only performance states rebuild the tab.
    if (std::holds_alternative<PerformanceReportState>(state)) rebuild();
  });
  rebuild();
  load(selectedPeriod());
}

PerformanceReportTab::~PerformanceReportTab() = default;

// Worked out anew at each call: without a choice in the cubit the month follows the clock, so it
// can change between two calls around the end of a month.
PerformanceReportPeriod PerformanceReportTab::selectedPeriod() const {
  const auto& selected = deps_.cubit->selectedPerformancePeriod();
  return selected ? *selected : PerformanceReportPeriod::currentMonth(deps_.clock);
}

void PerformanceReportTab::load(const PerformanceReportPeriod& period, bool forceRefresh) {
  if (deps_.cubit->isClosed()) return;
  (void)deps_.cubit->loadPerformanceReport(period, forceRefresh);
}

// Null when the cubit holds another kind of state or another period, which rebuild shows as
// loading: with March selected and February's dashboard still held, February's figures don't
// appear under March. The pointer leads into the cubit's own state, so don't keep it beyond the
// current call.
const PerformanceReportState* PerformanceReportTab::stateOfSelected() const {
  const auto* state = std::get_if<PerformanceReportState>(&deps_.cubit->state());
  if (state == nullptr || !(state->period == selectedPeriod())) return nullptr;
  return state;
}

void PerformanceReportTab::rebuild() {
  const PerformanceReportPeriod period = selectedPeriod();
  const PerformanceReportState* state = stateOfSelected();
  const bool en = report_ui::isEnglish(this);
  // A choice may arrive from inside the old layout: it is removed later.
  if (shown_) {
    // deleteLater leaves the widget alive until control is back in the event loop; unhidden, it
    // would stay visible beside the new one until then.
    shown_->hide();
    layout0_->removeWidget(shown_);
    shown_->deleteLater();
  }
  // These point into the old layout, and view_ and retry_ are set in one branch each: without the
  // reset they would dangle once the layout changes.
  view_ = nullptr;
  retry_ = nullptr;
  bar_ = nullptr;
  auto onChoice = [this](const PerformanceReportPeriod& p) { load(p); };

  // A present dashboard wins over the status, so a running or failed refresh keeps the figures on
  // screen. The error layout is left for a failure with nothing to show.
  if (state != nullptr && state->dashboard) {
    // Filled by position: the order here must match the fields of Inputs.
    PerformanceDashboardView::Inputs in{period,
                                        state->dashboard,
                                        onChoice,
                                        [this] { load(selectedPeriod(), true); },
                                        state->status == PerformanceReportStatus::refreshing,
                                        state->status == PerformanceReportStatus::refreshError
                                            ? std::optional<QString>(tabLoadFailedText(en))
                                            : std::nullopt,
                                        deps_.navigator,
                                        deps_.clock,
                                        deps_.picker};
    view_ = new PerformanceDashboardView(std::move(in), this);
    bar_ = view_->periodBar();
    shown_ = view_;
    layout_ = Layout::dashboard;
  } else {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* bar = new PerformancePeriodBar(period, onChoice, deps_.clock, deps_.picker, page);
    bar_ = bar;
    column->addWidget(bar);
    if (state != nullptr && state->status == PerformanceReportStatus::error) {
      auto* box = new QWidget(page);
      auto* c = new QVBoxLayout(box);
      c->setSpacing(12);
      c->addStretch(1);
      c->addWidget(new PerformanceIcon(MaterialIcons::errorOutlineRounded, 48, [] { return scheme().error; }, box), 0,
                   Qt::AlignHCenter);
      auto* message = report_ui::text(tabLoadFailedText(en), 15, 500, themetext::color(&AppColorScheme::onSurface), 0, box);
      message->setHorizontalAlignment(Qt::AlignHCenter);
      c->addWidget(message);
      auto* retry = new QPushButton(en ? u"Try again"_s : u"إعادة المحاولة"_s, box);
      retry->setCursor(Qt::PointingHandCursor);
      // The style sheet holds the colours as fixed names, so it has to be written again when the
      // theme is applied.
      ThemeApplier::restyleOnApply(retry, [retry] {
        retry->setStyleSheet(
            u"QPushButton{background:%1;color:%2;border:none;border-radius:20px;padding:10px 24px;font-weight:600;}"_s.arg(
                scheme().secondaryContainer.name(), scheme().onSecondaryContainer.name()));
      });
      connect(retry, &QPushButton::clicked, this, [this] { load(selectedPeriod(), true); });
      retry_ = retry;
      c->addWidget(retry, 0, Qt::AlignHCenter);
      c->addStretch(1);
      column->addWidget(box, 1);
      layout_ = Layout::error;
    } else {
      column->addWidget(new AppLoadingIndicator(page), 1);
      layout_ = Layout::loading;
    }
    shown_ = page;
  }
  layout0_->addWidget(shown_);
}

void PerformanceReportTab::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Texts are made for one language: a switch builds the layout again.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) {
    // Change events can come before the constructor has made the layout that rebuild fills.
    if (layout0_ != nullptr) rebuild();
  }
}

void PerformanceReportTab::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    load(selectedPeriod(), true);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace quorvi
