/*
 * Puts a live ReportPreviewSheet into the test window, works its chips and buttons, and checks
 * what reached the outside: opened links, saved files, clipboard text, notices and delivery
 * records. The fixture's deps() serves the sheet from the fixture's own fields, so a test steers
 * it by setting roster, rosterFailure, opens or saves before a click. The usual path is open(),
 * perhaps pick() for another report type, a click, then settle() or waitIdle() before the checks,
 * because image and PDF work finishes later through futures. Some tests also save screenshots for
 * viewing by eye.
 */
#include "features/parent_reports/presentation/widgets/report_preview_sheet.h"

#include "core/di/async_support.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/filters/filter_choice_chip.h"

#include "features/parent_reports/domain/image/parent_report_image_data_mapper.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_image.h"

#include "parent_report_delivery_fixtures.h"
#include "report_screens_test_support.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace preview_sheet_test {

using report_screens::student;
using Type = ReportPreviewSheet::ReportType;

// The group test expects this on the clipboard character for character, so the asterisks and the
// line feed must survive copying.
const QString kText = u"تقرير متابعة *عمر*\nالحضور: حاضر"_s;

// Adds the student roster and a fake navigator to the base fixture. The sheet under test is
// reached through a raw pointer that open() moves to the newest sheet.
class ReportPreviewSheetTest : public report_screens::ReportScreensTest {
protected:
  // The callbacks capture the fixture, so a sheet built from them must be gone before the fixture
  // is. TearDown() in the base class deletes the window first for that reason.
  ReportPreviewSheet::Dependencies deps() {
    ReportPreviewSheet::Dependencies d;
    d.share = &share;
    d.loadStudents = [this]() -> Result<std::vector<Student>> {
      // Counted before the failure check, so a failed read counts as a lookup too.
      ++lookups;
      if (rosterFailure) return std::unexpected(DatabaseFailure(u"disk I/O error"_s));
      return roster;
    };
    // Stands in for navigation: it notes the route and keeps the callback instead of showing a
    // form. The test plays the form by calling formClosed itself, which fixes the moment the form
    // closes.
    d.push = [this](const QString& to, std::any extra, std::function<void(const std::any&)> onResult) {
      pushes << to;
      // The pointer form of any_cast gives null for a wrong type instead of throwing, so a wrong
      // payload shows up as a test failure. The assertion then leaves the lambda before formClosed
      // is set.
      const Student* edited = std::any_cast<Student>(&extra);
      ASSERT_NE(edited, nullptr);
      pushedStudents.push_back(*edited);
      formClosed = std::move(onResult);
    };
    return d;
  }
  // Builds a new sheet on every call and does not delete the previous one. The resize comes before
  // settle() so that the checks see the layout at 560 by 900.
  ReportPreviewSheet* open(ReportPreviewSheet::Inputs inputs) {
    sheet = place(new ReportPreviewSheet(std::move(inputs), deps()));
    window->resize(560, 900);
    settle();
    return sheet;
  }
  // The two optionals are independent: no phone means there is no number to send to, and no id
  // means the student cannot be looked up to mend that. The fixed title is what leads to
  // Omar_Hassan_report.png in the file checks.
  static ReportPreviewSheet::Inputs studentInputs(std::optional<QString> phone, std::optional<QString> studentId) {
    ReportPreviewSheet::Inputs in;
    in.title = u"Omar Hassan"_s;
    in.reportText = kText;
    in.parentPhone = std::move(phone);
    in.studentId = std::move(studentId);
    return in;
  }
  static ReportPreviewSheet::Inputs groupInputs(std::optional<QString> link) {
    ReportPreviewSheet::Inputs in;
    in.isGroupReport = true;
    in.title = u"Dawn Group"_s;
    in.reportText = kText;
    in.whatsappGroupLink = std::move(link);
    return in;
  }
  // Finds the chip by its reportType property rather than its label, so it works in both
  // languages. If no chip carries the type, nothing is clicked and the mode stays as it was.
  void pick(Type type) {
    for (FilterChoiceChip* chip : sheet->typeChips()) {
      if (chip->property("reportType").toInt() == int(type)) QTest::mouseClick(chip, Qt::LeftButton);
    }
    settle();
  }
  // isVisibleTo(sheet) asks about the text relative to the sheet, so the answer does not depend on
  // whether the window itself is on screen.
  [[nodiscard]] bool missingShown() const { return sheet->missingTargetText()->isVisibleTo(sheet); }
  // A failed ASSERT here leaves only this helper; the calling test is marked as failed but runs
  // on.
  void waitIdle() { ASSERT_TRUE(uikit::waitUntil([&] { return !sheet->isBusy(); })); }

