// The field settings over a real account database: the order a list view's
// move gives, writes that fail, new and archived custom fields, and the
// monthly dues field seeded out of the report.
#include "features/daily_followup/presentation/bloc/follow_up_field_settings_cubit.h"

#include "core/database/daos/follow_up_field_dao.h"
#include "features/daily_followup/presentation/widgets/follow_up_field_list.h"

#include "../../core/database/schema_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// Gives each test its own database and a cubit that has already loaded once, so a test body starts
// from the seeded list with two statuses recorded.
class FollowUpFieldSettingsCubitTest : public SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    db = open();
    cubit = std::make_unique<FollowUpFieldSettingsCubit>(*db);
    // The listener is attached before the first load, otherwise the loading status would be
    // missed.
    subscription = cubit->listen([this](const FollowUpFieldSettingsState& s) { statuses.push_back(s.status); });
    cubit->load();
  }
  void TearDown() override {
    cubit->close();
    SchemaFixture::TearDown();
  }
  DatabaseConnection& c() { return db->connection(); }
  QStringList keys() const {
    QStringList k;
    for (const FollowUpFieldConfig& f : cubit->state().fields) k << f.key;
    return k;
  }
  // Reads the table directly, past the cubit, so a test can compare what was saved with what the
  // state shows. Archived rows are left out, as they are from the cubit's list.
  QStringList storedKeys() {
    QStringList k;
    for (const SqlRow& r : c().query("SELECT key FROM follow_up_field_definitions WHERE is_archived = 0 "
                                     "ORDER BY sort_order"))
      k << r.at(0).toText();
    return k;
  }
  const FollowUpFieldConfig& field(const QString& key) const {
    for (const FollowUpFieldConfig& f : cubit->state().fields)
      if (f.key == key) return f;
    // An unknown key throws, which fails the running test, so callers can use the result without
    // checking it.
    throw std::runtime_error("no field " + key.toStdString());
  }
  // Makes later updates and inserts on the definitions table fail while reads keep working, so a
  // test can still load afterwards. SQLite triggers watch one kind of statement each, hence two of
  // them; ABORT undoes whatever the refused statement had changed.
  void failWritesOfDefinitions() {
    c().execute("CREATE TRIGGER refuse_definitions BEFORE UPDATE ON follow_up_field_definitions "
                "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    c().execute("CREATE TRIGGER refuse_new_definitions BEFORE INSERT ON follow_up_field_definitions "
                "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
  }

  // Members are destroyed in reverse order, so the cubit goes before the database it was built on.
  std::unique_ptr<AppDatabase> db;
  std::unique_ptr<FollowUpFieldSettingsCubit> cubit;
  Subscription subscription;
  std::vector<FollowUpFieldSettingsStatus> statuses;
  // Listed in seeded order, which makes the positions 0 to 6 and puts the first custom field at 7.
  const QStringList builtIns{u"attendance"_s,  u"memorization"_s, u"homework"_s,    u"interaction"_s,
                             u"exams"_s,       u"teacher_note"_s, u"monthly_dues"_s};
};

TEST_F(FollowUpFieldSettingsCubitTest, LoadsTheSeededFieldsInOrder) {
  // Exactly two entries also shows that subscribing does not itself report the current state.
  EXPECT_EQ(statuses, (std::vector{FollowUpFieldSettingsStatus::loading, FollowUpFieldSettingsStatus::ready}));
  EXPECT_EQ(keys(), builtIns);
  EXPECT_EQ(cubit->state().error, std::nullopt);
}

// The list view reports a drop of the first row after the third as
// moveRow(0 → 3): the destination counts the rows before the moved one
// left. The field lands at position 2 and the stored orders follow.
TEST_F(FollowUpFieldSettingsCubitTest, MovingTheFirstOfThreeToTheEndStoresZeroOneTwo) {
  // Archiving four of the seven leaves attendance, memorization and homework. The SQL goes past
  // the cubit, so a load has to follow before its state shows the change.
  for (const char* key : {"interaction", "exams", "teacher_note", "monthly_dues"}) {
    c().execute("UPDATE follow_up_field_definitions SET is_archived = 1 WHERE key = ?", {QString::fromLatin1(key)});
  }
  cubit->load();
  ASSERT_EQ(keys(), (QStringList{u"attendance"_s, u"memorization"_s, u"homework"_s}));

  FollowUpFieldListModel model;
  FollowUpFieldListView view;
  view.setModel(&model);
  model.setFields(cubit->state().fields);
  // The move travels in a circle: the model calls reorder, the cubit emits a state, and the
  // listener below fills the model again from it. The rows checked later therefore come from the
  // cubit's order.
  model.setOnMove([this](int from, int to) { cubit->reorder(from, to); });
  cubit->listen(&view, [&model](const FollowUpFieldSettingsState& s) { model.setFields(s.fields); });

  ASSERT_TRUE(model.moveRow({}, 0, {}, 3));
  const QStringList moved{u"memorization"_s, u"homework"_s, u"attendance"_s};
  EXPECT_EQ(keys(), moved);
  QStringList shown;
  for (int row = 0; row < model.rowCount(); ++row) shown << model.field(row).key;
  EXPECT_EQ(shown, moved);
  const auto orders = c().query("SELECT key, sort_order FROM follow_up_field_definitions WHERE is_archived = 0 "
                                "ORDER BY sort_order");
  ASSERT_EQ(orders.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(orders[i].at(0).toText(), moved[i]);
    // The stored orders are numbered again from zero without gaps, matching the new positions.
    EXPECT_EQ(orders[i].at(1).toInt64(), i);
  }
  // Row 1 already sits directly before row 2, so moving it there changes nothing and moveRow
  // returns false.
  EXPECT_FALSE(model.moveRow({}, 1, {}, 2)) << "a drop just after itself is no move";
}

