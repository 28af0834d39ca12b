/*
 * Runs the parent report repository against the fixture's database and checks what each call
 * returns and what it leaves stored. Drafts built in memory go through save, review and publish;
 * the results are read back through the table's columns, the local data source and whole-database
 * dumps. Every test shares the fixture's clock, which stands still until a test advances it, so
 * expected times are exact. Further tests cover refusals, the recent list, delivery attempts and
 * permissions. The last part runs a batch in child processes killed midway, reopens each account
 * and finishes the batch.
 */
#include "features/parent_reports/data/canonical_parent_daily_report_repository_impl.h"

#include "core/database/daos/parent_daily_reports_dao.h"
#include "features/parent_reports/data/parent_daily_report_local_data_source.h"
#include "features/parent_reports/data/parent_reports_overview_repository_impl.h"

#include "../../core/database/daos/lesson_fixture.h"
#include "workspace_gate_test_support.h"

#include "core/platform/app_directories.h"
#include "crash_harness.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// Fixed to UTC so that the expected stamps do not depend on the time zone of the machine.
QDateTime storeUtc(int y, int mo, int d, int h, int mi = 0, int s = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

/// A built draft as the build leaves it: not stored yet.
ParentDailyReport storeDraft(const QString& id, const QDateTime& builtAt, qint64 revision = 1) {
  ParentDailyReport report;
  report.id = id;
  // Each id gets its own logical report: "r1" gives "logical-r1". Two drafts count as revisions of
  // one report only if a test copies this field across.
  report.logicalReportId = u"logical-"_s + id;
  // Given without a time spec, so this is the last millisecond of 5 March in local time, unlike
  // the UTC build time.
  report.reportDate = QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59, 999));
  report.revision = revision;
  report.facts.student = ParentReportStudentSnapshot{u"s1"_s, u"علي"_s, std::nullopt, std::nullopt, std::nullopt,
                                                     u"01012345678"_s};
  report.facts.context = ParentReportContextSnapshot{ParentReportContextType::group, u"group:gA"_s, u"gA"_s,
                                                     u"Group gA"_s};
  report.facts.session = ParentReportSessionSnapshot{u"g1"_s, at(2024, 3, 5, 18), u"completed"_s, 90};
  report.facts.attendance = ReportAttendance::attended;
  report.presentation.visibleSections = {ParentReportSection::attendance, ParentReportSection::homework};
  report.lifecycle = ParentDailyReportLifecycle::draft;
  // Both stamps start at the build time. Saving moves only updatedAt to the clock's time, so tests
  // build at 19:00 and save from 20:00 to tell the two apart.
  report.createdAt = builtAt;
  report.updatedAt = builtAt;
  return report;
}

// Reduces results of different value types to one type, so they can sit in a single vector. An
// empty optional means the call succeeded.
template <class T>
std::optional<Failure> storeOutcome(const Result<T>& result) {
  if (result) return std::nullopt;
  return result.error();
}

// The ids and name stay fixed; role, status and permissions are what the permission test varies.
WorkspaceContext storeMember(WorkspaceRole role, WorkspaceMemberStatus status, WorkspacePermissionSet permissions) {
  return WorkspaceContext{u"w1"_s, u"m1"_s, u"Centre"_s, role, status, std::move(permissions)};
}

class CanonicalParentDailyReportRepositoryTest : public LessonFixture {
protected:
  void SetUp() override {
    // The base must run first, since db is dereferenced two lines on. The order after that matters
    // too: the repository takes raw pointers to local and gate, so both have to exist before it is
    // made.
    LessonFixture::SetUp();
    clock.set(storeUtc(2024, 3, 5, 20));
    local = std::make_unique<ParentDailyReportLocalDataSource>(*db);
    // A plain service with no membership put into it. The tests that use this gate expect their
    // writes to be allowed, whereas a null service is expected to refuse them.
    gate = std::make_unique<WorkspaceSessionService>();
    repository = makeRepository(gate.get());
  }

