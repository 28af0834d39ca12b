/*
 * Turns a parent report into the bytes of an A4 PDF. paintReport first converts the report into
 * flow blocks and hands them to PdfPages, which assigns each row a page and a height; only when
 * everything is placed does it open the PDF writer and paint, because the footer names the total
 * page count. The presence of a period aggregate decides throughout between a report over many
 * lessons and one about a single lesson. Rendering is offered directly or on a worker thread, with
 * fonts loaded before painting in both cases.
 */
#include "features/parent_reports/data/pdf/parent_daily_report_pdf_renderer.h"

#include "core/di/async_support.h"
#include "core/theme/app_fonts.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/currency_formatter.h"
#include "core/utils/pdf_text_layer.h"
#include "core/utils/text_side.h"
#include "features/parent_reports/data/pdf/parent_report_pdf_layout.h"
#include "features/parent_reports/domain/messages/parent_daily_report_text_renderer.h"
#include "features/parent_reports/domain/messages/parent_report_template_tokens.h"
#include "features/parent_reports/domain/parent_daily_report.h"
#include "features/parent_reports/domain/pdf/parent_report_pdf_plan.h"
#include "features/parent_reports/domain/pdf/parent_report_pdf_style.h"
#include "l10n/app_localizations.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <stdexcept>

namespace quorvi {

namespace pdf_renderer_detail {

// A4 in points, which matches the writer's resolution of 72 units per inch set in paintReport; the
// two have to change together.
constexpr qreal kPageWidth = 595.28;
constexpr qreal kPageHeight = 841.89;
const QColor kSectionFill(0x14, 0x21, 0x3D);
const QColor kExamsFill(0x7A, 0x1F, 0x2B);

// Reads the regular and the bold font, in the order the Fonts aggregate expects. A missing or
// unusable file throws, so no report is produced with a substitute font.
ParentReportPdfLayout::Fonts loadFonts() {
  const auto load = [](const QString& fileName) {
    const QString dir = AppFonts::fontDirectory();
    QFile file(QDir(dir).filePath(fileName));
    // An empty directory is rejected before opening, since QDir would otherwise resolve the name
    // against the current working directory.
    if (dir.isEmpty() || !file.open(QIODevice::ReadOnly)) {
      throw std::runtime_error(("The report font " + fileName + " could not be read").toStdString());
    }
    auto font = ArabicPdfFont::fromBytes(file.readAll());
    if (!font) throw std::runtime_error(font.error().toStdString());
    return std::move(*font);
  };
  return {load(QStringLiteral("Tajawal-Regular.ttf")), load(QStringLiteral("Tajawal-Bold.ttf"))};
}

// Separates absent from broken: a blank path or a file that no longer exists yields no image and
// the report goes on, while a file that exists but cannot be opened or decoded throws and stops
// the report.
std::optional<QImage> loadImage(const std::optional<QString>& path) {
  if (!path || path->trimmed().isEmpty()) return std::nullopt;
  const QString file = path->trimmed();
  if (!QFileInfo::exists(file)) return std::nullopt;
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) throw std::runtime_error(("The image " + file + " could not be read").toStdString());
  QImage image = QImage::fromData(in.readAll());
  if (image.isNull()) throw std::runtime_error(("The image " + file + " could not be read").toStdString());
  return image;
}

SessionFollowUpAttendance followUpOf(ReportAttendance attendance) {
  // There is no default case, so a compiler that checks enum switches can point here when a new
  // attendance value is added.
  switch (attendance) {
    case ReportAttendance::attended: return SessionFollowUpAttendance::attended;
    case ReportAttendance::absent: return SessionFollowUpAttendance::absent;
    case ReportAttendance::excused: return SessionFollowUpAttendance::excused;
    case ReportAttendance::late: return SessionFollowUpAttendance::late;
    case ReportAttendance::notRecorded: break;
  }
  return SessionFollowUpAttendance::notRecorded;
}

QString dayText(const QDateTime& value, QStringView languageCode) {
  return ArabicNumerals::localize(value.date().toString(QStringLiteral("dd/MM/yyyy")), languageCode);
}

// Whole scores lose their decimals and others keep one: 8.0 prints as 8 and 7.5 as 7.5. Rounding
// comes after the test, so 9.96 prints as 10.0.
QString scoreText(double score) {
  if (score == std::floor(score)) return QString::number(qint64(score));
  return QString::number(score, 'f', 1);
}

// One row of the sessions table, the common shape for a period's entries and for the single lesson
// of a daily report. paintReport fills it by position, so the order of the fields must match both
// places that build it.
struct Lesson {
  QDateTime date;
  SessionFollowUpAttendance attendance = SessionFollowUpAttendance::notRecorded;
  std::optional<bool> homework;
  std::optional<int> recitationScore;
  std::optional<int> recitationMaxScore;
  std::optional<int> performance;
  std::optional<QString> note;
};

// Lays the rows of the blocks out over pages, then paints each page with
// its running header and footer once the page count is known.
class PdfPages {
public:
  PdfPages(const ParentReportPdfLayout& layout, qreal margin, qreal headerHeight, qreal footerHeight)
      : layout_(layout), margin_(margin), headerHeight_(headerHeight), footerHeight_(footerHeight) {
    y_ = top(0);
  }

