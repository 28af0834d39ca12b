/*
 * Builds the fixed list of finance tables that take part in synchronisation, once, and hands out a
 * reference to it. table() fills the parts common to the entries, and the lambda then sets the
 * flags that only some of them need. FinanceChangeCapture turns each entry into SQL: the columns
 * become the change test of the update trigger, the scope becomes the workspace check and the
 * permissions become the member check. An entry scoped by a parent comes after that parent's
 * entry. Table, column and permission names are pasted into SQL as text, so they have to stay
 * fixed literals.
 */
#include "core/database/migration/finance_sync_table.h"

namespace quorvi {

using namespace Qt::Literals::StringLiterals;

namespace {

using T = FinanceColumnType;
using Columns = std::vector<std::pair<QString, FinanceColumnType>>;

// The flags keep their false defaults and insertOnlyColumns stays empty unless the caller sets
// them on the result.
FinanceSyncTable table(QString name, Columns columns, FinanceScope scope, QStringList permissions) {
  FinanceSyncTable t;
  // The name is copied here and moved away on the next line, so these two lines cannot change
  // places.
  t.localTable = name;
  t.remoteTable = std::move(name);
  t.columns = std::move(columns);
  t.scope = std::move(scope);
  t.permissions = std::move(permissions);
  return t;
}

}  // namespace

const std::vector<FinanceSyncTable>& financeSyncTables() {
  // The lambda runs on the first call only, and C++ makes that initialisation thread-safe. The
  // vector then lives until the program ends, so the returned reference stays valid.
  static const std::vector<FinanceSyncTable> tables = [] {
    // These names are searched for in the context's permission text with instr, which is
    // case-sensitive, so they have to match its spelling exactly.
    const QString manageFinance = u"manageFinance"_s;
    const QString addPayments = u"addPayments"_s;
    const QString editPayments = u"editPayments"_s;
    std::vector<FinanceSyncTable> list;

    // Each listed column gets a NEW IS NOT OLD test, so a change to an unlisted column alone
    // queues nothing. Setting is_deleted is therefore captured as an ordinary update, while a real
    // DELETE fires neither trigger. An obligation without a student fails the scope check, as
    // nullAllowed stays false.
    auto obligations = table(u"billing_obligations"_s,
                             {{u"student_id"_s, T::text},
                              {u"group_id"_s, T::text},
                              {u"session_id"_s, T::text},
                              {u"billing_cycle_index"_s, T::integer},
                              {u"category"_s, T::text},
                              {u"billing_mode"_s, T::text},
                              {u"source_type"_s, T::text},
                              {u"source_id"_s, T::text},
                              {u"unit_count_snapshot"_s, T::integer},
                              {u"billing_rate_snapshot"_s, T::integer},
                              {u"total_eligible_sessions_snapshot"_s, T::integer},
                              {u"student_eligible_sessions_snapshot"_s, T::integer},
                              {u"enrollment_date_snapshot"_s, T::dateTime},
                              {u"proration_mode_snapshot"_s, T::text},
                              {u"description"_s, T::text},
                              {u"original_amount"_s, T::integer},
                              {u"adjusted_amount"_s, T::integer},
                              {u"currency"_s, T::text},
                              {u"target_month"_s, T::integer},
                              {u"target_year"_s, T::integer},
                              {u"due_date"_s, T::dateTime},
                              {u"discount_type_snapshot"_s, T::text},
                              {u"discount_value_snapshot"_s, T::integer},
                              {u"exemption_snapshot"_s, T::boolean},
                              {u"lifecycle"_s, T::text},
                              {u"started_at"_s, T::dateTime},
                              {u"became_due_at"_s, T::dateTime},
                              {u"completed_at"_s, T::dateTime},
                              {u"is_deleted"_s, T::boolean}},
                             StudentScope{u"student_id"_s}, {manageFinance});
    // Also set on payments, obligation_consumptions, additional_due_types and expenses; the other
    // eight entries keep false.
    obligations.conditional = true;
    list.push_back(std::move(obligations));

    // The two permissions are alternatives, and the same test guards inserts and updates. Amounts
    // are integers; only the exchange rate is real.
    auto payments = table(u"payments"_s,
                          {{u"payment_operation_id"_s, T::text},
                           {u"student_id"_s, T::text},
                           {u"group_id"_s, T::text},
                           {u"session_id"_s, T::text},
                           {u"amount"_s, T::integer},
                           {u"currency"_s, T::text},
                           {u"amount_in_base_currency"_s, T::integer},
                           {u"exchange_rate_used"_s, T::real},
                           {u"exchange_rate_source"_s, T::text},
                           {u"target_month"_s, T::integer},
                           {u"target_year"_s, T::integer},
                           {u"billing_cycle_index"_s, T::integer},
                           {u"finance_ledger_version"_s, T::integer},
                           {u"category"_s, T::text},
                           {u"paid_at"_s, T::dateTime},
                           {u"method"_s, T::text},
                           {u"notes"_s, T::text},
                           {u"is_deleted"_s, T::boolean},
                           {u"deleted_at"_s, T::dateTime}},
                          StudentScope{u"student_id"_s}, {addPayments, editPayments});
    payments.conditional = true;
    payments.hasIsSynced = true;
    list.push_back(std::move(payments));

    // The scope check looks up the payment with id = NEW.payment_id in the context's workspace.
    // The obligation is not looked at, so the payment alone decides.
    list.push_back(table(u"payment_allocations"_s,
                         {{u"payment_id"_s, T::text},
                          {u"obligation_id"_s, T::text},
                          {u"amount"_s, T::integer},
                          {u"currency"_s, T::text},
                          {u"is_deleted"_s, T::boolean}},
                         ParentScope{u"payments"_s, u"payment_id"_s}, {addPayments, editPayments}));

    // With the permission text ",addPayments," the search for ",editPayments," returns 0, so a
    // member who may only add payments queues no reversal. The owner passes without any name.
    list.push_back(table(u"payment_reversals"_s,
                         {{u"payment_id"_s, T::text},
                          {u"kind"_s, T::text},
                          {u"amount"_s, T::integer},
                          {u"currency"_s, T::text},
                          {u"reason"_s, T::text},
                          {u"is_deleted"_s, T::boolean},
                          {u"deleted_at"_s, T::dateTime}},
                         ParentScope{u"payments"_s, u"payment_id"_s}, {editPayments}));

    // The parent is the allocation, not the payment, so the workspace is reached over a chain: a
    // payment is checked against its student, an allocation against its payment and this row
    // against its allocation. Each check reads only the row directly above, so the rows have to be
    // written from the top down.
    list.push_back(table(u"payment_allocation_reversals"_s,
                         {{u"payment_allocation_id"_s, T::text},
                          {u"amount"_s, T::integer},
                          {u"currency"_s, T::text},
                          {u"reason"_s, T::text},
                          {u"is_deleted"_s, T::boolean},
                          {u"deleted_at"_s, T::dateTime}},
                         ParentScope{u"payment_allocations"_s, u"payment_allocation_id"_s}, {editPayments}));

    // Follows its obligation as an allocation follows its payment, but under manageFinance.
    // session_id plays no part in the scope check.
    auto consumptions = table(u"obligation_consumptions"_s,
                              {{u"obligation_id"_s, T::text},
                               {u"session_id"_s, T::text},
                               {u"units"_s, T::integer},
                               {u"consumed_at"_s, T::dateTime},
                               {u"is_deleted"_s, T::boolean}},
                              ParentScope{u"billing_obligations"_s, u"obligation_id"_s}, {manageFinance});
    consumptions.conditional = true;
    list.push_back(std::move(consumptions));

    // A due type names no student and no parent, so its scope check is the constant 1. What ties
    // the row to a workspace is the trigger body, which fills a null workspace_id from the
    // context.
    auto dueTypes = table(u"additional_due_types"_s,
                          {{u"name"_s, T::text},
                           {u"default_amount"_s, T::integer},
                           {u"currency"_s, T::text},
                           {u"notes"_s, T::text},
                           {u"is_active"_s, T::boolean},
                           {u"is_deleted"_s, T::boolean}},
                          ContextScope{}, {manageFinance});
    dueTypes.conditional = true;
    list.push_back(std::move(dueTypes));

    // The due type has to carry the context's workspace before its issue is written. group_id is
    // synchronised but takes no part in that check.
    list.push_back(table(u"additional_due_issues"_s,
                         {{u"due_type_id"_s, T::text},
                          {u"name_snapshot"_s, T::text},
                          {u"amount_snapshot"_s, T::integer},
                          {u"currency_snapshot"_s, T::text},
                          {u"notes"_s, T::text},
                          {u"target_mode"_s, T::text},
                          {u"group_id"_s, T::text},
                          {u"issued_at"_s, T::dateTime},
                          {u"due_date"_s, T::dateTime}},
                         ParentScope{u"additional_due_types"_s, u"due_type_id"_s}, {manageFinance}));

    // Of the three references only the student is checked for its workspace. A change to any of
    // the three queues the row.
    list.push_back(table(u"additional_due_assignments"_s,
                         {{u"issue_id"_s, T::text}, {u"student_id"_s, T::text}, {u"obligation_id"_s, T::text}},
                         StudentScope{u"student_id"_s}, {manageFinance}));

    // Scoped by the context like additional_due_types, since no column here refers to a student or
    // a parent row. month and year are listed apart from paid_at, so a change to either is
    // captured by itself.
    auto expenses = table(u"expenses"_s,
                          {{u"category"_s, T::text},
                           {u"description"_s, T::text},
                           {u"amount"_s, T::integer},
                           {u"currency"_s, T::text},
                           {u"amount_in_base_currency"_s, T::integer},
                           {u"exchange_rate_used"_s, T::real},
                           {u"exchange_rate_source"_s, T::text},
                           {u"recurrence"_s, T::text},
                           {u"paid_at"_s, T::dateTime},
                           {u"month"_s, T::integer},
                           {u"year"_s, T::integer},
                           {u"is_deleted"_s, T::boolean},
                           {u"deleted_at"_s, T::dateTime}},
                          ContextScope{}, {manageFinance});
    expenses.conditional = true;
    expenses.hasIsSynced = true;
    // teacher_id is kept out of the columns above, so a change to it alone queues nothing. The
    // expression takes the teacher with the lowest rowid: with rowids 4 and 9 it gives the id of
    // row 4, and with an empty table it gives null.
    expenses.insertOnlyColumns = {{u"teacher_id"_s, u"(SELECT id FROM teachers ORDER BY rowid LIMIT 1)"_s}};
    list.push_back(std::move(expenses));

    // The student decides the workspace; the two group ids are carried along unchecked.
    list.push_back(table(u"student_group_transfers"_s,
                         {{u"operation_id"_s, T::text},
                          {u"student_id"_s, T::text},
                          {u"from_group_id"_s, T::text},
                          {u"to_group_id"_s, T::text},
                          {u"from_group_name_snapshot"_s, T::text},
                          {u"to_group_name_snapshot"_s, T::text},
                          {u"membership_transfer_date"_s, T::dateTime},
                          {u"financial_effective_date"_s, T::dateTime},
                          {u"financial_mode"_s, T::text},
                          {u"reallocated_amount"_s, T::integer},
                          {u"resulting_credit"_s, T::integer},
                          {u"currency"_s, T::text}},
                         StudentScope{u"student_id"_s}, {manageFinance}));

    // The true sets nullAllowed, so a marker with a null student_id passes the scope check. One
    // that names a student still needs that student to be in the context's workspace.
    auto resetMarkers = table(u"finance_reset_markers"_s,
                              {{u"scope_type"_s, T::text},
                               {u"student_id"_s, T::text},
                               {u"group_id"_s, T::text},
                               {u"period_month"_s, T::integer},
                               {u"period_year"_s, T::integer},
                               {u"cutoff_at"_s, T::dateTime},
                               {u"reason"_s, T::text},
                               {u"metadata"_s, T::text},
                               {u"reset_mode"_s, T::text},
                               {u"is_legacy"_s, T::boolean},
                               {u"legacy_repaired_at"_s, T::dateTime}},
                              StudentScope{u"student_id"_s, true}, {});
    // The empty permission list alone would already mean owner only. The flag is tested as well,
    // so the table stays closed to assistants even if a permission name is added to the entry.
    resetMarkers.ownerOnly = true;
    list.push_back(std::move(resetMarkers));

    // Unlike a reset marker, an anomaly has to name a student: with a null student_id the lookup
    // finds nothing and the row is not queued.
    auto anomalies = table(u"session_cycle_anomalies"_s,
                           {{u"cycle_id"_s, T::text},
                            {u"student_id"_s, T::text},
                            {u"source_id"_s, T::text},
                            {u"reason"_s, T::text},
                            {u"session_id"_s, T::text}},
                           StudentScope{u"student_id"_s}, {});
    anomalies.ownerOnly = true;
    list.push_back(std::move(anomalies));

    return list;
  }();
  return tables;
}

}  // namespace quorvi
