// The student finance section hosted over the real router and account
// scope: each money action opens its own sheet.

#include "core/di/service_locator.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/finance/domain/usecases/issue_additional_due_by_name.h"
#include "features/finance/presentation/bloc/additional_dues_history/student_additional_dues_cubit.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"
#include "features/finance/presentation/widgets/student_finance_section/student_finance_section.h"
#include "features/students/domain/students_repository.h"

#include "local_app_road.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::waitUntilRoad;

// Gives the first visible match or null. Hidden widgets are passed over because a closed one can
// still be in the tree. With the default null name, findChildren matches by type alone.
template <class T>
T* shownIn(QWidget* window, const QString& name = {}) {
  for (T* w : window->findChildren<T*>(name))
    if (w->isVisible()) return w;
  return nullptr;
}

// The id r1 ties three things together: this record, the due issued to it and the section's
// studentId. Change it in one place and the section has nothing to show.
Student sectionRoadStudent() {
  Student s;
  s.id = QStringLiteral("r1");
  s.teacherId = QStringLiteral("1");
  s.name = QStringLiteral("Sara Ali");
  s.status = QStringLiteral("active");
  s.paymentType = QStringLiteral("monthly");
  s.enrollmentType = QStringLiteral("group");
  return s;
}

TEST(StudentFinanceSectionRoadTest, EachActionOpensItsOwnSheet) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(QStringLiteral("/login/email"), QSize(1280, 900));
  ASSERT_TRUE(app.showAndSignUp(QStringLiteral("Mona Adel"), QStringLiteral("mona@example.com")));
  QWidget* window = app.window();
  // The student is stored first because the due issued next names it.
  ASSERT_TRUE(sl().get<StudentsRepository>().addStudent(sectionRoadStudent()).has_value());
  // One unpaid due of 150 EGP gives the section an open item. Without it the wait for openItems
  // below would time out, and there would be no statement row to press.
  auto issue = sl().create<IssueAdditionalDueByName>();
  ASSERT_TRUE(issue
                  ->call({.issueId = QStringLiteral("road-issue"),
                          .name = QStringLiteral("Science book"),
                          .amount = 150,
                          .currency = QStringLiteral("EGP"),
                          .targetMode = QStringLiteral("single"),
                          .issuedAt = QDateTime::currentDateTime(),
                          .studentIds = {QStringLiteral("r1")}})
                  .has_value());

  // Laid over the whole window and raised above the page already there. The window is its parent
  // and deletes it, along with the section inside.
  auto* host = new QWidget(window);
  host->setGeometry(window->rect());
  auto* column = new QVBoxLayout(host);
  auto* section = new StudentFinanceSection({.studentId = QStringLiteral("r1"), .studentName = QStringLiteral("Sara Ali")},
                                            StudentFinanceSection::containerDependencies(), host);
  column->addWidget(section);
  host->show();
  host->raise();
  ASSERT_TRUE(waitUntilRoad([&] { return section->model() && !section->model()->openItems.empty(); }));

  // Each action and what it must bring up; the sheet is closed again after.
  struct Case {
    // A prefix of the object name and not the whole of it: the statement row's name goes on after
    // the last dash.
    const char* action;
    const char* opened;
  } cases[] = {{"student-finance-add-charge", "add-additional-due-sheet"},
               {"student-finance-record-payment", "RecordPaymentSheet"},
               {"student-finance-statement-row-", "adjust-due-sheet"}};
  for (const Case& c : cases) {
    // The student's finance is read on the account's worker: its actions
    // show once it lands.
    QWidget* trigger = nullptr;
    (void)waitUntilRoad([&] {
      // Searched afresh on each poll, since widgets can appear while the reads land. The result of
      // the wait is dropped because the assertion after it reports the missing action by name.
      for (QWidget* w : section->findChildren<QWidget*>())
        if (w->isVisible() && w->objectName().startsWith(QString::fromLatin1(c.action))) trigger = w;
      return trigger != nullptr;
    });
    ASSERT_NE(trigger, nullptr) << c.action;
    QTest::mouseClick(trigger, Qt::LeftButton);
    QWidget* opened = nullptr;
    ASSERT_TRUE(waitUntilRoad([&] { return (opened = shownIn<QWidget>(window, QString::fromLatin1(c.opened))); })) << c.opened;
    AppBottomSheet::closeEnclosing(opened);
    // Waits until the sheet is gone so the next action is not pressed while this one still covers
    // the section.
    ASSERT_TRUE(waitUntilRoad([&] { return !shownIn<QWidget>(window, QString::fromLatin1(c.opened)); })) << c.opened;
  }
  // Settle stands outside the table because it brings up a confirmation dialog, found by its type,
  // and not a named sheet.
  QTest::mouseClick(section->findChild<QWidget*>(QStringLiteral("student-finance-settle")), Qt::LeftButton);
  ConfirmationDialog* settle = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (settle = shownIn<ConfirmationDialog>(window)) != nullptr; }));
  // Answers no, so the test ends without settling the balance.
  AppDialog::closeWith(settle, false);
  app.finish();
}

}  // namespace
}  // namespace quorvi
