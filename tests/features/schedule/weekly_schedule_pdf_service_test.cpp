// The printed weekly timetable, read back from the PDF with poppler's tools.
#include "features/schedule/data/print/weekly_schedule_pdf_service.h"
#include "features/schedule/data/print/weekly_schedule_print_repository_impl.h"
#include "features/schedule/data/print/weekly_schedule_printer.h"

#include "test_support.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// The running number makes every name unique, so a test can look for one particular row. The hour
// cycles through 1 to 11: entry 12 gets 1 + 12 % 11 = 2, so "2:00 PM".
WeeklySchedulePrintEntry pdfEntry(int i, bool arabic) {
  return {arabic ? u"مجموعة الفيزياء رقم %1"_s.arg(i) : u"Physics group %1"_s.arg(i),
          arabic ? u"مجموعة"_s : u"Group"_s, u"%1:00 PM"_s.arg(1 + i % 11), arabic ? u"ساعة"_s : u"1 hour"_s};
}

// One count per day, so a "week" here may have fewer than seven days: {3, 0, 1} gives three days.
// When names is passed it needs at least as many entries as counts; without it, counts can have at
// most seven. The summary is fixed text and does not follow the counts.
WeeklySchedulePrintData pdfWeek(const std::vector<int>& counts, bool arabic, const QStringList& names = {}) {
  WeeklySchedulePrintData d;
  d.title = arabic ? u"الجدول الأسبوعي الثابت"_s : u"Recurring weekly schedule"_s;
  d.summary = arabic ? u"4 موعد ثابت خلال 2 أيام تدريس"_s : u"4 recurring appointments across 2 teaching days"_s;
  d.generatedOn = u"2026-05-03"_s;
  d.teacherLabel = arabic ? u"أستاذ"_s : u"Teacher"_s;
  d.emptyDayText = arabic ? u"لا يوجد مواعيد في هذا اليوم"_s : u"No appointments on this day"_s;
  d.documentName = u"Quorvi weekly schedule"_s;
  d.isRtl = arabic;
  const QStringList fallback{u"SUN"_s, u"MON"_s, u"TUE"_s, u"WED"_s, u"THU"_s, u"FRI"_s, u"SAT"_s};
  int n = 0;
  for (size_t i = 0; i < counts.size(); ++i) {
    WeeklySchedulePrintDay day;
    day.dayName = names.isEmpty() ? fallback[qsizetype(i)] : names[qsizetype(i)];
    // The number runs on across days rather than restarting: {12, 2} puts groups 1 to 12 on the
    // first day and 13 and 14 on the second.
    for (int k = 0; k < counts[i]; ++k) day.entries.push_back(pdfEntry(++n, arabic));
    d.days.push_back(day);
  }
  return d;
}

/// "n / m" as the footer writes it, whatever spacing the extraction keeps.
bool hasFooter(const QString& text, int page, int count) {
  // The space or text edge required on both sides keeps a longer number from matching: "1 / 2" is
  // not found in "11 / 2" or "1 / 20".
  return text.contains(QRegularExpression(u"(^|\\s)%1\\s*/\\s*%2(\\s|$)"_s.arg(page).arg(count)));
}