  ReportShareService share{u"t.me"_s};
  std::vector<Student> roster;
  bool rosterFailure = false;
  int lookups = 0;
  QStringList pushes;
  std::vector<Student> pushedStudents;
  // Empty until the sheet has pushed a route, and calling an empty std::function throws. Tests
  // therefore wait for an entry in pushes first.
  std::function<void(const std::any&)> formClosed;
  // Dangles after a test deletes the sheet, until open() sets it again.
  ReportPreviewSheet* sheet = nullptr;
};

// With neither a number nor an id, text to WhatsApp has no target and no way to get one. Telegram
// text and the image need no number, so both stay available.
TEST_F(ReportPreviewSheetTest, NoPhoneAndNoIdBlocksTextButSharesTheImage) {
  uikit::useTheme(true, false);
  open(studentInputs(std::nullopt, std::nullopt));
  EXPECT_EQ(sheet->headingText()->text(), u"Follow-up preview"_s);
  EXPECT_EQ(sheet->titleText()->text(), u"Omar Hassan"_s);
  EXPECT_EQ(sheet->typeChips().size(), 2);  // no PDF without a builder
  ASSERT_TRUE(missingShown());
  EXPECT_EQ(sheet->missingTargetText()->text(), u"No guardian phone number on file"_s);
  EXPECT_FALSE(sheet->whatsappButton()->isActive());
  // The click is sent although the button is inactive, to show that the look and the behaviour
  // agree.
  QTest::mouseClick(sheet->whatsappButton(), Qt::LeftButton);
  EXPECT_TRUE(opened.isEmpty());
  ASSERT_NE(sheet->telegramButton(), nullptr);
  EXPECT_TRUE(sheet->telegramButton()->isActive());

  pick(Type::image);
  EXPECT_EQ(sheet->reportType(), Type::image);
  EXPECT_FALSE(missingShown());
  ASSERT_TRUE(sheet->whatsappButton()->isActive());
  QTest::mouseClick(sheet->whatsappButton(), Qt::LeftButton);
  // Checked straight after the click, before events run: the capture ends later, so the sheet has
  // to hold its buttons in the meantime.
  EXPECT_TRUE(sheet->isBusy());
  waitIdle();
  // The image went to the share stand-in, not to a chat.
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(savedNames(), QStringList{u"Omar_Hassan_report.png"_s});
  EXPECT_TRUE(QImage::fromData(savedBytes(u"Omar_Hassan_report.png"_s)).width() > 0);
  EXPECT_EQ(noticeText(), u"Report ready to send"_s);
  // Neither the refused click nor the image share read the roster.
  EXPECT_EQ(lookups, 0);
}

