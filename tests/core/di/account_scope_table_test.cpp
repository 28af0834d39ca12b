// The account scope's table of entries: each one is registered in an opened
// account scope under its name and gives its object there; the few that
// nothing in this app asks for and that have no class are left out.
#include "core/di/injection_container.h"
#include "features/finance/data/services/workspace_finance_sync_switch.h"
#include "features/finance/domain/entities/additional_due_entities.h"
#include "features/finance/domain/services/finance_balance_rules.h"
#include "features/finance/presentation/bloc/add_additional_due/add_additional_due_cubit.h"
#include "features/finance/presentation/bloc/additional_due_types/assign_additional_due_cubit.h"
#include "features/finance/presentation/bloc/group_finance/group_finance_cubit.h"
#include "features/groups/presentation/bloc/group_additional_dues_cubit.h"

#include "di_fixture.h"

#include <QHash>
#include <QSet>

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// One row of the table. The name is held as text, so one loop can go through classes that share no
// base. The tests look at kind just to tell F2 from the rest; S, D and F are asked for in the same
// way.
struct TableEntry {
  // A string literal, which lets the whole table be constexpr. registeredName() turns it into a
  // QString before it is compared with anything.
  const char* typeName;
  /// Lifetime as the table gives it: S single instance, D single instance
  /// with a dispose action, F factory, F2 factory given two values.
  enum Kind { S, D, F, F2 } kind;
};

