/*
 * Checks how certificates, their settings and their reason presets are stored, and which asset ids
 * lead to a file path. The tests build rows with cert(), change the fields a case is about, write
 * them through the DAO and read them back through its queries, its history stream or raw SQL. The
 * DAO takes its time from the fixture's clock, which lets written timestamps be compared exactly.
 * Stream results are looked at after Qt's event loop has been pumped.
 */
#include "core/database/daos/certificates_dao.h"

#include "core/database/daos/certificate_asset_id.h"
#include "core/database/database_exceptions.h"

#include "core_dao_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Whole seconds since the epoch, so a time can be checked against the raw column too: 1700000000
// is the number the soft delete test reads there.
QDateTime certAt(qint64 secs) { return QDateTime::fromSecsSinceEpoch(secs); }

// Both names have the form isCertificateAssetId accepts, 64 lower case hex digits and a known
// extension; otherwise getReferencedAssetIds would leave them out.
const QString kLogo = QString(64, u'a') + u".png"_s;
const QString kSignature = QString(64, u'b') + u".jpg"_s;

class CertificatesDaoTest : public testing::CoreDaoFixture {
protected:
  // The base SetUp has to run first, because it opens db and dao() goes through db.
  void SetUp() override {
    CoreDaoFixture::SetUp();
    dao().setClock(clock.fn());
  }
  CertificatesDao& dao() { return db->certificatesDao(); }

  // Student link, teacher, group and image ids stay unset, so a test adds just the ones it is
  // about. The two times are both plain seconds with issued first, so swapping them compiles and
  // quietly changes the expected order.
  static CertificatesCompanion cert(const QString& id, const QString& student, qint64 issued, qint64 created,
                                    const QString& type = u"appreciation"_s) {
    auto c = CertificatesCompanion::insert(type, u"quorvi_modern_v1"_s, u"شهادة تقدير"_s, student, u"للتميز"_s,
                                           certAt(issued), uR"({"templateId":"quorvi_modern_v1"})"_s);
    c.id = id;
    c.createdAt = certAt(created);
    c.updatedAt = certAt(created);
    return c;
  }
  [[nodiscard]] static QStringList idsOf(const std::vector<CertificateRecordData>& rows) {
    QStringList ids;
    for (const auto& r : rows) ids << r.id;
    return ids;
  }
  /// The history once, as the stream first delivers it.
  [[nodiscard]] QStringList history(const CertificateHistoryFilter& filter) {
    // Stays unset if the stream delivers nothing. The marker returned then keeps that apart from
    // an empty list, which some cases expect.
    std::optional<QStringList> got;
    // The subscription is held in a variable so that it is still listening while the events are
    // processed.
    auto sub = dao().watchCertificates(filter).listen([&](const auto& rows) { got = idsOf(rows); });
    QCoreApplication::processEvents();
    return got.value_or(QStringList{u"<nothing>"_s});
  }

