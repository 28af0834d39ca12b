// Month step 5: certificates. Two students of group A get a certificate of
// excellence composed in the four steps (recipients, content, design,
// identity with a signature drawn on the pad), issued as one PDF of two
// pages; one of them is then found in the history, opened and printed again
// from its page.
#include "month_steps.h"
#include "road.h"
#include "road_dialogs.h"
#include "road_forms.h"
#include "road_pdf.h"
#include "road_plan.h"
#include "road_rows.h"
#include "road_steps.h"

#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/output_action_button.h"
#include "features/certificates/data/templates/certificate_templates.h"
#include "features/certificates/domain/entities/certificate_enums.h"
#include "features/certificates/presentation/pages/certificate_composer_page.h"
#include "features/certificates/presentation/pages/certificate_detail_page.h"
#include "features/certificates/presentation/pages/certificates_home_page.h"
#include "features/certificates/presentation/widgets/certificate_signature_pad.h"
#include "features/certificates/presentation/widgets/certificate_widgets.h"

#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>

namespace quorvi::e2e {

namespace certificates_step {

// The recipients: the second and third students of group A.
constexpr int kFirst = 1;
// Both are indexes from zero into the plan's students. kFirst is picked first, and the step later
// takes page 1 of the issued file as his, so swapping the two would break the comparison of the
// reprint.
constexpr int kSecond = 2;

// The same text is typed into the composer and later expected in the draft, the certificate rows,
// the reason preset and the detail page. A change here carries through to all of them, the
// shortened preset label included.
QString reasonText(bool ar) {
  return ar ? QStringLiteral(u"تقديرًا لتفوقه في حصص الرياضيات هذا الشهر")
            : QStringLiteral("For outstanding work in this month's maths lessons");
}

/// The visible button (chip, tile, radio) of this type with this text or
/// accessible name inside `within`.
template <class T>
T* buttonIn(QWidget* within, const QString& text) {
  // The first match in child order wins. The accessible name covers tiles that carry no text of
  // their own.
  for (T* b : within->findChildren<T*>())
    if (b->isVisible() && (b->text() == text || b->accessibleName() == text)) return b;
  return nullptr;
}

/// The certificate pages have no meta-object of their own: they are found
/// by their object names.
template <class T>
T* pageNamed(Road& road, const QString& objectName, int ms = 15000) {
  T* found = nullptr;
  // Without a meta-object of its own a page cannot be told apart by qobject_cast, so the widget is
  // found by name and its type checked with dynamic_cast. The answer is null when the time runs
  // out or the name belongs to a widget of another type.
  road.waitUntil([&] { return (found = dynamic_cast<T*>(road.shown<QWidget>(objectName))) != nullptr; }, ms);
  return found;
}

/// Scrolls the page's column to the widget, as a person scrolls to what he
/// means to click; answers the widget.
template <class T>
T* scrolledTo(Road& road, T* widget) {
  // Null passes through, so a lookup such as buttonIn can be nested straight into this call.
  if (widget == nullptr) return nullptr;
  // Only the nearest scroll area above the widget is moved. The margins of 20 and 40 pixels keep
  // the widget off the edge of the visible part.
  for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(up)) {
      area->ensureWidgetVisible(widget, 20, 40);
      break;
    }
  road.settle();
  return widget;
}

/// Ticks the row's check box where a person clicks it.
void tickRow(Road& road, QListWidget* list, int row) {
  QListWidgetItem* item = list->item(row);
  ASSERT_NE(item, nullptr);
  // The row must be in view before its rectangle is asked for, because the click is sent to a
  // point in the viewport.
  list->scrollToItem(item);
  // The box is not a widget, so its place is asked of the style, with an option filled in much as
  // the view does when it paints the row. The check indicator feature makes the style set space
  // aside for a box.
  QStyleOptionViewItem option;
  option.initFrom(list->viewport());
  option.rect = list->visualItemRect(item);
  option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  option.text = item->text();
  option.checkState = item->checkState();
  // In Arabic the list runs from right to left and the box stands on the other side of the row;
  // without the direction the click would miss it.
  option.direction = list->layoutDirection();
  const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
  road.settle();
}

/// Finds the student by typing in the step's search field and ticks him.
void pickStudent(Road& road, CertificateComposerPage* page, const QString& name) {
  QWidget* step = page->recipientsStep();
  QLineEdit* search = nullptr;
  for (QLineEdit* e : step->findChildren<QLineEdit*>())
    if (e->isVisible() && e->placeholderText() == road.text(QStringLiteral(u"ابحث باسم الطالب"), QStringLiteral("Search by student name")))
      search = e;
  ASSERT_NE(search, nullptr) << describe(road);
  road.type(scrolledTo(road, search), name);
  QListWidget* students = nullptr;
  // Filtering must leave one row that begins with the name; the row may carry more text after it.
  // One row also means that row 0 is the right one to tick.
  ASSERT_TRUE(road.waitUntil([&] {
    for (QListWidget* l : step->findChildren<QListWidget*>())
      if (l->isVisible() && l->count() == 1 && l->item(0)->text().startsWith(name)) students = l;
    return students != nullptr;
  })) << "no single row for " << name.toStdString() << "; " << describe(road);
  tickRow(road, students, 0);
  // The state is read back from the item, so a click that missed the box fails here and not later
  // in the recipients list.
  ASSERT_TRUE(road.waitUntil([&] { return students->count() == 1 && students->item(0)->checkState() == Qt::Checked; }))
      << name.toStdString() << " was not ticked; " << describe(road);
}

/// Draws a short signature on the pad with the mouse: two strokes.
void drawSignature(Road& road, CertificateSignaturePad* pad) {
  QWidget* canvas = nullptr;
  const QString name = road.text(QStringLiteral(u"ارسم توقيعك"), QStringLiteral("Draw your signature"));
  for (QWidget* w : pad->findChildren<QWidget*>())
    if (w->accessibleName() == name && w->isVisible()) canvas = w;
  // With no canvas nothing is drawn and nothing fails here; the caller notices because it asks the
  // pad for ink and two strokes.
  if (canvas == nullptr) return;
  const QRect area = canvas->rect();
  // Points are fractions of the canvas, so the drawing fits any size: on a canvas of 400 by 200,
  // (0.15, 0.65) becomes the pixel (60, 130).
  const auto at = [&](double x, double y) {
    return QPoint(area.left() + int(area.width() * x), area.top() + int(area.height() * y));
  };
  const QList<QList<QPointF>> strokes = {
      {{0.15, 0.65}, {0.22, 0.35}, {0.30, 0.60}, {0.38, 0.30}, {0.46, 0.62}, {0.55, 0.40}},
      {{0.50, 0.70}, {0.62, 0.55}, {0.74, 0.60}, {0.85, 0.45}}};
  for (const QList<QPointF>& stroke : strokes) {
    QTest::mousePress(canvas, Qt::LeftButton, {}, at(stroke.first().x(), stroke.first().y()));
    // The first point is already pressed, so the moves start at the second. The six points of the
    // first stroke give one press, five moves and a release at the last point.
    for (const QPointF& p : stroke.mid(1)) {
      QTest::mouseMove(canvas, at(p.x(), p.y()), 15);
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(stroke.last().x(), stroke.last().y()));
  }
  road.settle();
}

/// pdfinfo's page count and the size of the first page in points.
struct PdfPages {
  // Both fields keep their defaults when pdfinfo prints no matching line, so a count of 0 or an
  // invalid size fails the caller's comparison.
  int count = 0;
  QSizeF size;
};

PdfPages pdfPages(const QString& pdf) {
  const RoadToolRun run = roadRunTool(QStringLiteral("pdfinfo"), {pdf});
  // The function returns a value, and gtest's ASSERT macros work only in functions returning void.
  // A failed run is therefore recorded and the parsing goes on.
  EXPECT_TRUE(run.finished && run.exitCode == 0) << "pdfinfo " << pdf.toStdString() << ": " << run.err.toStdString();
  PdfPages out;
  const QString info = QString::fromUtf8(run.out);
  const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
  if (pages.hasMatch()) out.count = pages.captured(1).toInt();
  // A line ending in "841.89 x 595.28 pts" gives a width of 841.89 and a height of 595.28.
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
  if (size.hasMatch()) out.size = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
  return out;
}

void expectA4Landscape(const PdfPages& pages, const QString& pdf) {
  // A4 is 297 by 210 mm, and at 72 points to the inch 297 / 25.4 * 72 gives 841.89. The tolerance
  // of one point absorbs rounding, while a portrait page, with the sides swapped, still fails.
  EXPECT_NEAR(pages.size.width(), 841.89, 1.0) << pdf.toStdString();
  EXPECT_NEAR(pages.size.height(), 595.28, 1.0) << pdf.toStdString();
}

/// How far two drawn pages are apart: the mean difference of their grey
/// levels (0 to 255) once both are drawn to one small size.
double pageDistance(const QString& a, const QString& b) {
  QImage x(a), y(b);
  // An unreadable picture counts as the greatest distance. If the reprint cannot be read, both of
  // the step's distances are 255, and 255 < 255 fails.
  if (x.isNull() || y.isNull()) return 255;
  // Close to the shape of A4 landscape: 240 / 170 is about 1.41. One common size lets pages of
  // different resolution be compared pixel by pixel, and smooth scaling evens out fine differences
  // in drawing.
  const QSize size(240, 170);
  x = x.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_Grayscale8);
  y = y.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_Grayscale8);
  double sum = 0;
  for (int row = 0; row < size.height(); ++row) {
    // Each row is fetched on its own because QImage may pad its lines beyond the visible width.
    const uchar* p = x.constScanLine(row);
    const uchar* q = y.constScanLine(row);
    for (int col = 0; col < size.width(); ++col) sum += std::abs(int(p[col]) - int(q[col]));
  }
  return sum / (size.width() * size.height());
}