  // Places the rows of a block in order, starting a new page when the next one does not fit. A
  // single row is never split.
  void add(const PdfFlowBlock& block) {
    for (std::size_t i = 0; i < block.rows.size(); ++i) {
      const PdfFlowRow& row = block.rows[i];
      qreal needed = row.height;
      // A block's head stays with its first data row.
      if (i < block.headRows) {
        // Adds the rest of the head and the first data row to the height required. With a head of
        // two rows measuring 30 and 20 and a first data row of 18, row 0 asks for 68, row 1 for 38
        // and row 2 for its own 18, so a heading cannot end a page alone.
        for (std::size_t j = i + 1; j <= block.headRows && j < block.rows.size(); ++j) needed += block.rows[j].height;
      }
      // The second condition keeps a row taller than a page from causing empty pages: at the top
      // of a page it is placed regardless of its height.
      if (y_ + needed > bottom() && y_ > top(page_)) {
        newPage();
        // Only a break among the data rows repeats the header; when the head itself moves, it
        // brings its own header along.
        if (block.repeatedHeader && i >= block.headRows) place(*block.repeatedHeader);
      }
      // Comes after the page break, so a spacer that caused the break is dropped as well.
      if (!row.paint && y_ <= top(page_)) continue;  // no spacer at the top of a page
      place(row);
    }
  }

  [[nodiscard]] int pageCount() const { return page_ + 1; }

  // Must run after the last add, since the count handed to the frame is the number of pages placed
  // so far. The frame is drawn before the rows of its page and so lies beneath them.
  void paint(QPainter& painter, QPdfWriter& writer, const std::function<void(QPainter&, int page, int count)>& frame) {
    const int count = pageCount();
    for (int page = 0; page < count; ++page) {
      // QPdfWriter begins with a page already open, so a new one is requested only from the second
      // page on.
      if (page > 0) writer.newPage();
      frame(painter, page, count);
      for (const Placed& placed : placed_) {
        // Rows without a paint function are spacers: they have used up height during placing and
        // need no drawing.
        if (placed.page != page || !placed.row.paint) continue;
        placed.row.paint(painter, QRectF(margin_, placed.y, kPageWidth - 2 * margin_, placed.row.height));
      }
    }
  }

  // The first page reserves no room for the running header, because it opens with the full teacher
  // header block instead.
  [[nodiscard]] qreal top(int page) const { return margin_ + (page > 0 ? headerHeight_ : 0); }
  [[nodiscard]] qreal bottom() const { return kPageHeight - margin_ - footerHeight_; }

private:
  // Keeps a copy of the row, so callers may pass in temporary blocks and let them go before
  // painting.
  struct Placed {
    int page;
    qreal y;
    PdfFlowRow row;
  };
  void place(const PdfFlowRow& row) {
    placed_.push_back({page_, y_, row});
    y_ += row.height;
  }
  void newPage() {
    ++page_;
    y_ = top(page_);
  }