  // Moves only when a test advances or sets it, so clock.now() is still the time of the last write
  // when the checks run.
  testing::FixedClock clock{certAt(1'700'000'000)};
};

// In each case the third row is the bad one and two good rows come before it in the same call. A
// count of 0 therefore shows that the good rows did not stay either.
TEST_F(CertificatesDaoTest, AnIssueIsStoredWholeOrNotAtAll) {
  addStudent(u"s1"_s);
  auto noConfig = cert(u"c3"_s, u"C"_s, 1, 1);
  // insert() had filled this field; absent takes it out again, so the row is sent without a value
  // for it.
  noConfig.templateConfigSnapshot = Value<QString>::absent();
  auto unknownStudent = cert(u"c3"_s, u"C"_s, 1, 1);
  // Only s1 was added to the students, so this link points at no row.
  unknownStudent.studentId = std::optional<QString>(u"nobody"_s);
  // Repeats the id of the first row in the same call, not of a row stored earlier.
  auto sameId = cert(u"c1"_s, u"C"_s, 1, 1);

  struct Case {
    const char* name;
    CertificatesCompanion third;
  };
  for (const auto& tc : std::vector<Case>{{"missing config", noConfig}, {"unknown student", unknownStudent},
                                          {"repeated id", sameId}}) {
    SCOPED_TRACE(tc.name);
    auto first = cert(u"c1"_s, u"A"_s, 1, 1);
    // A link to an existing student is accepted, so the unknown student case fails for its id and
    // not for having a link.
    first.studentId = std::optional<QString>(u"s1"_s);
    EXPECT_ANY_THROW(dao().insertCertificates({first, cert(u"c2"_s, u"B"_s, 1, 1), tc.third}));
    EXPECT_EQ(rows(u"certificates"_s), 0);
  }
  // These are the ids of the failed attempts; they would collide here if one of those rows had
  // been kept.
  dao().insertCertificates({cert(u"c1"_s, u"A"_s, 1, 1), cert(u"c2"_s, u"B"_s, 1, 1)});
  EXPECT_EQ(rows(u"certificates"_s), 2);
  const auto stored = dao().getCertificateById(u"c1"_s);
  ASSERT_TRUE(stored);
  // cert() sets none of these three, so the values checked are the ones a new row gets by itself.
  EXPECT_FALSE(stored->isDeleted);
  EXPECT_FALSE(stored->isSynced);
  EXPECT_EQ(stored->deletedAt, std::nullopt);
  EXPECT_EQ(dao().getCertificateById(u"nope"_s), std::nullopt);
}

// The newest issue date comes first, and the newest creation time decides between equal dates.
// month and latin are both issued at 300, so month, created at 20, precedes latin, created at 10;
// past is last with 100 although it was created at 999.
TEST_F(CertificatesDaoTest, HistoryFilterAndOrder) {
  auto latin = cert(u"latin"_s, u"Sara Ahmed"_s, 300, 10);
  auto month = cert(u"month"_s, u"Omar"_s, 300, 20, u"studentOfMonth"_s);
  // Puts the searched name in the reason of a row whose student is Omar, so a search for Sara must
  // look at reasons as well as student names.
  month.reasonSnapshot = u"Sara helped everyone"_s;
  auto pastDay = cert(u"past"_s, u"Sara"_s, 100, 999, u"studentOfMonth"_s);  // issued late for an old date
  auto teacherOnly = cert(u"teacher"_s, u"Ali"_s, 200, 5);
  // The name Sara is in the teacher and group fields alone, and the search for it must not return
  // this row.
  teacherOnly.teacherNameSnapshot = std::optional<QString>(u"Sara Teacher"_s);
  teacherOnly.groupNameSnapshot = std::optional<QString>(u"Sara Group"_s);
  // With the latest issue date and a matching name, this row would head several lists if deleted
  // certificates were still shown.
  auto removed = cert(u"removed"_s, u"Sara"_s, 400, 1);
  dao().insertCertificates({latin, month, pastDay, teacherOnly, removed});
  dao().deleteCertificateById(u"removed"_s);

  using F = CertificateHistoryFilter;
  struct Case {
    const char* name;
    F filter;
    QStringList ids;
  };
  // The query comes first in F and the type second; nullopt sets no condition. The title case
  // returns all four rows because cert() gives each of them the same title.
  const std::vector<Case> cases = {
      {"no filter", F{}, {u"month"_s, u"latin"_s, u"teacher"_s, u"past"_s}},
      {"only spaces", F{u"   "_s, std::nullopt}, {u"month"_s, u"latin"_s, u"teacher"_s, u"past"_s}},
      {"trimmed, other case", F{u"  sARa "_s, std::nullopt}, {u"month"_s, u"latin"_s, u"past"_s}},
      {"title", F{u"تقدير"_s, std::nullopt}, {u"month"_s, u"latin"_s, u"teacher"_s, u"past"_s}},
      {"teacher or group name only", F{u"Teacher"_s, std::nullopt}, {}},
      {"type", F{std::nullopt, u"studentOfMonth"_s}, {u"month"_s, u"past"_s}},
      {"type and query", F{u"Omar"_s, u"studentOfMonth"_s}, {u"month"_s}},
      {"type without rows", F{std::nullopt, u"custom"_s}, {}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    EXPECT_EQ(history(tc.filter), tc.ids);
  }
}

// In an SQL LIKE pattern % stands for any run of characters and _ for any single one. Unescaped,
// A_B would also find "AxB 100". The backslash queries check that a character often used for
// escaping is itself searchable.
TEST_F(CertificatesDaoTest, SearchTextWildcardsMatchLiterally) {
  dao().insertCertificates({cert(u"pct"_s, u"100% Ali"_s, 5, 5), cert(u"und"_s, u"A_B"_s, 4, 4),
                            cert(u"plain"_s, u"AxB 100"_s, 3, 3), cert(u"slash"_s, uR"(C:\D)"_s, 2, 2)});
  struct Case {
    QString query;
    QStringList ids;
  };
  const std::vector<Case> cases = {
      {u"%"_s, {u"pct"_s}},         {u"0%"_s, {u"pct"_s}},          {u"_"_s, {u"und"_s}},
      {u"A_B"_s, {u"und"_s}},       {uR"(\)"_s, {u"slash"_s}},      {uR"(C:\D)"_s, {u"slash"_s}},
      {u"100"_s, {u"pct"_s, u"plain"_s}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.query.toStdString());
    EXPECT_EQ(history(CertificateHistoryFilter{tc.query, std::nullopt}), tc.ids);
  }
}

// Hamza on alef, final ya against alef maqsura, vowel marks and the script of the digits must not
// matter. Both sides need folding: in one case the stored name has the hamza and the query lacks
// it, in another the query has vowel marks the stored name lacks.
TEST_F(CertificatesDaoTest, SearchFoldsArabicSpellingsAndDigits) {
  auto reason = cert(u"reason"_s, u"Omar"_s, 1, 1);
  // The word على in this reason folds to the same letters as the name علي, which is why that query
  // finds this row as well as ali. The digits at the end are what 010 finds.
  reason.reasonSnapshot = u"الأول على الفصل ٠١٠"_s;
  dao().insertCertificates({cert(u"ahmed"_s, u"أحمد سامي"_s, 3, 3), cert(u"ali"_s, u"محمد على"_s, 2, 2), reason});
  struct Case {
    QString query;
    QStringList ids;
  };
  const std::vector<Case> cases = {
      {u"احمد"_s, {u"ahmed"_s}}, {u"علي"_s, {u"ali"_s, u"reason"_s}}, {u"010"_s, {u"reason"_s}},
      {u"الاول"_s, {u"reason"_s}}, {u"أَحْمَد"_s, {u"ahmed"_s}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.query.toStdString());
    EXPECT_EQ(history(CertificateHistoryFilter{tc.query, std::nullopt}), tc.ids);
  }
}

// A new listener first gets the current rows, even when there are none, and then one full list
// after each change.
TEST_F(CertificatesDaoTest, HistoryStreamFollowsEachCommit) {
  std::vector<QStringList> seen;
  auto sub = dao().watchCertificates({}).listen([&](const auto& rows) { seen.push_back(idsOf(rows)); });
  QCoreApplication::processEvents();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].isEmpty());

  dao().insertCertificates({});
  QCoreApplication::processEvents();
  EXPECT_EQ(seen.size(), 1u);  // nothing ran, nothing woke

  dao().insertCertificates({cert(u"a"_s, u"A"_s, 2, 2), cert(u"b"_s, u"B"_s, 1, 1)});
  QCoreApplication::processEvents();
  ASSERT_EQ(seen.size(), 2u);  // one issue, one emission
  EXPECT_EQ(seen[1], (QStringList{u"a"_s, u"b"_s}));

  // The row stays in the table, yet the listener must be told, since it no longer belongs to the
  // history.
  dao().deleteCertificateById(u"a"_s);
  QCoreApplication::processEvents();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2], QStringList{u"b"_s});
}