// Walks the repair path: tap WhatsApp, get the dialog, open the student form, come back. If the
// form saved, the message goes out without a second tap; if it was left, nothing is sent and the
// warning stays.
TEST_F(ReportPreviewSheetTest, AGuardianNumberFixedOnTheSpotReceivesTheText) {
  uikit::useTheme(true, false);
  struct Case {
    const char* what;
    // Used both for the sheet's inputs and for the roster, so the two agree at the start of a
    // case.
    std::optional<QString> stored;
    QString title;
    bool saves;
  };
  const Case cases[] = {
      {"invalid number, saved", u"12345"_s, u"Invalid number"_s, true},
      {"missing number, saved", std::nullopt, u"Guardian details incomplete"_s, true},
      {"invalid number, form left", u"12345"_s, u"Invalid number"_s, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    roster = {student(u"s1"_s, u"Omar Hassan"_s, c.stored)};
    opened.clear();
    pushes.clear();
    // dialog() searches by name, so a dialog still closing from the previous case would be taken
    // for the new one.
    ASSERT_TRUE(uikit::waitUntil([&] { return dialog(u"parentReportGuardianIssueDialog"_s) == nullptr; }));
    open(studentInputs(c.stored, u"s1"_s));
    EXPECT_TRUE(missingShown());
    // The number can be fixed here, so WhatsApp stays on.
    ASSERT_TRUE(sheet->whatsappButton()->isActive());
    QTest::mouseClick(sheet->whatsappButton(), Qt::LeftButton);
    settle();
    AppDialog* asked = dialog(u"parentReportGuardianIssueDialog"_s);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->titleText()->text(), c.title);
    auto* fix = asked->findChild<AppButton*>(u"guardianIssueAction"_s);
    ASSERT_NE(fix, nullptr);
    QTest::mouseClick(fix, Qt::LeftButton);
    // The push comes only after the dialog is done, so it is waited for rather than expected at
    // once.
    ASSERT_TRUE(uikit::waitUntil([&] { return pushes.size() == 1; }));
    EXPECT_EQ(pushes.front(), u"/students/add"_s);
    EXPECT_EQ(pushedStudents.back().id, u"s1"_s);
    // The new number goes into the roster only; the student handed to the form is an older copy.
    // The sheet can learn it just by reading the roster again after the form closes, and then "010
    // 1234 5678" appears in the link as 201012345678.
    if (c.saves) roster.front().parentPhone = u"010 1234 5678"_s;
    // An any holding true reports a save; an empty one is a form left without saving.
    formClosed(c.saves ? std::any(true) : std::any());
    settle();
    if (c.saves) {
      ASSERT_EQ(opened.size(), 1);
      EXPECT_TRUE(opened.front().startsWith(u"https://wa.me/201012345678?text="_s)) << opened.front().toStdString();
      EXPECT_EQ(sheet->parentPhone(), u"010 1234 5678"_s);
      EXPECT_FALSE(missingShown());
    } else {
      EXPECT_TRUE(opened.isEmpty());
      EXPECT_TRUE(missingShown());
    }
    delete sheet;
    settle();
  }

  // Cancelling the dialog, or a student that cannot be read, sends nothing.
  roster = {student(u"s1"_s, u"Omar Hassan"_s, std::nullopt)};
  opened.clear();
  pushes.clear();
  ASSERT_TRUE(uikit::waitUntil([&] { return dialog(u"parentReportGuardianIssueDialog"_s) == nullptr; }));
  open(studentInputs(std::nullopt, u"s1"_s));
  QTest::mouseClick(sheet->whatsappButton(), Qt::LeftButton);
  settle();
  AppDialog* asked = dialog(u"parentReportGuardianIssueDialog"_s);
  ASSERT_NE(asked, nullptr);
  QTest::mouseClick(asked->findChild<AppButton*>(u"guardianIssueCancel"_s), Qt::LeftButton);
  settle();
  EXPECT_TRUE(pushes.isEmpty());
  EXPECT_TRUE(opened.isEmpty());
  // Set while the same sheet is open: the roster is read at the tap, so this second tap fails to
  // read it and no dialog appears.
  rosterFailure = true;
  ASSERT_TRUE(uikit::waitUntil([&] { return dialog(u"parentReportGuardianIssueDialog"_s) == nullptr; }));
  QTest::mouseClick(sheet->whatsappButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(dialog(u"parentReportGuardianIssueDialog"_s), nullptr);
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ReportPreviewSheetTest, AGroupMessageGoesToTheGroupChat) {
  uikit::useTheme(true, false);
  // The blanks around the link are deliberate; the opened link must come without them.
  open(groupInputs(u"  https://chat.whatsapp.com/AbCdEf123456  "_s));
  EXPECT_EQ(sheet->telegramButton(), nullptr);
  EXPECT_EQ(sheet->whatsappButton()->text(), u"Open WhatsApp group"_s);
  EXPECT_FALSE(missingShown());
  ASSERT_TRUE(sheet->whatsappButton()->isActive());
  QTest::mouseClick(sheet->whatsappButton(), Qt::LeftButton);
  // A group invite link cannot carry a message, so the text has to be on the clipboard for the
  // teacher to paste.
  EXPECT_EQ(clipboard(), kText);
  EXPECT_EQ(opened, QStringList{u"https://chat.whatsapp.com/AbCdEf123456"_s});
  EXPECT_EQ(noticeText(), u"Report copied. Paste it in the WhatsApp group."_s);
  // Opening the group does not hold the other buttons.
  EXPECT_FALSE(sheet->isBusy());

  // Overwrites the text left by the WhatsApp tap; otherwise the next check would pass even if the
  // copy button did nothing.
  QGuiApplication::clipboard()->setText(u"before"_s);
  QTest::mouseClick(sheet->copyButton(), Qt::LeftButton);
  EXPECT_EQ(clipboard(), kText);
  EXPECT_EQ(noticeText(), u"Report copied"_s);
  settle();

  // A group link that does not open says so.
  opens = false;
  QTest::mouseClick(sheet->whatsappButton(), Qt::LeftButton);
  EXPECT_EQ(noticeText(), u"Could not complete the action. Try again."_s);
  delete sheet;

  // Image mode shows Telegram again, with the name of a single report.
  open(groupInputs(std::nullopt));
  EXPECT_TRUE(missingShown());
  EXPECT_EQ(sheet->missingTargetText()->text(), u"No WhatsApp group link set for this group"_s);
  EXPECT_FALSE(sheet->whatsappButton()->isActive());
  // An image is handed over as a file and not to a chat, so the missing group link no longer
  // blocks the button.
  pick(Type::image);
  EXPECT_NE(sheet->telegramButton(), nullptr);
  EXPECT_EQ(sheet->whatsappButton()->text(), u"WhatsApp"_s);
  EXPECT_TRUE(sheet->whatsappButton()->isActive());
}

// With no imageData, image mode has no designed picture to show: the text panel stays and is what
// gets captured.
TEST_F(ReportPreviewSheetTest, ImageModeWithoutDataCapturesTheTextPanel) {
  open(studentInputs(u"01012345678"_s, std::nullopt));
  pick(Type::image);
  EXPECT_EQ(sheet->reportImage(), nullptr);
  ASSERT_NE(sheet->textPanel(), nullptr);
  // The shared picture is the square of a designed image, whatever the
  // sheet's width and however long the text.
  for (const int width : {300, 560, 900}) {
    SCOPED_TRACE(width);
    window->resize(width, 900);
    settle();
    QFuture<QByteArray> png = sheet->capturePreviewPng();
    ASSERT_TRUE(uikit::waitUntil([&] { return png.isFinished(); }));
    const QImage image = QImage::fromData(png.result());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1080, 1080));
    // Every width must give the same size, so one saved picture is enough to look at.
    if (width == 560) image.save(report_screens::shot(u"preview_sheet_text_capture"_s, false, false));
  }
  ReportPreviewSheet::Inputs longer = studentInputs(u"01012345678"_s, std::nullopt);
  // Forty extra lines make the text much taller than a square; it still has to end up inside 1080
  // by 1080.
  for (int i = 0; i < 40; ++i) longer.reportText += u"\nسطر إضافي رقم "_s + QString::number(i);
  open(std::move(longer));
  pick(Type::image);
  QFuture<QByteArray> png = sheet->capturePreviewPng();
  ASSERT_TRUE(uikit::waitUntil([&] { return png.isFinished(); }));
  const QImage image = QImage::fromData(png.result());
  EXPECT_EQ(image.size(), QSize(1080, 1080));
  image.save(report_screens::shot(u"preview_sheet_long_text_capture"_s, false, false));
}

