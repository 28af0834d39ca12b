/*
 * Reads groups, students, exams, results and the teacher's details from the database to prefill a
 * certificate. Group sizes and the students of one group rest on the same membership query, so the
 * two agree on who belongs where. Exam ranks are computed here from the scores. Values that may be
 * absent stay empty optionals. Nothing is written or cached: each call queries again, and
 * exceptions pass through to the caller.
 */
#include "features/certificates/data/services/certificate_autofill_service.h"

#include "core/database/app_database.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/database_connection.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

// Keeps SQL NULL apart from empty text: NULL gives no value, while an empty string is passed on as
// it is.
std::optional<QString> certAutofillText(const SqlRow& row, QStringView name) {
  const SqlValue v = row.value(name);
  if (v.isNull()) return std::nullopt;
  return v.toText();
}

// A student's groups: the groups where the student has an open membership;
// a student with no membership at all keeps the group of its own row. (The
// uncorrelated NOT IN is read once; memberships have no index by student.)
constexpr const char* kCertificateMembershipSql =
    "SELECT gm.student_id AS student_id, gm.group_id AS group_id FROM group_members gm "
    "WHERE gm.left_at IS NULL "
    "UNION "
    "SELECT s.id, s.group_id FROM students s WHERE s.group_id IS NOT NULL "
    "AND s.id NOT IN (SELECT m.student_id FROM group_members m)";

}  // namespace

CertificateAutofillService::CertificateAutofillService(AppDatabase& database) : database_(database) {}

// Counts the students of each group that is not deleted. A student with an open membership in A
// and a closed one in B counts in A only. One without any membership counts in the group of its
// own row, and one whose memberships are all closed counts nowhere.
std::vector<CertificateGroupOption> CertificateAutofillService::loadGroups() const {
  DatabaseConnection& c = database_.connection();
  // UNION drops duplicate pairs, so two open memberships in the same group count once. The LEFT
  // JOINs keep groups without a subject or students, and COALESCE turns the missing count into 0.
  const std::vector<SqlRow> rows = c.query(
      u"SELECT g.id, g.name, g.grade, sub.name AS subject_name, COALESCE(cnt.n, 0) AS student_count "
      "FROM student_groups g LEFT JOIN subjects sub ON sub.id = g.subject_id "
      "LEFT JOIN (SELECT mem.group_id AS group_id, COUNT(*) AS n FROM (%1) mem "
      "  JOIN students st ON st.id = mem.student_id AND st.is_deleted = 0 GROUP BY mem.group_id) cnt "
      "  ON cnt.group_id = g.id "
      "WHERE g.is_deleted = 0"_s.arg(QString::fromLatin1(kCertificateMembershipSql)));
  std::vector<CertificateGroupOption> out;
  out.reserve(rows.size());
  for (const SqlRow& r : rows) {
    out.push_back({r.value(u"id").toText(), r.value(u"name").toText(), int(r.value(u"student_count").toInt64()),
                   certAutofillText(r, u"grade"), certAutofillText(r, u"subject_name")});
  }
  // QString's operator< compares UTF-16 units and not by the rules of a language. std::sort is not
  // stable, so groups with equal names have no fixed order.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return out;
}

