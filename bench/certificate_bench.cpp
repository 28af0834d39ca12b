// Certificate rendering and the composer's reads: an Arabic payload with
// logo and signature to PDF and page 1 at 96 dpi, a 36 dpi thumbnail, 30
// recipients as one PDF, and the students and groups of the house account
// (200 groups of 15, 3,000 students, each in one or two groups).
#include "median_reporter.h"

#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/platform/app_directories.h"
#include "features/certificates/data/services/certificate_autofill_service.h"
#include "features/certificates/data/services/certificate_export_service.h"
#include "features/certificates/domain/services/certificate_payload_builder.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

using namespace quorvi;

// Gives PNG bytes for a stand-alone test picture: an ellipse outline on a transparent ground,
// inset 10 pixels on each side. For {300, 200} the ellipse is 280 by 180. Both sides must be above
// 20, or the rectangle has no area.
QByteArray benchPng(QColor color, QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color, 4));
  p.drawEllipse(QRectF(10, 10, size.width() - 20, size.height() - 20));
  // Painting ends before the image is encoded, so the painter has let go of the image when save()
  // reads it.
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The input shared by the three rendering benchmarks. It is built on the first instance() call,
// which they make before their loops, so font loading and PNG encoding stay out of the measured
// time.
struct CertificateBenchData {
  CertificateFontSet fonts;
  CertificateExportService exports;
  CertificateDraft draft;
  CertificateBranding branding;

  static CertificateBenchData& instance() {
    static CertificateBenchData data;
    return data;
  }

private:
  CertificateBenchData() {
    // No fonts means no timings: the error goes to stderr and the process aborts. It is printed
    // with fprintf because main() silences Qt's own messages.
    auto loaded = CertificateFonts::load();
    if (!loaded) {
      std::fprintf(stderr, "fonts: %s\n", qPrintable(loaded.error()));
      std::abort();
    }
    fonts = *loaded;
    branding = {.logo = benchPng(Qt::darkBlue, {300, 200}), .signature = benchPng(Qt::black, {360, 120}),
                .signatureLabel = u"معلم المادة"_s};
    draft.config.templateId = u"royal_gold_v1"_s;
    draft.reason.text = u"تقديرًا للتفوق في {{exam_name}} والحصول على {{score}} من {{max_score}}."_s;
    // Values common to the whole batch are set once here, while the score differs per recipient
    // and is set in the loop below.
    draft.sharedFields = CertificateFieldSet().withAutoValues({{CertificateFieldKey::examName, u"الاختبار النهائي"_s},
                                                               {CertificateFieldKey::maxScore, u"20"_s},
                                                               {CertificateFieldKey::teacherName, u"أ. منى"_s},
                                                               {CertificateFieldKey::centerName, u"مركز النور"_s}});
    // Scores cycle through 10 to 19: recipient 0 has 10, recipient 9 has 19 and recipient 10 has
    // 10 again, all below the maximum of 20.
    for (int i = 0; i < 30; ++i) {
      draft.recipients.push_back({QString::number(i), u"الطالب رقم %1"_s.arg(i), std::nullopt,
                                  CertificateFieldSet().withAutoValues({{CertificateFieldKey::score, QString::number(10 + i % 10)}})});
    }
  }
};

// The single-certificate case, made from recipient 0 (score 10) with a fixed date text, so the
// content does not change from run to run.
CertificateRenderPayload benchPayload() {
  CertificateBenchData& d = CertificateBenchData::instance();
  return CertificatePayloadBuilder::forRecipient(u"14/12/2026"_s, d.draft, true, d.draft.recipients[0], d.branding);
}

// The payload is prepared before the loop. An iteration covers both steps, since the rasterizer
// needs the PDF bytes just rendered.
void BM_CertificatePdfAndPreview(benchmark::State& state) {
  CertificateBenchData& d = CertificateBenchData::instance();
  const CertificateRenderPayload payload = benchPayload();
  for (auto _ : state) {
    const QByteArray pdf = d.exports.render({payload}, d.fonts);
    benchmark::DoNotOptimize(d.exports.rasterizeFirstPage(pdf, 96));
  }
}

// Swaps the template id and its descriptor together; the two must name the same template. The full
// PDF is still rendered in each iteration, and just the rasterizing is done at a lower resolution.
void BM_CertificateThumbnail(benchmark::State& state) {
  CertificateBenchData& d = CertificateBenchData::instance();
  const CertificateRenderPayload payload =
      benchPayload().copyWithTemplate(u"kids_stars_v1"_s, certificateDescriptorFor(u"kids_stars_v1"_s));
  for (auto _ : state) {
    const QByteArray pdf = d.exports.render({payload}, d.fonts);
    benchmark::DoNotOptimize(d.exports.rasterizeFirstPage(pdf, 36));
  }
}

