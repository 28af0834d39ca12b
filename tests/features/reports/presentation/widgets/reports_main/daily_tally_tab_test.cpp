// The daily tally tab: its load generations, the finance change feed, a
// failure per section, and what a reader sees.
#include "features/reports/presentation/widgets/reports_main/daily_tally_tab.h"

#include "core/database/services/finance_revision_service.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/reports/presentation/widgets/common/report_empty_state.h"
#include "features/reports/presentation/widgets/common/report_list_row.h"
#include "features/reports/presentation/widgets/common/report_metric_card.h"
#include "features/reports/presentation/widgets/reports_main/reports_main_widgets.h"

#include "../../../../../core/widgets/motion/ui_kit_test_support.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// The tab's reads held open, so a test decides when and in which order each
// one answers, as the database worker would.
struct HeldReads {
  // Requests are kept in the order they were made, with the day asked for and the callback. Index
  // 0 is therefore the first load, index 1 the next, in both lists.
  std::vector<std::pair<QDateTime, DailyTallyReads::Done<DailyPaymentsRead>>> payments;
  std::vector<std::pair<QDateTime, DailyTallyReads::Done<DailyAttendanceTally>>> attendance;

  // Both lambdas point back at this object, so it must stay in place and outlive any tab that uses
  // the reads.
  DailyTallyReads reads() {
    return {.payments = [this](const QDateTime& day, auto done) { payments.emplace_back(day, std::move(done)); },
            .attendance = [this](const QDateTime& day, auto done) { attendance.emplace_back(day, std::move(done)); }};
  }
  // The callback stays in the list after being called, so indices do not shift. at() throws when a
  // test answers a load that was never requested.
  void answerPayments(size_t i, Result<DailyPaymentsRead> r) { payments.at(i).second(std::move(r)); }
  void answerAttendance(size_t i, Result<DailyAttendanceTally> r) { attendance.at(i).second(std::move(r)); }
};

// Builds a day that is consistent for one payment: with gross 1500 and reversed 500, the cash
// total and the single entry both carry 1000, and the entry is marked reversed. A larger count
// raises the counters but still yields one entry, so tests of long lists fill in their own.
DailyPaymentsRead paymentsOf(qint64 gross, qint64 reversed = 0, int count = 1) {
  DailyPaymentsRead read;
  DailyPaymentsTally& t = read.tally;
  t.paymentCount = count;
  t.payerCount = count;
  t.grossTotal = gross;
  t.reversedTotal = reversed;
  // A count of zero leaves both lists empty, which is what a day without payments looks like.
  if (count > 0) {
    t.methodTotals = {{std::optional<QString>(u"cash"_s), count, gross - reversed}};
    t.entries = {{u"Salma"_s, QDateTime(QDate(2025, 3, 7), QTime(10, 30)), u"cash"_s, gross - reversed, reversed > 0}};
  }
  return read;
}

// The sessions all count as recorded, and five students attended regardless of the arguments.
// Absentees are added to match the absent count, without a group and not excused; tests change
// single rows afterwards.
DailyAttendanceTally lessonsOf(int total, int absent = 0, int late = 0) {
  DailyAttendanceTally t;
  t.totalSessions = total;
  t.recordedSessions = total;
  t.attended = 5;
  t.absent = absent;
  t.late = late;
  for (int i = 0; i < absent; ++i) {
    t.absentees.push_back({u"Omar"_s, std::nullopt, QDateTime(QDate(2025, 3, 7), QTime(16, 0)), false});
  }
  return t;
}

// A ready-made database error; tests wrap it in std::unexpected to make a read fail.
Failure failure() { return Failure(FailureKind::Database, u"disk I/O error"_s); }