// In the table's order of registration.
constexpr TableEntry kAccountTable[] = {
#define S TableEntry::S
#define D TableEntry::D
#define F TableEntry::F
#define F2 TableEntry::F2
    // 1. Data-access objects.
    {"TeacherDao", S}, {"StudentDao", S}, {"WorkspaceOutboxDao", S}, {"WorkspaceServerRevisionDao", S},
    {"SessionDao", S}, {"PaymentDao", S}, {"BillingDao", S}, {"AdditionalDuesDao", S}, {"ExpensesDao", S},
    {"FinanceResetMarkerDao", S}, {"MonthlySummariesDao", S}, {"ExchangeRatesDao", S}, {"ReportsDao", S},
    {"RecurringSchedulesDao", S}, {"ScheduleExceptionsDao", S}, {"GroupSessionAttendanceDao", S},
    {"GroupSessionRosterDao", S}, {"ExamsDao", S}, {"CertificatesDao", S}, {"ParentReportLogsDao", S},
    {"ParentDailyReportsDao", S}, {"ParentReportConfigurationDao", S}, {"ParentDailyReportLocalDataSource", S},
    {"NotificationDao", S}, {"TeacherNotesDao", S}, {"ChatMessagesDao", S}, {"AppPreferencesDao", S},
    // 2. Account services.
    {"CloudBackupService", D}, {"DeviceIdentityService", S},
    // 3. Workspace.
    {"WorkspaceLocalDataSource", S}, {"WorkspaceContextStore", S}, {"WorkspaceRemoteDataSource", S},
    {"WorkspaceRepository", S}, {"WorkspaceStudentSyncService", S}, {"WorkspaceGroupsSyncService", S},
    {"WorkspaceSessionsSyncService", S}, {"WorkspaceExamsSyncService", S}, {"WorkspaceFinanceSyncService", D},
    {"RecurringScheduleWriteService", S}, {"PermissionService", S}, {"WorkspaceSessionService", S},
    {"WorkspaceTeamCubit", F}, {"WorkspaceTeamSettingsRepository", S}, {"WorkspaceJoinCubit", F},
    // 4. Services.
    {"AccountDeletionService", S}, {"ExchangeRateService", S}, {"FinanceRevisionService", S},
    {"EntityPurgeService", S}, {"PaymentReceiptService", S}, {"StudentBalanceAdjustmentService", S},
    {"ReportsPdfService", S}, {"ReportsExcelService", S}, {"ParentPortalSyncService", S},
    {"ParentPortalBulkLinkService", S}, {"ParentPortalSyncCoordinator", D}, {"BackupRestoreService", S},
    {"ConflictDetector", S}, {"RecurringSessionConflictChecker", S}, {"ScheduleEngine", S},
    {"ScheduleOccurrenceDstRepairService", S}, {"SessionCycleRenewalService", S}, {"SessionCycleRoundService", S},
    {"HistoricalSessionBackfillService", S}, {"GroupScheduleReconciler", S}, {"TimezoneService", S},
    {"SchedulerService", S}, {"NotificationEngine", S}, {"NotificationHelper", S},
    {"SessionNotificationScheduler", S}, {"PushDeviceRemoteDataSource", S}, {"RemotePushPlatform", S},
    {"RemotePushService", S}, {"RemotePushRepository", S}, {"StartRemotePush", S}, {"UnregisterRemotePush", S},
    {"AppRatingService", S}, {"NuvarisPromoService", S}, {"CriticalUpdateService", S}, {"ContactPickerService", S},
    {"ReportShareService", S}, {"DailyFollowUpReportService", S}, {"DailyFollowUpDraftLoader", S},
    {"DailyFollowUpHomeService", S}, {"PerformancePeriodDataSource", S}, {"TopPerformersService", S},
    {"PerformanceDashboardDataSource", S}, {"CertificateAssetStore", S}, {"CertificateExportService", S},
    {"CertificateAutofillService", S},
    // 5. Local data sources.
    {"StudentLocalDataSource", S}, {"SessionLocalDataSource", S}, {"ReportsLocalDataSource", S},
    // 6. Repositories and finance services.
    {"StudentsRepository", S}, {"StudentScheduleSetupRepository", S}, {"SessionsRepository", S},
    {"GroupsRepository", S}, {"StudentGroupTransferRepository", S}, {"GroupAttendanceRepository", S},
    {"PrivateExamService", S}, {"AttendanceScanContextLoader", S}, {"AttendanceSessionRecorder", S},
    {"AttendanceRepository", S}, {"FinanceRepository", S}, {"BillingEngine", S}, {"BillingObligationFactory", S},
    {"SessionCycleReconciler", S}, {"AutomaticObligationMaterializer", S}, {"FinanceRepairV2", S},
    {"FinanceResetTargetResolver", S}, {"FinanceResetService", S}, {"FinanceResetRepairService", S},
    {"SessionCycleStartDateRepairService", S}, {"SessionCycleZeroPriceRepairService", S},
    {"SessionCycleGroupRecountRunner", S}, {"GroupTransferDuesRepairService", S},
    {"GroupTransferDuesRepairRunner", S}, {"PrivateEnrollmentDuesLeakRepairService", S},
    {"PrivateEnrollmentDuesLeakRepairRunner", S}, {"FinanceResetCubit", F}, {"BillingRepository", S},
    {"AdditionalDuesRepository", S}, {"GroupAdditionalDuesRepository", S}, {"PaymentRepositoryImpl", S},
    {"PaymentRepository", S}, {"SessionCyclePaymentRepository", S}, {"FinanceReadRepository", S},
    {"SessionCycleReadRepository", S}, {"SessionCycleActivationRepository", S}, {"ReportsRepository", S},
    {"TeacherNotesRepository", S}, {"ParentReportConfigurationRepository", S}, {"ParentReportPortalPublisher", S},
    {"ParentReportsOverviewRepository", S}, {"ParentReportConfigResolver", S}, {"CertificatesRepository", S},
    {"CertificateSettingsRepository", S}, {"CanonicalParentDailyReportRepository", S},
    // 7. Use cases.
    {"GetAllStudents", S}, {"GetSessionsReport", S}, {"GetStudentsReport", S}, {"GetAttendanceReport", S},
    {"GetExamsReport", S}, {"GetGeneralDashboardReport", S}, {"GetFinancialDashboardReport", S},
    {"GetPerformanceDashboard", S}, {"ExportReportToPdf", S}, {"ExportReportToExcel", S}, {"AddStudent", S},
    {"UpdateStudent", S}, {"DeleteStudent", S}, {"ScanBarcodeUseCase", S}, {"SearchStudentByNameUseCase", S},
    {"SearchStudentByPhoneUseCase", S}, {"RecordAttendanceUseCase", S}, {"ResolveAttendanceScanUseCase", S},
    {"RecordSessionHomeworkUseCase", S}, {"GetSessionsByDate", S}, {"WatchSessionsByDate", S},
    {"GetUnrecordedPastSessions", S}, {"WatchUnrecordedSessions", S}, {"GetSessionsByStudent", S},
    {"GetStudentSessions", S}, {"AddSession", S}, {"UpdateSessionStatus", S}, {"LoadGroupAttendance", S},
    {"SaveGroupAttendance", S}, {"UpdateSessionUseCase", S}, {"CompleteSession", S},
    // 8. State holders and weekly-schedule printing.
    {"CertificatesHomeCubit", F}, {"CertificateSettingsCubit", F}, {"AttendanceLogCubit", F}, {"StudentsCubit", D},
    {"StudentScheduleSetupCubit", F}, {"ReportsCubit", F}, {"StudentDetailedReportCubit", F},
    {"NotificationHistoryCubit", F}, {"NotificationSettingsCubit", F}, {"SessionsBloc", F}, {"TodaySessionsCubit", D},
    {"UnrecordedSessionsCubit", D}, {"WeeklySchedulePdfService", S}, {"WeeklySchedulePrintRepository", S},
    {"PrintWeeklySchedule", S}, {"WeeklyScheduleCubit", D}, {"GroupsCubit", D}, {"StudentGroupTransferCubit", F},
    {"StudentGroupTransferHistoryCubit", F}, {"FinanceCubit", D},
    // 9. Finance and parent-report use cases.
    {"GetStudentFinance", S}, {"GetStudentPaymentHistory", S}, {"GetCurrentStudentFinanceIndicator", S},
    {"IssueAdditionalDue", F}, {"IssueAdditionalDueByName", F}, {"GetStudentAdditionalDues", F},
    {"GetActiveStudentIdsForGroup", F}, {"GetAllAdditionalDues", F}, {"GetGroupAdditionalDues", F},
    {"RecordAllocatedPayment", S}, {"GetSessionCyclePaymentQuote", S}, {"RecordSessionCyclePayment", S},
    {"GetStudentCurrentSessionCycles", S}, {"GetStudentSourceSessionCycle", S}, {"GetGroupCurrentSessionCycles", S},
    {"GetStudentSessionCycleHistory", S}, {"GetGroupSessionCycleHistory", S}, {"BuildParentDailyReport", S},
    {"SaveParentDailyReportDraft", S}, {"ReopenParentDailyReportDraft", S},
    {"UpdateParentDailyReportPresentation", S}, {"ReviewParentDailyReport", S}, {"PublishParentDailyReport", S},
    {"GetParentDailyReportHistory", S}, {"RecordParentReportDeliveryAttempt", S}, {"ActivateGroupSessionCycle", S},
    {"ActivatePrivateSessionCycle", S},
    // 10. Feature state holders and parent-report services.
    {"StudentPaymentsCubit", F}, {"StudentFinanceCubit", F}, {"StudentPaymentHistoryCubit", F},
    {"AdditionalDueTypesCubit", F}, {"AssignAdditionalDueCubit", F2}, {"StudentAdditionalDuesCubit", F},
    {"AdditionalDuesOverviewCubit", F}, {"GroupAdditionalDuesCubit", F2}, {"AddAdditionalDueCubit", F2},
    {"RecordPaymentCubit", F}, {"GroupFinanceCubit", F2}, {"ExchangeRateCubit", F}, {"PaymentsManagementCubit", F},
    {"CreditBalancesCubit", F}, {"ExamsCubit", F}, {"DailyFollowUpCubit", F}, {"DailyFollowUpHomeCubit", F},
    {"FollowUpFieldSettingsCubit", F}, {"ParentReportCenterCubit", S}, {"ParentReportGroupPeriodSummaryService", S},
    {"ParentReportGroupSummaryCache", S}, {"ParentDailyReportCubit", F}, {"ParentReportGroupBatchCubit", F},
    {"GroupSessionsCubit", F}, {"GroupAttendanceEditorCubit", F}, {"ScheduleCubit", F}, {"AttendanceScanCubit", F},
    {"TeacherNotesCubit", F},
    // 11. AI assistant.
    {"AiAssistantRemoteDataSource", S}, {"ChatLocalDataSource", S}, {"AiAssistantRepository", S}, {"ToolRegistry", S},
    {"SendChatMessageUseCase", S}, {"ExecuteToolUseCase", S}, {"ChatCubit", F},
#undef S
#undef D
#undef F
#undef F2
};