  // Repositories made here share the database, local source, clock and id counter and differ only
  // in the session, which may be null. The session stays owned by the caller and must outlive the
  // repository. Generated ids run id-1, id-2 and so on within one test.
  std::unique_ptr<CanonicalParentDailyReportRepositoryImpl> makeRepository(WorkspaceSessionService* session) {
    return std::make_unique<CanonicalParentDailyReportRepositoryImpl>(CanonicalParentDailyReportRepositoryImpl::Dependencies{
        .database = db.get(),
        .local = local.get(),
        .finance = nullptr,
        .followUp = {},
        .session = session,
        .clock = clock.fn(),
        .newId = [this] { return u"id-"_s + QString::number(++ids); }});
  }

  /// (lifecycle, created, updated, reviewed, published) of the stored row.
  QString stamps(const QString& id) {
    const auto row = db->parentDailyReportsDao().getSnapshot(id);
    if (!row) return u"<none>"_s;
    // Converting to UTC first makes the text end in Z in any time zone. A null column shows as
    // "-", so a step that stamps too much or too little changes the string.
    const auto text = [](const std::optional<QDateTime>& t) { return t ? t->toUTC().toString(Qt::ISODate) : u"-"_s; };
    return row->lifecycle + u' ' + text(row->createdAt) + u' ' + text(row->updatedAt) + u' ' + text(row->reviewedAt) +
           u' ' + text(row->publishedAt);
  }
  // A table name cannot be a bound parameter, so it is pasted into the SQL. Pass literals only.
  qint64 rows(const char* table) { return c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))->toInt64(); }

  // Members are destroyed in reverse order, so the repository goes before the gate and local
  // source it points to. Keep it declared after them.
  std::unique_ptr<ParentDailyReportLocalDataSource> local;
  std::unique_ptr<WorkspaceSessionService> gate;
  std::unique_ptr<CanonicalParentDailyReportRepositoryImpl> repository;
  int ids = 0;
};

// The clock moves one minute between steps, so each stamp names its step: built 19:00, saved
// 20:00, saved again 20:01, reviewed 20:02, published 20:03.
TEST_F(CanonicalParentDailyReportRepositoryTest, MovesDraftToReviewedToPublishedWithOneStampPerStep) {
  const ParentDailyReport built = storeDraft(u"r1"_s, storeUtc(2024, 3, 5, 19));

  const auto saved = repository->saveDraft(built);
  ASSERT_TRUE(saved.has_value()) << saved.error().message().toStdString();
  // The returned report carries the new update time, while the object passed in still says 19:00.
  // Later comparisons therefore use the returned one.
  EXPECT_EQ(saved->updatedAt, storeUtc(2024, 3, 5, 20));
  const auto row = db->parentDailyReportsDao().getSnapshot(u"r1"_s);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->revision, 1);
  EXPECT_EQ(row->snapshotSchemaVersion, 1);
  EXPECT_EQ(row->studentId, u"s1"_s);
  EXPECT_EQ(row->groupId, u"gA"_s);
  EXPECT_EQ(row->sessionId, u"g1"_s);
  EXPECT_EQ(row->logicalReportId, u"logical-r1"_s);
  EXPECT_EQ(stamps(u"r1"_s), u"draft 2024-03-05T19:00:00Z 2024-03-05T20:00:00Z - -"_s);
  // The row reads back as the very report that was saved (UTC stays UTC).
  const auto reopened = repository->reopenDraft(u"r1"_s);
  ASSERT_TRUE(reopened.has_value());
  // There are two layers here: the outer result says whether the read worked, the inner optional
  // whether there is a draft to reopen.
  EXPECT_EQ(*reopened, std::optional<ParentDailyReport>(*saved));

  // A second save rewrites the same row; only the update time moves.
  clock.advanceSecs(60);
  ASSERT_TRUE(repository->saveDraft(*saved).has_value());
  EXPECT_EQ(rows("parent_daily_report_snapshots"), 1);
  EXPECT_EQ(stamps(u"r1"_s), u"draft 2024-03-05T19:00:00Z 2024-03-05T20:01:00Z - -"_s);

  clock.advanceSecs(60);
  const auto reviewed = repository->review(u"r1"_s);
  ASSERT_TRUE(reviewed.has_value()) << reviewed.error().message().toStdString();
  EXPECT_EQ(reviewed->lifecycle, ParentDailyReportLifecycle::reviewed);
  // Both fields have to hold the same moment, so a review gives its row one time, not two.
  // Publishing follows the same rule and leaves reviewedAt as it was.
  EXPECT_EQ(reviewed->reviewedAt, reviewed->updatedAt);
  EXPECT_EQ(stamps(u"r1"_s), u"reviewed 2024-03-05T19:00:00Z 2024-03-05T20:02:00Z 2024-03-05T20:02:00Z -"_s);

  clock.advanceSecs(60);
  const auto published = repository->publish(u"r1"_s);
  ASSERT_TRUE(published.has_value()) << published.error().message().toStdString();
  EXPECT_EQ(published->publishedAt, published->updatedAt);
  EXPECT_EQ(published->reviewedAt, reviewed->reviewedAt);
  EXPECT_EQ(stamps(u"r1"_s),
            u"published 2024-03-05T19:00:00Z 2024-03-05T20:03:00Z 2024-03-05T20:02:00Z 2024-03-05T20:03:00Z"_s);
  // The document agrees with the columns.
  const auto stored = local->getById(u"r1"_s);
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, *published);
}

