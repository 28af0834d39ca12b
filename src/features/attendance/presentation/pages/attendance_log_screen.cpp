/*
 * Shows the attendance log as three tabs under one name search, redrawn from the states of the log
 * cubit. The view listens to the cubit and swaps its body in showState, except when the full log
 * follows a partial one: then showFullLog feeds the new data to the widgets already on screen. The
 * query lives in the view, not in the body, so it survives reloads and is applied to each new
 * body. The screen wraps the view, starts the load once the view is listening, and closes the
 * cubit when it goes.
 */
#include "features/attendance/presentation/pages/attendance_log_screen.h"

#include "core/router/route_navigation.h"
#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/help/page_help_button.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/attendance/presentation/widgets/attendance_badges.h"
#include "features/attendance/presentation/widgets/attendance_log_list.h"
#include "features/attendance/presentation/widgets/group_attendance_totals_view.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvi {

namespace {

QString attendanceLogTodayEmpty(const AppLocalizations& l10n) {
  return l10n.pick(u"لا توجد سجلات حضور مسجلة اليوم.", u"No attendance recorded today.");
}
QString attendanceLogAllEmpty(const AppLocalizations& l10n) {
  return l10n.pick(u"لا توجد سجلات حضور سابقة.", u"No earlier attendance records.");
}

QWidget* attendanceLogLoadingPane(QWidget* parent) {
  auto* pane = new QWidget(parent);
  auto* c = new QVBoxLayout(pane);
  c->addStretch(1);
  c->addWidget(new AppLoadingIndicator(pane), 0, Qt::AlignCenter);
  c->addStretch(1);
  return pane;
}

QWidget* attendanceLogEmpty(const QString& text, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  // Created without a parent because setWidget below hands it to the scroll area, which then owns
  // it.
  auto* empty = new AppEmptyState(EmptyIllustrationType::schedule, text);
  empty->setObjectName(QStringLiteral("AttendanceLogEmpty"));
  scroll->setWidget(empty);
  return scroll;
}

}  // namespace

