/*
 * Drives the sheet as a user would, with mouse clicks, key strokes and combo-box signals in a
 * window kept off the screen, then checks what it shows, what reaches the database and which
 * states the weekly cubit emits. A test opens the sheet on a day, fills it through the fixture's
 * helpers and presses save; the outcome is read from the snack bar, the conflict dialog, the
 * stored slot or the recorded states. Slots written straight to the database are known to the
 * sheet only after the weekly cubit reloads, so that call comes before opening. The time picker is
 * replaced by a callback that answers at once, or not at all when no answer is set.
 */
#include "features/schedule/presentation/widgets/add_recurring_slot_bottom_sheet.h"

#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "features/schedule/domain/services/conflict_detector.h"
#include "features/schedule/domain/services/recurring_session_conflict_checker.h"
#include "features/schedule/presentation/bloc/weekly_schedule_cubit.h"
#include "features/schedule/presentation/widgets/add_recurring_slot_details_inputs.h"
#include "features/schedule/presentation/widgets/add_recurring_slot_target_selector.h"
#include "features/schedule/presentation/widgets/recurring_conflict_dialog.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "schedule_test_fixture.h"
#include "schedule_widgets_test_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;

/// The sheet over a real weekly state holder, DAO, write service, engine
/// and stored-lesson checker on a Cairo account; the owner lists and the
/// time picker are the test's.
class AddRecurringSlotBottomSheetTest : public ScheduleFixture {
protected:
  // The base fixture goes first because the lines below use its database, clock, engine and write
  // service. The window comes last, once everything a sheet is given exists.
  void SetUp() override {
    ScheduleFixture::SetUp();
    AppFonts::registerBundledFonts();
    ReduceMotion::setEnabled(true);
    uikit::useTheme(false, false);
    // The group list set further down is only cubit state, so g2 is stored as a row too. The
    // conflict titles show that difference: they read "Group g2", not the list's "Chemistry".
    addGroup(u"g2"_s, at(2025, 1, 1));
    settings = std::make_unique<QSettings>(settingsDir.filePath(u"settings.ini"_s), QSettings::IniFormat);
    WeeklyScheduleCubit::Dependencies deps;
    deps.settings = settings.get();
    deps.generateSessionsForMonth = [this] { engine->generateSessionsForMonth(); };
    deps.stopRecurringSchedule = [this](const QString& id) { engine->stopRecurringSchedule(id); };
    deps.insertSchedule = [this](const RecurringSchedulesCompanion& row) { return writes->insertSchedule(row); };
    deps.dao = &slots();
    deps.clock = clock.fn();
    weekly = std::make_unique<WeeklyScheduleCubit>(std::move(deps));
    // Records what is emitted from here on. Tests that expect an empty list rely on subscribing
    // not adding the current state.
    subscription = weekly->listen([this](const WeeklyScheduleState& s) { weeklyStates.push_back(s); });
    detector = std::make_unique<ConflictDetector>(ConflictDetector::Dependencies{&c(), [] { return u"1"_s; }});
    checker = std::make_unique<RecurringSessionConflictChecker>(*detector);
    // The two billing types and amounts feed the price test: g is monthly at 400, g2 is per lesson
    // at 150.
    groups.set(groupsLoadedWith({scheduleGroup(u"g"_s, u"Physics"_s, u"monthly"_s, 400),
                                 scheduleGroup(u"g2"_s, u"Chemistry"_s, u"per_session"_s, 150)}));
    students.set(studentsLoadedWith({scheduleStudent(u"s1"_s, u"Ali"_s), scheduleStudent(u"s2"_s, u"Badr"_s)}));
    window = new QWidget();
    // show() still runs in full, so isVisible() gives real answers for the child widgets, but
    // nothing appears on the desktop. Without a shown window every visibility check would be
    // false.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(720, 900);
    window->show();
    QApplication::setActiveWindow(window);
    processEvents();
  }
  // The window is deleted first, while the cubits and the checker its sheets point to are still
  // alive as members.
  void TearDown() override {
    delete window;
    processEvents();
    // Pumping events outside a running event loop does not by itself carry out deleteLater(), so
    // deferred deletions are flushed by hand before the fixture goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Motion and theme are set through static calls and outlive the fixture, so they are put back
    // for the next test: motion on, Arabic, light.
    ReduceMotion::setEnabled(false);
    uikit::useTheme(false, false);
    ScheduleFixture::TearDown();
  }

public:
  // Days count from Sunday as 0, so 1 is Monday and 5 is Friday. Returns the sheet after events
  // have run, or null if none is open.
  AddRecurringSlotBottomSheet* open(int day) {
    AddRecurringSlotBottomSheet::Dependencies deps;
    deps.weekly = weekly.get();
    deps.groups = &groups;
    deps.students = &students;
    deps.conflicts = checker.get();
    deps.clock = clock.fn();
    // Stands in for the picker. It notes the time it was opened at and keeps the callback, then
    // answers inside the same click if pickerAnswer is set. With no answer the callback stays in
    // pending, which is how a cancelled or still open picker looks to the sheet.
    deps.pickTime = [this](QWidget*, QTime initial, std::function<void(QTime)> picked) {
      pickerOpenedAt = initial;
      pending = std::move(picked);
      if (pickerAnswer) pending(*pickerAnswer);
    };
    AddRecurringSlotBottomSheet::show(window, day, deps);
    processEvents();
    return sheet();
  }
  /// The sheet of the open overlay; null once it has been closed.
  AddRecurringSlotBottomSheet* sheet() {
    // A dismissed overlay can remain a child of the window until its deferred deletion, so
    // finished ones are skipped. An overlay holding the conflict dialog has no sheet inside and is
    // passed over, which lets the sheet be found underneath it.
    for (auto* overlay : window->findChildren<AppDialogOverlay*>()) {
      if (overlay->isFinished()) continue;
      if (auto* s = overlay->findChild<AddRecurringSlotBottomSheet*>()) return s;
    }
    return nullptr;
  }
  [[nodiscard]] bool sheetOpen() {
    // Closing may still be queued after a click, so events run before the lookup.
    processEvents();
    return sheet() != nullptr;
  }
  RecurringConflictDialog* dialog() {
    auto* overlay = AppDialogOverlay::topmost(window);
    // The cast yields null when the topmost overlay holds something else, such as the sheet
    // itself, so null means that no question is being asked.
    return overlay == nullptr ? nullptr : qobject_cast<RecurringConflictDialog*>(overlay->content());
  }
  void pick(QTime time) {
    // Set before the click, because the picker replacement answers during it. The answer stays in
    // force for later clicks until it is reset.
    pickerAnswer = time;
    QTest::mouseClick(sheet()->timeField(), Qt::LeftButton);
    processEvents();
  }
  void chooseGroup(const QString& id) {
    QComboBox* box = sheet()->targetSelector()->groupDropdown();
    const int index = box->findData(id);
    box->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a user's choice, so it is
    // emitted by hand. The owner kind is left as it is: after a student was chosen, the group
    // choice has to be checked first.
    Q_EMIT box->activated(index);
  }
  void chooseStudent(const QString& id) {
    // Switches the owner kind before touching the list, so unlike chooseGroup() this works from
    // either kind.
    sheet()->targetSelector()->individualChoice()->setChecked(true);
    QComboBox* box = sheet()->targetSelector()->studentDropdown();
    const int index = box->findData(id);
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
  }
  void typeDuration(const QString& text) {
    QLineEdit* field = sheet()->detailsInputs()->durationField();
    // Selecting the old text lets the typed keys replace the default "60" rather than extend it.
    // Empty text needs clear(), since sending no keys would leave the old number standing. Real
    // key strokes also pass through any input validator, which setText() would bypass.
    field->selectAll();
    if (text.isEmpty()) field->clear();
    else QTest::keyClicks(field, text);
  }
  void pressSave() {
    QTest::mouseClick(sheet()->saveButton(), Qt::LeftButton);
    processEvents();
  }
  [[nodiscard]] QString snack() {
    AppSnackBarNotice* n = AppSnackBarHost::of(window).current();
    return n == nullptr ? QString() : n->message();
  }
  // Needed between cases that save at the same day and time, since leftovers of one case would
  // raise a conflict in the next. The reload makes the weekly cubit forget the deleted slots, and
  // it also adds states to weeklyStates.
  void clearTimetable() {
    c().execute("DELETE FROM sessions");
    c().execute("DELETE FROM recurring_schedules");
    weekly->loadSchedules();
  }
  qint64 slotCount() { return count("SELECT COUNT(*) FROM recurring_schedules"); }
  /// The one slot stored by the sheet.
  std::optional<RecurringScheduleData> added() {
    for (const auto& row : slots().getActiveSchedules()) {
      // Slots that tests insert themselves use the id "stored", so whatever else is active came
      // from the sheet. Null means that the save stored nothing.
      if (row.id != u"stored"_s) return row;
    }
    return std::nullopt;
  }

