/*
 * Builds the payment history screen and its details view over a fake source and checks what a user
 * would see: rows, totals, chips, layout, texts and colours. Each screen test picks a theme, sets
 * the answer, makes a host window and opens the screen in it, in that order, because the screen
 * loads as it opens. The details tests pass an entry straight to the details view or to the
 * function that shows it. Several tests also save a picture of the window. Theme and reduced
 * motion are shared state, which the fixture resets after each test.
 */
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "features/finance/domain/usecases/get_student_payment_history.h"
#include "features/finance/presentation/bloc/payment_history/student_payment_history_cubit.h"
#include "features/finance/presentation/pages/student_payment_history_screen.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_card.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_content.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_details.h"
#include "finance_reads_stub.h"
#include "payment_history_fixtures.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"

#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace payment_history_testing;

// Like the cubit's fake but without counters: these tests judge the reads by what the screen
// shows. The answer may be replaced while a screen is open, and the next read picks it up.
class ScreenReads final : public testing::FinanceReadsStub {
public:
  Result<StudentPaymentHistorySnapshot> answer = StudentPaymentHistorySnapshot{};
  Result<StudentPaymentHistorySnapshot> getStudentPaymentHistory(const QString&) override { return answer; }
};

// Two months of payments: one paying two dues with credit left, one paying
// part of a due, a cancelled one, one in dollars and a legacy one.
StudentPaymentHistorySnapshot screenSnapshot() {
  StudentPaymentHistorySnapshot s;
  // One due of 600 shared by two payments: the first allocates the full 600 to it, the second only
  // 250, which is what makes the second a partial payment.
  BillingObligation march = historyDue("d1", BillingSourceType::monthlyPeriod, 600);
  march.description = QStringLiteral("finance.monthlyTuition");
  march.billingMode = BillingMode::monthly;
  march.targetMonth = 3;
  march.targetYear = 2026;
  march.groupId = QStringLiteral("g1");
  BillingObligation book = historyDue("d2", BillingSourceType::additionalDue, 150);
  book.description = QStringLiteral("Physics notebook");
  const QDateTime day = QDateTime(QDate(2026, 3, 18), QTime(17, 45));
  // The 900 is fully accounted for: 600 to the month, 150 to the book and 150 left as credit.
  auto spread = historyEntry("p1", 900, day, "EGP", "instapay");
  spread.allocations = {historyAllocation("a1", march, 600, 600), historyAllocation("a2", book, 150, 150)};
  spread.credit = 150;
  auto part = historyEntry("p2", 250, day.addDays(-5), "EGP", "cash");
  part.allocations = {historyAllocation("a3", march, 250, 250)};
  part.notes = QStringLiteral("Paid at the centre");
  part.reversedAmount = 0;
  auto cancelled = historyEntry("p3", 400, day.addDays(-9), "EGP", "vodafone_cash");
  cancelled.isDeleted = true;
  // 22 days before 18 March is 24 February, and the legacy payment 30 days before falls on 16
  // February, so these two form the second month.
  auto dollars = historyEntry("p4", 40, day.addDays(-22), "USD", "bank_transfer");
  dollars.credit = 40;
  // No payment method and no allocations, so the details view has to explain the gap instead of
  // listing dues.
  auto legacy = historyEntry("p5", 300, day.addDays(-30), "EGP", nullptr);
  legacy.isLegacy = true;
  s.entries = {spread, part, cancelled, dollars, legacy};
  // Stated by hand, not summed from the entries: the first figure is the 1,150 EGP that the paid
  // label shows, while the live EGP entries, with the legacy 300, add up to 1450.
  s.totals[QStringLiteral("EGP")] = {1150, 350, 150};
  return s;
}

class StudentPaymentHistoryScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppFonts::registerBundledFonts();
    ReduceMotion::setEnabled(true);
  }
  // useTheme takes english and then dark, so this leaves Arabic and light for whichever test runs
  // next.
  void TearDown() override {
    ReduceMotion::setEnabled(false);
    uikit::useTheme(false, false);
  }

  // The attribute lets show() run layout and painting without a window appearing on the desktop.
  // The caller owns the window, and destroying it destroys the screen placed inside.
  std::unique_ptr<QWidget> window(int width, int height) {
    auto w = std::make_unique<QWidget>();
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->resize(width, height);
    return w;
  }

  // Set reads.answer before calling this, and call it once per host, since a widget takes only one
  // layout. The returned pointer belongs to the host and dies with it.
  StudentPaymentHistoryScreen* openScreen(QWidget& host, const QString& name = QStringLiteral("Mariam Hassan")) {
    StudentPaymentHistoryScreen::Arguments args;
    args.studentId = QStringLiteral("s1");
    args.studentName = name;
    args.groupNames.insert(QStringLiteral("g1"), QStringLiteral("Physics 3"));
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = new StudentPaymentHistoryScreen(
        args, std::make_unique<StudentPaymentHistoryCubit>(std::make_shared<GetStudentPaymentHistory>(reads)), [] {},
        &host);
    layout->addWidget(screen);
    host.show();
    // Lets the pending layout and load events run, so callers can check mode and geometry straight
    // away.
    testing::processEvents();
    return screen;
  }

  // A fixture member, so it outlives the host windows, which are local to each test, and the
  // cubits that read through it.
  ScreenReads reads;
};

