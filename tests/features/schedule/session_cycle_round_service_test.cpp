/*
 * Runs the rounds of a group that is billed per four lessons against the fixture's database, with
 * a weekly Tuesday slot as the source of lessons. The engine creates lessons up to its horizon,
 * the round service keeps the first four from the round start live and pauses later ones, and a
 * renewal moves the start to now. A paused lesson is a row with both is_deleted and
 * paused_by_cycle_round set, so the tests read those columns directly. The renewal service is
 * tested last, for the order of its steps.
 */
#include "features/schedule/data/services/session_cycle_round_service.h"

#include "features/billing/domain/session_cycle_reconciler.h"
#include "features/schedule/data/services/session_cycle_renewal_service.h"
#include "features/schedule/domain/services/scheduled_session_factory.h"

#include "schedule_test_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

class SessionCycleRoundServiceTest : public ScheduleFixture {
protected:
  void SetUp() override {
    ScheduleFixture::SetUp();
    c().execute("UPDATE student_groups SET payment_type = 'specific_sessions', sessions_per_billing_cycle = 4, "
                "auto_renew_session_cycle = 0, session_cycle_round_starts_at = ? WHERE id = 'g'",
                {at(2025, 3, 1)});
    addSlot({u"tue"_s, 2, u"09:00"_s});
  }
  // The id is derived from the slot id and the start time, so a test can name a lesson without
  // looking it up. It matches only while the slot stays at 09:00.
  static QString tuesdayLesson(int month, int day) {
    return ScheduledSessionFactory::occurrenceId(u"tue"_s, at(2025, month, day, 9, 0));
  }
  /// "MM-dd" of the live lessons of group g, in order.
  QStringList liveDays() {
    QStringList days;
    for (const auto& r : c().query("SELECT scheduled_at FROM sessions WHERE group_id = 'g' AND is_deleted = 0 "
                                   "ORDER BY scheduled_at"))
      days << QDateTime::fromSecsSinceEpoch(r.at(0).toInt64()).toString(u"MM-dd"_s);
    return days;
  }
  qint64 pausedCount() { return count("SELECT COUNT(*) FROM sessions WHERE paused_by_cycle_round = 1"); }
  std::optional<SessionCycleRoundStatus> groupStatus() { return rounds->status(u"g"_s, std::nullopt); }
  void attend(const QStringList& ids) {
    for (const QString& id : ids) c().execute("UPDATE sessions SET status = 'attended' WHERE id = ?", {id});
  }
  void setAutoRenew(bool on) {
    c().execute("UPDATE student_groups SET auto_renew_session_cycle = ? WHERE id = 'g'", {on});
  }
  std::optional<QDateTime> roundStart() {
    const auto rows = c().query("SELECT session_cycle_round_starts_at FROM student_groups WHERE id = 'g'");
    if (rows.at(0).at(0).isNull()) return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(rows.at(0).at(0).toInt64());
  }
};