TEST_F(CertificatesDaoTest, SoftDeleteKeepsTheRowAndItsImages) {
  addStudent(u"s1"_s);
  auto issued = cert(u"c"_s, u"Sara"_s, 1, 1);
  issued.studentId = std::optional<QString>(u"s1"_s);
  issued.logoAssetId = std::optional<QString>(kLogo);
  issued.signatureAssetId = std::optional<QString>(kSignature);
  dao().insertCertificates({issued});

  // The result is the number of rows touched, so an unknown id gives 0 further down.
  EXPECT_EQ(dao().deleteCertificateById(u"c"_s), 1);
  EXPECT_EQ(dao().getCertificateById(u"c"_s), std::nullopt);
  // Raw SQL is needed because the DAO no longer returns the row. Both deleted_at and updated_at
  // take the clock's time, while created_at keeps its 1.
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT is_deleted, deleted_at, updated_at, is_synced, created_at FROM certificates"_s),
            QStringList{u"1|1700000000|1700000000|0|1"_s});
  clock.advanceSecs(60);
  EXPECT_EQ(dao().deleteCertificateById(u"c"_s), 1);  // deleted again: the times move
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT deleted_at, updated_at FROM certificates"_s),
            QStringList{u"1700000060|1700000060"_s});
  EXPECT_EQ(dao().deleteCertificateById(u"missing"_s), 0);
  // A deleted certificate still counts as a use of its images, so both ids remain in the set.
  EXPECT_EQ(dao().getReferencedAssetIds(), (QSet<QString>{kLogo, kSignature}));

  // Removing the student outright keeps the certificate and its name.
  c().execute("DELETE FROM students WHERE id = 's1'");
  // rowsOf prints a null as ∅. The link to the student is emptied, while the name is the
  // certificate's own copy and survives.
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT student_id, student_name_snapshot FROM certificates"_s),
            QStringList{u"∅|Sara"_s});
}