TEST_F(StudentPaymentHistoryScreenTest, ShowsMonthsWithTheirTotalsAndChipsNarrowTheList) {
  uikit::useTheme(true, false);
  reads.answer = screenSnapshot();
  auto host = window(900, 1200);
  StudentPaymentHistoryScreen* screen = openScreen(*host);
  ASSERT_EQ(screen->mode(), QStringLiteral("loaded"));
  auto* content = qobject_cast<PaymentHistoryContent*>(screen->body());
  ASSERT_NE(content, nullptr);
  const auto& rows = content->model()->rows();
  // The order is the March header, p1, p2, p3, the February header, p4, p5. That is why the second
  // header is looked for at index 4.
  ASSERT_EQ(rows.size(), 7u) << "two months, five payments";
  EXPECT_EQ(rows[0].monthTotal, 900 + 250) << "the cancelled one is listed but not counted";
  EXPECT_EQ(rows[4].kind, PaymentHistoryRow::Kind::month);
  EXPECT_EQ(rows[4].monthTotal, 300) << "February: dollars left out";
  EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("payment-history-paid-value"))->text(),
            QStringLiteral("1,150 EGP"));
  EXPECT_TRUE(content->emptyState()->isHidden());

  // Only p1 has an additional due, through the notebook, so two rows remain: the March header and
  // p1.
  content->chips()[3]->click();
  EXPECT_EQ(std::get<StudentPaymentHistoryLoaded>(screen->cubit().state()).filter,
            StudentPaymentHistoryFilter::additional);
  EXPECT_EQ(content->model()->rows().size(), 2u);
  EXPECT_TRUE(content->chips()[3]->isSelected());
  // No payment in the snapshot pays for a cycle, so nothing matches. The month headers go too, and
  // the empty message takes the place of the list.
  content->chips()[2]->click();
  EXPECT_EQ(content->model()->rowCount(), 0);
  EXPECT_FALSE(content->emptyState()->isHidden());
  EXPECT_TRUE(content->listView()->isHidden());
  EXPECT_TRUE(testing::renderToPng(*host, testing::screenshotPath(QStringLiteral("payment_history_empty_en.png"))));
}


// The page scrolls only to bring its cards into view: where it scrolls, its
// last card still lies below the viewport, and the list ends with that
// card, not with room under it.
TEST_F(StudentPaymentHistoryScreenTest, ThePageScrollsOnlyToBringItsLastCardIntoView) {
  StudentPaymentHistorySnapshot s;
  // Three cards under two month headers, five rows in all, a list short enough to fit some windows
  // and not others. The total of 650 is 50 + 300 + 300.
  s.entries = {historyEntry("p1", 50, QDateTime(QDate(2026, 12, 22), QTime(11, 0))),
               historyEntry("p2", 300, QDateTime(QDate(2026, 12, 3), QTime(10, 0))),
               historyEntry("p3", 300, QDateTime(QDate(2026, 11, 3), QTime(10, 0)))};
  s.totals[QStringLiteral("EGP")] = {650, 0, 0};
  reads.answer = s;
  for (const bool english : {true, false}) {
    for (const QSize size : {QSize(1024, 640), QSize(1280, 720), QSize(1920, 1080)}) {
      SCOPED_TRACE(std::string(english ? "en " : "ar ") + std::to_string(size.width()));
      uikit::useTheme(english, false);
      // A new host for each size and language, so no geometry from the previous pass can carry
      // over.
      auto host = window(size.width(), size.height());
      openScreen(*host);
      auto* content = host->findChild<PaymentHistoryContent*>();
      ASSERT_NE(content, nullptr);
      auto* scroll = content->findChild<QScrollArea*>();
      ASSERT_NE(scroll, nullptr);
      QListView* list = content->listView();
      const QModelIndex last = content->model()->index(content->model()->rowCount() - 1, 0);
      // QRect::bottom() is the last line inside the rectangle, top + height - 1, so a card that
      // ends the list touches height - 1 and not height.
      EXPECT_EQ(list->visualRect(last).bottom(), list->height() - 1) << "the list ends with its last card";
      const QImage drawn = list->grab().toImage().convertToFormat(QImage::Format_ARGB32);
      bool inked = false;
      // Looks along the lowest line for one pixel that is not fully transparent. The geometry
      // check alone would pass if the card's rectangle included blank space under its border.
      for (int x = 0; x < drawn.width() && !inked; ++x) inked = qAlpha(drawn.pixel(x, drawn.height() - 1)) > 0;
      EXPECT_TRUE(inked) << "the last card's border is the list's last line";
      const int range = scroll->verticalScrollBar()->maximum();
      // Measured within the scrolled page, not the viewport, so the result does not depend on the
      // scroll position.
      const int lastFoot = list->mapTo(scroll->widget(), QPoint(0, list->height())).y();
      // A range of 0 means the whole page fits, and there is nothing to justify. Otherwise the
      // last card must end below the first screenful.
      if (range > 0) {
        EXPECT_GT(lastFoot, scroll->viewport()->height()) << "a range of " << range;
      }
    }
  }
}