TEST_F(CanonicalParentDailyReportRepositoryTest, RefusesEachWrongStateWithItsSentenceAndChangesNothing) {
  ASSERT_TRUE(repository->saveDraft(storeDraft(u"draft"_s, storeUtc(2024, 3, 5, 19))).has_value());
  ASSERT_TRUE(repository->saveDraft(storeDraft(u"reviewed"_s, storeUtc(2024, 3, 5, 19))).has_value());
  ASSERT_TRUE(repository->review(u"reviewed"_s).has_value());
  ASSERT_TRUE(repository->saveDraft(storeDraft(u"published"_s, storeUtc(2024, 3, 5, 19))).has_value());
  ASSERT_TRUE(repository->review(u"published"_s).has_value());
  ASSERT_TRUE(repository->publish(u"published"_s).has_value());
  // Moves the clock away from the stored stamps, so a refused call that still wrote its update
  // time would show up in the dump.
  clock.advanceSecs(3600);
  const QStringList before = dumpDatabase(c());

  // No row has the id "other", so this refusal must come from the lifecycle of the object itself.
  // The last case is the reverse: the object is a draft and the stored row is not.
  ParentDailyReport reviewedObject = storeDraft(u"other"_s, storeUtc(2024, 3, 5, 19));
  reviewedObject.lifecycle = ParentDailyReportLifecycle::reviewed;
  // Calls are held as functions so that each runs inside its own trace. They capture locals by
  // reference and must not outlive this test.
  struct Case {
    const char* name;
    std::function<Result<ParentDailyReport>()> run;
    QString message;
  };
  const std::vector<Case> cases = {
      {"publish a draft", [&] { return repository->publish(u"draft"_s); }, u"Only reviewed reports can be published"_s},
      {"review a reviewed report", [&] { return repository->review(u"reviewed"_s); },
       u"Only draft reports can be reviewed"_s},
      {"review a missing id", [&] { return repository->review(u"nope"_s); }, u"Parent daily report not found: nope"_s},
      {"publish a missing id", [&] { return repository->publish(u"nope"_s); }, u"Parent daily report not found: nope"_s},
      {"review a published report", [&] { return repository->review(u"published"_s); },
       u"Published parent reports are immutable"_s},
      {"publish a published report", [&] { return repository->publish(u"published"_s); },
       u"Published parent reports are immutable"_s},
      {"present a published report", [&] { return repository->updatePresentation(u"published"_s, {}); },
       u"Published parent reports are immutable"_s},
      {"save a reviewed object", [&] { return repository->saveDraft(reviewedObject); },
       u"Only draft reports can be saved as drafts"_s},
      // A stale draft must not undo a review.
      {"save a draft over a reviewed row",
       [&] { return repository->saveDraft(storeDraft(u"reviewed"_s, storeUtc(2024, 3, 5, 19))); },
       u"Only draft reports can be saved as drafts"_s},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const auto result = k.run();
    // Fatal on purpose: the lines below read the error, which exists only when the call failed.
    ASSERT_FALSE(result.has_value());
    EXPECT_TRUE(result.error().is<ValidationFailure>());
    EXPECT_EQ(result.error().message(), k.message);
  }
  // One comparison after all the cases covers every refusal together, including rows the calls
  // were not aimed at.
  EXPECT_EQ(dumpDatabase(c()), before);
}

