/*
 * Checks the actions and tools of a private student's page with fakes in place of sheets, editors
 * and navigation. The fakes log each call as a short string and answer at once, so a test compares
 * the log, the answers and the number of reported changes. The first tests cover the rules by
 * themselves: when a payment can be recorded, which sheet it goes to, how phone numbers become
 * addresses and who may edit. The later ones run a real tools widget over those actions, first by
 * behaviour and then by layout and screenshots. Fakes are captured by pointer, so they are
 * declared before the widgets that use them.
 */
#include "features/private_students/presentation/actions/private_student_actions.h"

#include "core/access/workspace_session_service.h"
#include "core/utils/whatsapp_helper.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/private_students/presentation/widgets/overview/private_student_tools.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_glyph_tile.h"

#include "private_page_test_support.h"
#include "private_screens_test_support.h"
#include "test_support.h"
#include "workspace_gate_test_support.h"

#include <QAbstractButton>

#include <QLocale>
#include <QPromise>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Builds the current cycle of student s1. Tests vary only the lifecycle, the amounts and the
// timing; the default `after` is the postpaid case.
SessionCycleSummary actionsCycle(BillingObligationLifecycle lifecycle, qint64 amount, qint64 paid,
                                 SessionCycleCollectionTiming timing = SessionCycleCollectionTiming::after) {
  SessionCycleSummary c;
  c.id = u"cycle"_s;
  c.studentId = u"s1"_s;
  c.sourceId = u"private:s1"_s;
  c.isCurrent = true;
  c.lifecycle = lifecycle;
  c.adjustedAmount = amount;
  c.paidAmount = paid;
  c.collectionTiming = timing;
  return c;
}

// Builds a loaded finance state for March 2026. Without `dueRemaining` it has no dues at all,
// which differs from 0, where a due exists and is fully paid.
StudentFinanceLoaded actionsFinance(std::optional<qint64> dueRemaining, std::optional<SessionCycleSummary> cycle) {
  StudentFinanceLoaded f;
  f.selectedPeriod = FinancePeriod{2026, 3};
  if (dueRemaining) {
    BillingObligation o;
    o.id = u"d1"_s;
    o.studentId = u"s1"_s;
    o.sourceType = BillingSourceType::session;
    o.adjustedAmount = 100;
    o.targetYear = 2026;
    o.targetMonth = 3;
    f.snapshot.obligations.push_back(o);
    // A copy of the student's own due that belongs to a group. It is there to be ignored: its 100
    // stay unpaid whatever `dueRemaining` says.
    BillingObligation group = o;
    group.id = u"g1due"_s;
    group.groupId = u"g1"_s;
    f.snapshot.obligations.push_back(group);
    // The due is always 100, so paid and remaining add up to it: 30 remaining gives 70 paid, and 0
    // remaining gives 100 paid.
    f.snapshot.balance.balances.push_back({.obligationId = u"d1"_s, .amount = 100, .paid = 100 - *dueRemaining,
                                           .remaining = *dueRemaining});
    f.snapshot.balance.balances.push_back({.obligationId = u"g1due"_s, .amount = 100, .paid = 0, .remaining = 100});
  }
  if (cycle) f.cycleHistory.push_back(*cycle);
  return f;
}

Student actionsStudent(const QString& paymentType) {
  Student s;
  s.id = u"s1"_s;
  s.name = u"Ali"_s;
  s.paymentType = paymentType;
  return s;
}

