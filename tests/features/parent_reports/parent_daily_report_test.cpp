/*
 * Pins down the stored form of a parent report: how it is written as snapshot text, how it is read
 * back, and which error a bad snapshot raises. One fully populated report and its handwritten JSON
 * text serve as the common reference, and most tests take a fresh JSON copy, change a key or two
 * and read it again. Wrong versions and malformed text or dates give format errors, unknown
 * enumeration names give state errors, and missing or wrongly typed required values give type
 * errors. The remaining tests cover section visibility, copying with changes and the enumeration
 * names.
 */
#include "features/parent_reports/domain/parent_daily_report.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Local times are written without a suffix, as in 2025-03-04T17:30:00.000, and stand for
// wall-clock values such as lesson times.
QDateTime localAt(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

// UTC times are written with a trailing Z. The fixture uses them for the lifecycle stamps:
// created, updated, reviewed and published.
QDateTime utcAt(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms), Qt::UTC);
}

// Leaves some optional fields unset on purpose to the format: they must still appear in the
// snapshot as null. The fractions used, such as 17.5 and 91.25, are exact in binary, so their text
// form has no rounding noise. A change here must be matched in kFixtureSnapshot.
ParentDailyReport fixtureReport() {
  ParentDailyReport r;
  r.id = u"r-1"_s;
  r.logicalReportId = u"l-1"_s;
  // The last millisecond of the day, so a reader that rounds or shifts the time would land on
  // another date.
  r.reportDate = localAt(2025, 3, 4, 23, 59, 59, 999);
  r.revision = 1;
  CanonicalFacts& f = r.facts;
  f.student = {u"s1"_s, u"أحمد علي"_s, u"A-7"_s, std::nullopt, u"3"_s, u"+201001234567"_s};
  f.context = {ParentReportContextType::group, u"group:g1"_s, u"g1"_s, u"مجموعة الفجر"_s};
  f.session = ParentReportSessionSnapshot{u"ses1"_s, localAt(2025, 3, 4, 17, 30), u"scheduled"_s, 60};
  f.attendance = ReportAttendance::late;
  f.performanceScore = 4;
  f.homeworkCompleted = true;
  f.recitationScore = 8;
  f.recitationMaxScore = 10;
  // The inner quotes must come out escaped in the JSON text.
  f.sessionNote = u"ممتاز \"جدا\""_s;
  // The amounts agree with each other: 500 due less 200 paid leaves 300. The unset last field is
  // written as a null cycleIndex.
  f.finance = ParentReportFinanceSnapshot{u"EGP"_s, 500, 200, 300, 100, u"group:g1"_s, std::nullopt};
  f.nextSession = ParentReportNextSessionSnapshot{u"ses2"_s, localAt(2025, 3, 6, 17, 30)};
  // The two entries cover both states of an exam: one with a score, and one not taken, whose score
  // is null while the flag is true.
  f.examEntries = {{u"ses1"_s, localAt(2025, 3, 4, 17, 30), u"Quiz"_s, 20, 17.5, false},
                   {u"ses1"_s, localAt(2025, 3, 4, 17, 30), u"Oral"_s, 10, std::nullopt, true}};
  f.customFieldEntries = {{u"f1"_s, u"السلوك"_s, u"ممتاز"_s}};
  DailyPerformanceResult daily;
  daily.score = 80.0;
  daily.attendanceScore = 100.0;
  daily.performanceScore = 75.0;
  daily.examScore = 87.5;
  daily.examMaxScore = 20;
  daily.hasAttendance = daily.hasPerformance = daily.hasExam = true;
  daily.dataCompleteness = 1.0;
  f.dailyPerformance = daily;
  StudentPerformanceResult period;
  period.overallScore = 91.25;
  period.evaluatedSessionsCount = 3;
  period.examsCount = 1;
  period.dataCompleteness = 0.5;
  period.hasEnoughData = true;
  // The change is a percentage of the previous score: (91.25 - 80) / 80 * 100 = 14.0625.
  period.trend = PerformanceTrend{91.25, 80.0, 14.0625, PerformanceTrendDirection::up};
  f.periodPerformance = period;
  // Homework is also listed in visibleSections below. Both lists are stored as they are, and the
  // clash is resolved only when visibleSections() is called.
  f.hiddenSections = {ParentReportSection::homework};
  r.presentation.title = u"تقرير"_s;
  r.presentation.visibleSections = {ParentReportSection::attendance, ParentReportSection::homework,
                                    ParentReportSection::finance};
  r.presentation.overrideHomeworkLabel = true;
  r.presentation.homeworkLabel = u"تم"_s;
  r.lifecycle = ParentDailyReportLifecycle::reviewed;
  r.createdAt = utcAt(2025, 3, 4, 15, 30, 12, 345);
  r.updatedAt = utcAt(2025, 3, 4, 16, 0);
  r.reviewedAt = utcAt(2025, 3, 4, 16, 0);
  ResolvedParentReportConfig config;
  config.identity.prefix = u"أ."_s;
  config.identity.name = u"سارة"_s;
  config.identity.phone = u"0100"_s;
  config.presetId = u"built_in_daily"_s;
  config.sections = {ParentReportSection::summary, ParentReportSection::finance};
  // Differs from the value a missing key reads as, which is true, so the default can be told apart
  // from the fixture in the test for missing keys.
  config.whatsappCompactByDefault = false;
  config.nextSessionOverride = localAt(2025, 3, 6, 18, 0);
  // Ends in a real line break, which the snapshot must hold as the two characters \n.
  config.messageTemplate = u"{{student_name}}\n"_s;
  r.resolvedConfig = config;
  return r;
}

