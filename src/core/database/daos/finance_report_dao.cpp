#include "core/database/daos/finance_report_dao.h"

#include "core/database/daos/ledger_sql.h"
#include "core/database/database_connection.h"
#include "core/database/row_reader.h"
#include "core/database/sql_value.h"



#include <sqlite3.h>

#include <functional>
#include <string>
#include <string_view>

namespace quorvi {

namespace {

// Net paid of every due at once: plain scans of the allocations and of the
// allocation reversals, added up here. Grouping in SQL walks the due index
// and looks up each row, which costs several times more for a whole account.
constexpr const char* kFinanceReportLiveAllocations =
    "SELECT pa.obligation_id, pa.amount FROM payment_allocations pa NOT INDEXED WHERE pa.is_deleted = 0"
    " AND pa.payment_id NOT IN (SELECT id FROM payments WHERE is_deleted = 1)";
constexpr const char* kFinanceReportLiveAllocationReversals =
    "SELECT pa.obligation_id, r.amount FROM payment_allocation_reversals r"
    " CROSS JOIN payment_allocations pa ON pa.id = r.payment_allocation_id"
    " WHERE r.is_deleted = 0 AND pa.is_deleted = 0"
    " AND pa.payment_id NOT IN (SELECT id FROM payments WHERE is_deleted = 1)";

// Column 0 marks the kinds of current lesson tuition as the writers spell
// them, so most rows are classified without reading a text; any other row
// goes through the caller's lenient filter (older spellings). The cheap
// columns come first.
constexpr const char* kFinanceReportDueColumns =
    "SELECT o.category = 'tuition' AND ((o.source_type = 'monthly_period' AND o.billing_mode = 'monthly')"
    " OR (o.source_type = 'session' AND o.billing_mode = 'per_session')"
    " OR (o.source_type = 'cycle' AND o.billing_mode = 'postpaid_session_cycle' AND o.lifecycle = 'due')),"
    " o.category, o.billing_mode, o.source_type, o.lifecycle, COALESCE(o.target_year * 16 + o.target_month, -1),"
    " COALESCE(o.due_date, o.created_at), o.student_id, o.currency, o.adjusted_amount, o.group_id,"
    " o.original_amount, o.due_date, o.exemption_snapshot, ";

// The same figure for a few students' dues: a lookup per due.
constexpr const char* kFinanceReportDuePaidLookup =
    "COALESCE((SELECT SUM(pa.amount - COALESCE((SELECT SUM(r.amount) FROM payment_allocation_reversals r"
    " WHERE r.payment_allocation_id = pa.id AND r.is_deleted = 0), 0))"
    " FROM payment_allocations pa INNER JOIN payments p ON p.id = pa.payment_id"
    " WHERE pa.obligation_id = o.id AND pa.is_deleted = 0 AND p.is_deleted = 0), 0)";

// The whole account reads the dues in table order and looks each student
// up; walking the students and their dues by index costs a row lookup per
// due instead.
constexpr const char* kFinanceReportPayableFilter =
    " FROM billing_obligations o CROSS JOIN students s ON s.id = o.student_id";

constexpr const char* kFinanceReportPayableWhere =
    " WHERE o.is_deleted = 0 AND o.lifecycle = 'due' AND s.is_deleted = 0";

// A payment's net allocated amount and its reversals, as the ledger counts
// them on the payment side.
constexpr const char* kFinanceReportPaymentAllocated =
    "COALESCE((SELECT SUM(pa.amount - COALESCE((SELECT SUM(r.amount) FROM payment_allocation_reversals r"
    " WHERE r.payment_allocation_id = pa.id AND r.is_deleted = 0), 0))"
    " FROM payment_allocations pa WHERE pa.payment_id = p.id AND pa.is_deleted = 0), 0)";
constexpr const char* kFinanceReportPaymentReversed =
    "COALESCE((SELECT SUM(pr.amount) FROM payment_reversals pr WHERE pr.payment_id = p.id"
    " AND pr.is_deleted = 0), 0)";

std::string_view financeReportRawText(sqlite3_stmt* s, int i) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
  return text ? std::string_view(text, size_t(sqlite3_column_bytes(s, i))) : std::string_view();
}

}  // namespace