// Entries registered under the name of the class that the app has for them.
const QHash<QString, QString> kRegisteredAs{{u"ReportsPdfService"_s, u"ReportPdfService"_s}};

// No class in the app, and nothing asks the container for them.
const QSet<QString> kNotBuilt{
    u"ReportsExcelService"_s,       u"PushDeviceRemoteDataSource"_s,     u"FinanceRepairV2"_s,
    u"GetGeneralDashboardReport"_s, u"ExportReportToPdf"_s,              u"ExportReportToExcel"_s,
    u"GetSessionsByStudent"_s,      u"CompleteSession"_s,                u"GetStudentCurrentSessionCycles"_s,
    u"GetGroupCurrentSessionCycles"_s,
};

// The uid whose scope the helpers read. The scope's name is "user:" followed by this, so
// "user:u1"; a test that opens another account cannot use scopeNames() for it.
const QString kAccount = u"u1"_s;

// Ties the table to the container: registeredName() maps a row to the container's name, and
// scopeNames() gives the names that the opened scope holds.
class AccountScopeTableTest : public testing::DiFixture {
protected:
  // Gives the name to use for a row wherever the container or kNotBuilt is asked.
  // "ReportsPdfService" becomes "ReportPdfService", while "TeacherDao" has no mapping and comes
  // back unchanged.
  [[nodiscard]] static QString registeredName(const TableEntry& entry) {
    const QString name = QString::fromLatin1(entry.typeName);
    // The name is also the default value, so a row without a mapping needs no branch of its own.
    return kRegisteredAs.value(name, name);
  }
  // Takes a snapshot of the names registered in kAccount's scope, so call it after open(kAccount).
  // It reads the entries' summaries and requests no object.
  [[nodiscard]] static QSet<QString> scopeNames() {
    QSet<QString> names;
    for (const ServiceLocator::EntrySummary& e : sl().entriesOf(u"user:"_s + kAccount)) names.insert(e.typeName);
    return names;
  }
};

