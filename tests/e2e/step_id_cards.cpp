// Month step 6: the students' ID cards. The card settings changed on their
// page (another design, another colour, a contact link for the backs; the
// English teacher also gives the cards English captions and a note of her
// own), then group A's cards printed from the group's page through the
// print dialog to a PDF. The sheets are read back as paper would be: each
// page drawn with pdftoppm, the barcode of every front read off the drawing
// and compared with the student's code, and the QR code of every back read
// to see that the backs lie mirrored behind their fronts.
// The card settings live in the settings file, not in the account: the
// account database must come out of the step as it went in.
#include "road.h"
#include "core/utils/arabic_numerals.h"
#include "road_dialogs.h"
#include "road_pdf.h"
#include "road_plan.h"
#include "road_rows.h"
#include "road_steps.h"

#include "core/widgets/buttons/output_action_button.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "core/widgets/print_recipients/print_recipient_selection_sheet.h"
#include "features/settings/presentation/card_settings/card_settings_screen.h"
#include "features/settings/presentation/card_settings/card_settings_tabs.h"
#include "features/student_id_card/engine/card_scene_view.h"
#include "features/student_id_card/presentation/student_card_preview_screen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace quorvi::e2e {

namespace id_cards_step {

// What the teacher picks: the Journey design in the purple of the colour row.
constexpr char kDesignKey[] = "journey";
constexpr quint32 kAccent = 0xFF6A1B9A;
/// The link behind the QR of every back without a parent-portal link.
QString contactLink() { return QStringLiteral("https://wa.me/2") + QString::fromLatin1(plan::kTeacherPhone); }
/// The English teacher's own subject and note for the backs.
constexpr char kEnglishSubject[] = "Physics";
constexpr char kEnglishNote[] = "Bring this card to every lesson";
/// The note the page offers for Arabic cards.
QString arabicDefaultNote() { return QStringLiteral(u"هذا الكارت خاص بالطالب\nيرجى عدم إعارته للآخرين"); }

// An A4 sheet of landscape cards as the paper must come out: 2 columns and
// 5 rows of 85.6 x 53.98 mm cards, 3 mm apart, centred on the page.
constexpr double kPageWidthMm = 210;
constexpr double kPageHeightMm = 297;
constexpr double kCardWidthMm = 85.6;
constexpr double kCardHeightMm = 53.98;
constexpr double kGapMm = 3;
constexpr double kMarginXMm = 17.9;
constexpr double kMarginYMm = 7.55;
constexpr int kColumns = 2;
constexpr int kRows = 5;
/// Enough dots for the modules of the codes on a card.
constexpr int kReadDpi = 200;

double cardLeftMm(int column) { return kMarginXMm + column * (kCardWidthMm + kGapMm); }
double cardTopMm(int row) { return kMarginYMm + row * (kCardHeightMm + kGapMm); }
int toPixels(double mm) { return int(std::lround(mm / 25.4 * kReadDpi)); }

/// The place of one card on the drawn page, 1 mm more all round (the
/// neighbours are 3 mm away, the cut marks 1.2 mm off the grid).
QImage cardPlace(const QImage& page, int row, int column) {
  const QRect r(QPoint(toPixels(cardLeftMm(column) - 1), toPixels(cardTopMm(row) - 1)),
                QPoint(toPixels(cardLeftMm(column) + kCardWidthMm + 1), toPixels(cardTopMm(row) + kCardHeightMm + 1)));
  return page.copy(r).convertToFormat(QImage::Format_Grayscale8);
}

/// The share of the place's pixels that carry ink.
double inkShare(const QImage& gray) {
  qint64 ink = 0;
  for (int y = 0; y < gray.height(); ++y) {
    const uchar* line = gray.constScanLine(y);
    for (int x = 0; x < gray.width(); ++x)
      if (line[x] < 235) ++ink;
  }
  return gray.width() * gray.height() > 0 ? double(ink) / double(gray.width() * gray.height()) : 0;
}

/// The codes of `format` a reader finds in the picture.
QStringList readCodes(const QImage& gray, ZXing::BarcodeFormat format) {
  const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                              int(gray.bytesPerLine()));
  ZXing::DecodeHints hints;
  hints.setFormats(format);
  hints.setTryHarder(true);
  hints.setTryRotate(true);
  QStringList out;
  for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
    if (!result.isValid()) continue;
    const std::string text = result.text();
    out.append(QString::fromUtf8(text.data(), qsizetype(text.size())));
  }
  return out;
}