TEST_F(SessionCycleRoundServiceTest, ARoundOfFourFromMaterialisationToRenewalAndBack) {
  // A manual lesson inside the first four counts towards the round.
  c().execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at) VALUES ('manual', '1', 'g', ?)",
              {at(2025, 3, 5, 16, 0)});
  // The horizon (to 2 May) holds nine Tuesdays: three stay, six are paused at once.
  EXPECT_EQ(engine->materializeRollingHorizonNow(), (MaterializationResult{9, 6, 3}));
  // The manual lesson of 5 March takes the second of the four places, so the Tuesdays from 25
  // March on are the ones paused.
  EXPECT_EQ(liveDays(), (QStringList{u"03-04"_s, u"03-05"_s, u"03-11"_s, u"03-18"_s}));
  EXPECT_EQ(pausedCount(), 6);
  EXPECT_EQ(notifications.cancelled.size(), 6);
  EXPECT_TRUE(notifications.cancelled.contains(tuesdayLesson(3, 25)));
  // The last two numbers are the live lessons since the round start and how many of them are
  // attended, here four and none.
  EXPECT_EQ(groupStatus(), (SessionCycleRoundStatus{4, false, 4, 0}));
  // Materialising again creates nothing: the paused rows keep their slots.
  EXPECT_EQ(engine->materializeRollingHorizonNow().created, 0);

  // The round is used up.
  clock.set(at(2025, 3, 19, 10, 0));
  attend({tuesdayLesson(3, 4), u"manual"_s, tuesdayLesson(3, 11), tuesdayLesson(3, 18)});
  EXPECT_EQ(groupStatus(), (SessionCycleRoundStatus{4, false, 4, 4}));

  // Renewal: the next four from now come back, the rest stay paused.
  rounds->renew(u"g"_s, std::nullopt);
  EXPECT_EQ(roundStart(), clock.now());
  // The start is now 19 March, so 25 March and 1, 8 and 15 April fill the new round, while 22 and
  // 29 April stay paused. The four lessons of the old round stay live but no longer count.
  EXPECT_EQ(liveDays(), (QStringList{u"03-04"_s, u"03-05"_s, u"03-11"_s, u"03-18"_s, u"03-25"_s, u"04-01"_s,
                                     u"04-08"_s, u"04-15"_s}));
  EXPECT_EQ(groupStatus(), (SessionCycleRoundStatus{4, false, 4, 0}));

  // Automatic renewal resumes everything from now and clears the start.
  setAutoRenew(true);
  // The first argument is the auto-renew value from before the save; the row already holds the new
  // one.
  rounds->onSettingsSaved(false, u"g"_s, std::nullopt);
  EXPECT_EQ(pausedCount(), 0);
  EXPECT_EQ(roundStart(), std::nullopt);
  EXPECT_EQ(groupStatus(), (SessionCycleRoundStatus{4, true, 0, 0}));

  // Back to manual with nine lessons consumed: the round starts at the ninth.
  clock.set(at(2025, 4, 16, 10, 0));
  c().execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status) "
              "VALUES ('extra', '1', 'g', ?, 'attended')",
              {at(2025, 4, 2, 16, 0)});
  attend({tuesdayLesson(3, 25), tuesdayLesson(4, 1), tuesdayLesson(4, 8), tuesdayLesson(4, 15)});
  setAutoRenew(false);
  rounds->onSettingsSaved(true, u"g"_s, std::nullopt);
  // Attended so far are 4, 5, 11, 18 and 25 March and 1, 2, 8 and 15 April. Two full rounds use
  // eight of these, so the ninth, on 15 April at 09:00, opens the third.
  EXPECT_EQ(roundStart(), at(2025, 4, 15, 9, 0));
  EXPECT_EQ(pausedCount(), 0);
  // From 15 April on there are three live lessons, the 15th, 22nd and 29th, with one attended.
  // Three is below the cap of four, so nothing is paused.
  EXPECT_EQ(groupStatus(), (SessionCycleRoundStatus{4, false, 3, 1}));
}

TEST_F(SessionCycleRoundServiceTest, HeldAndAttendedLessonsAreNeverPaused) {
  (void)engine->generateSessionsForRangeNow(at(2025, 3, 3), at(2025, 4, 2));  // 4, 11, 18, 25 March, 1 April
  c().execute("UPDATE sessions SET is_deleted = 0, paused_by_cycle_round = 0");
  c().execute("UPDATE sessions SET status = 'attended' WHERE id = ?", {tuesdayLesson(4, 1)});
  c().execute("INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, scheduled_at) "
              "VALUES ('later', '1', 'g', 'tue', ?)",
              {at(2025, 4, 3, 9, 0)});
  // The lesson's own status is not changed; one student's attendance row is enough to mark it as
  // held.
  c().execute("INSERT INTO group_session_attendance (id, session_id, student_id, status) "
              "VALUES ('a1', 'later', 's1', 'attended')");
  c().execute("INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, scheduled_at) "
              "VALUES ('last', '1', 'g', 'tue', ?)",
              {at(2025, 4, 4, 9, 0)});
  // The four March lessons fill the round. 1 April is attended and 3 April has attendance, so only
  // 4 April can be paused, and the returned set holds just that id.
  EXPECT_EQ(rounds->enforce(u"g"_s, std::nullopt), (QSet<QString>{u"last"_s}));
}