// Every name of the table that the app builds is resolved in an opened
// scope, so a registration the wiring drops fails here by its name.
TEST_F(AccountScopeTableTest, EveryNameOfTheTableResolvesInAnOpenedScope) {
  // The scope has to be open before anything is requested, as the table's entries are registered
  // in it.
  open(kAccount);
  // The four factories that are given two values, each with values of its own.
  AdditionalDueType books;
  // The first function below captures this object by reference, so it is declared before the map
  // and lives until the test ends. Fields other than id and name keep their defaults.
  books.id = u"t-books"_s;
  books.name = u"Books"_s;
  const QHash<QString, std::function<bool()>> withTwoValues{
      {u"AssignAdditionalDueCubit"_s,
       [&] { return sl().create<AssignAdditionalDueCubit>(books, std::optional<QString>{}) != nullptr; }},
      {u"GroupAdditionalDuesCubit"_s,
       [] { return sl().create<GroupAdditionalDuesCubit, QString, std::nullptr_t>(u"g1"_s, nullptr) != nullptr; }},
      {u"AddAdditionalDueCubit"_s,
       [] {
         // The parameter types are spelled out because std::nullopt on its own does not say which
         // optional is meant; both values go in as an empty std::optional<QString>.
         return sl().create<AddAdditionalDueCubit, std::optional<QString>, std::optional<QString>>(std::nullopt,
                                                                                                std::nullopt) != nullptr;
       }},
      {u"GroupFinanceCubit"_s,
       [] { return sl().create<GroupFinanceCubit, QString, std::nullptr_t>(u"g1"_s, nullptr) != nullptr; }},
  };
  // Failures are gathered rather than asserted one by one, so a single run names each entry that
  // broke and not just the first.
  QStringList failed;
  // Counts the entries that gave an object, F2 rows included. The count is compared at the end, so
  // a row that is skipped by mistake shows up even though it adds nothing to failed.
  int resolved = 0;
  for (const TableEntry& entry : kAccountTable) {
    const QString name = registeredName(entry);
    // kNotBuilt holds names as the container would know them, so the check comes after the
    // mapping. A skipped row is counted neither as resolved nor as failed.
    if (kNotBuilt.contains(name)) continue;
    // Off in the desktop build: the finance tables get no sync engine.
    if (name == u"WorkspaceFinanceSyncService"_s && !kWorkspaceFinanceSyncEnabled) continue;
    // The try block sits inside the loop, so an entry that throws while it is built costs one row
    // and the rest are still requested.
    try {
      // An F2 factory cannot be requested by name alone, since it needs its two values; it goes
      // through the map of typed calls instead.
      if (entry.kind == TableEntry::F2) {
        // contains() has to come first. value() for an absent key gives an empty std::function,
        // and calling that would throw std::bad_function_call. With this order, a new F2 row
        // without a call in the map is reported as "no object".
        if (!withTwoValues.contains(name) || !withTwoValues.value(name)()) {
          failed << name + u": no object"_s;
          // Leaves the row before the counter below, so a null object is not counted as resolved.
          continue;
        }
      } else {
        // The returned object is not looked at: what counts here is that the request does not
        // throw.
        sl().requestByName(name);
      }
      // Reached by both branches, and just when nothing threw and an F2 call gave a non-null
      // object.
      ++resolved;
    } catch (...) {
      // Keeps the error's text beside the name, so the failure message tells why the entry could
      // not be built.
      failed << name + u": "_s + errorText(std::current_exception());
    }
  }
  EXPECT_TRUE(failed.isEmpty()) << failed.join(u"\n"_s).toStdString();
  // The table has 250 rows. Less the ten in kNotBuilt that leaves 240, one of which is
  // WorkspaceFinanceSyncService, so 239 are certain and one depends on the switch. Adding a row,
  // or taking a name out of kNotBuilt, changes this number.
  EXPECT_EQ(resolved, 239 + (kWorkspaceFinanceSyncEnabled ? 1 : 0));
  // settle() gives the error the future ended with, or null, so EXPECT_FALSE means that the scope
  // closed without one.
  EXPECT_FALSE(testing::settle(disposeUserScope()));
}