  const ParentReportPdfLayout& layout_;
  qreal margin_;
  qreal headerHeight_;
  qreal footerHeight_;
  int page_ = 0;
  qreal y_ = 0;
  std::vector<Placed> placed_;
};

// Builds the blocks in reading order (teacher header, title, student, planned blocks, signature
// area, custom footer), then writes the PDF. Throws when an existing image cannot be read or the
// writer cannot start or finish.
QByteArray paintReport(const ParentReportPdfLayout::Fonts& fonts, const AppLocalizations& l10n,
                       QStringView languageCode, const ParentDailyReport& report) {
  using S = ParentReportSection;
  using C = ParentReportPdfColumn;
  const CanonicalFacts& facts = report.facts;
  const PresentationOverrides& presentation = report.presentation;
  const std::optional<ResolvedParentReportConfig>& config = report.resolvedConfig;
  // Null means a report about one lesson. The pointer refers into the report, which must stay
  // alive throughout the call.
  const ParentReportPeriodAggregate* aggregate = facts.periodAggregate ? &*facts.periodAggregate : nullptr;
  // The code is compared as a whole, so callers pass the bare language code for the layout to run
  // right to left.
  const bool rtl = languageCode == u"ar";
  const ParentReportPdfStyle style =
      ParentReportPdfStyle::resolve(config ? config->reportTemplate : ParentReportTemplate::cleanModern);
  // Building a QColor from a QRgb ignores the alpha part, so the style colours come out opaque.
  const QColor text = QColor(QRgb(style.textColor));
  const QColor muted = QColor(QRgb(style.mutedColor));
  const std::vector<S> sections = report.visibleSections();
  const auto contains = [&sections](S section) { return std::ranges::find(sections, section) != sections.end(); };
  const ParentReportPdfPlan plan = ParentReportPdfPlan::of(report);
  // Without a resolved configuration there is neither logo nor signature; the code below likewise
  // falls back to a default template and header.
  const std::optional<QImage> logo = config ? loadImage(config->identity.logoPath) : std::nullopt;
  const std::optional<QImage> signature = config ? loadImage(config->identity.signaturePath) : std::nullopt;
  const auto local = [languageCode](qint64 n) { return ArabicNumerals::localize(QString::number(n), languageCode); };

  const QString dateText = aggregate ? ParentReportTemplateTokens::periodLabel(languageCode, *aggregate)
                                     : ParentReportTemplateTokens::mediumDate(languageCode, report.reportDate);
  // A period that is neither this month nor this week leaves both flags false and gets the general
  // wording, the same as a daily report.
  const bool monthly = aggregate && aggregate->type == ParentReportPeriodType::thisMonth;
  const bool weekly = aggregate && aggregate->type == ParentReportPeriodType::thisWeek;
  // A custom title replaces the whole text including the date; one made up of blanks counts as not
  // given.
  QString title = presentation.title ? presentation.title->trimmed() : QString();
  if (title.isEmpty()) {
    if (monthly) {
      title = l10n.pick(u"تقرير متابعة الطالب خلال شهر: ", u"Student Follow-up Report – Month: ") + dateText;
    } else if (weekly) {
      title = l10n.pick(u"تقرير متابعة الطالب خلال الأسبوع:\n", u"Student Follow-up Report – Week:\n") + dateText;
    } else {
      title = l10n.pick(u"تقرير متابعة الطالب\n", u"Student Follow-up Report\n") + dateText;
    }
  }
  const QString headerText = config && !config->identity.name.trimmed().isEmpty()
                                 ? ParentReportTemplateTokens::teacherDisplayName(report)
                                 : l10n.pick(u"تقرير Quorvi اليومي", u"Quorvi Daily Report");

  const qreal margin = style.pageMargin;
  const ParentReportPdfLayout layout(fonts, kPageWidth - 2 * margin, rtl);
  // Room reserved on the pages: one line of the running text plus a gap. The font sizes 9 and 8
  // must agree with those used by the frame at the end, or the header and footer would run into
  // the rows.
  const qreal headerHeight = fonts.regular.lineSpacing(9) + 6;
  const qreal footerHeight = fonts.regular.lineSpacing(8) + 8;
  PdfPages pages(layout, margin, headerHeight, footerHeight);

  pages.add(layout.teacherHeader(text, logo, headerText));
  pages.add(layout.titleBar(title));
  // The name is listed in any case; the other rows appear only when they hold more than blanks, so
  // the grid shows no empty labels.
  std::vector<ParentReportPdfLayout::LabelRow> student;
  student.push_back({l10n.pick(u"اسم الطالب", u"Student Name"), facts.student.name, QColor(0xDC, 0xE6, 0xF5)});
  if (facts.student.grade && !facts.student.grade->trimmed().isEmpty()) {
    student.push_back({l10n.pick(u"المجموعة والسنة الدراسية", u"Group & School Year"), facts.student.grade->trimmed(),
                       QColor(0xE3, 0xDC, 0xF0)});
  }
  if (facts.context.type == ParentReportContextType::group && facts.context.groupName &&
      !facts.context.groupName->trimmed().isEmpty()) {
    student.push_back({l10n.pick(u"المجموعة", u"Group"), facts.context.groupName->trimmed(), QColor(0xF3, 0xD9, 0xE4)});
  }
  if (facts.student.parentPhone && !facts.student.parentPhone->trimmed().isEmpty()) {
    student.push_back({l10n.pick(u"رقم ولي الأمر", u"Parent Phone"), facts.student.parentPhone->trimmed(),
                       QColor(Qt::white)});
  }
  pages.add(layout.studentInfoGrid(text, student));

  // The plan fixes which blocks appear and in what order; a block that turns out to have no
  // content adds nothing, not even its heading.
  for (const ParentReportPdfBlock block : plan.blocks) {
    switch (block) {
      case ParentReportPdfBlock::summary: {
        if (!aggregate) break;
        std::vector<std::pair<QString, QString>> pairs;
        // The number of lessons is shown regardless of the visible sections, while the pairs after
        // it depend on them.
        pairs.emplace_back(l10n.pick(u"عدد الحصص", u"Total Sessions"), local(aggregate->sessionsCount));
        if (contains(S::attendance)) {
          pairs.emplace_back(l10n.pick(u"إجمالي عدد الأيام التي حضرها", u"Total Days Attended"),
                             local(aggregate->presentCount));
          pairs.emplace_back(l10n.pick(u"عدد الغياب", u"Total Absences"), local(aggregate->absentCount));
          // Late arrivals are mentioned only when there were some, unlike absences, where a zero
          // is printed.
          if (aggregate->lateCount > 0) {
            pairs.emplace_back(l10n.pick(u"عدد التأخير", u"Total Late Arrivals"), local(aggregate->lateCount));
          }
        }
        // Counts only lessons whose homework was assessed: 4 done out of 5 assessed reads 4/5 even
        // if the period had 8 lessons. With none assessed the pair is left out instead of showing
        // 0/0.
        if (contains(S::homework) && aggregate->homeworkEvaluatedCount > 0) {
          pairs.emplace_back(l10n.pick(u"الواجبات المنجزة", u"Homework done"),
                             ArabicNumerals::localize(QString::number(aggregate->homeworkDoneCount) + u'/' +
                                                          QString::number(aggregate->homeworkEvaluatedCount),
                                                      languageCode));
        }
        if (contains(S::performance) && aggregate->averagePerformanceScore) {
          pairs.emplace_back(l10n.pick(u"متوسط الأداء", u"Average performance"),
                             ArabicNumerals::localize(QString::number(*aggregate->averagePerformanceScore) + QStringLiteral("/5"),
                                                      languageCode));
        }
        pages.add(layout.sectionBar(l10n.pick(u"ملخص الفترة", u"Period summary"), kSectionFill));
        pages.add(layout.summaryRow(text, pairs));
        break;
      }
      case ParentReportPdfBlock::sessions: {
        const bool attendance = plan.has(C::attendance);
        QString barTitle;
        if (monthly) {
          barTitle = attendance ? l10n.pick(u"تفصيل أيام الحضور خلال الشهر", u"Attendance During the Month")
                                : l10n.pick(u"متابعة الحصص خلال الشهر", u"Sessions this month");
        } else if (weekly) {
          barTitle = attendance ? l10n.pick(u"تفصيل أيام الحضور خلال الأسبوع", u"Attendance During the Week")
                                : l10n.pick(u"متابعة الحصص خلال الأسبوع", u"Sessions this week");
        } else {
          barTitle = attendance ? l10n.pick(u"تفاصيل الحضور", u"Attendance Details")
                                : l10n.pick(u"متابعة الحصة", u"Session follow-up");
        }
        // Weights, headers and the cells of each row have to stay in step: day and time first,
        // then the optional columns in the order of the list below. With only attendance and notes
        // planned, the weights are 1.1, 1.0, 1.1 and 1.8, and each row gets four cells.
        std::vector<qreal> weights{1.1, 1.0};
        QStringList headers{l10n.pick(u"اليوم", u"Day"), l10n.pick(u"وقت الحصة", u"Session Time")};
        const struct {
          C column;
          const char16_t* arabic;
          const char16_t* english;
          qreal weight;
        } columns[] = {{C::attendance, u"حالة الحضور", u"Attendance", 1.1}, {C::homework, u"الواجب", u"Homework", 1.0},
                       {C::recitation, u"التسميع", u"Recitation", 1.0}, {C::performance, u"الأداء", u"Performance", 0.9},
                       {C::notes, u"ملاحظات", u"Notes", 1.8}};
        // The row code further down repeats these plan.has tests in the same order; a column added
        // or moved here needs the same change there.
        for (const auto& column : columns) {
          if (!plan.has(column.column)) continue;
          weights.push_back(column.weight);
          headers << l10n.pick(column.arabic, column.english);
        }
        std::vector<Lesson> lessons;
        if (aggregate) {
          for (const PeriodSessionEntry& e : aggregate->sessionEntries) {
            lessons.push_back({e.sessionDate, e.attendance, e.homeworkDone, e.recitationScore, e.recitationMaxScore,
                               e.performanceScore, e.note});
          }
        } else {
          // A daily report yields exactly one row, dated by the report itself when no session is
          // attached. Its note cell stays empty because the session note is shown under the
          // additional details.
          lessons.push_back({facts.session ? facts.session->scheduledAt : report.reportDate,
                             followUpOf(facts.attendance), facts.homeworkCompleted, facts.recitationScore,
                             facts.recitationMaxScore, facts.performanceScore, std::nullopt});
        }
        std::vector<std::vector<ReportPdfCell>> rows;
        for (const Lesson& lesson : lessons) {
          std::vector<ReportPdfCell> row{{dayText(lesson.date, languageCode)},
                                         {AppDateFormatter::time(languageCode, lesson.date)}};
          if (plan.has(C::attendance)) {
            // Attended, absent and late get a coloured cell with white text; the remaining two
            // states are bold but keep the table's own colours.
            switch (lesson.attendance) {
              case SessionFollowUpAttendance::attended:
                row.push_back({l10n.pick(u"حضر", u"Attended"), QColor(0x2E, 0x7D, 0x46), QColor(Qt::white), true});
                break;
              case SessionFollowUpAttendance::absent:
                row.push_back({l10n.pick(u"غائب", u"Absent"), QColor(0xB3, 0x26, 0x1E), QColor(Qt::white), true});
                break;
              case SessionFollowUpAttendance::late:
                row.push_back({l10n.pick(u"متأخر", u"Late"), QColor(0xB8, 0x86, 0x0B), QColor(Qt::white), true});
                break;
              case SessionFollowUpAttendance::excused:
                row.push_back({l10n.pick(u"غياب بعذر", u"Excused"), std::nullopt, std::nullopt, true});
                break;
              case SessionFollowUpAttendance::notRecorded:
                row.push_back({l10n.pick(u"لم يُسجَّل", u"Not recorded"), std::nullopt, std::nullopt, true});
                break;
            }
          }
          // The label overrides below apply to daily reports only; in a period table the one text
          // would replace the value in all rows alike.
          const bool daily = !aggregate;
          if (plan.has(C::homework)) {
            // Homework has three states: no record gives a dash, which is different from a
            // recorded no.
            QString cell = !lesson.homework ? QStringLiteral("-")
                           : *lesson.homework ? l10n.pick(u"تم الحل", u"Completed")
                                              : l10n.pick(u"لم يتم الحل", u"Not completed");
            if (daily && presentation.overrideHomeworkLabel && presentation.homeworkLabel) cell = *presentation.homeworkLabel;
            row.push_back({cell});
          }
          if (plan.has(C::recitation)) {
            // Without a stored maximum the score serves as its own maximum, so a lone 7 prints as
            // 7/7.
            QString cell = lesson.recitationScore
                               ? QString::number(*lesson.recitationScore) + u'/' +
                                     QString::number(lesson.recitationMaxScore.value_or(*lesson.recitationScore))
                               : QStringLiteral("-");
            if (daily && presentation.overrideRecitationLabel && presentation.recitationLabel) {
              cell = *presentation.recitationLabel;
            }
            row.push_back({cell});
          }
          if (plan.has(C::performance)) {
            QString cell = lesson.performance ? QString::number(*lesson.performance) + QStringLiteral("/5")
                                              : QStringLiteral("-");
            if (daily && presentation.overridePerformanceLabel && presentation.performanceLabel) {
              cell = *presentation.performanceLabel;
            }
            row.push_back({cell});
          }
          if (plan.has(C::notes)) row.push_back({lesson.note ? lesson.note->trimmed() : QString()});
          rows.push_back(std::move(row));
        }
        pages.add(layout.sectionBar(barTitle, kSectionFill));
        pages.add(layout.dataTable(weights, headers, text, rows));
        break;
      }
      case ParentReportPdfBlock::exams: {
        // Leaving on an empty list before the heading is added avoids a bar with no table under
        // it.
        const std::vector<PeriodExamEntry>& entries = aggregate ? aggregate->examEntries : facts.examEntries;
        if (entries.empty()) break;
        const QString barTitle =
            monthly
                ? l10n.pick(u"تفصيل درجات الاختبارات خلال الشهر", u"Exam Grades During the Month")
            : weekly
                ? l10n.pick(u"تفصيل درجات الاختبارات خلال الأسبوع", u"Exam Grades During the Week")
                : l10n.pick(u"درجات الحصة", u"Session Grades");
        std::vector<std::vector<ReportPdfCell>> rows;
        for (const PeriodExamEntry& e : entries) {
          // Both an exam not taken and one without a score show a dash, but only the former gets a
          // remark in the notes column. The test also guards the dereference of the score.
          const bool missing = e.notTaken || !e.score;
          rows.push_back({{dayText(e.sessionDate, languageCode)},
                          {e.examName},
                          {missing ? QStringLiteral("-") : scoreText(*e.score) + u'/' + QString::number(e.maxScore)},
                          {e.notTaken ? l10n.pick(u"لم يؤدَ", u"Not taken") : QString()}});
        }
        pages.add(layout.sectionBar(barTitle, kExamsFill));
        pages.add(layout.dataTable({1.0, 1.6, 1.0, 1.8},
                                   {l10n.pick(u"التاريخ", u"Date"), l10n.pick(u"الامتحان", u"Exam"),
                                    l10n.pick(u"الدرجة", u"Score"), l10n.pick(u"ملاحظات", u"Notes")},
                                   text, rows));
        break;
      }
      case ParentReportPdfBlock::details: {
        std::vector<ParentReportPdfLayout::LabelRow> details;
        // Rows follow the order of the plan's detail sections, and a section without data leaves
        // no row.
        for (const S section : plan.detailSections) {
          if (section == S::teacherNote) {
            QString note = presentation.teacherNote ? presentation.teacherNote->trimmed() : QString();
            // The lesson's own note stands in for a missing teacher's note only in a daily report;
            // over a period, a single lesson's note is not presented as a remark on the whole.
            if (note.isEmpty() && !aggregate && facts.sessionNote) note = facts.sessionNote->trimmed();
            if (!note.isEmpty()) details.push_back({l10n.pick(u"ملاحظة المدرس", u"Teacher's Note"), note, QColor(Qt::white)});
          } else if (section == S::parentNote) {
            const QString note = presentation.parentNote ? presentation.parentNote->trimmed() : QString();
            if (!note.isEmpty()) details.push_back({l10n.pick(u"ملاحظة لولي الأمر", u"Note to parent"), note, QColor(Qt::white)});
          } else if (section == S::finance && facts.finance) {
            QString value = ParentDailyReportTextRenderer::moneyLine(l10n, languageCode, report);
            // Arrears get a second line inside the same cell, and only from 1 upwards, since the
            // amount is printed in whole units.
            if (facts.finance->arrearsAmount >= 1) {
              value += u'\n' + l10n.pick(u"متأخرات: ", u"Overdue: ") +
                       CurrencyFormatter::formatWhole(facts.finance->arrearsAmount, facts.finance->currency,
                                                      languageCode);
            }
            details.push_back({l10n.pick(u"الحساب المالي", u"Account"), value, QColor(Qt::white)});
          } else if (section == S::nextSession && facts.nextSession) {
            details.push_back({l10n.pick(u"الحصة القادمة", u"Next Session"),
                               ParentReportTemplateTokens::dateAndTime(languageCode, facts.nextSession->scheduledAt),
                               QColor(Qt::white)});
          }
        }
        // Collected first and tested here, so the heading appears only when at least one row came
        // out.
        if (details.empty()) break;
        pages.add(layout.sectionBar(l10n.pick(u"تفاصيل إضافية", u"Additional Details"), kSectionFill));
        pages.add(layout.studentInfoGrid(text, details));
        break;
      }
    }
  }

  // The signature area repeats the header name and adds the phone on a new line if the
  // configuration asks for it and a number is present.
  QString contact = headerText;
  if (config && config->includeTeacherPhone && config->identity.phone && !config->identity.phone->trimmed().isEmpty()) {
    contact += u'\n' + config->identity.phone->trimmed();
  }
  // Branding is shown by default: a report without a configuration has it, and only an explicit
  // setting removes it.
  const std::optional<QString> brand =
      !config || config->showQuorviBranding
          ? std::optional(l10n.pick(u"تم إنشاء التقرير بواسطة Quorvi", u"Report generated by Quorvi"))
          : std::nullopt;
  pages.add(layout.signatureFooter(brand, text, muted, l10n.pick(u"توقيع ولي الأمر /", u"Parent Signature /"), contact));
  if (signature && config && config->includeSignature) {
    PdfFlowBlock image;
    // The callback keeps its own image because it runs later, during painting. The picture is
    // fitted into 100 by 44 points with its proportions kept: one of 400 by 100 becomes 100 by 25
    // and sits 9.5 points below the top of the row.
    image.rows = {ParentReportPdfLayout::spacer(10), PdfFlowRow{44, [image = *signature](QPainter& p, const QRectF& r) {
                                                                   const QSizeF fit = QSizeF(image.size()).scaled(
                                                                       QSizeF(100, 44), Qt::KeepAspectRatio);
                                                                   const QRectF box(r.center().x() - fit.width() / 2,
                                                                                    r.top() + (44 - fit.height()) / 2,
                                                                                    fit.width(), fit.height());
                                                                   p.drawImage(box, image);
                                                                 }}};
    pages.add(image);
  }
  if (config && config->customFooter && !config->customFooter->trimmed().isEmpty()) {
    PdfFlowBlock footer;
    footer.rows.push_back(ParentReportPdfLayout::spacer(8));
    // Taking over the single lines as rows lets a long footer continue on the next page, and the
    // spacer in front disappears if the text starts a page.
    for (PdfFlowRow& row : layout.centredText(config->customFooter->trimmed(), 9, muted, false).rows) {
      footer.rows.push_back(std::move(row));
    }
    pages.add(footer);
  }

  // The writer holds on to the buffer and the buffer to the byte array, so they are declared in
  // this order and destroyed in reverse.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  // Zero margins here, because the blocks are already placed with the style's own page margin; a
  // second margin would shift and shrink the area.
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  // At 72 units per inch one painter unit is one point, so the layout's coordinates can be used
  // without scaling.
  writer.setResolution(72);
  writer.setTitle(title.simplified());
  writer.setCreator(QStringLiteral("Quorvi"));
  QPainter painter;
  if (!painter.begin(&writer)) throw std::runtime_error("The report PDF could not be started");
  painter.setRenderHint(QPainter::Antialiasing);
  // The generated titles can contain a line break, which would not fit the single line of the
  // running header.
  const QString runningTitle = QString(title).replace(u'\n', u' ');
  const QString studentName = facts.student.name;
  // Drawn for each page before its rows: from the second page on a header with title and student
  // name, and on all pages the page number.
  pages.paint(painter, writer, [&](QPainter& p, int page, int count) {
    const qreal width = kPageWidth - 2 * margin;
    if (page > 0) {
      const qreal lineHeight = fonts.regular.lineSpacing(9);
      // The name takes at most half the width, so the title keeps some room. With a width of 500
      // and a name of 300, the name gets 250 and the title 242 after the gap of 8.
      const qreal nameWidth = std::min(fonts.regular.advanceWidth(studentName, 9), width / 2);
      // The name sits at the far end of the line, left in a right-to-left report and right
      // otherwise, and the title box fills the other side.
      const QRectF nameBox(rtl ? margin : margin + width - nameWidth, margin, nameWidth, lineHeight);
      const QRectF titleBox(rtl ? margin + nameWidth + 8 : margin, margin, width - nameWidth - 8, lineHeight);
      layout.drawLines(p, titleBox, {runningTitle}, 9, false, muted, startSide(rtl));
      layout.drawLines(p, nameBox, {studentName}, 9, false, muted, endSide(rtl));
    }
    const qreal footerLine = fonts.regular.lineSpacing(8);
    // Forced left to right so that page 2 of 5 reads 2 / 5 in an Arabic report too.
    layout.drawLines(p, QRectF(margin, kPageHeight - margin - footerLine, width, footerLine),
                     {QString::number(page + 1) + QStringLiteral(" / ") + QString::number(count)}, 8, false, muted,
                     Qt::AlignHCenter, Qt::LeftToRight);
  });
  // Ending the painter is what completes the document, so it has to happen before the buffer is
  // closed and the bytes are passed on.
  if (!painter.end()) throw std::runtime_error("The report PDF could not be written");
  buffer.close();
  return PdfTextLayer::finished(bytes);
}

}  // namespace pdf_renderer_detail