  TempDir settingsDir;
  // Declared after its directory and so destroyed before it; QSettings writes pending changes when
  // it is destroyed and needs the file's place to exist.
  std::unique_ptr<QSettings> settings;
  std::unique_ptr<WeeklyScheduleCubit> weekly;
  std::vector<WeeklyScheduleState> weeklyStates;
  // Declared after both the cubit and the list it appends to, so listening ends before either is
  // destroyed.
  Subscription subscription;
  std::unique_ptr<ConflictDetector> detector;
  std::unique_ptr<RecurringSessionConflictChecker> checker;
  DrivenCubit<GroupsState> groups{GroupsInitial{}};
  DrivenCubit<StudentsState> students{StudentsInitial{}};
  // Owned by the fixture and deleted in TearDown(), together with the overlays that are its
  // children.
  QWidget* window = nullptr;
  std::optional<QTime> pickerAnswer;
  std::optional<QTime> pickerOpenedAt;
  // The callback from the latest opening of the picker, kept so that a test can answer after the
  // sheet is gone.
  std::function<void(QTime)> pending;
};

TEST_F(AddRecurringSlotBottomSheetTest, OpensOnTheCardsDayInEitherLanguage) {
  struct Case {
    bool english;
    QString day;
    QString title;
    QString timeHint;
  };
  for (const Case& k : {Case{false, u"الجمعة"_s, u"إضافة موعد ثابت جديد"_s, u"اختر الوقت"_s},
                        Case{true, u"Friday"_s, u"Add New Fixed Appointment"_s, u"Select Time"_s}}) {
    uikit::useTheme(k.english, false);
    AddRecurringSlotBottomSheet* s = open(5);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->selectedDayOfWeek(), 5);
    EXPECT_EQ(s->detailsInputs()->dayDropdown()->currentText(), k.day);
    EXPECT_EQ(s->detailsInputs()->dayDropdown()->currentData().toInt(), 5);
    EXPECT_EQ(s->findChild<StyledText*>(u"title"_s)->text(), k.title);
    EXPECT_EQ(s->timeField()->text(), k.timeHint);
    EXPECT_EQ(s->detailsInputs()->durationField()->text(), u"60"_s);
    EXPECT_FALSE(s->detailsInputs()->priceField()->isVisible()) << "a group is the first owner kind";
    EXPECT_FALSE(s->overlapWarning()->isVisible());
    // Closes this round's sheet, so that the next lookup can only find the newly opened one.
    AppDialogOverlay::topmost(window)->dismiss();
    processEvents();
  }
}