// Opens the tab on held reads and records what it tells its owner. Answers are given by hand, so a
// test can stop between two of them and check the state in the middle.
class DailyTallyTabTest : public uikit::UiKitTest {
protected:
  // English and light mode are set first, because the tests compare literal English texts.
  DailyTallyTab* open(QDate day = QDate(2025, 3, 7)) {
    uikit::useTheme(true, false);
    auto* tab = place(new DailyTallyTab(
        day, u"EGP"_s,
        [this](const DailyPaymentsTally* t) { paymentCalls.push_back(t ? std::optional<qint64>(t->grossTotal) : std::nullopt); },
        [this](const DailyAttendanceTally* t) {
          // A null tally is recorded as an empty optional, which keeps "no usable tally" apart
          // from a tally with zero sessions. The number is copied at once, so the pointer is not
          // kept.
          attendanceCalls.push_back(t ? std::optional<int>(t->totalSessions) : std::nullopt);
        },
        {held.reads(), &revisions}));
    return tab;
  }
  // Gathers what a reader can find in the widget: visible labels first, then the rows of visible
  // lists. A text missing here may exist in a hidden widget.
  static QStringList texts(QWidget* w) {
    QStringList out;
    for (auto* t : w->findChildren<StyledText*>()) {
      if (t->isVisibleTo(w)) out.append(t->text());
    }
    // The long lists' lines are painted: their texts come from the model.
    for (auto* list : w->findChildren<ReportListRowsView*>()) {
      if (!list->isVisibleTo(w)) continue;
      const QAbstractItemModel* m = list->model();
      for (int r = 0; r < m->rowCount(); ++r) {
        for (int role : {int(ReportListRowsModel::TitleRole), int(ReportListRowsModel::SubtitleRole),
                         int(ReportListRowsModel::ValueRole), int(ReportListRowsModel::BadgeRole)}) {
          const QVariant v = m->index(r, 0).data(role);
          // Rows without a subtitle or badge give no valid value for that role and add nothing.
          if (v.isValid()) out.append(v.toString());
        }
      }
    }
    return out;
  }
  // Writes each metric card as "label=value", so that one string checks both the figure and the
  // card it stands in. Hidden cards are not filtered out.
  static QStringList cards(QWidget* w) {
    QStringList out;
    for (auto* c : w->findChildren<ReportMetricCard*>()) out.append(c->labelText()->text() + u"="_s + c->valueText()->text());
    return out;
  }
  // The tab of one day with both tallies in, saved as `name`; returns the
  // height of its scrolling content.
  static int renderDay(const QString& name, int height, const DailyPaymentsRead& read,
                       const DailyAttendanceTally& lessons) {
    // Declared before the tab and so destroyed after it; the tab's reads point into this object.
    HeldReads reads;
    // There are no owner callbacks and no change feed here: a picture needs only the two answers.
    DailyTallyTab tab(QDate(2025, 3, 7), u"EGP"_s, {}, {}, {reads.reads(), nullptr});
    // Lets show() run the normal layout and show events without a window appearing on the screen.
    tab.setAttribute(Qt::WA_DontShowOnScreen);
    tab.resize(720, height);
    tab.show();
    reads.answerPayments(0, read);
    reads.answerAttendance(0, lessons);
    testing::processEvents();
    // processEvents() does not by itself carry out deleteLater() here. Without this line, widgets
    // that were already replaced could still be part of the content.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* content = tab.findChild<QWidget*>(u"reportsTabContent"_s);
    EXPECT_NE(content, nullptr);
    // A fatal assertion cannot be used in a function that returns a value, so the null case
    // returns by hand before the pointer is used.
    if (content == nullptr) return 0;
    // The content is rendered rather than the tab, so the picture also holds what lies below the
    // visible part.
    EXPECT_TRUE(testing::renderToPng(*content, testing::screenshotPath(name)));
    return content->height();
  }
  // Call this after an answer and before looking for widgets: findChildren() would otherwise still
  // find those waiting for deletion.
  void settleAll() {
    testing::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  HeldReads held;
  FinanceRevisionService revisions;
  // One entry per callback, in order. An empty optional means the owner was told that there is no
  // tally to use.
  std::vector<std::optional<qint64>> paymentCalls;
  std::vector<std::optional<int>> attendanceCalls;
};

// The indicator and the loading state end at different moments: the first answer replaces the
// indicator with the sections, while loading lasts until the second answer. Refresh appears with
// the sections but stays disabled until then.
TEST_F(DailyTallyTabTest, FirstDisplayShowsTheIndicatorUntilATallyArrives) {
  auto* tab = open();
  ASSERT_EQ(held.payments.size(), 1u);
  ASSERT_EQ(held.attendance.size(), 1u);
  // The read gets the start of the day as its key, not the bare date.
  EXPECT_EQ(held.payments[0].first, QDate(2025, 3, 7).startOfDay());
  EXPECT_TRUE(tab->isLoading());
  EXPECT_EQ(tab->findChildren<AppLoadingIndicator*>().size(), 1);
  EXPECT_EQ(tab->refreshButton(), nullptr);

  held.answerAttendance(0, lessonsOf(3));
  settleAll();
  EXPECT_TRUE(tab->isLoading());
  EXPECT_TRUE(tab->findChildren<AppLoadingIndicator*>().isEmpty());
  // The payments section waits with "Data not available".
  EXPECT_TRUE(texts(tab).contains(u"Data not available"_s));
  EXPECT_FALSE(tab->refreshButton()->isEnabled());

  held.answerPayments(0, paymentsOf(1500));
  settleAll();
  EXPECT_FALSE(tab->isLoading());
  EXPECT_TRUE(tab->refreshButton()->isEnabled());
  EXPECT_TRUE(cards(tab).contains(u"Total collected=1,500 EGP"_s));
  // Each owner callback ran once, with its own tally; the first answer did not trigger the other
  // one.
  EXPECT_EQ(paymentCalls, (std::vector<std::optional<qint64>>{1500}));
  EXPECT_EQ(attendanceCalls, (std::vector<std::optional<int>>{3}));
}

// Changing the day while a load is open starts a second load. Index 0 then belongs to 7 March and
// index 1 to 8 March, and only answers of the newest load may reach the tab or its owner.
TEST_F(DailyTallyTabTest, AStaleResultIsDropped) {
  auto* tab = open();
  tab->setDay(QDate(2025, 3, 8));
  ASSERT_EQ(held.payments.size(), 2u);
  EXPECT_EQ(held.payments[1].first, QDate(2025, 3, 8).startOfDay());
  // The old day answers last: nothing changes and nobody is told.
  held.answerPayments(1, paymentsOf(900));
  held.answerAttendance(1, lessonsOf(2));
  held.answerPayments(0, paymentsOf(5000));
  held.answerAttendance(0, lessonsOf(7));
  settleAll();
  EXPECT_EQ(tab->paymentsTally()->grossTotal, 900);
  EXPECT_EQ(tab->attendanceTally()->totalSessions, 2);
  EXPECT_EQ(paymentCalls, (std::vector<std::optional<qint64>>{900}));
  EXPECT_EQ(attendanceCalls, (std::vector<std::optional<int>>{2}));
  // The late answers must not disturb the loading state either, which had ended with the second
  // load.
  EXPECT_FALSE(tab->isLoading());
}

// Each publish() starts a load of both tallies, with or without an argument, so two of them on top
// of the first load make three requests. They are not merged while one is open.
TEST_F(DailyTallyTabTest, APublishedChangeReloadsBothTalliesSilently) {
  auto* tab = open();
  held.answerPayments(0, paymentsOf(1500));
  held.answerAttendance(0, lessonsOf(3));
  settleAll();

  revisions.publish(u"s1"_s);
  revisions.publish();
  ASSERT_EQ(held.payments.size(), 3u);
  ASSERT_EQ(held.attendance.size(), 3u);
  // Silent: no loading state, the figures shown stay until the new ones come.
  EXPECT_FALSE(tab->isLoading());
  EXPECT_TRUE(tab->refreshButton()->isEnabled());
  EXPECT_TRUE(cards(tab).contains(u"Total collected=1,500 EGP"_s));

  // Several changes in a row leave the figures of the last load.
  held.answerPayments(2, paymentsOf(2100, 0, 2));
  // The attendance read of load 1 is left unanswered on purpose: the newest load is complete
  // without it.
  held.answerAttendance(2, lessonsOf(3));
  // This answer is older than the one already shown. 1700 must appear neither in the cards nor in
  // the owner's calls.
  held.answerPayments(1, paymentsOf(1700));
  settleAll();
  EXPECT_TRUE(cards(tab).contains(u"Total collected=2,100 EGP"_s));
  EXPECT_EQ(paymentCalls, (std::vector<std::optional<qint64>>{1500, 2100}));
}

// The two sections fail and recover independently. Loads are numbered in the order they start: 0
// on opening, 1 by refresh(), 2 by the F5 key.
TEST_F(DailyTallyTabTest, AFailureMarksOnlyItsSection) {
  auto* tab = open();
  held.answerPayments(0, std::unexpected(failure()));
  held.answerAttendance(0, lessonsOf(4, 1));
  settleAll();
  EXPECT_TRUE(tab->paymentsFailed());
  EXPECT_FALSE(tab->attendanceFailed());
  // A failed read still reaches the owner, as a null tally, so it does not go on using older
  // figures.
  EXPECT_EQ(paymentCalls, (std::vector<std::optional<qint64>>{std::nullopt}));
  const auto empties = tab->findChildren<ReportEmptyState*>();
  ASSERT_EQ(empties.size(), 1);
  EXPECT_EQ(empties.front()->messageText()->text(), u"Data not available"_s);
  EXPECT_TRUE(cards(tab).contains(u"Absent=1"_s));

  // A visible reload clears the payments mark at its start; an attendance
  // failure stays until an attendance load succeeds.
  tab->refresh();
  EXPECT_FALSE(tab->paymentsFailed());
  // The roles are swapped in this load: attendance fails after having succeeded, payments recover.
  held.answerAttendance(1, std::unexpected(failure()));
  held.answerPayments(1, paymentsOf(1500));
  settleAll();
  EXPECT_TRUE(tab->attendanceFailed());
  EXPECT_FALSE(tab->paymentsFailed());
  EXPECT_EQ(attendanceCalls, (std::vector<std::optional<int>>{4, std::nullopt}));
  QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  // Sent straight to the tab, the key must start load 2; without it, the answer for index 2 below
  // would throw.
  QCoreApplication::sendEvent(tab, &f5);
  // The reload is under way and the mark is still set; it goes when the good answer comes in.
  EXPECT_TRUE(tab->attendanceFailed());
  held.answerAttendance(2, lessonsOf(4));
  // Checked without settling, because the flag changes within the answer itself, before any
  // widgets are rebuilt.
  EXPECT_FALSE(tab->attendanceFailed());
}

// Setting the day already shown starts no load, and a new currency only rewrites the amounts on
// screen. The generation and the number of reads prove it, as both would grow with a load.
TEST_F(DailyTallyTabTest, TheSameDayNeverReloads) {
  auto* tab = open();
  held.answerPayments(0, paymentsOf(1500));
  held.answerAttendance(0, lessonsOf(3));
  const int generation = tab->loadGeneration();
  tab->setDay(QDate(2025, 3, 7));
  tab->setCurrency(u"USD"_s);
  settleAll();
  EXPECT_EQ(tab->loadGeneration(), generation);
  EXPECT_EQ(held.payments.size(), 1u);
  EXPECT_TRUE(cards(tab).contains(u"Total collected=1,500 USD"_s));
}

// The read succeeds but carries an error for its reversals. The count is still known and shown,
// while amounts that a reversal might lower are withheld: the total card is left out and rows show
// a dash.
TEST_F(DailyTallyTabTest, UnreadReversalsNeverOverstateTheTotal) {
  auto* tab = open();
  DailyPaymentsRead read = paymentsOf(1500);
  read.reversalsError = u"no such table: payment_reversals"_s;
  held.answerPayments(0, read);
  held.answerAttendance(0, lessonsOf(0));
  settleAll();
  EXPECT_TRUE(tab->reversalsUnknown());
  // The absence of a card is tested by its label alone, so a total with any amount would fail.
  const QStringList shown = cards(tab);
  EXPECT_TRUE(shown.contains(u"Payments count=1"_s));
  EXPECT_FALSE(std::any_of(shown.begin(), shown.end(), [](const QString& s) { return s.startsWith(u"Total collected"_s); }));
  EXPECT_NE(tab->findChild<StyledText*>(u"daily-tally-reversals-error"_s), nullptr);
  // Method rows are widgets and payment entries are model rows, so the dash has to be checked in
  // both places.
  for (auto* row : tab->findChildren<ReportListRow*>()) {
    if (row->valueText() != nullptr) { EXPECT_EQ(row->valueText()->text(), u"—"_s); }
  }
  ASSERT_NE(tab->entriesList(), nullptr);
  const ReportListRowsModel* entries = tab->entriesList()->rows();
  ASSERT_EQ(entries->rowCount(), 1);
  EXPECT_EQ(entries->index(0).data(ReportListRowsModel::ValueRole).toString(), u"—"_s);
  // The export gets no tally whose total may be too high.
  EXPECT_EQ(paymentCalls, (std::vector<std::optional<qint64>>{std::nullopt}));
  EXPECT_TRUE(texts(tab).contains(u"No lessons on this day"_s));
}

TEST_F(DailyTallyTabTest, EmptyDayAndReversedPayment) {
  auto* tab = open();
  held.answerPayments(0, paymentsOf(0, 0, 0));
  held.answerAttendance(0, lessonsOf(0));
  settleAll();
  // Compared as a whole list: an empty day has these three cards in this order, and none for
  // reversed, present, absent or late.
  EXPECT_EQ(cards(tab), (QStringList{u"Payments count=0"_s, u"Total collected=0 EGP"_s, u"Students=0"_s}));
  EXPECT_TRUE(texts(tab).contains(u"No payments were recorded on this day"_s));

  // Publishing opens load 1, so that the same tab can go from an empty day to one with data.
  revisions.publish();
  held.answerPayments(1, paymentsOf(1500, 500));
  held.answerAttendance(1, lessonsOf(2, 1, 1));
  settleAll();
  // The total is net: 1500 collected less 500 reversed.
  EXPECT_TRUE(cards(tab).contains(u"Total collected=1,000 EGP"_s));
  EXPECT_TRUE(cards(tab).contains(u"Reversed=500 EGP"_s));
  // Late students count as present: the five attended from the helper and one late make six.
  EXPECT_TRUE(cards(tab).contains(u"Present=6"_s));
  EXPECT_TRUE(cards(tab).contains(u"Late=1"_s));
  EXPECT_TRUE(texts(tab).contains(u"Omar"_s));
  const QStringList all = texts(tab);
  // An absence without a group is labelled as a private lesson, and 16:00 is written on the
  // 12-hour clock.
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const QString& s) { return s.startsWith(u"Private lesson · 4:00"_s); }));
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const QString& s) { return s.endsWith(u" · Cash · Reversed"_s); }));
}

