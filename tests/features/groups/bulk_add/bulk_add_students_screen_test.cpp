// The bulk add page driven as a teacher would: typing rows with the
// keyboard, pasting a list, saving, and what the save sends and reports.
#include "core/error/failures.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "features/groups/presentation/widgets/bulk_add/bulk_add_cards.h"
#include "features/groups/presentation/widgets/bulk_add/join_date_card.h"
#include "features/groups/presentation/widgets/bulk_add/review_summary_bar.h"
#include "l10n/app_localizations.h"

#include "bulk_add_test_support.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
using bulk_add::RowIssue;
namespace {

// Runs each test in English and the light theme, since the expected labels are English texts.
class BulkAddStudentsScreenTest : public ::testing::Test {
protected:
  void SetUp() override { uikit::useTheme(true, false); }
  void TearDown() override {
    testing::processEvents();
    // Widgets released with `deleteLater` are destroyed here, before the theme changes under them;
    // processing events alone would leave them pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    uikit::useTheme(false, false);
  }

  // Replaces whatever the box holds, so each call imports exactly `text`. The events are processed
  // so that the cards match the new rows.
  static void importList(BulkAddStudentsScreen* screen, const QString& text) {
    screen->pasteCard()->pasteBox()->setPlainText(text);
    screen->pasteCard()->importButton()->click();
    testing::processEvents();
  }

  // Empty rows are listed too, as empty strings, so a leftover blank row shows up in a comparison.
  static QStringList names(const BulkAddStudentsScreen* screen) {
    QStringList out;
    for (const bulk_add::DraftRow& row : screen->rows()) out << row.name();
    return out;
  }