TEST_F(StudentPaymentHistoryScreenTest, RendersInBothLanguagesLightAndDark) {
  reads.answer = screenSnapshot();
  for (const bool english : {true, false}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      auto host = window(900, 1250);
      openScreen(*host);
      // Four pictures with distinct names, such as payment_history_en_dark.png, so no pass
      // overwrites another.
      const QString name = QStringLiteral("payment_history_%1_%2.png")
                               .arg(english ? QStringLiteral("en") : QStringLiteral("ar"),
                                    dark ? QStringLiteral("dark") : QStringLiteral("light"));
      EXPECT_TRUE(testing::renderToPng(*host, testing::screenshotPath(name)));
    }
  }
}

TEST_F(StudentPaymentHistoryScreenTest, WithoutAStudentLineTheNameIsStudentAndAFailureOffersRetry) {
  uikit::useTheme(true, false);
  // An empty std::any stands for opening the page without a student line: the name stays empty,
  // the currency falls back to EGP and there are no group names.
  const auto args = StudentPaymentHistoryScreen::argumentsFrom(QStringLiteral("s9"), std::any());
  EXPECT_EQ(args.studentName, QString());
  EXPECT_EQ(args.currency, QStringLiteral("EGP"));
  EXPECT_TRUE(args.groupNames.isEmpty());

  reads.answer = std::unexpected(DatabaseFailure(QStringLiteral("The history could not be read.")));
  auto host = window(800, 700);
  StudentPaymentHistoryScreen* screen = openScreen(*host, QString());
  EXPECT_EQ(screen->mode(), QStringLiteral("error"));
  EXPECT_TRUE(testing::renderToPng(*host, testing::screenshotPath(QStringLiteral("payment_history_error_en.png"))));
  // Replaced before the click, because retry reads again at once and would otherwise get the same
  // failure.
  reads.answer = StudentPaymentHistorySnapshot{};
  auto* retry = screen->findChild<QPushButton*>();
  ASSERT_NE(retry, nullptr);
  retry->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->mode() == u"loaded"; }));
  // The empty name passed to openScreen turns into the word "Student" only in the label. The
  // arguments themselves keep the empty string.
  EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("payment-history-student"))->text(), QStringLiteral("Student"));
}

TEST_F(StudentPaymentHistoryScreenTest, DetailsOpenAsADialogFrom700PixelsAndAsASheetBelow) {
  const StudentPaymentHistorySnapshot snapshot = screenSnapshot();
  QHash<QString, QString> groups{{QStringLiteral("g1"), QStringLiteral("Physics 3")}};
  for (const bool english : {true, false}) {
    uikit::useTheme(english, false);
    // The two sides of the limit: 699 must give a sheet and 700 a dialog. Both casts are checked
    // at each width, so the wrong container fails twice over.
    for (const int width : {699, 700}) {
      auto host = window(width, 900);
      host->show();
      testing::processEvents();
      // The dialog gets p1, with two dues and credit, and the sheet gets p2, with a note and a
      // part payment, so the pictures cover different content.
      QWidget* shown = showPaymentHistoryDetails(host.get(), groups, snapshot.entries[width == 700 ? 0 : 1]);
      testing::processEvents();
      EXPECT_EQ(qobject_cast<AppBottomSheet*>(shown) != nullptr, width == 699) << width;
      EXPECT_EQ(qobject_cast<AppDialogOverlay*>(shown) != nullptr, width == 700) << width;
      EXPECT_NE(host->findChild<PaymentHistoryDetails*>(), nullptr);
      const QString name = QStringLiteral("payment_history_details_%1_%2.png")
                               .arg(english ? QStringLiteral("en") : QStringLiteral("ar"))
                               .arg(width == 700 ? QStringLiteral("dialog") : QStringLiteral("sheet"));
      EXPECT_TRUE(testing::renderToPng(*host, testing::screenshotPath(name)));
    }
  }
}