TEST_F(CanonicalParentDailyReportRepositoryTest, NeverReplacesAPublishedRow) {
  const ParentDailyReport draft = storeDraft(u"r1"_s, storeUtc(2024, 3, 5, 19));
  ASSERT_TRUE(repository->saveDraft(draft).has_value());
  ASSERT_TRUE(repository->review(u"r1"_s).has_value());
  // What a second publish looked up before the first one wrote.
  const std::optional<ParentDailyReport> lookedUp = local->getById(u"r1"_s);
  ASSERT_TRUE(lookedUp);
  clock.advanceSecs(60);
  ASSERT_TRUE(repository->publish(u"r1"_s).has_value());
  const QString publishedStamps = stamps(u"r1"_s);

  // Plays the slower of two publishers, which still holds the reviewed copy. Its 22:00 stamps
  // differ from the stored 20:01, so an overwrite could not go unnoticed.
  ParentDailyReport late = *lookedUp;
  late.lifecycle = ParentDailyReportLifecycle::published;
  late.updatedAt = storeUtc(2024, 3, 5, 22);
  late.publishedAt = late.updatedAt;
  // The local source guards published rows itself, so the rule holds even for a caller that looked
  // the report up too early.
  EXPECT_THROW(local->replaceMutable(late), std::logic_error);
  EXPECT_EQ(stamps(u"r1"_s), publishedStamps);

  // Saving the old draft object over it is a database failure.
  const auto saved = repository->saveDraft(draft);
  ASSERT_FALSE(saved.has_value());
  // The kind of failure depends on the row: a draft saved over a reviewed row is a validation
  // failure, over a published row a database failure. The message is matched with contains because
  // other text may surround it.
  EXPECT_TRUE(saved.error().is<DatabaseFailure>());
  EXPECT_TRUE(saved.error().message().contains(u"Published parent reports are immutable"_s));
  EXPECT_EQ(stamps(u"r1"_s), publishedStamps);
}

TEST_F(CanonicalParentDailyReportRepositoryTest, ReopensOnlyDraftsAndChangesTheirPresentation) {
  ASSERT_TRUE(repository->saveDraft(storeDraft(u"d1"_s, storeUtc(2024, 3, 5, 19))).has_value());
  ASSERT_TRUE(repository->saveDraft(storeDraft(u"r1"_s, storeUtc(2024, 3, 5, 19))).has_value());
  ASSERT_TRUE(repository->review(u"r1"_s).has_value());

  // A reviewed report and an unknown id give the same answer: success with nothing in it. Callers
  // cannot tell the two apart from this result.
  const auto reviewed = repository->reopenDraft(u"r1"_s);
  ASSERT_TRUE(reviewed.has_value());
  EXPECT_FALSE(reviewed->has_value());
  const auto missing = repository->reopenDraft(u"nope"_s);
  ASSERT_TRUE(missing.has_value());
  EXPECT_FALSE(missing->has_value());

  PresentationOverrides presentation;
  presentation.title = u"تقرير اليوم"_s;
  // Differs from the attendance and homework sections that storeDraft sets, so equality below
  // shows the old presentation was replaced and not merged.
  presentation.visibleSections = {ParentReportSection::finance};
  presentation.layoutPreference = ParentReportLayoutPreference::full;
  clock.advanceSecs(120);
  const auto changed = repository->updatePresentation(u"d1"_s, presentation);
  ASSERT_TRUE(changed.has_value()) << changed.error().message().toStdString();
  EXPECT_EQ(changed->presentation, presentation);
  EXPECT_EQ(changed->lifecycle, ParentDailyReportLifecycle::draft);
  const auto reopened = repository->reopenDraft(u"d1"_s);
  ASSERT_TRUE(reopened.has_value() && reopened->has_value());
  EXPECT_EQ(**reopened, *changed);
  // The clock started at 20:00 and moved 120 seconds, so changing the presentation also counts as
  // an update.
  EXPECT_EQ((*reopened)->updatedAt, storeUtc(2024, 3, 5, 20, 2));
}