// Written by hand in the writing order, so an order or format slip shows.
const char* const kFixtureSnapshot =
    R"({"snapshotSchemaVersion":1,"id":"r-1","logicalReportId":"l-1","reportDate":"2025-03-04T23:59:59.999",)"
    R"("revision":1,"facts":{"student":{"id":"s1","name":"أحمد علي","code":"A-7","parentName":null,"grade":"3",)"
    R"("parentPhone":"+201001234567"},"context":{"type":"group","sourceId":"group:g1","groupId":"g1",)"
    R"("groupName":"مجموعة الفجر"},"session":{"id":"ses1","scheduledAt":"2025-03-04T17:30:00.000",)"
    R"("status":"scheduled","durationMinutes":60},"attendance":"late","performanceScore":4,)"
    R"("homeworkCompleted":true,"recitationScore":8,"recitationMaxScore":10,"sessionNote":"ممتاز \"جدا\"",)"
    R"("finance":{"currency":"EGP","dueAmount":500,"paidAmount":200,"remainingAmount":300,"arrearsAmount":100,)"
    R"("sourceId":"group:g1","cycleIndex":null},"nextSession":{"id":"ses2","scheduledAt":"2025-03-06T17:30:00.000"},)"
    R"("periodAggregate":null,"examEntries":[{"sessionId":"ses1","sessionDate":"2025-03-04T17:30:00.000",)"
    R"("examName":"Quiz","maxScore":20,"score":17.5,"notTaken":false},{"sessionId":"ses1",)"
    R"("sessionDate":"2025-03-04T17:30:00.000","examName":"Oral","maxScore":10,"score":null,"notTaken":true}],)"
    R"("customFieldEntries":[{"fieldId":"f1","fieldLabel":"السلوك","value":"ممتاز"}],)"
    R"("dailyPerformance":{"score":80.0,"attendanceScore":100.0,"performanceScore":75.0,"homeworkScore":null,)"
    R"("recitationScore":null,"examScore":87.5,"examMaxScore":20,"hasAttendance":true,"hasPerformance":true,)"
    R"("hasHomework":false,"hasRecitation":false,"hasExam":true,"dataCompleteness":1.0},)"
    R"("periodPerformance":{"overallScore":91.25,"attendanceScore":null,"dailyPerformanceScore":null,)"
    R"("examScore":null,"homeworkScore":null,"recitationScore":null,"evaluatedSessionsCount":3,"examsCount":1,)"
    R"("dataCompleteness":0.5,"hasEnoughData":true,"trend":{"currentScore":91.25,"previousScore":80.0,)"
    R"("percentageChange":14.0625,"direction":"up"}},"hiddenSections":["homework"]},)"
    R"("presentation":{"title":"تقرير","intro":null,"outro":null,"teacherNote":null,"parentNote":null,)"
    R"("visibleSections":["attendance","homework","finance"],"layoutPreference":"compact",)"
    R"("overrideHomeworkLabel":true,"homeworkLabel":"تم","overrideRecitationLabel":false,"recitationLabel":null,)"
    R"("overridePerformanceLabel":false,"performanceLabel":null},"lifecycle":"reviewed",)"
    R"("createdAt":"2025-03-04T15:30:12.345Z","updatedAt":"2025-03-04T16:00:00.000Z",)"
    R"("reviewedAt":"2025-03-04T16:00:00.000Z","publishedAt":null,"resolvedConfig":{"identity":{"prefix":"أ.",)"
    R"("name":"سارة","subject":null,"centerName":null,"phone":"0100","logoPath":null,"signaturePath":null},)"
    R"("reportKind":"daily","presetId":"built_in_daily","template":"cleanModern","sections":["summary","finance"],)"
    R"("showQuorviBranding":true,"accentColorValue":4280640491,"includeTeacherPhone":true,"includeSignature":true,)"
    R"("publishToPortalByDefault":false,"whatsappCompactByDefault":false,"customFooter":null,)"
    R"("parentVisibleNote":null,"nextSessionOverride":"2025-03-06T18:00:00.000",)"
    R"("messageTemplate":"{{student_name}}\n"}})";

