// The data management card over a real account database: two
// confirmations before clearing, the busy row, and a failed clear that
// keeps every row.
#include "features/settings/presentation/data_backup/data_management_card.h"

#include "core/database/app_database.h"
#include "core/platform/app_directories.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/settings/presentation/data_backup/backup_action_row.h"

#include "../../core/database/schema_fixture.h"
#include "data_backup_test_support.h"

#include <stdexcept>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Opens a real account database in the temporary documents folder, seeds it with two students and
// one group, and wires a data management card to it. The card's clear callback deletes from that
// database, while its finance and navigation callbacks only record their calls. The tests click
// through the two questions, wait for the clear to end, then compare row counts, the snack
// message, the log and the recorded route. What a test puts in prune must be set before open(),
// which copies it into the card. duringClear is read when a clear runs, so it can be set later.
class DataManagementCardTest : public testing::DataBackupTest {
public:
  void SetUp() override {
    DataBackupTest::SetUp();
    db = AppDatabase::forUser(u"clear-teacher"_s);
    DatabaseConnection& c = db->connection();
    c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali'), ('s2', '1', 'Badr')");
    c.execute("INSERT INTO student_groups (id, teacher_id, name, created_at) VALUES ('g1', '1', 'G1', 1000)");
  }
  void TearDown() override {
    // The database is let go before the base class takes down the services and the window.
    db.reset();
    DataBackupTest::TearDown();
  }

  // Builds a new card and points `card` at it, so a test that calls this in a loop deletes the old
  // card first.
  DataManagementCard* open() {
    DataManagementCard::Dependencies deps;
    deps.clearAllUserData = [this] {
      // The hook runs inside the card's clear callback and before any row is deleted, which lets a
      // test look at the card while it is busy.
      if (duringClear) duringClear();
      db->clearAllUserData();
    };
    deps.pruneUnusedAssets = prune;
    deps.openFinanceReset = [this](QWidget* context) { financeOpenedFrom.push_back(context); };
    deps.go = [this](const QString& location) { went << location; };
    card = place(new DataManagementCard(std::move(deps), window));
    window->resize(720, 800);
    settle();
    return card;
  }

  // One row with both counts joined by a bar: the seeded data reads "2|1", and a cleared database
  // "0|0".
  [[nodiscard]] QStringList counts() {
    return testing::rowsOf(db->connection(), u"SELECT (SELECT COUNT(*) FROM students), (SELECT COUNT(*) FROM student_groups)"_s);
  }

  // The open question's confirm or cancel button.
  AppButton* answer(const QString& dialog, bool confirm) {
    // Waits for the dialog to appear, so callers can ask right after the click that opens it. The
    // result is null when it does not show up in time.
    auto* ask = shown<AppDialog>(dialog);
    if (!ask) return nullptr;
    return ask->findChild<AppButton*>(confirm ? u"confirmButton"_s : u"cancelButton"_s);
  }

  // Both questions answered yes; stops before the clear runs.
  void confirmTwice() {
    // A failed ASSERT in here ends only this helper, not the calling test, which goes on to its
    // own wait and fails there.
    QTest::mouseClick(card->clearAllAction(), Qt::LeftButton);
    AppButton* first = answer(u"DataClearFirstDialog"_s, true);
    ASSERT_NE(first, nullptr);
    QTest::mouseClick(first, Qt::LeftButton);
    AppButton* second = answer(u"DataClearFinalDialog"_s, true);
    ASSERT_NE(second, nullptr);
    QTest::mouseClick(second, Qt::LeftButton);
  }

  ScopedDocumentsPath documents{docs};
  std::unique_ptr<AppDatabase> db;
  std::function<void()> prune;
  std::function<void()> duringClear;
  DataManagementCard* card = nullptr;
  std::vector<QWidget*> financeOpenedFrom;
  QStringList went;
};

