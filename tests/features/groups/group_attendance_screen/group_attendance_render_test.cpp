// The attendance page rendered offscreen in Arabic and English, light and
// dark: a new draft, a saved lesson, editing, before the start, and a
// private lesson.
#include "group_attendance_screen_test_support.h"

#include "features/groups/presentation/widgets/attendance/group_attendance_content.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_student_card.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Writes pictures of the page and checks that rendering succeeds, not how the result looks; that
// is left to whoever opens the files. The first test stores rows for L1 and renders each shot,
// then deletes the rows so that the same lesson opens as a new draft. The second shows one card in
// its refused state. Language and theme are chosen before open(), so each page is built with them.
class GroupAttendanceScreenRenderTest : public testing::AttendanceScreenFixture {};

TEST_F(GroupAttendanceScreenRenderTest, TheAttendancePageLooksRight) {
  // Starts at 13:00, an hour ahead of the test clock, which is what the before_start shot needs.
  addLessonRow(u"L2"_s, testing::at(2024, 3, 10, 13, 0), u"g"_s, std::nullopt);
  addAttendance(u"L1"_s, u"s1"_s, false, u"attended"_s);
  addAttendance(u"L1"_s, u"s2"_s, false, u"late"_s);
  addAttendance(u"L1"_s, u"s3"_s, false, u"absent"_s);
  // Runs after the insert, as an UPDATE needs the row to exist. It fills one card with a score of
  // 8 out of 10, a rating, homework and a note, while the other two stay bare.
  c().execute("UPDATE group_session_attendance SET recitation_score = 8, recitation_max_score = 10, "
              "performance_score = 5, is_homework_done = 1, notes = 'Tajweed to review' WHERE student_id = 's1'");
  struct Shot {
    const char* name;
    QString session;
    bool group;
    bool edit;
  };
  // The first two shots share the stored rows and differ by startEditing() alone. P1 gets no rows
  // in this test, so it opens as a draft.
  const Shot shots[] = {{"saved", u"L1"_s, true, false},
                        {"editing", u"L1"_s, true, true},
                        {"before_start", u"L2"_s, true, false},
                        {"private_new_draft", u"P1"_s, false, false}};
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      testing::useGroupsLanguage(lang, dark);
      for (const Shot& shot : shots) {
        GroupAttendanceScreen& page = open(shot.session, shot.group ? std::optional<QString>(u"g"_s) : std::nullopt);
        if (shot.edit) page.editor().startEditing();
        // Shot, language and theme are all part of the name, so the 4 x 2 x 2 = 16 pictures don't
        // overwrite each other.
        const QString file = testing::screenshotPath(QStringLiteral("group_attendance_%1_%2_%3.png")
                                                         .arg(QLatin1String(shot.name), QLatin1String(lang),
                                                              dark ? u"dark"_s : u"light"_s));
        ASSERT_TRUE(testing::renderToPng(page, file, QSize(900, 1300))) << file.toStdString();
      }
    }
  }
  // While its rows exist, L1 opens as saved. Without them it opens as a new draft.
  c().execute("DELETE FROM group_session_attendance");
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      testing::useGroupsLanguage(lang, dark);
      GroupAttendanceScreen& page = open(u"L1"_s);
      // One unsaved late mark, so the picture has a changed card next to untouched ones.
      page.editor().updateEntry(findAttendanceEntry(page.editor().state().draft, u"s2"_s)->copyWith({.status = GroupAttendanceStatus::late}));
      const QString file = testing::screenshotPath(
          QStringLiteral("group_attendance_new_draft_%1_%2.png").arg(QLatin1String(lang), dark ? u"dark"_s : u"light"_s));
      ASSERT_TRUE(testing::renderToPng(page, file, QSize(900, 1300)));
    }
  }
  testing::useGroupsLanguage("en");
}

// A card whose last change the editor did not take says so under its status.
TEST_F(GroupAttendanceScreenRenderTest, ACardWithAChangeNotTakenLooksRight) {
  for (const char* lang : {"ar", "en"}) {
    testing::useGroupsLanguage(lang);
    GroupAttendanceScreen& page = open(u"L1"_s);
    // Narrows the list to the card that is about to change, so it is in view in the picture.
    page.editor().search(u"Ali"_s);
    GroupAttendanceStudentCard* card = page.content()->cardOf(u"s1"_s);
    ASSERT_NE(card, nullptr);
    // Puts the card into this state directly; no edit is sent to the editor, and the draft stays
    // as loaded.
    card->refuseChange(std::nullopt);
    const QString file = testing::screenshotPath(QStringLiteral("group_attendance_change_refused_%1.png").arg(QLatin1String(lang)));
    ASSERT_TRUE(testing::renderToPng(page, file, QSize(900, 1300))) << file.toStdString();
  }
  testing::useGroupsLanguage("en");
}

}  // namespace
}  // namespace quorvi