// With a group, lists its members by the membership query; without one, lists all students that
// are not deleted, each with the group of its own row.
std::vector<CertificateStudentOption> CertificateAutofillService::loadStudents(
    const std::optional<QString>& groupId) const {
  DatabaseConnection& c = database_.connection();
  std::vector<SqlRow> rows;
  if (groupId) {
    // Reports the group asked for, even when the student's own row names another. Grade and
    // subject come from the student first and from the group only when the student has none. The
    // constant fragment is inserted as text, while the group id is bound as a parameter.
    rows = c.query(u"SELECT s.id, s.name, mem.group_id AS group_id, g.name AS group_name, "
                   "COALESCE(s.grade, g.grade) AS grade, COALESCE(ss.name, gs.name) AS subject_name "
                   "FROM (%1) mem JOIN students s ON s.id = mem.student_id "
                   "LEFT JOIN student_groups g ON g.id = mem.group_id "
                   "LEFT JOIN subjects ss ON ss.id = s.subject_id LEFT JOIN subjects gs ON gs.id = g.subject_id "
                   "WHERE s.is_deleted = 0 AND mem.group_id = ?"_s.arg(QString::fromLatin1(kCertificateMembershipSql)),
                   {*groupId});
  } else {
    // Leaves memberships out on purpose of one row per student: joining them would repeat a
    // student who belongs to two groups.
    rows = c.query(
        "SELECT s.id, s.name, s.group_id AS group_id, g.name AS group_name, "
        "COALESCE(s.grade, g.grade) AS grade, COALESCE(ss.name, gs.name) AS subject_name "
        "FROM students s LEFT JOIN student_groups g ON g.id = s.group_id "
        "LEFT JOIN subjects ss ON ss.id = s.subject_id LEFT JOIN subjects gs ON gs.id = g.subject_id "
        "WHERE s.is_deleted = 0");
  }
  std::vector<CertificateStudentOption> out;
  out.reserve(rows.size());
  for (const SqlRow& r : rows) {
    out.push_back({r.value(u"id").toText(), r.value(u"name").toText(), certAutofillText(r, u"group_id"),
                   certAutofillText(r, u"group_name"), certAutofillText(r, u"grade"),
                   certAutofillText(r, u"subject_name")});
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return out;
}

// Newest exam first. The date column holds Unix seconds, converted for the option.
std::vector<CertificateExamOption> CertificateAutofillService::loadExams(const QString& groupId) const {
  const std::vector<SqlRow> rows = database_.connection().query(
      "SELECT id, name, date, max_score, group_id FROM exams WHERE group_id = ? AND is_deleted = 0 "
      "ORDER BY date DESC",
      {groupId});
  std::vector<CertificateExamOption> out;
  for (const SqlRow& r : rows) {
    out.push_back({r.value(u"id").toText(), r.value(u"name").toText(), fromUnixSeconds(r.value(u"date").toInt64()),
                   int(r.value(u"max_score").toInt64()), r.value(u"group_id").toText()});
  }
  return out;
}

// Works in two passes: the first ranks the students who have a score, the second builds a result
// for every student with a row, ranked or not.
std::map<QString, CertificateExamResult> CertificateAutofillService::loadExamResults(const QString& examId) const {
  const std::vector<SqlRow> rows = database_.connection().query(
      "SELECT student_id, score, is_absent FROM exam_scores WHERE exam_id = ? AND is_deleted = 0 ORDER BY rowid",
      {examId});
  struct Scored {
    QString studentId;
    double score;
  };
  std::vector<Scored> ranked;
  for (const SqlRow& r : rows) {
    // An absent student is left out of the ranking even if a score is stored. A score of 0 is a
    // real score and is ranked.
    if (!r.value(u"score").isNull() && r.value(u"is_absent").toInt64() == 0) {
      ranked.push_back({r.value(u"student_id").toText(), r.value(u"score").toDouble()});
    }
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
  std::map<QString, int> ranks;
  int previousRank = 0;
  for (size_t i = 0; i < ranked.size(); ++i) {
    // Equal scores share a rank, and the next lower score takes its position in the list: 90, 85,
    // 85, 70 give 1, 2, 2, 4. The test for the first index comes first because there is no earlier
    // element to compare with.
    const int rank = (i != 0 && ranked[i].score == ranked[i - 1].score) ? previousRank : int(i) + 1;
    ranks[ranked[i].studentId] = rank;
    previousRank = rank;
  }
  std::map<QString, CertificateExamResult> out;
  for (const SqlRow& r : rows) {
    const QString id = r.value(u"student_id").toText();
    const bool absent = r.value(u"is_absent").toInt64() != 0;
    CertificateExamResult result{id, absent, std::nullopt, std::nullopt};
    // A score stored for an absent student is dropped, in line with the ranking above.
    if (!absent && !r.value(u"score").isNull()) result.score = r.value(u"score").toDouble();
    // Students who were not ranked are not in the map and keep an empty rank.
    if (const auto it = ranks.find(id); it != ranks.end()) result.rank = it->second;
    out[id] = result;
  }
  return out;
}

// No teacher row and a blank name give the same answer, none, so callers need not test for empty
// text.
std::optional<QString> CertificateAutofillService::loadTeacherName() const {
  const std::optional<TeacherData> teacher = database_.teacherDao().getTeacher();
  if (!teacher) return std::nullopt;
  const QString name = teacher->name.trimmed();
  if (name.isEmpty()) return std::nullopt;
  return name;
}

std::optional<QString> CertificateAutofillService::loadCenterName() const {
  const std::optional<TeacherData> teacher = database_.teacherDao().getTeacher();
  // The centre name is optional in itself, so it is tested before it is read; a blank one counts
  // as none, as with the teacher's name.
  if (!teacher || !teacher->centerName) return std::nullopt;
  const QString name = teacher->centerName->trimmed();
  if (name.isEmpty()) return std::nullopt;
  return name;
}

}  // namespace quorvi