// Inserting accepts the malformed ids; they are dropped when the set is read, without failing the
// call. One is a path and the other has upper case digits. kLogo is used by both rows and appears
// once.
TEST_F(CertificatesDaoTest, ReferencedAssetIdsSkipMalformedIds) {
  const QString second = QString(64, u'c') + u".jpeg"_s;
  auto a = cert(u"a"_s, u"A"_s, 1, 1);
  a.logoAssetId = std::optional<QString>(kLogo);
  a.secondarySignatureAssetId = std::optional<QString>(second);
  auto b = cert(u"b"_s, u"B"_s, 1, 1);
  b.logoAssetId = std::optional<QString>(kLogo);
  b.signatureAssetId = std::optional<QString>(u"../../.ssh/id_rsa"_s);
  b.secondarySignatureAssetId = std::optional<QString>(QString(64, u'A') + u".png"_s);
  dao().insertCertificates({a, b});
  EXPECT_EQ(dao().getReferencedAssetIds(), (QSet<QString>{kLogo, second}));
}

TEST_F(CertificatesDaoTest, SettingsAreTheSingleRowOne) {
  EXPECT_EQ(dao().getSettings(), std::nullopt);
  CertificateSettingsCompanion entry;
  // The given id is not used: the settings are saved as row 1 whatever the entry says.
  entry.id = qint64{5};
  entry.centerName = std::optional<QString>(u"مركز النور"_s);
  entry.teacherDisplayName = std::optional<QString>(u"Mona"_s);
  entry.defaultLogoAssetId = std::optional<QString>(kLogo);
  EXPECT_EQ(dao().saveSettings(entry), 1);
  auto saved = dao().getSettings();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->id, 1);
  // The entry carried no time; saveSettings stamps it from the clock.
  EXPECT_EQ(saved->updatedAt, clock.now());

  // Only some columns present: those and the time change, the rest stays.
  clock.advanceSecs(30);
  CertificateSettingsCompanion partial;
  // A present null clears the column, whereas a field left absent, such as teacherDisplayName
  // here, keeps its stored value.
  partial.centerName = std::optional<QString>();
  partial.preferredTemplateId = std::optional<QString>(u"royal_gold_v1"_s);
  dao().saveSettings(partial);
  saved = dao().getSettings();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->centerName, std::nullopt);
  EXPECT_EQ(saved->preferredTemplateId, u"royal_gold_v1"_s);
  EXPECT_EQ(saved->teacherDisplayName, u"Mona"_s);
  EXPECT_EQ(saved->defaultLogoAssetId, kLogo);
  EXPECT_EQ(saved->updatedAt, clock.now());
  EXPECT_EQ(rows(u"certificate_settings"_s), 1);

  // The settings belong to the user's data, so after the wipe they read as never saved.
  db->clearAllUserData();
  EXPECT_EQ(dao().getSettings(), std::nullopt);
}

// A preset is found by its exact template text. A trailing space or another letter case makes a
// separate preset, so the six steps leave three rows. Each repeat raises the count by one and
// replaces the label.
TEST_F(CertificatesDaoTest, ReasonUsesFollowTheirStates) {
  struct Step {
    const char* text;
    const char* label;
    bool markSaved;
    bool saved;
    qint64 count;
  };
  // Each step is one use; the row of that text afterwards.
  const std::vector<Step> steps = {
      {"Great work", "Great work", false, false, 1},
      {"Great work", "Great work", false, false, 2},
      {"Great work", "Great work!", true, true, 3},  // saved, the newest label wins
      {"Great work", "Great work", false, true, 4},  // a saved reason stays saved
      {"Great work ", "with space", false, false, 1},
      {"great work", "lower", true, true, 1},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.text) + " / " + s.label);
    // Time moves on before each use, so a lastUsedAt left over from the step before would show.
    clock.advanceSecs(10);
    // The label goes first here, although the steps list the text first; both are strings, so a
    // swap would compile.
    dao().recordReasonUse(QString::fromUtf8(s.label), QString::fromUtf8(s.text), s.markSaved);
    const auto row = dao().findReasonPresetByTemplate(QString::fromUtf8(s.text));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->label, QString::fromUtf8(s.label));
    EXPECT_EQ(row->isSaved, s.saved);
    EXPECT_EQ(row->useCount, s.count);
    EXPECT_EQ(row->lastUsedAt, clock.now());
  }
  EXPECT_EQ(rows(u"certificate_reason_presets"_s), 3);
  EXPECT_EQ(dao().findReasonPresetByTemplate(u"GREAT WORK"_s), std::nullopt);

  // Deleted, then used again: a new row with count 1.
  const QString oldId = dao().findReasonPresetByTemplate(u"Great work"_s)->id;
  EXPECT_EQ(dao().deleteReasonPreset(oldId), 1);
  EXPECT_EQ(dao().deleteReasonPreset(oldId), 0);
  dao().recordReasonUse(u"Great work"_s, u"Great work"_s);
  const auto again = dao().findReasonPresetByTemplate(u"Great work"_s);
  ASSERT_TRUE(again);
  // The id is not derived from the text, or the new row would have got the old one back.
  EXPECT_NE(again->id, oldId);
  EXPECT_EQ(again->useCount, 1);
  EXPECT_FALSE(again->isSaved);
}