AttendanceLogView::AttendanceLogView(std::shared_ptr<AttendanceLogCubit> cubit, std::function<void()> onBack,
                                     QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)) {
  setObjectName(QStringLiteral("AttendanceLogView"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  fillAttendancePageBackground(this);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(4);

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(12, 12, 12, 0);
  // A missing callback is replaced by one that does nothing, so the button can call it without a
  // check.
  auto* back = new AppBackButton(onBack ? std::move(onBack) : std::function<void()>([] {}), this, 22);
  setPageBackButton(back);
  bar->addWidget(back);
  auto* title = attendanceLabel(l10n.pick(u"سجل الحضور والغياب", u"Attendance Log"), 20, true, &AppColorScheme::onSurface, this);
  title->setAlignment(Qt::AlignCenter);
  bar->addWidget(title, 1);
  bar->addWidget(new PageHelpButton(HelpTopic::attendanceLog, this));
  column_->addLayout(bar);
  tabs_ = new QuorviSegmentedTabBar(AttendanceLogScreen::tabLabels(l10n), this);
  tabs_->setObjectName(QStringLiteral("AttendanceLogTabs"));
  column_->addWidget(tabs_);
  cubit_->listen(this, [this](const AttendanceLogState& state) { showState(state); });
  // Draws the state the cubit already holds, so the page has a body before the next emission.
  showState(cubit_->state());
}

void AttendanceLogView::showState(const AttendanceLogState& state) {
  const auto* landed = std::get_if<AttendanceLogLoaded>(&state);
  // A set pages_ means the body on screen is a loaded one, and a false complete_ means it holds
  // only the first view. A partial load followed by a full one therefore takes this path, while a
  // loading state in between clears both conditions and leads to a fresh body. So does a second
  // load after a complete one.
  if (landed && body_ && pages_ && !complete_) return showFullLog(*landed);
  if (body_) {
    // Hidden at once because deleteLater waits for the event loop, and the old body would
    // otherwise share the column with the new one. It is not deleted directly, since this can run
    // from the retry button inside it.
    body_->hide();
    body_->deleteLater();
  }
  // These are plain pointers into the old body, so they are cleared before anything else can use
  // them. setQuery, applyQuery and emptyTextOf test them for null, which is what makes those calls
  // valid while loading or after an error.
  today_ = all_ = nullptr;
  totals_ = nullptr;
  search_ = nullptr;
  pages_ = nullptr;
  totalsStack_ = nullptr;
  todayStack_ = allStack_ = nullptr;
  // Only a partial loaded state, further down, turns this false.
  complete_ = true;
  QWidget* next = nullptr;
  if (std::holds_alternative<AttendanceLogLoading>(state)) {
    next = attendanceLogLoadingPane(this);
  } else if (const auto* error = std::get_if<AttendanceLogError>(&state)) {
    AppErrorState::Options options;
    // The error body holds the cubit weakly, so a leftover button neither keeps it alive nor calls
    // it after it is gone.
    std::weak_ptr<AttendanceLogCubit> weak = cubit_;
    options.onRetry = [weak] {
      if (auto c = weak.lock()) c->loadLogs();
    };
    next = new AppErrorState(error->message, options, this);
  } else if (const auto* loaded = std::get_if<AttendanceLogLoaded>(&state)) {
    next = new QWidget(this);
    auto* c = new QVBoxLayout(next);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(8);
    complete_ = loaded->complete;
    search_ = new AppSearchField(AppLocalizations::of(this).pick(u"ابحث عن اسم الطالب...", u"Search by student name..."), [this](const QString& t) { setQuery(t); }, next);
    // Puts the kept query back after a reload. If this fires the field's callback, setQuery sees
    // an unchanged text and returns.
    search_->lineEdit()->setText(query_);
    // A search finds every record or none: it waits for the full log.
    search_->setEnabled(complete_);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(16, 0, 16, 0);
    searchRow->addWidget(search_);
    c->addLayout(searchRow);
    pages_ = new QStackedWidget(next);
    // Builds one list tab and stores its widgets in the members passed by reference. The order of
    // the pages is fixed: 0 is the list, 1 the empty text and 2 the loading pane, and applyQuery
    // selects them by these numbers.
    auto listTab = [&](const std::shared_ptr<const AttendanceLogIndex>& index, const QString& emptyText,
                       AttendanceLogList*& list, QWidget*& empty, QStackedWidget*& stack) {
      stack = new QStackedWidget(pages_);
      list = new AttendanceLogList(stack);
      list->logModel()->setIndex(index, query_);
      empty = attendanceLogEmpty(emptyText, stack);
      stack->addWidget(list);
      stack->addWidget(empty);
      stack->addWidget(attendanceLogLoadingPane(stack));
      pages_->addWidget(stack);
    };
    // The pages are added as today, full log, groups, the same order as the labels from tabLabels;
    // change both together.
    listTab(loaded->today, attendanceLogTodayEmpty(AppLocalizations::of(this)), today_, todayEmpty_, todayStack_);
    listTab(loaded->all, attendanceLogAllEmpty(AppLocalizations::of(this)), all_, allEmpty_, allStack_);
    auto* totalsScroll = new QScrollArea(pages_);
    totalsScroll->setFrameShape(QFrame::NoFrame);
    totalsScroll->setWidgetResizable(true);
    totalsScroll->viewport()->setAutoFillBackground(false);
    totals_ = new GroupAttendanceTotalsView;
    // Totals may still be missing from the first view; the tab then shows its loading pane, page
    // 1, until showFullLog delivers them.
    if (loaded->totals) totals_->setData(loaded->totals, query_);
    totalsScroll->setWidget(totals_);
    totalsStack_ = new QStackedWidget(pages_);
    totalsStack_->addWidget(totalsScroll);
    totalsStack_->addWidget(attendanceLogLoadingPane(totalsStack_));
    totalsStack_->setCurrentIndex(loaded->totals ? 0 : 1);
    pages_->addWidget(totalsStack_);
    c->addWidget(pages_, 1);
    // The tab bar outlives each body, so it has to be given the new stack every time.
    tabs_->setController(pages_);
    applyQuery();
  } else {
    next = new QWidget(this);
  }
  // Any other state gets a blank widget, so there is always a body to show and later replace.
  body_ = next;
  column_->addWidget(next, 1);
  next->show();
}

// Needs a loaded body, which showState checks before calling. Because no widget is replaced, the
// selected tab and the text in the search field stay as they are. If the totals are still null,
// their tab keeps the page it shows.
void AttendanceLogView::showFullLog(const AttendanceLogLoaded& loaded) {
  complete_ = loaded.complete;
  today_->logModel()->setIndex(loaded.today, query_);
  all_->logModel()->setIndex(loaded.all, query_);
  if (loaded.totals) {
    totals_->setData(loaded.totals, query_);
    totalsStack_->setCurrentIndex(0);
  }
  search_->setEnabled(complete_);
  applyQuery();
}

// Compares trimmed texts, so typing a space after "Ali" filters nothing again. The query is stored
// even when no list exists yet, and the next loaded body starts with it.
void AttendanceLogView::setQuery(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed == query_) return;
  query_ = trimmed;
  if (today_) today_->logModel()->setQuery(query_);
  if (all_) all_->logModel()->setQuery(query_);
  if (totals_) totals_->setQuery(query_);
  applyQuery();
}

// Picks each list tab's page from the rows left after filtering, so it must run after every change
// of index or query. With no rows in the full log it shows page 2 while complete_ is false and
// page 1 once it is true; today's tab goes straight to page 1.
void AttendanceLogView::applyQuery() {
  if (todayStack_ && today_) todayStack_->setCurrentIndex(today_->logModel()->rows().empty() ? 1 : 0);
  // No records among the first view's says nothing about the rest yet.
  if (allStack_ && all_) allStack_->setCurrentIndex(all_->logModel()->rows().empty() ? (complete_ ? 1 : 2) : 0);
}

// Follows the same conditions as applyQuery: the full log gives no text while it is still
// incomplete, and the totals tab, index 2, never gives one.
QString AttendanceLogView::emptyTextOf(int tab) const {
  if (tab == 0 && today_ && today_->logModel()->rows().empty()) return attendanceLogTodayEmpty(AppLocalizations::of(this));
  if (tab == 1 && all_ && complete_ && all_->logModel()->rows().empty())
    return attendanceLogAllEmpty(AppLocalizations::of(this));
  return {};
}

void AttendanceLogView::keyPressEvent(QKeyEvent* event) {
  // The desktop's pull-to-refresh.
  if (event->key() == Qt::Key_F5) {
    // The key is used up here; other keys go to the base class, which lets them travel on to the
    // parent.
    cubit_->loadLogs();
    return;
  }
  QWidget::keyPressEvent(event);
}

QStringList AttendanceLogScreen::tabLabels(const AppLocalizations& l10n) {
  return {l10n.pick(u"حضور اليوم", u"Today's attendance"), l10n.pick(u"السجل الكامل", u"Full log"),
          l10n.pick(u"المجموعات", u"By group")};
}

AttendanceLogScreen::AttendanceLogScreen(std::shared_ptr<AttendanceLogCubit> cubit, std::function<void()> onBack,
                                         QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)) {
  setObjectName(QStringLiteral("AttendanceLogScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  view_ = new AttendanceLogView(cubit_, std::move(onBack), this);
  column->addWidget(view_);
  // Called after the view is built, so its listener is in place for the states the load emits.
  cubit_->loadLogs();
}

// The view holds a second reference to the cubit and is destroyed later, with the child widgets,
// so dropping this one would not end the cubit's work; it is closed explicitly.
AttendanceLogScreen::~AttendanceLogScreen() { cubit_->close(); }

}  // namespace quorvi
