/*
 * Builds a group's roster in two passes: first from what the cache holds, then from fresh figures.
 * The cache key comes from the group and the resolved period, and a built draft is written back
 * under that key, so a later summary of the same period shows it again. Drafts are made one
 * student at a time through a separate report cubit that is generated, saved and closed here.
 * Items compare aggregates by pointer, so unchanged figures must keep their old object for a
 * refresh to end without emitting the roster again.
 */
#include "features/parent_reports/presentation/bloc/parent_report_group_batch_cubit.h"

#include "core/error/current_exception_text.h"
#include "features/parent_reports/domain/batch/parent_report_group_period_summary_service.h"
#include "features/parent_reports/presentation/bloc/parent_daily_report_cubit.h"

#include <QDebug>
#include <QElapsedTimer>

namespace quorvi {

// Sets the report and its id together and keeps the rest, including the aggregate pointer that
// equality depends on.
ParentReportGroupBatchItem ParentReportGroupBatchItem::copyWith(std::shared_ptr<const ParentDailyReport> built,
                                                                const QString& id) const {
  ParentReportGroupBatchItem next = *this;
  next.report = std::move(built);
  next.reportId = id;
  return next;
}

// An aggregate with zero sessions counts as ready too, so missingDataCount is a part of this
// number: three aggregates, one of them without sessions, give 3 here and 1 there.
int ParentReportGroupBatchState::readyCount() const {
  return int(std::ranges::count_if(items, [](const ParentReportGroupBatchItem& i) { return i.aggregate != nullptr; }));
}

int ParentReportGroupBatchState::sentCount() const {
  return int(std::ranges::count_if(items, [](const ParentReportGroupBatchItem& i) { return i.delivered; }));
}

int ParentReportGroupBatchState::missingDataCount() const {
  return int(std::ranges::count_if(
      items, [](const ParentReportGroupBatchItem& i) { return i.aggregate && i.aggregate->sessionsCount == 0; }));
}

// The resolved bounds are in the key, not the anchor, so two anchors that resolve to the same
// period share one entry.
QString ParentReportGroupSummaryCache::keyFor(const QString& groupId, const ParentReportPeriod& period) {
  return QStringList{parentReportPeriodTypeName(period.type), period.periodFrom.toString(Qt::ISODateWithMs),
                     period.periodTo.toString(Qt::ISODateWithMs), groupId}
      .join(u'|');
}

// Hands out a copy, so loadSummary can still compare with the old roster after it has written the
// new one under the same key.
std::optional<ParentReportGroupBatchState> ParentReportGroupSummaryCache::read(const QString& key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

void ParentReportGroupSummaryCache::write(const QString& key, ParentReportGroupBatchState state) {
  entries_[key] = std::move(state);
}

ParentReportGroupBatchCubit::ParentReportGroupBatchCubit(Dependencies dependencies)
    : SafeEmitMixin(ParentReportGroupBatchState{}), deps_(std::move(dependencies)) {}

ParentReportGroupBatchCubit::~ParentReportGroupBatchCubit() = default;

void ParentReportGroupBatchCubit::loadSummary(const QDateTime& anchor, const StudentGroup& group,
                                              ParentReportPeriodType periodType, const std::vector<Student>& students,
                                              int weekEndsOn) {
  const ParentReportPeriod period = ParentReportPeriodResolver::resolve(periodType, anchor, weekEndsOn);
  const QString key = ParentReportGroupSummaryCache::keyFor(group.id, period);
  // Taking a new number makes each earlier run stale from here on.
  const int run = ++run_;
  const std::optional<ParentReportGroupBatchState> cached = deps_.cache->read(key);
  const auto cachedItem = [&cached](const QString& id) -> const ParentReportGroupBatchItem* {
    if (!cached) return nullptr;
    for (const ParentReportGroupBatchItem& item : cached->items) {
      if (item.studentId == id) return &item;
    }
    return nullptr;
  };
  std::vector<ParentReportGroupBatchItem> first;
  QStringList ids;
  for (const Student& student : students) {
    ids << student.id;
    // The passed student list decides who is on the roster and in what order. A cached student
    // missing from it drops out, and one not yet cached starts with no aggregate.
    if (const ParentReportGroupBatchItem* item = cachedItem(student.id)) {
      first.push_back(*item);
    } else {
      first.push_back({student.id, student.name, student.parentPhone, false, nullptr, std::nullopt, nullptr});
    }
  }
  const int number = ++summaryCounter_;
  qDebug().noquote() << QStringLiteral("[PARENT_REPORTS] summarize #%1 context=%2 students=%3 cache_hit=%4")
                            .arg(number)
                            .arg(key)
                            .arg(students.size())
                            .arg(cached ? u"true" : u"false");
  ParentReportGroupBatchState start;
  // With a cached roster the state is ready at once and only marked as refreshing; without one it
  // stays at summarizing until the figures arrive. Only items are taken from the cached state, so
  // an old refresh error does not come back.
  start.status = cached ? ParentReportGroupBatchStatus::ready : ParentReportGroupBatchStatus::summarizing;
  start.group = group;
  start.items = first;
  start.period = period;
  start.isRefreshing = cached.has_value();
  emit(start);
  QElapsedTimer stopwatch;
  stopwatch.start();
  // True once the cubit is closed or a newer loadSummary has raised `run_`; the captured `run`
  // keeps this call's own number.
  const auto stale = [this, run] { return isClosed() || run != run_; };
  try {
    // The creation date stands in when the group has no valid start date.
    const QDate groupStart = (group.groupStartDate.isValid() ? group.groupStartDate : group.createdAt).date();
    std::map<QString, ParentReportPeriodAggregate> aggregates =
        deps_.summaries->summarize(group.id, groupStart, period, ids);
    const QSet<QString> delivered = deps_.summaries->deliveredStudentIds(group.id, period);
    // Must come before the cache write and the emits below, or an older run could replace the
    // roster of a newer one.
    if (stale()) return;
    std::vector<ParentReportGroupBatchItem> items;
    for (const Student& student : students) {
      // Name, phone and delivery flag are taken fresh, so a change in one of them makes the item
      // differ from its cached version.
      ParentReportGroupBatchItem item{student.id, student.name, student.parentPhone, delivered.contains(student.id),
                                      nullptr, std::nullopt, nullptr};
      const auto found = aggregates.find(student.id);
      if (found != aggregates.end()) {
        // Unchanged figures keep the cached object, so an unchanged roster
        // compares equal and is not emitted again.
        const ParentReportGroupBatchItem* old = cachedItem(student.id);
        item.aggregate = old && old->aggregate && *old->aggregate == found->second
                             ? old->aggregate
                             : std::make_shared<const ParentReportPeriodAggregate>(std::move(found->second));
      }
      // The summary brings no reports, so drafts already built are carried over; without this a
      // refresh would lose them.
      if (const ParentReportGroupBatchItem* old = cachedItem(student.id)) {
        item.reportId = old->reportId;
        item.report = old->report;
      }
      items.push_back(std::move(item));
    }
    ParentReportGroupBatchState final;
    final.status = ParentReportGroupBatchStatus::ready;
    final.group = group;
    final.items = items;
    final.period = period;
    qDebug().noquote() << QStringLiteral("[PARENT_REPORTS] summarize #%1 done durationMs=%2 students=%3")
                              .arg(number)
                              .arg(stopwatch.elapsed())
                              .arg(students.size());
    deps_.cache->write(key, final);
    // Compares whole items in order. If they are equal, the start state already shows this roster,
    // and only the refreshing mark has to go.
    if (cached && cached->items == final.items) {
      qDebug().noquote() << QStringLiteral("[PARENT_REPORTS] summarize #%1 unchanged, suppressed").arg(number);
      if (state().isRefreshing) {
        ParentReportGroupBatchState done = state();
        done.isRefreshing = false;
        emit(done);
      }
      return;
    }
    emit(final);
  } catch (...) {
    // A stale run keeps its failure to itself as well, since the error would land on a newer run's
    // state.
    if (stale()) return;
    const QString error = currentExceptionText();
    qDebug().noquote() << QStringLiteral("[PARENT_REPORTS] summarize #%1 failed: %2").arg(number).arg(error);
    ParentReportGroupBatchState failed = state();
    // Ready, not a failure status: the items of the start state stay visible and the error is
    // carried beside them. On a first load these are items without aggregates.
    failed.status = ParentReportGroupBatchStatus::ready;
    failed.isRefreshing = false;
    failed.refreshError = error;
    emit(failed);
  }
}

// Returns the report already on the item, or else generates one and saves it as a draft. Null
// means the student is not on the roster, no group or period is set, or generating did not end in
// a loaded report.
std::shared_ptr<const ParentDailyReport> ParentReportGroupBatchCubit::buildStudentReport(const QString& studentId) {
  const auto it = std::ranges::find(state().items, studentId, &ParentReportGroupBatchItem::studentId);
  if (it != state().items.end() && it->report) return it->report;
  if (!state().group || !state().period || it == state().items.end()) return nullptr;
  std::unique_ptr<ParentDailyReportCubit> holder = deps_.reportCubit();
  holder->generate(state().group->id, *state().period, studentId);
  // The state is read right after the call, which relies on generate having finished by the time
  // it returns.
  if (holder->state().status != ParentDailyReportStatus::loaded || !holder->state().report) {
    holder->close();
    return nullptr;
  }
  holder->saveDraft();
  std::shared_ptr<const ParentDailyReport> report;
  // Read again after saveDraft, so the roster gets the report as the holder has it after saving.
  if (holder->state().report) {
    report = std::make_shared<const ParentDailyReport>(*holder->state().report);
    // If this cubit was closed meanwhile, the caller still gets the report, but the roster is left
    // alone.
    if (!isClosed()) {
      updateItem(studentId, [&report](const ParentReportGroupBatchItem& item) {
        return item.copyWith(report, report->id);
      });
    }
  }
  holder->close();
  return report;
}

std::vector<std::shared_ptr<const ParentDailyReport>> ParentReportGroupBatchCubit::buildGroupReports() {
  std::vector<std::shared_ptr<const ParentDailyReport>> reports;
  // A copy, because each built report emits a new state and would pull the list away from under
  // the loop.
  const std::vector<ParentReportGroupBatchItem> items = state().items;
  for (const ParentReportGroupBatchItem& item : items) {
    // Students without an aggregate or without sessions are skipped, and so are reports that come
    // back null, so the result can be shorter than the roster.
    if (!item.aggregate || item.aggregate->sessionsCount == 0) continue;
    if (std::shared_ptr<const ParentDailyReport> report = buildStudentReport(item.studentId)) {
      reports.push_back(std::move(report));
    }
  }
  return reports;
}

// Applies `change` to a copy of the state, emits it and stores the same state in the cache.
void ParentReportGroupBatchCubit::updateItem(
    const QString& studentId, const std::function<ParentReportGroupBatchItem(const ParentReportGroupBatchItem&)>& change) {
  if (isClosed()) return;
  ParentReportGroupBatchState next = state();
  for (ParentReportGroupBatchItem& item : next.items) {
    if (item.studentId == studentId) item = change(item);
  }
  emit(next);
  // The key is rebuilt from the state's own group and period, which gives the key loadSummary used
  // for this roster, so its next run finds the new draft.
  if (next.group && next.period) {
    deps_.cache->write(ParentReportGroupSummaryCache::keyFor(next.group->id, *next.period), next);
  }
}

}  // namespace quorvi
