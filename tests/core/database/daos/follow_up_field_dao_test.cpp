/*
 * Exercises the follow-up field DAO against the lesson fixture's database: the field definitions
 * with their seeding, order and archiving, and the values stored per lesson and student. Tests
 * write through the DAO and read back through it or by direct SQL, so rows that its lists leave
 * out can still be inspected. The DAO takes its time from the fixture's clock, which a test moves
 * by hand when it checks timestamps. The options JSON helpers are static and are tested without
 * stored rows.
 */
#include "core/database/daos/follow_up_field_dao.h"

#include "core/database/daos/lesson_errors.h"
#include "core/database/database_exceptions.h"

#include "lesson_fixture.h"

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

class FollowUpFieldDaoTest : public LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    // With the fixture's clock in place, clock.set() in a test decides the timestamps of the
    // writes that follow.
    dao().setClock(clock.fn());
  }
  FollowUpFieldDao& dao() { return c().dao<FollowUpFieldDao>(); }
  // The result is dereferenced unchecked, so the statement must yield a value. It serves for a
  // COUNT(*) and for a single column such as sort_order.
  qint64 count(const char* sql) { return c().scalar(sql)->toInt64(); }
  QStringList activeKeys() {
    QStringList keys;
    for (const auto& d : dao().getActiveDefinitions()) keys << d.key;
    return keys;
  }
  // Reads the table itself, so it also finds archived fields, which activeKeys() leaves out. The
  // id must exist, because the result is dereferenced unchecked.
  FollowUpFieldDefinitionData byId(const QString& id) {
    return *c().selectFirst(FollowUpFieldDefinitionsTable::instance(),
                            "SELECT * FROM follow_up_field_definitions WHERE id = ?", {id});
  }
};

// Nothing in the test body has seeded yet when the first checks run: the seven rows are already
// there once SetUp() has finished.
TEST_F(FollowUpFieldDaoTest, TheOpeningSeedsTheSevenBuiltInsOnceAndKeepsTheirState) {
  const QStringList builtIns{u"attendance"_s, u"memorization"_s, u"homework"_s,    u"interaction"_s,
                             u"exams"_s,      u"teacher_note"_s, u"monthly_dues"_s};
  EXPECT_EQ(activeKeys(), builtIns);
  const auto defs = dao().getActiveDefinitions();
  for (size_t i = 0; i < defs.size(); ++i) {
    SCOPED_TRACE(defs[i].key.toStdString());
    EXPECT_EQ(defs[i].sortOrder, qint64(i));
    EXPECT_TRUE(defs[i].isBuiltIn && defs[i].enabled && !defs[i].isArchived);
    // Of the seven, monthly_dues alone starts outside the report.
    EXPECT_EQ(defs[i].includeInReport, defs[i].key != u"monthly_dues");
    EXPECT_EQ(defs[i].optionsJson, std::nullopt);
  }
  EXPECT_EQ(defs[0].name, u"الحضور"_s);

  dao().ensureBuiltInFieldsSeeded();
  EXPECT_EQ(count("SELECT COUNT(*) FROM follow_up_field_definitions"), 7);

  // Only the missing one comes back, at its own position; an archived or
  // disabled built-in keeps its state.
  const QString custom = dao().addCustomField(u"custom_0a1b2c3d"_s, u"السلوك"_s, {}, u"text"_s);
  c().execute("DELETE FROM follow_up_field_definitions WHERE key = 'monthly_dues'");
  // The ids come from the list read before the deletion: index 4 is exams, index 1 is
  // memorization.
  dao().archive(defs[4].id);
  dao().setEnabled(defs[1].id, false);
  dao().ensureBuiltInFieldsSeeded();
  // Seven built-ins and one custom field made 8, the deletion left 7, and seeding brought
  // monthly_dues back.
  EXPECT_EQ(count("SELECT COUNT(*) FROM follow_up_field_definitions"), 8);
  EXPECT_EQ(count("SELECT sort_order FROM follow_up_field_definitions WHERE key = 'monthly_dues'"), 6);
  // The custom field was added while 0 to 6 were taken, so it got 7. It must stay there when
  // monthly_dues returns to 6.
  EXPECT_EQ(byId(custom).sortOrder, 7);
  EXPECT_TRUE(byId(defs[4].id).isArchived);
  EXPECT_FALSE(activeKeys().contains(u"exams"_s));
  EXPECT_TRUE(activeKeys().contains(u"memorization"_s));  // disabled, still listed
}