// With hundreds of lines the lists are painted from a model, and their height must not depend on
// the number of rows. The tab gets a fixed size first, so that the height limits below have a
// known basis.
TEST_F(DailyTallyTabTest, ABusyDayPaintsItsListsInBoundedCards) {
  auto* tab = open();
  tab->resize(720, 900);
  // The totals fit the entries built below: 750 payments of 200 make 150,000, and the first is
  // wholly reversed, which leaves 149,800.
  DailyPaymentsRead read = paymentsOf(750 * 200, 200, 750);
  read.tally.entries.clear();
  for (int i = 0; i < 750; ++i) {
    // One payment a minute from 8:00 puts the last, index 749, at 20:29, still on the same day.
    read.tally.entries.push_back({u"Student %1"_s.arg(i), QDateTime(QDate(2025, 3, 7), QTime(8, 0).addSecs(60 * i)),
                                  u"cash"_s, i == 0 ? 0 : 200, i == 0});
  }
  DailyAttendanceTally lessons = lessonsOf(30, 120);
  // Only the last of the 120 absentees is excused, so rows 0 and 119 show the two kinds of badge.
  lessons.absentees.back().excused = true;
  held.answerPayments(0, read);
  held.answerAttendance(0, lessons);
  settleAll();

  // No widget per line: only the method list keeps its rows.
  EXPECT_EQ(tab->findChildren<ReportListRow*>().size(), 1);
  ASSERT_NE(tab->entriesList(), nullptr);
  ASSERT_NE(tab->absenteesList(), nullptr);
  const ReportListRowsModel* entries = tab->entriesList()->rows();
  ASSERT_EQ(entries->rowCount(), 750);
  EXPECT_EQ(tab->absenteesList()->rows()->rowCount(), 120);
  for (ReportListRowsView* list : {tab->entriesList(), tab->absenteesList()}) {
    // The same height is expected for 750 and for 120 rows: it comes from the number of visible
    // rows times the row height.
    EXPECT_EQ(list->sizeHint().height(), ReportListRowsView::kDefaultVisibleRows * ReportListRowDelegate::rowHeight());
    EXPECT_LT(list->parentWidget()->parentWidget()->height(), 700);
  }

  // Row 0 is the first entry in the tally, so the model keeps the order it was given. A fully
  // reversed payment shows a net value of zero in the error colour.
  const ReportListRowData& reversed = entries->rowAt(0);
  EXPECT_EQ(reversed.title, u"Student 0"_s);
  ASSERT_TRUE(reversed.subtitle.has_value());
  EXPECT_TRUE(reversed.subtitle->startsWith(u"8:00"_s));
  EXPECT_TRUE(reversed.subtitle->endsWith(u" · Cash · Reversed"_s));
  EXPECT_EQ(reversed.value, u"0 EGP"_s);
  EXPECT_EQ(reversed.valueColor, AppTheme::current().scheme.error);
  EXPECT_EQ(entries->rowAt(749).value, u"200 EGP"_s);
  EXPECT_EQ(entries->rowAt(749).valueColor, reports_main::green());
  EXPECT_EQ(entries->rowAt(749).avatarColor, AppTheme::current().scheme.primary);
  const ReportListRowData& excused = tab->absenteesList()->rows()->rowAt(119);
  // An excused absence is amber in badge and avatar, while a plain one has its badge in the error
  // colour.
  EXPECT_EQ(excused.badge, u"Excused"_s);
  EXPECT_EQ(excused.badgeColor, reports_main::amber());
  EXPECT_EQ(excused.avatarColor, reports_main::amber());
  EXPECT_EQ(tab->absenteesList()->rows()->rowAt(0).badge, u"Absent"_s);
  EXPECT_EQ(tab->absenteesList()->rows()->rowAt(0).badgeColor, AppTheme::current().scheme.error);

  // The list scrolls inside its card to the day's first payment.
  tab->entriesList()->scrollToBottom();
  // A position above zero proves that there are more rows than fit; a list that had grown to its
  // full height could not scroll.
  EXPECT_GT(tab->entriesList()->verticalScrollBar()->value(), 0);
}