TEST_F(SessionCycleRoundServiceTest, AFailedPauseRollsBackItsResumes) {
  // With a cap of one, 11 March should come back and 18 March should be paused, so one call has to
  // write both rows.
  c().execute("UPDATE student_groups SET sessions_per_billing_cycle = 1 WHERE id = 'g'");
  c().execute("INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, scheduled_at, is_deleted, "
              "paused_by_cycle_round) VALUES ('paused', '1', 'g', 'tue', ?, 1, 1)",
              {at(2025, 3, 11, 9, 0)});
  c().execute("INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, scheduled_at) "
              "VALUES ('live', '1', 'g', 'tue', ?)",
              {at(2025, 3, 18, 9, 0)});
  // Resuming writes 0 and passes the trigger; pausing writes 1 and is aborted. The temporary
  // trigger belongs to this connection alone.
  c().execute("CREATE TEMP TRIGGER refuse_round_pause BEFORE UPDATE OF paused_by_cycle_round ON sessions "
              "WHEN NEW.paused_by_cycle_round = 1 BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_ANY_THROW((void)rounds->enforce(u"g"_s, std::nullopt));
  EXPECT_EQ(count("SELECT is_deleted FROM sessions WHERE id = 'paused'"), 1);
  EXPECT_EQ(count("SELECT is_deleted FROM sessions WHERE id = 'live'"), 0);
  // A cancelled notification could not be rolled back with the rows, so none may be cancelled when
  // the pause fails.
  EXPECT_TRUE(notifications.cancelled.isEmpty());
}

TEST_F(SessionCycleRoundServiceTest, OwnersOutsideTheRuleAreNeverCapped) {
  struct Case {
    const char* name;
    const char* sql;
  };
  const std::vector<Case> cases{
      {"monthly", "UPDATE student_groups SET payment_type = 'monthly' WHERE id = 'g'"},
      {"no cycle size", "UPDATE student_groups SET sessions_per_billing_cycle = NULL WHERE id = 'g'"},
      {"deleted", "UPDATE student_groups SET is_deleted = 1 WHERE id = 'g'"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    c().execute(k.sql);
    EXPECT_EQ(groupStatus(), std::nullopt);
    EXPECT_TRUE(rounds->enforce(u"g"_s, std::nullopt).isEmpty());
    c().execute("UPDATE student_groups SET payment_type = 'specific_sessions', sessions_per_billing_cycle = 4, "
                "is_deleted = 0 WHERE id = 'g'");
  }
  try {
    (void)rounds->enforce(u"g"_s, u"s1"_s);
    ADD_FAILURE() << "both owners accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Exactly one of groupId or studentId is required.");
  }
  EXPECT_THROW((void)rounds->status(std::nullopt, std::nullopt), std::invalid_argument);
}

/// Records the package step, with what the steps before it left behind.
class RecordingCycleReconciler final : public SessionCycleReconciler {
public:
  explicit RecordingCycleReconciler(std::function<void()> onCall) : onCall_(std::move(onCall)) {}
  int openNextPrepaidPackages(const QDateTime& at, const std::optional<QString>& groupId,
                              const std::optional<QString>& studentId) override {
    calls.push_back({at, groupId, studentId});
    onCall_();
    return 1;
  }
  bool activateJoinedGroupMemberIfPlanActive(const QString&, const QString&) override { return false; }
  struct Call {
    QDateTime at;
    std::optional<QString> groupId;
    std::optional<QString> studentId;
  };
  std::vector<Call> calls;

private:
  std::function<void()> onCall_;
};

class SessionCycleRenewalServiceTest : public SessionCycleRoundServiceTest {};

TEST_F(SessionCycleRenewalServiceTest, RenewsThenMaterialisesThenOpensPackages) {
  // A count is never negative, so -1 would show that the callback did not run.
  qint64 liveAtPackageStep = -1;
  std::optional<QDateTime> startAtPackageStep;
  RecordingCycleReconciler reconciler([&] {
    liveAtPackageStep = count("SELECT COUNT(*) FROM sessions WHERE is_deleted = 0");
    startAtPackageStep = roundStart();
  });
  SessionCycleRenewalService renewal({rounds.get(), engine.get(), &reconciler, clock.fn()});
  // Two owners are refused before any step runs: no package call is made and the start stays at 1
  // March.
  EXPECT_THROW(renewal.renew(u"g"_s, u"s1"_s), std::invalid_argument);
  EXPECT_TRUE(reconciler.calls.empty());
  EXPECT_EQ(roundStart(), at(2025, 3, 1));

  renewal.renew(u"g"_s, std::nullopt);
  ASSERT_EQ(reconciler.calls.size(), 1u);
  EXPECT_EQ(reconciler.calls[0].at, clock.now());
  EXPECT_EQ(reconciler.calls[0].groupId, std::optional(u"g"_s));
  EXPECT_EQ(reconciler.calls[0].studentId, std::nullopt);
  // The round started now before the lessons of the horizon were made, and
  // the new ones past the fourth were paused at once.
  EXPECT_EQ(startAtPackageStep, clock.now());
  // Of the nine Tuesdays from 4 March to 29 April, four stay live and five are paused. Seeing four
  // at the package step shows that materialising and pausing were both done by then.
  EXPECT_EQ(liveAtPackageStep, 4);
  EXPECT_EQ(pausedCount(), 5);
}

}  // namespace
}  // namespace quorvi::testing