TEST_F(FollowUpFieldDaoTest, CustomFieldsAreAddedEditedSwitchedArchivedAndOrdered) {
  // With the built-ins gone, the first custom field gets sort order 0 instead of following them.
  c().execute("DELETE FROM follow_up_field_definitions");
  const QString first = dao().addCustomField(u"custom_00000001"_s, u"Tajweed"_s, {}, u"text"_s);
  EXPECT_EQ(byId(first).sortOrder, 0);
  EXPECT_EQ(byId(first).optionsJson, std::nullopt);
  EXPECT_EQ(byId(first).source, u"customField"_s);
  EXPECT_FALSE(byId(first).isBuiltIn);

  // The highest sort order belongs to an archived field: the new one goes above it.
  c().execute("UPDATE follow_up_field_definitions SET sort_order = 9, is_archived = 1 WHERE id = ?", {first});
  const std::vector<FollowUpFieldOption> options{{u"opt_1"_s, u"ممتاز"_s}, {u"opt_2"_s, u"Good"_s}};
  const QString second = dao().addCustomField(u"custom_00000002"_s, u"Level"_s, options, u"select"_s);
  // The highest order in the table is 9, on an archived row, so the new field gets 9 + 1 = 10.
  // Looking at active fields only would find none and give 0.
  EXPECT_EQ(byId(second).sortOrder, 10);
  EXPECT_EQ(FollowUpFieldDao::parseOptions(byId(second).optionsJson), options);
  // The value type is checked on adding: text and select pass above, number is refused.
  EXPECT_THROW(dao().addCustomField(u"custom_x"_s, u"Bad"_s, {}, u"number"_s), LessonArgumentError);

  clock.set(at(2024, 3, 10, 13, 0));
  // The empty options list clears the stored options to null, while the value type stays as it
  // was. The result is the number of rows changed.
  EXPECT_EQ(dao().updateCustomField(second, u"Level 2"_s, {}), 1);
  EXPECT_EQ(byId(second).name, u"Level 2"_s);
  EXPECT_EQ(byId(second).optionsJson, std::nullopt);
  EXPECT_EQ(byId(second).valueType, u"select"_s);
  EXPECT_EQ(byId(second).updatedAt, at(2024, 3, 10, 13, 0));

  EXPECT_EQ(dao().setIncludeInReport(second, false), 1);
  EXPECT_FALSE(byId(second).includeInReport);
  // An unknown id is not an error: zero rows are changed.
  EXPECT_EQ(dao().setEnabled(u"nowhere"_s, true), 0);

  const QString third = dao().addCustomField(u"custom_00000003"_s, u"Third"_s, {}, u"text"_s);
  // Each listed field gets its index in the list: third goes from 11 to 0, second from 10 to 1.
  dao().reorder({third, second});
  EXPECT_EQ(byId(third).sortOrder, 0);
  EXPECT_EQ(byId(second).sortOrder, 1);
  EXPECT_EQ(byId(first).sortOrder, 9);  // not in the list: kept
  EXPECT_EQ(activeKeys(), (QStringList{u"custom_00000003"_s, u"custom_00000002"_s}));

  // Archiving sets more than its own flag: enabled and includeInReport turn false with it.
  EXPECT_EQ(dao().archive(third), 1);
  const auto archived = byId(third);
  EXPECT_TRUE(archived.isArchived);
  EXPECT_FALSE(archived.enabled);
  EXPECT_FALSE(archived.includeInReport);
  EXPECT_EQ(activeKeys(), QStringList{u"custom_00000002"_s});
}