// A table over payment plan, own due and cycle. A cycle counts only on the specific_sessions plan,
// and then its lifecycle, timing and open amount decide.
TEST(PrivateStudentActionsTest, WhenAPaymentCanBeRecorded) {
  using L = BillingObligationLifecycle;
  struct PayCase {
    const char* name;
    QString plan;
    std::optional<qint64> remaining;
    std::optional<SessionCycleSummary> cycle;
    bool expected;
  };
  // In "all paid" the group's due still has 100 open, so the expected false also shows that group
  // dues do not count. For cycles, 400 with 100 paid leaves 300 and is payable, while 400 of 400
  // and 0 of 0 leave nothing.
  const std::vector<PayCase> cases = {
      {"per session, unpaid due", u"per_session"_s, 30, std::nullopt, true},
      {"per session, all paid", u"per_session"_s, 0, std::nullopt, false},
      {"monthly, nothing", u"monthly"_s, std::nullopt, std::nullopt, false},
      {"cycle due and owing", u"specific_sessions"_s, std::nullopt, actionsCycle(L::due, 400, 100), true},
      {"cycle due, fully paid", u"specific_sessions"_s, std::nullopt, actionsCycle(L::due, 400, 400), false},
      {"cycle running postpaid: in advance", u"specific_sessions"_s, std::nullopt, actionsCycle(L::upcoming, 400, 0), true},
      {"cycle running prepaid: not yet", u"specific_sessions"_s, std::nullopt,
       actionsCycle(L::upcoming, 400, 0, SessionCycleCollectionTiming::before), false},
      {"cycle cancelled", u"specific_sessions"_s, std::nullopt, actionsCycle(L::cancelled, 400, 0), false},
      {"cycle of zero amount", u"specific_sessions"_s, std::nullopt, actionsCycle(L::due, 0, 0), false},
      {"cycle on a per-session plan does not count", u"per_session"_s, std::nullopt, actionsCycle(L::due, 400, 0), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PrivateStudentActions::canRecordPayment(actionsStudent(c.plan), actionsFinance(c.remaining, c.cycle)),
              c.expected)
        << c.name;
  }
}

// Returns a future that is already finished, as if the user had closed the sheet at once. The
// result has to be added between start() and finish(); the future keeps it after the promise is
// gone.
QFuture<bool> actionsAnswered(bool saved) {
  QPromise<bool> promise;
  promise.start();
  promise.addResult(saved);
  promise.finish();
  return promise.future();
}

// Stands in for both payment sheets, the finance reload and the notice. The callbacks point back
// to this object, so it must stay in place and outlive the actions built from it.
struct ActionsFakes {
  QStringList events;
  RecordPaymentSheet::Inputs inputs;
  // Read when a sheet is opened and not when deps() is called, so a test can switch from saving to
  // closing between two calls.
  bool saved = true;
  PrivateStudentActions::Dependencies deps() {
    PrivateStudentActions::Dependencies d;
    d.payCycle = [this](QWidget*, const SessionCycleSummary& c, const QString& title) {
      events << u"cycle:"_s + c.id + u':' + title;
      return actionsAnswered(saved);
    };
    d.recordPayment = [this](QWidget*, RecordPaymentSheet::Inputs in) {
      events << u"general"_s;
      // Kept so that the test can look at what the general sheet would have offered.
      inputs = std::move(in);
      return actionsAnswered(saved);
    };
    d.reloadFinance = [this](const QString& id) { events << u"reload:"_s + id; };
    d.showSuccess = [this](QWidget*, const QString& m) { events << u"success:"_s + m; };
    return d;
  }
};