// Named: the cursor's state, a type of the header, holds them.
namespace finance_report_dao_detail {

/// A map from stored texts (ids) to values, keyed by the raw bytes SQLite
/// hands out, so a whole account's rows are matched without building a
/// string per row. Open addressing over one byte arena.
template <class T>
class FinanceReportTextMap {
public:
  explicit FinanceReportTextMap(size_t expected = 1024) {
    size_t size = 16;
    while (size < expected * 2) size *= 2;
    slots_.resize(size);
    arena_.reserve(expected * 40);
  }
  /// The value of `key`, inserted with `make()` when new.
  template <class Make>
  T& findOrInsert(std::string_view key, Make&& make) {
    if (count_ * 2 >= slots_.size()) grow();
    Slot& slot = slots_[locate(key)];
    if (!slot.used) {
      slot = Slot{arena_.size(), key.size(), std::forward<Make>(make)(), true};
      arena_.append(key);
      ++count_;
    }
    return slot.value;
  }
  [[nodiscard]] const T* find(std::string_view key) const {
    const Slot& slot = slots_[locate(key)];
    return slot.used ? &slot.value : nullptr;
  }

private:
  struct Slot {
    size_t offset = 0;
    size_t length = 0;
    T value{};
    bool used = false;
  };
  [[nodiscard]] size_t locate(std::string_view key) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = std::hash<std::string_view>{}(key) & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (!slot.used || std::string_view(arena_.data() + slot.offset, slot.length) == key) return i;
    }
  }
  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (Slot& slot : old)
      if (slot.used) slots_[locate(std::string_view(arena_.data() + slot.offset, slot.length))] = std::move(slot);
  }

  std::vector<Slot> slots_;
  std::string arena_;
  size_t count_ = 0;
};

/// Shared copies of the texts that repeat over many rows (students,
/// groups, currencies), one conversion per distinct text.
class FinanceReportTexts {
public:
  /// Rows of one student follow each other, so the last text of the
  /// column is tried first.
  QString at(sqlite3_stmt* s, int i) {
    const std::string_view raw = financeReportRawText(s, i);
    Recent& recent = recent_[size_t(i) % kColumns];
    if (recent.column == i && recent.raw == raw) return recent.value;
    recent.column = i;
    recent.raw.assign(raw);
    recent.value = texts_.findOrInsert(raw, [&] { return readColumn<QString>(s, i); });
    return recent.value;
  }
  std::optional<QString> optionalAt(sqlite3_stmt* s, int i) {
    if (sqlite3_column_type(s, i) == SQLITE_NULL) return std::nullopt;
    return at(s, i);
  }

private:
  static constexpr size_t kColumns = 16;
  struct Recent {
    int column = -1;
    std::string raw;
    QString value;
  };
  Recent recent_[kColumns];
  FinanceReportTextMap<QString> texts_{4096};
};

}  // namespace finance_report_dao_detail

namespace {

using finance_report_dao_detail::FinanceReportTextMap;
using finance_report_dao_detail::FinanceReportTexts;

/// The filter's answer per distinct kind of the rows column 0 does not
/// accept, kept by the raw stored texts.
class FinanceReportKindCache {
public:
  explicit FinanceReportKindCache(const FinanceReportDao::DueKindFilter& keep) : keep_(keep) {}
  bool accepts(sqlite3_stmt* s) {
    if (sqlite3_column_int64(s, 0) != 0) return true;
    for (const Kind& kind : kinds_)
      if (matches(kind, s)) return kind.answer;
    Kind kind;
    for (int i = 0; i < 4; ++i) {
      kind.isNull[i] = sqlite3_column_type(s, kFirst + i) == SQLITE_NULL;
      kind.texts[i] = std::string(financeReportRawText(s, kFirst + i));
    }
    kind.answer = keep_(readColumn<QString>(s, kFirst), readColumn<std::optional<QString>>(s, kFirst + 1),
                        readColumn<QString>(s, kFirst + 2), readColumn<QString>(s, kFirst + 3));
    kinds_.push_back(std::move(kind));
    return kinds_.back().answer;
  }

private:
  static constexpr int kFirst = 1;  // category, billing mode, source type, lifecycle
  struct Kind {
    std::string texts[4];
    bool isNull[4] = {};
    bool answer = false;
  };
  static bool matches(const Kind& kind, sqlite3_stmt* s) {
    for (int i = 0; i < 4; ++i) {
      if (kind.isNull[i] != (sqlite3_column_type(s, kFirst + i) == SQLITE_NULL)) return false;
      if (kind.texts[i] != financeReportRawText(s, kFirst + i)) return false;
    }
    return true;
  }

  const FinanceReportDao::DueKindFilter& keep_;
  std::vector<Kind> kinds_;
};

}  // namespace

struct FinanceReportDueCursor::State {
  sqlite3_stmt* statement = nullptr;
  FinanceReportTexts texts;
  const FinanceReportTextMap<qint64>* paidById = nullptr;
};

namespace {
// The column after the fourteen of kFinanceReportDueColumns.
constexpr int kFinanceReportDuePaidColumn = 14;
}  // namespace

