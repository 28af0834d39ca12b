// Renders the follow-up page (group and private lessons), the follow-up home
// in both modes and a group's panel, in Arabic and English, to look at.
#include "core/bloc/closing_holder.h"
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/daily_followup/daily_followup_wiring.h"
#include "features/daily_followup/data/daily_follow_up_home_service.h"
#include "features/daily_followup/presentation/bloc/daily_follow_up_home_cubit.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_group_session_panel.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_home_page.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_page.h"

#include "daily_follow_up_screen_fixture.h"
#include "test_support.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

class DailyFollowUpScreensRenderTest : public FollowUpScreenFixture {
protected:
  // Locale, layout direction and theme are shared by the whole process, so Arabic, right to left,
  // is put back for the tests that follow, whichever language the last picture used.
  void TearDown() override {
    localeNotifier().setValue(QLocale(u"ar"_s));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), false));
    FollowUpScreenFixture::TearDown();
  }
  // The locale is set before the theme, which is chosen from it. The direction is set by hand, so
  // the pictures don't depend on anything that listens to the locale.
  static void useLanguage(const char* lang) {
    localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
    QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), false));
  }
  // Lesson L1's page in Arabic gives "daily_followup_page_L1_ar.png", so no language overwrites
  // the other's picture.
  static QString shot(const QString& what, const char* lang) {
    return screenshotPath(u"daily_followup_"_s + what + u'_' + QString::fromLatin1(lang) + u".png"_s);
  }
};

TEST_F(DailyFollowUpScreensRenderTest, ThePagesHomeAndPanelInBothLanguages) {
  // Fonts come before any page is built, so text is measured and drawn with them. Motion is
  // reduced to keep a still from catching an animation halfway.
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  rename("s1", u"علي حسن"_s);
  rename("s2", u"Badr Khalil Mahmoud Abd El Rahman"_s);
  // These become s4 to s7, which makes a group of seven with mixed Arabic and Latin names. The
  // long name of s2 shows how a row copes with little room.
  addGroupStudents({u"Dana"_s, u"إيمان"_s, u"Fady"_s, u"Gamal"_s});
  // The records differ on purpose: s2 is late, s4 absent and s5 excused, while s3, s6 and s7 have
  // none, so recorded and unrecorded rows stand side by side.
  addAttendance(u"L1"_s, u"s1"_s);
  addAttendance(u"L1"_s, u"s2"_s, false, u"late"_s);
  addAttendance(u"L1"_s, u"s4"_s, false, u"absent"_s);
  addAttendance(u"L1"_s, u"s5"_s, false, u"excused"_s);
  setParentPhone("s1", u"010 1234 5678"_s);
  // Yesterday's lesson has a record for all seven students, which sets it apart from today's half
  // recorded one in the home and the panel.
  addLesson({.id = u"L-1"_s, .when = QDateTime(today.addDays(-1), QTime(17, 0)), .group = u"gA"_s});
  for (const char* s : {"s1", "s2", "s3", "s4", "s5", "s6", "s7"}) addAttendance(u"L-1"_s, QString::fromLatin1(s));
  addLesson({.id = u"P-3"_s, .when = QDateTime(today.addDays(-3), QTime(9, 5)), .student = u"s3"_s,
             .status = u"attended"_s});
  for (const char* lang : {"ar", "en"}) {
    useLanguage(lang);
    for (const char* session : {"L1", "P1"}) {
      // Built anew for each language and lesson, after the language is set, so nothing is left
      // over from the turn before.
      DailyFollowUpPage page(QString::fromLatin1(session), closingHolder(makeCubit()), viewDeps(), [] {});
      ASSERT_TRUE(renderToPng(page, shot(u"page_"_s + QString::fromLatin1(session), lang), QSize(760, 900)));
    }
    for (bool byDate : {false, true}) {
      DailyFollowUpHomeView::Dependencies deps{
          .makeCubit = [this] {
            return std::make_unique<DailyFollowUpHomeCubit>(
                dailyFollowUpHomeReads(std::make_shared<DailyFollowUpHomeService>(*db)));
          },
          .push = [](const QString&) {}};
      DailyFollowUpHomePage home(std::nullopt, std::nullopt, std::move(deps), [] {});
      // Moves the home from its recent lessons to browsing by date before the picture is taken.
      if (byDate) home.view()->cubit()->browseOlder();
      ASSERT_TRUE(renderToPng(home, shot(byDate ? u"home_bydate"_s : u"home_recent"_s, lang), QSize(800, 900)));
    }
    DailyFollowUpGroupSessionPanel::Dependencies deps;
    // Reads through a service made for the one call over the fixture's database, so the panel sees
    // the same lessons as the home.
    deps.loadSessions = [this](const QString& g) { return DailyFollowUpHomeService(*db).loadRecentSessions(g, 30); };
    deps.makeCubit = [this] { return makeCubit(); };
    deps.session = viewDeps();
    DailyFollowUpGroupSessionPanel panel(u"gA"_s, std::move(deps));
    ASSERT_TRUE(renderToPng(panel, shot(u"panel"_s, lang), QSize(760, 900)));
  }
}

}  // namespace
}  // namespace quorvi::testing
