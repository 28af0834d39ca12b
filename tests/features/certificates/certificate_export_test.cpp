/*
 * Drives the export, print and thumbnail services and reads their output back: file names from the
 * folder, page counts and sizes through QPdfDocument, pixel sizes through QImage. Failures are
 * provoked by swapping one dependency, or by putting a file where the output folder belongs, and
 * are compared by the kind the exception carries. The parameterised test at the end renders every
 * registered template in both languages and leaves the PDFs and page images at the screenshot
 * paths. The small payload used throughout is also the base of the full one drawn there.
 */
#include "features/certificates/data/services/certificate_export_service.h"
#include "features/certificates/data/templates/certificate_templates.h"

#include "backend_peer_wait.h"
#include "certificate_test_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

using K = CertificateFieldKey;

// Sets the fields directly, without the payload builder. The language changes only the reason and
// isArabic; title and name come from the caller, and they also decide the file name of a single
// certificate.
CertificateRenderPayload exportPayload(const QString& title, const QString& name, bool arabic = false,
                                       const QString& templateId = u"quorvi_modern_v1"_s) {
  CertificateRenderPayload p;
  p.descriptor = certificateDescriptorFor(templateId);
  p.config.templateId = templateId;
  p.title = title;
  p.studentName = name;
  p.reason = arabic ? u"تقديرًا للتفوق الدراسي."_s : u"In recognition of excellence."_s;
  p.dateText = u"14/12/2026"_s;
  p.isArabic = arabic;
  return p;
}

QStringList namesIn(const QString& folder) {
  QStringList names = QDir(folder).entryList(QDir::Files);
  // Sorted by character code, which puts "X.pdf" before "X_2.pdf", as '.' comes before '_'. The
  // expected lists are written in that order.
  names.sort();
  return names;
}

template <class T>
T waitFor(QFuture<T> future) {
  // The future is a copy that shares its state with the caller's, so the caller can still use its
  // own afterwards.
  EXPECT_TRUE(testing::waitForFuture(future)) << "the render did not finish";
  // Lets work that was posted to this thread when the render finished run before the caller goes
  // on.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  return future.result();
}

// Gives the kind of the export failure that body throws. Any other exception passes through and
// fails the test in GoogleTest itself.
CertificateExportFailure failureOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const CertificateExportException& e) {
    return e.failure();
  }
  // This alone fails the test. The value returned next is a filler, so a caller that expects
  // handoff would find it equal but still fail here.
  ADD_FAILURE() << "no export failure";
  return CertificateExportFailure::handoff;
}

class CertificateExportServiceTest : public ::testing::Test {
protected:
  // An empty font loader is handed on as it is, and the rendering tests rely on the service then
  // finding fonts by itself. The folder is given as a function that captures this, so the service
  // must not outlive the fixture.
  CertificateExportService service(CertificateExportService::FontLoader fonts = {},
                                   CertificateExportService::FileSharer share = {}) {
    return CertificateExportService(
        {.pdf = {}, .outputFolder = [this] { return out(); }, .fonts = std::move(fonts), .share = std::move(share)});
  }
  // Only a path: the fixture does not create the folder. The first export has to make it, and a
  // failure test can put a plain file in its place.
  QString out() const { return dir.filePath(u"certificates"_s); }
  testing::TempDir dir;
};

