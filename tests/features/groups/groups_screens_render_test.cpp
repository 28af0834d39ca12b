// Renders the groups screens in both languages and both themes, to look at.

#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "features/groups/presentation/pages/groups_screen.h"
#include "features/groups/presentation/widgets/group_schedules_list.h"
#include "features/groups/presentation/widgets/group_search_filter.h"
#include "features/groups/presentation/widgets/groups_list.h"

#include "groups_screen_test_support.h"
#include "running_animations.h"

#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::groupOf;

// Builds the picture's path, for example groups_cards_ar_dark.png for "cards", "ar" and true.
QString groupsShot(const QString& what, const char* lang, bool dark) {
  return testing::screenshotPath(QStringLiteral("groups_%1_%2_%3.png")
                                     .arg(what, QLatin1String(lang), dark ? QStringLiteral("dark") : QStringLiteral("light")));
}

// Four groups chosen to differ in what a card shows: a long name, each of the three group types
// used here, a missing grade, an empty group, and different prices and billing. Only the names
// follow the language; the grades are the same Arabic text in both.
std::vector<StudentGroup> sampleGroups(bool arabic) {
  auto g = [&](const char* id, const char* ar, const char* en, const char* type, const char* grade, int students) {
    // A null grade becomes an absent value and not an empty text; the third group uses this.
    StudentGroup s = groupOf(QString::fromLatin1(id), QString::fromUtf8(arabic ? ar : en), QString::fromLatin1(type),
                             grade ? std::optional<QString>(QString::fromUtf8(grade)) : std::nullopt, students);
    return s;
  };
  std::vector<StudentGroup> out{
      g("g1", "رياضيات الصف الثالث الإعدادي - مجموعة السبت", "Maths Grade 9 - Saturday group with a long name",
        "center", "الصف الثالث الإعدادي", 24),
      g("g2", "فيزياء أونلاين", "Physics online", "online", "الصف الأول الثانوي", 12),
      g("g3", "كيمياء برايفت", "Chemistry private", "private_group", nullptr, 3),
      g("g4", "أحياء", "Biology", "center", "الصف الثالث الإعدادي", 0),
  };
  // The colours cover the forms a card must cope with: eight digits, six digits, none on the third
  // group, and "zz", which is no colour and falls back to the theme's primary.
  out[0].color = QStringLiteral("ff254f9d");
  out[0].sessionPrice = 150;
  out[0].whatsappGroupLink = QStringLiteral("https://chat.whatsapp.com/AbCdEfGhIjKlMnOpQrStUv");
  out[1].color = QStringLiteral("e91e63");
  out[1].paymentType = QStringLiteral("specific_sessions");
  out[1].sessionsPerBillingCycle = 8;
  out[1].sessionPrice = 1200;
  out[2].paymentType = QStringLiteral("per_session");
  out[2].sessionPrice = 300;
  out[3].color = QStringLiteral("zz");
  out[3].sessionPrice = 2500;
  return out;
}

// Draws each form four times, for two languages and two themes. The assertions only tell that a
// picture was written and that the steps towards it succeeded; how it looks is judged by eye.
TEST(GroupsScreenRenderTest, EveryFormInBothLanguagesAndThemes) {
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      testing::useGroupsLanguage(lang, dark);
      const bool arabic = QString::fromLatin1(lang) == u"ar";
      {
        // Each block builds its own harness and then the screen, so the screen is destroyed before
        // the cubit it refers to, and nothing drawn for one form reaches the next.
        testing::GroupsScreenHarness env(sampleGroups(arabic));
        GroupsScreen screen(*env.cubit, {});
        ASSERT_TRUE(testing::renderToPng(screen, groupsShot(QStringLiteral("cards"), lang, dark), QSize(1100, 1000)));
        ASSERT_TRUE(testing::renderToPng(screen, groupsShot(QStringLiteral("narrow"), lang, dark), QSize(600, 900)));
        // The picture before was 600 wide, so the wide size is set again and laid out before a
        // card's actions are opened.
        screen.resize(1100, 1000);
        testing::processEvents();
        ASSERT_NE(screen.list()->openActions(1), nullptr);
        // A picture taken during the slide would show the actions half open and differ from run to
        // run.
        ASSERT_TRUE(testing::waitForAnimationsToEnd(screen)) << "the card's actions slide open";
        ASSERT_TRUE(testing::renderToPng(screen, groupsShot(QStringLiteral("swipe"), lang, dark), QSize(1100, 1000)));
        screen.list()->closeActions();
        // The two filters work together: g2 is the one group that is online and in that grade. The
        // grade is given in Arabic in both languages because the samples keep it so.
        env.cubit->filterByType(QStringLiteral("online"));
        env.cubit->filterByGrade(QString::fromUtf8(arabic ? "الصف الأول الثانوي" : "الصف الأول الثانوي"));
        ASSERT_TRUE(testing::renderToPng(screen, groupsShot(QStringLiteral("filtered"), lang, dark), QSize(1100, 800)));
        // Built over the same cubit, so the sheet opens with both filters already chosen.
        GroupFilterSheet sheet(*env.cubit);
        ASSERT_TRUE(testing::renderToPng(sheet, groupsShot(QStringLiteral("filter_sheet"), lang, dark), QSize(460, 640)));
        // No name contains this text, so the page changes to its no-match form while the filters
        // stay set.
        env.cubit->search(QStringLiteral("zzz"));
        ASSERT_TRUE(testing::renderToPng(screen, groupsShot(QStringLiteral("no_match"), lang, dark), QSize(1100, 800)));
      }
      {
        GroupSchedulesList::Dependencies deps;
        // Stands in for the stored schedules. The start times are one with seconds, one without
        // and one that is no time at all, and the lengths grow by half an hour: 60, 90 and 120
        // minutes.
        deps.read = [](const QString&) {
          std::vector<RecurringScheduleData> rows(3);
          const int days[] = {0, 3, 6};
          const char* starts[] = {"17:30:00", "09:05", "abc"};
          for (int i = 0; i < 3; ++i) {
            rows[size_t(i)].id = QStringLiteral("s%1").arg(i);
            rows[size_t(i)].dayOfWeek = days[i];
            rows[size_t(i)].startTime = QString::fromLatin1(starts[i]);
            rows[size_t(i)].durationMinutes = 60 + 30 * i;
          }
          return rows;
        };
        GroupSchedulesList list(QStringLiteral("g1"), {}, deps);
        testing::processEvents();
        ASSERT_TRUE(testing::renderToPng(list, groupsShot(QStringLiteral("schedules"), lang, dark), QSize(520, 270)));
        // The same list with no rows, which draws its empty form.
        deps.read = [](const QString&) { return std::vector<RecurringScheduleData>{}; };
        GroupSchedulesList none(QStringLiteral("g1"), {}, deps);
        testing::processEvents();
        ASSERT_TRUE(
            testing::renderToPng(none, groupsShot(QStringLiteral("schedules_empty"), lang, dark), QSize(520, 180)));
      }
      {
        // A harness without groups still loads, so this is the page of a teacher who has none and
        // not a loading page.
        testing::GroupsScreenHarness env;
        GroupsScreen screen(*env.cubit, {});
        ASSERT_TRUE(testing::renderToPng(screen, groupsShot(QStringLiteral("empty"), lang, dark), QSize(1100, 800)));
      }
    }
  }
}

}  // namespace
}  // namespace quorvi
