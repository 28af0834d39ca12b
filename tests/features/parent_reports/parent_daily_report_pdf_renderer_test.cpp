/*
 * Checks the PDF output in two stages: first the plan that turns a report's visible sections into
 * blocks, columns and detail sections, then the finished bytes. Each rendered report is written to
 * a temporary folder and read back as text through the poppler command-line tools, so the
 * assertions look at what a reader of the PDF would find. Where those tools are not installed the
 * text checks are skipped, while the plan test and the checks made before the skip still run. The
 * fixture registers the bundled fonts before a test renders anything.
 */
#include "features/parent_reports/data/pdf/parent_daily_report_pdf_renderer.h"

#include "core/theme/app_fonts.h"
#include "features/parent_reports/domain/pdf/parent_report_pdf_plan.h"
#include "features/parent_reports/domain/pdf/parent_report_pdf_style.h"
#include "parent_report_delivery_fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace pdf_renderer_test {

using namespace delivery_fixtures;
using S = ParentReportSection;
using B = ParentReportPdfBlock;
using C = ParentReportPdfColumn;

// Gives nullopt only when the program cannot be found, which the tests turn into a skip. A program
// that runs but prints nothing gives an empty string instead, so the text checks then fail rather
// than skip.
std::optional<QString> poppler(const QString& program, const QStringList& args) {
  if (QStandardPaths::findExecutable(program).isEmpty()) return std::nullopt;
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  // pdftotext wraps right-to-left lines in embedding marks.
  static const QRegularExpression marks(u"[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]"_s);
  // A mark left between a line break and the first digit would defeat patterns such as (^|\n)2 in
  // the Arabic pass.
  return QString::fromUtf8(p.readAllStandardOutput()).remove(marks);
}

TEST(ParentDailyReportPdfRendererTest, PlanFollowsTheSections) {
  struct Case {
    const char* name;
    // Chooses weeklyReport() over dailyReport(). The plan depends on it: teacherNote adds the
    // notes column for a period but not for a day.
    bool period;
    std::vector<S> sections;
    std::vector<B> blocks;
    std::vector<C> columns;
    std::vector<S> details;
  };
  // A block takes its place from the first section that needs it, and later sections join it:
  // attendance and homework share one sessions block, teacherNote and finance one details block.
  // Columns are worked out apart from blocks, so the third case expects a notes column although it
  // has no sessions block.
  const std::vector<Case> cases = {
      {"daily: no summary, no notes column", false,
       {S::summary, S::attendance, S::homework, S::exams, S::teacherNote, S::finance},
       {B::sessions, B::exams, B::details}, {C::attendance, C::homework}, {S::teacherNote, S::finance}},
      {"exams moved first", true, {S::exams, S::performance, S::summary},
       {B::exams, B::sessions, B::summary}, {C::performance}, {}},
      {"only the teacher's note of a period", true, {S::teacherNote}, {B::details}, {C::notes}, {S::teacherNote}},
      {"grades alone make the exams block", false, {S::grades, S::nextSession, S::parentNote},
       {B::exams, B::details}, {}, {S::nextSession, S::parentNote}},
  };
  for (const Case& c : cases) {
    ParentDailyReport r = c.period ? weeklyReport() : dailyReport();
    r.presentation.visibleSections = c.sections;
    const ParentReportPdfPlan plan = ParentReportPdfPlan::of(r);
    EXPECT_EQ(plan.blocks, c.blocks) << c.name;
    EXPECT_EQ(plan.columns, c.columns) << c.name;
    EXPECT_EQ(plan.detailSections, c.details) << c.name;
  }
  // The parentheses round the braced value are needed, since the macro would otherwise split it at
  // its commas.
  EXPECT_EQ(ParentReportPdfStyle::resolve(ParentReportTemplate::compact),
            (ParentReportPdfStyle{0x172033, 0x667085, 26}));
}

// GoogleTest builds a new fixture object for each test, so each has its own folder, which is
// removed with its files when the test ends.
class ParentDailyReportPdfRendererFiles : public ::testing::Test {
protected:
  void SetUp() override { AppFonts::registerBundledFonts(); }