// Builds a new document on each call, so a test can edit its copy without affecting another case.
ParentReportJson fixtureJson() { return fixtureReport().toJson(); }

// Returns the message when the expected type is thrown, and a marked text for another standard
// exception or for none. A single comparison with the expected message therefore checks type and
// wording together. The Error handler has to come first, or std::exception would catch derived
// types before it.
template <class Error>
QString errorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const Error& e) {
    return QString::fromUtf8(e.what());
  } catch (const std::exception& e) {
    return u"wrong error: "_s + QString::fromUtf8(e.what());
  }
  return u"no error"_s;
}

TEST(ParentDailyReportTest, SnapshotTextIsByteExact) {
  const QString text = fixtureReport().toSnapshotText();
  // Compares bytes, so key order matters, and so does number form: the real 80.0 keeps its decimal
  // while the integer 20 has none.
  EXPECT_EQ(text.toUtf8(), QByteArray(kFixtureSnapshot));
}

TEST(ParentDailyReportTest, ReadsBackEqualKeepingUtcAndLocal) {
  const ParentDailyReport back = ParentDailyReport::fromSnapshotText(QString::fromUtf8(kFixtureSnapshot));
  EXPECT_EQ(back, fixtureReport());
  // QDateTime equality compares the moment and not the time spec, so a UTC stamp turned into local
  // time could still compare equal. The spec needs checks of its own.
  EXPECT_EQ(back.createdAt.timeSpec(), Qt::UTC);
  EXPECT_EQ(back.reviewedAt->timeSpec(), Qt::UTC);
  EXPECT_EQ(back.reportDate.timeSpec(), Qt::LocalTime);
  EXPECT_EQ(back.facts.session->scheduledAt.timeSpec(), Qt::LocalTime);
  EXPECT_EQ(back.reportDate.time(), QTime(23, 59, 59, 999));
  EXPECT_EQ(back.toSnapshotText().toUtf8(), QByteArray(kFixtureSnapshot));

  // An offset is a UTC instant; an integer exam score reads as a real.
  ParentReportJson json = fixtureJson();
  // 17:30:12.345 at two hours ahead of UTC is 15:30:12.345 UTC, the value the fixture already has.
  json["createdAt"] = "2025-03-04T17:30:12.345+02:00";
  json["facts"]["examEntries"][0]["score"] = 7;
  // A missing notTaken key reads as false, so an entry without it counts as taken.
  json["facts"]["examEntries"][0].erase("notTaken");
  const ParentDailyReport read = ParentDailyReport::fromJson(json);
  EXPECT_EQ(read.createdAt, utcAt(2025, 3, 4, 15, 30, 12, 345));
  EXPECT_EQ(read.createdAt.timeSpec(), Qt::UTC);
  EXPECT_EQ(read.facts.examEntries[0].score, 7.0);
  EXPECT_FALSE(read.facts.examEntries[0].notTaken);

  // Microseconds from another writer are read to the millisecond.
  json["reportDate"] = "2025-03-04T23:59:59.999999";
  json["updatedAt"] = "2025-03-04T16:00:00.250123Z";
  const ParentDailyReport micro = ParentDailyReport::fromJson(json);
  // Extra digits are cut, not rounded: .999999 stays at 999 ms. Rounding up would move the report
  // to 5 March.
  EXPECT_EQ(micro.reportDate, localAt(2025, 3, 4, 23, 59, 59, 999));
  EXPECT_EQ(micro.updatedAt, utcAt(2025, 3, 4, 16, 0, 0, 250));
  // The other edits in this document were read without error just above, so the exception can only
  // come from the day-first date.
  json["reportDate"] = "04/03/2025";
  EXPECT_THROW((void)ParentDailyReport::fromJson(json), ParentReportFormatError);
}

