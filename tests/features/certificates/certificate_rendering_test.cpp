/*
 * Tests certificate drawing from its smallest parts up to the written PDF. Ornaments are drawn on
 * a canvas that keeps their paths, so they are judged by vertices and not by pixels. Layout blocks
 * are counted, measured, or painted on an image that is searched for a known colour. The registry
 * is checked for its fallback and its descriptors, and the PDF is read back with poppler's
 * command-line tools, in tests that are skipped where pdfinfo is not found.
 */
#include "features/certificates/data/services/certificate_pdf_service.h"
#include "features/certificates/data/templates/certificate_layout.h"
#include "features/certificates/data/templates/certificate_ornaments.h"
#include "features/certificates/data/templates/certificate_templates.h"

#include "certificate_test_fixture.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

using K = CertificateFieldKey;

// ---- Ornaments: a canvas that records its paths ----------------------------

struct RecordedPath {
  // Vertices only: a curve adds just its end point and an ellipse just its centre.
  std::vector<QPointF> points;
  int ellipses = 0;
  bool filled = false;
  QColor color;
};

// Drawing calls gather in current_ until a fill or a stroke files it under paths. An index into
// paths is therefore the order of painting.
class RecordingCanvas final : public CertificateCanvas {
public:
  void setFillColor(const QColor& c) override { fill_ = c; }
  void setStrokeColor(const QColor& c) override { stroke_ = c; }
  void setLineWidth(double) override {}
  void moveTo(double x, double y) override { current_.points.emplace_back(x, y); }
  void lineTo(double x, double y) override { current_.points.emplace_back(x, y); }
  void curveTo(double, double, double, double, double x, double y) override { current_.points.emplace_back(x, y); }
  // Adds no vertex, so a closed diamond counts 4 points and not 5.
  void closePath() override {}
  void drawRect(double x, double y, double w, double h) override {
    current_.points.insert(current_.points.end(), {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
  }
  // Kept as its four corners; the radii are dropped.
  void drawRRect(double x, double y, double w, double h, double, double) override { drawRect(x, y, w, h); }
  void drawEllipse(double cx, double cy, double, double) override {
    current_.points.emplace_back(cx, cy);
    ++current_.ellipses;
  }
  void fillPath() override { finish(true, fill_); }
  void strokePath() override { finish(false, stroke_); }

  // Counts by exact vertex number and leaves out filled paths, so a shape that is both filled and
  // stroked counts once.
  [[nodiscard]] int strokedWith(size_t vertices) const {
    return int(std::count_if(paths.begin(), paths.end(),
                             [&](const RecordedPath& p) { return !p.filled && p.points.size() == vertices; }));
  }
  std::vector<RecordedPath> paths;

private:
  // The colour is the one set last before the fill or stroke, not the one set when the path began.
  void finish(bool filled, QColor color) {
    current_.filled = filled;
    current_.color = color;
    paths.push_back(current_);
    // Without this reset the vertices would run on into the next path and spoil the counts.
    current_ = {};
  }
  RecordedPath current_;
  QColor fill_, stroke_;
};

TEST(CertificateOrnamentsTest, GeometricBandsOfTheArabicClassicPage) {
  RecordingCanvas page;
  CertificateOrnaments::geometricBand(page, Qt::black, certlayout::mm(18), certlayout::mm(15),
                                      CertificatePageFormat::width, 100);
  // Two vertices for each of the eight points make 16. There is one diamond fewer than stars, as
  // with neighbours and the gaps between them: 18 and 17 here, 3 and 2 in the tight band below.
  EXPECT_EQ(page.strokedWith(16), 18);  // eight-pointed stars
  EXPECT_EQ(page.strokedWith(4), 17);   // diamonds
  EXPECT_EQ(page.strokedWith(2), 2);    // the two lines

  RecordingCanvas narrow;
  // The inset of 50 on both sides uses up the width of 100, so nothing is drawn, not even the
  // lines.
  CertificateOrnaments::geometricBand(narrow, Qt::black, 50, 40, 100, 0);
  EXPECT_TRUE(narrow.paths.empty());
  RecordingCanvas tight;
  CertificateOrnaments::geometricBand(tight, Qt::black, 10, 40, 80, 0);  // 60 usable: one spacing
  EXPECT_EQ(tight.strokedWith(16), 3);
  EXPECT_EQ(tight.strokedWith(4), 2);
}

TEST(CertificateOrnamentsTest, StarArcMedalAndRule) {
  RecordingCanvas arc;
  CertificateOrnaments::starArc(arc, Qt::red, Qt::blue, 100, 200, 30, 160);
  ASSERT_EQ(arc.paths.size(), 9u);
  const auto topOf = [](const RecordedPath& p) { return p.points.front(); };  // first vertex: the upper point
  // Here y grows upwards. The first star stands upright with radius 4.2 on the base height of 100,
  // so its top is at 104.2.
  EXPECT_NEAR(topOf(arc.paths[0]).y(), 100 + 4.2, 1e-6);
  // The last star has the same radius but is turned by 0.6 radians, so its first vertex is only
  // 4.2 * cos(0.6) = 3.47 above its centre.
  EXPECT_NEAR(topOf(arc.paths[8]).y() - 100, 4.2 * std::cos(0.6), 1e-6);
  // The middle star is raised by the full 30, has the larger radius of 7 and half the turn: 130 +
  // 7 * cos(0.3) = 136.69.
  EXPECT_NEAR(topOf(arc.paths[4]).y(), 130 + 7 * std::cos(0.3), 1e-6);
  EXPECT_EQ(arc.paths[1].color, QColor(Qt::blue));

  RecordingCanvas medal;
  CertificateOrnaments::medal(medal, Qt::white, Qt::red, Qt::yellow, 0, 0, 10);
  double lowest = 0;
  for (const QPointF& p : medal.paths[0].points) lowest = std::min(lowest, p.y());
  // The first path painted hangs 1.5 times the radius of 10 below the centre. Being first, it lies
  // under the paths that follow.
  EXPECT_NEAR(lowest, -15, 1e-9);
  EXPECT_EQ(medal.paths[2].points.size(), 56u);

  RecordingCanvas rule;
  CertificateOrnaments::taperedRule(rule, Qt::black, 50, 2, 40, 10, false);
  ASSERT_EQ(rule.paths.size(), 1u);
  EXPECT_EQ(rule.paths[0].points.size(), 6u);
}

// ---- Layout blocks and registry ---------------------------------------------

class CertificateLayoutTest : public ::testing::Test {
protected:
  // The fonts are loaded once and shared by the tests of this suite, which only read them.
  static void SetUpTestSuite() {
    auto loaded = CertificateFonts::load();
    ASSERT_TRUE(loaded) << loaded.error().toStdString();
    fonts = std::make_unique<CertificateFontSet>(*loaded);
  }
  static void TearDownTestSuite() { fonts.reset(); }

  // Has no date, teacher or signature, so each test adds just the parts it is about.
  CertificateRenderPayload payload(bool arabic) const {
    CertificateRenderPayload p;
    p.descriptor = certificateDescriptorFor(u"quorvi_modern_v1"_s);
    p.isArabic = arabic;
    p.title = u"T"_s;
    p.studentName = u"Sara"_s;
    p.reason = u"Because"_s;
    return p;
  }
  /// The band painted on a white strip; the x of the signature's colour.
  double signatureX(const CertificateRenderPayload& p, double width) {
    CertificateImageCache images;
    // The context is built from p, the shared fonts and the local image cache, so these have to
    // stay alive until painting is done.
    const CertificateRenderContext ctx{p, *fonts, CertificateTemplateRegistry::resolve(u""_s).palette(), images};
    certlayout::NodePtr band = CertificateLayout::signatureBand(ctx, width);
    EXPECT_TRUE(band);
    QImage image(int(width), 200, QImage::Format_RGB32);
    // 2835 dots per metre is 72 per inch (2835 * 0.0254 = 72.0), so one pixel is one point and the
    // result can be compared with the band's width.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(Qt::white);
    QPainter painter(&image);
    const certlayout::LayoutEnv env{p.isArabic, &image};
    // Layout and paint get the same env, so both work for one direction and one device.
    band->layout(env, width, 200);
    band->paint(painter, env, {0, 0});
    // Painting has to be ended before the pixels are read.
    painter.end();
    // Goes column by column from the left, so the first hit is the leftmost red pixel. The match
    // is exact, which needs a signature picture of pure red.
    for (int x = 0; x < image.width(); ++x) {
      for (int y = 0; y < image.height(); ++y) {
        if (QColor(image.pixel(x, y)) == QColor(Qt::red)) return x;
      }
    }
    return -1;
  }
  static inline std::unique_ptr<CertificateFontSet> fonts;
};

TEST_F(CertificateLayoutTest, SignatureBandColumns) {
  CertificateRenderPayload p = payload(false);
  CertificateImageCache images;
  const CertificatePalette& palette = CertificateTemplateRegistry::resolve(u""_s).palette();
  // Builds a new context for each call, since p is changed between the checks.
  const auto columns = [&](const CertificateRenderPayload& q) {
    return CertificateLayout::signatureColumnCount({q, *fonts, palette, images});
  };
  EXPECT_EQ(columns(p), 0);
  // With no columns there is no node at all, so a caller has to test the result before using it.
  EXPECT_FALSE(CertificateLayout::signatureBand({p, *fonts, palette, images}, 500));
  p.signatureLabel = u"Head"_s;  // a caption alone makes no column
  EXPECT_EQ(columns(p), 0);
  p.dateText = u"14 Dec 2026"_s;
  EXPECT_EQ(columns(p), 1);
  p.teacherName = u"Mona"_s;
  EXPECT_EQ(columns(p), 2);
  p.secondarySignatureName = u"Ali"_s;
  EXPECT_EQ(columns(p), 3);
  // The teacher's column goes although its name and caption are still set: 3 - 1 = 2.
  p.config.visibility = CertificateVisibility().withField(K::teacherName, false);
  EXPECT_EQ(columns(p), 2);
}

TEST_F(CertificateLayoutTest, TheTeacherColumnSitsAtTheEndEdgeAndRightToLeftMirrors) {
  // A plain red picture used as the signature, so its colour marks the teacher's column. PNG keeps
  // the colour exact, as the pixel search requires.
  const QByteArray red = [] {
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray b;
    QBuffer buffer(&b);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return b;
  }();
  CertificateRenderPayload p = payload(false);
  p.dateText = u"d"_s;
  p.signature = red;
  EXPECT_GT(signatureX(p, 600), 400);  // date at the left, teacher at the right
  p.isArabic = true;
  EXPECT_LT(signatureX(p, 600), 200);  // mirrored
}

TEST_F(CertificateLayoutTest, CaptionsNameBoundsLogoAndDetails) {
  CertificateRenderPayload p = payload(true);
  p.teacherName = u"منى"_s;
  CertificateImageCache images;
  const CertificatePalette& palette = CertificateTemplateRegistry::resolve(u""_s).palette();
  // Gives the layout a device to measure for; nothing is painted on it.
  QImage device(10, 10, QImage::Format_RGB32);
  const certlayout::LayoutEnv env{true, &device};
  const auto bandHeight = [&](const CertificateRenderPayload& q) {
    certlayout::NodePtr band = CertificateLayout::signatureBand({q, *fonts, palette, images}, 500);
    return band->layout(env, 500, 1000).height();
  };
  // Taken while signatureLabel is unset, which gives a default caption. Unset and empty are
  // different cases.
  const double withDefaultCaption = bandHeight(p);
  p.signatureLabel = u""_s;  // an empty label: no caption at all
  EXPECT_LT(bandHeight(p), withDefaultCaption);

  // With no bound given it is 0.56 of the size: 36 * 0.56 = 20.16 and 38 * 0.56 = 21.28. The given
  // 21 comes back unchanged.
  EXPECT_DOUBLE_EQ(CertificateLayout::nameLowerBound(36, std::nullopt), 20.16);
  EXPECT_DOUBLE_EQ(CertificateLayout::nameLowerBound(38, std::nullopt), 21.28);
  EXPECT_DOUBLE_EQ(CertificateLayout::nameLowerBound(36, 21), 21);

  const CertificateRenderContext ctx{p, *fonts, palette, images};
  // Nothing was set for either block, so no node is made and no room is taken up.
  EXPECT_FALSE(CertificateLayout::logo(ctx));
  EXPECT_FALSE(CertificateLayout::details(ctx));
  EXPECT_EQ(CertificateLayout::presentedToPhrase(ctx), u"تُمنح هذه الشهادة إلى"_s);
  CertificateRenderPayload withLogo = p;
  withLogo.logo = testing::certPng(Qt::red);
  // A logo that is present but hidden is treated like no logo.
  withLogo.config.visibility = CertificateVisibility().withField(K::logo, false);
  EXPECT_FALSE(CertificateLayout::logo({withLogo, *fonts, palette, images}));
}

TEST(CertificateTemplateRegistryTest, ResolvesUnknownIdsToTheDefault) {
  // Two of these are near misses, one without its version ending and one in capitals, so ids are
  // matched whole and by case.
  const std::optional<QString> unknown[] = {std::nullopt, u""_s, u"royal_gold"_s, u"ROYAL_GOLD_V1"_s};
  for (const auto& id : unknown) {
    // resolve gives a template for any of these, so only isRegistered tells a known id from a
    // fallback.
    EXPECT_EQ(CertificateTemplateRegistry::resolve(id).descriptor().id, u"quorvi_modern_v1"_s);
    EXPECT_FALSE(CertificateTemplateRegistry::isRegistered(id));
  }
  EXPECT_EQ(CertificateTemplateRegistry::resolve(u"royal_gold_v1"_s).descriptor().nameEn, u"Royal Gold"_s);
  const auto& all = CertificateTemplateRegistry::descriptors();
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(all.front().id, u"quorvi_modern_v1"_s);
  EXPECT_EQ(all.back().id, u"print_friendly_v1"_s);
  // Rules that a new template has to keep as well: the id is the family key with "_v1", the
  // default logo position is the first one listed, and the digital and economical marks belong to
  // one template each.
  for (const auto& d : all) {
    EXPECT_EQ(d.bestForDigital, d.id == u"premium_dark_v1"_s);
    EXPECT_EQ(d.economicalToPrint, d.id == u"print_friendly_v1"_s);
    EXPECT_EQ(d.familyKey + u"_v1"_s, d.id);
    EXPECT_EQ(d.supportedFields.size(), 17u);
    EXPECT_EQ(CertificateTemplateRegistry::find(d.id)->descriptor().id, d.id);
    EXPECT_EQ(d.defaultLogoPosition, d.logoPositions.front());
  }
  EXPECT_EQ(all[0].logoPositions.size(), 2u);
  EXPECT_FALSE(CertificateTemplateRegistry::resolve(u"arabic_classic_v1"_s).palette().highlight.has_value());
  EXPECT_EQ(CertificateTemplateRegistry::resolve(u"premium_dark_v1"_s).palette().ground, QColor(0x10, 0x15, 0x1F));
}

TEST(CertificateTemplateRegistryTest, DirectionFollowsThePayloadAndABatchEmbedsItsLogoOnce) {
  auto fonts = CertificateFonts::load();
  ASSERT_TRUE(fonts);
  CertificateImageCache images;
  CertificateRenderPayload p;
  p.isArabic = true;
  // The payload alone decides the direction; the second check uses another template to the same
  // end.
  EXPECT_EQ((CertificateRenderContext{p, *fonts, CertificateTemplateRegistry::resolve(u""_s).palette(), images}).direction(),
            Qt::RightToLeft);
  p.isArabic = false;
  EXPECT_EQ((CertificateRenderContext{p, *fonts, CertificateTemplateRegistry::resolve(u"kids_stars_v1"_s).palette(), images})
                .direction(),
            Qt::LeftToRight);

  CertificateDraft draft = testing::certDraft({}, u"For {{student_name}}"_s, u"royal_gold_v1"_s);
  for (int i = 0; i < 30; ++i) draft.recipients.push_back(testing::certRecipient(QString::number(i), u"Student %1"_s.arg(i)));
  const CertificateBranding branding{.logo = testing::certPng(Qt::darkCyan)};
  const std::vector<CertificateRenderPayload> payloads = CertificatePayloadBuilder::fromDraft(branding, u"d"_s, draft, false);
  // Holds pointers into payloads, so that vector must not grow or go away while pages is in use.
  std::vector<const CertificateRenderPayload*> pages;
  for (const auto& q : payloads) pages.push_back(&q);
  int embedded = 0;
  const QByteArray pdf = CertificatePdfService::writePdf(pages, *fonts, u"Quorvi"_s, &embedded);
  // Thirty pages show the same logo, yet it is embedded a single time.
  EXPECT_EQ(embedded, 1);
  int oneEmbedded = 0;
  const QByteArray single = CertificatePdfService::writePdf({pages.front()}, *fonts, u"Quorvi"_s, &oneEmbedded);
  // One picture may be written as more than one image object, for instance with a separate mask.
  // The count is therefore compared with that of a one-page file and not with a fixed number.
  EXPECT_EQ(pdf.count("/Subtype /Image"), single.count("/Subtype /Image"));
  EXPECT_GE(single.count("/Subtype /Image"), 1);
}

// ---- The written PDF, as poppler reads it ---------------------------------

bool certPdfHasPoppler() { return !QStandardPaths::findExecutable(u"pdfinfo"_s).isEmpty(); }

QByteArray certPdfPoppler(const QString& tool, const QStringList& args) {
  QProcess process;
  process.start(tool, args);
  // Also false when the tool could not be started; the limit is in milliseconds.
  EXPECT_TRUE(process.waitForFinished(60000)) << tool.toStdString();
  EXPECT_EQ(process.exitCode(), 0) << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput();
}

// The file is closed when this function returns, so the bytes are on disk before a tool opens the
// path.
QString certPdfFile(const testing::TempDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

// Gives one payload, and so one page, for each recipient. The names are Arabic while the
// certificate itself is made with isArabic off.
std::vector<CertificateRenderPayload> certPdfPayloads(int recipients, const CertificateBranding& branding) {
  CertificateDraft draft = testing::certDraft({}, u"For {{student_name}}"_s, u"royal_gold_v1"_s);
  for (int i = 0; i < recipients; ++i) draft.recipients.push_back(testing::certRecipient(QString::number(i), u"سارة %1"_s.arg(i)));
  return CertificatePayloadBuilder::fromDraft(branding, u"d"_s, draft, false);
}

TEST(CertificatePdfServiceTest, EveryPageIsA4LandscapeToAHundredthOfAPoint) {
  if (!certPdfHasPoppler()) GTEST_SKIP() << "poppler's tools are not installed";
  auto fonts = CertificateFonts::load();
  ASSERT_TRUE(fonts);
  testing::TempDir dir;
  const auto payloads = certPdfPayloads(3, {.logo = testing::certPng(Qt::darkCyan)});
  std::vector<const CertificateRenderPayload*> pages;
  for (const auto& q : payloads) pages.push_back(&q);
  const QString path = certPdfFile(dir, u"sizes.pdf"_s, CertificatePdfService::writePdf(pages, *fonts, u"Quorvi"_s));
  // The page range makes pdfinfo print a size line for each page rather than a single one for the
  // document.
  const QString info = QString::fromUtf8(certPdfPoppler(u"pdfinfo"_s, {u"-f"_s, u"1"_s, u"-l"_s, u"3"_s, path}));
  static const QRegularExpression sizeLine(u"Page\\s+\\d+ size:\\s+([0-9.]+) x ([0-9.]+) pts"_s);
  int seen = 0;
  for (auto it = sizeLine.globalMatch(info); it.hasNext();) {
    const auto m = it.next();
    // 297 mm / 25.4 * 72 = 841.8898 points, and 210 mm gives 595.2756 below.
    EXPECT_NEAR(m.captured(1).toDouble(), 841.8898, 0.01) << info.toStdString();
    EXPECT_NEAR(m.captured(2).toDouble(), 595.2756, 0.01) << info.toStdString();
    ++seen;
  }
  // Without this count a pattern that matched nothing would skip the size checks and still pass.
  EXPECT_EQ(seen, 3) << info.toStdString();
  // The file stays whole for a reader that follows its cross-references.
  certPdfPoppler(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"40"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, path,
                                 testing::screenshotPath(u"certificate_exact_a4"_s)});
  // pdftoppm adds the page number to the prefix it is given, hence the "-1".
  const QImage page(testing::screenshotPath(u"certificate_exact_a4-1.png"_s));
  EXPECT_FALSE(page.isNull());
}

TEST(CertificatePdfServiceTest, PngLogosAndSignaturesAreEmbeddedWithoutLoss) {
  if (!certPdfHasPoppler()) GTEST_SKIP() << "poppler's tools are not installed";
  auto fonts = CertificateFonts::load();
  ASSERT_TRUE(fonts);
  testing::TempDir dir;
  const CertificateBranding branding{.logo = testing::certPng(Qt::darkCyan, QSize(160, 80)),
                                     .signature = testing::certPng(Qt::black, QSize(240, 90), true),
                                     .signatureLabel = u"Teacher"_s};
  const auto payloads = certPdfPayloads(1, branding);
  const QByteArray bytes = CertificatePdfService::writePdf({&payloads.front()}, *fonts, u"Quorvi"_s);
  // DCTDecode is the PDF filter for JPEG data.
  EXPECT_FALSE(bytes.contains("/DCTDecode")) << "no image is stored as JPEG";
  const QString path = certPdfFile(dir, u"images.pdf"_s, bytes);
  const QStringList lines =
      QString::fromUtf8(certPdfPoppler(u"pdfimages"_s, {u"-list"_s, path})).split(u'\n', Qt::SkipEmptyParts);
  QStringList encodings;
  // The first two lines of the listing are the column titles and a rule.
  for (const QString& line : lines.mid(2)) {
    const QStringList f = line.simplified().split(u' ');
    // The columns used are type, width, height and encoding. Masks are listed under another type
    // and are left out, so the logo and the signature make the 2 expected below.
    if (f.size() >= 9 && f[2] == u"image") encodings << f[3] + u'x' + f[4] + u':' + f[8];
  }
  EXPECT_EQ(encodings.size(), 2) << lines.join(u'\n').toStdString();
  for (const QString& e : encodings) EXPECT_FALSE(e.endsWith(u":jpeg")) << e.toStdString();
  // The logo's pixels come back as they were drawn.
  const QString prefix = dir.filePath(u"img"_s);
  certPdfPoppler(u"pdfimages"_s, {u"-png"_s, path, prefix});
  const QImage drawn = QImage::fromData(*branding.logo);
  const QImage source = drawn.convertToFormat(QImage::Format_RGB32);
  bool found = false;
  // The extracted files are numbered img-000, img-001 and so on, masks included, so the logo's
  // number is not fixed and it is found by its size of 160 x 80.
  for (int n = 0; n < 4 && !found; ++n) {
    const QImage out(prefix + u"-%1.png"_s.arg(n, 3, 10, QChar(u'0')));
    if (out.size() != source.size()) continue;
    found = true;
    const QImage got = out.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    // Only fully opaque pixels are compared, because the colour under a transparent one need not
    // survive.
    for (int y = 0; y < source.height(); ++y)
      for (int x = 0; x < source.width(); ++x)
        if (qAlpha(drawn.pixel(x, y)) == 255 && got.pixel(x, y) != source.pixel(x, y))
          ++differing;
    EXPECT_EQ(differing, 0);
  }
  // Fails the test when no picture had the logo's size, as the comparison would then not have run.
  EXPECT_TRUE(found);
}

TEST(CertificateTemplateRegistryTest, TheMedalScaleAndValue) {
  CertificateRenderPayload p;
  p.studentName = u"Sara"_s;
  EXPECT_DOUBLE_EQ(certificateMedalScale(p), 1.0);
  p.studentName = QString(40, u'x') + u" "_s + QString(40, u'y');  // two lines even at 19 pt
  EXPECT_DOUBLE_EQ(certificateMedalScale(p), 0.62);
  p.score = u"18"_s;
  p.percentage = u"90%"_s;
  p.rank = u"1"_s;
  // The rank comes before the percentage. A hidden field is passed over, so hiding the rank gives
  // 90%.
  EXPECT_EQ(certificateMedalValue(p), u"1"_s);
  p.config.visibility = CertificateVisibility().withField(K::rank, false);
  EXPECT_EQ(certificateMedalValue(p), u"90%"_s);
  // Builds on the visibility set before, so the rank stays hidden too and no value is left,
  // although the texts are still in the payload.
  p.config.visibility = p.config.visibility.withField(K::percentage, false).withField(K::score, false);
  EXPECT_EQ(certificateMedalValue(p), std::nullopt);
}

}  // namespace
}  // namespace quorvi
