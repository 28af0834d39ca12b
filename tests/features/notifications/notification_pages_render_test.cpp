/*
 * Builds the notification settings and history pages over a real database, works their controls
 * and renders them to PNG files in Arabic and English, light and dark. The fixture's helpers load
 * a cubit first and then hand it to its page, so a page starts from finished data. Time pickers
 * are replaced by a stub that answers from the fixture, and a counter stands in for planning the
 * daily notices again. Tests write rows through the DAO, act on the page, and then compare the
 * widgets with the stored rows. One test needs no database and compares the height-keeping label
 * with a plain QLabel.
 */
#include "features/notifications/presentation/pages/notification_history_screen.h"
#include "features/notifications/presentation/pages/notification_page_parts.h"
#include "features/notifications/presentation/pages/notification_settings_screen.h"

#include "core/database/daos/notification_dao.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/glassmorphism/glass_slidable_action.h"
#include "core/widgets/swipe/swipe_action_pane.h"
#include "features/notifications/domain/notification_setting_keys.h"

#include "../../core/database/schema_fixture.h"
#include "../../core/widgets/motion/ui_kit_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

namespace keys = NotificationSettingKeys;

struct NotificationLook {
  bool english;
  bool dark;
  // Ends the picture's file name, so the looks do not overwrite each other: English and dark gives
  // "en_dark".
  [[nodiscard]] QString suffix() const {
    return QString(english ? u"en"_s : u"ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
  }
};
// The order is Arabic light, English light, Arabic dark, English dark, so after a loop over it the
// last theme, English dark, stays in force.
const NotificationLook kNotificationLooks[] = {{false, false}, {true, false}, {false, true}, {true, true}};

class NotificationPagesTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    db = std::make_unique<AppDatabase>(u"pagesUid"_s, AppDatabaseOptions{});
    // Opens the database now, so that tests can run plain SQL on its connection from their first
    // line.
    db->connection().ensureOpen();
  }
  void TearDown() override {
    UiKitTest::TearDown();
    // The database goes last, after the base class has taken down its own part.
    db.reset();
  }
  // The callbacks hold the fixture's this pointer, so the page must not outlive the test that
  // asked for it.
  std::unique_ptr<NotificationSettingsScreen> settingsPage() {
    NotificationSettingsCubit::Dependencies deps;
    deps.dao = &db->notificationDao();
    deps.registerFixedDailyNotifications = [this] { ++replans; };
    auto cubit = std::make_unique<NotificationSettingsCubit>(std::move(deps));
    cubit->loadSettings();
    auto page = std::make_unique<NotificationSettingsScreen>(std::move(cubit), [] {});
    // The stub answers before pickTimeFor returns. It notes the time the picker would open with,
    // and an empty nextPick acts as a dismissed picker: onPicked is not called.
    page->view()->setTimePicker([this](QWidget*, QTime initial, std::function<void(QTime)> onPicked) {
      pickerStarts.append(initial);
      if (nextPick) onPicked(*nextPick);
    });
    return page;
  }
  std::unique_ptr<NotificationHistoryScreen> historyPage() {
    auto cubit = std::make_unique<NotificationHistoryCubit>(db->notificationDao());
    cubit->loadNotifications();
    return std::make_unique<NotificationHistoryScreen>(std::move(cubit), [] {});
  }
  // The events are processed first so that pending updates are in the picture. A failed ASSERT
  // here leaves only this helper; the calling test goes on.
  void render(QWidget& page, const QString& name, QSize size = QSize(480, 1100)) {
    testing::processEvents();
    ASSERT_TRUE(testing::renderToPng(page, testing::screenshotPath(name + u".png"_s), size));
  }
  // More minutes make a newer entry, and the page lists the newest first, whatever the order of
  // insertion.
  void addHistory(const QString& key, const QString& title, const QString& body, int minutes) {
    db->notificationDao().insertHistory(NotificationHistoryCompanion::insert(
        key, QDateTime(QDate(2025, 3, 1), QTime(9, 0)).addSecs(minutes * 60), title, body));
  }

  // Must stay above documents, whose initialiser reads dir.path(); members are built in this order
  // and destroyed in reverse.
  testing::TempDir dir;
  ScopedDocumentsPath documents{dir.path()};
  std::unique_ptr<AppDatabase> db;
  // Counts how often a settings change asked for the fixed daily notices to be registered again.
  int replans = 0;
  QList<QTime> pickerStarts;
  // The time the next pick confirms. It stays set until changed, so later picks confirm it too.
  std::optional<QTime> nextPick;
};