TEST_F(StudentPaymentHistoryScreenTest, DetailsListWhatThePaymentPaidAndWhatWasTakenBack) {
  uikit::useTheme(true, false);
  StudentPaymentHistorySnapshot snapshot = screenSnapshot();
  StudentPaymentHistoryEntry part = snapshot.entries[1];
  // Changed on a copy, since the shared snapshot leaves the reversed amount at 0.
  part.reversedAmount = 50;
  PaymentHistoryDetails details(part, {});
  const auto value = [&](const char* name) {
    auto* label = details.findChild<QLabel*>(QString::fromLatin1(name) + QStringLiteral("-value"));
    return label ? label->text() : QStringLiteral("<none>");
  };
  EXPECT_EQ(value("payment-history-details-method"), QStringLiteral("Cash"));
  EXPECT_EQ(value("payment-history-details-notes"), QStringLiteral("Paid at the centre"));
  EXPECT_EQ(value("payment-history-details-reversed"), QStringLiteral("Refunded or corrected: 50 EGP"));
  EXPECT_EQ(value("payment-history-details-credit"), QStringLiteral("<none>"));
  // The badge follows from the 250 allocated against the March due of 600.
  EXPECT_NE(details.findChild<QWidget*>(QStringLiteral("payment-history-partial-badge")), nullptr);

  PaymentHistoryDetails legacy(snapshot.entries[4], {});
  auto* none = legacy.findChild<QLabel*>(QStringLiteral("payment-history-details-no-allocation"));
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->text(), QStringLiteral("Allocation details are unavailable for this legacy payment"));
}

// A deleted payment's block and amount are the same grey in light and dark,
// though it is the light outline: a switch each way leaves them so.
TEST_F(StudentPaymentHistoryScreenTest, ADeletedPaymentsDetailsStayGreyThroughSwitches) {
  uikit::useTheme(true, false);
  // Taken by value, because the snapshot it comes from is a temporary that is gone after this
  // line.
  const StudentPaymentHistoryEntry cancelled = screenSnapshot().entries[2];
  ASSERT_TRUE(cancelled.isDeleted);
  std::unique_ptr<QWidget> host = window(480, 640);
  auto* details = new PaymentHistoryDetails(cancelled, {}, host.get());
  details->resize(480, 640);
  host->show();
  testing::processEvents();
  auto* block = details->findChild<QWidget*>(QStringLiteral("payment-history-details-block"));
  auto* amount = details->findChild<QLabel*>(QStringLiteral("payment-history-details-amount"));
  ASSERT_NE(block, nullptr);
  ASSERT_NE(amount, nullptr);
  // The block alone, on nothing: its fill as painted.
  const auto fill = [&] {
    QImage image(block->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    block->render(&image, {}, {}, QWidget::DrawChildren);
    return image.pixelColor(block->width() / 2, 3);
  };
  const QColor grey = QColor::fromRgb(0x7D889D);
  const QColor built = fill();
  // The tolerance covers rounding: at about 10% opacity alpha is near 26 of 255, so one step in a
  // premultiplied channel is worth nearly 10 (255 / 26) once converted back. Opacity is checked on
  // its own below.
  EXPECT_LE(std::abs(built.red() - grey.red()) + std::abs(built.green() - grey.green()) + std::abs(built.blue() - grey.blue()), 24)
      << built.name(QColor::HexArgb).toStdString();
  EXPECT_NEAR(built.alphaF(), 0.10, 0.01);
  // The view was built in light, so this goes to dark, back to light and to dark again, covering a
  // switch in each direction on the same widget.
  for (const bool dark : {true, false, true}) {
    uikit::useTheme(true, dark);
    SCOPED_TRACE(dark ? "dark" : "light");
    EXPECT_EQ(amount->palette().color(QPalette::WindowText), grey);
    // Exact equality works here, unlike against the plain grey, because both sides went through
    // the same painting and rounding.
    EXPECT_EQ(fill(), built);
  }
}

}  // namespace
}  // namespace quorvi
