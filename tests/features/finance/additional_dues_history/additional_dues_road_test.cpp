// The road of a saved due through the real router, screens and account
// scope: save a type, assign it to three students, find them in the
// history and pay one from its detail.

#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/finance/presentation/pages/additional_dues_history_screen.h"
#include "features/finance/presentation/pages/assign_additional_due_screen.h"
#include "features/finance/presentation/widgets/add_additional_due/additional_due_student_picker.h"
#include "features/finance/presentation/widgets/additional_dues_history/additional_dues_history_list.h"
#include "features/finance/presentation/widgets/additional_dues_workspace/additional_dues_workspace.h"
#include "features/finance/presentation/widgets/payment_sheets/record_payment_sheet.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_bar.h"
#include "features/students/domain/students_repository.h"

#include "local_app_road.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::waitUntilRoad;

// Fills in what the road needs of a student; id and name are the parts that differ, and the test
// later finds its rows by them.
Student dueRoadStudent(const QString& id, const QString& name) {
  Student s;
  s.id = id;
  s.teacherId = QStringLiteral("1");
  s.name = name;
  s.status = QStringLiteral("active");
  s.paymentType = QStringLiteral("monthly");
  s.enrollmentType = QStringLiteral("group");
  return s;
}

// Gives the first visible match at any depth, or null. Hidden widgets are passed over, so a page
// still in the window but out of sight is not taken for the current one. An unset name matches any
// object name, and the null answer lets the waits below use it as their condition.
template <class T>
T* shown(QWidget* window, const QString& name = {}) {
  for (T* w : window->findChildren<T*>(name))
    if (w->isVisible()) return w;
  return nullptr;
}

// Clicks with a real mouse event, which a disabled button would swallow without a sign, so that is
// checked first. The assertions leave this helper and not the calling test.
void press(AppButton* button) {
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
  QTest::mouseClick(button, Qt::LeftButton);
  testing::processEvents();
}

void typeInto(QLineEdit* field, const QString& text) {
  ASSERT_NE(field, nullptr);
  field->setFocus();
  // Selecting what is there makes the typed keys replace it instead of adding to it. Keys are used
  // rather than setText(), so the field handles the text as a user's input.
  field->selectAll();
  QTest::keyClicks(field, text);
  testing::processEvents();
}