TEST_F(CertificateExportServiceTest, SinglePdfNamesAndEmptyExport) {
  auto s = service();
  // Nothing to export is not a failure: the result is the default one, with no files.
  EXPECT_EQ(s.exportPayloads({}, CertificateExportMode::singlePdf, false, {}, {}), CertificateExportResult{});
  const auto one = s.exportPayloads({exportPayload(u"Certificate of Appreciation"_s, u"Sara Adel"_s)},
                                    CertificateExportMode::singlePdf, false, QDate(2026, 12, 14), u"A"_s);
  ASSERT_EQ(one.files.size(), 1);
  // One certificate is named by its title and its recipient, with spaces turned to underscores.
  // The date and the group "A" are passed as well but do not appear.
  EXPECT_EQ(QFileInfo(*one.first()).fileName(), u"Certificate_of_Appreciation_Sara_Adel.pdf"_s);
  const auto two = s.exportPayloads({exportPayload(u"شهادة"_s, u"سارة"_s, true), exportPayload(u"شهادة"_s, u"عمر"_s, true)},
                                    CertificateExportMode::singlePdf, true, QDate(2026, 12, 14), u"الصف الثالث"_s);
  // With two certificates the name is made from the group and the date, and no recipient is named.
  EXPECT_EQ(QFileInfo(*two.first()).fileName(), u"شهادات_الصف_الثالث_14-12-2026.pdf"_s);
  QFile f(*two.first());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pdf = f.readAll();
  EXPECT_TRUE(pdf.contains("Quorvi"));  // creator of the single document
  // The buffer reads pdf in place and doc reads through the buffer, so both must live as long as
  // doc does. It is opened read-only, so nothing is changed through the const_cast.
  QBuffer buffer(const_cast<QByteArray*>(&pdf));
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&buffer);
  EXPECT_EQ(doc.pageCount(), 2);
}

TEST_F(CertificateExportServiceTest, SeparateFilesAreNumberedAndImagesAre150Dpi) {
  auto s = service();
  // Two equal titles with empty names both want "X.pdf", so the second has to take a number.
  const std::vector<CertificateRenderPayload> same = {exportPayload(u"X"_s, u""_s), exportPayload(u"X"_s, u""_s)};
  (void)s.exportPayloads(same, CertificateExportMode::separatePdfs, false, {}, {});
  EXPECT_EQ(namesIn(out()), (QStringList{u"X.pdf"_s, u"X_2.pdf"_s}));
  (void)s.exportPayloads(same, CertificateExportMode::separatePdfs, false, {}, {});
  // The second run counts on from the files already in the folder, so nothing is overwritten: _3
  // and _4 follow X and X_2.
  EXPECT_EQ(namesIn(out()), (QStringList{u"X.pdf"_s, u"X_2.pdf"_s, u"X_3.pdf"_s, u"X_4.pdf"_s}));
  const auto images = s.exportPayloads({exportPayload(u"Y"_s, u"Z"_s)}, CertificateExportMode::images, false, {}, {});
  ASSERT_EQ(images.files.size(), 1);
  const QImage png(*images.first());
  // A4 landscape is 841.89 x 595.28 points. At 150 dots per inch that is 841.89 / 72 * 150 = 1754
  // and 595.28 / 72 * 150 = 1240 pixels, rounded.
  EXPECT_EQ(png.size(), QSize(1754, 1240));
  EXPECT_EQ(QFileInfo(*images.first()).fileName(), u"Y_Z.png"_s);
}

TEST_F(CertificateExportServiceTest, FailuresByKind) {
  // Must exist before the export runs, or the logged reason would not be caught.
  testing::LogCapture log;
  auto noFonts = service([] { return std::expected<CertificateFontSet, QString>(std::unexpected(u"no font file"_s)); });
  EXPECT_EQ(failureOf([&] { (void)noFonts.exportPayloads({exportPayload(u"a"_s, u"b"_s)}, CertificateExportMode::singlePdf, false, {}, {}); }),
            CertificateExportFailure::render);
  // The exception tells only the kind; the loader's own reason goes to the log.
  EXPECT_TRUE(log.contains(u"Certificate fonts failed to load: no font file"_s));
  auto s = service();
  // Rendering no payloads is a failure, whereas exporting none above gives an empty result.
  EXPECT_EQ(failureOf([&] { (void)s.render({}); }), CertificateExportFailure::render);
  EXPECT_EQ(failureOf([&] { (void)s.rasterizeFirstPage("not a pdf"); }), CertificateExportFailure::raster);
  QFile blocker(out());  // a file where the folder should be
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_EQ(failureOf([&] { (void)s.writeFile(u"a.pdf"_s, "x"); }), CertificateExportFailure::write);
  // The fixture sets no printer, and a print request then ends as a failed hand-off.
  EXPECT_EQ(failureOf([&] { (void)s.printDocument("x", u"job"_s); }), CertificateExportFailure::handoff);
  const CertificateExportException e(CertificateExportFailure::raster);
  // With no cause given, the second place reads null.
  EXPECT_EQ(e.toString(), u"CertificateExportException(raster, null)"_s);
}