// The message reads in its own direction: an English report left to right,
// an Arabic one (a template the teacher wrote in Arabic, on an English
// screen too) right to left; a text without letters follows the screen.
TEST_F(ReportPreviewSheetTest, TheTextReadsInItsOwnDirection) {
  // The first letter decides, not the majority. The third text has 11 Arabic letters and 23 Latin
  // ones, yet it reads right to left because it starts in Arabic. The first text contains an
  // Arabic name but starts in Latin, so it reads left to right.
  const struct {
    const char* name;
    bool english;
    QString text;
    Qt::LayoutDirection direction;
  } cases[] = {
      {"English report", true, u"*Follow-up report*\nStudent: عمر\nAttendance: Present"_s, Qt::LeftToRight},
      {"Arabic report", false, kText, Qt::RightToLeft},
      {"Arabic template, English screen", true, u"*تقرير متابعة* Quorvi\nAttendance: Present"_s, Qt::RightToLeft},
      {"digits only, English screen", true, u"* 1 / 2 *"_s, Qt::LeftToRight},
      {"digits only, Arabic screen", false, u"* 1 / 2 *"_s, Qt::RightToLeft},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    uikit::useTheme(c.english, false);
    ReportPreviewSheet::Inputs in = studentInputs(u"01012345678"_s, u"s1"_s);
    in.reportText = c.text;
    open(std::move(in));
    ASSERT_NE(sheet->textPanel(), nullptr);
    auto* label = sheet->textPanel()->findChild<QLabel*>(u"reportText"_s);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->layoutDirection(), c.direction);
    // The direction is checked twice, on the widget and in the label's HTML, since rich text
    // carries its own dir attribute.
    EXPECT_TRUE(label->text().contains(c.direction == Qt::LeftToRight ? u"dir=\"ltr\""_s : u"dir=\"rtl\""_s))
        << label->text().toStdString();
    // The loop variable is a reference into the array, so the subtraction gives its index. Only
    // cases 0 and 1 are drawn, one per language, which keeps their file names distinct.
    if (&c - cases < 2) {
      ASSERT_TRUE(testing::renderToPng(*window, report_screens::shot(u"preview_sheet_text_direction"_s, c.english, false)));
    }
    delete sheet;
    sheet = nullptr;
  }
}

