/*
 * Checks how notification ids are derived, how the helper keeps the queue table and the platform's
 * pending list in step, and how a payload string becomes a target or a failure reason. The id
 * tests compare hashes with fixed numbers, since an id has to come out the same for the same key
 * and source. The database tests go through a rig that joins a real schema to a recording platform
 * and a set clock, so one call can be checked on both sides. The parser tests run a table of
 * payloads and compare one string per case.
 */
#include "features/notifications/data/lesson_notification_handler.h"
#include "features/notifications/domain/notification_payload_parser.h"
#include "features/notifications/domain/notification_setting_keys.h"

#include "../../core/database/schema_fixture.h"
#include "notification_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

using testing::cairo;
using testing::NotificationRig;
namespace keys = NotificationSettingKeys;

// Vectors computed apart from this code (a few lines of Python over the
// UTF-16 code units).
TEST(NotificationHelperTest, TextHashMatchesIndependentVectors) {
  struct Case {
    QString text;
    std::uint32_t hash;
  };
  const Case cases[] = {
      {u""_s, 1},
      {u"a"_s, 170824770},
      {u"lesson.started:s-1"_s, 4256737},
      {u"lesson.before_5min:s-1"_s, 85471416},
      {u"lesson.unrecorded:s-1"_s, 977688783},
      {u"lesson.today_first"_s, 17347694},
      {u"reports.parent_weekly_reminder"_s, 787567028},
      {u"student.long_absence.st1:514073531"_s, 675393372},
      {u"st1"_s, 514073531},
      {u"حصة 😀"_s, 154930041},
  };
  for (const auto& c : cases) EXPECT_EQ(notificationTextHash(c.text), c.hash) << c.text.toStdString();
}

TEST(NotificationHelperTest, StableIdsJoinKeyAndSource) {
  // The hashed text is the key, a colon and the source, so this id equals the vector for
  // "lesson.started:s-1".
  EXPECT_EQ(NotificationHelper::stableId(keys::kLessonStarted, u"s-1"_s), 4256737);
  // A numeric source is itself a hash here: "st1" hashes to 514073531, and
  // "student.long_absence.st1:514073531" then hashes to 675393372.
  EXPECT_EQ(NotificationHelper::stableId(keys::kStudentLongAbsence + u".st1"_s, qint64(514073531)), 675393372);
  // A fixed id hashes the key alone, with no colon or source, so a daily notice keeps one id from
  // day to day.
  EXPECT_EQ(NotificationHelper::fixedId(keys::kLessonTodayFirst), 17347694);
  // The set folds equal ids together, so a size of 3 shows that three notices for the same lesson
  // do not replace one another.
  const QSet<int> ids{NotificationHelper::stableId(keys::kLessonBefore5Min, u"s-1"_s),
                      NotificationHelper::stableId(keys::kLessonStarted, u"s-1"_s),
                      NotificationHelper::stableId(keys::kLessonUnrecorded, u"s-1"_s)};
  EXPECT_EQ(ids.size(), 3);
}

class NotificationHelperDbTest : public testing::SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    db = open();
  }
  std::unique_ptr<AppDatabase> db;
};

// The comparison with the clock is strict. Row 1 is due at 09:59 and moves to the history as
// "fired", while row 2 is due at 10:00, the rig's now, and keeps its "scheduled" status.
TEST_F(NotificationHelperDbTest, ReconcileMovesOnlyRowsBeforeNow) {
  const QDateTime now = cairo(2025, 4, 20, 10, 0);
  NotificationRig rig(*db, now);
  rig.ready();
  NotificationHelper helper = rig.makeHelper();
  helper.schedule(1, keys::kLessonStarted, u"lesson"_s, u"high"_s, now.addSecs(-60), u"t1"_s, u"b1"_s, u"{}"_s, 9,
                  true, true);
  helper.schedule(2, keys::kLessonStarted, u"lesson"_s, u"high"_s, now, u"t2"_s, u"b2"_s, u"{}"_s, 9, true, true);
  helper.reconcileFiredNotifications();
  const auto history = rig.dao.getHistory();
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].title, u"t1"_s);
  // The history takes the time the notice was due, 09:59, not the time of the reconcile.
  EXPECT_EQ(history[0].firedAt, now.addSecs(-60));
  EXPECT_EQ(history[0].sourceId, 9);
  EXPECT_EQ(rig.dao.getQueueEntryById(1)->status, u"fired"_s);
  // Due exactly now: it stays.
  EXPECT_EQ(rig.dao.getQueueEntryById(2)->status, u"scheduled"_s);
}