/// The visible label that reads `text`; the page starts its values with a
/// mark of direction, which a reader does not see.
QLabel* labelReading(Road& road, const QString& text) {
  for (QLabel* l : road.allShown<QLabel>()) {
    QString shown = l->text();
    // Removes the left-to-right and right-to-left marks, the embeddings and overrides, and the
    // isolates. What remains must equal the text in full; a label that merely contains it does not
    // count.
    shown.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
    if (shown == text) return l;
  }
  return nullptr;
}

/// The composer's four steps, up to the create button.
void compose(Road& road, CertificateComposerPage* page, const QString& templateId) {
  const bool ar = road.arabic();
  // 1. Recipients: two students picked by name.
  EXPECT_EQ(page->cubit().state().recipientMode, CertificateRecipientMode::students);
  pickStudent(road, page, plan::studentName(kFirst, ar));
  // An ASSERT that fails in pickStudent ends only that function, so the failure has to be passed
  // on here, and again after the second pick.
  if (::testing::Test::HasFatalFailure()) return;
  pickStudent(road, page, plan::studentName(kSecond, ar));
  if (::testing::Test::HasFatalFailure()) return;
  QStringList picked;
  for (const CertificateRecipient& r : page->cubit().state().draft.recipients) picked << r.studentName;
  // The draft must hold exactly these two, in the order they were ticked.
  EXPECT_EQ(picked, (QStringList{plan::studentName(kFirst, ar), plan::studentName(kSecond, ar)}));
  EXPECT_EQ(page->recipientsStep()->noticeText(),
            road.text(QStringLiteral(u"سيتم إنشاء شهادتين"), QStringLiteral("2 certificates will be created")));
  road.shot(QStringLiteral("m05b_recipients"));

  // 2. Content: the type and the reason, typed.
  const QString typeTitle = certificateTypeTitle(CertificateType::excellence, ar);
  ASSERT_TRUE(road.click(scrolledTo(road, buttonIn<QToolButton>(page->contentStep(), typeTitle)))) << describe(road);
  EXPECT_EQ(page->cubit().state().draft.type, CertificateType::excellence);
  auto* reason = page->contentStep()->findChild<QPlainTextEdit*>();
  ASSERT_NE(reason, nullptr);
  road.type(scrolledTo(road, reason), reasonText(ar));
  EXPECT_EQ(page->cubit().state().draft.reason.text, reasonText(ar));

  // 3. Design: a template other than the first.
  const CertificateTemplateDescriptor& design = CertificateTemplateRegistry::descriptorFor(templateId);
  QToolButton* tile = nullptr;
  // Being checkable sets a template's tile apart from any plain button of the same name.
  for (QToolButton* b : page->designStep()->findChildren<QToolButton*>())
    if (b->isVisible() && b->isCheckable() && b->accessibleName() == design.name(ar)) tile = b;
  ASSERT_NE(tile, nullptr) << describe(road);
  ASSERT_TRUE(road.click(scrolledTo(road, tile))) << describe(road);
  EXPECT_EQ(page->cubit().state().draft.config.templateId, templateId);

  // 4. Identity: the teacher's name comes from the profile; a signature is
  // drawn now on the pad.
  EXPECT_EQ(page->cubit().state().draft.sharedFields[CertificateFieldKey::teacherName].value().value_or(QString()),
            plan::teacherName(ar));
  auto* fresh = buttonIn<QRadioButton>(page->identityStep(),
                                       road.text(QStringLiteral(u"رسم توقيع الآن"), QStringLiteral("Draw a signature now")));
  ASSERT_NE(fresh, nullptr) << describe(road);
  bool inked = false;
  // The answer is prepared and started before the click below, so that it is already waiting when
  // the pad opens, even if the click does not return until the pad is closed.
  DialogAnswers pad(road);
  pad.then({QStringLiteral("the signature pad"), [&road]() -> QWidget* { return road.shown<QWidget>(QStringLiteral("certificateSignaturePad")); },
            [&road, &inked](QWidget* w) {
              auto* signaturePad = dynamic_cast<CertificateSignaturePad*>(w);
              if (signaturePad == nullptr) return;
              road.settle();
              drawSignature(road, signaturePad);
              // The ink is read before the confirming click, because the pad may be gone after it.
              // The result travels out through the captured flag.
              inked = signaturePad->hasInk() && signaturePad->strokes().size() == 2;
              road.shot(QStringLiteral("m05c_signature_pad"));
              road.click(buttonIn<QPushButton>(signaturePad, road.text(QStringLiteral(u"استخدام التوقيع"),
                                                                       QStringLiteral("Use this signature"))));
            }});
  pad.start();
  ASSERT_TRUE(road.click(scrolledTo(road, fresh))) << describe(road);
  ASSERT_TRUE(pad.waitDone()) << "unanswered: " << pad.pending().toStdString() << "\n" << describe(road);
  EXPECT_TRUE(inked) << "the pad took no ink from the mouse";
  // The mode alone would show only which option was chosen; the asset id shows that the drawn
  // signature was stored too.
  ASSERT_TRUE(road.waitUntil([&] {
    return page->cubit().state().draft.signatureMode == CertificateSignatureMode::fresh &&
           page->cubit().state().draft.freshSignatureAssetId.has_value();
  })) << describe(road);

  // The preview follows: the first recipient's certificate.
  ASSERT_TRUE(road.waitUntil([&] {
    const CertificateComposerState& s = page->cubit().state();
    return s.previewImage.has_value() && !s.isPreviewLoading;
  }, 20000)) << page->previewPane()->messageText().toStdString();
  EXPECT_FALSE(page->cubit().state().validationMessage.has_value());
  road.settle();
  road.shot(QStringLiteral("m05d_composed"));
}

}  // namespace certificates_step

