// The road a teacher walks from the groups page to one group and its
// payments, through the real router, screens and account scope: add two
// existing students from a chosen day, bulk-add two more, transfer one and
// remove one, record a month payment, add an additional due to the group and
// read the month's history. Every step goes through the widgets; the stored
// rows are read after each.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/database/sql_value.h"
#include "core/database/tables/student_tables.h"
#include "core/di/service_locator.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/router/app_router.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/dashboard/presentation/widgets/quick_actions/quick_action_card.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_receipt_prompt.h"
#include "features/finance/presentation/widgets/payment_sheets/quick_record_payment_sheet.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/group_route_loader.h"
#include "features/groups/presentation/pages/bulk_add_students_screen.h"
#include "features/groups/presentation/pages/group_detail_screen.h"
#include "features/groups/presentation/pages/group_payments_screen.h"
#include "features/groups/presentation/pages/groups_screen.h"
#include "features/groups/presentation/widgets/add_student/group_add_student_choice_sheet.h"
#include "features/groups/presentation/widgets/add_student/group_add_student_modal.h"
#include "features/groups/presentation/widgets/bulk_add/bulk_add_cards.h"
#include "features/groups/presentation/widgets/bulk_add/review_summary_bar.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_detail_month_payments.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_content.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_student_list.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_views.h"
#include "features/groups/presentation/widgets/group_detail/remove_student_dialog.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_detail_registered_students.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_registered_students_list.h"
#include "features/groups/presentation/widgets/group_detail/transfer_student_details_section.h"
#include "features/groups/presentation/widgets/group_detail/transfer_student_dialog.h"
#include "features/groups/presentation/widgets/groups_list.h"
#include "features/students/domain/students_repository.h"
#include "features/students/presentation/widgets/form/group_enrollment_start_editor.h"

#include "local_app_road.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::waitUntilRoad;

// Searches all descendants of `window` for widgets of type T, narrowed by object name when one is
// given, and returns the first that is visible. Hidden widgets are passed over, so a null result
// means "not on screen" even while the object still exists. The test relies on both answers: it
// polls for non-null to learn that a sheet or dialog has opened, and for null to learn that it has
// closed.
template <class T>
T* roadShown(QWidget* window, const QString& name = {}) {
  for (T* w : window->findChildren<T*>(name))
    if (w->isVisible()) return w;
  return nullptr;
}

// Group pages sit inside a GroupRouteLoader, so the router's top page has to be unwrapped before
// it can be cast to the screen. The result is null when the top page is not such a loader, when
// the loader holds no page yet, or when its page has another type. That makes the call fit for
// polling during a navigation.
template <class T>
T* roadPage(AppRouter& router) {
  auto* loader = qobject_cast<GroupRouteLoader*>(router.topPage());
  return loader ? qobject_cast<T*>(loader->page()) : nullptr;
}

// Clicks the centre of a widget and then runs the pending events, so direct reactions have
// happened when it returns. A null widget is reported as a test failure instead of being
// dereferenced, which lets callers pass the result of a lookup straight in. A fatal assertion ends
// this helper and not the test that called it; the caller's next wait or check still runs.
void roadClick(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  // A disabled widget would swallow the click silently and the failure would surface much later as
  // a timeout, so it is reported here with the widget's object name.
  ASSERT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  testing::processEvents();
}

// Runs a query that yields one number. When the query yields no value the result is -1, which
// cannot be mistaken for a genuine count of 0.
qint64 roadCount(const QString& sql, const SqlArgs& args = {}) {
  const std::optional<SqlValue> v = sl().get<AppDatabase>().connection().scalar(sql, args);
  return v ? v->toInt64() : -1;
}

// Builds an active, monthly paying student with no group set, so membership has to come from the
// steps of the test. The phone is made from the last character of the id: "r1" gives 01010000001
// and "r2" gives 01010000002. Ids that end in the same character would therefore share a phone.
Student roadMember(const QString& teacherId, const QString& id, const QString& name) {
  Student s;
  s.id = id;
  s.teacherId = teacherId;
  s.name = name;
  s.phone = QStringLiteral("0101000000") + id.right(1);
  s.status = QStringLiteral("active");
  s.paymentType = QStringLiteral("monthly");
  s.enrollmentType = QStringLiteral("group");
  return s;
}