TEST_F(NotificationHelperDbTest, UninitialisedSchedulerStillWritesRowsWithPayload) {
  NotificationRig rig(*db, cairo(2025, 4, 20, 10, 0));
  // Only the time zone is set up and rig.ready() is left out, so the helper can work out times
  // while the scheduler stays uninitialised. The queue row must still be written, with its
  // payload, although nothing reaches the platform.
  rig.timezone.init();
  NotificationHelper helper = rig.makeHelper();
  helper.schedule(7, keys::kLessonStarted, u"lesson"_s, u"high"_s, rig.clock.now().addSecs(600), u"t"_s, u"b"_s,
                  u"p"_s, 9, true, true);
  EXPECT_TRUE(rig.platform->pendingList.isEmpty());
  EXPECT_EQ(rig.dao.getQueueEntryById(7)->payloadJson, u"p"_s);
  helper.showInstant(u"k"_s, u"high"_s, 1, u"t"_s, u"b"_s, u"p"_s);
  rig.scheduler.cancelAll();
  EXPECT_TRUE(rig.platform->shown.isEmpty());
  // Even cancelAll stops at the uninitialised scheduler and is not passed on.
  EXPECT_EQ(rig.platform->cancelAllCalls, 0);
}

TEST_F(NotificationHelperDbTest, SoundFollowsTheGlobalRowAndSwitchOffDeletesRows) {
  NotificationRig rig(*db, cairo(2025, 4, 20, 10, 0));
  rig.ready();
  NotificationHelper helper = rig.makeHelper();
  helper.showInstant(u"k"_s, u"high"_s, 1, u"t"_s, u"b"_s, u"p"_s);
  // No global row exists yet, and a missing row means sound on.
  EXPECT_TRUE(rig.platform->shown.back().sound);
  NotificationSettingsCompanion quiet = NotificationSettingsCompanion::insert(keys::kGlobal);
  quiet.soundEnabled = false;
  // The same helper is used before and after this write, so the setting has to be read at each
  // showing and not kept from construction.
  rig.dao.upsertSetting(quiet);
  helper.showInstant(u"k"_s, u"critical"_s, 1, u"t"_s, u"b"_s, u"p"_s);
  EXPECT_FALSE(rig.platform->shown.back().sound);
  EXPECT_EQ(rig.platform->shown.back().urgency, LocalNotificationUrgency::critical);

  // Two keys are due at the same time, so what the first cancel removes can depend on the key
  // alone.
  const QDateTime later = rig.clock.now().addSecs(3600);
  helper.schedule(11, keys::kLessonStarted, u"lesson"_s, u"high"_s, later, u"t"_s, u"b"_s, u"p"_s, 9, true, true);
  helper.schedule(12, keys::kLessonTodayFirst, u"summary"_s, u"medium"_s, later, u"t"_s, u"b"_s, u"p"_s, 0, true,
                  true);
  helper.cancelScheduledForKey(keys::kLessonStarted);
  // The row is deleted rather than given another status, so looking it up finds nothing.
  EXPECT_FALSE(rig.dao.getQueueEntryById(11));
  EXPECT_FALSE(rig.platform->pendingById(11));
  EXPECT_TRUE(rig.platform->pendingById(12));
  // The global key stands for all keys: it removes row 12 too, though that row was scheduled under
  // another key.
  helper.cancelScheduledForKey(keys::kGlobal);
  EXPECT_TRUE(rig.dao.getScheduledNotifications().empty());
  EXPECT_TRUE(rig.platform->pendingList.isEmpty());
}