TEST_F(NotificationPagesTest, SettingsWithAnEmptyTableShowTheDefaults) {
  for (const auto& look : kNotificationLooks) {
    uikit::useTheme(look.english, look.dark);
    auto page = settingsPage();
    NotificationSettingsView* view = page->view();
    for (const QString& key : keys::kAll) {
      ASSERT_TRUE(view->switchOf(key)) << key.toStdString();
      // No row is stored at this point, so each of these values is a default and not something
      // read from the table.
      EXPECT_TRUE(view->switchOf(key)->isChecked());
      EXPECT_TRUE(view->switchOf(key)->isEnabled());
    }
    EXPECT_EQ(view->extraValueOf(keys::kLessonTodayFirst), u"07:00"_s);
    EXPECT_EQ(view->extraValueOf(keys::kLessonTomorrowPreview), u"20:00"_s);
    EXPECT_EQ(view->extraValueOf(keys::kFinanceDailySummary), u"22:00"_s);
    // The day name follows the language, while the clock part stays the same in both.
    EXPECT_EQ(view->extraValueOf(keys::kReportsWeeklySummary),
              look.english ? u"Friday 20:00"_s : u"الجمعة 20:00"_s);
    EXPECT_EQ(view->extraValueOf(keys::kReportsParentWeeklyReminder),
              look.english ? u"Thursday 20:00"_s : u"الخميس 20:00"_s);
    EXPECT_EQ(view->extraValueOf(keys::kLessonBefore5Min), u"5"_s);
    ASSERT_TRUE(view->soundBox() && view->vibrationBox());
    render(*page, u"notification_settings_empty_"_s + look.suffix(), QSize(480, 1500));
  }
}

TEST_F(NotificationPagesTest, SettingsWithTheGlobalSwitchOff) {
  NotificationSettingsCompanion row = NotificationSettingsCompanion::insert(keys::kLessonStarted);
  row.enabled = false;
  // A stored "off" for one key, used below to show that the global switch hides single settings
  // without changing them.
  db->notificationDao().upsertSetting(row);
  for (const auto& look : kNotificationLooks) {
    uikit::useTheme(look.english, look.dark);
    // The previous look left a global row behind. Deleting it lets each look start from the
    // default, on, so the click below switches off.
    db->connection().execute("DELETE FROM notification_settings WHERE key = 'global'");
    auto page = settingsPage();
    page->view()->switchOf(keys::kGlobal)->click();
    testing::processEvents();
    NotificationSettingsView* view = page->view();
    ASSERT_FALSE(page->cubit().state().isGlobalEnabled());
    EXPECT_FALSE(db->notificationDao().getSetting(keys::kGlobal)->enabled);
    // The global switch has to stay usable, or there would be no way back on.
    EXPECT_TRUE(view->switchOf(keys::kGlobal)->isEnabled());
    for (const QString& key : keys::kAll) {
      if (key == keys::kGlobal) continue;
      // With global off the other rows show as off and locked and lose their extra value, whatever
      // is stored for them.
      EXPECT_FALSE(view->switchOf(key)->isChecked()) << key.toStdString();
      EXPECT_FALSE(view->switchOf(key)->isEnabled()) << key.toStdString();
      EXPECT_FALSE(view->extraValueOf(key)) << key.toStdString();
    }
    EXPECT_FALSE(view->soundBox());
    EXPECT_FALSE(view->vibrationBox());
    render(*page, u"notification_settings_global_off_"_s + look.suffix());
    // Back on, every row shows its own stored value again.
    view->switchOf(keys::kGlobal)->click();
    testing::processEvents();
    // This key has no row and returns to its default, on, while the lesson start returns to its
    // stored off. The global switch did not write to either.
    EXPECT_TRUE(view->switchOf(keys::kLessonUnrecorded)->isChecked());
    EXPECT_FALSE(view->switchOf(keys::kLessonStarted)->isChecked());
  }
}