  // The harness answers within the click, so the outcome can be checked as soon as this returns.
  static void save(testing::BulkAddHarness& h) {
    h.screen->summaryBar()->saveButton()->click();
    testing::processEvents();
  }
};

TEST_F(BulkAddStudentsScreenTest, AWholeListIsTypedWithTheKeyboard) {
  testing::BulkAddHarness h;
  BulkAddStudentsScreen* screen = h.screen;
  ASSERT_EQ(screen->rows().size(), 1u);
  EXPECT_EQ(screen->title(), u"Bulk add students"_s);
  AppButton* saveButton = screen->summaryBar()->saveButton();
  EXPECT_FALSE(saveButton->isEnabled());
  EXPECT_EQ(saveButton->text(), u"Add students"_s);
  EXPECT_TRUE(screen->summaryBar()->pills().isEmpty());
  EXPECT_FALSE(screen->cardAt(0)->removeButton()->isVisibleTo(screen)) << "the only empty row stays";

  QLineEdit* name = screen->cardAt(0)->nameField();
  name->setFocus();
  // Two spaces are typed on purpose; the row's name below has one.
  QTest::keyClicks(name, u"Ahmed  Ali"_s);
  QTest::keyClick(name, Qt::Key_Return);
  QLineEdit* phone = screen->cardAt(0)->phoneField();
  EXPECT_EQ(QApplication::focusWidget(), phone);
  // The field drops `ab` but keeps the space and the hyphen, giving `010 1234-5678`. The row then
  // stores the digits alone, `01012345678`.
  QTest::keyClicks(phone, u"010ab 1234-5678"_s);
  EXPECT_EQ(phone->text(), u"010 1234-5678"_s) << "letters are dropped";
  QTest::keyClick(phone, Qt::Key_Return);
  // Return in the last filled row adds another; its card and the move of focus are ready after the
  // events have run.
  testing::processEvents();

  ASSERT_EQ(screen->rows().size(), 2u);
  EXPECT_EQ(QApplication::focusWidget(), screen->cardAt(1)->nameField());
  EXPECT_EQ(screen->rows()[0].name(), u"Ahmed Ali"_s);
  EXPECT_EQ(screen->rows()[0].phone(), u"01012345678"_s);
  EXPECT_EQ(screen->cardAt(0)->badgeText(), QString()) << "a ready row shows the check mark";
  EXPECT_EQ(screen->cardAt(1)->badgeText(), u"2"_s);
  // Two rows exist, but the empty one is not counted in the header or on the button.
  EXPECT_EQ(screen->studentsHeader()->title(), u"Students (1)"_s);
  EXPECT_EQ(saveButton->text(), u"Add 1 student"_s);
  EXPECT_TRUE(saveButton->isEnabled());

  // Enter on the empty last row closes the keyboard instead of adding.
  screen->cardAt(1)->phoneField()->setFocus();
  // The focus is in the phone field of an empty row, so the same key that added a row above must
  // not do so here.
  QTest::keyClick(screen->cardAt(1)->phoneField(), Qt::Key_Return);
  testing::processEvents();
  EXPECT_EQ(screen->rows().size(), 2u);
  EXPECT_EQ(QApplication::focusWidget(), nullptr);

  // Removing the only row with data leaves one fresh empty row.
  screen->cardAt(1)->removeButton()->click();
  // The empty second card went first, so index 0 is still the filled row and now the last one
  // left.
  screen->cardAt(0)->removeButton()->click();
  testing::processEvents();
  ASSERT_EQ(screen->rows().size(), 1u);
  EXPECT_TRUE(screen->rows()[0].isEmpty());
  // The field is checked as well as the row, because a card could go on showing the old text over
  // emptied data.
  EXPECT_EQ(screen->cardAt(0)->nameField()->text(), QString());
}

TEST_F(BulkAddStudentsScreenTest, ImportingReplacesTheEmptyRowsAndClearsTheBox) {
  testing::BulkAddHarness h;
  BulkAddStudentsScreen* screen = h.screen;
  bulk_add::PasteListCard* paste = screen->pasteCard();
  EXPECT_FALSE(paste->importButton()->isEnabled());
  // Spaces and line breaks alone do not count as a list.
  paste->pasteBox()->setPlainText(u"  \n "_s);
  EXPECT_FALSE(paste->importButton()->isEnabled());

  // Paste appends the clipboard on a new line after the box's text.
  paste->pasteBox()->setPlainText(u"1. Ahmed Ali 01012345678  \n"_s);
  // Both sides are trimmed at their ends and joined by one line break: the box loses its two
  // spaces and newline, the clipboard its outer blanks. The tab inside the name stays until the
  // import.
  h.clipboard = u"  Sara\tMona\n"_s;
  paste->pasteButton()->click();
  EXPECT_EQ(paste->pasteBox()->toPlainText(), u"1. Ahmed Ali 01012345678\nSara\tMona"_s);
  EXPECT_TRUE(paste->importButton()->isEnabled());
  // A blank clipboard must leave the text as it is, without an extra line break at the end.
  h.clipboard = u"   "_s;
  paste->pasteButton()->click();
  EXPECT_EQ(paste->pasteBox()->toPlainText(), u"1. Ahmed Ali 01012345678\nSara\tMona"_s);

  paste->importButton()->click();
  testing::processEvents();
  // The import drops the list number `1.`, splits off the phone and turns the tab into a space.
  // The blank row the page opened with is gone.
  EXPECT_EQ(names(screen), (QStringList{u"Ahmed Ali"_s, u"Sara Mona"_s}));
  EXPECT_EQ(screen->rows()[0].phone(), u"01012345678"_s);
  EXPECT_EQ(paste->pasteBox()->toPlainText(), QString());
  EXPECT_FALSE(paste->isExpanded());

  // Rows with data stay in front of a second import; nothing is merged.
  importList(screen, u"Sara Mona"_s);
  EXPECT_EQ(names(screen), (QStringList{u"Ahmed Ali"_s, u"Sara Mona"_s, u"Sara Mona"_s}));
  EXPECT_EQ(screen->cardAt(2)->issue(), RowIssue::none) << "same names within the list are not checked";
}

TEST_F(BulkAddStudentsScreenTest, SavingSendsTheReadyRowsAndReportsTheSkipped) {
  testing::BulkAddHarness h({testing::bulkStoredStudent(u"Karim"_s, u"01099990000"_s)});
  // Seven lines, of which Ahmed, Mona and Laila are sent. Mona's missing phone and Laila's short
  // one do not hold them back. The other four stay behind, and the pills add up to seven: 3 + 1 +
  // 3.
  importList(h.screen, u"Ahmed 01011112222\nMona\n01055556666\nOmar 01077778888\nSaid 01077778888\n"
                       u"Karim Adel 01099990000\nLaila 1234567"_s);
  EXPECT_EQ(h.screen->summaryBar()->saveButton()->text(), u"Add 3 students"_s);
  QStringList pills;
  for (const bulk_add::SummaryPill* pill : h.screen->summaryBar()->pills()) pills << pill->text();
  EXPECT_EQ(pills, (QStringList{u"Ready: 3"_s, u"Duplicate: 1"_s, u"Needs review: 3"_s}));

  bool sawSaving = false;
  // Looks at the page from inside the save call, since the saving state is over by the time `save`
  // returns.
  h.duringSave = [&] { sawSaving = h.screen->isSaving() && h.screen->summaryBar()->showsSpinner() &&
                                   !h.screen->summaryBar()->saveButton()->isEnabled(); };
  // The harness answers with three added and none skipped. The four skipped in the result the page
  // closes with are the rows it held back itself.
  save(h);
  EXPECT_TRUE(sawSaving);
  // One call carries all the students, not one call for each.
  ASSERT_EQ(h.saved.size(), 1u);
  EXPECT_EQ(h.savedGroupId, u"g1"_s);
  // A reference into `h.saved`; a second save could move the lists and leave it dangling.
  const std::vector<Student>& sent = h.saved[0];
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].name, u"Ahmed"_s);
  EXPECT_EQ(sent[1].name, u"Mona"_s);
  EXPECT_EQ(sent[2].name, u"Laila"_s);
  // A row without a phone sends no value, not an empty string.
  EXPECT_EQ(sent[1].phone, std::nullopt);
  const Student& s = sent[0];
  EXPECT_EQ(s.phone, u"01011112222"_s);
  EXPECT_EQ(s.teacherId, u"teacher-7"_s);
  // Grade, price, payment type and currency are those of `bulkGroup()`.
  EXPECT_EQ(s.grade, u"Grade 3"_s);
  EXPECT_EQ(s.sessionPrice, 250);
  EXPECT_EQ(s.paymentType, u"monthly"_s);
  EXPECT_EQ(s.currency, u"EGP"_s);
  EXPECT_EQ(s.groupIds, QStringList{u"g1"_s});
  // `bulkGroup()` sets none of the values checked from here to the session cycle, so these pin
  // down the defaults.
  EXPECT_EQ(s.enrollmentType, u"group"_s);
  EXPECT_EQ(s.billingAdjustment, u"standard"_s);
  EXPECT_EQ(s.status, u"active"_s);
  EXPECT_EQ(s.educationType, u"online"_s);
  EXPECT_EQ(s.sessionDuration, 60);
  EXPECT_EQ(s.sessionCycleCollectionTiming, SessionCycleCollectionTiming::after);
  EXPECT_TRUE(s.autoRenewSessionCycle);
  EXPECT_EQ(s.createdAt, std::nullopt);
  EXPECT_EQ(s.discountType, std::nullopt);
  EXPECT_TRUE(s.groupEnrollments.isEmpty()) << "joining today sends no enrolment";
  EXPECT_NE(sent[0].id, sent[1].id);
  // The phone-only row, the repeated pair and the stored phone.
  EXPECT_EQ(h.closedWith, (BulkStudentAddResult{3, 4, 0}));
}