TEST_F(DataManagementCardTest, CancelOrTapOutsideInEitherQuestionDeletesNothing) {
  open();
  const QStringList before = counts();
  // Four passes: cancel at the first question, tap outside it, then the same two at the second
  // question.
  for (const bool atSecond : {false, true}) {
    for (const bool outside : {false, true}) {
      QTest::mouseClick(card->clearAllAction(), Qt::LeftButton);
      QString dialog = u"DataClearFirstDialog"_s;
      if (atSecond) {
        // The second question appears only after the first is confirmed, so these passes answer
        // yes once.
        QTest::mouseClick(answer(dialog, true), Qt::LeftButton);
        dialog = u"DataClearFinalDialog"_s;
      }
      // The button is looked up even when the tap goes outside, because the lookup also waits
      // until the dialog is on screen.
      AppButton* cancel = answer(dialog, false);
      ASSERT_NE(cancel, nullptr) << atSecond << outside;
      if (outside) {
        tapOutside();
      } else {
        QTest::mouseClick(cancel, Qt::LeftButton);
      }
      testing::processEvents(10);
      EXPECT_FALSE(isOpen(u"DataClearFirstDialog"_s) || isOpen(u"DataClearFinalDialog"_s)) << atSecond << outside;
      EXPECT_FALSE(card->isClearing());
    }
  }
  // One comparison after the loop covers all four passes, since a row lost in any of them would
  // still be missing here.
  EXPECT_EQ(counts(), before);
  EXPECT_TRUE(went.isEmpty());
}

TEST_F(DataManagementCardTest, TheTwoQuestionsSayWhatGoesAndWhatStays) {
  // The first argument selects English, the language of the texts expected below.
  uikit::useTheme(true, false);
  open();
  QTest::mouseClick(card->clearAllAction(), Qt::LeftButton);
  auto* first = shown<AppDialog>(u"DataClearFirstDialog"_s);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->titleText()->text(), u"Clear All Data"_s);
  EXPECT_EQ(first->findChild<StyledText*>(u"DataClearMessage"_s)->text(),
            u"Student, group, attendance, finance, and report data will be deleted from this device.\n"
            "App and account settings will remain saved."_s);
  EXPECT_EQ(first->findChild<StyledText*>(u"DataClearAdvice"_s)->text(),
            u"We recommend creating a backup before clearing data."_s);
  EXPECT_EQ(answer(u"DataClearFirstDialog"_s, true)->label(), u"Continue"_s);
  QTest::mouseClick(answer(u"DataClearFirstDialog"_s, true), Qt::LeftButton);
  auto* second = shown<AppDialog>(u"DataClearFinalDialog"_s);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->titleText()->text(), u"Clear all data permanently"_s);
  EXPECT_EQ(answer(u"DataClearFinalDialog"_s, true)->label(), u"Delete"_s);
  EXPECT_EQ(answer(u"DataClearFinalDialog"_s, false)->label(), u"Cancel"_s);
  // Ends on Cancel, so the test finishes without starting a clear.
  QTest::mouseClick(answer(u"DataClearFinalDialog"_s, false), Qt::LeftButton);
}