TEST_F(CanonicalParentDailyReportRepositoryTest, RecentReportsAreTheTwentyLatestAndFailWholeOnOneBadRow) {
  for (int i = 0; i < 19; ++i) {
    ParentDailyReport report = storeDraft(u"r%1"_s.arg(i, 2, 10, QChar(u'0')), storeUtc(2024, 3, 1, 8));
    // r00 is updated at 08:00 and r18 at 08:18, one minute apart. Writing through the local source
    // keeps these times; saveDraft would replace them with the clock's.
    report.updatedAt = storeUtc(2024, 3, 1, 8).addSecs(60 * i);
    local->replaceMutable(report);
  }
  // Two revisions of one report updated at the same second, the newest of all.
  ParentDailyReport first = storeDraft(u"tie-1"_s, storeUtc(2024, 3, 2, 8), 1);
  ParentDailyReport second = storeDraft(u"tie-2"_s, storeUtc(2024, 3, 2, 8), 2);
  // Sharing the logical id makes these revisions 1 and 2 of one report. With equal times, the
  // later revision is expected first.
  second.logicalReportId = first.logicalReportId;
  local->replaceMutable(first);
  local->replaceMutable(second);
  ASSERT_EQ(rows("parent_daily_report_snapshots"), 21);

  const auto recent = repository->history();
  ASSERT_TRUE(recent.has_value()) << recent.error().message().toStdString();
  QStringList order;
  for (const ParentDailyReport& r : *recent) order << r.id;
  QStringList expected{u"tie-2"_s, u"tie-1"_s};
  for (int i = 18; i >= 1; --i) expected << u"r%1"_s.arg(i, 2, 10, QChar(u'0'));
  EXPECT_EQ(order, expected);  // r00, the oldest, is the 21st.
  // The overview reads through the same local source and must give the same list in the same
  // order. It returns the list directly, so it reports a bad row by throwing where history returns
  // a failure.
  ParentReportsOverviewRepositoryImpl overview(*local);
  EXPECT_EQ(overview.loadRecent(), *recent);

  // Raises the version inside the stored JSON text of one row and leaves its column alone. r05 is
  // among the twenty latest, so the list has to read it and fails as a whole instead of skipping
  // it.
  c().execute("UPDATE parent_daily_report_snapshots SET snapshot_json = replace(snapshot_json, "
              "'\"snapshotSchemaVersion\":1', '\"snapshotSchemaVersion\":2') WHERE id = 'r05'");
  const auto broken = repository->history();
  ASSERT_FALSE(broken.has_value());
  EXPECT_TRUE(broken.error().is<DatabaseFailure>());
  EXPECT_EQ(broken.error().message(), u"Unsupported parent report snapshot version: 2"_s);
  EXPECT_ANY_THROW((void)overview.loadRecent());
  // An unreadable row cannot be reviewed either; it stays as it is.
  const auto review = repository->review(u"r05"_s);
  ASSERT_FALSE(review.has_value());
  EXPECT_TRUE(review.error().is<DatabaseFailure>());
  EXPECT_EQ(review.error().message(), u"Unsupported parent report snapshot version: 2"_s);
}

TEST_F(CanonicalParentDailyReportRepositoryTest, RecordsDeliveryAttemptsWithNullsForWhatIsMissing) {
  // No report with this id is stored, yet the attempt is recorded: this call does not require the
  // report to exist.
  ParentReportDeliveryAttempt attempt{u"a1"_s, u"never-saved"_s, ParentReportDeliveryChannel::share, std::nullopt,
                                      storeUtc(2024, 3, 5, 20), ParentReportDeliveryStatus::shareInitiated,
                                      std::nullopt};
  const auto recorded = repository->recordDeliveryAttempt(attempt);
  ASSERT_TRUE(recorded.has_value()) << recorded.error().message().toStdString();
  EXPECT_EQ(*recorded, attempt);
  // The id is left empty, so the repository supplies one. It is id-1 because the first attempt
  // brought its own id and drew none from the counter.
  ParentReportDeliveryAttempt failedOne{{}, u"r1"_s, ParentReportDeliveryChannel::whatsappBusiness,
                                        u"+201012345678"_s, storeUtc(2024, 3, 5, 21),
                                        ParentReportDeliveryStatus::failed, u"No WhatsApp"_s};
  const auto second = repository->recordDeliveryAttempt(failedOne);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->id, u"id-1"_s);

  // Each row comes back as its columns joined by "|", with ∅ for NULL. Times are stored as whole
  // seconds since the epoch.
  EXPECT_EQ(rowsOf(c(), u"SELECT id, report_id, channel, recipient, requested_at, status, external_reference, error "
                       u"FROM parent_report_delivery_attempts ORDER BY id"_s),
            (QStringList{u"a1|never-saved|share|∅|%1|shareInitiated|∅|∅"_s.arg(storeUtc(2024, 3, 5, 20).toSecsSinceEpoch()),
                         u"id-1|r1|whatsappBusiness|+201012345678|%1|failed|∅|No WhatsApp"_s.arg(
                             storeUtc(2024, 3, 5, 21).toSecsSinceEpoch())}));
}