TEST_F(BulkAddStudentsScreenTest, AnEarlierJoinDateTravelsWithItsChoice) {
  testing::BulkAddHarness h;
  // Cleared after the page was built, so the test also shows that the id is asked for later than
  // that.
  h.teacherId.clear();
  importList(h.screen, u"Ahmed"_s);
  bulk_add::JoinDateCard* card = h.screen->joinDateCard();
  // The chip stands for the group's start, 10 January 2026, well before the harness clock of 14
  // May.
  card->chip(bulk_add::JoinPreset::groupStart)->click();
  card->choiceTile(HistoricalBillingChoice::fromEnrollmentDate)->click();
  save(h);
  ASSERT_EQ(h.saved.size(), 1u);
  const Student& s = h.saved[0][0];
  EXPECT_EQ(s.teacherId, u"1"_s) << "without a stored teacher id";
  // Checked first because `value()` on a missing key would return a default enrolment.
  ASSERT_TRUE(s.groupEnrollments.contains(u"g1"_s));
  EXPECT_EQ(s.groupEnrollments.value(u"g1"_s),
            (GroupEnrollment{u"g1"_s, QDate(2026, 1, 10).startOfDay(), HistoricalBillingChoice::fromEnrollmentDate}));
}

TEST_F(BulkAddStudentsScreenTest, CodesAreEightDigitsAndNeverTakenTwice) {
  // "12345678" is a deleted student's, "55555555" a listed one's.
  testing::BulkAddHarness h({testing::bulkStoredStudent(u"Zed"_s, std::nullopt, u"55555555"_s)});
  // Stored codes are a source of their own, as a deleted student is not in the roster.
  h.storedCodes = {u"12345678"_s};
  // Traced in order: `12345678` is stored and dropped, `00000042` goes to Ahmed, `55555555` is in
  // the roster, the second `00000042` was given out a moment ago, and `00000007` goes to Mona. The
  // leading zeros survive because codes are text.
  h.draws = {u"12345678"_s, u"00000042"_s, u"55555555"_s, u"00000042"_s, u"00000007"_s};
  importList(h.screen, u"Ahmed\nMona"_s);
  save(h);
  ASSERT_EQ(h.saved.size(), 1u);
  EXPECT_EQ(h.saved[0][0].code, u"00000042"_s);
  EXPECT_EQ(h.saved[0][1].code, u"00000007"_s);
  // All five prepared draws were used. Any further draw would have come from the random generator.
  EXPECT_TRUE(h.draws.empty());

  static const QRegularExpression eightDigits(u"^[0-9]{8}$"_s);
  // The tests above feed in prepared codes, so the real generator is checked here for its shape.
  EXPECT_TRUE(eightDigits.match(BulkAddStudentsScreen::drawEightDigitCode()).hasMatch());
}