TEST_F(FollowUpFieldSettingsCubitTest, ReorderIndexesFollowTheListRule) {
  struct Case {
    int from;
    int to;
    // Moving down lands at to - 1, because taking the row out shifts the rest up: 0 to 7 ends at 6
    // and 2 to 4 at 3. Moving up lands at to itself, as with 4 to 1.
    int landsAt;
  };
  for (const Case& k : {Case{0, 7, 6}, Case{6, 0, 0}, Case{2, 4, 3}, Case{4, 1, 1}}) {
    cubit->load();
    // The cases share one database and each starts from the order the last one left, so the moved
    // key is looked up by position.
    const QString key = keys().at(k.from);
    ASSERT_TRUE(cubit->reorder(k.from, k.to));
    EXPECT_EQ(keys().indexOf(key), k.landsAt) << k.from << " -> " << k.to;
    EXPECT_EQ(storedKeys(), keys());
  }
  // With seven fields the highest destination is 7, meaning after the last row; 8 is refused, and
  // so is a negative start.
  EXPECT_FALSE(cubit->reorder(0, 8));
  EXPECT_FALSE(cubit->reorder(-1, 2));
}

TEST_F(FollowUpFieldSettingsCubitTest, AFailedWriteKeepsTheStateAndRunsNoReload) {
  const FollowUpFieldSettingsState before = cubit->state();
  failWritesOfDefinitions();
  // Drops the two statuses recorded during SetUp, so anything found later was emitted by the
  // failing calls.
  statuses.clear();
  EXPECT_FALSE(cubit->setEnabled(field(u"homework"_s).id, false));
  EXPECT_FALSE(cubit->setIncludeInReport(field(u"homework"_s).id, false));
  EXPECT_FALSE(cubit->addCustomField(u"Tajweed"_s, {}, FollowUpFieldValueType::text));
  EXPECT_EQ(cubit->state(), before);
  EXPECT_TRUE(statuses.empty()) << "no reload after a failed write";

  // A failed reorder shows the new order until the next load.
  EXPECT_FALSE(cubit->reorder(0, 2));
  // Moving 0 to 2 puts attendance at index 1 in the state, while the table keeps the old order
  // until the load below brings it back.
  EXPECT_EQ(keys().at(1), u"attendance"_s);
  EXPECT_EQ(storedKeys(), builtIns);
  cubit->load();
  EXPECT_EQ(keys(), builtIns);
}

TEST_F(FollowUpFieldSettingsCubitTest, AFailedLoadShowsTheErrorAndKeepsTheList) {
  // Renaming the table makes the read fail but keeps its rows, so naming it back is enough for the
  // next load to succeed.
  c().execute("ALTER TABLE follow_up_field_definitions RENAME TO hidden_definitions");
  cubit->load();
  EXPECT_EQ(cubit->state().status, FollowUpFieldSettingsStatus::failure);
  EXPECT_EQ(keys(), builtIns) << "the list shown before stays";
  ASSERT_TRUE(cubit->state().error.has_value());
  c().execute("ALTER TABLE hidden_definitions RENAME TO follow_up_field_definitions");
  cubit->load();
  EXPECT_EQ(cubit->state().status, FollowUpFieldSettingsStatus::ready);
  EXPECT_EQ(cubit->state().error, std::nullopt) << "a load clears the error";
}