// The tab is deleted while both reads are open, and their callbacks are still held. Calling them
// must neither touch the deleted tab nor inform its owner.
TEST_F(DailyTallyTabTest, ResultsAfterRemovalChangeNothing) {
  auto* tab = open();
  delete tab;
  held.answerPayments(0, paymentsOf(1500));
  held.answerAttendance(0, lessonsOf(3));
  revisions.publish();  // the subscription ended with the tab
  EXPECT_EQ(held.payments.size(), 1u);
  EXPECT_TRUE(paymentCalls.empty());
  EXPECT_TRUE(attendanceCalls.empty());
}

TEST_F(DailyTallyTabTest, Renders) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      // Net 3000 is split into 2000 cash and 1000 by the second method, matching the three entries
      // of 1000 below. The helper's own single entry is replaced.
      DailyPaymentsRead read = paymentsOf(3500, 500, 3);
      read.tally.methodTotals = {{u"cash"_s, 2, 2000}, {u"instapay"_s, 1, 1000}};
      read.tally.entries = {
          {english ? u"Salma Adel"_s : u"سلمى عادل"_s, QDateTime(QDate(2025, 3, 7), QTime(18, 5)), u"cash"_s, 1000, true},
          {english ? u"Omar Fathy"_s : u"عمر فتحي"_s, QDateTime(QDate(2025, 3, 7), QTime(12, 40)), u"instapay"_s, 1000, false},
          {english ? u"Mona Samir"_s : u"منى سمير"_s, QDateTime(QDate(2025, 3, 7), QTime(9, 15)), u"cash"_s, 1000, false}};
      // Absent is passed as zero and set by hand afterwards. The figures agree with each other:
      // three recorded and one unrecorded make four lessons, and one absent and one excused make
      // the two absentees listed.
      DailyAttendanceTally lessons = lessonsOf(4, 0, 1);
      lessons.recordedSessions = 3;
      lessons.unrecordedSessions = 1;
      lessons.excused = 1;
      lessons.absent = 1;
      lessons.absentees = {
          {english ? u"Karim Nabil"_s : u"كريم نبيل"_s, english ? u"Grade 9 Math"_s : u"رياضيات تاسعة"_s,
           QDateTime(QDate(2025, 3, 7), QTime(16, 0)), false},
          {english ? u"Hana Ali"_s : u"هنا علي"_s, std::nullopt, QDateTime(QDate(2025, 3, 7), QTime(19, 30)), true}};
      const QString name =
          u"daily_tally_tab_%1_%2.png"_s.arg(english ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s);
      renderDay(name, 1800, read, lessons);
    }
  }
}

