/*
 * Holds the fixed starting rows of an account database and the functions that write them. The
 * lists are built once and shared, and each writer chooses how to meet existing rows: currencies
 * are overwritten, the teacher is left alone, and follow-up fields are added where their key is
 * absent.
 */
#include "core/database/migration/seed_data.h"

#include "core/database/database_connection.h"
#include "core/database/tables/core_tables.h"
#include "core/database/tables/finance_tables.h"

#include <QSet>
#include <QUuid>

namespace quorvi {

using namespace Qt::Literals::StringLiterals;

const std::vector<SeedCurrency>& defaultCurrencies() {
  // Flags are the two regional-indicator characters of the country code.
  static const std::vector<SeedCurrency> currencies{
      {u"EGP"_s, u"جنيه مصري"_s, u"ج"_s, u"\U0001F1EA\U0001F1EC"_s},
      {u"USD"_s, u"دولار أمريكي"_s, u"$"_s, u"\U0001F1FA\U0001F1F8"_s},
      {u"SAR"_s, u"ريال سعودي"_s, u"ر"_s, u"\U0001F1F8\U0001F1E6"_s},
      {u"EUR"_s, u"يورو"_s, u"€"_s, u"\U0001F1EA\U0001F1FA"_s},
      {u"AED"_s, u"درهم إماراتي"_s, u"د"_s, u"\U0001F1E6\U0001F1EA"_s},
      {u"KWD"_s, u"دينار كويتي"_s, u"د.ك"_s, u"\U0001F1F0\U0001F1FC"_s},
      {u"GBP"_s, u"جنيه إسترليني"_s, u"£"_s, u"\U0001F1EC\U0001F1E7"_s},
  };
  return currencies;
}

// Opens no transaction itself, so a failure part-way keeps the earlier currencies unless the
// caller wraps the call, as createSchema does.
void insertDefaultCurrencies(DatabaseConnection& db) {
  for (const SeedCurrency& c : defaultCurrencies()) {
    db.insertOnConflictUpdate(CurrenciesTable::instance(), CurrenciesCompanion::insert(c.code, c.name, c.symbol, c.flag));
  }
}

QString defaultTeacherId() { return u"1"_s; }
QString defaultTeacherName() { return u"المعلم"_s; }

void insertDefaultTeacher(DatabaseConnection& db) {
  TeachersCompanion teacher = TeachersCompanion::insert(defaultTeacherName());
  teacher.id = defaultTeacherId();
  // Ignoring the conflict lets both the creation and the opening steps call this without first
  // checking for the row.
  db.insert(TeachersTable::instance(), teacher, InsertMode::insertOrIgnore);
}

// The order matters: the index is stored as sort_order, so "homework" gets 2. Putting a new field
// in the middle shifts the numbers for later inserts but not those of rows already stored, so the
// two could then share a position.
const std::vector<BuiltInFollowUpField>& builtInFollowUpFields() {
  static const std::vector<BuiltInFollowUpField> fields{
      {u"attendance"_s, u"canonicalAttendance"_s, u"select"_s, true, u"الحضور"_s},
      {u"memorization"_s, u"followUpColumn"_s, u"select"_s, true, u"الحفظ"_s},
      {u"homework"_s, u"followUpColumn"_s, u"select"_s, true, u"الواجب"_s},
      {u"interaction"_s, u"followUpColumn"_s, u"select"_s, true, u"التفاعل"_s},
      {u"exams"_s, u"canonicalExams"_s, u"select"_s, true, u"الامتحانات"_s},
      {u"teacher_note"_s, u"followUpColumn"_s, u"text"_s, true, u"ملاحظة المعلم"_s},
      {u"monthly_dues"_s, u"canonicalMonthlyDues"_s, u"text"_s, false, u"المستحقات الشهرية"_s},
  };
  return fields;
}

void ensureBuiltInFollowUpFieldsSeeded(DatabaseConnection& db) {
  QSet<QString> present;
  for (const SqlRow& row : db.query("SELECT key FROM follow_up_field_definitions")) {
    present.insert(row.value(u"key").toText());
  }
  const auto& fields = builtInFollowUpFields();
  for (size_t position = 0; position < fields.size(); ++position) {
    const BuiltInFollowUpField& f = fields[position];
    // Skipped fields still advance the position. If just "exams" is missing, it is inserted with
    // sort_order 4, its usual place, and not 0.
    if (present.contains(f.key)) continue;
    // enabled, is_archived, options_json and the times take their defaults.
    db.execute(
        "INSERT INTO follow_up_field_definitions "
        "(id, key, source, value_type, name, is_built_in, sort_order, include_in_report) "
        "VALUES (?, ?, ?, ?, ?, 1, ?, ?)",
        {QUuid::createUuid().toString(QUuid::WithoutBraces), f.key, f.source, f.valueType, f.name,
         static_cast<qint64>(position), f.includeInReport});
  }
}

}  // namespace quorvi