TEST_F(CertificateExportServiceTest, SharingDismissedOrFailed) {
  auto dismissed = service({}, [](const QString&) -> std::expected<bool, QString> { return false; });
  // A dismissal sets the flag and drops both files from the result. The extra parentheses keep the
  // comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(dismissed.shareFiles({u"a"_s, u"b"_s}), (CertificateExportResult{true, {}}));
  // With nothing to share the result is the default one, even though this sharer answers false.
  EXPECT_EQ(dismissed.shareFiles({}), CertificateExportResult{});
  auto shared = service({}, [](const QString&) -> std::expected<bool, QString> { return true; });
  EXPECT_EQ(shared.shareFiles({u"a"_s}), (CertificateExportResult{false, {u"a"_s}}));
  auto broken = service({}, [](const QString&) -> std::expected<bool, QString> { return std::unexpected(u"gone"_s); });
  EXPECT_EQ(failureOf([&] { (void)broken.shareFiles({u"a"_s}); }), CertificateExportFailure::handoff);
}

TEST(CertificatePrintServiceTest, PrintsAllPagesIntoAPdfFile) {
  testing::TempDir dir;
  const QString path = dir.filePath(u"printed.pdf"_s);
  // The printer writes its job to path, so the printed document can be opened and counted like an
  // exported one.
  auto exports = std::make_shared<CertificateExportService>(
      CertificateExportService::Dependencies{.printer = std::make_shared<PdfFileCertificatePrinter>(path)});
  CertificatePrintService print(exports);
  // One English and one Arabic certificate go into the same job and must come out as two pages.
  EXPECT_TRUE(print.print({exportPayload(u"A"_s, u"B"_s), exportPayload(u"C"_s, u"D"_s, true)}));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QPdfDocument doc;
  doc.load(&f);
  EXPECT_EQ(doc.pageCount(), 2);
  EXPECT_NEAR(doc.pagePointSize(0).width(), 841.89, 1);
}

TEST(CertificateThumbnailServiceTest, SharesInFlightRendersAndRetriesAFailure) {
  // Captured by reference in the loader, so it is declared before the service that keeps the
  // loader.
  int loads = 0;
  auto exports = std::make_shared<CertificateExportService>(CertificateExportService::Dependencies{
      .fonts = [&loads]() -> std::expected<CertificateFontSet, QString> {
        // Only the first load fails. The same service must then succeed on a later request, which
        // shows that a failure is not kept.
        if (++loads == 1) return std::unexpected(u"not yet"_s);
        return CertificateFonts::load();
      }});
  CertificateThumbnailService thumbnails(exports);
  const CertificateRenderPayload p = exportPayload(u"T"_s, u"N"_s);
  auto failed = thumbnails.thumbnail(u"draft"_s, p, u"royal_gold_v1"_s);
  // A failed render reaches the caller as an empty value, not as an exception.
  EXPECT_EQ(waitFor(failed), std::nullopt);
  EXPECT_EQ(thumbnails.rendersStarted(), 1);

  // The three requests are made before any wait. The first two have the same key, payload and
  // template and share one render; the third differs in its template and needs its own.
  auto first = thumbnails.thumbnail(u"draft"_s, p, u"royal_gold_v1"_s);
  auto second = thumbnails.thumbnail(u"draft"_s, p, u"royal_gold_v1"_s);
  auto other = thumbnails.thumbnail(u"draft"_s, p, u"kids_stars_v1"_s);
  const std::optional<QByteArray> png = waitFor(first);
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(waitFor(second), png);
  EXPECT_TRUE(waitFor(other).has_value());
  EXPECT_EQ(thumbnails.rendersStarted(), 3);  // the failure, one shared render, the other template
  // Half of A4 landscape in points: 841.89 / 72 * 36 = 421 and 595.28 / 72 * 36 = 298, rounded.
  EXPECT_EQ(QImage::fromData(*png).size(), QSize(421, 298));  // 36 dpi

  auto cached = thumbnails.thumbnail(u"draft"_s, p, u"royal_gold_v1"_s);
  // A finished thumbnail comes back at once, with no event processing in between and no further
  // render counted.
  EXPECT_TRUE(cached.isFinished());
  EXPECT_EQ(cached.result(), png);
  EXPECT_EQ(thumbnails.rendersStarted(), 3);
}