  // The file is closed when the local QFile goes out of scope, so the bytes are on disk before
  // another process opens the returned path.
  QString write(const QByteArray& bytes, const QString& name) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // Renders the pages as PNG beside the PDF, for a person to look at.
  void snapshot(const QString& pdf) {
    // Keeping copies is opt-in: with the variable unset or empty nothing is copied.
    const QString keep = qEnvironmentVariable("QUORVI_PDF_SNAPSHOTS");
    if (keep.isEmpty()) return;
    QDir().mkpath(keep);
    QFile::copy(pdf, QDir(keep).filePath(QFileInfo(pdf).fileName()));
    // The last argument is a prefix to which pdftoppm adds the page number and extension, hence
    // the base name without .pdf. The result is ignored, so a missing pdftoppm only costs the
    // images.
    poppler(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"60"_s, pdf, QDir(keep).filePath(QFileInfo(pdf).completeBaseName())});
  }

  QTemporaryDir dir;
};

// A month of 31 lessons spreads the sessions table over pages.
ParentDailyReport longMonth() {
  // The weekly fixture must carry a period aggregate, because the next line dereferences it
  // unchecked.
  ParentDailyReport r = weeklyReport();
  ParentReportPeriodAggregate& a = *r.facts.periodAggregate;
  a.type = ParentReportPeriodType::thisMonth;
  a.from = at(2026, 3, 1);
  a.to = at(2026, 3, 31, 23, 59, 59, 999);
  a.sessionEntries.clear();
  for (int day = 1; day <= 31; ++day) {
    // Absent falls on days 7, 14, 21 and 28, late on the multiples of 5 up to 30. The two first
    // meet on day 35, so within a month the order of the tests does not matter.
    const auto attendance = day % 7 == 0 ? SessionFollowUpAttendance::absent
                            : day % 5 == 0 ? SessionFollowUpAttendance::late
                                           : SessionFollowUpAttendance::attended;
    // The flag is false on days 3, 6 and so on to 30, and a note appears on days 4, 8 and so on to
    // 28, so rows with and without a note are mixed.
    a.sessionEntries.push_back({u"m%1"_s.arg(day), at(2026, 3, day, 17, 30), attendance, day % 3 != 0, 8, 10, 4,
                                day % 4 == 0 ? std::optional(u"Good focus in class"_s) : std::nullopt});
  }
  r.presentation.visibleSections = {S::summary, S::attendance, S::homework, S::recitation, S::performance,
                                    S::exams,   S::teacherNote, S::finance, S::nextSession, S::parentNote};
  return r;
}