// Unlike the text capture, this sheet has imageData, so image mode swaps the text panel for the
// designed image. The preview shrinks with the sheet while the captured PNG keeps its full size.
TEST_F(ReportPreviewSheetTest, TheCapturedImageIs1080SquareAtAnySheetWidth) {
  ReportPreviewSheet::Inputs in = studentInputs(u"01012345678"_s, std::nullopt);
  in.imageData = ParentReportImageDataMapper::fromCanonical(delivery_fixtures::english(), u"en",
                                                            delivery_fixtures::weeklyReport());
  open(std::move(in));
  EXPECT_EQ(sheet->reportImage(), nullptr);  // text first
  pick(Type::image);
  ASSERT_NE(sheet->reportImage(), nullptr);
  EXPECT_EQ(sheet->textPanel(), nullptr);
  for (const int width : {300, 420, 900}) {
    SCOPED_TRACE(width);
    window->resize(width, 900);
    settle();
    // The preview is drawn to fit, never larger than the design.
    auto* preview = sheet->previewBoundary()->findChild<QWidget*>(u"reportImagePreview"_s);
    ASSERT_NE(preview, nullptr);
    EXPECT_LE(preview->height(), ParentReportImage::kSide);
    QFuture<QByteArray> png = sheet->capturePreviewPng();
    ASSERT_TRUE(uikit::waitUntil([&] { return png.isFinished(); }));
    const QImage image = QImage::fromData(png.result());
    EXPECT_EQ(image.size(), QSize(1080, 1080));
  }
  ASSERT_TRUE(testing::renderToPng(*window, report_screens::shot(u"preview_sheet_image"_s, false, false)));
  QTest::mouseClick(sheet->whatsappButton(), Qt::LeftButton);
  waitIdle();
  // Exactly one name: the three captures above only returned bytes, and the WhatsApp tap alone
  // saved a file.
  EXPECT_EQ(savedNames(), QStringList{u"Omar_Hassan_report.png"_s});
  EXPECT_EQ(QImage::fromData(savedBytes(u"Omar_Hassan_report.png"_s)).size(), QSize(1080, 1080));
}