// ---- The eight templates, drawn for looking ---------------------------------

struct TemplateCase {
  // Ends the name of the page image. The position of a case in the array is also its page index in
  // the PDF.
  QString suffix;
  // Edits a freshly made full payload in place.
  std::function<void(CertificateRenderPayload&)> change;
};

// Fills the optional texts, marks and pictures, so the full case shows the template at its most
// crowded and the bare case can take fields away.
CertificateRenderPayload fullPayload(bool arabic, const QString& templateId) {
  // The Arabic name carries vowel marks, so shaping has to place them on their letters.
  CertificateRenderPayload p = exportPayload(arabic ? u"شهادة تفوق"_s : u"Certificate of Excellence"_s,
                                             arabic ? u"مُحَمَّد أَحْمَد"_s : u"Sara Adel"_s, arabic, templateId);
  p.reason = arabic ? u"تقديرًا للتفوق في الاختبار النهائي والحصول على 19 من 20."_s
                    : u"In recognition of excellence in the final exam, scoring 19 out of 20."_s;
  p.config.visibility = CertificateVisibility().withField(K::secondarySignature, true);
  p.teacherName = arabic ? u"أ. منى سمير"_s : u"Ms. Mona Samir"_s;
  p.centerName = arabic ? u"مركز النور التعليمي"_s : u"Nour Learning Centre"_s;
  p.groupName = arabic ? u"المجموعة أ"_s : u"Group A"_s;
  p.subject = arabic ? u"الرياضيات"_s : u"Mathematics"_s;
  p.examName = arabic ? u"الاختبار النهائي"_s : u"Final exam"_s;
  p.score = u"19"_s;
  p.maxScore = u"20"_s;
  p.percentage = u"95%"_s;
  p.rank = u"1"_s;
  p.logo = testing::certPng(QColor(0x25, 0x4F, 0x9D), {160, 100});
  p.signature = testing::certPng(Qt::black, {180, 60}, true);
  p.secondarySignature = testing::certPng(QColor(0x22, 0x22, 0x88), {180, 60}, true);
  p.secondarySignatureName = arabic ? u"أ. علي حسن"_s : u"Mr. Ali Hassan"_s;
  p.secondarySignatureLabel = arabic ? u"مدير المركز"_s : u"Director"_s;
  p.signatureLabel = arabic ? u"معلم المادة"_s : u"Subject teacher"_s;
  return p;
}

class CertificateTemplatesRenderTest : public ::testing::TestWithParam<CertificateTemplateDescriptor> {};