// Four calls share one log and one list of answers: a cycle payment, a general payment, a sheet
// closed without saving and a student with nothing to pay.
TEST(PrivateStudentActionsTest, RoutesToTheCycleOrTheGeneralSheet) {
  QWidget screen;
  screen.setLocale(QLocale(QLocale::English));
  ActionsFakes fakes;
  PrivateStudentActions actions(fakes.deps());
  std::vector<bool> answers;
  const auto collect = [&](bool yes) { answers.push_back(yes); };

  // An unpaid due cycle of 400 on the specific_sessions plan goes to the cycle sheet, titled with
  // the student's name.
  actions.recordPayment(&screen, {{u"g1"_s, u"Group one"_s}},
                        actionsFinance(std::nullopt, actionsCycle(BillingObligationLifecycle::due, 400, 0)),
                        actionsStudent(u"specific_sessions"_s), collect);
  // Gives anything queued behind the finished future its turn before the log is read.
  QCoreApplication::processEvents();
  EXPECT_EQ(fakes.events, (QStringList{u"cycle:cycle:Ali"_s, u"reload:s1"_s, u"success:Payment recorded successfully."_s}));

  fakes.events.clear();
  actions.recordPayment(&screen, {{u"g1"_s, u"Group one"_s}}, actionsFinance(30, std::nullopt),
                        actionsStudent(u"per_session"_s), collect);
  QCoreApplication::processEvents();
  EXPECT_EQ(fakes.events.value(0), u"general");
  ASSERT_EQ(fakes.inputs.obligations.size(), 1u) << "the group's due is not offered";
  EXPECT_EQ(fakes.inputs.obligations[0].id, u"d1");
  // The names of the groups are handed on even though the group's due is filtered out of the list.
  EXPECT_EQ(fakes.inputs.groupNames.value(u"g1"_s), u"Group one");
  EXPECT_TRUE(fakes.inputs.preselectedObligationIds.isEmpty());

  // Closed without saving: no reload, no notice, no.
  fakes.events.clear();
  fakes.saved = false;
  actions.recordPayment(&screen, {}, actionsFinance(30, std::nullopt), actionsStudent(u"per_session"_s), collect);
  QCoreApplication::processEvents();
  EXPECT_EQ(fakes.events, QStringList{u"general"_s});

  // Nothing to pay: no sheet at all.
  fakes.events.clear();
  actions.recordPayment(&screen, {}, actionsFinance(0, std::nullopt), actionsStudent(u"per_session"_s), collect);
  QCoreApplication::processEvents();
  EXPECT_TRUE(fakes.events.isEmpty());
  // Each call answers exactly once: true for the two saved payments, false for the closed sheet
  // and false when no sheet opens. A caller can therefore rely on an answer in every one of these
  // cases.
  EXPECT_EQ(answers, (std::vector<bool>{true, true, false, false}));
}

TEST(PrivateStudentActionsTest, TheContainersReloadIsThePagesOwnFinance) {
  // The container only makes new finance state holders, so the reload goes
  // to the one the page hands over; without one it does nothing.
  int reads = 0;
  StudentFinanceCubit::Dependencies d;
  // Counts the reads, which is how the test sees whether a reload reached this cubit.
  d.readFinance = [&](const QString&, const std::optional<QDateTime>&, bool, bool) -> Result<StudentFinanceSnapshot> {
    ++reads;
    return StudentFinanceSnapshot{};
  };
  StudentFinanceCubit finance(std::move(d));
  EXPECT_NO_THROW(PrivateStudentActions::Dependencies::fromContainer().reloadFinance(u"s1"_s));
  PrivateStudentActions::Dependencies::fromContainer(&finance).reloadFinance(u"s1"_s);
  // One read for two reloads: the call without a cubit did not touch this one.
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(finance.studentId(), std::optional<QString>(u"s1"_s));
  finance.close();
}

// Records every address handed to the system while it lives.
struct ActionsOpenedUrls {
  QStringList urls;
  // The opener that was set before, kept so the destructor can put it back. The opener is shared
  // by the whole process, and a callback left behind would point to a dead object.
  WhatsAppHelper::UrlOpener previous;
  ActionsOpenedUrls() {
    previous = WhatsAppHelper::setUrlOpener([this](const QUrl& url, WhatsAppHelper::LaunchMode) {
      // Fully encoded, so the comparison sees the address exactly as escaped.
      urls << url.toString(QUrl::FullyEncoded);
      // Reports the address as opened, so the helper has no failure to handle.
      return true;
    });
  }
  ~ActionsOpenedUrls() { WhatsAppHelper::setUrlOpener(previous); }
};

