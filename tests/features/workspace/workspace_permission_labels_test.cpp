// The permission vocabulary of the team screens, the time-left and name
// phrases, and the permission-gated view.
#include "features/workspace/presentation/secretary_texts.h"
#include "features/workspace/presentation/widgets/workspace_permission_builder.h"
#include "features/workspace/presentation/workspace_permission_labels.h"

#include "core/access/workspace_session_service.h"
#include "features/workspace/domain/workspace_member.h"
#include "l10n/app_localizations.h"

#include "test_support.h"
#include "workspace_test_support.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTimeZone>

namespace quorvi {
namespace {

using P = WorkspacePermission;
using M = WorkspacePermissionModule;

// The lookup result is dereferenced without a check, so both languages must be present, and the
// returned reference relies on the localization object living on after the lookup.
const AppLocalizations& labelsAr() { return **lookupAppLocalizations(QLocale(QLocale::Arabic)); }
const AppLocalizations& labelsEn() { return **lookupAppLocalizations(QLocale(QLocale::English)); }

// The team screens offer 19 of the 21 grantable permissions; manageFinance and manageParentPortal
// are held back.
TEST(WorkspacePermissionLabelTest, NamesOfferedAndOwnerOnlyPermissions) {
  EXPECT_EQ(grantableAssistantPermissions().size(), 19);
  EXPECT_FALSE(grantableAssistantPermissions().contains(P::manageFinance));
  EXPECT_FALSE(grantableAssistantPermissions().contains(P::manageParentPortal));
  // An owner-only permission has no wording of its own: its label falls back to the wire name and
  // its description is empty.
  EXPECT_EQ(WorkspacePermissionLabel::label(P::manageMembers, labelsAr()), QStringLiteral("manageMembers"));
  EXPECT_TRUE(WorkspacePermissionLabel::description(P::manageMembers, labelsEn()).isEmpty());
  EXPECT_EQ(WorkspacePermissionLabel::label(P::exportReports, labelsEn()), QStringLiteral("Export reports"));
  EXPECT_EQ(WorkspacePermissionLabel::label(P::exportReports, labelsAr()), QStringLiteral("تصدير التقارير"));
  // This runs over all 21 grantable permissions, so the two that are not offered need a
  // description as well.
  for (P p : assistantGrantablePermissions()) {
    EXPECT_FALSE(WorkspacePermissionLabel::description(p, labelsAr()).isEmpty()) << toWire(p).toStdString();
  }
}

// A permission stays in the list only if it and everything it requires are offered.
TEST(WorkspacePermissionModuleLabelTest, GrantableKeepsWhatItsWholeChainReaches) {
  const WorkspacePermissionSet offered = grantableAssistantPermissions();
  EXPECT_EQ(WorkspacePermissionModuleLabel::grantable(M::finance, offered), QList<P>{P::viewFinance});
  EXPECT_EQ(WorkspacePermissionModuleLabel::grantable(M::parents, offered),
            (QList<P>{P::manageParentReports, P::manageCertificates}));
  // addPayments is offered here but viewPayments and viewStudents are not, so it cannot be granted
  // and the module comes out empty.
  EXPECT_TRUE(WorkspacePermissionModuleLabel::grantable(M::payments, {P::addPayments}).isEmpty());
  EXPECT_EQ(WorkspacePermissionModuleLabel::label(M::sessions, labelsEn()), QStringLiteral("Lessons & attendance"));
}

// A preset's name is used only for an exact match of the whole set. One permission fewer or one
// more gives the custom text.
TEST(RoleSummaryTest, NamesThePresetASetIsExactly) {
  const WorkspacePermissionSet cashier =
      secretary_role_preset::permissions(SecretaryRolePreset::cashier, grantableAssistantPermissions());
  WorkspacePermissionSet noGroups = cashier;
  noGroups.remove(P::viewGroups);
  WorkspacePermissionSet twenty = grantableAssistantPermissions();
  // Makes 20 permissions: the full offer plus one from outside it. A set larger than full access
  // is not reported as full access.
  twenty.insert(P::manageFinance);
  struct Case {
    const char* name;
    WorkspacePermissionSet set;
    QString en;
    QString ar;
  };
  const Case cases[] = {
      {"empty", {}, "No permissions yet", "بدون صلاحيات بعد"},
      {"cashier", cashier, "Fees", "التحصيل"},
      {"cashier without groups", noGroups, "Custom permissions", "صلاحيات مخصصة"},
      {"all 19", grantableAssistantPermissions(), "Full access", "صلاحيات كاملة"},
      {"19 and manageFinance", twenty, "Custom permissions", "صلاحيات مخصصة"},
      {"front desk", secretary_role_preset::bundle(SecretaryRolePreset::reception), "Front desk", "استقبال وتسجيل"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(roleSummary(labelsEn(), c.set), c.en);
    EXPECT_EQ(roleSummary(labelsAr(), c.set), c.ar);
  }
}

TEST(SecretaryTimeLeftTest, HoursUpToADayThenDaysWithWesternDigits) {
  // The current time is passed in, so the results do not depend on the clock of the machine.
  const QDateTime now(QDate(2026, 12, 7), QTime(16, 50), QTimeZone("Africa/Cairo"));
  struct Case {
    qint64 seconds;
    QString en;
    QString ar;
  };
  // Hours are rounded up and never fall below one, even when the time has passed: 61 minutes give
  // 2 hours and -7200 seconds still give 1. Up to 24 hours the unit is hours, then days, also
  // rounded up. The results fit a count of whole minutes: 24 hours and 59 seconds are still 1440
  // minutes and read 24 hours, while one second more makes 1441 and reads 2 days.
  const Case cases[] = {
      {30, "1 hour", "ساعة واحدة"},
      {-600, "1 hour", "ساعة واحدة"},
      {-7200, "1 hour", "ساعة واحدة"},
      {61 * 60, "2 hours", "ساعتين"},
      {3 * 3600, "3 hours", "3 ساعات"},
      {11 * 3600, "11 hours", "11 ساعة"},
      {24 * 3600, "24 hours", "24 ساعة"},
      {24 * 3600 + 60, "2 days", "يومين"},
      {24 * 3600 + 59, "24 hours", "24 ساعة"},
      {7 * 86400, "7 days", "7 أيام"},
      {30 * 86400, "30 days", "30 يومًا"},
      {1 * 86400 - 1, "24 hours", "24 ساعة"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(secretaryTimeLeft(labelsEn(), now.addSecs(c.seconds), now), c.en);
    EXPECT_EQ(secretaryTimeLeft(labelsAr(), now.addSecs(c.seconds), now), c.ar);
  }
}

// Arabic picks its form from the last two digits once past two: 3 to 10 take one plural, 11 to 99
// another, and 100 a third. 103 ends in 03 and so takes the same form as 3. English only tells one
// from the rest.
TEST(SecretaryTimeLeftTest, ThePluralCategoriesOfBothLanguages) {
  struct Case {
    int count;
    QString ar;
    QString en;
  };
  const Case days[] = {
      {1, "يوم واحد", "1 day"},   {2, "يومين", "2 days"},      {3, "3 أيام", "3 days"},
      {10, "10 أيام", "10 days"}, {11, "11 يومًا", "11 days"}, {99, "99 يومًا", "99 days"},
      {100, "100 يوم", "100 days"}, {103, "103 أيام", "103 days"},
  };
  for (const Case& c : days) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(secretaryDaysPhrase(labelsAr(), c.count), c.ar);
    EXPECT_EQ(secretaryDaysPhrase(labelsEn(), c.count), c.en);
  }
  // The hours phrase is called directly because the time-left text switches to days after 24 hours
  // and would not reach 100.
  EXPECT_EQ(secretaryHoursPhrase(labelsAr(), 100), QStringLiteral("100 ساعة"));
}

// The limit is strict: exactly 24 hours left is not yet amber, one second less is. The time-left
// text reads 24 hours in both cases, so the colour cannot be derived from it.
TEST(SecretaryTimeLeftTest, TurnsAmberWithLessThanADayLeft) {
  const QDateTime now(QDate(2026, 12, 7), QTime(16, 50), QTimeZone("Africa/Cairo"));
  EXPECT_FALSE(secretaryTimeRunsOut(now.addSecs(24 * 3600), now));
  EXPECT_TRUE(secretaryTimeRunsOut(now.addSecs(24 * 3600 - 1), now));
  EXPECT_TRUE(secretaryTimeRunsOut(now.addSecs(-5), now));
}

// One member is filled in step by step, and each new field outranks the ones set before it. Names
// and addresses are trimmed first, so a display name of blanks counts as missing.
TEST(SecretaryMemberNameTest, NameThenEmailThenTheStartOfTheUserId) {
  WorkspaceMember m;
  m.userId = QStringLiteral("abcdefghijklmnop");
  m.displayName = QStringLiteral("   ");
  // The first 10 of the 16 characters. An id of exactly 10 characters, as below, is shown whole.
  EXPECT_EQ(secretaryMemberName(m), QStringLiteral("abcdefghij"));
  m.userId = QStringLiteral("0123456789");
  EXPECT_EQ(secretaryMemberName(m), QStringLiteral("0123456789"));
  m.email = QStringLiteral(" sara@x.test ");
  EXPECT_EQ(secretaryMemberName(m), QStringLiteral("sara@x.test"));
  m.displayName = QStringLiteral(" سارة ");
  EXPECT_EQ(secretaryMemberName(m), QStringLiteral("سارة"));
}

// The repository provider returns null, so no membership arrives by itself. A test feeds the
// session through lastKnown, which stands for the cached membership, or through setCurrentContext,
// which marks it as resolved.
std::unique_ptr<WorkspaceSessionService> builderSession(std::optional<WorkspaceContext> lastKnown) {
  WorkspaceSessionService::Dependencies deps;
  deps.repository = [] { return nullptr; };
  deps.lastKnown = std::move(lastKnown);
  return std::make_unique<WorkspaceSessionService>(std::move(deps));
}

// Returning null builds nothing, which lets the tests read the decision from built() as well as
// from allowed().
QWidget* builderLabel(QWidget* parent, bool allowed) {
  return allowed ? new QLabel(QStringLiteral("add"), parent) : nullptr;
}

// Before the membership is resolved, a cached assistant is refused even with the right, while a
// cached active owner is let through. With nothing cached, or once resolved to no workspace, the
// user works alone and is allowed. A resolved membership follows its role, status and permissions.
TEST(WorkspacePermissionBuilderTest, FailsClosedUntilTheMembershipIsKnown) {
  using quorvi::testing::workspaceMember;
  using R = WorkspaceRole;
  using S = WorkspaceMemberStatus;
  struct Case {
    const char* name;
    std::optional<WorkspaceContext> lastKnown;
    // Two levels of optional: the outer one is empty while nothing is resolved, the inner one is
    // empty when the answer is that there is no workspace.
    std::optional<std::optional<WorkspaceContext>> resolved;
    bool allowed;
  };
  const Case cases[] = {
      {"alone, nothing cached", std::nullopt, std::nullopt, true},
      {"cached assistant with the right, unresolved", workspaceMember(R::assistant, S::active, {P::createStudents}),
       std::nullopt, false},
      {"cached active owner, unresolved", workspaceMember(R::owner, S::active), std::nullopt, true},
      {"cached paused owner, unresolved", workspaceMember(R::owner, S::disabled), std::nullopt, false},
      {"resolved assistant with the right", std::nullopt,
       workspaceMember(R::assistant, S::active, {P::createStudents}), true},
      {"resolved assistant without it", std::nullopt, workspaceMember(R::assistant, S::active, {P::viewStudents}),
       false},
      {"resolved pending", std::nullopt, workspaceMember(R::assistant, S::pending, {P::createStudents}), false},
      {"resolved rejected", std::nullopt, workspaceMember(R::assistant, S::rejected, {P::createStudents}), false},
      {"resolved disabled owner", std::nullopt, workspaceMember(R::owner, S::disabled), false},
      {"resolved active owner", std::nullopt, workspaceMember(R::owner, S::active), true},
      {"resolved to no workspace after a cached assistant", workspaceMember(R::assistant, S::active),
       std::optional<WorkspaceContext>(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto session = builderSession(c.lastKnown);
    // Unwraps the outer level only, so a resolved empty context is still passed on.
    if (c.resolved) session->setCurrentContext(*c.resolved);
    // Declared before the gate, so the gate is destroyed first and detaches itself. The other way
    // round, the host would try to delete a child that lives on the stack.
    QWidget host;
    WorkspacePermissionBuilder gate(P::createStudents, builderLabel, &host, session.get());
    EXPECT_EQ(gate.allowed(), c.allowed);
    EXPECT_EQ(gate.built() != nullptr, c.allowed);
  }
}

TEST(WorkspacePermissionBuilderTest, RebuildsWhenTheContextChangesOrResolves) {
  using quorvi::testing::workspaceMember;
  auto session = builderSession(workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                {P::createStudents}));
  QWidget host;
  // The builder captures this by reference, and it already runs while the gate is being
  // constructed.
  int builds = 0;
  WorkspacePermissionBuilder gate(
      P::createStudents,
      [&](QWidget* parent, bool allowed) {
        ++builds;
        return builderLabel(parent, allowed);
      },
      &host, session.get());
  // The cached assistant has the right, but a cached membership of an assistant is not enough.
  EXPECT_FALSE(gate.allowed());
  // The backend confirms the same membership: the published context changes
  // from none to it.
  session->setCurrentContext(
      workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active, {P::createStudents}));
  EXPECT_TRUE(gate.allowed());
  ASSERT_TRUE(gate.built());
  session->setCurrentContext(workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::disabled));
  EXPECT_FALSE(gate.allowed());
  EXPECT_FALSE(gate.built());
  // One build at construction, one when the membership is confirmed and one when it is disabled.
  EXPECT_EQ(builds, 3);
}

}  // namespace
}  // namespace quorvi