TEST_F(NotificationPagesTest, PickersWriteOnlyWhatIsConfirmed) {
  NotificationSettingsCompanion bad = NotificationSettingsCompanion::insert(keys::kLessonTodayFirst);
  bad.customTime = std::optional<QString>(u"soon"_s);
  db->notificationDao().upsertSetting(bad);
  uikit::useTheme(true, false);
  auto page = settingsPage();
  // The page has to sit in the fixture's window, because the weekly dialog opens as an overlay
  // that is looked up on that window.
  layout->addWidget(page.get());
  settle();
  NotificationSettingsView* view = page->view();
  // An unreadable time is shown as stored, not replaced by the default.
  EXPECT_EQ(view->extraValueOf(keys::kLessonTodayFirst), u"soon"_s);
  view->pickTimeFor(keys::kLessonTodayFirst);  // dismissed
  ASSERT_EQ(pickerStarts.size(), 1);
  // The picker cannot start from "soon", so it opens at 08:00, which is not this key's default of
  // 07:00.
  EXPECT_EQ(pickerStarts[0], QTime(8, 0));
  EXPECT_EQ(replans, 0);
  nextPick = QTime(6, 5);
  view->pickTimeFor(keys::kFinanceDailySummary);
  // Without a stored row the picker opens at the key's default, 22:00.
  EXPECT_EQ(pickerStarts[1], QTime(22, 0));
  // Hour and minute are padded to two digits: 6 and 5 become "06:05".
  EXPECT_EQ(db->notificationDao().getSetting(keys::kFinanceDailySummary)->customTime, u"06:05"_s);
  EXPECT_EQ(replans, 1);

  // The weekly dialog: cancel writes nothing; OK writes day and time.
  NotificationSettingsCompanion weekly = NotificationSettingsCompanion::insert(keys::kReportsWeeklySummary);
  // A weekly value is day, hour and minute, with the days counted from Monday as 1, so "7:06:30"
  // reads as Sunday 06:30.
  weekly.customTime = std::optional<QString>(u"7:06:30"_s);
  db->notificationDao().upsertSetting(weekly);
  // The row was written past the cubit, so the page shows it only after a reload.
  page->cubit().loadSettings();
  settle();
  EXPECT_EQ(view->extraValueOf(keys::kReportsWeeklySummary), u"Sunday 06:30"_s);
  view->pickTimeFor(keys::kReportsWeeklySummary);
  settle();
  AppDialogOverlay* overlay = AppDialogOverlay::topmost(window);
  ASSERT_TRUE(overlay);
  auto* day = overlay->content()->findChild<QComboBox*>(u"NotificationWeeklyDay"_s);
  ASSERT_TRUE(day);
  // The day number is in the item's data; the item's index is one lower.
  EXPECT_EQ(day->currentData().toInt(), 7);
  EXPECT_EQ(overlay->content()->findChild<QPushButton*>(u"NotificationWeeklyClock"_s)->text(), u"06:30"_s);
  render(*window, u"notification_settings_weekly_dialog_en_light"_s, QSize(480, 900));
  overlay->content()->findChild<QPushButton*>(u"NotificationWeeklyCancel"_s)->click();
  settle();
  // Still the one replan from the finance time: cancelling neither writes nor replans.
  EXPECT_EQ(replans, 1);
  view->pickTimeFor(keys::kReportsWeeklySummary);
  settle();
  overlay = AppDialogOverlay::topmost(window);
  ASSERT_TRUE(overlay);
  overlay->content()->findChild<QComboBox*>(u"NotificationWeeklyDay"_s)->setCurrentIndex(1);
  // Set before the clock button is clicked, because the stub answers during the click. Otherwise
  // 06:05 from the earlier pick would be confirmed again.
  nextPick = QTime(18, 45);
  overlay->content()->findChild<QPushButton*>(u"NotificationWeeklyClock"_s)->click();
  overlay->content()->findChild<QPushButton*>(u"NotificationWeeklyOk"_s)->click();
  settle();
  // Index 1 carries day 2, so Tuesday at 18:45 is stored as "2:18:45". Day and time are written
  // together on OK, which adds a single replan.
  EXPECT_EQ(db->notificationDao().getSetting(keys::kReportsWeeklySummary)->customTime, u"2:18:45"_s);
  EXPECT_EQ(replans, 2);
  // The offset drop-down.
  QComboBox* offset = view->offsetBox();
  ASSERT_TRUE(offset);
  EXPECT_EQ(offset->count(), 5);
  // The unique_ptr still owns the page and deletes it when the test body ends, before the
  // fixture's TearDown, so the layout lets go of it first.
  layout->removeWidget(page.get());
}