/// Whether the page carries the sheet's cut marks: a bar of grey at the
/// middle of each of the 4 x columns + 4 x rows places.
QStringList missingCutMarks(const QImage& page) {
  const QImage gray = page.convertToFormat(QImage::Format_Grayscale8);
  const auto inked = [&](double xMm, double yMm) {
    const int cx = toPixels(xMm);
    const int cy = toPixels(yMm);
    int darkest = 255;
    for (int y = cy - 2; y <= cy + 2; ++y)
      for (int x = cx - 2; x <= cx + 2; ++x)
        if (gray.rect().contains(x, y)) darkest = std::min<int>(darkest, gray.pixelColor(x, y).red());
    return darkest < 215;
  };
  QStringList missing;
  const double gridBottom = cardTopMm(kRows - 1) + kCardHeightMm;
  const double gridRight = cardLeftMm(kColumns - 1) + kCardWidthMm;
  // A bar runs from 1.2 mm to 4.7 mm off the grid: its middle is 2.95 mm off.
  for (int c = 0; c < kColumns; ++c)
    for (const double x : {cardLeftMm(c), cardLeftMm(c) + kCardWidthMm}) {
      if (!inked(x, kMarginYMm - 2.95)) missing << QStringLiteral("above x %1 mm").arg(x);
      if (!inked(x, gridBottom + 2.95)) missing << QStringLiteral("below x %1 mm").arg(x);
    }
  for (int r = 0; r < kRows; ++r)
    for (const double y : {cardTopMm(r), cardTopMm(r) + kCardHeightMm}) {
      if (!inked(kMarginXMm - 2.95, y)) missing << QStringLiteral("left of y %1 mm").arg(y);
      if (!inked(gridRight + 2.95, y)) missing << QStringLiteral("right of y %1 mm").arg(y);
    }
  return missing;
}

/// Clicks the swatch of `colour` where it is drawn in the colour row.
bool clickSwatch(Road& road, CardColorRow* row, quint32 colour) {
  const QImage image = row->grab().toImage();
  const QRgb wanted = QColor::fromRgba(colour).rgb();
  qint64 sx = 0;
  qint64 sy = 0;
  qint64 n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF)) {
        sx += x;
        sy += y;
        ++n;
      }
  if (n < 20) return false;
  const qreal ratio = image.devicePixelRatio();
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(int(sx / n / ratio), int(sy / n / ratio)));
  road.settle();
  return true;
}

void clickTab(Road& road, QuorviSegmentedTabBar* bar, int index) {
  ASSERT_NE(bar, nullptr);
  ASSERT_LT(index, bar->tabRects().size());
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRects().at(index).center().toPoint());
  road.settle();
  ASSERT_EQ(bar->currentIndex(), index);
}

CardSettingsScreen* openCardSettings(Road& road) {
  if (!road.openFromSidebar(road.text(QStringLiteral(u"الإعدادات"), QStringLiteral("Settings")))) return nullptr;
  if (!road.waitForLocation(QStringLiteral("/profile"))) return nullptr;
  road.settle();
  if (!road.click(road.waitShown<QWidget>(QStringLiteral("ProfileCardSettingsTile")))) return nullptr;
  if (!road.waitForLocation(QStringLiteral("/card-settings"))) return nullptr;
  auto* screen = road.waitShown<CardSettingsScreen>();
  if (screen == nullptr || !road.waitUntil([&] { return screen->isLoaded() && screen->designTab() != nullptr; }))
    return nullptr;
  road.settle();
  return screen;
}

/// The app's settings file in the road's home folder.
QString settingsFile(const Road& road) {
  return QDir(road.settings().dir).filePath(QStringLiteral("home/.config/Quorvi/Quorvi.ini"));
}

/// What the teacher's profile gives the card page's fields.
struct IdCardsTeacher {
  QString brand;
  QString subject;
  QString phone;
  QString address;
};