TEST(ParentDailyReportTest, VersionOtherThanOneIsRefusedWithTheStoredValue) {
  // The message shows the stored value without quotes, so the text "1" is reported as 1. It is
  // refused all the same, because the version has to be a number.
  const std::vector<std::pair<ParentReportJson, QString>> cases = {
      {ParentReportJson(2), u"2"_s}, {ParentReportJson(), u"null"_s}, {ParentReportJson("1"), u"1"_s}};
  for (const auto& [version, shown] : cases) {
    ParentReportJson json = fixtureJson();
    json["snapshotSchemaVersion"] = version;
    EXPECT_EQ(errorOf<ParentReportFormatError>([&] { (void)ParentDailyReport::fromJson(json); }),
              u"Unsupported parent report snapshot version: "_s + shown);
  }
  // An absent key is reported just like a stored null.
  ParentReportJson missing = fixtureJson();
  missing.erase("snapshotSchemaVersion");
  EXPECT_EQ(errorOf<ParentReportFormatError>([&] { (void)ParentDailyReport::fromJson(missing); }),
            u"Unsupported parent report snapshot version: null"_s);
}

TEST(ParentDailyReportTest, UnknownNamesAndMissingRequiredKeysAreRefused) {
  using Edit = std::function<void(ParentReportJson&)>;
  // These edits all break the lookup of an enumeration name, which is matched by exact case:
  // Draft, Homework and Private are refused. A missing lifecycle belongs here as well, whereas
  // other missing required keys give a type error.
  const std::vector<std::pair<const char*, Edit>> stateCases = {
      {"lifecycle in another case", [](ParentReportJson& j) { j["lifecycle"] = "Draft"; }},
      {"missing lifecycle", [](ParentReportJson& j) { j.erase("lifecycle"); }},
      {"unknown attendance", [](ParentReportJson& j) { j["facts"]["attendance"] = "present"; }},
      {"unknown section", [](ParentReportJson& j) { j["presentation"]["visibleSections"].push_back("notes"); }},
      {"unknown hidden section", [](ParentReportJson& j) { j["facts"]["hiddenSections"] = {"Homework"}; }},
      {"unknown trend", [](ParentReportJson& j) { j["facts"]["periodPerformance"]["trend"]["direction"] = "same"; }},
      {"unknown context", [](ParentReportJson& j) { j["facts"]["context"]["type"] = "Private"; }},
      {"unknown template", [](ParentReportJson& j) { j["resolvedConfig"]["template"] = "modern"; }},
  };
  for (const auto& [name, edit] : stateCases) {
    // Adds the case name to a failure message, since the cases share the same assertion.
    SCOPED_TRACE(name);
    // Starts from an unedited document, so a case cannot fail because of the edit before it.
    ParentReportJson json = fixtureJson();
    edit(json);
    EXPECT_EQ(errorOf<ParentReportStateError>([&] { (void)ParentDailyReport::fromJson(json); }),
              u"Bad state: No element"_s);
  }
  // No value is converted to fit: the text "1" is not taken as a revision, nor "yes" as a flag. A
  // real is refused for an amount, although an exam score accepts an integer.
  const std::vector<std::pair<const char*, Edit>> typeCases = {
      {"missing id", [](ParentReportJson& j) { j.erase("id"); }},
      {"revision as text", [](ParentReportJson& j) { j["revision"] = "1"; }},
      {"missing facts", [](ParentReportJson& j) { j["facts"] = nullptr; }},
      {"student name missing", [](ParentReportJson& j) { j["facts"]["student"].erase("name"); }},
      {"visible sections missing", [](ParentReportJson& j) { j["presentation"].erase("visibleSections"); }},
      {"due amount as real", [](ParentReportJson& j) { j["facts"]["finance"]["dueAmount"] = 5.5; }},
      {"flag as text", [](ParentReportJson& j) { j["presentation"]["overrideHomeworkLabel"] = "yes"; }},
      {"trend score missing", [](ParentReportJson& j) { j["facts"]["periodPerformance"]["trend"].erase("currentScore"); }},
  };
  for (const auto& [name, edit] : typeCases) {
    SCOPED_TRACE(name);
    ParentReportJson json = fixtureJson();
    edit(json);
    EXPECT_THROW((void)ParentDailyReport::fromJson(json), ParentReportTypeError);
  }
  // Valid JSON that is not an object is a type error, while text that does not parse is a format
  // error.
  EXPECT_THROW((void)ParentDailyReport::fromSnapshotText(u"[1]"_s), ParentReportTypeError);
  EXPECT_THROW((void)ParentDailyReport::fromSnapshotText(u"{"_s), ParentReportFormatError);
}