std::optional<std::pair<int, int>> FinanceReportDueCursor::targetMonth() const {
  const qint64 key = sqlite3_column_int64(state_.statement, 5);
  if (key < 0) return std::nullopt;
  return std::pair<int, int>(int(key / 16), int(key % 16));
}
qint64 FinanceReportDueCursor::dueDateOrCreatedSecs() const { return sqlite3_column_int64(state_.statement, 6); }
QString FinanceReportDueCursor::studentId() const { return state_.texts.at(state_.statement, 7); }
QString FinanceReportDueCursor::currency() const { return state_.texts.at(state_.statement, 8); }
qint64 FinanceReportDueCursor::adjustedAmount() const { return sqlite3_column_int64(state_.statement, 9); }
std::optional<QString> FinanceReportDueCursor::groupId() const { return state_.texts.optionalAt(state_.statement, 10); }
QString FinanceReportDueCursor::category() const { return state_.texts.at(state_.statement, 1); }
qint64 FinanceReportDueCursor::originalAmount() const { return sqlite3_column_int64(state_.statement, 11); }
std::optional<qint64> FinanceReportDueCursor::dueDateSecs() const {
  return readColumn<std::optional<qint64>>(state_.statement, 12);
}
bool FinanceReportDueCursor::exemptionSnapshot() const { return sqlite3_column_int64(state_.statement, 13) != 0; }
qint64 FinanceReportDueCursor::netPaid() const {
  if (!state_.paidById) return sqlite3_column_int64(state_.statement, kFinanceReportDuePaidColumn);
  const qint64* paid = state_.paidById->find(financeReportRawText(state_.statement, kFinanceReportDuePaidColumn));
  return paid ? *paid : 0;
}

void FinanceReportDao::forEachPayableDue(const DueKindFilter& keep, const std::optional<QStringList>& studentIds,
                                         const std::function<void(const FinanceReportDueCursor&)>& onDue) {
  std::string sql = std::string(kFinanceReportDueColumns);
  SqlArgs args;
  FinanceReportTextMap<qint64> paidById(studentIds ? 16 : 65536);
  FinanceReportDueCursor::State state;
  if (studentIds) {
    if (studentIds->isEmpty()) return;
    sql += std::string(kFinanceReportDuePaidLookup) + kFinanceReportPayableFilter + kFinanceReportPayableWhere +
           " AND o.student_id IN (" + ledger_sql::placeholders(studentIds->size()) + ")";
    args = ledger_sql::textArgs(*studentIds);
  } else {
    const auto addTo = [&](qint64 sign) {
      return [&paidById, sign](const RowReader& r) {
        paidById.findOrInsert(financeReportRawText(r.statement(), 0), [] { return qint64(0); }) +=
            sign * r.get<qint64>(1);
      };
    };
    db().forEachRow(kFinanceReportLiveAllocations, {}, addTo(1));
    db().forEachRow(kFinanceReportLiveAllocationReversals, {}, addTo(-1));
    sql += std::string("o.id") + kFinanceReportPayableFilter + kFinanceReportPayableWhere;
    state.paidById = &paidById;
  }
  FinanceReportKindCache kinds(keep);
  const FinanceReportDueCursor cursor(state);
  db().forEachRow(sql, args, [&](const RowReader& r) {
    state.statement = r.statement();
    if (kinds.accepts(state.statement)) onDue(cursor);
  });
}

std::vector<FinanceReportPaymentRow> FinanceReportDao::ledgerPaymentsPaidBetween(
    const QDateTime& from, const QDateTime& to, const std::optional<QStringList>& studentIds) {
  std::string sql = std::string(
                        "SELECT p.id, p.student_id, p.group_id, p.category, p.amount,"
                        " p.amount_in_base_currency, p.exchange_rate_used, p.paid_at, ") +
                    kFinanceReportPaymentAllocated + ", " + kFinanceReportPaymentReversed +
                    " FROM payments p WHERE p.is_deleted = 0 AND p.finance_ledger_version IS NOT NULL"
                    " AND p.paid_at >= ? AND p.paid_at <= ?";
  SqlArgs args{SqlValue(toUnixSeconds(from)), SqlValue(toUnixSeconds(to))};
  if (studentIds) {
    if (studentIds->isEmpty()) return {};
    sql += " AND p.student_id IN (" + ledger_sql::placeholders(studentIds->size()) + ")";
    appendTextArgs(args, *studentIds);
  }
  std::vector<FinanceReportPaymentRow> out;
  FinanceReportTexts texts;
  db().forEachRow(sql, args, [&](const RowReader& r) {
    FinanceReportPaymentRow row;
    row.id = r.get<QString>(0);
    row.studentId = texts.at(r.statement(), 1);
    row.groupId = texts.optionalAt(r.statement(), 2);
    row.category = texts.at(r.statement(), 3);
    row.amount = r.get<qint64>(4);
    row.amountInBaseCurrency = r.get<qint64>(5);
    row.exchangeRateUsed = r.get<double>(6);
    row.paidAtSecs = r.get<qint64>(7);
    row.allocated = r.get<qint64>(8);
    row.reversed = r.get<qint64>(9);
    out.push_back(std::move(row));
  });
  return out;
}

}  // namespace quorvi