TEST_F(ReportPreviewSheetTest, FileNames) {
  struct Case {
    QString title;
    Type type;
    QString name;
  };
  // Blanks between words become one underscore and characters such as ":" and "?" are dropped. A
  // title with nothing left, such as "  <>  ", falls back to parent_report.
  const Case cases[] = {
      {u"Omar Hassan"_s, Type::image, u"Omar_Hassan_report.png"_s},
      {u"Omar Hassan"_s, Type::pdf, u"Omar_Hassan_report.pdf"_s},
      {u"عمر: حسن?"_s, Type::image, u"عمر_حسن_report.png"_s},
      {u"  <>  "_s, Type::image, u"parent_report.png"_s},
      {u""_s, Type::pdf, u"parent_report.pdf"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReportPreviewSheet::reportFileName(c.title, c.type), c.name) << c.title.toStdString();
  }

  // In PDF mode every channel shares the PDF, named by the caller.
  int built = 0;
  std::vector<std::pair<ParentReportDeliveryChannel, ParentReportDeliveryStatus>> records;
  ReportPreviewSheet::Inputs in = studentInputs(u"01012345678"_s, std::nullopt);
  // This builder and the delivery callback below capture locals by reference, so they may run only
  // while the test body does.
  in.pdfBytesBuilder = [&] {
    ++built;
    return readyFuture(QByteArray("%PDF-1.4 test"));
  };
  in.pdfFileNameBuilder = [] { return std::optional<QString>(u"Quorvi_Daily_Report_Omar_2026-03.pdf"_s); };
  in.onDeliveryAttempt = [&](ParentReportDeliveryChannel ch, ParentReportDeliveryStatus st,
                             const std::optional<QString>&) { records.emplace_back(ch, st); };
  open(std::move(in));
  ASSERT_EQ(sheet->typeChips().size(), 3);
  pick(Type::pdf);
  // In PDF mode the copy button saves the file too, which is why the clipboard is expected to hold
  // "before" at the end.
  QTest::mouseClick(sheet->copyButton(), Qt::LeftButton);
  waitIdle();
  EXPECT_EQ(built, 1);
  EXPECT_EQ(savedNames(), QStringList{u"Quorvi_Daily_Report_Omar_2026-03.pdf"_s});
  EXPECT_EQ(savedBytes(u"Quorvi_Daily_Report_Omar_2026-03.pdf"_s), QByteArray("%PDF-1.4 test"));
  // Must stop the test when it fails, because indexing an empty vector is undefined.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], std::pair(ParentReportDeliveryChannel::pdf, ParentReportDeliveryStatus::shareInitiated));
  EXPECT_EQ(clipboard(), u"before"_s);

  // A cancelled save is recorded as failed; a failed build too.
  saves = false;
  QTest::mouseClick(sheet->moreButton(), Qt::LeftButton);
  waitIdle();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1], std::pair(ParentReportDeliveryChannel::pdf, ParentReportDeliveryStatus::failed));
}