TEST(ParentDailyReportTest, MissingOptionalKeysReadWithTheirDefaults) {
  ParentReportJson json = fixtureJson();
  // A reference into json, so the edits through it reach the document that is read below.
  ParentReportJson& facts = json["facts"];
  facts.erase("examEntries");
  facts.erase("customFieldEntries");
  facts.erase("hiddenSections");
  facts["session"] = nullptr;
  for (const char* key : {"showQuorviBranding", "accentColorValue", "includeTeacherPhone", "includeSignature",
                          "publishToPortalByDefault", "whatsappCompactByDefault"}) {
    json["resolvedConfig"].erase(key);
  }
  json["resolvedConfig"]["identity"].erase("name");
  // Replaces the whole object by one with a single key, so the other scores must read as null and
  // the flags as false.
  json["facts"]["dailyPerformance"] = {{"score", 50}};
  const ParentDailyReport r = ParentDailyReport::fromJson(json);
  EXPECT_TRUE(r.facts.examEntries.empty());
  EXPECT_TRUE(r.facts.customFieldEntries.empty());
  EXPECT_TRUE(r.facts.hiddenSections.empty());
  EXPECT_EQ(r.facts.session, std::nullopt);
  ASSERT_TRUE(r.resolvedConfig);
  const ResolvedParentReportConfig& c = *r.resolvedConfig;
  // The fixture stores whatsappCompactByDefault as false, so true here can only come from the
  // default for a missing key.
  EXPECT_TRUE(c.showQuorviBranding && c.includeTeacherPhone && c.includeSignature && c.whatsappCompactByDefault);
  EXPECT_FALSE(c.publishToPortalByDefault);
  // The same number as 4280640491 in the snapshot text, written in hexadecimal.
  EXPECT_EQ(c.accentColorValue, 0xFF2563EB);
  EXPECT_EQ(c.identity.name, QString());
  // The prefix was left in place, so a missing name must not disturb its neighbours.
  EXPECT_EQ(c.identity.prefix, u"أ."_s);
  DailyPerformanceResult daily;
  daily.score = 50.0;
  // Equality with a default-built result that has only its score set covers the remaining fields
  // in one check.
  EXPECT_EQ(r.facts.dailyPerformance, daily);

  // The configuration as a whole is optional, and null reads as no configuration rather than as
  // one full of defaults.
  json["resolvedConfig"] = nullptr;
  EXPECT_EQ(ParentDailyReport::fromJson(json).resolvedConfig, std::nullopt);
}

