// "/students/add" in an opened account on a file database: a teacher adds a
// private student with two weekly times and a group-only student billed by
// the group, edits one, and finds it all again on reopening.
#include "core/router/app_router.h"
#include "core/router/route_table.h"
#include "features/students/presentation/pages/add_edit_student_screen.h"

#include "../../../core/router/router_test_env.h"
#include "student_form_test_support.h"
#include "app/routes/app_route_table.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Opens the form through the app's own route table, so the tests cover the path from a location to
// the page and back to the caller's result.
class AddEditStudentScreenRoadTest : public testing::StudentFormHarness {
protected:
  void SetUp() override {
    StudentFormHarness::SetUp();
    // Monthly billing at 300 USD is what the group-only student is expected to take over later.
    addGroup(u"g1"_s, u"مجموعة السبت"_s, u"الصف الثاني الثانوي"_s, u"monthly"_s, 300, u"USD"_s);
    // Starts on "/groups", so a page lies beneath the form and closing it has somewhere to return
    // to.
    router = std::make_unique<AppRouter>(appRouteTable(u"/groups"_s), u"/groups"_s, world.environment());
    view = router->createView(window);
    layout->addWidget(view);
    settle();
  }
  void TearDown() override {
    // The router goes while the window and database of the base harness still exist; settling then
    // handles what its removal has queued.
    router.reset();
    settle();
    StudentFormHarness::TearDown();
  }

  /// Pushes the form and gives its page, recording what it closes with.
  AddEditStudentScreen* push(const QString& location, std::any extra = {}) {
    // Cleared so that the answer of an earlier form cannot pass for this one's.
    result.reset();
    router->push(location, std::move(extra), [this](const std::any& r) {
      // Closing without a value counts as false. A value of another type than bool would throw
      // here.
      result = r.has_value() && std::any_cast<bool>(r);
    });
    settle();
    // Null when the top page is not the form, which the tests also use to see that it has closed.
    return qobject_cast<AddEditStudentScreen*>(router->topPage());
  }

  void saveOn(AddEditStudentScreen* page) {
    page->saveStudent();
    settle();
    // Objects given to `deleteLater` are deleted at once, so the page pointer must not be used
    // after this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  testing::FakeRouterWorld world;
  std::unique_ptr<AppRouter> router;
  QWidget* view = nullptr;
  // Empty until the form closes, then true after a save and false if it closed without a value.
  std::optional<bool> result;
};

TEST_F(AddEditStudentScreenRoadTest, AddsEditsAndReopensWhatWasSaved) {
  AddEditStudentScreen* add = push(u"/students/add"_s);
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->title(), u"إضافة طالب جديد"_s);
  add->nameField()->setText(u"نور"_s);
  add->priceField()->setText(u"200"_s);
  // Two times are added, and only the second is changed, to day 2 at 18:30 for 90 minutes. The
  // first keeps its defaults, which reopening shows as day 0.
  add->setup().addSchedule();
  add->setup().addSchedule();
  add->setup().updateSchedule(1, add->setup().state().schedules[1].copyWith(2, u"18:30:00"_s, 90));
  saveOn(add);
  EXPECT_EQ(result, std::optional(true));
  EXPECT_EQ(qobject_cast<AddEditStudentScreen*>(router->topPage()), nullptr);

  AddEditStudentScreen* grouped = push(u"/students/add?groupId=g1"_s);
  ASSERT_NE(grouped, nullptr);
  // Only the name is typed; payment type, price and currency have to come from the group named in
  // the location.
  grouped->nameField()->setText(u"سلمى"_s);
  saveOn(grouped);
  EXPECT_EQ(result, std::optional(true));
  // Joins four columns into one text, so a single comparison covers them.
  EXPECT_EQ(db().scalar("SELECT payment_type || ':' || session_price || ':' || currency || ':' || enrollment_type "
                        "FROM students WHERE name = 'سلمى'")
                ->toText(),
            u"monthly:300:USD:group"_s);
  // An empty `left_at` marks a membership that is still open.
  EXPECT_EQ(count("SELECT COUNT(*) FROM group_members m JOIN students s ON s.id = m.student_id "
                  "WHERE s.name = 'سلمى' AND m.group_id = 'g1' AND m.left_at IS NULL"),
            1);

  std::optional<Student> noor = stored(u"نور"_s);
  ASSERT_TRUE(noor);
  // Passing a student along with the same location turns the form from adding to editing, as its
  // title shows.
  AddEditStudentScreen* edit = push(u"/students/add"_s, *noor);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->title(), u"تعديل بيانات الطالب"_s);
  EXPECT_EQ(edit->studentCode(), noor->code.value_or(QString()));
  edit->nameField()->setText(u"نور الهدى"_s);
  saveOn(edit);
  EXPECT_EQ(result, std::optional(true));
  // Still two students: the edit changed the existing row and added none.
  EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 2);

  std::optional<Student> renamed = stored(u"نور الهدى"_s);
  ASSERT_TRUE(renamed);
  // Uses the student as read back from the database, so the fields show what was stored and not
  // what the earlier page held.
  AddEditStudentScreen* reopened = push(u"/students/add"_s, *renamed);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->nameField()->text(), u"نور الهدى"_s);
  EXPECT_EQ(reopened->priceField()->text(), u"200"_s);
  ASSERT_EQ(reopened->setup().state().schedules.size(), 2u);
  EXPECT_EQ(reopened->setup().state().schedules[0].dayOfWeek, 0);
  EXPECT_EQ(reopened->setup().state().schedules[1].dayOfWeek, 2);
  EXPECT_EQ(reopened->setup().state().schedules[1].durationMinutes, 90);
  // The coming weeks hold the lessons of both weekly times.
  const qint64 coming = db().scalar("SELECT COUNT(DISTINCT recurring_schedule_id) FROM sessions WHERE student_id = ? "
                                    "AND is_deleted = 0 AND status = 'scheduled' AND scheduled_at >= ?",
                                    {renamed->id, QDateTime::currentDateTime()})
                            ->toInt64();
  // The query counts distinct weekly times and not lessons, so the answer is 2 however many weeks
  // were filled in.
  EXPECT_EQ(coming, 2);
  // Leaves the form without saving, so the stored data stays as checked.
  router->pop();
  settle();
}

}  // namespace
}  // namespace quorvi