TEST(PrivateStudentActionsTest, ChatsAndCallsOpenTheCanonicalNumber) {
  // The host is read from the settings in force, so the expected addresses follow them.
  const QString host = WhatsAppSettings::current().clickToChatHost;
  struct Case {
    const char* what;
    QString phone;
    QStringList chat;
    QStringList call;
  };
  // The two addresses treat a number differently. For a chat, a leading 0 is replaced by 20 and a
  // plus is dropped; for a call, the digits stay as typed, with the plus if there is one. Ten
  // digits without a leading 0 get no country code. Eastern digits become Western ones, direction
  // marks vanish, and a text without digits opens nothing.
  const std::vector<Case> cases = {
      {"a local mobile with spaces", u"010 1234 5678"_s, {u"https://%1/201012345678"_s.arg(host)}, {u"tel:01012345678"_s}},
      {"a plus and the country code", u"+20 101 234 5678"_s, {u"https://%1/201012345678"_s.arg(host)},
       {u"tel:+201012345678"_s}},
      {"ten digits as they are", u"1012345678"_s, {u"https://%1/1012345678"_s.arg(host)}, {u"tel:1012345678"_s}},
      {"Eastern digits and direction marks", u"\u200E٠١٠١٢٣٤٥٦٧٨"_s, {u"https://%1/201012345678"_s.arg(host)},
       {u"tel:01012345678"_s}},
      {"no digit at all", u"  -  "_s, {}, {}},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so the opener is restored and the list starts empty every time.
    ActionsOpenedUrls opened;
    PrivateStudentActions::whatsapp(c.phone);
    EXPECT_EQ(opened.urls, c.chat) << c.what;
    opened.urls.clear();
    PrivateStudentActions::call(c.phone);
    EXPECT_EQ(opened.urls, c.call) << c.what;
  }
  // The id is escaped as one path segment: the space becomes %20 and the slash %2F, so it cannot
  // add another level to the route.
  EXPECT_EQ(PrivateStudentActions::profileLocation(u"a b/c"_s), u"/students/a%20b%2Fc"_s);
}

// Checks the rule itself and then the tools sheet built on it, so that the two cannot drift apart.
TEST(PrivateStudentActionsTest, TheEditGate) {
  WorkspaceContext owner;
  owner.role = WorkspaceRole::owner;
  owner.status = WorkspaceMemberStatus::active;
  WorkspaceContext assistant;
  assistant.role = WorkspaceRole::assistant;
  assistant.status = WorkspaceMemberStatus::active;
  // Copied from the plain assistant, so the permission is the only difference between the two.
  WorkspaceContext editor = assistant;
  editor.permissions = {WorkspacePermission::editStudents};
  struct Case {
    const char* what;
    std::unique_ptr<WorkspaceSessionService> gate;
    bool may;
  };
  // Filled one by one because a case owns its gate through a unique_ptr, and an initializer list
  // would have to copy it.
  std::vector<Case> cases;
  cases.push_back({"no workspace", nullptr, true});
  cases.push_back({"a teacher alone", std::make_unique<WorkspaceSessionService>(), true});
  cases.push_back({"the owner", testing::resolvedWorkspaceGate(owner), true});
  cases.push_back({"an owner not yet resolved", testing::unresolvedWorkspaceGate(owner), true});
  cases.push_back({"an assistant without the right", testing::resolvedWorkspaceGate(assistant), false});
  cases.push_back({"an assistant with the right", testing::resolvedWorkspaceGate(editor), true});
  // Even with the permission in the last known context, an unresolved assistant is refused, while
  // an unresolved owner is let through above.
  cases.push_back({"unresolved, last known as an assistant", testing::unresolvedWorkspaceGate(editor), false});
  for (const Case& c : cases) {
    EXPECT_EQ(PrivateStudentActions::mayEditStudents(c.gate.get()), c.may) << c.what;
    // The sheet's "Edit details" follows the same gate.
    PrivateStudentActions::Dependencies d;
    // A plain pointer is enough for the callback, as the case in `cases` outlives the tools made
    // in this round.
    const WorkspaceSessionService* gate = c.gate.get();
    d.mayEditStudents = [gate] { return PrivateStudentActions::mayEditStudents(gate); };
    PrivateStudentTools tools(testing::privatePageStudent(), {}, std::nullopt, {}, {},
                              {nullptr, std::make_shared<PrivateStudentActions>(std::move(d))});
    // The edit tool is missing from the sheet's list when refused, not merely disabled.
    EXPECT_EQ(tools.sheetToolIds().contains(u"private_student_edit_action"_s), c.may) << c.what;
  }
}