TEST_F(CertificatesDaoTest, ReasonListSavedFirstThenLatestUseAtMostThirty) {
  // 35 presets: every fifth saved; use times rise with i.
  for (int i = 0; i < 35; ++i) {
    // Distinct times leave no ties, so the expected order is fully determined.
    clock.set(certAt(1000 + i));
    dao().recordReasonUse(u"L%1"_s.arg(i), u"T%1"_s.arg(i), i % 5 == 0);
  }
  // Of the 35 presets 7 are saved (0, 5, up to 30) and 28 are not. After the saved ones 23 places
  // remain, filled from T34 downwards, so T6, T4, T3, T2 and T1 drop out and T7 is last.
  const auto presets = dao().getReasonPresets();
  ASSERT_EQ(presets.size(), 30u);
  QStringList order;
  for (const auto& p : presets) order << p.templateText;
  // T0 has the oldest use of all and is still listed, because being saved outranks recency.
  const QStringList savedFirst = {u"T30"_s, u"T25"_s, u"T20"_s, u"T15"_s, u"T10"_s, u"T5"_s, u"T0"_s};
  EXPECT_EQ(order.mid(0, 7), savedFirst);
  EXPECT_EQ(order.at(7), u"T34"_s);
  EXPECT_EQ(order.back(), u"T7"_s);  // the five oldest unsaved are not listed
}

TEST(CertificateAssetPathTest, OnlyWellFormedIdsInsideTheFolder) {
  testing::TempDir dir;
  const QString folder = dir.filePath(u"certificate_assets"_s);
  ASSERT_TRUE(QDir().mkpath(folder));
  // The letters matter: a name of digits alone would be unchanged by toUpper() and the upper case
  // row would test nothing.
  const QString hex = QString(64, u'0').replace(0, 6, u"abc123"_s);
  struct Case {
    QString id;
    bool valid;
  };
  // The lengths 63 and 65 sit on either side of the required 64. The trailing newline is there
  // because a pattern ending in a plain $ can match before it.
  const std::vector<Case> cases = {
      {hex + u".png"_s, true},
      {hex + u".jpg"_s, true},
      {hex + u".jpeg"_s, true},
      {hex.toUpper() + u".png"_s, false},
      {hex + u".PNG"_s, false},
      {hex + u".gif"_s, false},
      {hex.left(63) + u".png"_s, false},
      {hex + u"0.png"_s, false},
      {hex + u".png\n"_s, false},
      {u"../"_s + hex + u".png"_s, false},
      {u"sub/"_s + hex + u".png"_s, false},
      {u"/etc/"_s + hex + u".png"_s, false},
      {hex.left(60) + u"٠١٢٣.png"_s, false},  // digits of another script
      {u""_s, false},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.id.toStdString());
    EXPECT_EQ(isCertificateAssetId(tc.id), tc.valid);
    // None of these files exists yet, so a well-formed id gets its path whether or not the image
    // is there.
    const auto path = certificateAssetPath(folder, tc.id);
    EXPECT_EQ(path.has_value(), tc.valid);
    if (path) {
      EXPECT_EQ(*path, QDir(folder).filePath(tc.id));
    }
  }

  // A file in the folder that links outside it resolves to nothing.
  const QString outside = dir.filePath(u"secret.txt"_s);
  // Opening for writing creates the file, which gives the link a real target.
  QFile secret(outside);
  ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
  secret.close();
  const QString linkId = hex + u".png"_s;
  ASSERT_TRUE(QFile::link(outside, QDir(folder).filePath(linkId)));
  // The same id gave a path in the loop above; the link now at that place is what makes the
  // difference.
  EXPECT_EQ(certificateAssetPath(folder, linkId), std::nullopt);
  EXPECT_EQ(certificateAssetPath(u""_s, linkId), std::nullopt);
}

}  // namespace
}  // namespace quorvi