TEST_F(BulkAddStudentsScreenTest, AFailedSaveKeepsTheRowsForARetry) {
  testing::BulkAddHarness h;
  // Two rows can be sent; the third has a phone but no name and is skipped.
  importList(h.screen, u"Ahmed 01011112222\nMona\n01055556666"_s);
  // A copy, so that whole rows can be compared after each failed attempt.
  const std::vector<bulk_add::DraftRow> before = h.screen->rows();
  const QString refusal = WorkspacePermissionFailure::constantMessage();
  h.answer = [&](const std::vector<Student>&) -> Result<BulkStudentAddResult> {
    return failed<BulkStudentAddResult>(WorkspacePermissionFailure::instance());
  };
  save(h);
  EXPECT_EQ(h.snack(), refusal);
  EXPECT_EQ(h.screen->rows(), before);
  EXPECT_FALSE(h.screen->isSaving());
  // The rows and the enabled button together are what allow the same list to be sent again.
  EXPECT_TRUE(h.screen->summaryBar()->saveButton()->isEnabled());
  EXPECT_EQ(h.closedWith, std::nullopt);

  // Nothing added: the counts, as an error, and the page stays.
  h.answer = [](const std::vector<Student>&) -> Result<BulkStudentAddResult> { return BulkStudentAddResult{0, 0, 2}; };
  // The two failures come from the answer and the one skipped is the phone-only row, which makes 3
  // processed.
  save(h);
  EXPECT_EQ(h.snack(), u"3 processed: 0 added, 1 skipped, 2 failed"_s);
  EXPECT_EQ(h.screen->rows(), before);
  EXPECT_EQ(h.closedWith, std::nullopt);
  // Both attempts reached the save call, so the first failure did not block the second.
  EXPECT_EQ(h.saved.size(), 2u);
}