// Writes the group row straight through the database connection. The groups state holder is not
// told, so a caller has to reload it before the screens can list the group.
void seedRoadGroup(const QString& teacherId, const QString& id, const QString& name, qint64 price) {
  StudentGroupsCompanion group = StudentGroupsCompanion::insert(teacherId, name);
  group.id = id;
  group.paymentType = QStringLiteral("monthly");
  group.sessionPrice = price;
  // Starting the group two months back puts its start before the first of the current month, the
  // day the students are enrolled from. On 10 March, for example, the group starts on 10 January
  // and the enrolment on 1 March.
  group.groupStartDate = std::optional<QDateTime>(QDate::currentDate().addMonths(-2).startOfDay());
  sl().get<AppDatabase>().connection().insert(StudentGroupsTable::instance(), group);
}

// Opens the member menu of `name` on the Students page and picks `action`.
void pickMemberAction(QWidget* window, GroupDetailRegisteredStudents* roster, const QString& name,
                      const QString& action) {
  // The view and its model are taken from the roster passed in, so the caller must hand over the
  // roster that is currently shown, not one kept from before a reload.
  GroupRegisteredStudentsListView* list = roster->listView();
  int row = -1;
  // studentAt may give null for a row, so the pointer is tested before the name is compared. Names
  // must be unique in the roster, because with duplicates the last matching row would be taken.
  for (int r = 0; r < list->membersModel()->rowCount(); ++r)
    if (const Student* s = list->membersModel()->studentAt(r); s && s->name == name) row = r;
  ASSERT_GE(row, 0) << name.toStdString();
  // Scrolling comes before the rectangle is asked for: the click is sent in viewport coordinates,
  // and a row outside the visible part could not be hit.
  list->scrollTo(list->membersModel()->index(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->menuRectOf(row).center());
  QMenu* menu = nullptr;
  // The lambda stores the menu and returns it as the condition in one go, so `menu` is set once
  // the wait succeeds. The other waits that look for a widget use the same pattern.
  ASSERT_TRUE(waitUntilRoad([&] { return (menu = roadShown<QMenu>(window, QStringLiteral("groupStudentMenu"))); }));
  QAction* chosen = menu->findChild<QAction*>(action);
  ASSERT_NE(chosen, nullptr) << action.toStdString();
  // The action is clicked at its place in the menu instead of being triggered directly, so the
  // menu's own mouse handling is exercised and the menu closes as it would for a user.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
  testing::processEvents();
}

// "Add Student", then one choice of its sheet.
void chooseAddStudentRoad(QWidget* window, QWidget* addStudentTile, const QString& choice) {
  // The tile opens a sheet whose choices are told apart by object name. "selectExisting", for
  // example, is looked up as "groupAddStudentChoice-selectExisting".
  roadClick(addStudentTile);
  GroupAddStudentChoiceTile* chosen = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] {
    return (chosen = roadShown<GroupAddStudentChoiceTile>(window, QStringLiteral("groupAddStudentChoice-") + choice));
  })) << choice.toStdString();
  roadClick(chosen);
}

// The day the two existing students start: the first of this month.
QDate roadStartDay() { return QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1); }

