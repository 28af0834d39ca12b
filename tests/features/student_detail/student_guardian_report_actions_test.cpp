// The student page's two report actions: the guardian tab's card (asks the
// report type, then sends or shares) and the buttons under the month card.
#include "features/student_detail/presentation/widgets/guardian/student_guardian_report_actions.h"

#include "core/di/async_support.h"
#include "core/widgets/cards/styled_text.h"
#include "features/student_detail/presentation/widgets/guardian/student_guardian_tab_content.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_action_tile.h"
#include "features/student_detail/presentation/widgets/student_contact_actions.h"
#include "features/student_detail/presentation/widgets/student_detail_info_card.h"

#include "guardian_test_support.h"

#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

using T = ParentReportPeriodType;

// One recorded send or share. The default comparison lets a test compare whole lists of calls,
// which checks order and number as well as content. An empty group means the student is in none.
struct ReportCall {
  QString what;
  QString studentId;
  std::optional<QString> group;
  T type;
  friend bool operator==(const ReportCall&, const ReportCall&) = default;
};

StudentGroup group(const QString& id) {
  StudentGroup g;
  g.id = id;
  g.name = id;
  return g;
}

class StudentGuardianReportActionsTest : public testing::GuardianFixture {
protected:
  StudentGuardianReportActions::Services services() {
    StudentGuardianReportActions::Services s;
    s.loadSettings = [this]() -> Result<ParentReportSettings> {
      if (settingsFailure) return std::unexpected(DatabaseFailure(u"disk I/O error"_s));
      ParentReportSettings settings;
      settings.lastReportPeriodType = lastType;
      return settings;
    };
    s.pickPeriod = [this](QWidget*, T initial) {
      // Keeps the type that was preselected in the picker, which shows how the stored setting was
      // used.
      initials.push_back(initial);
      // The future is already complete. An empty value plays the part of a picker closed without a
      // choice.
      return readyFuture(picked);
    };
    s.openFastSend = [this](QWidget*, const Student& st, const std::optional<QString>& g, T type) {
      calls.push_back({u"send"_s, st.id, g, type});
      return readyFuture();
    };
    s.sharePdf = [this](QWidget*, T type, const Student& st, const std::optional<QString>& g) {
      calls.push_back({u"pdf"_s, st.id, g, type});
      return readyFuture();
    };
    return s;
  }

  std::optional<T> lastType;
  bool settingsFailure = false;
  // The answer the picker gives next; empty means dismissed.
  std::optional<T> picked;
  std::vector<T> initials;
  std::vector<ReportCall> calls;
};

TEST_F(StudentGuardianReportActionsTest, AsksTheTypeThenSendsOrSharesInTheFirstGroup) {
  uikit::useTheme(true, false);
  struct Case {
    const char* what;
    QList<StudentGroup> groups;
    std::optional<T> stored;
    bool settingsFail;
    std::optional<T> chosen;
    T initial;
    std::optional<QString> group;
  };
  // The first group is the first in the given order, so g2 wins over g1. Unreadable settings do
  // not block the report: the stored week is lost, the picker starts at today, and the send still
  // goes out. A dismissed picker was asked but leads to no call.
  const Case cases[] = {
      {"no group, nothing stored", {}, std::nullopt, false, T::thisWeek, T::today, std::nullopt},
      {"first of two groups, last monthly", {group(u"g2"_s), group(u"g1"_s)}, T::thisMonth, false, T::thisMonth,
       T::thisMonth, u"g2"_s},
      {"settings unreadable", {group(u"g1"_s)}, T::thisWeek, true, T::today, T::today, u"g1"_s},
      {"picker dismissed", {group(u"g1"_s)}, std::nullopt, false, std::nullopt, T::today, u"g1"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lastType = c.stored;
    settingsFailure = c.settingsFail;
    picked = c.chosen;
    initials.clear();
    calls.clear();
    // Both tiles stay on without a parent phone.
    auto* card = place(new StudentGuardianReportActions(testing::guardianStudent(), c.groups, services()));
    EXPECT_EQ(card->sendReportTile()->titleText()->text(), u"Send report"_s);
    EXPECT_EQ(card->pdfTile()->titleText()->text(), u"PDF"_s);
    card->sendReportTile()->activate();
    card->pdfTile()->activate();
    // The actions run through futures, so their records are read after the pending work has been
    // handled.
    settle();
    // Two entries, one for each tile: the type is asked again for the PDF and not remembered from
    // the send.
    EXPECT_EQ(initials, (std::vector<T>{c.initial, c.initial}));
    std::vector<ReportCall> expected;
    if (c.chosen) {
      expected = {{u"send"_s, u"s1"_s, c.group, *c.chosen}, {u"pdf"_s, u"s1"_s, c.group, *c.chosen}};
    }
    EXPECT_EQ(calls, expected);
    delete card;
  }
}

TEST_F(StudentGuardianReportActionsTest, StandsBetweenTheParentCardAndThePortalCard) {
  StudentGuardianTabContent::Dependencies deps;
  // The report services are the one dependency filled in, and they are enough for what this test
  // activates.
  deps.reports = services();
  auto* tab = place(new StudentGuardianTabContent(std::move(deps)));
  tab->setData(testing::guardianStudent(), QColor(0x1565C0), {group(u"g1"_s)});
  settle();
  ASSERT_NE(tab->reportActions(), nullptr);
  // geometry() is relative to the parent widget, so these comparisons mean something as long as
  // the three cards share one parent. The layout must have run first, hence the settle above.
  EXPECT_LT(tab->parentInfoCard()->geometry().bottom(), tab->reportActions()->geometry().top());
  EXPECT_LT(tab->reportActions()->geometry().bottom(), tab->portalCard()->geometry().top());
  // The page's new data reaches the card: a later send uses the new group.
  picked = T::thisWeek;
  tab->setData(testing::guardianStudent(), QColor(0x1565C0), {group(u"g7"_s)});
  // The card is fetched again after setData instead of being kept from before, so the test holds
  // whether the tab updates it or builds a new one.
  tab->reportActions()->sendReportTile()->activate();
  settle();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].group, u"g7"_s);
}

