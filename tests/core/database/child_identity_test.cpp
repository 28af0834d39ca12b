// Vectors computed with Python's uuid.uuid5(uuid.NAMESPACE_URL, name).
#include "core/database/identity/exam_child_identity.h"
#include "core/database/identity/session_child_identity.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Compares ids built from parent ids with version 5 UUIDs worked out outside this code, so a
// change to a prefix, the separator or the text encoding shows up as a changed id. The first test
// feeds a table of labelled calls through one comparison loop, and the exam ids are compared
// directly. The last test needs no known values: it checks the shape of the ids and that different
// inputs keep them apart.
struct Vector {
  const char* function;
  QString id;
  const char* expected;
};

TEST(SessionChildIdentityTest, MatchesIndependentlyComputedVectors) {
  const QString s1 = u"s1"_s;
  const QString st1 = u"st1"_s;
  const Vector vectors[] = {
      // "quorvi.attendance:s1:st1"
      {"attendanceId", SessionChildIdentity::attendanceId(s1, st1), "8d2d261c-6766-586f-8586-4d4a82d8e5bc"},
      // "quorvi.attendance:st1:s1": swapped parents, another id
      {"attendanceId swapped", SessionChildIdentity::attendanceId(st1, s1), "91b60664-48a5-57f4-b1f0-d76564dc8b74"},
      // "quorvi.roster:s1:st1"
      {"rosterId", SessionChildIdentity::rosterId(s1, st1), "dc731271-9013-5f94-8fac-8b7dc6a1f1b8"},
      // "quorvi.followup:s1:st1"
      {"followUpId", SessionChildIdentity::followUpId(s1, st1), "f836b260-e413-572d-b6bd-16cea8438e2f"},
      // "quorvi.attendance::": empty parents are accepted
      {"attendanceId empty", SessionChildIdentity::attendanceId({}, {}), "3c232448-8b7b-5fa2-9dcf-40de95699788"},
      // "quorvi.attendance:جلسة:طالب": non-ASCII parents enter as UTF-8
      {"attendanceId arabic", SessionChildIdentity::attendanceId(u"جلسة"_s, u"طالب"_s),
       "d4a99492-56e9-5155-a26b-46a0fa0c33e1"},
      // "quorvi.roster:0b6f1e2c-4b1a-4c8e-9d51-2f7a3c9e8d10:7d3c2b1a-9f8e-4d6c-b5a4-3e2f1d0c9b8a"
      {"rosterId uuids",
       SessionChildIdentity::rosterId(u"0b6f1e2c-4b1a-4c8e-9d51-2f7a3c9e8d10"_s, u"7d3c2b1a-9f8e-4d6c-b5a4-3e2f1d0c9b8a"_s),
       "85d93af6-8613-5874-84fa-f1471263d90d"},
  };
  // EXPECT keeps the loop going after a mismatch, so one run reports every differing vector, named
  // by its label.
  for (const auto& v : vectors) EXPECT_EQ(v.id, QString::fromLatin1(v.expected)) << v.function;
  // Two calls with the same parents must agree, because the id depends on the names alone and not
  // on time or chance.
  EXPECT_EQ(SessionChildIdentity::attendanceId(s1, st1), SessionChildIdentity::attendanceId(s1, st1));
}

TEST(ExamChildIdentityTest, MatchesIndependentlyComputedVectors) {
  // "quorvi.exam:s1", "quorvi.exam:", "quorvi.examscore:e1:st1"
  EXPECT_EQ(ExamChildIdentity::examId(u"s1"_s), u"f484cd6c-afcd-5ef4-aef1-7f2c054a67b1"_s);
  EXPECT_EQ(ExamChildIdentity::examId({}), u"c26e657c-5a45-54d4-8a93-f6ac2d7f9baa"_s);
  EXPECT_EQ(ExamChildIdentity::examScoreId(u"e1"_s, u"st1"_s), u"3951eec5-bc87-5d08-959a-200311a7d091"_s);
}

TEST(SessionChildIdentityTest, IdsAreCanonicalVersionFiveAndPrefixesNeverCollide) {
  // The fixed 5 opening the third block is the UUID version, and 8, 9, a or b opening the fourth
  // is the RFC variant. Upper-case hex digits or surrounding braces would fail the match.
  const QRegularExpression canonical(u"^[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_s);
  const QString ids[] = {
      SessionChildIdentity::attendanceId(u"S"_s, u"T"_s), SessionChildIdentity::rosterId(u"S"_s, u"T"_s),
      SessionChildIdentity::followUpId(u"S"_s, u"T"_s), ExamChildIdentity::examId(u"S"_s),
      ExamChildIdentity::examScoreId(u"S"_s, u"T"_s)};
  for (const auto& id : ids) EXPECT_TRUE(canonical.match(id).hasMatch()) << id.toStdString();
  // A set drops duplicates, so size 5 means that five ids made from the same S and T all differ.
  // Only the prefix separates the attendance, roster and follow-up ids here.
  EXPECT_EQ(QSet<QString>(std::begin(ids), std::end(ids)).size(), 5);
  // Parents are joined as given: case and blanks matter.
  EXPECT_NE(SessionChildIdentity::attendanceId(u"S"_s, u"T"_s), SessionChildIdentity::attendanceId(u"s"_s, u"T"_s));
  // The trailing blank in "S " must reach the hash; trimming the parent first would make both ids
  // equal.
  EXPECT_NE(SessionChildIdentity::attendanceId(u"S"_s, u"T"_s), SessionChildIdentity::attendanceId(u"S "_s, u"T"_s));
}

}  // namespace
}  // namespace quorvi