TEST_F(CanonicalParentDailyReportRepositoryTest, EveryWriteAsksForTheParentReportsPermissionAndFailsClosed) {
  ASSERT_TRUE(repository->saveDraft(storeDraft(u"r1"_s, storeUtc(2024, 3, 5, 19))).has_value());
  using P = WorkspacePermission;
  using R = WorkspaceRole;
  using S = WorkspaceMemberStatus;
  // Owns its service, because the repository made from it in the loop holds only a raw pointer.
  // That also makes the struct move-only, so the vector is filled with push_back and not from a
  // braced list.
  struct Gate {
    const char* name;
    std::unique_ptr<WorkspaceSessionService> gate;
    bool allowed;
  };
  std::vector<Gate> gates;
  gates.push_back({"owner", resolvedWorkspaceGate(storeMember(R::owner, S::active, {})), true});
  gates.push_back({"assistant with the right",
                   resolvedWorkspaceGate(storeMember(R::assistant, S::active, {P::viewStudents, P::manageParentReports})),
                   true});
  gates.push_back({"assistant without it", resolvedWorkspaceGate(storeMember(R::assistant, S::active, {P::viewStudents})),
                   false});
  gates.push_back({"disabled assistant",
                   resolvedWorkspaceGate(storeMember(R::assistant, S::disabled, {P::manageParentReports})), false});
  gates.push_back({"assistant not confirmed yet",
                   unresolvedWorkspaceGate(storeMember(R::assistant, S::active, {P::manageParentReports})), false});
  gates.push_back({"no membership service", nullptr, false});

  for (Gate& g : gates) {
    SCOPED_TRACE(g.name);
    // Taken anew for each gate, since the allowed ones before it have added rows. The ids below
    // carry the gate's name to keep those rows apart.
    const QStringList before = dumpDatabase(c());
    auto guarded = makeRepository(g.gate.get());
    const ParentReportDeliveryAttempt attempt{u"att-"_s + QString::fromLatin1(g.name), u"r1"_s,
                                              ParentReportDeliveryChannel::whatsapp, std::nullopt,
                                              storeUtc(2024, 3, 5, 20), ParentReportDeliveryStatus::appOpened,
                                              std::nullopt};
    const std::vector<std::optional<Failure>> outcomes = {
        storeOutcome(guarded->saveDraft(storeDraft(u"n-"_s + QString::fromLatin1(g.name), storeUtc(2024, 3, 5, 19)))),
        storeOutcome(guarded->updatePresentation(u"r1"_s, {})),
        storeOutcome(guarded->recordDeliveryAttempt(attempt)),
        // Refused before anything is read; allowed, the empty request fails on its student.
        storeOutcome(guarded->build(ParentDailyReportBuildRequest{})),
    };
    for (const std::optional<Failure>& outcome : outcomes) {
      // Asks only whether permission was the reason for failing. An allowed call may still fail
      // for another reason, as the empty build request does.
      const bool refused = outcome && outcome->is<WorkspacePermissionFailure>();
      EXPECT_EQ(refused, !g.allowed);
    }
    if (!g.allowed) { EXPECT_EQ(dumpDatabase(c()), before); }
    // Review and publish of a draft refused before any lookup.
    if (!g.allowed) {
      // r1 is still a draft, so publishing it with permission would fail validation; a permission
      // failure shows that the gate is asked first. Allowed gates skip these calls because a
      // review would move r1 on for the gates that follow.
      EXPECT_TRUE(guarded->review(u"r1"_s).error().is<WorkspacePermissionFailure>());
      EXPECT_TRUE(guarded->publish(u"r1"_s).error().is<WorkspacePermissionFailure>());
    }
  }
}