TEST_F(ParentDailyReportPdfRendererFiles, LongPeriodRepeatsItsHeaderAndCountsPages) {
  for (const bool english_ : {true, false}) {
    const QByteArray pdf = ParentDailyReportPdfRenderer::render(english_ ? english() : arabic(),
                                                                english_ ? u"en"_s : u"ar"_s, longMonth());
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const QString path = write(pdf, english_ ? u"month_en.pdf"_s : u"month_ar.pdf"_s);
    snapshot(path);
    const auto info = poppler(u"pdfinfo"_s, {path});
    if (!info) GTEST_SKIP() << "poppler-utils is not installed";
    // The final dash sends the text to standard output, which is where poppler() reads it.
    const auto pages = poppler(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
    const QStringList byPage = pages->split(u'\f');
    // Two pages come out as page, form feed, page, form feed, which splits into three parts with a
    // blank last one. The count then drops that part and gives 2. Stopping here also keeps
    // byPage[1] in range.
    ASSERT_GE(byPage.size(), 3);
    const int count = byPage.size() - (byPage.last().trimmed().isEmpty() ? 1 : 0);
    EXPECT_GE(count, 2);
    // The running footer in Western digits, also in Arabic.
    // (Text extraction drops the spaces around the slash.)
    EXPECT_TRUE(byPage[1].contains(QRegularExpression(u"(^|\\n)2 ?/ ?%1\\n"_s.arg(count)))) << byPage[1].toStdString();
    // The table's header row again at the top of page 2.
    EXPECT_TRUE(byPage[1].contains(english_ ? u"Performance"_s : u"الأداء"_s)) << byPage[1].toStdString();
    if (english_) {
      EXPECT_TRUE(byPage[0].contains(u"Student Follow-up Report – Month: March 2026"_s)) << byPage[0].toStdString();
      EXPECT_TRUE(byPage[0].contains(u"01/03/2026"_s));
      // Searched in the whole text, as the finance line may land on any page.
      EXPECT_TRUE(pages->contains(u"Due now: 300 EGP"_s));
    } else {
      // Dates in Eastern Arabic digits.
      EXPECT_TRUE(byPage[0].contains(u"٠١/٠٣/٢٠٢٦"_s)) << byPage[0].toStdString();
      EXPECT_TRUE(pages->contains(u"٣٠٠"_s));
    }
  }
}

TEST_F(ParentDailyReportPdfRendererFiles, DailyReportInEachDesignAndAMissingLogo) {
  for (const ParentReportTemplate design : {ParentReportTemplate::cleanModern, ParentReportTemplate::professional,
                                            ParentReportTemplate::compact, ParentReportTemplate::formalAcademic,
                                            ParentReportTemplate::minimal}) {
    ParentDailyReport r = dailyReport();
    r.resolvedConfig->reportTemplate = design;
    // Nothing writes this file, so the render must succeed without a logo. An image that exists
    // but cannot be decoded is a different case and throws, as the last test shows.
    r.resolvedConfig->identity.logoPath = dir.filePath(u"deleted-logo.png"_s);
    r.facts.sessionNote = u"Session note"_s;
    r.presentation.teacherNote.reset();
    for (const bool english_ : {true, false}) {
      const QByteArray pdf = ParentDailyReportPdfRenderer::render(english_ ? english() : arabic(),
                                                                  english_ ? u"en"_s : u"ar"_s, r);
      const QString path =
          write(pdf, u"daily_%1_%2.pdf"_s.arg(int(design)).arg(english_ ? u"en"_s : u"ar"_s));
      if (design == ParentReportTemplate::cleanModern) snapshot(path);
      const auto text = poppler(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
      if (!text) GTEST_SKIP() << "poppler-utils is not installed";
      // A footer of 1/1 also proves that the report fits on a single page in each design and
      // language.
      EXPECT_TRUE(text->contains(QRegularExpression(u"(^|\\n)1 ?/ ?1\\n"_s))) << text->toStdString();
      if (english_) {
        EXPECT_TRUE(text->contains(u"Session Grades"_s));
        EXPECT_TRUE(text->contains(u"17.5/20"_s));
        // Without a teacher's note the lesson's own note stands in.
        EXPECT_TRUE(text->contains(u"Session note"_s));
        EXPECT_TRUE(text->contains(u"Report generated by Quorvi"_s));
        // A daily report gets no summary block, in line with the first case of the plan test.
        EXPECT_FALSE(text->contains(u"Period summary"_s));
      }
    }
  }
}

TEST_F(ParentDailyReportPdfRendererFiles, AnUnreadableImageFailsTheRender) {
  ParentDailyReport r = dailyReport();
  // The file exists and has an image extension, but its content is plain text.
  r.resolvedConfig->identity.signaturePath = write("not an image", u"signature.png"_s);
  EXPECT_THROW((void)ParentDailyReportPdfRenderer::render(english(), u"en", r), std::runtime_error);
  // The same report renders once the bad path is gone, which ties the exception to the signature
  // image. With branding off, the line that the daily test expects must be absent.
  r.resolvedConfig->includeSignature = false;
  r.resolvedConfig->identity.signaturePath.reset();
  r.resolvedConfig->showQuorviBranding = false;
  const QString path = write(ParentDailyReportPdfRenderer::render(english(), u"en", r), u"plain.pdf"_s);
  const auto text = poppler(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s});
  if (!text) GTEST_SKIP() << "poppler-utils is not installed";
  EXPECT_FALSE(text->contains(u"Report generated by Quorvi"_s));
}

}  // namespace pdf_renderer_test
}  // namespace quorvi