TEST(ParentDailyReportTest, VisibleSectionsLeaveOutHiddenOnes) {
  ParentDailyReport r = fixtureReport();
  // Attendance, homework and finance less the hidden homework leaves attendance and finance, in
  // their original order.
  EXPECT_EQ(r.visibleSections(),
            (std::vector<ParentReportSection>{ParentReportSection::attendance, ParentReportSection::finance}));
  EXPECT_TRUE(r.isHiddenByFieldSettings(ParentReportSection::homework));
  EXPECT_FALSE(r.isHiddenByFieldSettings(ParentReportSection::finance));
  // includes() answers from the configuration's own list, here summary and finance, and not from
  // the sections chosen in the presentation.
  EXPECT_TRUE(r.resolvedConfig->includes(ParentReportSection::finance));
  EXPECT_FALSE(r.resolvedConfig->includes(ParentReportSection::exams));
}

TEST(ParentDailyReportTest, CopyWithReplacesOnlyWhatIsGiven) {
  const ParentDailyReport r = fixtureReport();
  // Fields not named in the braces stay empty, and an empty field means that the old value is
  // kept. That is why copyWith({}) below must give an equal report.
  const ParentDailyReport published = r.copyWith(
      {.lifecycle = ParentDailyReportLifecycle::published, .publishedAt = utcAt(2025, 3, 5, 9, 0)});
  EXPECT_EQ(published.lifecycle, ParentDailyReportLifecycle::published);
  EXPECT_EQ(published.publishedAt, utcAt(2025, 3, 5, 9, 0));
  EXPECT_EQ(published.reviewedAt, r.reviewedAt);
  EXPECT_EQ(published.updatedAt, r.updatedAt);
  EXPECT_EQ(published.resolvedConfig, r.resolvedConfig);
  EXPECT_EQ(published.copyWith({}), published);

  const ResolvedParentReportConfig edited = r.resolvedConfig->copyWith(u"{{teacher_name}}"_s);
  EXPECT_EQ(edited.messageTemplate, u"{{teacher_name}}"_s);
  // Putting the first template back must restore equality, which shows that the other fields came
  // through both copies unchanged.
  EXPECT_EQ(edited.copyWith(r.resolvedConfig->messageTemplate), *r.resolvedConfig);
}

TEST(ParentDailyReportTest, EnumerationNamesRoundTrip) {
  // Walks the values by number, so it relies on them being consecutive from 0 with parentNote
  // last. A section added after it is not covered until the bound moves; the two loops below work
  // the same way.
  for (int i = 0; i <= int(ParentReportSection::parentNote); ++i) {
    const auto s = ParentReportSection(i);
    EXPECT_EQ(parentReportSectionFromName(parentReportSectionName(s)), s);
  }
  for (int i = 0; i <= int(ParentReportKind::financeAndPerformance); ++i) {
    const auto k = ParentReportKind(i);
    EXPECT_EQ(parentReportKindFromName(parentReportKindName(k)), k);
  }
  for (int i = 0; i <= int(ParentReportTemplate::minimal); ++i) {
    const auto t = ParentReportTemplate(i);
    EXPECT_EQ(parentReportTemplateFromName(parentReportTemplateName(t)), t);
  }
  // A round trip would also pass if both directions shared a wrong spelling, so a few stored names
  // are fixed here. The word private is a C++ keyword, so the enumerator cannot carry the stored
  // name itself.
  EXPECT_EQ(parentReportContextTypeName(ParentReportContextType::privateLesson), u"private"_s);
  EXPECT_EQ(parentReportSectionName(ParentReportSection::nextSession), u"nextSession"_s);
  EXPECT_EQ(reportAttendanceName(ReportAttendance::notRecorded), u"notRecorded"_s);
  EXPECT_EQ(parentDailyReportLifecycleFromName(u"published"_s), ParentDailyReportLifecycle::published);
  // The lookup itself does not throw for an unknown or differently cased name but returns nullopt.
  EXPECT_EQ(parentReportKindFromName(u"Daily"_s), std::nullopt);
}

}  // namespace
}  // namespace quorvi