// Compares names alone and requests no object, so a missing registration is told apart from an
// entry that is registered but cannot be built. The comparison starts from the table: a scope name
// that has no row is not looked at.
TEST_F(AccountScopeTableTest, EveryEntryIsRegisteredInAnOpenedAccountScope) {
  open(kAccount);
  // Taken once, ahead of the loop, which does not change the scope's registrations.
  const QSet<QString> registered = scopeNames();
  QStringList missing;
  QStringList unexpected;
  for (const TableEntry& entry : kAccountTable) {
    const QString name = registeredName(entry);
    // Off in the desktop build: the finance tables get no sync engine.
    const bool expected = name == u"WorkspaceFinanceSyncService"_s ? kWorkspaceFinanceSyncEnabled
                                                                     : !kNotBuilt.contains(name);
    // The kind plays no part here, so the F2 factories are checked like the other rows.
    if (expected && !registered.contains(name)) missing << name;
    // Guards the exceptions from the other side. Once a name in kNotBuilt is registered, this
    // fails until it is taken out of that set; the same goes for the finance sync service while
    // its switch is off.
    if (!expected && registered.contains(name)) unexpected << name;
  }
  EXPECT_TRUE(missing.isEmpty()) << "not registered: " << missing.join(u", ").toStdString();
  EXPECT_TRUE(unexpected.isEmpty()) << "registered, so no longer left out: " << unexpected.join(u", ").toStdString();
}

