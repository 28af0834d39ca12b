// The agenda tab's hero line: the day's date, then its three counts.
#include "features/schedule/presentation/widgets/agenda_tab/agenda_tab_view.h"

#include "features/sessions/presentation/bloc/sessions_bloc.h"

#include "schedule_screens_test_support.h"

#include <QTest>

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;

class AgendaTabViewTest : public ScheduleScreensFixture {
protected:
  /// `count` lessons on the day, hourly from 08:00, the first statuses from
  /// `statuses` and the rest "scheduled".
  [[nodiscard]] std::vector<Session> day(int count, const QStringList& statuses) const {
    std::vector<Session> out;
    for (int i = 0; i < count; ++i)
      out.push_back(agendaLesson(u"l%1"_s.arg(i), at(2026, 3, 18, 8 + i, 0), 45,
                                 i < statuses.size() ? statuses[i] : u"scheduled"_s));
    return out;
  }

  const QDateTime now = at(2026, 3, 18, 7, 0);
};

// The counts are written in plain digits in Arabic too, beside a date in
// Eastern digits, and joined by the same middle dots in both languages.
TEST_F(AgendaTabViewTest, TheHeroLineWritesTheCountsInPlainDigits) {
  const QStringList tenRecordedOneCancelled = {u"attended"_s, u"attended"_s, u"absent"_s,    u"excused"_s,
                                               u"attended"_s, u"absent"_s,   u"excused"_s,   u"attended"_s,
                                               u"attended"_s, u"absent"_s,   u"cancelled"_s};
  const struct {
    const char* lang;
    int lessons;
    QStringList statuses;
    QString line;
  } cases[] = {
      {"ar", 1, {}, u"الأربعاء، ١٨ مارس  ·  1 حصة  ·  0 اتسجلت  ·  1 لسه"_s},
      {"ar", 12, tenRecordedOneCancelled, u"الأربعاء، ١٨ مارس  ·  12 حصة  ·  10 اتسجلت  ·  1 لسه"_s},
      {"en", 1, {}, u"Wednesday, March 18  ·  1 sessions  ·  0 recorded  ·  1 to go"_s},
      {"en", 12, tenRecordedOneCancelled, u"Wednesday, March 18  ·  12 sessions  ·  10 recorded  ·  1 to go"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.lessons));
    useScheduleLanguage(c.lang);
    lessons->lessons = day(c.lessons, c.statuses);
    loadAll();
    const std::unique_ptr<SessionsBloc> sessions = makeSessionsBloc();
    AgendaTabView view(*sessions, *students, *groups, {});
    view.setClock([this] { return now; });
    view.setSelection(now, std::nullopt);
    sessions->add(LoadSessionsByDate{now});
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<SessionsLoaded>(sessions->state()); }, 5000));
    EXPECT_EQ(view.heroSubtitle(), c.line);
  }
}

}  // namespace
}  // namespace quorvi::testing