IdCardsTeacher teacherOnCards(const Road& road) {
  const QList<QVariantList> rows = road.rows(QStringLiteral(
      "SELECT COALESCE(center_name, ''), name, COALESCE(specialization, ''), COALESCE(phone, ''), COALESCE(address, '') "
      "FROM teachers WHERE is_deleted = 0"));
  if (rows.size() != 1) return {};
  const QVariantList& r = rows[0];
  IdCardsTeacher t;
  // The brand the card prints: the centre's name, else the teacher's.
  t.brand = r[0].toString().trimmed().isEmpty() ? r[1].toString().trimmed() : r[0].toString().trimmed();
  if (t.brand.isEmpty()) t.brand = QStringLiteral("QUORVI");
  t.subject = r[2].toString().trimmed();
  t.phone = r[3].toString().trimmed();
  t.address = r[4].toString().trimmed();
  return t;
}

void changeCardSettings(Road& road) {
  const bool ar = road.arabic();
  CardSettingsScreen* screen = openCardSettings(road);
  ASSERT_NE(screen, nullptr) << describe(road);
  // Nothing is counted as a change on opening.
  EXPECT_FALSE(screen->isDirty());
  EXPECT_FALSE(screen->saveButton()->isEnabled());
  EXPECT_EQ(screen->statusLabel()->text(), road.text(QStringLiteral(u"كل حاجة محفوظة"), QStringLiteral("All changes saved")));
  road.shot(QStringLiteral("m06a_card_settings"));

  // The design: its tile, scrolled to as a person would.
  CardDesignTab* design = screen->designTab();
  CardDesignTile* tile = nullptr;
  for (CardDesignTile* t : design->designTiles())
    if (t->design().key() == QLatin1String(kDesignKey)) tile = t;
  ASSERT_NE(tile, nullptr);
  design->ensureWidgetVisible(tile);
  road.settle();
  ASSERT_TRUE(road.click(tile)) << describe(road);
  EXPECT_EQ(screen->settings().design.key(), QLatin1String(kDesignKey));
  EXPECT_TRUE(tile->isSelected());
  EXPECT_TRUE(screen->isDirty());
  EXPECT_EQ(screen->statusLabel()->text(), road.text(QStringLiteral(u"فيه تعديلات مش محفوظة"), QStringLiteral("Unsaved changes")));
  // The colour: the purple swatch.
  CardColorRow* colours = design->colorRow();
  design->ensureWidgetVisible(colours);
  road.settle();
  ASSERT_TRUE(clickSwatch(road, colours, kAccent)) << "no purple swatch in the colour row";
  EXPECT_EQ(screen->settings().accentColor, std::optional<quint32>(kAccent));
  ASSERT_GE(colours->markedIndex(), 0);
  EXPECT_EQ(colours->swatches().value(colours->markedIndex()), kAccent);
  road.shot(QStringLiteral("m06b_design_and_colour"));

  // The English teacher's cards speak English: the scene is the Arabic one
  // mirrored.
  if (!ar) {
    clickTab(road, screen->tabBar(), 1);
    if (::testing::Test::HasFatalFailure()) return;
    clickTab(road, screen->contentTab()->language(), 1);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(screen->settings().language, QStringLiteral("en"));
    ASSERT_NE(screen->preview()->card(), nullptr);
    EXPECT_FALSE(screen->preview()->card()->scene().rtl);
    road.shot(QStringLiteral("m06c_card_language"));
  }

  // Her details: what the profile gave them, and a contact link typed in.
  clickTab(road, screen->tabBar(), 2);
  if (::testing::Test::HasFatalFailure()) return;
  const IdCardsTeacher teacher = teacherOnCards(road);
  EXPECT_EQ(screen->fieldText(0), teacher.brand);
  EXPECT_EQ(screen->fieldText(1), teacher.subject);
  EXPECT_EQ(screen->fieldText(2), teacher.phone);
  EXPECT_EQ(screen->fieldText(6), arabicDefaultNote());
  screen->detailsTab()->ensureWidgetVisible(screen->field(5));
  road.type(screen->field(5), contactLink());
  // The profile's subject is one of the wizard's Arabic presets, and the
  // note field shows the default of the language the page opened with: the
  // English teacher writes both in English.
  if (!ar) {
    screen->detailsTab()->ensureWidgetVisible(screen->field(1));
    road.type(screen->field(1), QString::fromLatin1(kEnglishSubject));
    screen->detailsTab()->ensureWidgetVisible(screen->field(6));
    road.type(screen->field(6), QString::fromLatin1(kEnglishNote));
  }
  // The preview follows the typing once it pauses.
  ASSERT_TRUE(road.waitUntil([&] { return screen->settings().contactLink == contactLink(); }))
      << screen->settings().contactLink.value_or(QStringLiteral("<none>")).toStdString();
  road.shot(QStringLiteral("m06d_card_details"));
  clickTab(road, screen->preview()->sideSwitch(), 1);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_TRUE(screen->showsBack());
  road.shot(QStringLiteral("m06e_card_back_preview"));

  ASSERT_TRUE(road.click(screen->saveButton())) << describe(road);
  // A save closes the page.
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/profile"))) << describe(road);
}