// The kept height is the plain label's for each width, and follows a new
// text, font or style sheet.
TEST(NotificationTextTest, AKeptHeightFollowsTheWidthTheTextTheFontAndTheStyle) {
  NotificationText kept(u"تقارير أولياء الأمور 📋 النهارده معاد التقارير الأسبوعية — افتح لمتابعة الإرسال"_s);
  QLabel plain(kept.text());
  kept.setWordWrap(true);
  plain.setWordWrap(true);
  const auto expectSame = [&](const char* after) {
    // Widths 90 and 240 come up twice with others in between, so a height kept for one width and
    // wrongly given for another would show.
    for (const int width : {90, 240, 90, 600, 240}) EXPECT_EQ(kept.heightForWidth(width), plain.heightForWidth(width)) << after << " at " << width;
  };
  expectSame("built");
  const int before = kept.heightForWidth(240);

  kept.setText(kept.text() + u' ' + kept.text());
  plain.setText(kept.text());
  expectSame("a longer text");
  // Shows that the longer text really needs more height; a height left from the old text could not
  // have passed the comparison above.
  EXPECT_GT(kept.heightForWidth(240), before);

  QFont big = kept.font();
  big.setPixelSize(30);
  kept.setFont(big);
  plain.setFont(big);
  expectSame("a larger font");

  kept.setStyleSheet(u"QLabel { padding: 24px; }"_s);
  plain.setStyleSheet(kept.styleSheet());
  // Neither label is ever shown, so the style sheet is applied by hand before the heights are
  // compared.
  kept.ensurePolished();
  plain.ensurePolished();
  expectSame("a style sheet");
}

TEST_F(NotificationPagesTest, HistoryShowsEachGlyph) {
  // The minutes fall from 30 to 0, so newest first gives lesson, finance, reports, student, the
  // order in which the glyphs are checked below.
  addHistory(u"lesson.before_5min"_s, u"تذكير: اقتراب موعد حصة Algebra ⏰"_s, u"تبدأ الحصة بعد 5 دقيقة."_s, 30);
  addHistory(u"finance.daily_summary"_s, u"Daily finance summary"_s, u"Collected today: 450 EGP"_s, 20);
  addHistory(u"reports.weekly_summary"_s, u"Weekly report"_s,
             u"12 lessons, 3 absences and 2 overdue payments this week; open the reports to see more."_s, 10);
  addHistory(u"student.long_absence"_s, u"Long absence"_s, u"Omar was absent 3 times in a row."_s, 0);
  for (const auto& look : kNotificationLooks) {
    uikit::useTheme(look.english, look.dark);
    auto page = historyPage();
    auto* list = page->findChild<NotificationHistoryList*>();
    ASSERT_TRUE(list);
    const auto entries = list->entries();
    ASSERT_EQ(entries.size(), 4u);
    QList<QuorviGlyph> glyphs;
    for (auto* pane : entries) glyphs.append(pane->findChild<QuorviIcon*>(u"NotificationGlyph"_s)->glyph());
    EXPECT_EQ(glyphs, (QList<QuorviGlyph>{QuorviGlyph::schedule, QuorviGlyph::wallet, QuorviGlyph::bell,
                                          QuorviGlyph::bell}));
    render(*page, u"notification_history_glyphs_"_s + look.suffix(), QSize(480, 720));
  }
  // The entry's trash action deletes only that row.
  auto page = historyPage();
  auto entries = page->findChild<NotificationHistoryList*>()->entries();
  // The name is copied before the click, since the pane may be gone afterwards. It carries the
  // row's id and so identifies the entry.
  const QString second = entries[1]->objectName();
  ASSERT_EQ(entries[1]->actions().size(), 1);
  entries[1]->actions()[0]->click();
  testing::processEvents();
  // Asked for again, because the earlier result still holds the pane of the deleted entry.
  entries = page->findChild<NotificationHistoryList*>()->entries();
  ASSERT_EQ(entries.size(), 3u);
  for (auto* pane : entries) EXPECT_NE(pane->objectName(), second);
  EXPECT_EQ(db->notificationDao().getHistory().size(), 3u);
}