// Each case spoils exactly one input and leaves the others valid, so the message shows which check
// stopped the save. Which message wins when several inputs are bad is not fixed here.
TEST_F(AddRecurringSlotBottomSheetTest, MissingChoicesAndABadDurationStopTheSaveWithInfo) {
  uikit::useTheme(true, false);
  struct Case {
    const char* name;
    std::function<void(AddRecurringSlotBottomSheetTest&)> fill;
    QString message;
  };
  const std::vector<Case> cases{
      {"no time", [](auto& t) { t.chooseGroup(u"g"_s); }, u"Please select a time"_s},
      {"no group", [](auto& t) { t.pick(QTime(16, 0)); }, u"Please select a group"_s},
      {"no student",
       [](auto& t) {
         // A group is picked before switching to a student, to show that the hidden choice does
         // not stand in for the missing one.
         t.chooseGroup(u"g"_s);
         t.sheet()->targetSelector()->individualChoice()->setChecked(true);
         t.pick(QTime(16, 0));
       },
       u"Please select a student"_s},
      {"zero minutes",
       [](auto& t) {
         t.chooseGroup(u"g"_s);
         t.pick(QTime(16, 0));
         t.typeDuration(u"0"_s);
       },
       u"Enter a duration from 1 to 1440 minutes"_s},
      {"negative minutes",
       [](auto& t) {
         t.chooseStudent(u"s1"_s);
         t.pick(QTime(16, 0));
         // Parses as a whole number, so it is refused as out of range instead of falling back to
         // an hour as "abc" does.
         t.typeDuration(u"-30"_s);
       },
       u"Enter a duration from 1 to 1440 minutes"_s},
      {"more than a day",
       [](auto& t) {
         t.chooseGroup(u"g"_s);
         t.pick(QTime(16, 0));
         // One above the upper limit of 24 × 60 = 1440, as the 0 further up is one below the lower
         // limit.
         t.typeDuration(u"1441"_s);
       },
       u"Enter a duration from 1 to 1440 minutes"_s},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    open(1);
    k.fill(*this);
    pressSave();
    EXPECT_EQ(snack(), k.message);
    EXPECT_EQ(AppSnackBarHost::of(window).current()->type(), SnackBarType::info);
    EXPECT_TRUE(sheetOpen());
    EXPECT_EQ(slotCount(), 0);
    // The list is not cleared between cases, so it has to stay empty over all of them.
    EXPECT_TRUE(weeklyStates.empty()) << "nothing handed over";
    AppDialogOverlay::topmost(window)->dismiss();
    processEvents();
  }
  // Arabic texts of the mended check.
  uikit::useTheme(false, false);
  open(1);
  chooseGroup(u"g"_s);
  pick(QTime(16, 0));
  typeDuration(u"0"_s);
  pressSave();
  EXPECT_EQ(snack(), u"الرجاء إدخال مدة من 1 إلى 1440 دقيقة"_s);
}