// Every collaborator of the tools answers at once, as told.
struct ToolsFakes {
  QStringList events;
  bool saved = true;
  std::function<void(const std::any&)> lastAnswer;
  // Builds actions whose clock stands still at `now`, so whether a lesson has started depends only
  // on the test's data. The callbacks capture this object, which must outlive the actions.
  std::shared_ptr<PrivateStudentActions> actions(const QDateTime& now) {
    PrivateStudentActions::Dependencies d;
    d.clock = [now] { return now; };
    d.push = [this](const QString& to, std::any, std::function<void(const std::any&)> onResult) {
      events << u"push:"_s + to;
      // A saved form answers true and a closed one gives an empty value, which the tools must read
      // as "nothing changed".
      if (onResult) onResult(saved ? std::any(true) : std::any());
    };
    d.openEditor = [this](QWidget*, const std::optional<StudentGroup>& group, const Session& lesson, const Student&,
                          std::function<void(bool)> done) {
      events << u"editor:"_s + lesson.id + (group ? u":group"_s : QString());
      // The editor answers false, yet the attendance case below expects one change: a refresh
      // after the editor does not depend on this answer.
      done(false);
    };
    d.addAdditionalDue = [this](QWidget*, const Student&) {
      events << u"due"_s;
      return actionsAnswered(saved);
    };
    d.addExam = [this](QWidget*, const Student&) { events << u"exam"_s; };
    d.showStudentCard = [this](QWidget*, const Student&) { events << u"card"_s; };
    d.lastReportPeriod = [] { return std::optional(ParentReportPeriodType::thisWeek); };
    d.pickReportPeriod = [this](QWidget*, ParentReportPeriodType initial) {
      events << u"pick:"_s + parentReportPeriodTypeName(initial);
      // Picks another period than the one offered. The log can then tell the two apart: "pick:"
      // must show last time's thisWeek and "send:" or "pdf:" the chosen thisMonth.
      return QtFuture::makeReadyFuture(std::optional(ParentReportPeriodType::thisMonth));
    };
    d.openFastSend = [this](QWidget*, const Student&, ParentReportPeriodType p) {
      events << u"send:"_s + parentReportPeriodTypeName(p);
    };
    d.sharePdf = [this](QWidget*, const Student&, ParentReportPeriodType p) {
      events << u"pdf:"_s + parentReportPeriodTypeName(p);
    };
    d.payCycle = [this](QWidget*, const SessionCycleSummary&, const QString&) {
      events << u"cycle"_s;
      return actionsAnswered(saved);
    };
    d.recordPayment = [this](QWidget*, RecordPaymentSheet::Inputs) {
      events << u"payment"_s;
      return actionsAnswered(saved);
    };
    d.reloadFinance = [](const QString&) {};
    d.showSuccess = [](QWidget*, const QString&) {};
    return std::make_shared<PrivateStudentActions>(std::move(d));
  }
};