TEST_F(ReportPreviewSheetTest, TwoTelegramTapsSendOnce) {
  int sends = 0;
  ReportPreviewSheet::Inputs in = studentInputs(u"01012345678"_s, u"s1"_s);
  // Takes the place of the share service for text. It counts the calls and answers with success,
  // so no link is opened.
  in.textShareOverride = [&](ReportShareChannel channel, const std::optional<QString>& phone) {
    ++sends;
    EXPECT_EQ(channel, ReportShareChannel::telegram);
    EXPECT_EQ(phone, u"01012345678"_s);
    return std::optional<ReportShareResult>(ReportShareResult::ok());
  };
  open(std::move(in));
  QTest::mouseClick(sheet->telegramButton(), Qt::LeftButton);
  // No events run between the two taps, so the second arrives while the first is still being
  // handled and must be dropped.
  QTest::mouseClick(sheet->telegramButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(sends, 1);
  EXPECT_FALSE(sheet->isBusy());
  // This test never calls useTheme(), so the notice is expected in Arabic.
  EXPECT_EQ(noticeText(), u"تم تجهيز التقرير للإرسال"_s);
  // Later taps send again.
  QTest::mouseClick(sheet->telegramButton(), Qt::LeftButton);
  EXPECT_EQ(sends, 2);
}

TEST_F(ReportPreviewSheetTest, ThePortalSwitchPublishesOnlyWhenSwitchedOn) {
  uikit::useTheme(true, false);
  // Holds the promise behind the latest publish so that the test decides when it ends and with
  // what answer. Each publish replaces it.
  std::shared_ptr<QPromise<bool>> publish;
  int publishes = 0;
  ReportPreviewSheet::Inputs in = studentInputs(u"01012345678"_s, u"s1"_s);
  in.publishToPortalByDefault = true;
  in.onPublishToPortal = [&] {
    ++publishes;
    publish = std::make_shared<QPromise<bool>>();
    publish->start();
    return publish->future();
  };
  open(std::move(in));
  ASSERT_NE(sheet->portalTile(), nullptr);
  EXPECT_TRUE(sheet->portalTile()->isOn());
  EXPECT_EQ(publishes, 0);  // the first position published nothing
  // The tile starts on, so this click turns it off, which must not publish. Only the next click,
  // back to on, does.
  sheet->portalTile()->switchButton()->click();
  EXPECT_FALSE(sheet->isPortalOn());
  sheet->portalTile()->switchButton()->click();
  EXPECT_EQ(publishes, 1);
  EXPECT_TRUE(sheet->portalTile()->isBusy());
  EXPECT_TRUE(sheet->portalTile()->busyRing()->isVisibleTo(sheet));
  // Called directly rather than through the switch, so the sheet itself has to refuse while a
  // publish is running.
  sheet->togglePortal(true);  // a second publish waits for the first
  EXPECT_EQ(publishes, 1);
  // A refused publish puts the switch back to off, so the position never claims something that did
  // not happen.
  publish->addResult(false);
  publish->finish();
  ASSERT_TRUE(uikit::waitUntil([&] { return !sheet->isPortalBusy(); }));
  EXPECT_FALSE(sheet->isPortalOn());
  EXPECT_EQ(noticeText(), u"Couldn't publish to the portal — make sure this student has an active portal link"_s);
  // Has to come before the next addResult(): the click creates a fresh promise, and the old one is
  // already finished.
  sheet->portalTile()->switchButton()->click();
  publish->addResult(true);
  publish->finish();
  ASSERT_TRUE(uikit::waitUntil([&] { return !sheet->isPortalBusy(); }));
  EXPECT_TRUE(sheet->isPortalOn());
  EXPECT_EQ(noticeText(), u"Published to the parent portal"_s);
}

TEST_F(ReportPreviewSheetTest, ShowCompletesWhenTheSheetCloses) {
  ReportPreviewSheet* shown = nullptr;
  QFuture<void> closed = ReportPreviewSheet::show(window, studentInputs(u"01012345678"_s, std::nullopt), deps(),
                                                  [&](ReportPreviewSheet* s) { shown = s; });
  settle();
  ASSERT_NE(shown, nullptr);
  AppBottomSheet* holder = AppBottomSheet::enclosing(shown);
  ASSERT_NE(holder, nullptr);
  // The sheet takes 85 percent of the window height; the tolerance of 2 allows for rounding.
  EXPECT_NEAR(holder->height(), window->height() * 0.85, 2);
  EXPECT_FALSE(closed.isFinished());
  holder->dismiss();
  ASSERT_TRUE(uikit::waitUntil([&] { return closed.isFinished(); }));
}

TEST_F(ReportPreviewSheetTest, Screenshots) {
  ReportPreviewSheet::Inputs withImage = studentInputs(u"01012345678"_s, u"s1"_s);
  withImage.imageData = ParentReportImageDataMapper::fromCanonical(delivery_fixtures::english(), u"en",
                                                                   delivery_fixtures::dailyReport());
  // No PDF is built here; the builder is set because its presence adds the PDF chip to the
  // picture.
  withImage.pdfBytesBuilder = [] { return readyFuture(QByteArray()); };
  const std::pair<QString, ReportPreviewSheet::Inputs> sheets[] = {
      {u"preview_sheet_text"_s, studentInputs(u"01012345678"_s, u"s1"_s)},
      {u"preview_sheet_no_phone"_s, studentInputs(std::nullopt, std::nullopt)},
      {u"preview_sheet_group"_s, groupInputs(std::nullopt)},
      {u"preview_sheet_image_mode"_s, withImage},
  };
  // Two languages by two themes by four sheets gives 16 pictures, with names kept apart by shot().
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      for (const auto& [name, inputs] : sheets) {
        // show() takes its inputs by move, and each entry is needed again for the other themes, so
        // a copy is handed over.
        ReportPreviewSheet::Inputs in = inputs;
        in.onPublishToPortal = [] { return readyFuture(true); };
        ReportPreviewSheet* shown = nullptr;
        window->resize(520, 900);
        QFuture<void> closed =
            ReportPreviewSheet::show(window, std::move(in), deps(), [&](ReportPreviewSheet* s) { shown = s; });
        settle();
        ASSERT_NE(shown, nullptr);
        if (shown->inputs().imageData) shown->setReportType(Type::image);
        settle();
        ASSERT_TRUE(testing::renderToPng(*window, report_screens::shot(name, english, dark)));
        AppBottomSheet::enclosing(shown)->dismiss();
        // The next sheet opens in the same window, so this one must be fully closed or it could
        // appear in the next picture.
        ASSERT_TRUE(uikit::waitUntil([&] { return closed.isFinished(); }));
      }
    }
  }
}

}  // namespace preview_sheet_test
}  // namespace quorvi