TEST_F(AddRecurringSlotBottomSheetTest, DurationTextThatIsNoWholeNumberCountsAsAnHour) {
  struct Case {
    QString typed;
    qint64 stored;
  };
  // Text that does not parse, and empty text, are stored as 60. A parsed number is stored as it
  // is, down to the lower limit of 1; 0 is refused by the range check instead.
  for (const Case& k : {Case{u"abc"_s, 60}, Case{u""_s, 60}, Case{u"45"_s, 45}, Case{u"1"_s, 1}}) {
    SCOPED_TRACE("typed \"" + k.typed.toStdString() + "\"");
    clearTimetable();
    open(2);
    chooseStudent(u"s1"_s);
    pick(QTime(8, 0));
    typeDuration(k.typed);
    pressSave();
    EXPECT_FALSE(sheetOpen()) << snack().toStdString() << snack().toStdString();
    ASSERT_TRUE(added());
    EXPECT_EQ(added()->durationMinutes, k.stored);
  }
}

// A group's own amount wins over typed text: 400 is stored although 999 was entered. For a student
// the text counts, so "250" gives 250, while "x" is no number and gives 0 without stopping the
// save.
TEST_F(AddRecurringSlotBottomSheetTest, PriceComesFromTheGroupOrTheTypedText) {
  uikit::useTheme(true, false);
  struct Case {
    const char* name;
    bool group;
    QString id;
    QString typedPrice;
    qint64 storedPrice;
    QString hint;
  };
  const std::vector<Case> cases{
      {"monthly group", true, u"g"_s, u"999"_s, 400, u"This group is billed monthly, no need to set a session price"_s},
      {"per-lesson group", true, u"g2"_s, {}, 150, u"The group's session price will be used automatically: 150 EGP"_s},
      {"student with a price", false, u"s1"_s, u"250"_s, 250, {}},
      {"student without one", false, u"s2"_s, u"x"_s, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    clearTimetable();
    open(3);
    if (k.group) {
      chooseGroup(k.id);
    } else {
      chooseStudent(k.id);
      EXPECT_TRUE(sheet()->detailsInputs()->priceField()->isVisible());
    }
    EXPECT_EQ(sheet()->groupHint()->isVisible(), k.group);
    if (k.group) {
      EXPECT_EQ(sheet()->groupHint()->text(), k.hint);
    }
    // Set directly because the field is hidden for groups and could not be typed into; the text is
    // there only to prove that it is ignored.
    sheet()->detailsInputs()->priceField()->setText(k.typedPrice);
    pick(QTime(18, 0));
    pressSave();
    ASSERT_TRUE(added());
    EXPECT_EQ(added()->sessionPrice, k.storedPrice);
  }
}

TEST_F(AddRecurringSlotBottomSheetTest, OnlyTheOwnerKindChosenAtSaveCounts) {
  open(4);
  // Both owners end up chosen on the sheet. Only the kind selected when saving may be stored, and
  // the other id has to stay null.
  chooseGroup(u"g"_s);
  chooseStudent(u"s2"_s);
  pick(QTime(11, 0));
  pressSave();
  ASSERT_TRUE(added());
  EXPECT_EQ(added()->studentId, std::optional(u"s2"_s));
  EXPECT_EQ(added()->groupId, std::nullopt);

  clearTimetable();
  open(4);
  chooseStudent(u"s2"_s);
  // chooseGroup() does not change the kind, so without this line the student would still be the
  // owner.
  sheet()->targetSelector()->groupChoice()->setChecked(true);
  chooseGroup(u"g2"_s);
  pick(QTime(11, 0));
  pressSave();
  ASSERT_TRUE(added());
  EXPECT_EQ(added()->groupId, std::optional(u"g2"_s));
  EXPECT_EQ(added()->studentId, std::nullopt);
}

TEST_F(AddRecurringSlotBottomSheetTest, ALoadedSlotOfAnotherOwnerWarnsAndAsksWithOneMadeUpConflict) {
  uikit::useTheme(true, false);
  // Stored, but its lessons are not laid yet: only the timetable knows it.
  addSlot({u"stored"_s, 1, u"09:00"_s, u"g2"_s});
  // The warning is worked out from the slots loaded in the weekly cubit, so the row just inserted
  // has to be read in first.
  weekly->loadSchedules();
  open(1);
  chooseGroup(u"g"_s);
  pick(QTime(9, 30));
  EXPECT_TRUE(sheet()->timeField()->showsOverlap());
  EXPECT_TRUE(sheet()->overlapWarning()->isVisible());
  EXPECT_EQ(sheet()->overlapWarning()->text(), u"This time conflicts with another registered appointment"_s);
  // Back to back is no overlap; the warning follows the duration and the day.
  typeDuration(u"30"_s);
  // 08:30 plus 30 minutes ends at 09:00, exactly when the stored slot begins, and touching ends do
  // not count as overlap.
  pick(QTime(8, 30));
  EXPECT_FALSE(sheet()->timeField()->showsOverlap());
  // Back to the overlapping 09:30 to 10:30, so that the change of day alone has to clear the
  // warning and bring it back.
  typeDuration(u"60"_s);
  pick(QTime(9, 30));
  QComboBox* day = sheet()->detailsInputs()->dayDropdown();
  day->setCurrentIndex(2);
  Q_EMIT day->activated(2);
  EXPECT_FALSE(sheet()->timeField()->showsOverlap());
  day->setCurrentIndex(1);
  Q_EMIT day->activated(1);
  EXPECT_TRUE(sheet()->timeField()->showsOverlap());

  pressSave();
  RecurringConflictDialog* asked = dialog();
  ASSERT_NE(asked, nullptr);
  // No lesson rows exist, so a check of stored lessons alone would find nothing to ask about. The
  // overlap with the loaded slot is presented as one occurrence out of one.
  EXPECT_EQ(asked->summaryText()->text(), u"Conflicts were found in 1 of 1 session that will be created."_s);
  ASSERT_EQ(asked->occurrences().size(), 1);
  EXPECT_EQ(asked->occurrences()[0]->titleText()->text(), u"Existing session"_s);
  // Today is Monday 3 March: the next Monday on or after it, at the chosen time.
  EXPECT_TRUE(asked->occurrences()[0]->timeText()->text().startsWith(u"Monday, March 3، 9:30 AM – 10:30 AM"_s))
      << asked->occurrences()[0]->timeText()->text().toStdString();

  // Cancel: the sheet stays with every input.
  QTest::mouseClick(asked->cancelButton(), Qt::LeftButton);
  processEvents();
  EXPECT_TRUE(sheetOpen());
  // The one row is the slot inserted at the start.
  EXPECT_EQ(slotCount(), 1);
  EXPECT_EQ(sheet()->targetSelector()->groupDropdown()->currentData().toString(), u"g"_s);
  EXPECT_EQ(sheet()->timeField()->text(), u"9:30 AM"_s);
  EXPECT_EQ(sheet()->selectedDayOfWeek(), 1);

  // Create anyway: forced past the teacher-wide overlap, stored, closed.
  pressSave();
  // The cancelled question is not remembered: saving again asks again.
  ASSERT_NE(dialog(), nullptr);
  QTest::mouseClick(dialog()->createAnywayButton(), Qt::LeftButton);
  processEvents();
  EXPECT_FALSE(sheetOpen());
  ASSERT_TRUE(added());
  // Stored as zero-padded 24-hour text, whatever format the time field shows.
  EXPECT_EQ(added()->startTime, u"09:30"_s);
  EXPECT_EQ(added()->groupId, std::optional(u"g"_s));
}

TEST_F(AddRecurringSlotBottomSheetTest, CreatingAnywayOverTheSameOwnerIsStillRefusedAfterTheSheetCloses) {
  addSlot({u"stored"_s, 1, u"09:00"_s, u"g"_s});
  weekly->loadSchedules();
  open(1);
  chooseGroup(u"g"_s);
  pick(QTime(9, 30));
  // Drops the states from the reload above, so the indexes below count from the save.
  weeklyStates.clear();
  pressSave();
  ASSERT_NE(dialog(), nullptr);
  QTest::mouseClick(dialog()->createAnywayButton(), Qt::LeftButton);
  processEvents();
  EXPECT_FALSE(sheetOpen());
  EXPECT_EQ(slotCount(), 1);
  ASSERT_GE(weeklyStates.size(), 2u);
  // The dialog can override an overlap with another owner, but not one with the same owner. The
  // sheet has already closed by then, so the refusal is visible only in the cubit's states.
  EXPECT_EQ(weeklyStates[1], WeeklyScheduleState(WeeklyScheduleError{WeeklyScheduleCubit::kDuplicateMessage}));
}

TEST_F(AddRecurringSlotBottomSheetTest, StoredLessonsInTheComingWeeksAreAskedAbout) {
  uikit::useTheme(true, false);
  // 12 and 19 March 2025 are Wednesdays, day 3. The slot would run from 17:00 to 18:00, so the
  // first lesson overlaps it in part and the second starts at the same minute. One belongs to a
  // group and one to a student, which gives the two kinds of title.
  addLesson({u"l1"_s, at(2025, 3, 12, 17, 30), u"g2"_s});
  addLesson({u"l2"_s, at(2025, 3, 19, 17, 0), {}, u"s1"_s});
  open(3);
  chooseGroup(u"g"_s);
  pick(QTime(17, 0));
  pressSave();
  RecurringConflictDialog* asked = dialog();
  ASSERT_NE(asked, nullptr);
  ASSERT_EQ(asked->occurrences().size(), 2);
  EXPECT_EQ(asked->occurrences()[0]->titleText()->text(), u"Session for group \"Group g2\""_s);
  EXPECT_EQ(asked->occurrences()[1]->titleText()->text(), u"Private session for \"Ali\""_s);
  // Only the number of conflicts is fixed; the total depends on how many lessons the new slot
  // would create.
  EXPECT_TRUE(asked->summaryText()->text().startsWith(u"Conflicts were found in 2 of "_s));
  // Closed without an answer: nothing is created, the sheet stays.
  AppDialogOverlay::topmost(window)->dismiss();
  processEvents();
  EXPECT_TRUE(sheetOpen());
  EXPECT_EQ(slotCount(), 0);
}

TEST_F(AddRecurringSlotBottomSheetTest, WithoutConflictsItClosesAtOnceAndThePageGetsTheOutcome) {
  // Sunday is day 0, which has to be stored as a real day and not be taken for a missing choice.
  open(0);
  chooseStudent(u"s1"_s);
  pick(QTime(20, 15));
  pressSave();
  EXPECT_FALSE(sheetOpen());
  ASSERT_TRUE(added());
  EXPECT_EQ(added()->dayOfWeek, 0);
  EXPECT_EQ(added()->startTime, u"20:15"_s);
  ASSERT_GE(weeklyStates.size(), 3u);
  // Nothing was loaded before the save, so the list starts with it. The success message is
  // followed by a fresh load, which is why the final state holds the new slot.
  EXPECT_EQ(weeklyStates[1], WeeklyScheduleState(WeeklyScheduleOperationSuccess{WeeklyScheduleCubit::kAddedMessage}));
  ASSERT_NE(loadedSchedulesOf(weekly->state()), nullptr);
  EXPECT_EQ(loadedSchedulesOf(weekly->state())->size(), 1u);
}

TEST_F(AddRecurringSlotBottomSheetTest, AFailedStoredLessonCheckIsShownAndKeepsTheSheet) {
  open(1);
  chooseGroup(u"g"_s);
  pick(QTime(9, 0));
  // Makes the query for stored lessons fail. Renamed only after the inputs are filled, so it is
  // the save that meets the error.
  c().execute("ALTER TABLE sessions RENAME TO sessions_gone");
  pressSave();
  AppSnackBarNotice* shown = AppSnackBarHost::of(window).current();
  ASSERT_NE(shown, nullptr) << "no silent stop";
  EXPECT_EQ(shown->type(), SnackBarType::error);
  EXPECT_TRUE(sheetOpen());
  EXPECT_TRUE(weeklyStates.empty());
  EXPECT_EQ(sheet()->timeField()->text(), u"٩:٠٠ ص"_s) << "the inputs stay";
}

TEST_F(AddRecurringSlotBottomSheetTest, ThePickerStartsAtTheChosenTimeOrNowAndACancelChangesNothing) {
  uikit::useTheme(true, false);
  open(1);
  pickerAnswer.reset();
  QTest::mouseClick(sheet()->timeField(), Qt::LeftButton);
  // With no time chosen the picker starts at the fixture clock's time, 10:00.
  EXPECT_EQ(pickerOpenedAt, std::optional(QTime(10, 0)));
  EXPECT_EQ(sheet()->timeField()->text(), u"Select Time"_s) << "cancelled: nothing picked";
  pick(QTime(7, 45));
  EXPECT_EQ(sheet()->timeField()->text(), u"7:45 AM"_s);
  // pick() leaves its answer set, so it is removed to keep the picker open this time.
  pickerAnswer.reset();
  QTest::mouseClick(sheet()->timeField(), Qt::LeftButton);
  EXPECT_EQ(pickerOpenedAt, std::optional(QTime(7, 45)));
  // The sheet goes while the picker is open: the late answer changes nothing.
  AppDialogOverlay::topmost(window)->dismiss();
  processEvents();
  // Really destroys the sheet. Otherwise the late callback would only meet a closed widget that
  // still exists in memory.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(sheet(), nullptr);
  // No check follows: the test passes if the call returns without touching the destroyed sheet.
  pending(QTime(12, 0));
}

// Writes eight images, a warning view and a student view for each language and brightness. The
// pictures are not compared with anything; only the visible warning and successful writing are
// checked.
TEST_F(AddRecurringSlotBottomSheetTest, ScreenshotsOfTheOverlapWarning) {
  addSlot({u"stored"_s, 1, u"09:00"_s, u"g2"_s});
  weekly->loadSchedules();
  for (bool english : {false, true}) {
    for (bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      window->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
      open(1);
      // The same group as the stored slot, so the sheet also warns about an overlap within one
      // owner.
      chooseGroup(u"g2"_s);
      pick(QTime(9, 30));
      ASSERT_TRUE(sheet()->overlapWarning()->isVisible());
      const QString name =
          u"add_recurring_slot_sheet_warning_%1_%2.png"_s.arg(english ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s);
      ASSERT_TRUE(renderToPng(*window, screenshotPath(name), QSize(720, 900)));
      chooseStudent(u"s1"_s);
      const QString student =
          u"add_recurring_slot_sheet_student_%1_%2.png"_s.arg(english ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s);
      ASSERT_TRUE(renderToPng(*window, screenshotPath(student), QSize(720, 900)));
      AppDialogOverlay::topmost(window)->dismiss();
      processEvents();
      // Removes the old sheet for good before the next combination is drawn in the same window.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

}  // namespace
}  // namespace quorvi::testing