TEST_P(CertificateTemplatesRenderTest, EachTemplateDrawsItsPagesInBothLanguages) {
  // Loaded once and passed to each render, so a font problem stops the test here with its own
  // message.
  auto fonts = CertificateFonts::load();
  ASSERT_TRUE(fonts) << fonts.error().toStdString();
  const QString id = GetParam().id;
  const TemplateCase cases[] = {
      {u"full"_s, [](CertificateRenderPayload&) {}},
      {u"bare"_s,
       [](CertificateRenderPayload& p) {
         // Hides each field but title, name and reason. Each step starts from the visibility left
         // by the last one, so the hidden fields add up.
         for (K key : certificateFieldKeys()) {
           if (key != K::certificateTitle && key != K::studentName && key != K::reason) {
             p.config.visibility = p.config.visibility.withField(key, false);
           }
         }
         p.secondarySignatureName.reset();
       }},
      {u"long"_s,
       [](CertificateRenderPayload& p) {
         p.studentName = p.isArabic ? u"عبد الرحمن محمد عبد العزيز إبراهيم الشناوي"_s
                                    : u"Alexandra Catherine Montgomery-Fitzgerald Williams"_s;
         // Four copies with a space between them; trimmed drops the space after the last.
         p.reason = (p.reason + u" "_s).repeated(4).trimmed();
         p.title = p.isArabic ? u"شهادة تفوق وتميز في الرياضيات للفصل الدراسي الأول"_s
                              : u"Certificate of Excellence in Mathematics for the First Term"_s;
       }},
  };
  CertificateExportService exports;
  for (const bool arabic : {true, false}) {
    std::vector<CertificateRenderPayload> payloads;
    for (const TemplateCase& c : cases) {
      // Made anew for each case, so the fields hidden in the bare case do not carry over to the
      // long one.
      CertificateRenderPayload p = fullPayload(arabic, id);
      c.change(p);
      payloads.push_back(p);
    }
    const QByteArray pdf = exports.render(payloads, *fonts);
    const QString base = GetParam().familyKey + (arabic ? u"_ar"_s : u"_en"_s);
    // Named by family and language, so templates do not overwrite one another's files.
    QFile file(testing::screenshotPath(u"certificate_"_s + base + u".pdf"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    QBuffer buffer(const_cast<QByteArray*>(&pdf));
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buffer);
    // Each case must fit on one page, the long one included. Text that ran over would make a
    // fourth page and shift the page indexes used below.
    ASSERT_EQ(doc.pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
      EXPECT_NEAR(doc.pagePointSize(page).width(), 841.89, 0.5);
      EXPECT_NEAR(doc.pagePointSize(page).height(), 595.28, 0.5);
      // A4 landscape at 96 dots per inch: 841.89 / 72 * 96 = 1123 and 595.28 / 72 * 96 = 794,
      // rounded.
      const QImage image = doc.render(page, QSize(1123, 794));
      image.save(testing::screenshotPath(u"certificate_"_s + base + u"_"_s + cases[page].suffix + u".png"_s));
    }
    // This normal form folds Arabic presentation forms back to their base letters, so the text can
    // be compared with plainly typed words.
    const QString text = doc.getAllText(0).text().normalized(QString::NormalizationForm_KC);
    if (arabic) {
      // The text layer names the letters, not their shaped forms.
      EXPECT_TRUE(text.contains(u"شهادة تفوق"_s)) << text.toStdString();
      // The third page holds the long case. The word looked for is the last of the name, so
      // finding it shows that the name was not cut short.
      const QString longName = doc.getAllText(2).text().normalized(QString::NormalizationForm_KC);
      EXPECT_TRUE(longName.contains(u"الشناوي"_s)) << longName.toStdString();
    } else {
      EXPECT_TRUE(text.contains(u"Sara Adel"_s)) << text.toStdString();
      // These two templates are let off this wording; the other ones must carry it.
      EXPECT_TRUE(text.contains(u"This certificate is awarded to"_s) || id == u"academic_medal_v1"_s ||
                  id == u"minimal_academic_v1"_s)
          << text.toStdString();
    }
  }
}

// The family key becomes part of the test name, so the keys must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllTemplates, CertificateTemplatesRenderTest,
                         ::testing::ValuesIn(CertificateTemplateRegistry::descriptors()),
                         [](const auto& info) { return info.param.familyKey.toStdString(); });

}  // namespace
}  // namespace quorvi