void expectStoredCardSettings(Road& road) {
  const bool ar = road.arabic();
  const IdCardsTeacher teacher = teacherOnCards(road);
  QSettings store(settingsFile(road), QSettings::IniFormat);
  const QMap<QString, QString> expected{
      {QStringLiteral("card_template"), QString::fromLatin1(kDesignKey)},
      {QStringLiteral("card_accent_color"), QString::number(kAccent)},
      {QStringLiteral("card_language"), ar ? QStringLiteral("ar") : QStringLiteral("en")},
      // Every field is stored as it stood, trimmed, even those left alone.
      {QStringLiteral("card_logo_text"), teacher.brand},
      {QStringLiteral("card_specialization"), ar ? teacher.subject : QString::fromLatin1(kEnglishSubject)},
      {QStringLiteral("card_teacher_phone"), teacher.phone},
      {QStringLiteral("card_secondary_phone"), QString()},
      {QStringLiteral("card_address"), teacher.address},
      {QStringLiteral("card_footer_text"), ar ? arabicDefaultNote() : QString::fromLatin1(kEnglishNote)},
      {QStringLiteral("card_contact_link"), contactLink()},
      {QStringLiteral("card_show_student_photo"), QStringLiteral("true")},
      {QStringLiteral("card_show_student_code"), QStringLiteral("true")},
      {QStringLiteral("card_show_student_phone"), QStringLiteral("true")},
      {QStringLiteral("card_show_student_group"), QStringLiteral("true")},
      {QStringLiteral("card_show_student_barcode"), QStringLiteral("true")},
      {QStringLiteral("card_show_parent_qr"), QStringLiteral("true")},
      {QStringLiteral("card_show_teacher_qr"), QStringLiteral("true")},
  };
  QMap<QString, QString> stored;
  for (const QString& key : store.allKeys())
    if (key.startsWith(u"card_")) stored.insert(key, store.value(key).toString());
  // No font and no logo were chosen: their keys stay away.
  EXPECT_EQ(stored, expected) << "stored:\n"
                              << QStringList(stored.keys()).join(u' ').toStdString() << "\n"
                              << QStringList(stored.values()).join(u'|').toStdString();
}

/// The page opened again shows what was saved, and leaves without asking.
void reopenCardSettings(Road& road) {
  CardSettingsScreen* screen = openCardSettings(road);
  ASSERT_NE(screen, nullptr) << describe(road);
  EXPECT_EQ(screen->settings().design.key(), QLatin1String(kDesignKey));
  EXPECT_EQ(screen->settings().accentInEffect(), kAccent);
  EXPECT_FALSE(screen->isDirty());
  CardColorRow* colours = screen->designTab()->colorRow();
  ASSERT_GE(colours->markedIndex(), 0);
  EXPECT_EQ(colours->swatches().value(colours->markedIndex()), kAccent);
  for (CardDesignTile* t : screen->designTab()->designTiles())
    EXPECT_EQ(t->isSelected(), t->design().key() == QLatin1String(kDesignKey)) << t->design().key().toStdString();
  EXPECT_EQ(screen->fieldText(5), contactLink());
  road.shot(QStringLiteral("m06f_card_settings_again"));
  QWidget* back = screen->findChild<QWidget*>(QStringLiteral("SettingsPageBack"));
  ASSERT_TRUE(road.click(back)) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/profile"))) << describe(road);
}

/// One card of the sheet: whose it is and what its codes must read.
struct IdCardsExpected {
  QString name;
  QString barcode;
  QString qr;
};