TEST_F(NotificationPagesTest, ALongHistoryShowsItsFirstRowsAtOnceAndTheRestFollowInOrder) {
  for (int i = 0; i < 25; ++i) addHistory(u"finance.daily_summary"_s, u"Summary "_s + QString::number(i), u"-"_s, i);
  const auto rows = db->notificationDao().getHistory();
  ASSERT_EQ(rows.size(), 25u);
  QStringList expected;
  // Panes are named "history_" plus the row id, which lets the test compare the order by name.
  for (const auto& row : rows) expected << u"history_"_s + QString::number(row.id);
  const auto names = [](const NotificationHistoryList& list) {
    QStringList out;
    for (auto* pane : list.entries()) out << pane->objectName();
    return out;
  };

  NotificationHistoryList list(rows, {});
  // The constructor builds only the first kRowsPerTurn panes; the others are added in later turns
  // of the event loop.
  EXPECT_EQ(names(list), expected.mid(0, NotificationHistoryList::kRowsPerTurn));
  EXPECT_TRUE(list.isBuilding());
  // Limited to ten turns, so a list that never finishes fails the next check instead of hanging
  // the test.
  for (int turn = 0; turn < 10 && list.isBuilding(); ++turn) testing::processEvents(1);
  EXPECT_FALSE(list.isBuilding());
  // The full comparison also catches a row that is left out, doubled or out of place where two
  // turns meet.
  EXPECT_EQ(names(list), expected);
}

TEST_F(NotificationPagesTest, HistoryEmptyAndError) {
  for (const auto& look : kNotificationLooks) {
    uikit::useTheme(look.english, look.dark);
    auto page = historyPage();
    auto* empty = page->findChild<AppEmptyState*>(u"NotificationHistoryEmpty"_s);
    ASSERT_TRUE(empty);
    render(*page, u"notification_history_empty_"_s + look.suffix(), QSize(480, 720));
  }
  // Clearing an empty history leaves it empty.
  auto page = historyPage();
  page->view()->clearAll();
  testing::processEvents();
  EXPECT_TRUE(page->findChild<AppEmptyState*>(u"NotificationHistoryEmpty"_s));

  // The table stays gone for the whole loop, so each new page's load fails and shows the error
  // state, not the empty one.
  db->connection().execute("DROP TABLE notification_history");
  for (const auto& look : kNotificationLooks) {
    uikit::useTheme(look.english, look.dark);
    auto failed = historyPage();
    auto* error = failed->findChild<AppEmptyState*>(u"NotificationHistoryError"_s);
    ASSERT_TRUE(error);
    // The error state has to offer an action button.
    ASSERT_TRUE(error->actionButton());
    render(*failed, u"notification_history_error_"_s + look.suffix(), QSize(480, 720));
  }
}

}  // namespace
}  // namespace quorvi