// Payload building is left out of the time, and no page is rasterized: this is the cost of one
// render() call with 30 payloads.
void BM_CertificateBatchOf30(benchmark::State& state) {
  CertificateBenchData& d = CertificateBenchData::instance();
  const std::vector<CertificateRenderPayload> payloads =
      CertificatePayloadBuilder::fromDraft(d.branding, u"14/12/2026"_s, d.draft, true);
  for (auto _ : state) benchmark::DoNotOptimize(d.exports.render(payloads, d.fonts));
}

// Member order matters. Destruction runs in reverse, so the autofill service goes before the
// database it refers to, and the database before the documents path and the temporary folder.
struct CertificateHouse {
  QTemporaryDir dir;
  std::unique_ptr<ScopedDocumentsPath> documents;
  std::unique_ptr<AppDatabase> db;
  std::unique_ptr<CertificateAutofillService> autofill;

  static CertificateHouse& instance() {
    static CertificateHouse house;
    return house;
  }

private:
  CertificateHouse() {
    documents = std::make_unique<ScopedDocumentsPath>(dir.path());
    db = std::make_unique<AppDatabase>(u"certBench"_s, AppDatabaseOptions{});
    DatabaseConnection& c = db->connection();
    c.ensureOpen();
    // One transaction for all 6,810 inserts; without it SQLite would commit after each statement
    // and the setup would take far longer.
    c.transaction([&] {
      for (int s = 0; s < 10; ++s) {
        c.execute("INSERT INTO subjects (id, teacher_id, name) VALUES (?, '1', ?)",
                  {u"sub%1"_s.arg(s), u"Subject %1"_s.arg(s)});
      }
      for (int g = 0; g < 200; ++g) {
        c.execute("INSERT INTO student_groups (id, teacher_id, name, subject_id, grade) VALUES (?, '1', ?, ?, ?)",
                  {u"g%1"_s.arg(g), u"المجموعة %1"_s.arg(g), u"sub%1"_s.arg(g % 10), u"Grade %1"_s.arg(g % 6)});
      }
      for (int s = 0; s < 3000; ++s) {
        // Integer division fills the groups in order: students 0 to 14 go to g0, and student 2999
        // goes to g199.
        const int g = s / 15;
        c.execute("INSERT INTO students (id, teacher_id, name, group_id) VALUES (?, '1', ?, ?)",
                  {u"st%1"_s.arg(s), u"طالب %1"_s.arg(s), u"g%1"_s.arg(g)});
        c.execute("INSERT INTO group_members (group_id, student_id) VALUES (?, ?)", {u"g%1"_s.arg(g), u"st%1"_s.arg(s)});
        // One student in five also joins the group seven places on, wrapping at the end: student
        // 2995 of g199 joins g6. The shift never lands on the student's own group, so no pair is
        // inserted twice. Each group ends with 18 members, 15 of its own and 3 from elsewhere.
        if (s % 5 == 0) {
          c.execute("INSERT INTO group_members (group_id, student_id) VALUES (?, ?)",
                    {u"g%1"_s.arg((g + 7) % 200), u"st%1"_s.arg(s)});
        }
      }
    });
    // Runs after the inserts so that SQLite's planner statistics describe the filled tables.
    c.execute("ANALYZE");
    autofill = std::make_unique<CertificateAutofillService>(*db);
  }
};

void BM_CertificateLoadStudents(benchmark::State& state) {
  CertificateHouse& house = CertificateHouse::instance();
  for (auto _ : state) benchmark::DoNotOptimize(house.autofill->loadStudents());
}

void BM_CertificateLoadGroups(benchmark::State& state) {
  CertificateHouse& house = CertificateHouse::instance();
  for (auto _ : state) benchmark::DoNotOptimize(house.autofill->loadGroups());
}

void quietCertificateBench(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
  // The application object must exist before a benchmark runs, because the shared data loads fonts
  // and paints on first use.
  QGuiApplication app(argc, argv);
  qInstallMessageHandler(quietCertificateBench);
  return quorvi::bench::runAgainstTarget(argc, argv, "Certificates: rendering and the composer's reads",
                                        {{"BM_CertificatePdfAndPreview", BM_CertificatePdfAndPreview, 150},
                                         {"BM_CertificateThumbnail", BM_CertificateThumbnail, 60},
                                         {"BM_CertificateBatchOf30", BM_CertificateBatchOf30, 2000},
                                         {"BM_CertificateLoadStudents", BM_CertificateLoadStudents, 30},
                                         {"BM_CertificateLoadGroups", BM_CertificateLoadGroups, 30}},
                                        150);
}