// One long scenario in which each numbered part builds on the rows the earlier ones left, so the
// parts cannot be reordered or run alone. The members of Physics 3 go from none to Sara and Omar,
// then to four with Nour and Karim, to three once Omar is transferred and to two once Nour is
// removed. Sara and Karim are the two that the payment list and the additional due later count.
// Laila stays outside the group throughout.
TEST(GroupDetailRoadTest, AddBulkAddTransferRemovePayChargeAndReadTheHistory) {
  // The language is set before the app is built because later steps depend on English text, such
  // as the date picker's button found by its label "OK" and the date formatted for "en".
  testing::useEnglishRoad();
  testing::LocalAppRoad app(QStringLiteral("/login/email"), QSize(1280, 900));
  ASSERT_TRUE(app.showAndSignUp(QStringLiteral("Mona Adel"), QStringLiteral("mona@example.com")));
  AppRouter& router = app.router();
  QWidget* window = app.window();
  // Read after the sign-up, so that the seeded groups and students carry the id of the account
  // whose screens are about to be opened.
  const QString teacher = storedTeacherId(app.settings());
  seedRoadGroup(teacher, QStringLiteral("g-phys"), QStringLiteral("Physics 3"), 300);
  seedRoadGroup(teacher, QStringLiteral("g-chem"), QStringLiteral("Chemistry 2"), 250);
  auto& repository = sl().get<StudentsRepository>();
  // The students go in through the repository without any group, which makes all three of them
  // candidates for the add-existing sheet in part 1.
  for (const Student& s : {roadMember(teacher, "r1", "Sara Ali"), roadMember(teacher, "r2", "Omar Khaled"),
                           roadMember(teacher, "r3", "Laila Hassan")})
    ASSERT_TRUE(repository.addStudent(s).has_value());
  // The groups were stored behind the scope's back (as a restore would):
  // the holder reads them again.
  sl().get<GroupsCubit>().loadGroups();

  // The groups page's card opens the group page.
  router.go(QStringLiteral("/groups"));
  GroupsScreen* groupsPage = nullptr;
  // Seeing the screen is not enough, since its list may still be empty. The wait also asks for
  // both seeded groups, and the row count is printed if it times out, with -1 standing for no
  // visible page.
  ASSERT_TRUE(waitUntilRoad([&] {
    groupsPage = roadShown<GroupsScreen>(window);
    return groupsPage && groupsPage->list()->groupsModel()->rowCount() == 2;
  })) << (groupsPage ? groupsPage->list()->groupsModel()->rowCount() : -1) << " teacher " << teacher.toStdString();
  // The order of the cards is not assumed; the row is found by the group's id.
  int physicsRow = -1;
  for (int r = 0; r < 2; ++r)
    if (groupsPage->list()->groupsModel()->groupAt(r)->id == u"g-phys") physicsRow = r;
  ASSERT_GE(physicsRow, 0);
  QTest::mouseClick(groupsPage->list()->viewport(), Qt::LeftButton, {},
                    groupsPage->list()->cardRectOf(physicsRow).center());
  GroupDetailScreen* page = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (page = roadPage<GroupDetailScreen>(router)) != nullptr; }));
  EXPECT_EQ(router.location(), QStringLiteral("/groups/g-phys"));
  ASSERT_NE(page->attendanceLog(), nullptr) << "the page makes its own attendance log";
  // `page` is captured by reference, so after it is fetched again in parts 2 and 5 the same lambda
  // reaches the tiles of the current page. The positions used are 2 for adding students, 3 for the
  // payments page and 4 for the additional due.
  const auto tile = [&](int i) { return static_cast<QWidget*>(page->quickActions()->tiles().at(std::size_t(i))); };

  // 1. Two existing students from the first of the month.
  chooseAddStudentRoad(window, tile(2), QStringLiteral("selectExisting"));
  GroupAddStudentModalView* modal = nullptr;
  // The sheet becomes visible before its candidates need to be there, so the wait also requires
  // the body to be the list.
  ASSERT_TRUE(waitUntilRoad([&] {
    modal = roadShown<GroupAddStudentModalView>(window);
    return modal && modal->bodyName() == u"list";
  }));
  // Each round filters the candidates by a first name, picks the single hit and clears the search
  // again. For "Sara" the list goes from 3 rows to 1 and back to 3.
  for (const char* name : {"Sara", "Omar"}) {
    QTest::keyClicks(modal->searchField(), QString::fromLatin1(name));
    testing::processEvents();
    // Row 0 is clicked next without looking at its name, so this check is what guarantees that it
    // is the student searched for.
    ASSERT_EQ(modal->candidates()->rowCount(), 1) << name;
    QListView* list = modal->listView();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(modal->candidates()->index(0)).center());
    // Select-all and Backspace go through the field as key presses, so the list reacts to the
    // clearing as it does to typing.
    QTest::keyClick(modal->searchField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(modal->searchField(), Qt::Key_Backspace);
    testing::processEvents();
    ASSERT_EQ(modal->candidates()->rowCount(), 3) << "the search is cleared";
  }
  // Both picks have to survive the filter changes made between them, including the moments when a
  // picked student was filtered out of the list.
  ASSERT_EQ(modal->candidates()->selected(), (QStringList{"r1", "r2"}));
  QComboBox* preset = modal->startEditor()->presetBox();
  preset->setCurrentIndex(2);
  // QComboBox emits `activated` for a user's choice and not for setCurrentIndex, so the signal is
  // sent by hand. Without it the date picker awaited next would not be asked for.
  Q_EMIT preset->activated(2);
  QWidget* picker = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (picker = roadShown<QWidget>(window, QStringLiteral("date-picker"))); }));
  picker->findChild<QCalendarWidget*>(QStringLiteral("date-picker-calendar"))->setSelectedDate(roadStartDay());
  AppButton* ok = nullptr;
  // The button is found by its label among the picker's buttons. If none matches, `ok` stays null
  // and roadClick reports it.
  for (AppButton* b : picker->findChildren<AppButton*>())
    if (b->label() == u"OK") ok = b;
  roadClick(ok);
  // The picker hands its date back to the sheet, so the sheet's own enrollment is polled before
  // anything is saved with it.
  ASSERT_TRUE(waitUntilRoad([&] { return modal->enrollment().enrollmentDate.date() == roadStartDay(); }));
  EXPECT_EQ(modal->startEditor()->startText(), AppDateFormatter::mediumDate(u"en", roadStartDay().startOfDay()))
      << "the editor shows the picked day";
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("group_road_1_existing.png"))));
  roadClick(modal->addButton());
  ASSERT_TRUE(waitUntilRoad([&] { return roadShown<GroupAddStudentModalView>(window) == nullptr; }));
  for (const char* id : {"r1", "r2"}) {
    // The condition on left_at picks the open membership. Its join time must fall on the chosen
    // first of the month; the day of the run would show that the picked date was lost on the way
    // to the database.
    const auto joined = sl().get<AppDatabase>().connection().scalar(
        "SELECT joined_at FROM group_members WHERE group_id = 'g-phys' AND student_id = ? AND left_at IS NULL",
        {QString::fromLatin1(id)});
    ASSERT_TRUE(joined.has_value()) << id;
    EXPECT_EQ(fromUnixSeconds(joined->toInt64()).date(), roadStartDay()) << id;
  }

  // 2. Two new students pasted on the bulk add page.
  chooseAddStudentRoad(window, tile(2), QStringLiteral("bulkImport"));
  BulkAddStudentsScreen* bulkPage = nullptr;
  // The page exists before it has finished loading, so both conditions are needed before text is
  // pasted into it.
  ASSERT_TRUE(waitUntilRoad([&] {
    bulkPage = roadPage<BulkAddStudentsScreen>(router);
    return bulkPage && !bulkPage->isLoading();
  }));
  EXPECT_EQ(router.location(), QStringLiteral("/groups/g-phys/bulk-add-students"));
  bulkPage->pasteCard()->pasteBox()->setFocus();
  // One student per line, with a list number, a name and a phone. The stored names checked below
  // have no "1. " or "2. " in front, so the import must strip the numbering.
  bulkPage->pasteCard()->pasteBox()->setPlainText(QStringLiteral("1. Nour Samy 01012345670\n2. Karim Fathy 01012345671"));
  roadClick(bulkPage->pasteCard()->importButton());
  ASSERT_EQ(bulkPage->rows().size(), 2u);
  roadClick(bulkPage->summaryBar()->saveButton());
  ASSERT_TRUE(waitUntilRoad([&] { return router.location() == u"/groups/g-phys"; })) << router.location().toStdString();
  // Saving leads back to the group's location, and the page is looked up again there instead of
  // trusting the pointer held from before the bulk add page was opened.
  ASSERT_TRUE(waitUntilRoad([&] { return (page = roadPage<GroupDetailScreen>(router)) != nullptr; }));
  // The test does not know the ids given to the pasted students, so the memberships are matched
  // through the students' names.
  EXPECT_EQ(roadCount("SELECT COUNT(*) FROM group_members m JOIN students s ON s.id = m.student_id "
                      "WHERE m.group_id = 'g-phys' AND m.left_at IS NULL AND s.name IN ('Nour Samy', 'Karim Fathy')"),
            2);

  // 3. Omar moves to Chemistry, Nour leaves: both from the member menu.
  const QList<QRectF> tabs = page->tabBar()->tabRects();
  QTest::mouseClick(page->tabBar(), Qt::LeftButton, {}, tabs.at(1).center().toPoint());
  testing::processEvents();
  auto* roster = qobject_cast<GroupDetailRegisteredStudents*>(page->registeredStudents());
  ASSERT_NE(roster, nullptr);
  // Two members from part 1 and two from part 2.
  ASSERT_TRUE(waitUntilRoad([&] { return roster->listView()->membersModel()->memberCount() == 4; }))
      << roster->listView()->membersModel()->memberCount();
  pickMemberAction(window, roster, QStringLiteral("Omar Khaled"), QStringLiteral("transfer"));
  TransferStudentDialog* transfer = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (transfer = roadShown<TransferStudentDialog>(window)) != nullptr; }));
  QComboBox* destinations = transfer->detailsSection()->groupPicker();
  // Two groups exist and the one being left is not offered, so exactly one destination remains and
  // index 0 must be Chemistry 2.
  ASSERT_TRUE(waitUntilRoad([&] { return destinations->count() == 1; }));
  destinations->setCurrentIndex(0);
  // As with the start preset, the choice has to be announced by hand after the index is set.
  Q_EMIT destinations->activated(0);
  // The confirm button may take a moment to accept input after the choice; clicking it earlier
  // would do nothing.
  ASSERT_TRUE(waitUntilRoad([&] { return transfer->confirmButton()->isInteractive(); }));
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("group_road_2_transfer.png"))));
  roadClick(transfer->confirmButton());
  ASSERT_TRUE(waitUntilRoad([&] { return roadShown<TransferStudentDialog>(window) == nullptr; }));
  EXPECT_EQ(roadCount("SELECT COUNT(*) FROM student_group_transfers WHERE student_id = 'r2' "
                      "AND from_group_id = 'g-phys' AND to_group_id = 'g-chem'"),
            1);
  // Omar's only open membership is now the destination's.
  EXPECT_EQ(sl().get<AppDatabase>()
                .connection()
                .scalar("SELECT group_concat(group_id) FROM group_members WHERE student_id = 'r2' AND left_at IS NULL")
                ->toText(),
            QStringLiteral("g-chem"));
  // Polls until the roster has the given size and looks the roster up again on each try, because a
  // reload may replace the widget. It assigns the outer `roster`, so the next pickMemberAction
  // works on the current one.
  const auto rosterOfSize = [&](int members) {
    return waitUntilRoad([&] {
      roster = qobject_cast<GroupDetailRegisteredStudents*>(page->registeredStudents());
      return roster && roster->listView()->membersModel()->memberCount() == members;
    });
  };
  ASSERT_TRUE(rosterOfSize(3));

  pickMemberAction(window, roster, QStringLiteral("Nour Samy"), QStringLiteral("remove"));
  RemoveStudentDialog* remove = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (remove = roadShown<RemoveStudentDialog>(window)) != nullptr; }));
  roadClick(remove->removeButton());
  ASSERT_TRUE(waitUntilRoad([&] { return roadShown<RemoveStudentDialog>(window) == nullptr; }));
  // Counts open memberships only, so a row that is kept with its leaving time filled in satisfies
  // the check as well.
  EXPECT_EQ(roadCount("SELECT COUNT(*) FROM group_members m JOIN students s ON s.id = m.student_id "
                      "WHERE m.group_id = 'g-phys' AND m.left_at IS NULL AND s.name = 'Nour Samy'"),
            0);
  ASSERT_TRUE(rosterOfSize(2));
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("group_road_3_roster.png"))));

  // 4. Sara pays her month on the payments page.
  QTest::mouseClick(page->tabBar(), Qt::LeftButton, {}, page->tabBar()->tabRects().at(0).center().toPoint());
  testing::processEvents();
  roadClick(tile(3));
  GroupPaymentsScreen* payments = nullptr;
  GroupMonthPaymentsStudentList* rows = nullptr;
  // Month payments, content and student list can each still be null while the page loads, so every
  // link is tested on the way down. The two rows expected are Sara and Karim.
  ASSERT_TRUE(waitUntilRoad([&] {
    payments = roadPage<GroupPaymentsScreen>(router);
    GroupMonthPaymentsContent* content =
        payments && payments->monthPayments() ? payments->monthPayments()->content() : nullptr;
    rows = content ? content->studentList() : nullptr;
    return rows != nullptr && rows->rowModel()->rows().size() == 2;
  }));
  EXPECT_EQ(router.location(), QStringLiteral("/groups/g-phys/payments"));
  int sara = -1;
  // The search starts at index 1, as does the later one over this model, so a hit is at least 1
  // and -1 means that Sara is not listed.
  for (int i = 1; i < rows->rowModel()->rowCount(); ++i)
    if (rows->rowModel()->studentAt(i).name == u"Sara Ali") sara = i;
  ASSERT_GE(sara, 1);
  // The whole price of 300 given to Physics 3 when it was seeded is still open for this month.
  ASSERT_EQ(rows->rowModel()->rowAt(sara).line.outstanding, 300);
  rows->scrollTo(rows->rowModel()->index(sara));
  testing::processEvents();
  // The row's rectangle includes the gap below the card. Cutting kGap off the bottom gives the
  // card itself, from which payRect works out the pay button for the current layout direction.
  const QRect card = rows->visualRect(rows->rowModel()->index(sara)).adjusted(0, 0, 0, -GroupPaymentStudentCard::kGap);
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, GroupPaymentStudentCard::payRect(card, rows->layoutDirection()).center());
  QuickRecordPaymentSheet* pay = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (pay = roadShown<QuickRecordPaymentSheet>(window)) != nullptr; }));
  // Commas and spaces are removed first so that digit grouping does not matter: a text of "1,500"
  // would compare as "1500".
  EXPECT_EQ(pay->amountField()->text().remove(u',').remove(u' '), QStringLiteral("300"));
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("group_road_4_pay.png"))));
  roadClick(pay->confirmButton());
  ASSERT_TRUE(waitUntilRoad([&] { return roadShown<QuickRecordPaymentSheet>(window) == nullptr; }));
  // The receipt offer that follows is closed with its "Done".
  PaymentReceiptPrompt* receipt = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (receipt = roadShown<PaymentReceiptPrompt>(window)) != nullptr; }));
  roadClick(receipt->doneButton());
  ASSERT_TRUE(waitUntilRoad([&] { return roadShown<PaymentReceiptPrompt>(window) == nullptr; }));
  EXPECT_EQ(roadCount("SELECT COUNT(*) FROM payments WHERE student_id = 'r1' AND group_id = 'g-phys' AND amount = 300"), 1);
  // The payment row alone does not show what it paid for. This sum follows its allocations to
  // Sara's obligation for the current month and year, and COALESCE turns a missing allocation into
  // 0 instead of NULL.
  EXPECT_EQ(roadCount("SELECT COALESCE(SUM(a.amount), 0) FROM payment_allocations a JOIN billing_obligations o "
                      "ON o.id = a.obligation_id WHERE o.student_id = 'r1' AND o.group_id = 'g-phys' "
                      "AND o.target_month = ? AND o.target_year = ?",
                      {qint64(QDate::currentDate().month()), qint64(QDate::currentDate().year())}),
            300);
  // The list is fetched again on each try because the refresh after a payment may replace it. The
  // row kind is tested before the student is read, and Sara's row must reach the paid status.
  ASSERT_TRUE(waitUntilRoad([&] {
    GroupMonthPaymentsContent* content = payments->monthPayments()->content();
    GroupMonthPaymentsStudentList* now = content ? content->studentList() : nullptr;
    if (!now) return false;
    for (int i = 1; i < now->rowModel()->rowCount(); ++i)
      if (now->rowModel()->kindAt(i) == GroupPaymentsRowModel::Kind::row &&
          now->rowModel()->studentAt(i).name == u"Sara Ali")
        return now->rowModel()->rowAt(i).line.status == PaymentStatus::paid;
    return false;
  }));

  // 5. Back on the group page, an additional due for the whole group.
  roadClick(payments->findChild<QWidget*>(QStringLiteral("group-payments-back")));
  ASSERT_TRUE(waitUntilRoad([&] { return (page = roadPage<GroupDetailScreen>(router)) != nullptr; }));
  roadClick(tile(4));
  QWidget* dueSheet = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (dueSheet = roadShown<QWidget>(window, QStringLiteral("add-additional-due-sheet"))); }));
  QTest::keyClicks(dueSheet->findChild<QLineEdit*>(QStringLiteral("add-due-name-field")), QStringLiteral("Science book"));
  QTest::keyClicks(dueSheet->findChild<QLineEdit*>(QStringLiteral("add-due-amount-field")), QStringLiteral("150"));
  testing::processEvents();
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("group_road_5_due.png"))));
  roadClick(dueSheet->findChild<AppButton*>(QStringLiteral("add-due-submit-button")));
  ASSERT_TRUE(waitUntilRoad([&] { return roadShown<QWidget>(window, QStringLiteral("add-additional-due-sheet")) == nullptr; }));
  EXPECT_EQ(roadCount("SELECT COUNT(*) FROM additional_due_issues WHERE group_id = 'g-phys' AND target_mode = 'group'"), 1);
  // One issue for the group fans out into one assignment per current member. Omar and Nour have
  // gone by now, which leaves Sara and Karim.
  EXPECT_EQ(roadCount("SELECT COUNT(*) FROM additional_due_assignments a JOIN additional_due_issues i "
                      "ON i.id = a.issue_id WHERE i.group_id = 'g-phys'"),
            2);

  // 6. The month's history on the payments page names Sara's payment.
  roadClick(tile(3));
  // The content is awaited, and not just the page, before the history is opened from it.
  ASSERT_TRUE(waitUntilRoad([&] {
    payments = roadPage<GroupPaymentsScreen>(router);
    return payments && payments->monthPayments() && payments->monthPayments()->content();
  }));
  roadClick(payments->historyButton());
  QWidget* history = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (history = roadShown<QWidget>(window, QStringLiteral("group-payments-history"))); }));
  // The list must hold exactly one name: Karim has paid nothing, and the due added in part 5 is a
  // charge and not a payment.
  QStringList names;
  for (auto* label : history->findChildren<QLabel*>(QStringLiteral("group-payments-history-name"))) names << label->text();
  EXPECT_EQ(names, QStringList{"Sara Ali"});
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("group_road_6_history.png"))));
  // `history` is the content inside a bottom sheet, so the sheet around it is what gets closed.
  AppBottomSheet::closeEnclosing(history);
  ASSERT_TRUE(waitUntilRoad([&] { return roadShown<QWidget>(window, QStringLiteral("group-payments-history")) == nullptr; }));
  app.finish();
}

}  // namespace
}  // namespace quorvi