// Requests what the scope really holds, then closes the scope and checks that it is gone. The F2
// rows are left to the typed calls after the loop.
TEST_F(AccountScopeTableTest, EveryRegisteredEntryGivesItsObject) {
  open(kAccount);
  const QSet<QString> registered = scopeNames();
  QStringList failed;
  int requested = 0;
  for (const TableEntry& entry : kAccountTable) {
    const QString name = registeredName(entry);
    // An unregistered name is passed over without an entry in failed; the count below is what
    // reveals it.
    if (entry.kind == TableEntry::F2 || !registered.contains(name)) continue;
    try {
      sl().requestByName(name);
      // Stands after the request, so an entry that throws is not counted.
      ++requested;
    } catch (...) {
      failed << name + u": "_s + errorText(std::current_exception());
    }
  }
  EXPECT_TRUE(failed.isEmpty()) << failed.join(u"\n").toStdString();
  // 250 rows less the 4 of kind F2 and the 10 in kNotBuilt gives 236, or 235 with the finance sync
  // switched off. Unlike the count in the first test, this one leaves the F2 factories out.
  EXPECT_EQ(requested, 250 - 4 - kNotBuilt.size() - (kWorkspaceFinanceSyncEnabled ? 0 : 1));

  // The four factories that are given two values.
  AdditionalDueType books;
  books.id = u"t-books"_s;
  books.name = u"Books"_s;
  // The empty optional is written with its type, so create() can take both parameter types from
  // the arguments.
  EXPECT_NE(sl().create<AssignAdditionalDueCubit>(books, std::optional<QString>{}), nullptr);
  // The extra parentheses are needed: the preprocessor does not treat angle brackets as grouping,
  // so the commas between the template arguments would split the macro's arguments.
  EXPECT_NE((sl().create<GroupAdditionalDuesCubit, QString, std::nullptr_t>(u"g1"_s, nullptr)), nullptr);
  EXPECT_NE((sl().create<AddAdditionalDueCubit, std::optional<QString>, std::optional<QString>>(std::nullopt,
                                                                                               std::nullopt)),
            nullptr);
  EXPECT_NE((sl().create<GroupFinanceCubit, QString, std::nullptr_t>(u"g1"_s, nullptr)), nullptr);

  // The scope closes everything it built.
  EXPECT_FALSE(testing::settle(disposeUserScope()));
  // Checked after the closing has settled; until then the scope may still be there.
  EXPECT_FALSE(sl().hasScope(u"user:"_s + kAccount));
}

// Asks for the same type twice in one account and once more in another, and compares addresses, so
// an equal but separate object would not pass.
TEST_F(AccountScopeTableTest, TheBalanceRulesAreOneConstantObjectForEveryScope) {
  open(kAccount);
  // Kept as an address to compare with; nothing is read through it after the switch to the other
  // account.
  const BillingEngine* first = &sl().get<BillingEngine>();
  EXPECT_EQ(&sl().get<BillingEngine>(), first);
  // Switches to a second account, where an object registered per scope would be built anew.
  open(u"u2"_s);
  EXPECT_EQ(&sl().get<BillingEngine>(), first) << "the rules hold no state, so no scope needs its own";
}

}  // namespace
}  // namespace quorvi