// ---- crash safety ------------------------------------------------------------

// A group's batch of three reports, each saved, reviewed, published and
// recorded as sent, killed at random points. After each kill the account
// opens whole; every report stored reads back; no send is recorded for a
// report that is not published; and the batch resumes from where it
// stopped: sending to the students not yet counted as delivered reaches
// each family exactly once.
class CanonicalParentDailyReportRepositoryCrashTest : public CanonicalParentDailyReportRepositoryTest {
protected:
  // Declared in order of dependence, so the database is destroyed last. Moving the struct is fine:
  // the objects stay where they are on the heap and the pointers between them hold.
  struct CrashAccount {
    std::unique_ptr<AppDatabase> database;
    std::unique_ptr<ParentDailyReportLocalDataSource> local;
    std::unique_ptr<CanonicalParentDailyReportRepositoryImpl> repository;
  };
  // The folder override applies to the whole process and must be set before the account is opened.
  // It stays set afterwards, so the caller has to restore it. Each account counts its own ids
  // behind its prefix; the count sits in a shared pointer so that copies of the function share it.
  CrashAccount openCrashAccount(const QString& folder, const QString& idPrefix) {
    AppDirectories::setDocumentsPathOverride(folder);
    CrashAccount a;
    a.database = open();
    a.local = std::make_unique<ParentDailyReportLocalDataSource>(*a.database);
    a.repository = std::make_unique<CanonicalParentDailyReportRepositoryImpl>(
        CanonicalParentDailyReportRepositoryImpl::Dependencies{
            .database = a.database.get(),
            .local = a.local.get(),
            .finance = nullptr,
            .followUp = {},
            .session = gate.get(),
            .clock = clock.fn(),
            .newId = [idPrefix, n = std::make_shared<int>(0)] { return idPrefix + QString::number(++*n); }});
    return a;
  }
  static inline const QStringList kBatchStudents{u"s1"_s, u"s2"_s, u"s3"_s};
  // Sends one student's report as the batch does: saved, reviewed, published, recorded.
  static bool sendOne(CanonicalParentDailyReportRepositoryImpl& repo, const QString& student, const QString& run) {
    ParentDailyReport report = storeDraft(run + u"-report-"_s + student, storeUtc(2024, 3, 5, 19));
    report.facts.student.id = student;
    if (!repo.saveDraft(report) || !repo.review(report.id) || !repo.publish(report.id)) return false;
    // Recorded only after publishing has succeeded. With this order, a kill between the two leaves
    // a published report without a send, not a send for an unpublished report.
    ParentReportDeliveryAttempt attempt{run + u"-attempt-"_s + student, report.id,
                                        ParentReportDeliveryChannel::whatsappBusiness, u"+201012345678"_s,
                                        storeUtc(2024, 3, 5, 20), ParentReportDeliveryStatus::shareInitiated,
                                        std::nullopt};
    return repo.recordDeliveryAttempt(attempt).has_value();
  }
  static QSet<QString> deliveredIn(AppDatabase& database) {
    return database.parentDailyReportsDao().getDeliveredStudentIds(u"gA"_s, at(2024, 3, 5), at(2024, 3, 5, 23, 59, 59));
  }
};

// Not a test in its own right: the parent test starts it by name in a separate process. The
// DISABLED_ prefix keeps it out of ordinary runs, and without a kill point it skips.
TEST_F(CanonicalParentDailyReportRepositoryCrashTest, DISABLED_CrashChild) {
  const std::optional<long long> killAt = crashChildKillAt();
  if (!killAt) GTEST_SKIP() << "run by KilledAtRandomPointsTheBatchIsWholeOrResumable";
  CrashAccount a = openCrashAccount(crashChildDir(), u"child-"_s);
  // Armed after the account is open, matching the dry run, which also starts counting there.
  // Arming it earlier would shift every kill point.
  armCrashKill(a.database->connection().handle(), *killAt);
  for (const QString& student : kBatchStudents) (void)sendOne(*a.repository, student, u"first"_s);
  // Reached only if the whole batch finished without the kill; the parent expects each child to
  // have been killed.
  crashChildNotKilled();
}