TEST_F(StudentGuardianReportActionsTest, Screenshots) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      // Empty dependencies are enough here because the tiles are drawn and not activated.
      StudentGuardianTabContent::Dependencies deps;
      auto* tab = place(new StudentGuardianTabContent(std::move(deps)));
      Student s = testing::guardianStudent();
      s.parentName = english ? u"Adel Mostafa"_s : u"عادل مصطفى"_s;
      s.parentPhone = u"01012345678"_s;
      tab->setData(s, QColor(0x1565C0), {});
      window->resize(420, 760);
      settle();
      ASSERT_TRUE(testing::renderToPng(*window, testing::guardianShot(u"guardian_tab_reports"_s, english, dark)));
      delete tab;
    }
  }
}

class StudentContactActionsTest : public uikit::UiKitTest {};

TEST_F(StudentContactActionsTest, BothButtonsSendTheStudentsReport) {
  uikit::useTheme(true, false);
  Student s = testing::guardianStudent();
  auto* card = place(new StudentDetailInfoCard(s, u"G1"_s, {}, StudentFinanceIndicator{}));
  std::vector<QString> sent;
  // The sender receives the card and the student and nothing that tells which button was pressed.
  // Both buttons therefore lead to the same call, which is why the test expects the same id twice.
  card->setReportSender([&](QWidget* context, const Student& st) {
    EXPECT_EQ(context, card);
    sent.push_back(st.id);
  });
  StudentContactActions* actions = card->contactActions();
  ASSERT_NE(actions, nullptr);
  EXPECT_EQ(actions->whatsAppButton()->label(), u"WhatsApp report"_s);
  EXPECT_EQ(actions->telegramButton()->label(), u"Telegram report"_s);
  EXPECT_EQ(actions->whatsAppButton()->colour(), QColor(0xFF25D366));
  EXPECT_EQ(actions->telegramButton()->colour(), QColor(0xFF229ED9));
  EXPECT_EQ(actions->whatsAppButton()->width(), actions->telegramButton()->width());
  // Real mouse clicks are sent, so the buttons must be enabled and react to input, not merely
  // exist.
  QTest::mouseClick(actions->whatsAppButton(), Qt::LeftButton);
  QTest::mouseClick(actions->telegramButton(), Qt::LeftButton);
  EXPECT_EQ(sent, (std::vector<QString>{u"s1"_s, u"s1"_s}));
  // A language switch rebuilds the card, buttons included.
  uikit::useTheme(false, false);
  // The earlier pointer belongs to the buttons from before the rebuild and must not be used any
  // more, so it is fetched again.
  actions = card->contactActions();
  EXPECT_EQ(actions->whatsAppButton()->label(), u"تقرير واتساب"_s);
  EXPECT_EQ(actions->telegramButton()->label(), u"تقرير تيليجرام"_s);
}

}  // namespace
}  // namespace quorvi