TEST_F(BulkAddStudentsScreenTest, TheSaveLabelFollowsEachLanguagesPlurals) {
  // Looked up directly, so Arabic is checked without changing the language the fixture has set.
  const AppLocalizations& ar = **lookupAppLocalizations(QLocale(QLocale::Arabic));
  const AppLocalizations& en = **lookupAppLocalizations(QLocale(QLocale::English));
  // The Arabic form depends on the last two digits: 103 ends in 03 and takes the plural used for 3
  // to 10, while 100 ends in 00 and takes the same noun as 11. One and two have wordings without a
  // digit, and zero gives the plain label.
  const std::vector<std::tuple<int, QString, QString>> cases = {
      {0, u"إضافة الطلاب"_s, u"Add students"_s},       {1, u"إضافة طالب واحد"_s, u"Add 1 student"_s},
      {2, u"إضافة طالبين"_s, u"Add 2 students"_s},     {3, u"إضافة ٣ طلاب"_s, u"Add 3 students"_s},
      {10, u"إضافة ١٠ طلاب"_s, u"Add 10 students"_s},  {11, u"إضافة ١١ طالب"_s, u"Add 11 students"_s},
      {103, u"إضافة ١٠٣ طلاب"_s, u"Add 103 students"_s}, {100, u"إضافة ١٠٠ طالب"_s, u"Add 100 students"_s},
  };
  for (const auto& [count, arabic, english] : cases) {
    EXPECT_EQ(bulk_add::ReviewSummaryBar::saveLabel(count, ar), arabic) << count;
    EXPECT_EQ(bulk_add::ReviewSummaryBar::saveLabel(count, en), english) << count;
  }
}

// The page fresh, with every kind of issue, and while saving, in both
// languages and both themes.
TEST_F(BulkAddStudentsScreenTest, Screenshots) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      // Set before either page is built, so both start out in this language and theme.
      uikit::useTheme(english, dark);
      {
        // The block closes this window before the next harness opens, because each one switches
        // the shared reduced motion setting on and off.
        testing::BulkAddHarness fresh({}, {520, 1150});
        EXPECT_TRUE(testing::renderToPng(fresh.window, testing::bulkShot(u"fresh"_s, english, dark)));
      }
      testing::BulkAddHarness h({testing::bulkStoredStudent(u"Karim Adel"_s, u"01099990000"_s),
                                 testing::bulkStoredStudent(u"Sara Ali"_s, u"01200000000"_s)},
                                {520, 2100});
      h.screen->joinDateCard()->chip(bulk_add::JoinPreset::groupStart)->click();
      // Karim Hassan has the phone of a stored student with another surname, and the last line
      // repeats a stored name in lower case.
      importList(h.screen, u"Ahmed Mohamed 01012345678\n01055556666\nOmar 01077778888\nSaid 01077778888\n"
                           u"Karim Hassan 01099990000\nLaila 1234567\nsara ali\n"_s);
      EXPECT_TRUE(testing::renderToPng(h.window, testing::bulkShot(u"issues"_s, english, dark)));
      // Drawn from inside the save call, while the page is still in its saving state.
      h.duringSave = [&] {
        EXPECT_TRUE(testing::renderToPng(h.window, testing::bulkShot(u"saving"_s, english, dark)));
      };
      save(h);
    }
  }
}

}  // namespace
}  // namespace quorvi