TEST(AdditionalDuesRoadTest, SaveATypeAssignItToThreeFindThemAndPayOne) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(QStringLiteral("/login/email"), QSize(1280, 900));
  ASSERT_TRUE(app.showAndSignUp(QStringLiteral("Mona Adel"), QStringLiteral("mona@example.com")));
  AppRouter& router = app.router();
  QWidget* window = app.window();
  auto& students = sl().get<StudentsRepository>();
  // Added through the repository, as the road under test begins at the dues. Adam Nabil is left
  // unassigned on purpose: the history has to show three rows, not four.
  for (const Student& s : {dueRoadStudent("r1", "Sara Ali"), dueRoadStudent("r2", "Omar Khaled"),
                           dueRoadStudent("r3", "Laila Hassan"), dueRoadStudent("r4", "Adam Nabil")})
    ASSERT_TRUE(students.addStudent(s).has_value());

  // The finance page's additional dues tab.
  router.go(QStringLiteral("/finance"));
  PaymentsDuesTabBar* tabs = nullptr;
  // The wait stores the widget it finds, so the pointer belongs to the page now on show. It is
  // looked up again after the second visit to the finance page for the same reason.
  ASSERT_TRUE(waitUntilRoad([&] { return (tabs = shown<PaymentsDuesTabBar>(window)) != nullptr; }));
  tabs->bar()->setCurrentIndex(3);
  AdditionalDuesWorkspace* workspace = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (workspace = shown<AdditionalDuesWorkspace>(window)) != nullptr; }));
  // Captures the workspace variable by reference, so after the second visit the same helper acts
  // on the newly found workspace.
  auto trigger = [&](const QString& name) {
    QAction* action = workspace->findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name.toStdString();
    action->trigger();
    testing::processEvents();
  };

  // Save a type.
  trigger(QStringLiteral("additional-dues-manage-saved"));
  ASSERT_TRUE(waitUntilRoad([&] { return shown<QWidget>(window, QStringLiteral("AdditionalDueTypesManagementScreen")); }));
  // Waited for separately from the screen, as the button need not be there as soon as the screen
  // is.
  ASSERT_TRUE(waitUntilRoad([&] { return shown<AppButton>(window, QStringLiteral("additional-due-types-add-button")); }));
  press(shown<AppButton>(window, QStringLiteral("additional-due-types-add-button")));
  ASSERT_TRUE(waitUntilRoad([&] { return shown<QLineEdit>(window, QStringLiteral("additional-due-type-name")); }));
  typeInto(shown<QLineEdit>(window, QStringLiteral("additional-due-type-name")), QStringLiteral("Science book"));
  typeInto(shown<QLineEdit>(window, QStringLiteral("additional-due-type-price")), QStringLiteral("150"));
  press(shown<AppButton>(window, QStringLiteral("additional-due-type-save-button")));
  QWidget* assign = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] {
    // The button is known by the start of its name alone, because what follows is not known in
    // advance. Its appearance also shows that the new type was saved and listed.
    for (QWidget* b : window->findChildren<QWidget*>())
      if (b->isVisible() && b->objectName().startsWith(u"additional-due-assign-button-")) assign = b;
    return assign != nullptr;
  }));
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("dues_road_1_types.png"))));

  // Assign it to three students.
  QTest::mouseClick(assign, Qt::LeftButton);
  // Opening the screen and showing its choices are two separate waits, since the radio button may
  // come later than the screen around it.
  AssignAdditionalDueScreen* assignScreen = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (assignScreen = shown<AssignAdditionalDueScreen>(window)) != nullptr; }));
  QRadioButton* several = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (several = shown<QRadioButton>(window, QStringLiteral("assign-target-multiple"))); }));
  QTest::mouseClick(several, Qt::LeftButton);
  testing::processEvents();
  ASSERT_TRUE(waitUntilRoad([&] {
    // Looked up anew on each try instead of using the earlier pointer, so the check still holds if
    // the choice makes the form build its buttons again.
    auto* radio = shown<QRadioButton>(window, QStringLiteral("assign-target-multiple"));
    return radio && radio->isChecked();
  }));
  press(shown<AppButton>(window, QStringLiteral("assign-pick-students-button")));
  AdditionalDueStudentPicker* picker = nullptr;
  // Visible is not enough: the picker must also have stopped waiting, or the searches below would
  // run before its students are there.
  ASSERT_TRUE(waitUntilRoad([&] { return (picker = shown<AdditionalDueStudentPicker>(window)) && !picker->isWaiting(); }));
  auto* list = picker->findChild<QListView*>(QStringLiteral("student-picker-list"));
  for (const char* name : {"Sara", "Omar", "Laila"}) {
    picker->searchField()->setText(QString::fromLatin1(name));
    testing::processEvents();
    // With exactly one row left, index 0 is sure to be the student searched for, and the click
    // below cannot pick another.
    ASSERT_EQ(picker->model()->rowCount(), 1) << name;
    // The click goes to the viewport because visualRect() gives its position in the viewport's
    // coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(picker->model()->index(0)).center());
  }
  picker->searchField()->clear();
  testing::processEvents();
  // Each search hid the students picked before it, so this shows that a selection outlasts a
  // change of the search text. The ids come in the order of the clicks.
  ASSERT_EQ(picker->model()->selected(), (QStringList{"r1", "r2", "r3"}));
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("dues_road_2_picker.png"))));
  press(picker->findChild<AppButton*>(QStringLiteral("student-picker-confirm-button")));
  // Null means that no visible picker is left, so the button pressed next is no longer covered by
  // it.
  ASSERT_TRUE(waitUntilRoad([&] { return shown<AdditionalDueStudentPicker>(window) == nullptr; }));
  press(shown<AppButton>(window, QStringLiteral("assign-continue-button")));
  ASSERT_TRUE(waitUntilRoad([&] { return shown<AppButton>(window, QStringLiteral("assign-confirm-button")); }));
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("dues_road_3_preview.png"))));
  press(shown<AppButton>(window, QStringLiteral("assign-confirm-button")));
  // The assign screen closing is the sign that the confirmation went through, and the history is
  // not opened before that.
  ASSERT_TRUE(waitUntilRoad([&] { return shown<AssignAdditionalDueScreen>(window) == nullptr; }));

  // Find them in the history.
  router.go(QStringLiteral("/finance"));
  ASSERT_TRUE(waitUntilRoad([&] { return (tabs = shown<PaymentsDuesTabBar>(window)) != nullptr; }));
  tabs->bar()->setCurrentIndex(3);
  ASSERT_TRUE(waitUntilRoad([&] { return (workspace = shown<AdditionalDuesWorkspace>(window)) != nullptr; }));
  trigger(QStringLiteral("additional-dues-view-history"));
  AdditionalDuesHistoryScreen* history = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (history = shown<AdditionalDuesHistoryScreen>(window)) != nullptr; }));
  // The screen can be visible before its rows have loaded, so the row count gets a wait of its
  // own.
  ASSERT_TRUE(waitUntilRoad([&] { return history->model()->rowCount() == 3; })) << history->model()->rowCount();
  QStringList names;
  for (int r = 0; r < 3; ++r) names << history->model()->studentName(r);
  // Sorted because the order of the rows is not what is tested here.
  names.sort();
  EXPECT_EQ(names, (QStringList{"Laila Hassan", "Omar Khaled", "Sara Ali"}));
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("dues_road_4_history.png"))));

  // Pay one from its detail.
  int omar = -1;
  // The row is found by name, as the order of the three dues is not assumed. The check of the
  // names above covers the case that none matches.
  for (int r = 0; r < 3; ++r)
    if (history->model()->studentName(r) == u"Omar Khaled") omar = r;
  history->openRow(omar);
  ASSERT_TRUE(waitUntilRoad([&] { return shown<QWidget>(window, QStringLiteral("AdditionalDueDetailScreen")); }));
  press(shown<AppButton>(window, QStringLiteral("additional-due-record-payment-button")));
  RecordPaymentSheet* sheet = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (sheet = shown<RecordPaymentSheet>(window)) != nullptr; }));
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("dues_road_5_pay.png"))));
  // No amount is typed. The sheet's own starting values pay the whole 150, as the banner awaited
  // next appears for a fully paid due.
  press(shown<AppButton>(window, QStringLiteral("record-payment-confirm")));
  ASSERT_TRUE(waitUntilRoad([&] { return shown<QWidget>(window, QStringLiteral("additional-due-fully-paid-banner")); }));
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("dues_road_6_paid.png"))));
  app.finish();
}

}  // namespace
}  // namespace quorvi