void printGroupCards(Road& road) {
  const bool ar = road.arabic();
  openGroupDetail(road, plan::groupA(ar));
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(road.click(road.waitShown<QWidget>(QStringLiteral("group-detail-export-cards")))) << describe(road);
  auto* preview = road.waitShown<StudentCardPreviewScreen>(QStringLiteral("group-cards-preview"));
  ASSERT_NE(preview, nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return preview->isLoaded() && preview->grid() != nullptr; })) << describe(road);
  road.settle();

  // The group's students (the first weeks left five), each with a card in
  // the new design; one sheet holds them all.
  const QList<Student> students = preview->students();
  QStringList names;
  for (const Student& s : students) names << s.name;
  names.sort();
  QStringList members;
  for (const QVariantList& r : road.rows(QStringLiteral("SELECT s.name FROM group_members m JOIN students s ON s.id = m.student_id "
                                                       "WHERE m.group_id = ? AND m.left_at IS NULL AND s.is_deleted = 0"),
                                         {groupIdNamed(road, plan::groupA(ar))}))
    members << r[0].toString();
  members.sort();
  ASSERT_EQ(names, members);
  ASSERT_TRUE(students.size() >= 2 && students.size() <= kColumns * kRows) << students.size();
  EXPECT_EQ(preview->grid()->model()->rowCount(), students.size());
  const QString count = QString::number(students.size());
  EXPECT_EQ(preview->summaryText(), road.text(ArabicNumerals::toArabic(count) + QStringLiteral(u" بطاقة · تصميم رحلة"),
                                              count + QStringLiteral(" cards · Journey design")));
  road.shot(QStringLiteral("m06g_group_cards"));
  clickTab(road, preview->sideSwitch(), 1);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_TRUE(preview->grid()->showsBack());
  road.shot(QStringLiteral("m06h_group_cards_back"));
  clickTab(road, preview->sideSwitch(), 0);
  if (::testing::Test::HasFatalFailure()) return;

  // What each card must carry, in the order of the sheet: the code in the
  // barcode, and on the back the parent-portal link where the student has
  // one, the teacher's contact link otherwise. A link needs the hosted
  // portal's address, which the deployment gives or not (the road's does
  // not): without it no card carries one.
  QString portalSite =
      QSettings(settingsFile(road), QSettings::IniFormat).value(QStringLiteral("links/parentPortal")).toString().trimmed();
  while (portalSite.endsWith(u'/')) portalSite.chop(1);
  QList<IdCardsExpected> cards;
  int linked = 0;
  for (const Student& s : students) {
    IdCardsExpected card{s.name, studentCode(road, s.id), contactLink()};
    const auto token = road.scalar(
        QStringLiteral("SELECT token FROM parent_portal_links WHERE student_id = ? AND is_active = 1"), {s.id});
    if (token) ++linked;
    if (token && !portalSite.isEmpty()) card.qr = portalSite + QStringLiteral("/p/") + token->toString();
    EXPECT_FALSE(card.barcode.isEmpty()) << s.name.toStdString();
    cards.append(card);
  }
  // The first weeks gave the first student a link.
  EXPECT_GE(linked, 1);

  // "Print": the recipients sheet with everyone ticked, then the print
  // dialog to a file.
  ASSERT_TRUE(road.click(preview->printButton())) << describe(road);
  auto* sheet = road.waitShown<PrintRecipientSelectionSheet>();
  ASSERT_NE(sheet, nullptr) << describe(road);
  road.settle();
  const QList<PrintRecipientRow*> rows = sheet->rows();
  EXPECT_EQ(rows.size(), students.size());
  EXPECT_TRUE(std::all_of(rows.begin(), rows.end(), [](const PrintRecipientRow* r) { return r->isChecked(); }));
  road.shot(QStringLiteral("m06i_recipients"));
  const QString pdf = road.outputPath(road.text(QStringLiteral("ar_"), QStringLiteral("en_")) + QStringLiteral("id_cards.pdf"));
  QFile::remove(pdf);
  DialogAnswers answers(road);
  answers.printToFile(pdf);
  answers.start();
  ASSERT_TRUE(road.click(sheet->continueButton())) << describe(road);
  EXPECT_TRUE(answers.waitDone(60000)) << "unanswered: " << answers.pending().toStdString() << "\n" << describe(road);
  EXPECT_FALSE(answers.gaveUp()) << answers.pending().toStdString();
  ASSERT_TRUE(road.waitUntil([&] { return !preview->busy(); }, 120000)) << describe(road);
  road.settle();
  EXPECT_EQ(preview->lastLayout(), std::optional<CardPrintLayout>(CardPrintLayout::a4Sheet));
  EXPECT_EQ(road.shownWithText(road.text(QStringLiteral(u"تعذر إتمام الطباعة أو المشاركة. حاول مرة أخرى."),
                                         QStringLiteral("Output could not be completed. Please try again."))),
            nullptr);
  road.shot(QStringLiteral("m06j_printed"));
  ASSERT_GT(QFileInfo(pdf).size(), 0) << pdf.toStdString();

  // The paper: a front sheet and its back sheet, drawn to look at and to
  // read the codes off.
  const QString drawn = QStringLiteral("m06_id_cards_pdf");
  const QFileInfo prefix(road.outputPath(road.text(QStringLiteral("ar_"), QStringLiteral("en_")) + drawn));
  for (const QString& old : QDir(prefix.absolutePath()).entryList({prefix.fileName() + QStringLiteral("-*.png")}))
    QFile::remove(QDir(prefix.absolutePath()).filePath(old));
  ASSERT_EQ(roadRenderPdfPages(road, pdf, drawn, kReadDpi), 2);
  const QImage front(prefix.absoluteFilePath() + QStringLiteral("-1.png"));
  const QImage back(prefix.absoluteFilePath() + QStringLiteral("-2.png"));
  ASSERT_FALSE(front.isNull());
  ASSERT_FALSE(back.isNull());
  // A4 upright.
  for (const QImage* page : {&front, &back}) {
    EXPECT_NEAR(page->width(), toPixels(kPageWidthMm), 2);
    EXPECT_NEAR(page->height(), toPixels(kPageHeightMm), 2);
    const QStringList missing = missingCutMarks(*page);
    EXPECT_TRUE(missing.isEmpty()) << "cut marks missing: " << missing.join(QStringLiteral(", ")).toStdString();
  }

  // Card i lies in row i / 2 and column i % 2 of the front, from the left;
  // its back in the same row, the other column, so that it prints behind it.
  for (int place = 0; place < kColumns * kRows; ++place) {
    const int row = place / kColumns;
    const int column = place % kColumns;
    SCOPED_TRACE(QStringLiteral("row %1, column %2").arg(row).arg(column).toStdString());
    const QImage frontPlace = cardPlace(front, row, column);
    const QImage backPlace = cardPlace(back, row, kColumns - 1 - column);
    if (place >= cards.size()) {
      // A sheet that is not full leaves its places blank, back and front.
      EXPECT_LT(inkShare(frontPlace), 0.001);
      EXPECT_LT(inkShare(backPlace), 0.001);
      continue;
    }
    const IdCardsExpected& card = cards[place];
    SCOPED_TRACE(card.name.toStdString());
    EXPECT_EQ(readCodes(frontPlace, ZXing::BarcodeFormat::Code128), QStringList{card.barcode});
    EXPECT_EQ(readCodes(backPlace, ZXing::BarcodeFormat::QRCode), QStringList{card.qr});
  }

  // Out of the preview by its back button, to the group's page.
  ASSERT_TRUE(road.click(preview->findChild<QWidget*>(QStringLiteral("SettingsPageBack")))) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return road.shown<StudentCardPreviewScreen>() == nullptr; })) << describe(road);
}

}  // namespace id_cards_step

void stepIdCards(Road& road) {
  // The lessons' horizon, the reminders and the push of the workspace
  // outbox are kept by the app's own timers, whatever a step does.
  const QMap<QString, TableChange> kept = keptByTheAppsTimers();
  const DatabaseSnapshot before = road.snapshot();
  id_cards_step::changeCardSettings(road);
  if (::testing::Test::HasFatalFailure()) return;
  id_cards_step::expectStoredCardSettings(road);
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);
  id_cards_step::reopenCardSettings(road);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);
  id_cards_step::printGroupCards(road);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);
  // Cards are settings and paper: the account is as it was.
  const QStringList changed = road.unexpectedChanges(before, kept);
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
}

}  // namespace quorvi::e2e
