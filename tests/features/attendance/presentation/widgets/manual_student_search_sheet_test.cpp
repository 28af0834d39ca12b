/*
 * Checks the student search sheet and its name and phone tabs against a search whose answers the
 * test gives by hand. Text set in a tab's field reaches the search after the debounce, is held as
 * a call, and fills the tab's results once the test answers it, so late, out-of-order and failed
 * answers can be staged exactly. The sheet tests then choose a row and follow the student to the
 * callback, or render the sheet to images. Language, layout direction, theme and reduced motion
 * are process-wide, so they are set before the widgets are built and put back afterwards.
 */
#include "features/attendance/presentation/widgets/manual_student_search_sheet.h"

#include "core/error/failures.h"
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/motion/reduce_motion.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace quorvi {
namespace {

// The locale has to be set first, because the theme is picked from the notifier's value two lines
// below. The layout direction is set by hand: only "ar" gives right-to-left, any other code
// left-to-right.
void searchSheetUseLanguage(const char* lang, bool dark = false) {
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
}

// Phones left out stay nullopt, which is how the tests get a student without a number.
Student searchSheetStudent(const QString& id, const QString& name, std::optional<QString> phone = std::nullopt,
                           std::optional<QString> parentPhone = std::nullopt) {
  Student s;
  s.id = id;
  s.name = name;
  s.phone = std::move(phone);
  s.parentPhone = std::move(parentPhone);
  return s;
}

/// A search whose answers the test hands out, in any order.
struct HeldSearch {
  // One search the tab has started: the text it asked for and the callback that delivers its
  // result. Until `answer` is called the search counts as still running.
  struct Call {
    QString text;
    std::function<void(Result<std::vector<Student>>)> answer;
  };
  // In the order the searches started, so `calls[0]` is the oldest even when a later one is
  // answered first.
  std::vector<Call> calls;
  // The returned function captures `this` and appends to `calls`, so this object must stay in
  // place and outlive each use of the function.
  StudentSearch fn() {
    return [this](const QString& text, std::function<void(Result<std::vector<Student>>)> answer) {
      calls.push_back({text, std::move(answer)});
    };
  }
};

// Starts each test in English with an empty `search` and `chosen`. The sheet tests further down
// use it under a second name.
class StudentSearchTabTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppFonts::registerBundledFonts();
    searchSheetUseLanguage("en");
  }
  void TearDown() override { searchSheetUseLanguage("ar"); }

  /// Waits until `held` has been asked `n` searches (each starts once the
  /// typing has paused for the debounce).
  static bool searchesStarted(const HeldSearch& held, std::size_t n) {
    // Returns as soon as the count is reached; the ten extra seconds only matter on a slow
    // machine. It accepts more than `n` searches, so a test that needs exactly `n` checks the size
    // itself afterwards.
    return QTest::qWaitFor([&] { return held.calls.size() >= n; }, StudentSearchTab::kDebounceMs + 10'000);
  }

  // A fixture member, so it outlives the tabs, which are locals of the test bodies and hold a
  // function pointing back at it.
  HeldSearch search;
  std::vector<Student> chosen;
};

// Two keys with a short pause must end in a single search for both letters, and the clear button
// must bring the tab back to its starting state.
TEST_F(StudentSearchTabTest, TypingWithinTheDebounceStartsOneSearchForTheWholeText) {
  NameSearchTab tab(search.fn(), [this](const Student& s) { chosen.push_back(s); });
  EXPECT_EQ(tab.emptyLineText(), QStringLiteral("Type a student's name to search"));
  tab.field()->insert(QStringLiteral("س"));
  // A pause well inside the debounce, as between two keys.
  QTest::qWait(StudentSearchTab::kDebounceMs / 6);
  // Inserted at the cursor, after the first letter, so the field now holds both, and the debounce
  // has to start again from this key.
  tab.field()->insert(QStringLiteral("ا"));
  EXPECT_TRUE(search.calls.empty());
  ASSERT_TRUE(searchesStarted(search, 1)) << "the search after the pause";
  ASSERT_EQ(search.calls.size(), 1u);
  EXPECT_EQ(search.calls[0].text, QStringLiteral("سا"));
  EXPECT_TRUE(tab.isSearching());
  // The answer takes effect inside this call: the searching state and the results are checked next
  // without running the event loop.
  search.calls[0].answer(std::vector<Student>{searchSheetStudent("1", "سارة")});
  EXPECT_FALSE(tab.isSearching());
  ASSERT_EQ(tab.results().size(), 1u);

  ASSERT_FALSE(tab.clearButton()->isHidden());
  tab.clearButton()->click();
  EXPECT_TRUE(tab.field()->text().isEmpty());
  EXPECT_TRUE(tab.clearButton()->isHidden());
  EXPECT_TRUE(tab.results().empty());
  EXPECT_EQ(tab.emptyLineText(), QStringLiteral("Type a student's name to search"));
  // Nothing may start once the debounce would have run out: only waiting
  // past it shows that.
  QTest::qWait(StudentSearchTab::kDebounceMs + 60);
  EXPECT_EQ(search.calls.size(), 1u);
}

// Guards against stale answers, which are possible because a new search starts without waiting for
// the one before it.
TEST_F(StudentSearchTabTest, OnlyTheLatestAnswerIsShown) {
  NameSearchTab tab(search.fn(), [](const Student&) {});
  tab.field()->setText(QStringLiteral("Om"));
  ASSERT_TRUE(searchesStarted(search, 1));
  tab.field()->setText(QStringLiteral("Omar"));
  ASSERT_TRUE(searchesStarted(search, 2));
  ASSERT_EQ(search.calls.size(), 2u);
  // The newer search is answered first, so its single row is already in place when the two rows of
  // the older one come in.
  search.calls[1].answer(std::vector<Student>{searchSheetStudent("2", "Omar Adel")});
  // The earlier search answers last, with more students: it is dropped.
  search.calls[0].answer(std::vector<Student>{searchSheetStudent("1", "Omnia"), searchSheetStudent("2", "Omar Adel")});
  ASSERT_EQ(tab.results().size(), 1u);
  EXPECT_EQ(tab.results()[0].name, QStringLiteral("Omar Adel"));

  // An answer after the field was cleared is dropped too.
  tab.field()->setText(QStringLiteral("Zed"));
  ASSERT_TRUE(searchesStarted(search, 3));
  // Clearing starts no search that could replace the third one, so the tab itself must recognise
  // that the pending answer no longer belongs to the field.
  tab.field()->clear();
  search.calls[2].answer(std::vector<Student>{searchSheetStudent("3", "Zed")});
  EXPECT_TRUE(tab.results().empty());
}

// The user sees the same line for a failed search as for one that found nothing; the database
// message is not what the tab shows there.
TEST_F(StudentSearchTabTest, AFailedSearchShowsTheNoMatchLine) {
  PhoneSearchTab tab(search.fn(), [](const Student&) {});
  EXPECT_EQ(tab.emptyLineText(), QStringLiteral("Type a phone number to search"));
  tab.field()->setText(QStringLiteral("010"));
  ASSERT_TRUE(searchesStarted(search, 1));
  // `std::unexpected` puts the failure in the error side of the Result, where the other tests pass
  // a vector of students.
  search.calls[0].answer(std::unexpected(Failure(DatabaseFailure(QStringLiteral("disk I/O error")))));
  EXPECT_TRUE(tab.results().empty());
  EXPECT_EQ(tab.emptyLineText(), QStringLiteral("No matching results"));
}

// The avatar shows two letters of a name of three or more, as "Mo" for "Mona", but a single one
// for the two-letter "Al".
TEST_F(StudentSearchTabTest, RowsShowLettersAndPhones) {
  EXPECT_EQ(StudentSearchTab::avatarLetters(QStringLiteral("Al")), QStringLiteral("A"));
  EXPECT_EQ(StudentSearchTab::avatarLetters(QStringLiteral("علي")), QStringLiteral("عل"));
  EXPECT_EQ(StudentSearchTab::avatarLetters(QStringLiteral("Mona")), QStringLiteral("Mo"));

  NameSearchTab name(search.fn(), [](const Student&) {});
  PhoneSearchTab phone(search.fn(), [](const Student&) {});
  const Student none = searchSheetStudent("1", "Mona");
  const Student both = searchSheetStudent("2", "Mona", QStringLiteral("01000000001"), QStringLiteral("01200000002"));
  // The name tab shows the student's own phone and leaves the parent's out, while the phone tab
  // has a labelled line for each. The words for a missing number are Arabic even though the
  // language is English here.
  EXPECT_EQ(name.subtitleLines(none), QStringList{QStringLiteral("لا يوجد رقم هاتف")});
  EXPECT_EQ(name.subtitleLines(both), QStringList{QStringLiteral("01000000001")});
  EXPECT_EQ(phone.subtitleLines(none), (QStringList{QStringLiteral("Student: لا يوجد"), QStringLiteral("Parent: لا يوجد")}));
  EXPECT_EQ(phone.subtitleLines(both),
            (QStringList{QStringLiteral("Student: 01000000001"), QStringLiteral("Parent: 01200000002")}));
  // Only the labels follow the language, so the Arabic check differs from the English one in
  // "Student" and "Parent" alone. A new tab is built after the switch.
  searchSheetUseLanguage("ar");
  PhoneSearchTab phoneAr(search.fn(), [](const Student&) {});
  EXPECT_EQ(phoneAr.subtitleLines(none), (QStringList{QStringLiteral("الطالب: لا يوجد"), QStringLiteral("ولي الأمر: لا يوجد")}));
}

using ManualStudentSearchSheetTest = StudentSearchTabTest;

// The callback looks at the window while it runs, which proves the order: by the time the student
// is reported, the sheet must no longer be open.
TEST_F(ManualStudentSearchSheetTest, ChoosingAStudentClosesTheSheetBeforeReportingIt) {
  ReduceMotion::setEnabled(true);
  QWidget window;
  window.resize(800, 700);
  window.show();
  testing::processEvents();
  HeldSearch phoneSearch;
  // Starts as true, so the final check passes only if the callback ran and found the sheet closed.
  bool sheetOpenWhenReported = true;
  std::optional<Student> reported;
  AppBottomSheet* sheet =
      ManualStudentSearchSheet::show(&window, {search.fn(), phoneSearch.fn()}, [&](const Student& student) {
        // Either no overlay on the window or one already finished counts as closed.
        const AppDialogOverlay* top = AppDialogOverlay::topmost(&window);
        sheetOpenWhenReported = top != nullptr && !top->isFinished();
        reported = student;
      });
  testing::processEvents();
  auto* content = qobject_cast<ManualStudentSearchSheet*>(sheet->content());
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->titleText(), QStringLiteral("Find a student"));
  // The tab titles are Arabic in both languages, and the trailing space is part of the expected
  // text.
  EXPECT_EQ(content->tabs()->tabText(0), QStringLiteral("الاسم "));
  EXPECT_EQ(content->tabs()->tabText(1), QStringLiteral("الهاتف "));
  // The sheet takes a fixed share of the window's height; two pixels of slack allow for rounding.
  EXPECT_NEAR(sheet->height(), window.height() * ManualStudentSearchSheet::kHeightFactor, 2);

  content->nameTab()->field()->setText(QStringLiteral("Mo"));
  ASSERT_TRUE(searchesStarted(search, 1));
  search.calls[0].answer(std::vector<Student>{searchSheetStudent("7", "Mona")});
  // Reports within the call, since `reported` is read next with no event processing between.
  content->nameTab()->chooseRow(0);
  ASSERT_TRUE(reported.has_value());
  EXPECT_EQ(reported->id, QStringLiteral("7"));
  EXPECT_FALSE(sheetOpenWhenReported);
  testing::processEvents(6);
  ReduceMotion::setEnabled(false);
}