TEST_F(FollowUpFieldDaoTest, OptionsJsonRoundTripsAndBadJsonIsReported) {
  const std::vector<FollowUpFieldOption> options{{u"opt_1"_s, u"ممتاز"_s}, {u"opt_2"_s, u"Needs \"work\""_s}};
  const QString json = FollowUpFieldDao::encodeOptions(options);
  // The exact text is compared, so value before label, no spaces and unescaped Arabic letters are
  // all part of the stored form.
  EXPECT_EQ(json, uR"([{"value":"opt_1","label":"ممتاز"},{"value":"opt_2","label":"Needs \"work\""}])"_s);
  EXPECT_EQ(FollowUpFieldDao::parseOptions(json), options);
  EXPECT_TRUE(FollowUpFieldDao::parseOptions(std::nullopt).empty());
  EXPECT_TRUE(FollowUpFieldDao::parseOptions(u""_s).empty());
  EXPECT_TRUE(FollowUpFieldDao::parseOptions(u"[]"_s).empty());

  // Text that is not JSON gives a format error. Valid JSON of the wrong shape, such as an object
  // instead of an array or a missing label, gives a type error.
  enum class Kind { format, type };
  const std::vector<std::pair<QString, Kind>> bad{
      {u"[{"_s, Kind::format},
      {u"not json"_s, Kind::format},
      {uR"({"value":"a","label":"b"})"_s, Kind::type},
      {uR"(["a"])"_s, Kind::type},
      {uR"([{"value":"a"}])"_s, Kind::type},
      {uR"([{"value":1,"label":"b"}])"_s, Kind::type},
  };
  for (const auto& [text, kind] : bad) {
    SCOPED_TRACE(text.toStdString());
    if (kind == Kind::format) EXPECT_THROW((void)FollowUpFieldDao::parseOptions(text), FollowUpOptionsFormatError);
    else EXPECT_THROW((void)FollowUpFieldDao::parseOptions(text), FollowUpOptionsTypeError);
  }
}

TEST_F(FollowUpFieldDaoTest, ValueWritesStampForwardKeepTheRowAndRollBackAsOne) {
  addLesson({.id = u"l"_s, .when = at(2024, 3, 10, 9), .student = u"s1"_s});
  const QString field = dao().addCustomField(u"custom_00000001"_s, u"Tajweed"_s, {}, u"text"_s);
  const QDateTime t0 = at(2024, 3, 10, 12, 0, 0);
  clock.set(t0);
  dao().upsertValuesBulk({{field, u"l"_s, u"s1"_s, u"good"_s}});
  const auto first = dao().getValuesForSession(u"l"_s).at(0);
  // 300 ms later is still the second 12:00:00, yet the row must end at 12:00:01: a rewrite is
  // stamped later than the time already stored, even when the clock has not reached the next
  // second.
  clock.set(t0.addMSecs(300));
  dao().upsertValuesBulk({{field, u"l"_s, u"s1"_s, std::nullopt}});
  const auto second = dao().getValuesForSession(u"l"_s).at(0);
  // The kept id and createdAt show that the row was updated, not replaced. The null value
  // overwrites "good" instead of being skipped.
  EXPECT_EQ(second.id, first.id);
  EXPECT_EQ(second.createdAt, t0);
  EXPECT_EQ(second.updatedAt, t0.addSecs(1));
  EXPECT_EQ(second.value, std::nullopt);

  // A failing element (a student with no row) undoes the whole batch.
  EXPECT_THROW(dao().upsertValuesBulk({{field, u"l"_s, u"s2"_s, u"x"_s}, {field, u"l"_s, u"ghost"_s, u"y"_s}}),
               SqliteException);
  // The element for s2 comes first and is valid by itself; a size of 2 would mean it had stayed
  // behind.
  EXPECT_EQ(dao().getValuesForSession(u"l"_s).size(), 1u);

  // Values of an archived field are still read; hiding them is the caller's task.
  dao().archive(field);
  EXPECT_EQ(dao().getValuesForSession(u"l"_s).size(), 1u);
  c().execute("UPDATE follow_up_field_values SET is_deleted = 1");
  EXPECT_TRUE(dao().getValuesForSession(u"l"_s).empty());
}

}  // namespace
}  // namespace quorvi::testing