// Loads the fonts and paints on the calling thread; any exception goes straight to the caller.
QByteArray ParentDailyReportPdfRenderer::render(const AppLocalizations& localizations, QStringView languageCode,
                                                const ParentDailyReport& report) {
  return pdf_renderer_detail::paintReport(pdf_renderer_detail::loadFonts(), localizations, languageCode, report);
}

// Loads the fonts on the calling thread and leaves only the painting to the worker. An exception
// before the work is handed over comes back as a failed future, so callers have one place to look
// for errors.
QFuture<QByteArray> ParentDailyReportPdfRenderer::renderAsync(const AppLocalizations& localizations,
                                                              QStringView languageCode,
                                                              const ParentDailyReport& report) {
  try {
    ParentReportPdfLayout::Fonts fonts = pdf_renderer_detail::loadFonts();
    // The report and the fonts are owned by the task, and the language view is turned into a
    // string because its source may be gone by then. The localizations are held by pointer only
    // and must stay alive until the future has finished.
    return runOnWorkerThread([fonts = std::move(fonts), l10n = &localizations, language = languageCode.toString(),
                              report] { return pdf_renderer_detail::paintReport(fonts, *l10n, language, report); });
  } catch (...) {
    return failedFuture<QByteArray>(std::current_exception());
  }
}

}  // namespace quorvi