TEST(NotificationPayloadParserTest, ReadsEveryShapeOrSaysWhyNot) {
  const QString longId(128, u'a');
  // The prefix has 14 characters, so the URL has 2054. Its scheme and host are ones the parser
  // accepts in "external ok", which leaves the length as the reason for unsafe_url.
  const QString longUrl = u"https://wa.me/"_s + QString(2040, u'1');
  struct Case {
    const char* name;
    QString payload;
    // The id of the pressed button, or empty for a press on the notice itself. "b3" is looked up
    // in the payload's buttons, while "b10" does not count as a button id and the payload's own
    // target is used.
    std::optional<QString> action;
    QString expected;  // the target's text, or the failure reason
  };
  // Near pairs mark the limits: version 0 passes and 2 does not, a version given as text counts as
  // missing, and an id of 128 characters passes where 129 fails. A blank id is missing_id but a
  // number is invalid_id. Buttons may come as a list or as a string holding JSON. An external
  // target prints its host only.
  const Case cases[] = {
      {"session", u"{\"v\":1,\"target\":\"session\",\"id\":\"s-1\"}"_s, {}, u"NotificationTarget(session, id: s-1)"_s},
      {"no version", u"{\"target\":\"session\",\"id\":\"s-1\"}"_s, {}, u"missing_version"_s},
      {"version 2", u"{\"v\":2,\"target\":\"home\"}"_s, {}, u"unsupported_version"_s},
      {"version 0", u"{\"v\":0,\"target\":\"home\"}"_s, {}, u"NotificationTarget(home)"_s},
      {"text version", u"{\"v\":\"1\",\"target\":\"home\"}"_s, {}, u"missing_version"_s},
      {"unknown type", u"{\"v\":1,\"target\":\"moon\"}"_s, {}, u"unknown_type"_s},
      {"id of 128", u"{\"v\":1,\"target\":\"student\",\"id\":\""_s + longId + u"\"}"_s, {},
       u"NotificationTarget(student, id: "_s + longId + u")"_s},
      {"id of 129", u"{\"v\":1,\"target\":\"student\",\"id\":\""_s + longId + u"a\"}"_s, {}, u"invalid_id"_s},
      {"id with space", u"{\"v\":1,\"target\":\"group\",\"id\":\"a b\"}"_s, {}, u"invalid_id"_s},
      {"id with slash", u"{\"v\":1,\"target\":\"group\",\"id\":\"a/b\"}"_s, {}, u"invalid_id"_s},
      {"blank id", u"{\"v\":1,\"target\":\"group\",\"id\":\"  \"}"_s, {}, u"missing_id"_s},
      {"number id", u"{\"v\":1,\"target\":\"group\",\"id\":5}"_s, {}, u"invalid_id"_s},
      {"no id", u"{\"v\":1,\"target\":\"session\"}"_s, {}, u"missing_id"_s},
      {"home ignores id", u"{\"v\":1,\"target\":\"home\",\"id\":\"x\"}"_s, {}, u"NotificationTarget(home)"_s},
      {"external ok", u"{\"v\":1,\"target\":\"external\",\"url\":\"https://wa.me/2010?text=hi\"}"_s, {},
       u"NotificationTarget(external, url: wa.me)"_s},
      {"external http", u"{\"v\":1,\"target\":\"external\",\"url\":\"http://wa.me/1\"}"_s, {}, u"unsafe_url"_s},
      {"external user", u"{\"v\":1,\"target\":\"external\",\"url\":\"https://u@wa.me/1\"}"_s, {}, u"unsafe_url"_s},
      {"external host", u"{\"v\":1,\"target\":\"external\",\"url\":\"https://evil.example/1\"}"_s, {},
       u"unsafe_url"_s},
      {"external long", u"{\"v\":1,\"target\":\"external\",\"url\":\""_s + longUrl + u"\"}"_s, {}, u"unsafe_url"_s},
      {"external no url", u"{\"v\":1,\"target\":\"external\"}"_s, {}, u"missing_url"_s},
      {"legacy", u"{\"type\":\"unrecorded_session\",\"sessionId\":\"s-1\"}"_s, {},
       u"NotificationTarget(unrecorded_session, id: s-1)"_s},
      {"payments", u"{\"action\":\"payments\"}"_s, {}, u"NotificationTarget(finance)"_s},
      {"student value", u"{\"action\":\"student\",\"actionValue\":\"st1\"}"_s, {},
       u"NotificationTarget(student, id: st1)"_s},
      {"student list", u"{\"action\":\"student\"}"_s, {}, u"NotificationTarget(student)"_s},
      {"store", u"{\"action\":\"store\",\"actionUrl\":\"https://play.google.com/store\"}"_s, {},
       u"NotificationTarget(external, url: play.google.com)"_s},
      {"button route", u"{\"buttons\":\"[{\\\"id\\\":\\\"b3\\\",\\\"route\\\":\\\"reports\\\"}]\"}"_s, u"b3"_s,
       u"NotificationTarget(reports)"_s},
      {"button student", u"{\"buttons\":[{\"id\":\"b3\",\"route\":\"student\"}]}"_s, u"b3"_s, u"unknown_type"_s},
      {"button unknown", u"{\"buttons\":[{\"id\":\"b1\",\"route\":\"home\"}]}"_s, u"b3"_s, u"unknown_button"_s},
      {"button bad json", u"{\"buttons\":\"[{\"}"_s, u"b3"_s, u"invalid_buttons"_s},
      {"button not list", u"{\"buttons\":{\"id\":\"b3\"}}"_s, u"b3"_s, u"invalid_buttons"_s},
      {"b10 is no button", u"{\"v\":1,\"target\":\"home\"}"_s, u"b10"_s, u"NotificationTarget(home)"_s},
      {"nothing known", u"{\"x\":1}"_s, {}, u"unknown_format"_s},
      {"not json", u"session"_s, {}, u"unknown_format"_s},
  };
  for (const auto& c : cases) {
    const auto result = NotificationPayloadParser::parsePayload(c.payload, c.action);
    // Success and failure share one column: a parsed target is compared by its text, a failed one
    // by its reason.
    EXPECT_EQ(result.ok() ? result.target().toString() : result.reason(), c.expected) << c.name;
  }
}

TEST(NotificationPayloadParserTest, PayloadsAreCompactInMemberOrder) {
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ((NotificationTarget{NotificationTargetType::session, u"s-1"_s}.toPayload()),
            u"{\"v\":1,\"target\":\"session\",\"id\":\"s-1\"}"_s);
  // A target without an id leaves the member out instead of writing it empty.
  EXPECT_EQ(NotificationTarget{NotificationTargetType::home}.toPayload(), u"{\"v\":1,\"target\":\"home\"}"_s);
  // The legacy payload goes through the encoder: quotes add no member.
  EXPECT_EQ(legacyUnrecordedPayload(u"s\",\"x\":\"1"_s),
            u"{\"type\":\"unrecorded_session\",\"sessionId\":\"s\\\",\\\"x\\\":\\\"1\"}"_s);
  // Decoding gives back the whole odd string as one id, and its quotes and commas then fail the id
  // check.
  const auto parsed = NotificationPayloadParser::parsePayload(legacyUnrecordedPayload(u"s\",\"x\":\"1"_s));
  EXPECT_EQ(parsed.reason(), u"invalid_id"_s);
}

}  // namespace
}  // namespace quorvi
