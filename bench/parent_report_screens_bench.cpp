// How quickly the parent report screens answer: a long report image (ten
// tiles, six exams, both notes) built and captured as the preview sheet
// captures it, at device pixel ratio 3 into a PNG; a roster of 60 students
// from a summary that is ready, painted, and a keystroke in its search.
#include "screen_bench_main.h"

#include "features/parent_reports/domain/batch/parent_report_group_period_summary_service.h"
#include "features/parent_reports/presentation/bloc/parent_daily_report_cubit.h"
#include "features/parent_reports/presentation/bloc/parent_report_group_batch_cubit.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_period_students_view.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_roster_list.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

using namespace quorvi;
using Section = ParentReportSection;

// Every date and text is a constant, so each capture draws the same picture whatever day the bench
// runs. The figures agree with each other: 10 present, 2 late and 1 absent make the 13 sessions,
// and (10 + 2) / 13 gives the 92% attendance written in the summary stats.
ParentReportImageData longReportImage() {
  ParentReportImageData d;
  d.periodKind = ParentReportImagePeriodKind::monthly;
  d.periodStart = QDate(2026, 3, 1).startOfDay();
  d.periodEnd = QDate(2026, 3, 31).startOfDay();
  d.studentName = u"أحمد محمد عبد الرحمن"_s;
  d.teacherName = u"أ. سمير عادل"_s;
  d.teacherPhone = u"01001234567"_s;
  d.centerName = u"مركز النيل التعليمي"_s;
  d.subject = u"الرياضيات"_s;
  d.groupName = u"الصف الثالث الثانوي - مجموعة أ"_s;
  d.showAttendance = true;
  d.presentCount = 10;
  d.lateCount = 2;
  d.absentCount = 1;
  d.sessionsCount = 13;
  d.performanceLabel = u"ممتاز"_s;
  d.homeworkLabel = u"تم 11 من 13"_s;
  d.recitationLabel = u"90%"_s;
  // Seven follow-up fields with the three tiles above: ten tiles.
  for (int i = 1; i <= 7; ++i) d.customFields.push_back({u"الحقل %1"_s.arg(i), u"ممتاز (%1)، جيد (1)"_s.arg(i)});
  // The label and the ratio come from the same i: the first exam reads 13/20 with 0.65, the sixth
  // 18/20 with 0.9. Dividing by 20.0 and not 20 keeps the fraction, which integer division would
  // cut to 0.
  for (int i = 1; i <= 6; ++i) {
    d.exams.push_back({u"اختبار الوحدة %1"_s.arg(i), u"%1/20"_s.arg(12 + i), (12 + i) / 20.0});
  }
  d.financeDueLine = u"المستحق الآن: ٥٠٠ ج.م"_s;
  d.financeArrearsLine = u"متأخرات: ١٥٠ ج.م"_s;
  d.nextSessionAt = QDateTime(QDate(2026, 4, 2), QTime(17, 30));
  d.teacherNote = u"أداء ممتاز هذا الشهر، مع تحسن واضح في حل المسائل. نحتاج إلى مزيد من التدريب على الهندسة "
                  u"ومراجعة القوانين قبل الاختبار القادم، واستمر على هذا المستوى."_s;
  d.teacherNoteDate = QDateTime(QDate(2026, 3, 28), QTime(18, 0));
  d.parentNote = u"برجاء متابعة مراجعة الدرس في البيت يوميًا، والتأكد من حل الواجب قبل كل حصة."_s;
  // Dereferences teacherName, so it must stay below the line that sets that name.
  d.signOffName = *d.teacherName;
  d.sections = {Section::summary,     Section::attendance, Section::performance, Section::homework,
                Section::recitation,  Section::exams,      Section::teacherNote, Section::parentNote,
                Section::finance,     Section::nextSession};
  d.summaryStats = {{u"الحصص"_s, u"13"_s}, {u"نسبة الحضور"_s, u"92%"_s}, {u"إنجاز الواجب"_s, u"85%"_s}};
  d.customFooter = u"شكرًا لمتابعتكم"_s;
  d.reportTemplate = ParentReportTemplate::cleanModern;
  return d;
}