TEST_F(DailyTallyTabTest, RendersABusyDay) {
  // Names in both scripts are mixed in one list, so each picture shows right-to-left and
  // left-to-right text in neighbouring rows.
  const QStringList names{u"سلمى عادل"_s, u"عمر فتحي"_s, u"Mona Samir"_s, u"كريم نبيل"_s, u"Hana Ali"_s};
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      DailyPaymentsRead read = paymentsOf(300 * 250, 250, 300);
      read.tally.entries.clear();
      for (int i = 0; i < 300; ++i) {
        // Entries run from the newest back, two minutes apart: from 21:00 down to 11:02 for index
        // 299. Index 1 is the reversed one, so the other 299 payments of 250 add up to the net
        // total of 74,750.
        read.tally.entries.push_back({names[i % names.size()], QDateTime(QDate(2025, 3, 7), QTime(21, 0).addSecs(-120 * i)),
                                      i % 3 == 0 ? u"instapay"_s : u"cash"_s, i == 1 ? 0 : 250, i == 1});
      }
      DailyAttendanceTally lessons = lessonsOf(12, 40);
      for (size_t i = 0; i < lessons.absentees.size(); ++i) {
        lessons.absentees[i].studentName = names[int(i) % names.size()];
        // Ten of the 40 absences are excused. They fall on odd indices, while groups are set on
        // even ones, so the excused rows show the form without a group.
        lessons.absentees[i].excused = i % 4 == 1;
        if (i % 2 == 0) lessons.absentees[i].groupName = english ? u"Grade 9 Math"_s : u"رياضيات تاسعة"_s;
      }
      const QString name =
          u"daily_tally_tab_busy_%1_%2.png"_s.arg(english ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s);
      // The long lists scroll in their cards: the page stays short.
      EXPECT_LT(renderDay(name, 1500, read, lessons), 3000);
    }
  }
}

}  // namespace
}  // namespace quorvi