TEST_F(CanonicalParentDailyReportRepositoryCrashTest, KilledAtRandomPointsTheBatchIsWholeOrResumable) {
  const QString pristine = dir.filePath(u"pristine"_s);
  QDir().mkpath(pristine);
  // Moves everything from the write-ahead log into the main file, so copying that one file carries
  // the whole account.
  c().execute("PRAGMA wal_checkpoint(TRUNCATE)");
  const QString fileName = QFileInfo(accountFile()).fileName();
  ASSERT_TRUE(QFile::copy(accountFile(), QDir(pristine).filePath(fileName)));
  long long steps = 0;
  {
    // The dry run uses its own copy, so the pristine folder stays as the start for the children.
    // It counts the steps of a full batch, from which the kill points are chosen. The inner block
    // closes this account before any child starts.
    const QString dry = dir.filePath(u"dry"_s);
    QDir().mkpath(dry);
    QFile::copy(accountFile(), QDir(dry).filePath(fileName));
    CrashAccount a = openCrashAccount(dry, u"dry-"_s);
    steps = countCrashSteps(a.database->connection().handle(), [&] {
      // A failed assertion here leaves only the lambda, not the test, so the delivered count is
      // checked again right after it.
      for (const QString& student : kBatchStudents) ASSERT_TRUE(sendOne(*a.repository, student, u"first"_s));
    });
    ASSERT_EQ(deliveredIn(*a.database).size(), 3);
  }
  ASSERT_GT(steps, 0);
  // The text must match the fixture and test name of the child exactly. Rename them together.
  const std::vector<CrashChildRun> runs =
      runCrashChildren(u"CanonicalParentDailyReportRepositoryCrashTest.DISABLED_CrashChild"_s, pristine,
                       dir.filePath(u"kills"_s), steps, 50, 1072);
  for (const CrashChildRun& run : runs) {
    SCOPED_TRACE("killed at step " + std::to_string(run.killAt) + " of " + std::to_string(steps));
    EXPECT_TRUE(run.killed) << run.output.toStdString();
    // Opening the account after the kill is part of the check: SQLite recovers the file from its
    // log here, before anything is read.
    CrashAccount a = openCrashAccount(run.dir, u"after-"_s);
    DatabaseConnection& k = a.database->connection();
    EXPECT_EQ(k.scalar("PRAGMA integrity_check")->toText(), u"ok"_s);
    for (const QString& id : rowsOf(k, u"SELECT id FROM parent_daily_report_snapshots"_s))
      EXPECT_TRUE(a.local->getById(id).has_value()) << id.toStdString() << " does not read back";
    // The left join keeps attempts whose report row is absent, which an inner join would drop and
    // so hide. The count covers both kinds of broken record: no report at all, or one not
    // published.
    EXPECT_EQ(k.scalar("SELECT count(*) FROM parent_report_delivery_attempts a LEFT JOIN "
                       "parent_daily_report_snapshots s ON s.id = a.report_id "
                       "WHERE s.id IS NULL OR s.lifecycle <> 'published'")
                  ->toInt64(),
              0)
        << "a send recorded for a report not published";
    // The batch again, for the students not counted as delivered.
    const QSet<QString> delivered = deliveredIn(*a.database);
    // The set was read before any resend, so it reflects what the kill left. If s2's report was
    // only reviewed by then and s1 is counted as delivered, s2 and s3 are sent now and the old s2
    // report stays reviewed with no send.
    for (const QString& student : kBatchStudents) {
      if (!delivered.contains(student)) { EXPECT_TRUE(sendOne(*a.repository, student, u"resumed"_s)) << student.toStdString(); }
    }
    EXPECT_EQ(deliveredIn(*a.database).size(), 3);
    for (const QString& student : kBatchStudents) {
      // Counts per student across both runs, ignoring failed attempts. Zero would mean a family
      // was missed, two that the resumed batch sent again.
      EXPECT_EQ(k.scalar("SELECT count(*) FROM parent_report_delivery_attempts a JOIN parent_daily_report_snapshots s "
                         "ON s.id = a.report_id WHERE s.student_id = ? AND a.status <> 'failed'",
                         {student})
                    ->toInt64(),
                1)
          << student.toStdString() << " was sent more than once or not at all";
    }
  }
  // Points the process back at the fixture's own folder after the crash accounts changed it.
  AppDirectories::setDocumentsPathOverride(dir.path());
}

}  // namespace
}  // namespace quorvi::testing