// Returns standard output only. A program that cannot be started leaves it empty, which is what
// the Arabic tests check before they skip.
QString pdfRun(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

class WeeklySchedulePdfServiceTest : public ::testing::Test {
protected:
  // result() waits for the build to end and rethrows its error, if there is one. The file is
  // flushed and closed when f goes out of scope, so the complete PDF is on disk before the
  // returned path is handed to a poppler tool. Writing twice under one name replaces the first
  // file.
  QString writePdf(const WeeklySchedulePrintData& data, const std::optional<QString>& teacher, const QString& name) {
    const QByteArray bytes = service.build(data, teacher).result();
    const QString path = dir.filePath(name + u".pdf"_s);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // Page 0 means the whole document; any other page is cut out by giving it as both first and last
  // page. The closing "-" sends the text to standard output, where pdfRun reads it.
  QString text(const QString& pdf, int page = 0) {
    QStringList args{u"-layout"_s};
    if (page > 0) args << u"-f"_s << QString::number(page) << u"-l"_s << QString::number(page);
    return pdfRun(u"pdftotext"_s, args << pdf << u"-"_s);
  }
  // Without a "Pages:" line the capture is empty and the result is 0, so no output never passes
  // for a one-page document.
  int pages(const QString& pdf) {
    const QRegularExpression re(u"Pages:\\s+(\\d+)"_s);
    return re.match(pdfRun(u"pdfinfo"_s, {pdf})).captured(1).toInt();
  }
  /// Renders every page to PNG screenshots.
  void shoot(const QString& pdf, const QString& name) {
    // The last argument is a prefix, not a file name: pdftoppm adds the page number and the
    // extension itself.
    pdfRun(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"60"_s, pdf, testing::screenshotPath(name)});
  }

  // A new fixture is built for each test, so file names only have to differ within one test.
  testing::TempDir dir;
  WeeklySchedulePdfService service;
};

TEST_F(WeeklySchedulePdfServiceTest, RowsOfTheLongestDayAndTheEmptyTextOnce) {
  // The table is as tall as its busiest day: 3, 0 and 1 entries give three body rows. The middle
  // day has three blank cells but must show the empty text once, and the third day's two unused
  // cells must not show it at all.
  const WeeklySchedulePrintData week = pdfWeek({3, 0, 1}, false);
  const auto plan = WeeklySchedulePdfService::paginate(service.loadFonts(), week, u"Mona"_s);
  EXPECT_EQ(plan.bodyRows, 3);
  ASSERT_EQ(plan.pages.size(), 1u);
  const QString pdf = writePdf(week, u"Mona"_s, u"three"_s);
  const QString t = text(pdf);
  EXPECT_EQ(t.count(u"No appointments on this day"_s), 1) << t.toStdString();
  EXPECT_TRUE(t.contains(u"Teacher: Mona"_s));
  EXPECT_TRUE(hasFooter(t, 1, 1));
  EXPECT_EQ(pages(pdf), 1);
  // With seven free days the maximum count is 0, yet one row must remain to hold the empty text.
  EXPECT_EQ(WeeklySchedulePdfService::paginate(service.loadFonts(), pdfWeek({0, 0, 0, 0, 0, 0, 0}, false), {}).bodyRows,
            1);
}

TEST_F(WeeklySchedulePdfServiceTest, ALongTableRepeatsItsHeadingAndCountsPages) {
  // Twelve rows on the first day are more than one page takes. That day holds groups 1 to 12, so
  // "Physics group 12" is its last row and has to turn up on page two.
  const WeeklySchedulePrintData week = pdfWeek({12, 2, 0, 1, 0, 0, 3}, false);
  const QString pdf = writePdf(week, std::nullopt, u"long"_s);
  // Stops the test here on a different page count, since the texts read below would then belong to
  // other pages.
  ASSERT_EQ(pages(pdf), 2);
  const QString first = text(pdf, 1);
  const QString second = text(pdf, 2);
  EXPECT_TRUE(hasFooter(first, 1, 2));
  EXPECT_TRUE(hasFooter(second, 2, 2));
  for (const QString& page : {first, second}) {
    // SUN and SAT are the first and last column headings and occur in no cell text, so finding
    // both shows that the heading row is on that page.
    EXPECT_TRUE(page.contains(u"SUN"_s) && page.contains(u"SAT"_s)) << "the heading row on every page";
  }
  EXPECT_TRUE(second.contains(u"Physics group 12"_s));
}

TEST_F(WeeklySchedulePdfServiceTest, NoTeacherLineForABlankName) {
  // No name at all and a name of spaces only must give the same result: the label goes as well,
  // not just the name after it.
  for (const std::optional<QString>& name : {std::optional<QString>(), std::optional<QString>(u"   "_s)}) {
    const QString t = text(writePdf(pdfWeek({1}, false), name, u"blank"_s));
    EXPECT_FALSE(t.contains(u"Teacher"_s)) << t.toStdString();
  }
  // Spaces around a real name are trimmed before it is joined to the label.
  EXPECT_TRUE(text(writePdf(pdfWeek({1}, false), u"  Omar  "_s, u"named"_s)).contains(u"Teacher: Omar"_s));
}

TEST_F(WeeklySchedulePdfServiceTest, ARightToLeftDocumentPutsTheFirstDayAtTheRightEdge) {
  for (bool rtl : {true, false}) {
    WeeklySchedulePrintData week = pdfWeek({1, 1, 1, 1, 1, 1, 1}, false);
    // Only the direction flag is switched and the texts stay English, so the same two Latin words
    // can be looked up in both rounds and just the column order differs.
    week.isRtl = rtl;
    // The -bbox output lists each word with its coordinates; xMin is the distance of its left side
    // from the left edge of the page.
    const QString bbox = pdfRun(u"pdftotext"_s, {u"-bbox"_s, writePdf(week, std::nullopt, u"dir"_s), u"-"_s});
    auto xOf = [&](const QString& word) {
      const QRegularExpression re(u"<word xMin=\"([0-9.]+)\"[^>]*>"_s + word + u"</word>"_s);
      return re.match(bbox).captured(1).toDouble();
    };
    const double sun = xOf(u"SUN"_s);
    const double sat = xOf(u"SAT"_s);
    // A word that is not found counts as 0. With both missing, 0 > 0 is false and the
    // left-to-right round would pass without having measured anything.
    ASSERT_GT(sun + sat, 0);
    EXPECT_EQ(sun > sat, rtl) << "SUN at " << sun << ", SAT at " << sat;
  }
}

TEST_F(WeeklySchedulePdfServiceTest, ArabicTextReadsBackInTheLettersThatWereWritten) {
  const QString pdf = writePdf(pdfWeek({2, 0}, true, {u"الأحد"_s, u"الاثنين"_s}), u"منى سالم"_s, u"arabic_text"_s);
  // The comparison is by code point, so letters extracted as presentation forms or in visual order
  // would not match the phrases as typed.
  const QString t = pdfRun(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
  if (t.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  // The group phrase leaves out the number at its end, so the check does not depend on where
  // extraction puts digits in right-to-left text.
  for (const QString& written : {u"الجدول الأسبوعي الثابت"_s, u"مجموعة الفيزياء رقم"_s, u"لا يوجد مواعيد في هذا اليوم"_s,
                                 u"منى سالم"_s, u"الاثنين"_s})
    EXPECT_TRUE(t.contains(written)) << written.toStdString() << "\n" << t.toStdString();
  shoot(pdf, u"weekly_schedule_ar_text"_s);
}

TEST_F(WeeklySchedulePdfServiceTest, APdfPrintedToAFileReadsBackInLetters) {
  const QString path = dir.filePath(u"printed.pdf"_s);
  PdfFileWeeklySchedulePrinter printer(path);
  const WeeklySchedulePdfFonts fonts = service.loadFonts();
  const WeeklySchedulePrintData week = pdfWeek({1}, true, {u"الأحد"_s});
  // The printer supplies the painter and the callback that starts a new page; paint, the static
  // half of the service, draws with fonts loaded beforehand. This route does not go through build.
  ASSERT_TRUE(printer.print(u"week"_s, [&](QPainter& painter, const std::function<bool()>& newPage) {
    WeeklySchedulePdfService::paint(painter, newPage, fonts, week, std::nullopt);
  }));
  const QString t = pdfRun(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
  if (t.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  EXPECT_TRUE(t.contains(u"الجدول الأسبوعي الثابت"_s)) << t.toStdString();
}

TEST_F(WeeklySchedulePdfServiceTest, AMissingFontReachesTheCaller) {
  WeeklySchedulePdfService broken(
      [] { return std::expected<WeeklySchedulePdfFonts, QString>(std::unexpected(u"Tajawal-Bold.ttf missing"_s)); });
  // The call stands outside EXPECT_THROW on purpose: build has to return normally and carry the
  // font error in its future, where result() rethrows it.
  QFuture<QByteArray> built = broken.build(pdfWeek({1}, false), std::nullopt);
  EXPECT_THROW((void)built.result(), std::runtime_error);
  WeeklySchedulePrintRepositoryImpl repo({.teachers = nullptr,
                                          .pdf = std::make_shared<WeeklySchedulePdfService>(
                                              [] {
                                                return std::expected<WeeklySchedulePdfFonts, QString>(
                                                    std::unexpected(u"missing"_s));
                                              }),
                                          .printer = [] { return std::unique_ptr<WeeklySchedulePrinter>(); }});
  // The same failure one level up: the repository must pass the font error on to its own caller
  // instead of answering false.
  EXPECT_THROW((void)repo.print(pdfWeek({1}, false)).result(), std::runtime_error);
}

TEST_F(WeeklySchedulePdfServiceTest, PrintingPaintsTheSameLayoutOnThePrinter) {
  const QString out = dir.filePath(u"printed.pdf"_s);
  WeeklySchedulePrintRepositoryImpl repo(
      {.teachers = nullptr,
       .pdf = std::make_shared<WeeklySchedulePdfService>(),
       .printer = [out] { return std::make_unique<PdfFileWeeklySchedulePrinter>(out); }});
  // The same counts as in the long table test, so the printed file must also come to two pages
  // with "2 / 2" on the second. True means the job was printed.
  EXPECT_TRUE(repo.print(pdfWeek({12, 2, 0, 1, 0, 0, 3}, false)).result());
  EXPECT_EQ(pages(out), 2);
  EXPECT_TRUE(hasFooter(text(out, 2), 2, 2));
  // The repository still holds a document after the printing is done.
  EXPECT_FALSE(repo.lastDocument().isEmpty());
}

TEST_F(WeeklySchedulePdfServiceTest, ScreenshotsOfOneAndTwoPagesInBothLanguages) {
  const QStringList arabicDays{u"الأحد"_s, u"الاثنين"_s, u"الثلاثاء"_s, u"الأربعاء"_s,
                               u"الخميس"_s, u"الجمعة"_s, u"السبت"_s};
  const QStringList englishDays{u"Sunday"_s, u"Monday"_s, u"Tuesday"_s, u"Wednesday"_s,
                                u"Thursday"_s, u"Friday"_s, u"Saturday"_s};
  for (bool arabic : {true, false}) {
    const QStringList& days = arabic ? arabicDays : englishDays;
    const QString lang = arabic ? u"ar"_s : u"en"_s;
    // The fourth day has three entries, so entries[1] exists and the overlong name set below lands
    // between two ordinary rows, where a cell that grows or spills over would show.
    WeeklySchedulePrintData one = pdfWeek({2, 0, 1, 3, 0, 1, 0}, arabic, days);
    one.days[3].entries[1].ownerName = arabic ? u"مجموعة الرياضيات للصف الثالث الثانوي المتقدمة جداً والطويلة للغاية"_s
                                              : u"Advanced mathematics for the third secondary grade, a very long name"_s;
    // The language is part of both the PDF and the picture name, so the Arabic and English rounds
    // do not overwrite each other.
    shoot(writePdf(one, arabic ? u"أحمد علي"_s : u"Ahmed Ali"_s, u"one"_s + lang), u"weekly_pdf_one_page_"_s + lang);
    shoot(writePdf(pdfWeek({12, 2, 0, 1, 0, 0, 3}, arabic, days), std::nullopt, u"two"_s + lang),
          u"weekly_pdf_two_pages_"_s + lang);
  }
}

}  // namespace
}  // namespace quorvi
