// Renders the group sessions screen and the quick attendance sheet in both
// languages and both themes, to look at.
#include "features/groups/presentation/bloc/group_sessions_cubit.h"
#include "features/groups/presentation/pages/group_sessions_screen.h"
#include "features/groups/presentation/widgets/group_quick_attendance/group_quick_attendance_bottom_sheet.h"

#include "core/widgets/dialogs/app_bottom_sheet.h"

#include "features/groups/group_quick_attendance_services.h"

#include "group_sessions_screen_test_support.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::at;

// Seeds one month with lessons in differing states, then builds the real screen and sheet once for
// each pairing of two languages and two themes. Each pass loads the month, opens the sheet,
// searches, picks a student and saves three pictures, twelve in total. The account rows are shared
// by the passes, while host, state holder and screen are made anew. The few expectations confirm
// that the intended state is on show before it is captured.
class GroupSessionsRenderTest : public testing::QuickAttendanceAccountFixture {
protected:
  void SetUp() override {
    QuickAttendanceAccountFixture::SetUp();
    // The name searched for later occurs in s1 and s3 but not in s2, which is what makes two
    // results the right count.
    c().execute("UPDATE students SET name = 'علي حسن', code = 'ST-0101' WHERE id = 's1'");
    c().execute("UPDATE students SET name = 'بدر سامي' WHERE id = 's2'");
    c().execute("UPDATE students SET name = 'كامل علي', code = 'ST-0103' WHERE id = 's3'");
    addLessonRow(u"past"_s, at(2024, 3, 3, 10, 0), u"g"_s, std::nullopt, u"attended"_s);
    addAttendance(u"past"_s, u"s1"_s);
    addAttendance(u"past"_s, u"s2"_s, false, u"absent"_s);
    addLessonRow(u"live"_s, at(2024, 3, 10, 11, 30), u"g"_s, std::nullopt);
    addLessonRow(u"later"_s, at(2024, 3, 10, 15, 0), u"g"_s, std::nullopt);
    addLessonRow(u"moved"_s, at(2024, 3, 5, 10, 0), u"g"_s, std::nullopt, u"postponed"_s);
    addLessonRow(u"makeup"_s, at(2024, 3, 12, 10, 0), u"g"_s, std::nullopt);
    // Links the make-up to the postponed lesson, so the month holds a postponed lesson that has a
    // replacement.
    c().execute("UPDATE sessions SET session_type = 'makeup', origin_session_id = 'moved' WHERE id = 'makeup'");
    addLessonRow(u"off"_s, at(2024, 3, 17, 10, 0), u"g"_s, std::nullopt, u"cancelled"_s);
  }

  // The screen gets its students through a callback, so this list repeats by hand the names
  // written to the database in SetUp; change both together.
  std::vector<Student> students() {
    std::vector<Student> out;
    // A braced list needs one element type, hence the spelled-out empty optional for the student
    // without a code.
    for (const auto& [id, name, code] : {std::tuple{u"s1"_s, u"علي حسن"_s, std::optional<QString>(u"ST-0101"_s)},
                                         std::tuple{u"s2"_s, u"بدر سامي"_s, std::optional<QString>()},
                                         std::tuple{u"s3"_s, u"كامل علي"_s, std::optional<QString>(u"ST-0103"_s)}}) {
      Student s;
      s.id = id;
      s.name = name;
      s.code = code;
      out.push_back(s);
    }
    return out;
  }
};

TEST_F(GroupSessionsRenderTest, ScreenAndQuickSheetInBothLanguagesAndThemes) {
  // The latest started lesson is the one running now.
  addAttendance(u"live"_s, u"s1"_s);
  for (const char* lang : {"ar", "en"}) {
    for (const bool dark : {false, true}) {
      // Comes before the widgets are built, so they are laid out in the right direction and
      // colours from the start.
      testing::useGroupSessionsLanguage(lang, dark);
      std::unique_ptr<QWidget> host(testing::groupSessionsHost({760, 1100}));
      // The materialising step is answered at once with 0 and adds nothing, so the month shows
      // just the seeded rows.
      auto cubit = std::make_shared<GroupSessionsCubit>(GroupSessionsCubit::Dependencies{
          .sessions = &sessions(),
          .attendance = &c().dao<GroupSessionAttendanceDao>(),
          .ensureMaterialized = [](const QString&, const QDateTime&,
                                   const QDateTime&) { return QtFuture::makeReadyFuture(0); },
          .clock = clock.fn()});
      GroupSessionsScreen::Dependencies deps;
      deps.cubit = cubit;
      deps.back = [] {};
      deps.clock = clock.fn();
      deps.quickAttendance = [this] {
        GroupQuickAttendanceSheetServices s = groupQuickAttendanceServicesOver(writer);
        // The sheet must share the fixture's clock; with the real time, the lessons of March 2024
        // would all count as started.
        s.now = clock.fn();
        return s;
      };
      deps.groupStudents = [this](const QString&) { return students(); };
      StudentGroup group;
      group.id = u"g"_s;
      group.name = u"Group g"_s;
      // The host is the parent and owns the screen, so resetting the host below deletes it.
      auto* screen = new GroupSessionsScreen(group, std::move(deps), host.get());
      screen->resize(host->size());
      screen->show();
      cubit->loadSessions(u"g"_s);
      testing::processEvents();
      ASSERT_NE(screen->content(), nullptr);
      EXPECT_TRUE(testing::renderToPng(*host, testing::groupSessionsShot(u"month"_s, lang, dark)));

      AppBottomSheet* sheet = screen->openQuickAttendance();
      ASSERT_NE(sheet, nullptr);
      auto* view = qobject_cast<GroupQuickAttendanceBottomSheetView*>(sheet->content());
      view->searchField()->lineEdit()->setText(u"علي"_s);
      // Setting the text puts it into the picture; this direct call runs the search itself.
      view->onSearchChanged(u"علي"_s);
      testing::processEvents();
      EXPECT_EQ(view->searchResults().size(), 2u);
      EXPECT_TRUE(testing::renderToPng(*host, testing::groupSessionsShot(u"quick_searching"_s, lang, dark)));
      view->selectStudent(students()[0]);
      testing::processEvents();
      // The status comes from the row added to "live" before the loops, because that lesson is the
      // latest one started.
      EXPECT_EQ(view->earlierStatus(), std::optional<QString>(u"attended"_s));
      EXPECT_TRUE(testing::renderToPng(*host, testing::groupSessionsShot(u"quick_earlier"_s, lang, dark)));
      sheet->dismiss();
      testing::processEvents();
      host.reset();
      testing::processEvents();
      // Carries out pending deleteLater calls now, so no widget of this pass is left when the next
      // one changes language and theme.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

}  // namespace
}  // namespace quorvi