// The step expects group A and both students to exist, with no live certificate yet for either,
// and an empty table of reason presets. It composes, issues, finds and reprints in one run, since
// each stage uses what the one before it left: the issued file's page pictures, the certificate's
// id, the open detail page. It ends on the dashboard.
void stepMonthCertificates(Road& road) {
  namespace cs = certificates_step;
  const bool ar = road.arabic();
  const QMap<QString, TableChange> kept = keptByTheAppsTimers();
  // Taken before the certificate pages are opened. Both table checks below compare with this same
  // snapshot, so the second one covers issuing and reprinting together.
  const DatabaseSnapshot before = road.snapshot();
  const QString groupA = groupIdNamed(road, plan::groupA(ar));
  const QString first = studentIdNamed(road, plan::studentName(cs::kFirst, ar));
  const QString second = studentIdNamed(road, plan::studentName(cs::kSecond, ar));
  ASSERT_FALSE(groupA.isEmpty());
  ASSERT_FALSE(first.isEmpty());
  ASSERT_FALSE(second.isEmpty());
  // Index 1 is the second template, which makes the design step depend on a real click; the
  // registry must hold at least two.
  const QString templateId = CertificateTemplateRegistry::descriptors()[1].id;
  OpenedFiles opened;

  // The history, then a new certificate.
  ASSERT_TRUE(road.openFromSidebar(road.text(QStringLiteral(u"الشهادات والتكريم"), QStringLiteral("Certificates & Awards"))))
      << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/certificates"))) << describe(road);
  auto* home = cs::pageNamed<CertificatesHomePage>(road, QStringLiteral("certificatesHomePage"));
  ASSERT_NE(home, nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return home->shownBody() != u"loading"; })) << describe(road);
  // Live certificates from before are counted and not assumed to be none; the row check and the
  // history both expect this number plus two.
  const qint64 issuedBefore = road.count(QStringLiteral("SELECT COUNT(*) FROM certificates WHERE is_deleted = 0"));
  road.shot(QStringLiteral("m05a_history"));
  ASSERT_TRUE(road.click(home->newButton())) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/certificates/new"))) << describe(road);
  auto* page = cs::pageNamed<CertificateComposerPage>(road, QStringLiteral("certificateComposerPage"));
  ASSERT_NE(page, nullptr) << describe(road);
  // Composing waits until the page has left its loading status, since the steps read the draft
  // from the cubit's state.
  ASSERT_TRUE(road.waitUntil([&] { return page->cubit().state().status != CertificateComposerStatus::loading; }))
      << describe(road);
  road.settle();
  // The window is wide: the four steps stand beside the preview.
  EXPECT_TRUE(page->isWide());
  cs::compose(road, page, templateId);
  // compose reports its failures through gtest and returns nothing, so the step has to stop here
  // itself.
  if (::testing::Test::HasFatalFailure()) return;

  // Created: one PDF with a page per student, from the mode sheet.
  ASSERT_EQ(page->primaryButton()->text(),
            road.text(QStringLiteral(u"إنشاء الشهادات"), QStringLiteral("Create certificates")));
  // The count is kept so that the wait after the click sees a newly opened file and not one that
  // was there already.
  const qsizetype openedBefore = opened.paths().size();
  DialogAnswers sheet(road);
  sheet.then({QStringLiteral("the export mode sheet"),
              [&road]() -> QWidget* { return road.shown<QDialog>(QStringLiteral("certificateExportModeSheet")); },
              [&road](QWidget* w) {
                road.settle();
                road.shot(QStringLiteral("m05e_export_mode"));
                // The button's object name is built from the enum's own value, so it follows the
                // enum if its order changes.
                road.click(w->findChild<QPushButton*>(
                    QStringLiteral("mode_%1").arg(static_cast<int>(CertificateExportMode::singlePdf))));
              }});
  sheet.start();
  ASSERT_TRUE(road.click(page->primaryButton())) << describe(road);
  ASSERT_TRUE(sheet.waitDone()) << "unanswered: " << sheet.pending().toStdString() << "\n" << describe(road);
  // "File saved", with the way to open it.
  QWidget* openFile = road.waitShownWithText(road.text(QStringLiteral(u"فتح الملف"), QStringLiteral("Open file")), 20000);
  ASSERT_NE(openFile, nullptr) << describe(road);
  road.shot(QStringLiteral("m05f_saved"));
  ASSERT_TRUE(road.click(openFile)) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return opened.paths().size() > openedBefore; })) << describe(road);
  const QString written = opened.last();
  EXPECT_EQ(QFileInfo(written).absoluteDir().dirName(), QStringLiteral("certificates")) << written.toStdString();
  const QString pdf = road.outputPath(road.text(QStringLiteral("ar_"), QStringLiteral("en_")) + QStringLiteral("certificates.pdf"));
  // QFile::copy does not overwrite, so a file left by an earlier run would make the copy fail.
  QFile::remove(pdf);
  ASSERT_TRUE(QFile::copy(written, pdf)) << written.toStdString();
  const cs::PdfPages pages = cs::pdfPages(pdf);
  EXPECT_EQ(pages.count, 2);
  cs::expectA4Landscape(pages, pdf);
  // The page pictures drawn here are used again at the end of the step, where the reprint is
  // compared with pages 1 and 2.
  EXPECT_EQ(roadRenderPdfPages(road, pdf, QStringLiteral("m05g_certificates_pdf")), 2);
  const QString text = roadPdfText(pdf);
  // The names are looked for as text, which the issued file must therefore carry; the reprint
  // further down is compared as a picture.
  for (const QString& phrase : {plan::studentName(cs::kFirst, ar), plan::studentName(cs::kSecond, ar), plan::teacherName(ar)})
    EXPECT_TRUE(roadPdfHas(text, phrase)) << phrase.toStdString() << " not in:\n" << text.toStdString();

  // The rows: one certificate per student, as issued, with the drawn
  // signature; the page closed back to the history.
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/certificates"))) << describe(road);
  // The loop below reads the columns by position: 7 is the signature, 8 the batch, 9 the
  // certificate's id, 10 and 11 the group. Adding a column in the middle would shift them.
  const QList<QVariantList> issued = road.rows(
      QStringLiteral("SELECT student_id, student_name_snapshot, certificate_type, template_id, title_snapshot, "
                     "reason_snapshot, teacher_name_snapshot, signature_asset_id, batch_id, id, group_id, "
                     "group_name_snapshot FROM certificates "
                     "WHERE is_deleted = 0 ORDER BY student_name_snapshot"));
  ASSERT_EQ(issued.size(), issuedBefore + 2) << forms::rowsText(issued);
  QStringList lines;
  QString firstCertificate;
  QSet<QString> batches, signatures;
  for (const QVariantList& r : issued) {
    // Certificates of other students are passed over. An older one of either recipient would add a
    // line and make the comparison fail.
    if (r[0].toString() != first && r[0].toString() != second) continue;
    // The signature, batch and certificate ids are left out of the line because their values
    // cannot be known beforehand; they are gathered separately.
    lines << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString(),
                         r[5].toString(), r[6].toString(), r[10].toString(), r[11].toString()}
                 .join(u'|');
    batches << r[8].toString();
    signatures << r[7].toString();
    if (r[0].toString() == first) firstCertificate = r[9].toString();
  }
  // Both lists are sorted because each line begins with a student id, whose order need not follow
  // that of the names.
  lines.sort();
  QStringList expected;
  for (const auto& [id, index] : {std::pair{first, cs::kFirst}, std::pair{second, cs::kSecond}})
    expected << QStringList{id, plan::studentName(index, ar), QStringLiteral("excellence"), templateId,
                            certificateTypeTitle(CertificateType::excellence, ar), cs::reasonText(ar), plan::teacherName(ar),
                            groupA, plan::groupA(ar)}
                    .join(u'|');
  expected.sort();
  EXPECT_EQ(lines.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
  // Issued together: one batch, one signature drawn for both.
  EXPECT_EQ(batches.size(), 1);
  EXPECT_EQ(signatures.size(), 1);
  // A missing signature would read as an empty string, and two of them would also make a set of
  // one, so the size alone does not prove that a signature is there.
  EXPECT_FALSE(signatures.contains(QString()));
  // The allowance starts from a copy of the tables the app changes by itself and adds what issuing
  // writes: two certificates and one reason.
  QStringList changed = road.unexpectedChanges(before, [&] {
    QMap<QString, TableChange> issuing = kept;
    // The drawn signature is this only: the settings keep theirs.
    issuing.insert(QStringLiteral("certificates"), {2});
    // The reason joins the recently used ones.
    issuing.insert(QStringLiteral("certificate_reason_presets"), {1});
    return issuing;
  }());
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
  // Used once, not saved; labelled by its first 40 characters.
  const QString reason = cs::reasonText(ar);
  // The English reason has 50 characters, so its label is the first 40, ending in "month's mat",
  // followed by the ellipsis. A reason of exactly 40 would stay whole.
  const QString label = reason.size() <= 40 ? reason : reason.left(40) + QStringLiteral(u"…");
  // The count is 1 although two certificates carry the reason, since they were issued together.
  // The query has no filter, so this must be the only preset in the table.
  const QString used = QStringList{label, reason, QStringLiteral("0"), QStringLiteral("1")}.join(QStringLiteral(" | "));
  EXPECT_EQ(forms::rowsText(road.rows(QStringLiteral("SELECT label, template, is_saved, use_count FROM certificate_reason_presets"))),
            used.toStdString());

  // The history lists them; a search by name finds the first one.
  home = cs::pageNamed<CertificatesHomePage>(road, QStringLiteral("certificatesHomePage"));
  // The history page is looked up again after the composer, so the pointer from before it is not
  // relied on.
  ASSERT_NE(home, nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return home->grid()->model()->rowCount() == issuedBefore + 2; })) << describe(road);
  road.settle();
  road.shot(QStringLiteral("m05h_history"));
  QLineEdit* search = nullptr;
  for (QLineEdit* e : home->findChildren<QLineEdit*>())
    if (e->isVisible()) search = e;
  ASSERT_NE(search, nullptr) << describe(road);
  road.type(search, plan::studentName(cs::kFirst, ar));
  // One row left means that index 0 below is the first student's certificate.
  ASSERT_TRUE(road.waitUntil([&] { return home->grid()->model()->rowCount() == 1; })) << describe(road);
  road.settle();
  road.shot(QStringLiteral("m05i_history_search"));
  {
    QListView* grid = home->grid();
    const QRect card = grid->visualRect(grid->model()->index(0, 0));
    const QPoint middle = card.center();
    // The pointer goes to the card before the click, as a hand moves it.
    QCursor::setPos(grid->viewport()->mapToGlobal(middle));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, middle);
    road.settle();
  }
  // The address must end in the id read from the database, which ties the clicked card to the row
  // that was issued.
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/certificates/") + firstCertificate)) << describe(road);
  auto* detail = cs::pageNamed<CertificateDetailPage>(road, QStringLiteral("certificateDetailPage"));
  ASSERT_NE(detail, nullptr) << describe(road);
  // The details can be there before the picture is, so the preview pane must also have no message
  // left to show.
  ASSERT_TRUE(road.waitUntil([&] { return detail->shownBody() == u"details" && detail->previewPane()->messageText().isEmpty(); }, 20000))
      << describe(road);
  for (const QString& value : {plan::studentName(cs::kFirst, ar), cs::reasonText(ar),
                               certificateTypeTitle(CertificateType::excellence, ar), plan::groupA(ar)})
    EXPECT_NE(cs::labelReading(road, value), nullptr) << value.toStdString() << " not in:\n" << road.visibleTexts().toStdString();
  road.settle();
  road.shot(QStringLiteral("m05j_detail"));

  // Printed again from its page, to a file through the print dialog.
  const QString printed = road.outputPath(road.text(QStringLiteral("ar_"), QStringLiteral("en_")) + QStringLiteral("certificate_reprint.pdf"));
  // Any older file is removed first, so that a size above zero further down proves that this run
  // printed it.
  QFile::remove(printed);
  DialogAnswers print(road);
  print.printToFile(printed);
  // Started before the print button is clicked, as with the pad and the export sheet, so that the
  // dialog finds its answer ready.
  print.start();
  ASSERT_TRUE(road.click(detail->printButton())) << describe(road);
  EXPECT_TRUE(print.waitDone(30000)) << "unanswered: " << print.pending().toStdString() << "\n" << describe(road);
  EXPECT_FALSE(print.gaveUp()) << print.pending().toStdString();
  EXPECT_NE(road.waitShownWithText(road.text(QStringLiteral(u"تم إرسال الشهادة إلى الطباعة"), QStringLiteral("Sent to the printer")),
                                   20000),
            nullptr)
      << road.visibleTexts().toStdString();
  // The file is read only once the button is no longer busy, so that the printing is over before
  // its size and pages are checked.
  ASSERT_TRUE(road.waitUntil([&] { return !detail->printButton()->isBusy(); }, 20000)) << describe(road);
  road.shot(QStringLiteral("m05k_reprinted"));
  ASSERT_GT(QFileInfo(printed).size(), 0) << printed.toStdString();
  const cs::PdfPages reprint = cs::pdfPages(printed);
  // Only the opened certificate is printed, not the batch of two it was issued in.
  EXPECT_EQ(reprint.count, 1);
  cs::expectA4Landscape(reprint, printed);
  EXPECT_EQ(roadRenderPdfPages(road, printed, QStringLiteral("m05l_reprint_pdf")), 1);
  // The printer gets the certificate drawn as a picture: it is the first
  // student's page of the issued file, not the second's.
  const QString prefix = road.text(QStringLiteral("ar_"), QStringLiteral("en_"));
  // The name repeats the one given to roadRenderPdfPages, with the language prefix in front and
  // the page number behind: "-1" is the first page.
  const QString reprintPage = road.outputPath(prefix + QStringLiteral("m05l_reprint_pdf-1.png"));
  const double toFirst = cs::pageDistance(reprintPage, road.outputPath(prefix + QStringLiteral("m05g_certificates_pdf-1.png")));
  const double toSecond = cs::pageDistance(reprintPage, road.outputPath(prefix + QStringLiteral("m05g_certificates_pdf-2.png")));
  // The two distances are compared with each other and not with a fixed limit, because the reprint
  // is drawn another way and need not match page 1 exactly. Both pages share design, reason and
  // signature, so the difference comes down mostly to the student's name.
  EXPECT_LT(toFirst, toSecond) << "the reprint is " << toFirst << " from the first page, " << toSecond << " from the second";

  // Reprinting writes nothing.
  changed = road.unexpectedChanges(before, [&] {
    QMap<QString, TableChange> issuing = kept;
    issuing.insert(QStringLiteral("certificates"), {2});
    issuing.insert(QStringLiteral("certificate_reason_presets"), {1});
    return issuing;
  }());
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();

  // Out through the page's back button.
  ASSERT_TRUE(road.click(detail->findChild<AppBackButton*>())) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/certificates"))) << describe(road);
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);
}

}  // namespace quorvi::e2e