// Built, rendered at pixel ratio 3 (1080 × 1080) and encoded as PNG, as the
// preview sheet captures it.
void BM_LongReportImageCapturedAt3x(benchmark::State& state) {
  // The data is filled once outside the timed loop. The widget is constructed inside it, so its
  // building counts towards each capture.
  const ParentReportImageData data = longReportImage();
  qint64 bytes = 0;
  for (auto _ : state) {
    ParentReportImage image(data);
    // The image holds three physical pixels per logical one in each direction. The ratio has to be
    // set before render(): without it the widget would paint at its logical size into one corner,
    // a ninth of the area.
    QImage shot(QSize(ParentReportImage::kSide * 3, ParentReportImage::kSide * 3), QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(3);
    // A new QImage has uninitialised pixels, so it is cleared before the widget paints over it.
    shot.fill(Qt::transparent);
    image.render(&shot);
    // The buffer writes straight into png and must be open before save(). The array is new in each
    // pass, so its size is that of one PNG and doesn't grow from pass to pass.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    shot.save(&buffer, "PNG");
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  // Reports the size from the last pass, not a sum or an average; the passes all draw the same
  // data.
  state.counters["png_kb"] = double(bytes) / 1024.0;
}

}  // namespace

namespace quorvi {
namespace parent_report_screens_bench {

// Shared by the student list, the delivered ids and the row check in the first paint, so changing
// it here keeps the three in step.
constexpr int kRosterSize = 60;

// The figures of a summary that is already done.
class ReadySummaries final : public ParentReportGroupPeriodSummaryService {
public:
  // Derives the figures from each id's position in the list, so the same ids in the same order
  // give the same answer. An id listed twice would keep its later figures, as the map holds one
  // entry per id.
  std::map<QString, ParentReportPeriodAggregate> summarize(const QString&, const QDate&, const ParentReportPeriod& period,
                                                           const QStringList& ids) override {
    std::map<QString, ParentReportPeriodAggregate> out;
    int n = 0;
    for (const QString& id : ids) {
      ParentReportPeriodAggregate a;
      a.type = period.type;
      a.from = period.periodFrom;
      a.to = period.periodTo;
      // Positions 0, 7, 14 and so on have no sessions, the others 4, so the roster shows both
      // kinds of row.
      a.sessionsCount = n % 7 == 0 ? 0 : 4;
      a.presentCount = n % 4;
      // Every third position gets a ratio between 0 and 0.9, for example 0.3 at position 3; the
      // rest keep the field's default.
      if (n % 3 == 0) a.recitationAverageRatio = 0.1 * (n % 10);
      out[id] = a;
      ++n;
    }
    return out;
  }
  // Marks s0, s5 up to s55 as sent, 12 of the 60. The ids must be spelled as RosterHouse spells
  // them, or no row would match.
  QSet<QString> deliveredStudentIds(const QString&, const ParentReportPeriod&) override {
    QSet<QString> sent;
    for (int i = 0; i < kRosterSize; i += 5) sent.insert(u"s%1"_s.arg(i));
    return sent;
  }
};

// Owns what a roster view borrows: the dependencies capture this and hand out pointers to
// summaries and cache. A house must therefore outlive its views and stay where it is once deps()
// has been called; the benchmarks declare it before the view for that reason.
struct RosterHouse {
  RosterHouse() {
    group.id = u"g0"_s;
    group.name = u"مجموعة الأحد"_s;
    group.createdAt = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    const QString first[] = {u"عمر"_s, u"ليلى"_s, u"يوسف"_s, u"مريم"_s, u"سارة"_s, u"أحمد"_s};
    for (int i = 0; i < kRosterSize; ++i) {
      Student s;
      s.id = u"s%1"_s.arg(i);
      s.name = first[i % 6] + u" طالب "_s + QString::number(i);
      // Students 1, 7, 13 and so on have no parent phone, 10 of the 60. The others get the index
      // padded to four digits: student 8 has 01012340008.
      if (i % 6 != 1) s.parentPhone = u"0101234%1"_s.arg(i, 4, 10, QLatin1Char('0'));
      s.groupIds = {group.id};
      students.push_back(s);
    }
  }
  ParentReportPeriodStudentsView::Dependencies deps() {
    ParentReportPeriodStudentsView::Dependencies d;
    d.getAllStudents = [this]() -> Result<std::vector<Student>> { return students; };
    // Each view gets a new batch cubit, but they all share the house's summaries and cache. The
    // report cubit factory returns null, so this setup covers listing and searching, not a single
    // student's report.
    d.batchCubit = [this] {
      return std::make_unique<ParentReportGroupBatchCubit>(ParentReportGroupBatchCubit::Dependencies{
          .reportCubit = [] { return std::unique_ptr<ParentDailyReportCubit>(); },
          .summaries = &summaries,
          .cache = &cache});
    };
    return d;
  }
  StudentGroup group;
  std::vector<Student> students;
  ReadySummaries summaries;
  ParentReportGroupSummaryCache cache;
};

// The anchor is a set date, so the week doesn't move with the real clock. The view's size equals
// that of the frames the benchmarks render into.
std::unique_ptr<ParentReportPeriodStudentsView> openRoster(RosterHouse& house) {
  ParentReportPeriodStudentsView::Inputs inputs;
  inputs.periodType = ParentReportPeriodType::thisWeek;
  inputs.anchor = QDateTime(QDate(2026, 3, 4), QTime(12, 0));
  inputs.group = house.group;
  auto view = std::make_unique<ParentReportPeriodStudentsView>(std::move(inputs), house.deps());
  view->resize(720, 900);
  return view;
}

void BM_RosterOf60FirstPaint(benchmark::State& state) {
  RosterHouse house;
  QImage frame(720, 900, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    std::unique_ptr<ParentReportPeriodStudentsView> view = openRoster(house);
    view->render(&frame);
    // Checked after painting, so a roster that is empty or half filled fails the run and isn't
    // reported as a fast one.
    if (view->rosterList()->filterModel()->rowCount() != kRosterSize) {
      state.SkipWithError("the roster did not fill");
      break;
    }
  }
}

void BM_RosterSearchKeystroke(benchmark::State& state) {
  RosterHouse house;
  std::unique_ptr<ParentReportPeriodStudentsView> view = openRoster(house);
  QImage frame(720, 900, QImage::Format_ARGB32_Premultiplied);
  view->render(&frame);
  // The count after the first paint is the baseline. The loop only searches and repaints, so a
  // different count at the end means that typing triggered a new summary.
  const int summaries = view->summaryCount();
  const QString queries[] = {u"ل"_s, u"ليلى"_s, u"ليلى طالب 1"_s, u""_s};
  int n = 0;
  for (auto _ : state) {
    // Cycles through the four queries, so each pass searches for something other than the pass
    // before and the list has to be filtered anew.
    view->setSearchQuery(queries[n++ % 4]);
    view->render(&frame);
  }
  if (view->summaryCount() != summaries) state.SkipWithError("a keystroke summarised again");
}

// Discards all Qt log messages. It is installed before the screens are built, so their output
// neither mixes with the results nor costs time in the loops.
void quietParentReportScreensBench(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace parent_report_screens_bench
}  // namespace quorvi

int main(int argc, char** argv) {
  using namespace quorvi::parent_report_screens_bench;
  qInstallMessageHandler(quietParentReportScreensBench);
  return quorvi::bench::runScreenBench(argc, argv, "Parent report screens",
                                       {{"BM_LongReportImageCapturedAt3x", BM_LongReportImageCapturedAt3x, 150},
                                        {"BM_RosterOf60FirstPaint", BM_RosterOf60FirstPaint, 100},
                                        {"BM_RosterSearchKeystroke", BM_RosterSearchKeystroke, 16}},
                                       150);
}
