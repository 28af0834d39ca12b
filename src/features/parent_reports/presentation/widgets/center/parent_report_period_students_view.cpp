/*
 * Shows one group's students with their report state for a period, and opens previews for a single
 * student or the whole group. start() settles the group, summarize() reads its students and hands
 * them to the batch holder, and the holder's state changes come back through showState(), which
 * picks the visible page. Two nested stacks carry this: the outer one for the group list, the
 * inner one for the summary, with a third inside the roster for an unmatched search. The period
 * arrows only call the owner, and the period moves when setPeriod() is called. Previews finish
 * asynchronously, so their callbacks check that the view still exists.
 */
#include "features/parent_reports/presentation/widgets/center/parent_report_period_students_view.h"

#include "core/router/route_segment.h"
#include "core/di/async_support.h"
#include "core/theme/app_theme.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/filters/group_filter_dropdown.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "core/widgets/navigation/center_stat_tiles.h"
#include "core/widgets/navigation/range_navigator_bar.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/parent_reports/domain/messages/parent_report_group_text_renderer.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_roster_list.h"
#include "features/parent_reports/presentation/widgets/parent_report_period_range_label.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvi {

namespace {

QWidget* rosterViewCentredSpinner(QWidget* parent) {
  auto* pane = new QWidget(parent);
  auto* c = new QVBoxLayout(pane);
  c->addStretch(1);
  c->addWidget(new CircularSpinner(CircularSpinner::kStandardSize, CircularSpinner::kStandardStroke, pane), 0,
               Qt::AlignCenter);
  c->addStretch(1);
  return pane;
}

// Serves both the group without students and the search without a match, so emptyText() gives the
// same words for both and only shownBody() tells them apart.
QString rosterViewNoStudentsText(const AppLocalizations& l10n) {
  return l10n.pick(u"لا يوجد طلاب في هذه المجموعة", u"No students in this group");
}

}  // namespace