// Runs every tool once against the fakes, then the closed forms, a lesson that has not started and
// the sheet with all tools.
TEST(PrivateStudentActionsTest, WhatEachToolOpensAndWhetherItReloads) {
  testing::usePrivateScreenLook({true, false});
  const QDateTime now(QDate(2026, 3, 16), QTime(16, 0));
  // One lesson began ten minutes before `now` and the other begins an hour after it, so they fall
  // on either side of the attendance tool's rule.
  const Session started = testing::privatePageLesson(u"now"_s, now.addSecs(-600));
  const Session later = testing::privatePageLesson(u"later"_s, now.addSecs(3600));
  StudentFinanceCubit::Dependencies fd;
  fd.readFinance = [](const QString&, const std::optional<QDateTime>&, bool, bool) -> Result<StudentFinanceSnapshot> {
    // 30 of 100 are still open, so the payment tool has something to record once this is loaded.
    return actionsFinance(30, std::nullopt).snapshot;
  };
  fd.readCycleHistory = [](const QString&) -> Result<std::vector<SessionCycleSummary>> {
    return std::vector<SessionCycleSummary>{};
  };
  fd.clock = [now] { return now; };
  StudentFinanceCubit finance(std::move(fd));
  ToolsFakes fakes;
  int changes = 0;
  int sessionTabs = 0;
  // Declared after the cubit, the fakes and the counters. It is therefore destroyed first and
  // takes the tools with it while everything they point to still exists.
  QWidget host;
  host.resize(600, 400);
  auto* tools = new PrivateStudentTools(actionsStudent(u"per_session"_s), {}, started, [&] { ++changes; },
                                        [&] { ++sessionTabs; }, {&finance, fakes.actions(now)}, &host);
  tools->resize(600, 200);
  host.show();
  // While the finance loads the payment tool is disabled.
  ASSERT_NE(tools->tile(u"private_student_payment_action"_s), nullptr);
  EXPECT_FALSE(tools->tile(u"private_student_payment_action"_s)->isEnabled());
  // The fake reads answer at once, so the tool is enabled right after this call, with no event
  // loop in between.
  finance.load(u"s1"_s);
  ASSERT_TRUE(tools->tile(u"private_student_payment_action"_s)->isEnabled());

  struct Case {
    QString id;
    QStringList events;
    int changes;
  };
  // The last number is how often the page is told to refresh. Recording attendance, a payment, a
  // session or an extra due and editing the student count as changes; exam, reports, card,
  // certificate and profile do not, even though their pushed pages answer true here.
  const std::vector<Case> cases = {
      {u"private_student_attendance_action"_s, {u"editor:now"_s}, 1},
      {u"private_student_payment_action"_s, {u"payment"_s}, 1},
      {u"private_student_add_session_action"_s, {u"push:/sessions/add"_s}, 1},
      {u"private_student_exam_action"_s, {u"exam"_s}, 0},
      {u"private_student_report_action"_s, {u"pick:thisWeek"_s, u"send:thisMonth"_s}, 0},
      {u"private_student_pdf_action"_s, {u"pick:thisWeek"_s, u"pdf:thisMonth"_s}, 0},
      {u"private_student_extra_due_action"_s, {u"due"_s}, 1},
      {u"private_student_card_action"_s, {u"card"_s}, 0},
      {u"private_student_certificate_action"_s, {u"push:/certificates/new"_s}, 0},
      {u"private_student_profile_action"_s, {u"push:/students/s1"_s}, 0},
      {u"private_student_edit_action"_s, {u"push:/students/add"_s}, 1},
  };
  // Makes a newly added tool fail here until it gets a case of its own.
  ASSERT_EQ(PrivateStudentTools::toolIds().size(), qsizetype(cases.size()));
  for (const Case& c : cases) {
    fakes.events.clear();
    changes = 0;
    tools->runTool(c.id);
    testing::processEvents();
    EXPECT_EQ(fakes.events, c.events) << c.id.toStdString();
    EXPECT_EQ(changes, c.changes) << c.id.toStdString();
  }
  // A form closed without saving changes nothing.
  fakes.saved = false;
  changes = 0;
  // One form answers through the push callback and the other through a future; neither may report
  // a change when closed.
  tools->runTool(u"private_student_add_session_action"_s);
  tools->runTool(u"private_student_extra_due_action"_s);
  testing::processEvents();
  EXPECT_EQ(changes, 0);

  // Before the lesson starts the attendance tool opens the lessons instead.
  tools->setInputs(actionsStudent(u"per_session"_s), {}, later);
  fakes.events.clear();
  tools->tile(u"private_student_attendance_action"_s)->click();
  EXPECT_TRUE(fakes.events.isEmpty());
  // The count is over the whole test, so 1 also shows that the earlier attendance run, with a
  // started lesson, did not open the lessons.
  EXPECT_EQ(sessionTabs, 1);

  // The sheet's tools close the sheet before they run.
  AppBottomSheet* sheet = tools->openAllTools();
  testing::processEvents();
  ASSERT_NE(sheet, nullptr);
  // The sheet may be deleted once it has closed, so it is watched through a pointer that turns
  // null by itself.
  QPointer<AppBottomSheet> guard(sheet);
  bool closedFirst = false;
  // Taken at the moment the sheet finishes: an empty log then means the tool had not run yet. If
  // the tool ran first, "card" would already be there and the flag would stay false.
  QObject::connect(sheet, &AppBottomSheet::finished, [&] { closedFirst = fakes.events.isEmpty(); });
  fakes.events.clear();
  QAbstractButton* card = tools->tile(u"private_student_card_action"_s);
  ASSERT_NE(card, nullptr);
  card->click();
  EXPECT_TRUE(closedFirst);
  EXPECT_EQ(fakes.events, QStringList{u"card"_s});
  // Closing may take a while, so this waits up to ten seconds for the sheet to be either gone or
  // hidden.
  EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 10000))
      << "the tools sheet did not close";
  finance.close();
}