// However the image prune goes, the teacher sees the success and the dashboard.
TEST_F(DataManagementCardTest, ClearEmptiesTheDataThenShowsTheSuccessAndGoesHome) {
  struct Case {
    const char* name;
    std::function<void()> prune;
    QString logged;
  };
  int prunes = 0;
  // An empty prune function must be logged as skipped, a throwing one as failed with the
  // exception's text, and a working one is counted. The last case has no log line to look for.
  const Case cases[] = {
      {"no image store", {}, u"Certificate asset cleanup after clear-all skipped"_s},
      {"prune fails", [] { throw std::runtime_error("disk gone"); },
       u"Certificate asset cleanup after clear-all failed: disk gone"_s},
      {"prune works", [&prunes] { ++prunes; }, {}},
  };
  uikit::useTheme(true, false);
  for (const Case& c : cases) {
    // In the first pass s1 is still there from SetUp and the insert is ignored. Later passes need
    // it, because the clear before them removed the students.
    db->connection().execute("INSERT OR IGNORE INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
    prune = c.prune;
    went.clear();
    open();
    testing::LogCapture log;
    // While the clear runs the row shows a progress mark and ignores taps;
    // the finance reset still opens.
    bool checked = false;
    // Captures this pass's locals by reference, so it is emptied again below before they go out of
    // scope.
    duringClear = [&] {
      checked = true;
      EXPECT_TRUE(card->isClearing()) << c.name;
      EXPECT_TRUE(card->clearAllAction()->spinner()->isVisibleTo(card)) << c.name;
      EXPECT_FALSE(card->clearAllAction()->chevron()->isVisibleTo(card)) << c.name;
      QTest::mouseClick(card->clearAllAction(), Qt::LeftButton);
      EXPECT_FALSE(isOpen(u"DataClearFirstDialog"_s)) << c.name;
      QTest::mouseClick(card->financeResetAction(), Qt::LeftButton);
      // Looks at the last entry only, because the list keeps growing over the three passes.
      EXPECT_EQ(financeOpenedFrom.back(), card) << c.name;
    };
    confirmTwice();
    // isClearing() is also false before the clear begins, so the wait needs `checked` as well to
    // know that it has run.
    ASSERT_TRUE(uikit::waitUntil([&] { return checked && !card->isClearing(); })) << c.name;
    duringClear = {};
    EXPECT_EQ(counts(), QStringList{u"0|0"_s}) << c.name;
    // The teacher row is not part of what a clear removes, so the account still has its one row.
    EXPECT_EQ(testing::rowsOf(db->connection(), u"SELECT COUNT(*) FROM teachers"_s), QStringList{u"1"_s}) << c.name;
    EXPECT_EQ(snackMessage(), u"All data cleared successfully"_s) << c.name;
    // The list was emptied at the start of the pass, so this also proves that the card navigated
    // exactly once.
    EXPECT_EQ(went, QStringList{u"/dashboard"_s}) << c.name;
    if (!c.logged.isEmpty()) { EXPECT_TRUE(log.contains(c.logged)) << c.name; }
    EXPECT_FALSE(card->clearAllAction()->isBusy()) << c.name;
    delete card;
    // Without this the next pass could read this pass's success message as its own.
    AppSnackBarHost::of(window).hideCurrent();
  }
  // Only the third case raises the counter, and one clear must prune once.
  EXPECT_EQ(prunes, 1);
}

TEST_F(DataManagementCardTest, AFailingTransactionKeepsEveryRowAndTheCardUsable) {
  // A temporary trigger exists only on the connection that made it, here the same one the clear
  // uses. ABORT undoes just the failing statement, so the unchanged dump below shows that deletes
  // made earlier in the transaction were rolled back too.
  db->connection().execute("CREATE TEMP TRIGGER clear_fails BEFORE DELETE ON students BEGIN SELECT RAISE(ABORT, 'boom'); END");
  const QStringList before = testing::dumpDatabase(db->connection());
  uikit::useTheme(true, false);
  open();
  testing::LogCapture log;
  confirmTwice();
  // The error message marks the end of the failed clear, so the checks below wait for it.
  ASSERT_TRUE(uikit::waitUntil([this] { return !snackMessage().isEmpty(); }));

  // Compares the whole dump, which would also reveal a change in tables that counts() does not
  // look at.
  EXPECT_EQ(testing::dumpDatabase(db->connection()), before);
  EXPECT_EQ(counts(), QStringList{u"2|1"_s});
  EXPECT_EQ(snackMessage(), u"An error occurred"_s);
  EXPECT_TRUE(log.contains(u"Clear all data failed: "_s));
  EXPECT_TRUE(went.isEmpty());
  EXPECT_FALSE(card->clearAllAction()->isBusy());
  // The first question opening again shows that the failure did not leave the row ignoring taps.
  QTest::mouseClick(card->clearAllAction(), Qt::LeftButton);
  EXPECT_NE(shown<AppDialog>(u"DataClearFirstDialog"_s), nullptr) << "a new clear can start";
}

TEST_F(DataManagementCardTest, FinanceResetOpensItsPage) {
  open();
  // No theme is chosen in this test, so the texts are the Arabic ones.
  EXPECT_EQ(card->financeResetAction()->title(), u"تصفير الماليات"_s);
  EXPECT_EQ(card->financeResetAction()->subtitle(), u"حذف البيانات المالية فقط دون حذف الطلاب أو المجموعات"_s);
  QTest::mouseClick(card->financeResetAction(), Qt::LeftButton);
  // Exactly one call, with the card itself handed over as the context widget.
  EXPECT_EQ(financeOpenedFrom, std::vector<QWidget*>{card});
}

}  // namespace
}  // namespace quorvi