// Builds the whole widget tree first, then connects the models and the batch holder, and calls
// start() last, because start() may already run showState(), which touches nearly all these
// widgets.
ParentReportPeriodStudentsView::ParentReportPeriodStudentsView(Inputs inputs, Dependencies dependencies,
                                                               QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), deps_(std::move(dependencies)) {
  setObjectName(QStringLiteral("ParentReportPeriodStudentsView"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  pages_ = new QStackedWidget(this);
  column_->addWidget(pages_, 1);

  groupsLoading_ = rosterViewCentredSpinner(pages_);
  pages_->addWidget(groupsLoading_);
  noGroups_ = new AppEmptyState(EmptyIllustrationType::groups, l10n.pick(u"لا توجد مجموعات بعد", u"No groups yet"),
                                pages_);
  pages_->addWidget(noGroups_);

  content_ = new QWidget(pages_);
  auto* c = new QVBoxLayout(content_);
  c->setContentsMargins(0, 0, 0, 0);
  c->setSpacing(10);
  refreshBar_ = new QProgressBar(content_);
  refreshBar_->setObjectName(QStringLiteral("RosterRefreshBar"));
  // Minimum and maximum both 0 put a QProgressBar into its indeterminate, moving form, as a
  // refresh has no known length.
  refreshBar_->setRange(0, 0);
  refreshBar_->setTextVisible(false);
  refreshBar_->setFixedHeight(2);
  refreshBar_->setVisible(false);
  c->addWidget(refreshBar_);
  // A view opened for a fixed group has no picker, so picker_ has to be tested before each use
  // elsewhere.
  if (!inputs_.group) {
    picker_ = new GroupFilterDropdown({.groups = {},
                                       .selectedGroupId = std::nullopt,
                                       .onChanged =
                                           [this](std::optional<QString> id) {
                                             // A cleared choice is ignored: the view works on one
                                             // group at a time and has no "all groups" roster.
                                             if (id) selectGroup(*id);
                                           },
                                       .allLabel = std::nullopt},
                                      content_);
    picker_->setObjectName(QStringLiteral("RosterGroupPicker"));
    c->addWidget(picker_);
  }
  // The arrow handlers look into inputs_ when pressed, not now, so callbacks set later through
  // setOnPrevious() and setOnNext() take effect without rebuilding the bar.
  periodBar_ = new RangeNavigatorBar(
      rangeLabel(),
      [this] {
        if (inputs_.onPrevious) inputs_.onPrevious();
      },
      [this] {
        if (inputs_.onNext) inputs_.onNext();
      },
      l10n.pick(u"السابق", u"Previous"), l10n.pick(u"التالي", u"Next"), nullptr, content_);
  periodBar_->setObjectName(QStringLiteral("RosterPeriodBar"));
  c->addWidget(periodBar_);

  banner_ = new QWidget(content_);
  banner_->setObjectName(QStringLiteral("RosterRefreshBanner"));
  // Lets the bare QWidget paint the background that retranslate() gives it by style sheet.
  banner_->setAttribute(Qt::WA_StyledBackground);
  auto* b = new QHBoxLayout(banner_);
  b->setContentsMargins(14, 8, 8, 8);
  bannerText_ = new StyledText(QString(), themetext::font(&AppTextTheme::bodyMedium, std::nullopt, 600),
                               themetext::color(&AppColorScheme::onErrorContainer), banner_);
  bannerText_->setMaxLines(2);
  b->addWidget(bannerText_, 1);
  bannerRetry_ = new AppButton(QString(), AppButtonVariant::text, AppButtonSize::sm, banner_);
  // Retry repeats the full path, reading the group and students again before the summary is
  // loaded.
  bannerRetry_->setOnPressed([this] { summarize(); });
  b->addWidget(bannerRetry_);
  banner_->setVisible(false);
  c->addWidget(banner_);

  body_ = new QStackedWidget(content_);
  progress_ = rosterViewCentredSpinner(body_);
  body_->addWidget(progress_);
  empty_ = new AppEmptyState(EmptyIllustrationType::search, rosterViewNoStudentsText(l10n), body_);
  body_->addWidget(empty_);
  roster_ = new QWidget(body_);
  auto* r = new QVBoxLayout(roster_);
  r->setContentsMargins(0, 0, 0, 0);
  r->setSpacing(10);
  overviewHost_ = new QWidget(roster_);
  overviewHost_->setObjectName(QStringLiteral("RosterGroupOverview"));
  auto* o = new QVBoxLayout(overviewHost_);
  o->setContentsMargins(0, 0, 0, 0);
  o->setSpacing(8);
  // The note and the send button are only parented here. rebuildOverview() puts them into the
  // layout, below the tiles, once there are figures to show.
  missingNote_ = new QLabel(overviewHost_);
  missingNote_->setObjectName(QStringLiteral("RosterMissingNote"));
  groupSend_ = new AppButton(QString(), AppButtonVariant::primary, AppButtonSize::md, overviewHost_);
  groupSend_->setObjectName(QStringLiteral("RosterGroupSend"));
  groupSend_->setFullWidth(true);
  groupSend_->setOnPressed([this] { openGroupPreview(); });
  r->addWidget(overviewHost_);
  heading_ = new StyledText(QString(), themetext::font(&AppTextTheme::titleSmall, 16, 700),
                            themetext::color(&AppColorScheme::onSurface), roster_);
  r->addWidget(heading_);
  listStack_ = new QStackedWidget(roster_);
  list_ = new ParentReportRosterList(
      {.preview = [this](const QString& id) { tapPreview(id); },
       .fixNumber =
           [this](const QString& id) {
             // The id passes through routeSegment() before it is joined to the path, so that it
             // stays a single segment of the route.
             if (deps_.push) deps_.push(QStringLiteral("/students/") + routeSegment(id));
           }},
      listStack_);
  listStack_->addWidget(list_);
  noMatch_ = new AppEmptyState(EmptyIllustrationType::search, rosterViewNoStudentsText(l10n), {.compact = true}, listStack_);
  listStack_->addWidget(noMatch_);
  r->addWidget(listStack_, 1);
  // Where the window leaves less height than the overview, the heading and
  // a few rows need (Arabic's taller lines at 1280 x 720), the roster
  // scrolls as a whole instead of squeezing the tiles and the send button.
  rosterScroll_ = transparentScrollArea(roster_, body_);
  rosterScroll_->setObjectName(QStringLiteral("RosterScroll"));
  body_->addWidget(rosterScroll_);
  c->addWidget(body_, 1);
  pages_->addWidget(content_);

  // Language and query are set before the signals below are connected, so these two calls do not
  // run showState() on a view that has not started.
  list_->rosterModel()->setEnglish(english());
  list_->filterModel()->setQuery(inputs_.searchQuery);
  // A change in the filtered rows can turn the list into the no-match page or back, so each kind
  // of change chooses the page again.
  connect(list_->filterModel(), &QAbstractItemModel::rowsInserted, this, [this] { showState(); });
  connect(list_->filterModel(), &QAbstractItemModel::rowsRemoved, this, [this] { showState(); });
  connect(list_->filterModel(), &QAbstractItemModel::modelReset, this, [this] { showState(); });
  connect(list_->filterModel(), &QAbstractItemModel::layoutChanged, this, [this] { showState(); });

  // The holder is optional; without it the roster stays empty and previews do nothing. The
  // destructor closes it, so the factory should hand over one that nobody else still needs.
  if (deps_.batchCubit) batch_ = deps_.batchCubit();
  // Listening starts before start(), so that state changes made during the first load are not
  // missed.
  if (batch_) batch_->listen(this, [this](const ParentReportGroupBatchState&) { showState(); });
  retranslate();
  start();
}

ParentReportPeriodStudentsView::~ParentReportPeriodStudentsView() {
  // A summary that finishes later is dropped by the closed holder.
  if (batch_) batch_->close();
}

bool ParentReportPeriodStudentsView::english() const { return AppLocalizations::of(this).isEnglish(); }

// Returns a reference, so the stand-by state for a view without a holder is static and outlives
// the call.
const ParentReportGroupBatchState& ParentReportPeriodStudentsView::batchState() const {
  static const ParentReportGroupBatchState none;
  return batch_ ? batch_->state() : none;
}

// Settles which group is shown. A fixed group skips the option list and goes straight to its
// summary; otherwise the options are read, the initial or first group is chosen and the picker is
// filled. Also serves as the retry after a failed read.
void ParentReportPeriodStudentsView::start() {
  if (inputs_.group) {
    options_ = {{inputs_.group->id, inputs_.group->name}};
    selectedGroupId_ = inputs_.group->id;
    loading_ = false;
    showState();
    summarize();
    return;
  }
  // Showing the spinner first also takes the error page off the front. showState() refuses to
  // leave that page while it is current, so a retry would otherwise stay on it.
  loading_ = true;
  showState();
  Result<std::vector<std::pair<QString, QString>>> options =
      deps_.loadGroupOptions ? deps_.loadGroupOptions()
                             : Result<std::vector<std::pair<QString, QString>>>(std::vector<std::pair<QString, QString>>{});
  if (groupsError_) {
    pages_->removeWidget(groupsError_);
    // On a retry this runs inside the callback of the very page being replaced, so deletion waits
    // for the event loop instead of destroying the caller in the middle of its call.
    groupsError_->deleteLater();
  }
  if (!options) {
    // A failed read is not "no groups": say so, with another try.
    qDebug().noquote() << QStringLiteral("[PARENT_REPORTS] view group options failed: %1").arg(options.error().message());
    AppErrorState::Options retry;
    QPointer<ParentReportPeriodStudentsView> self(this);
    retry.onRetry = [self] {
      if (self) self->start();
    };
    groupsError_ = new AppErrorState(options.error().message(), retry, pages_);
    pages_->addWidget(groupsError_);
    loading_ = false;
    options_.clear();
    // The page is shown directly, since showState() would read the emptied options as "no groups
    // yet".
    pages_->setCurrentWidget(groupsError_);
    return;
  }
  options_ = std::move(*options);
  selectedGroupId_.reset();
  // An initial group that is no longer listed is passed over: with options A and B and an initial
  // C, nothing matches and A is chosen below. With no options the selection stays empty and no
  // summary is loaded.
  if (inputs_.initialGroupId) {
    for (const auto& [id, name] : options_) {
      if (id == *inputs_.initialGroupId) selectedGroupId_ = id;
    }
  }
  if (!selectedGroupId_ && !options_.empty()) selectedGroupId_ = options_.front().first;
  if (picker_) {
    QList<GroupFilterOption> groups;
    for (const auto& [id, name] : options_) groups.push_back({id, name});
    picker_->setGroups(groups);
    picker_->setSelectedGroupId(selectedGroupId_);
  }
  loading_ = false;
  showState();
  if (selectedGroupId_) summarize();
}

// Starts a load for the selected group and the current period. Results do not return from here;
// they arrive through the holder's listener. Without a selection, a holder or a readable group it
// returns and leaves the present summary standing.
void ParentReportPeriodStudentsView::summarize() {
  if (!selectedGroupId_ || !batch_) return;
  const QString selected = *selectedGroupId_;
  std::optional<StudentGroup> group;
  // The fixed group was handed in whole, so it is used as it is and needs no read.
  if (inputs_.group && inputs_.group->id == selected) {
    group = inputs_.group;
  } else if (deps_.getGroupById) {
    Result<StudentGroup> read = deps_.getGroupById(selected);
    if (read) group = std::move(*read);
  }
  if (!group) return;
  std::vector<Student> students;
  if (deps_.getAllStudents) {
    Result<std::vector<Student>> all = deps_.getAllStudents();
    if (all) {
      for (Student& student : *all) {
        // Membership is tested on the student's list of groups, so a student in two groups appears
        // in the roster of each. The read result is ours, so matches are moved out of it.
        if (student.groupIds.contains(selected)) students.push_back(std::move(student));
      }
    } else {
      showError(all.error().message());
    }
  }
  qDebug().noquote() << QStringLiteral("[PARENT_REPORTS] view roster loaded group=%1 students=%2")
                            .arg(group->id)
                            .arg(students.size());
  // Counts the loads really handed to the holder; the early returns above do not reach it.
  ++summaries_;
  // An invalid anchor stands for the present moment. rangeLabel() applies the same rule, which
  // keeps the bar's text and the loaded period in step.
  batch_->loadSummary(inputs_.anchor.isValid() ? inputs_.anchor : QDateTime::currentDateTime(), *group,
                      inputs_.periodType, students, inputs_.weekEndsOn);
}

void ParentReportPeriodStudentsView::setPeriod(ParentReportPeriodType periodType, const QDateTime& anchor,
                                               int weekEndsOn) {
  // Owners may pass the same period repeatedly; only a real change of type, anchor or week end
  // costs a new load.
  if (periodType == inputs_.periodType && anchor == inputs_.anchor && weekEndsOn == inputs_.weekEndsOn) return;
  inputs_.periodType = periodType;
  inputs_.anchor = anchor;
  inputs_.weekEndsOn = weekEndsOn;
  periodBar_->setLabel(rangeLabel());
  summarize();
}

// Searching filters the rows already loaded and starts no summary. The page is chosen again here
// even if the filter emits no signal.
void ParentReportPeriodStudentsView::setSearchQuery(const QString& query) {
  inputs_.searchQuery = query;
  list_->filterModel()->setQuery(query);
  showState();
}

void ParentReportPeriodStudentsView::setOnPrevious(std::function<void()> onPrevious) {
  inputs_.onPrevious = std::move(onPrevious);
}

void ParentReportPeriodStudentsView::setOnNext(std::function<void()> onNext) { inputs_.onNext = std::move(onNext); }

void ParentReportPeriodStudentsView::setOnGroupSelected(std::function<void(const QString&)> onGroupSelected) {
  inputs_.onGroupSelected = std::move(onGroupSelected);
}

// Choosing the current group again does nothing. Otherwise the selection is stored before the
// owner is told, so an owner that calls back with the same id meets the check above and no loop
// arises.
void ParentReportPeriodStudentsView::selectGroup(const QString& groupId) {
  if (selectedGroupId_ == groupId) return;
  selectedGroupId_ = groupId;
  if (picker_) picker_->setSelectedGroupId(groupId);
  if (inputs_.onGroupSelected) inputs_.onGroupSelected(groupId);
  summarize();
}

// Resolving the period may throw; the label is then empty, so a period that cannot be resolved
// does not break construction or a language change.
QString ParentReportPeriodStudentsView::rangeLabel() const {
  try {
    const ParentReportPeriod period =
        ParentReportPeriodResolver::resolve(inputs_.periodType, inputs_.anchor.isValid() ? inputs_.anchor
                                                                                       : QDateTime::currentDateTime(),
                                            inputs_.weekEndsOn);
    return parentReportPeriodRangeLabel(period, AppLocalizations::of(this).isEnglish() ? u"en" : u"ar");
  } catch (const std::exception&) {
    return {};
  }
}

// Keeps the set of students whose preview is open and passes the whole set to the model, so
// several rows can be busy at once.
void ParentReportPeriodStudentsView::setBusy(const QString& studentId, bool busy) {
  if (busy) {
    busy_.insert(studentId);
  } else {
    busy_.remove(studentId);
  }
  list_->rosterModel()->setBusy(busy_);
}

void ParentReportPeriodStudentsView::showError(const QString& text) { AppSnackBar::showError(this, text); }

// Builds one student's report and opens its sheet. The busy mark blocks a second sheet for the
// same student while other rows stay usable; each way out after it is set has to clear it, or the
// row could not be previewed again.
void ParentReportPeriodStudentsView::tapPreview(const QString& studentId) {
  if (busy_.contains(studentId) || !batch_) return;
  setBusy(studentId, true);
  std::shared_ptr<const ParentDailyReport> report;
  try {
    report = batch_->buildStudentReport(studentId);
  } catch (const std::exception& error) {
    setBusy(studentId, false);
    qDebug().noquote() << QStringLiteral("[PARENT_REPORTS] view preview failed student=%1: %2").arg(studentId, error.what());
    showError(QString::fromUtf8(error.what()));
    return;
  }
  // No report without an exception means data is missing, which is told as information and not as
  // an error.
  if (!report) {
    setBusy(studentId, false);
    AppSnackBar::showInfo(this, AppLocalizations::of(this).pick(u"بيانات ناقصة", u"Incomplete data"));
    return;
  }
  const auto& items = batch_->state().items;
  // The contact comes from the summary row. If the student is not among the items, the phone is
  // empty and the name is taken from the report's own facts.
  const auto it = std::ranges::find(items, studentId, &ParentReportGroupBatchItem::studentId);
  const QString phone = it != items.end() ? it->parentPhone.value_or(QString()) : QString();
  const QString name = it != items.end() ? it->studentName : report->facts.student.name;
  if (!deps_.openStudentPreview) {
    setBusy(studentId, false);
    return;
  }
  const QFuture<void> shown = startGuarded([&] { return deps_.openStudentPreview(this, *report, phone, studentId, name); });
  QPointer<ParentReportPeriodStudentsView> self(this);
  // The sheet may outlive this view, so the guarded pointer is tested before anything is touched.
  // On failure the error is shown and the roster is not loaded again.
  whenFinished(shown, [self, studentId](const QFuture<void>& done) {
    if (!self) return;
    self->setBusy(studentId, false);
    if (const std::exception_ptr error = futureError(done)) {
      qDebug().noquote() << QStringLiteral("[PARENT_REPORTS] view preview failed student=%1: %2")
                                .arg(studentId, errorText(error));
      self->showError(errorText(error));
      return;
    }
    // A send from the sheet shows as "Sent" at once.
    self->summarize();
  });
}

// Joins the group's reports into one text and opens it in a preview. It needs a summarized group,
// and groupSendBusy_ stays set until the sheet's future finishes, so a second press meanwhile has
// no effect.
void ParentReportPeriodStudentsView::openGroupPreview() {
  if (!batch_ || !batch_->state().group || groupSendBusy_) return;
  groupSendBusy_ = true;
  showState();
  // Copied, because the holder's state may move to another group while the sheet is open.
  const StudentGroup group = *batch_->state().group;
  // The one way out once busy is set: it frees the button, redraws and shows an error if there is
  // one. It holds a bare this, so the asynchronous caller below must test its QPointer first.
  const auto finish = [this](const std::exception_ptr& error) {
    groupSendBusy_ = false;
    showState();
    if (error) {
      qDebug().noquote() << QStringLiteral("[PARENT_REPORTS] view group send failed: %1").arg(errorText(error));
      showError(errorText(error));
    }
  };
  std::vector<ParentDailyReport> reports;
  try {
    for (const std::shared_ptr<const ParentDailyReport>& report : batch_->buildGroupReports()) {
      // Students without a report are left out of the text; if none remain, no sheet is opened.
      if (report) reports.push_back(*report);
    }
  } catch (...) {
    finish(std::current_exception());
    return;
  }
  if (reports.empty() || !deps_.openGroupPreview) {
    finish(nullptr);
    return;
  }
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString text =
      ParentReportGroupTextRenderer::render(group.name, l10n, l10n.isEnglish() ? u"en" : u"ar", reports);
  const QFuture<void> shown = startGuarded([&] { return deps_.openGroupPreview(this, group, text); });
  QPointer<ParentReportPeriodStudentsView> self(this);
  whenFinished(shown, [self, finish](const QFuture<void>& done) {
    if (self) finish(futureError(done));
  });
}

// Names what is visible by asking the stacks from the outside in. The order matters: an inner
// stack keeps its last page while an outer page covers it, so asking it first could name something
// hidden.
QString ParentReportPeriodStudentsView::shownBody() const {
  if (pages_->currentWidget() == groupsLoading_) return QStringLiteral("loadingGroups");
  if (pages_->currentWidget() == noGroups_) return QStringLiteral("noGroups");
  if (groupsError_ && pages_->currentWidget() == groupsError_) return QStringLiteral("groupsFailed");
  if (body_->currentWidget() == progress_) return QStringLiteral("summarizing");
  if (body_->currentWidget() == empty_) return QStringLiteral("empty");
  if (listStack_->currentWidget() == noMatch_) return QStringLiteral("noMatch");
  return QStringLiteral("roster");
}

QString ParentReportPeriodStudentsView::emptyText() const {
  const QString body = shownBody();
  if (body == u"noGroups") return noGroups_->titleText()->text();
  if (body == u"empty") return empty_->titleText()->text();
  if (body == u"noMatch") return noMatch_->titleText()->text();
  return {};
}

// Chooses the visible pages from the loading flag, the group options and the holder's state, in
// that order. It stores no decision of its own, so it can be called after any change.
void ParentReportPeriodStudentsView::showState() {
  if (loading_) {
    pages_->setCurrentWidget(groupsLoading_);
    return;
  }
  // Keeps a failed group read on screen against later model or holder signals. Only start() leaves
  // it, by showing the spinner first.
  if (groupsError_ && pages_->currentWidget() == groupsError_) return;
  if (options_.empty()) {
    pages_->setCurrentWidget(noGroups_);
    return;
  }
  pages_->setCurrentWidget(content_);
  const ParentReportGroupBatchState& state = batchState();
  // Refreshing and a refresh error appear above the body and leave the rows in place, whereas the
  // summarizing status below replaces the rows with a spinner.
  refreshBar_->setVisible(state.isRefreshing);
  banner_->setVisible(state.refreshError.has_value());
  if (state.status == ParentReportGroupBatchStatus::summarizing) {
    body_->setCurrentWidget(progress_);
    return;
  }
  if (state.items.empty()) {
    // The old rows are dropped as well, so the model does not keep students of the group shown
    // before.
    list_->rosterModel()->setItems({});
    body_->setCurrentWidget(empty_);
    return;
  }
  list_->rosterModel()->setItems(state.items);
  rebuildOverview();
  body_->setCurrentWidget(rosterScroll_);
  // Here the group has students, so zero rows can only come from the filter: with 12 items and a
  // query that fits none, the no-match page is shown, not the empty one.
  QWidget* shown = list_->filterModel()->rowCount() == 0 ? static_cast<QWidget*>(noMatch_) : list_;
  // A stack is as tall as the least of its tallest page: the hidden
  // no-match view would hold a short roster at its height, and the roster
  // would scroll over blank space. Only the shown page counts.
  list_->setSizePolicy(QSizePolicy::Expanding, shown == list_ ? QSizePolicy::Fixed : QSizePolicy::Ignored);
  noMatch_->setSizePolicy(QSizePolicy::Preferred, shown == noMatch_ ? QSizePolicy::Preferred : QSizePolicy::Ignored);
  listStack_->setCurrentWidget(shown);
}

// Brings the send button, the missing-data note and the stat tiles in line with the holder's
// state. The first two are updated on each call, the tiles only when their figures or language
// differ.
void ParentReportPeriodStudentsView::rebuildOverview() {
  const ParentReportGroupBatchState& state = batchState();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const bool en = l10n.isEnglish();
  const int students = int(state.items.size());
  const int ready = state.readyCount();
  const int sent = state.sentCount();
  const int missing = state.missingDataCount();
  // Sending needs at least one ready report and no group sheet already open; the press handler
  // below is taken away under the same condition.
  groupSend_->setEnabled(ready > 0 && !groupSendBusy_);
  groupSend_->setLoading(false);
  groupSend_->setButtonIcon(groupSendBusy_ ? AppButtonIcon() : AppButtonIcon(MaterialIcons::send));
  groupSend_->setOnPressed(ready > 0 && !groupSendBusy_ ? std::function<void()>([this] { openGroupPreview(); })
                                                        : std::function<void()>());
  groupSend_->setLoading(groupSendBusy_);
  // The note takes the current look; the tiles draw in it themselves and
  // are built again only for other figures or another language, as a new
  // set would empty the scrolled roster for a moment and lose its place.
  const AppColorScheme& s = AppTheme::current().scheme;
  missingNote_->setVisible(missing > 0);
  missingNote_->setText(QString::number(missing) + (en ? QStringLiteral(" incomplete") : QStringLiteral(" بيانات ناقصة")));
  missingNote_->setFont(themetext::roleFont(&AppTextTheme::labelMedium, 13, 600));
  const StatusToneColorPair amber = StatusToneColors::colors(StatusTone::warning, s);
  const QString noteSheet =
      QStringLiteral("#RosterMissingNote{background:%1;color:%2;border-radius:10px;padding:6px 12px;}")
          .arg(AppColorScheme::withOpacity(amber.background, 0.7).name(QColor::HexArgb), amber.foreground.name());
  // Setting a style sheet makes Qt restyle the widget, and this runs on each state change, so an
  // equal sheet is not set again.
  if (missingNote_->styleSheet() != noteSheet) missingNote_->setStyleSheet(noteSheet);
  const std::tuple<int, int, int, int> shown{students, ready, sent, missing};
  // For example, 20 students with 15 ready, 3 sent and 2 missing give {20, 15, 3, 2}. A repeat of
  // these figures returns here; one more report sent gives {20, 15, 4, 2} and new tiles.
  if (tiles_ && shown == overviewShown_ && overviewEnglish_ == en) return;
  overviewShown_ = shown;
  overviewEnglish_ = en;
  const QString code = en ? QStringLiteral("en") : QStringLiteral("ar");
  const auto count = [&code](int n) { return ArabicNumerals::localize(QString::number(n), code); };
  // Later, not now: a theme switch rebuilds the tiles while the toolkit is
  // still going over every widget to repolish it, the old tiles among them.
  if (tiles_) {
    tiles_->hide();
    tiles_->deleteLater();
  }
  tiles_ = new CenterStatTiles(
      {StatTileData{&HugeIcons::userGroup, count(students), l10n.pick(u"طالب", u"Students"), StatusTone::neutral},
       StatTileData{&HugeIcons::checkmarkCircle01, count(ready), l10n.pick(u"جاهز", u"Ready"),
                    ready >= 1 ? StatusTone::success : StatusTone::neutral},
       StatTileData{&HugeIcons::sent, count(sent), l10n.pick(u"اتبعوا", u"Sent"),
                    sent >= 1 ? StatusTone::success : StatusTone::neutral}},
      overviewHost_);
  tiles_->setObjectName(QStringLiteral("RosterStatTiles"));
  auto* o = static_cast<QVBoxLayout*>(overviewHost_->layout());
  while (QLayoutItem* item = o->takeAt(0)) delete item;
  o->addWidget(tiles_);
  o->addWidget(missingNote_, 0, Qt::AlignLeading);
  o->addWidget(groupSend_);
}

// Sets every text and colour that was fixed when it was last written. It runs at the end of
// construction, where several labels are still empty, and on each language or palette change.
void ParentReportPeriodStudentsView::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  list_->rosterModel()->setEnglish(l10n.isEnglish());
  periodBar_->setLabel(rangeLabel());
  bannerText_->setText(l10n.pick(u"تعذّر تحميل إعدادات تقارير ولي الأمر", u"Could not load Parent Reports settings"));
  bannerRetry_->setLabel(l10n.pick(u"إعادة المحاولة", u"Retry"));
  const AppColorScheme& s = AppTheme::current().scheme;
  banner_->setStyleSheet(QStringLiteral("#RosterRefreshBanner{background:%1;border-radius:12px;}")
                             .arg(s.errorContainer.name(QColor::HexArgb)));
  groupSend_->setLabel(l10n.pick(u"إرسال التقرير المجمّع لجروب واتساب", u"Send combined report to WhatsApp group"));
  heading_->setText(l10n.pick(u"طلاب المجموعة", u"Group students"));
  noGroups_->titleText()->setText(l10n.pick(u"لا توجد مجموعات بعد", u"No groups yet"));
  empty_->titleText()->setText(rosterViewNoStudentsText(l10n));
  noMatch_->titleText()->setText(rosterViewNoStudentsText(l10n));
  // The overview is only shown with items, so without them there is nothing to redo; the next
  // filled state builds it in the current language.
  if (batch_ && !batch_->state().items.empty()) rebuildOverview();
}

void ParentReportPeriodStudentsView::changeEvent(QEvent* event) {
  // A palette change is included because the banner and the note carry theme colours written into
  // their style sheets, which do not follow the theme by themselves.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