// Four combinations of language and theme with four images each: empty, names, phones and no
// match. Only a failed render or a search that never starts fails the test; the look is left to
// the eye.
TEST_F(ManualStudentSearchSheetTest, RendersInBothLanguagesAndThemes) {
  ReduceMotion::setEnabled(true);
  for (const char* lang : {"ar", "en"}) {
    for (const bool dark : {false, true}) {
      searchSheetUseLanguage(lang, dark);
      QWidget window;
      // Lets the window be shown and laid out without appearing on the screen.
      window.setAttribute(Qt::WA_DontShowOnScreen);
      window.resize(720, 760);
      window.show();
      // New for each pass, so the call indexes below start at 0 again.
      HeldSearch byName;
      HeldSearch byPhone;
      AppBottomSheet* sheet = ManualStudentSearchSheet::show(&window, {byName.fn(), byPhone.fn()}, [](const Student&) {});
      testing::processEvents();
      auto* content = qobject_cast<ManualStudentSearchSheet*>(sheet->content());
      const QString suffix = QStringLiteral("%1_%2").arg(QString::fromLatin1(lang), dark ? u"dark" : u"light");
      ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(QStringLiteral("manual_search_empty_%1.png").arg(suffix))));
      content->nameTab()->field()->setText(QStringLiteral("م"));
      ASSERT_TRUE(searchesStarted(byName, 1));
      // Mixes Arabic and Latin names, with and without a phone, so one image covers both writing
      // directions and both kinds of subtitle.
      byName.calls[0].answer(std::vector<Student>{
          searchSheetStudent("1", "منى", QStringLiteral("01000000001")),
          searchSheetStudent("2", "محمد عادل"),
          searchSheetStudent("3", "Mariam Fawzy", QStringLiteral("01111111111")),
      });
      ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(QStringLiteral("manual_search_names_%1.png").arg(suffix))));
      content->tabs()->setCurrentIndex(1);
      content->phoneTab()->field()->setText(QStringLiteral("010"));
      ASSERT_TRUE(searchesStarted(byPhone, 1));
      byPhone.calls[0].answer(std::vector<Student>{
          searchSheetStudent("1", "منى", QStringLiteral("01000000001"), QStringLiteral("01200000002")),
          searchSheetStudent("2", "محمد عادل"),
      });
      ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(QStringLiteral("manual_search_phones_%1.png").arg(suffix))));
      // A second text in the same tab, so its search is the second call of `byPhone`.
      content->phoneTab()->field()->setText(QStringLiteral("0109"));
      ASSERT_TRUE(searchesStarted(byPhone, 2));
      // An empty vector is a successful search without matches, not a failure.
      byPhone.calls[1].answer(std::vector<Student>{});
      ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(QStringLiteral("manual_search_no_match_%1.png").arg(suffix))));
      sheet->dismiss();
      testing::processEvents(6);
    }
  }
  ReduceMotion::setEnabled(false);
}

}  // namespace
}  // namespace quorvi