TEST_F(FollowUpFieldSettingsCubitTest, TwoAddsTakeTheNextTwoPlacesAtTheEnd) {
  ASSERT_TRUE(cubit->addCustomField(u"Tajweed"_s, {{u"opt_1"_s, u"Good"_s}, {u"opt_2"_s, u"Needs work"_s}},
                                    FollowUpFieldValueType::select));
  ASSERT_TRUE(cubit->addCustomField(u"Reading"_s, {}, FollowUpFieldValueType::text));
  // A copy, because first and second are still used after updateCustomField has changed the state.
  const std::vector<FollowUpFieldConfig> fields = cubit->state().fields;
  ASSERT_EQ(fields.size(), 9u);
  const FollowUpFieldConfig first = fields[7];
  const FollowUpFieldConfig second = fields[8];
  EXPECT_EQ(first.name, u"Tajweed"_s);
  EXPECT_EQ(first.sortOrder, 7);
  EXPECT_EQ(second.name, u"Reading"_s);
  EXPECT_EQ(second.sortOrder, 8);
  for (const FollowUpFieldConfig* f : {&first, &second}) {
    EXPECT_TRUE(f->key.startsWith(u"custom_"_s)) << f->key.toStdString();
    // The prefix "custom_" takes 7 characters and leaves 8 for the part that tells keys apart.
    EXPECT_EQ(f->key.size(), 15);
    EXPECT_EQ(f->source, FollowUpFieldSource::customField);
    EXPECT_FALSE(f->isBuiltIn);
    EXPECT_TRUE(f->enabled);
    EXPECT_TRUE(f->includeInReport);
  }
  EXPECT_NE(first.key, second.key);
  EXPECT_EQ(first.valueType, FollowUpFieldValueType::select);
  EXPECT_EQ(first.options, (std::vector<FollowUpFieldOption>{{u"opt_1"_s, u"Good"_s}, {u"opt_2"_s, u"Needs work"_s}}));
  EXPECT_EQ(second.valueType, FollowUpFieldValueType::text);
  EXPECT_TRUE(second.options.empty());
  // An empty option list is stored as SQL NULL, not as an empty JSON array.
  EXPECT_EQ(c().scalar("SELECT options_json IS NULL FROM follow_up_field_definitions WHERE id = ?", {second.id})->toInt64(),
            1);

  // An update replaces the whole option list, so leaving out opt_1 removes it. The key stays the
  // same, which is why the field can still be found by it.
  ASSERT_TRUE(cubit->updateCustomField(first.id, u"Tajweed rules"_s, {{u"opt_2"_s, u"Needs work"_s}}));
  EXPECT_EQ(field(first.key).name, u"Tajweed rules"_s);
  EXPECT_EQ(field(first.key).options, (std::vector<FollowUpFieldOption>{{u"opt_2"_s, u"Needs work"_s}}));
}

TEST_F(FollowUpFieldSettingsCubitTest, AnArchivedFieldLeavesTheListAndKeepsItsValues) {
  ASSERT_TRUE(cubit->addCustomField(u"Tajweed"_s, {}, FollowUpFieldValueType::text));
  // New fields go to the end of the list, so the last one is the field just added.
  const FollowUpFieldConfig added = cubit->state().fields.back();
  // The stored value names a student and a session as well as the field, so those two rows are
  // created first.
  c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
  c().execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, status) VALUES ('L1', '1', 's1', ?, "
              "'attended')",
              {QDateTime(QDate(2026, 3, 4), QTime(17, 0))});
  c().execute("INSERT INTO follow_up_field_values (id, field_id, session_id, student_id, value) "
              "VALUES ('v1', ?, 'L1', 's1', 'clear')",
              {added.id});
  // Archiving keeps the definition row and sets its flag, and it also switches off enabled and
  // include_in_report. The value recorded under the field stays readable.
  ASSERT_TRUE(cubit->archiveCustomField(added.id));
  EXPECT_EQ(keys(), builtIns);
  const auto row = c().query("SELECT is_archived, enabled, include_in_report FROM follow_up_field_definitions "
                             "WHERE id = ?",
                             {added.id});
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(row[0].at(0).toInt64(), 1);
  EXPECT_EQ(row[0].at(1).toInt64(), 0);
  EXPECT_EQ(row[0].at(2).toInt64(), 0);
  EXPECT_EQ(c().scalar("SELECT value FROM follow_up_field_values WHERE id = 'v1'")->toText(), u"clear"_s);
}

TEST_F(FollowUpFieldSettingsCubitTest, MonthlyDuesStartOutOfTheReportUntilShown) {
  EXPECT_TRUE(field(u"monthly_dues"_s).enabled);
  EXPECT_FALSE(field(u"monthly_dues"_s).includeInReport);
  ASSERT_TRUE(cubit->setIncludeInReport(field(u"monthly_dues"_s).id, true));
  EXPECT_TRUE(field(u"monthly_dues"_s).includeInReport);
  // The two switches are independent: a disabled field can still have its report flag changed, as
  // the next call does.
  ASSERT_TRUE(cubit->setEnabled(field(u"monthly_dues"_s).id, false));
  EXPECT_FALSE(field(u"monthly_dues"_s).enabled);
  ASSERT_TRUE(cubit->setIncludeInReport(field(u"monthly_dues"_s).id, false));
  EXPECT_FALSE(field(u"monthly_dues"_s).includeInReport);
  EXPECT_EQ(c().scalar("SELECT include_in_report FROM follow_up_field_definitions WHERE key = 'monthly_dues'")->toInt64(),
            0);
}

TEST_F(FollowUpFieldSettingsCubitTest, AClosedHolderIgnoresLateChanges) {
  const FollowUpFieldSettingsState before = cubit->state();
  // TearDown closes the cubit again after this, so close has to accept a second call.
  cubit->close();
  cubit->load();
  // The state matches in full, so a load after closing does not even switch the status to loading.
  EXPECT_EQ(cubit->state(), before);
}

}  // namespace
}  // namespace quorvi::testing
