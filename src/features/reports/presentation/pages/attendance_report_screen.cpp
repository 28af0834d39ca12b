/*
 * Shows an attendance report as a fixed bar over a body that is replaced whenever the reports
 * holder or the groups holder publishes a state. A choice in the period selector or the group
 * filter does not touch the body: it calls `changePeriod` on the reports holder, and the resulting
 * state comes back through the listener. Both controls take their values from the holder's current
 * parameters, so they cannot drift from the report. The bar survives these rebuilds and is remade
 * on a language change.
 */
#include "features/reports/presentation/pages/attendance_report_screen.h"

#include "core/widgets/cards/app_card.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/filters/group_filter_dropdown.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/reports/presentation/bloc/reports_cubit.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/performance_report/performance_components.h"
#include "features/reports/presentation/widgets/tabs/attendance_tab_content.h"
#include "core/widgets/buttons/app_back_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvi {

using namespace Qt::StringLiterals;
using report_ui::scheme;

// Takes the reports holder out of `deps_`, so `deps_.reports` is null from here on and the code
// below goes through `reports_`.
AttendanceReportScreen::AttendanceReportScreen(Dependencies deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)), reports_(std::move(deps_.reports)) {
  setObjectName(u"AttendanceReportScreen"_s);
  setAutoFillBackground(true);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // Has to come before `listen`: the listener uses `period_` without a null check.
  buildBar();
  column_->addWidget(bar_);
  reportsChanges_ = reports_->listen([this](const ReportsState&) {
    // The selector always shows the holder's current parameters.
    period_->setParams({reports_->currentParams().startDate(), reports_->currentParams().endDate()});
    rebuild();
  });
  if (deps_.groups) groupsChanges_ = deps_.groups->listen([this](const GroupsState&) { rebuild(); });
  // The first body comes from the state as it is now, without waiting for a change.
  rebuild();
}

AttendanceReportScreen::~AttendanceReportScreen() {
  // Both listeners end before the holder closes, so nothing it does while closing can rebuild a
  // page that is being destroyed.
  reportsChanges_.cancel();
  groupsChanges_.cancel();
  // The page owns its reports holder: a late load publishes nothing.
  reports_->close();
}

// Sets `bar_` and `period_` but leaves the placing to the caller: the constructor appends the bar,
// a language change inserts it at the top. The texts are picked once here, hence the new bar for a
// new language.
void AttendanceReportScreen::buildBar() {
  const bool en = report_ui::isEnglish(this);
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 8, 16, 8);
  row->setSpacing(8);
  auto* back = new AppBackButton([this] {
    if (deps_.back) deps_.back();
  }, bar, 24);
  back->setObjectName(u"back"_s);
  row->addWidget(back);
  auto* title = report_ui::text(en ? u"Attendance"_s : u"الحضور"_s, 20, 700, [] { return scheme().primary; }, 1, bar);
  title->setObjectName(u"title"_s);
  row->addWidget(title, 1);
  // Starting from the holder's parameters keeps the chosen period when the bar is remade.
  const ReportParams& params = reports_->currentParams();
  period_ = new PeriodSelectorWidget(
      ReportPeriodRange{params.startDate(), params.endDate()},
      [this](const ReportPeriodRange& r) {
        // A new period carries no group: the filter goes back to "All".
        (void)reports_->changePeriod(ReportParams(r.startDate, r.endDate));
      },
      ReportPeriodPresets::fromClock(deps_.clock), deps_.pickRange, bar);
  row->addWidget(period_);
  bar_ = bar;
}

// Returns null without a groups holder or before its groups are loaded; the report is then shown
// without a filter. The groups listener rebuilds the body once they arrive.
QWidget* AttendanceReportScreen::buildGroupFilter(QWidget* parent) {
  groupFilter_ = nullptr;
  const GroupsLoaded* loaded = deps_.groups ? loadedGroupsOf(deps_.groups->state()) : nullptr;
  if (!loaded) return nullptr;
  const bool en = report_ui::isEnglish(this);
  auto* line = new QWidget;
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* icon = new PerformanceIcon(
      MaterialIcons::groupsRounded, 24,
      [] { return scheme().tertiary.isValid() ? scheme().tertiary : scheme().secondary; }, line);
  icon->setFixedSize(24, 24);
  row->addWidget(icon, 0, Qt::AlignVCenter);
  GroupFilterDropdown::Config config;
  for (const StudentGroup& g : loaded->groups) config.groups.push_back({g.id, g.name});
  // The selection is read back from the holder, since each rebuild makes a new dropdown that would
  // otherwise forget the group.
  config.selectedGroupId = reports_->currentParams().groupId();
  config.allLabel = en ? u"All"_s : u"الكل"_s;
  config.onChanged = [this](std::optional<QString> groupId) {
    const ReportParams& current = reports_->currentParams();
    // The period stays; only the group changes.
    (void)reports_->changePeriod(groupId ? current.copyWith(*groupId) : current.copyWith(std::nullopt, true));
  };
  groupFilter_ = new GroupFilterDropdown(std::move(config), line);
  groupFilter_->setToolTip(en ? u"Groups"_s : u"المجموعات"_s);
  groupFilter_->setAccessibleName(groupFilter_->toolTip());
  row->addWidget(groupFilter_, 1);
  return new AppCard(line, QMargins(12, 8, 12, 8), {}, parent);
}

// Clears `content_` and `groupFilter_` first because they point into the body about to go; just
// the loaded branch sets them again.
void AttendanceReportScreen::rebuild() {
  const ReportsState& state = reports_->state();
  QWidget* next = nullptr;
  content_ = nullptr;
  groupFilter_ = nullptr;
  if (std::holds_alternative<ReportsInitial>(state) || std::holds_alternative<ReportsLoading>(state)) {
    next = new AppLoadingIndicator(this);
  } else if (const auto* error = std::get_if<ReportsError>(&state)) {
    next = new AppErrorState(error->message, this);
  } else if (const auto* loaded = std::get_if<AttendanceReportLoaded>(&state)) {
    next = new QWidget(this);
    auto* column = new QVBoxLayout(next);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(8);
    if (QWidget* filter = buildGroupFilter(next)) column->addWidget(filter);
    content_ = new AttendanceTabContent(loaded->data, next);
    column->addWidget(content_, 1);
  } else {
    // A state of any other kind gets an empty widget, so `next` is never null in the swap below.
    next = new QWidget(this);
  }
  if (body_) {
    // The filter's own choice may have started this rebuild: the old body
    // leaves the page now and goes later.
    delete column_->replaceWidget(body_, next);
    body_->hide();
    body_->setParent(nullptr);
    body_->deleteLater();
  } else {
    // The first body takes all the height the bar leaves. Later ones take over its place in the
    // layout: `replaceWidget` hands back the old layout item, and that item, not the widget, is
    // what the `delete` above frees.
    column_->addWidget(next, 1);
  }
  body_ = next;
}

void AttendanceReportScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange && bar_) {
    // The old bar leaves the layout before it is deleted, and `buildBar` then overwrites both
    // pointers to it. The body follows because its filter texts depend on the language too.
    column_->removeWidget(bar_);
    delete bar_;
    buildBar();
    column_->insertWidget(0, bar_);
    rebuild();
  }
}

}  // namespace quorvi
