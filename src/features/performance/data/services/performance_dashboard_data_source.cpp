/*
 * Builds the performance dashboard of a period and the one before it, either as raw input or as
 * finished sums. Without a slice cache, each projection and lesson is streamed straight into one
 * tally. With a cache, both periods are cut into month or day slices, each slice is looked up by
 * its days' versions, and only the slices not found are read, summed and kept. Names and the next
 * lesson start are read anew on each call. The order matters: a slice's versions are taken before
 * its rows, and one now serves all the steps of a call.
 */
#include "features/performance/data/services/performance_dashboard_data_source.h"

#include "core/database/database_connection.h"
#include "core/database/row_reader.h"
#include "features/parent_reports/domain/parent_report_period.h"
#include "features/performance/data/services/performance_period_data_source.h"
#include "core/database/migration/lesson_day_versions.h"
#include "features/performance/data/services/performance_dashboard_slice_cache.h"
#include "features/performance/domain/performance_dashboard_tally.h"

#include <algorithm>

namespace quorvi {

namespace {

// Only the columns the dashboard shows: a whole row would turn each of its
// stored times into a local one, the largest cost of a long read.
template <class Student, class Group>
QStringList readDashboardNames(DatabaseConnection& db, Student student, Group group) {
  using namespace Qt::StringLiterals;
  // Returns the ids of live students only, which then limit the projections read. Groups are not
  // filtered on deletion, so a deleted group still has its name here.
  QStringList ids;
  db.forEachRow(u"SELECT id, name FROM students WHERE is_deleted = 0"_s, {}, [&](const RowReader& r) {
    ids << r.get<QString>(0);
    student(ids.back(), r.get<QString>(1));
  });
  db.forEachRow(u"SELECT id, name FROM student_groups"_s, {},
                [&](const RowReader& r) { group(r.get<QString>(0), r.get<QString>(1)); });
  return ids;
}

// The next start after now of a live lesson of the period or the one before
// that will be held.
std::optional<QDateTime> readNextLessonStart(DatabaseConnection& db, const PerformanceReportPeriod& period,
                                             const QDateTime& now) {
  using namespace Qt::StringLiterals;
  // The span runs from the earlier start to the later end, so one query covers both periods. Once
  // now has reached the end of that span, no later start can lie in it and the query is skipped.
  const auto previous = period.previous();
  const QDateTime first = std::min(period.start(), previous.start());
  const QDateTime last = std::max(period.end(), previous.end());
  if (!(now < last)) return std::nullopt;
  const auto next = db.scalar(u"SELECT MIN(scheduled_at) FROM sessions WHERE is_deleted = 0 AND scheduled_at > ? "
                              "AND scheduled_at BETWEEN ? AND ? AND status NOT IN ('cancelled', 'postponed')"_s,
                              {now, first, last});
  // MIN over no matching rows still gives one row holding NULL, so both a missing value and a NULL
  // one mean that there is no next lesson.
  if (next && !next->isNull()) return fromUnixSeconds(next->toInt64());
  return std::nullopt;
}

// Every live lesson from..to, of any status.
template <class Take>
void readDashboardLessons(DatabaseConnection& db, const QDateTime& from, const QDateTime& to, const QDateTime& now,
                          Take take) {
  using namespace Qt::StringLiterals;
  db.forEachRow(u"SELECT id, group_id, scheduled_at, status, duration_minutes FROM sessions "
                "WHERE is_deleted = 0 AND scheduled_at BETWEEN ? AND ?"_s,
                {from, to}, [&](const RowReader& r) {
                  PerformanceLessonFact fact{.sessionId = r.get<QString>(0),
                                             .groupId = r.get<std::optional<QString>>(1),
                                             .scheduledAt = r.get<QDateTime>(2),
                                             .status = r.get<QString>(3),
                                             .durationMinutes = r.get<std::optional<qint64>>(4)};
                  // Happened is settled here against the caller's now, so whoever takes the fact
                  // needs no clock of its own.
                  fact.hasHappened = SessionHappenedPredicate::hasHappened(fact.scheduledAt, fact.status, now);
                  take(std::move(fact));
                });
}

}  // namespace

PerformanceDashboardInput PerformanceDashboardDataSource::load(const PerformanceReportPeriod& period,
                                                               const QDateTime& now) const {
  // Holds every projection of both periods in memory, unlike dashboard(), which sums them as they
  // arrive.
  auto& db = periods_.connection();
  PerformanceDashboardInput input{.period = period};
  const QStringList ids = readDashboardNames(
      db, [&](const QString& id, const QString& name) { input.studentNames.emplace(id, name); },
      [&](const QString& id, const QString& name) { input.groupNames.emplace(id, name); });
  const auto previous = period.previous();

  // One now for both reads and the facts, so no lesson is happened in one and
  // not in another; both periods in one pass.
  auto both = periods_.projectionsForStudentsInRanges(
      {{period.start(), period.end()}, {previous.start(), previous.end()}}, ids, now);
  // Results come in the order of the ranges asked for: 0 is the period, 1 the previous one. Both
  // exist even with no students, since one map per range is made before the early return.
  input.projections = std::move(both[0]);
  input.previousProjections = std::move(both[1]);
  // Lesson facts are taken for the period itself only; the previous period gives projections
  // alone.
  readDashboardLessons(db, period.start(), period.end(), now,
                       [&](PerformanceLessonFact fact) { input.lessons.push_back(std::move(fact)); });
  input.nextLessonStart = readNextLessonStart(db, period, now);
  return input;
}

namespace {

// The days first..last of a period split where months begin, each with the
// trend buckets that split it: none when it lies inside one, or in none.
struct PlannedSlice {
  PerformanceDashboardSliceCache::Key key;
  QDateTime from;
  QDateTime to;
  // Empty when no versions could be had for these days. Such a slice is neither looked up nor
  // kept, but read again on each call.
  std::optional<LessonDayVersions::Fingerprint> fingerprint;
  // Null until the cache gives the slice or it has been read; every planned slice has one by the
  // time the tally is made.
  std::shared_ptr<const PerformanceDashboardSlice> slice;
};

// The month holding today is where lessons are recorded: it is split into
// days, so that a write there sums one day again, not the month.
std::vector<PlannedSlice> planSlices(const PerformanceReportPeriod& period,
                                     const std::vector<PerformanceDashboardSlice::DayRange>& buckets,
                                     const QDate& today) {
  // Example: for 10 March to 5 April with today 3 April, this gives one slice for 10 to 31 March
  // and five slices of one day for 1 to 5 April.
  std::vector<PlannedSlice> slices;
  const auto plan = [&](const QDate& first, const QDate& end) {
    const qint64 a = first.toJulianDay();
    const qint64 b = end.toJulianDay();
    std::vector<PerformanceDashboardSlice::DayRange> inside;
    // Buckets are clipped to the slice, both ends included: a bucket of 28 March to 3 April
    // becomes 28 to 31 March in the March slice.
    for (const auto& [from, to] : buckets)
      if (from <= b && to >= a) inside.emplace_back(std::max(from, a), std::min(to, b));
    // A single bucket equal to the whole slice splits nothing. Dropping it gives the slice the
    // same key as one planned without buckets, so the two can share a cache entry.
    if (inside.size() == 1 && inside.front() == PerformanceDashboardSlice::DayRange{a, b}) inside.clear();
    slices.push_back({.key = {a, b, std::move(inside)},
                      .from = first.startOfDay(),
                      .to = QDateTime(end, QTime(23, 59, 59, 999))});
  };
  const QDate last = period.end().date();
  for (QDate first = period.start().date(); first <= last;) {
    // The last day of the month or of the period, whichever comes first, so a slice never crosses
    // a month's end.
    const QDate end = std::min(last, QDate(first.year(), first.month(), first.daysInMonth()));
    if (first <= today && today <= end) {
      for (QDate day = first; day <= end; day = day.addDays(1)) plan(day, day);
    } else {
      plan(first, end);
    }
    first = end.addDays(1);
  }
  return slices;
}

}  // namespace

PerformanceDashboard PerformanceDashboardDataSource::dashboard(const PerformanceReportPeriod& period,
                                                              const QDateTime& now) const {
  auto& db = periods_.connection();
  const auto previous = period.previous();
  // No cache: one tally takes everything as it is read, with no slices planned.
  if (!slices_) {
    PerformanceDashboardTally tally(period, now);
    const QStringList ids = readDashboardNames(
        db, [&](const QString& id, const QString& name) { tally.nameStudent(id, name); },
        [&](const QString& id, const QString& name) { tally.nameGroup(id, name); });
    // Range 0 is the period and range 1 the previous one, following the order of the list passed
    // here.
    periods_.forEachProjectionInRanges({{period.start(), period.end()}, {previous.start(), previous.end()}}, ids, now,
                                       [&](size_t range, StudentSessionFollowUpProjection&& p) {
                                         if (range == 0) tally.add(p.studentId, p);
                                         else tally.addPrevious(p.studentId, p);
                                       });
    readDashboardLessons(db, period.start(), period.end(), now,
                         [&](PerformanceLessonFact fact) { tally.addLesson(std::move(fact)); });
    tally.setNextLessonStart(readNextLessonStart(db, period, now));
    return tally.build();
  }

  // Each month's versions are read before anything of it: a write after
  // that makes the slice read now stale, never one read earlier current.
  auto current = planSlices(period, PerformanceDashboardTally::bucketDays(period, now), now.date());
  auto before = planSlices(previous, {}, now.date());
  // Points into current and before, so neither vector may grow or be reassigned from here on.
  std::vector<PlannedSlice*> missing;
  for (auto* list : {&current, &before}) {
    for (auto& planned : *list) {
      planned.fingerprint = LessonDayVersions::fingerprint(db, planned.from, planned.to);
      if (planned.fingerprint) planned.slice = slices_->find(planned.key, *planned.fingerprint, now);
      if (!planned.slice) missing.push_back(&planned);
    }
  }

  std::map<QString, QString> studentNames, groupNames;
  // Read even when every slice was found, because the tally still needs the names; the ids serve
  // only the slices that are missing.
  const QStringList ids = readDashboardNames(
      db, [&](const QString& id, const QString& name) { studentNames.emplace(id, name); },
      [&](const QString& id, const QString& name) { groupNames.emplace(id, name); });

  if (!missing.empty()) {
    // Read in runs of days that follow each other, each projection and
    // lesson then summed into the slice of its day.
    std::ranges::sort(missing, {}, [](const PlannedSlice* p) { return p->key.first; });
    std::vector<std::shared_ptr<PerformanceDashboardSlice>> made;
    // Runs parallel to missing, as made does: index i means the same slice in all three.
    std::vector<std::optional<QDateTime>> validUntil(missing.size());
    std::vector<std::pair<QDateTime, QDateTime>> ranges;
    std::vector<size_t> rangeStarts;
    for (size_t i = 0; i < missing.size(); ++i) {
      const PlannedSlice* planned = missing[i];
      // Each new slice gets the cache's one student index, so slices read in different calls
      // number their students alike.
      made.push_back(std::make_shared<PerformanceDashboardSlice>(QDate::fromJulianDay(planned->key.first),
                                                                 QDate::fromJulianDay(planned->key.last),
                                                                 planned->key.buckets, slices_->students()));
      // Example: with 1 to 31 March, 1 April, 2 April and 10 April missing, the ranges are 1 March
      // to 2 April and 10 April alone, and rangeStarts is 0, 3. A previous period's slices can
      // join the current one's in the same range.
      if (i > 0 && missing[i - 1]->key.last + 1 == planned->key.first) {
        ranges.back().second = planned->to;
      } else {
        ranges.emplace_back(planned->from, planned->to);
        rangeStarts.push_back(i);
      }
    }
    // Closes the last range, so that rangeStarts[range + 1] exists for each range; in the example
    // above it becomes 0, 3, 4.
    rangeStarts.push_back(missing.size());
    // The slice of the range's slices holding the day, or none.
    const auto sliceOf = [&](size_t range, const QDate& date) -> std::optional<size_t> {
      const qint64 day = date.toJulianDay();
      for (size_t i = rangeStarts[range]; i < rangeStarts[range + 1]; ++i)
        if (missing[i]->key.first <= day && day <= missing[i]->key.last) return i;
      return std::nullopt;
    };
    periods_.forEachProjectionInRanges(ranges, ids, now, [&](size_t range, StudentSessionFollowUpProjection&& p) {
      // A projection whose day falls in none of the range's slices is left out rather than summed
      // into a neighbour.
      if (const auto i = sliceOf(range, p.sessionDate.date())) made[*i]->add(p.studentId, p);
    });
    for (size_t range = 0; range < ranges.size(); ++range) {
      readDashboardLessons(db, ranges[range].first, ranges[range].second, now, [&](PerformanceLessonFact fact) {
        const auto i = sliceOf(range, fact.scheduledAt.date());
        if (!i) return;
        // A slice changes when a lesson of it that will be held starts.
        auto& until = validUntil[*i];
        if (now < fact.scheduledAt && !fact.isCancelled() && !fact.isPostponed() && (!until || fact.scheduledAt < *until))
          until = fact.scheduledAt;
        made[*i]->addLesson(fact);
      });
    }
    for (size_t i = 0; i < missing.size(); ++i) {
      // Finished after its last projection and lesson and before it is shared: from the cache on,
      // other threads may read it, and only as const.
      made[i]->finish();
      // Set also when there is no fingerprint, so this dashboard uses the slice even though the
      // cache does not get it.
      missing[i]->slice = made[i];
      if (missing[i]->fingerprint)
        slices_->keep(missing[i]->key, *missing[i]->fingerprint, now, validUntil[i], missing[i]->slice);
    }
  }

  // Copies the shared pointers, so a slice the cache drops meanwhile stays alive until the tally
  // is done with it.
  const auto slicesOf = [](const std::vector<PlannedSlice>& list) {
    std::vector<std::shared_ptr<const PerformanceDashboardSlice>> out;
    for (const auto& planned : list) out.push_back(planned.slice);
    return out;
  };
  auto tally = PerformanceDashboardTally::ofSlices(period, now, slicesOf(current), slicesOf(before));
  for (const auto& [id, name] : studentNames) tally.nameStudent(id, name);
  for (const auto& [id, name] : groupNames) tally.nameGroup(id, name);
  // Depends on now and on lessons still to come, so it is queried each time and not taken from the
  // slices.
  tally.setNextLessonStart(readNextLessonStart(db, period, now));
  return tally.build();
}

}  // namespace quorvi