// The tools at the top of a shown window `width` wide in `look`.
PrivateStudentTools* showTools(QWidget& window, const testing::PrivateScreenLook& look, int width, ToolsFakes& fakes,
                               const QDateTime& now) {
  // The window gets its language and direction first, so the tools take them over as its children.
  look.dress(window);
  window.resize(width, 640);
  auto* column = new QVBoxLayout(&window);
  // Built without a finance cubit and without a lesson, which is all that layout and pictures
  // need. The window owns the tools, and `fakes` has to outlive the window.
  auto* tools = new PrivateStudentTools(testing::privatePageStudent(), {}, std::nullopt, {}, {},
                                        {nullptr, fakes.actions(now)}, &window);
  column->addWidget(tools);
  column->addStretch(1);
  window.show();
  // Lets the layout settle, so callers can read positions and sizes right away.
  testing::processEvents();
  return tools;
}

// A tool's label that wraps onto two lines takes the height it needs under
// the tool's picture, at any width of the row.
TEST(PrivateStudentToolsTest, ALabelSitsUnderItsPictureWhenItWraps) {
  const QDateTime now(QDate(2026, 3, 16), QTime(16, 0));
  ToolsFakes fakes;
  testing::forEachPrivateScreenLook([&](const testing::PrivateScreenLook& look) {
    // Three widths in four looks give twelve windows, from tiles where labels have to wrap to a
    // roomy row.
    for (const int width : {300, 420, 720}) {
      SCOPED_TRACE(look.suffix().toStdString() + " " + std::to_string(width));
      QWidget window;
      PrivateStudentTools* tools = showTools(window, look, width, fakes, now);
      for (const QString& id : PrivateStudentTools::mainToolIds()) {
        QAbstractButton* tile = tools->tile(id);
        ASSERT_NE(tile, nullptr) << id.toStdString();
        auto* picture = tile->findChild<StudentDetailGlyphTile*>();
        auto* label = tile->findChild<StyledText*>();
        ASSERT_TRUE(picture && label) << id.toStdString();
        // Both are positions from the top; a picture at y 8 that is 40 high has its bottom at 47,
        // so a label starting at 48 sits directly below it.
        EXPECT_GE(label->y(), picture->geometry().bottom()) << id.toStdString();
        // heightForWidth() is asked for the width the label really got, so a label wrapped onto
        // two lines must have room for both.
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << id.toStdString();
      }
      // One picture per look, at the narrowest width, where wrapping is tightest.
      if (width == 300) {
        EXPECT_TRUE(testing::renderToPng(*tools, testing::screenshotPath(u"private_tools_narrow_%1.png"_s.arg(look.suffix()))));
      }
    }
  });
}

TEST(PrivateStudentActionsTest, ToolsPictures) {
  const QDateTime now(QDate(2026, 3, 16), QTime(16, 0));
  ToolsFakes fakes;
  testing::forEachPrivateScreenLook([&](const testing::PrivateScreenLook& look) {
    QWidget window;
    PrivateStudentTools* tools = showTools(window, look, 720, fakes, now);
    // Drawn before the sheet opens, so the row is seen by itself.
    EXPECT_TRUE(testing::renderToPng(*tools, testing::screenshotPath(u"private_tools_%1.png"_s.arg(look.suffix()))));
    tools->openAllTools();
    testing::processEvents();
    // An offset of 0 means the sheet has risen to its place. The sheet and its overlay are tested
    // for null first, because the condition is asked repeatedly and may run before they are there.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return tools->sheet() && tools->sheet()->overlay() && tools->sheet()->overlay()->contentOffset() == 0; },
        10000))
        << "the tools sheet did not rise";
    // This time the whole window is drawn, to show the sheet over the page.
    EXPECT_TRUE(testing::renderToPng(window, testing::screenshotPath(u"private_tools_sheet_%1.png"_s.arg(look.suffix()))));
    // A failed wait does not end the test, so the sheet can still be missing here. It is dismissed
    // before the window goes out of scope at the end of this look.
    if (tools->sheet()) tools->sheet()->dismiss();
    testing::processEvents();
  });
}

}  // namespace
}  // namespace quorvi
