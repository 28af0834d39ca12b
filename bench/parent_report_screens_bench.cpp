// How quickly the parent report screens answer: a long report image (ten
// tiles, six exams, both notes) built and captured as the preview sheet
// captures it, at device pixel ratio 3 into a PNG.
#include "screen_bench_main.h"

#include "features/parent_reports/presentation/widgets/report_image/parent_report_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

using namespace quorvi;
using Section = ParentReportSection;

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
  const ParentReportImageData data = longReportImage();
  qint64 bytes = 0;
  for (auto _ : state) {
    ParentReportImage image(data);
    QImage shot(QSize(ParentReportImage::kSide * 3, ParentReportImage::kSide * 3), QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(3);
    shot.fill(Qt::transparent);
    image.render(&shot);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    shot.save(&buffer, "PNG");
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["png_kb"] = double(bytes) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  return quorvi::bench::runScreenBench(argc, argv, "Parent report screens",
                                       {{"BM_LongReportImageCapturedAt3x", BM_LongReportImageCapturedAt3x, 150}}, 150);
}
