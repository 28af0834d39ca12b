/*
 * Turns expense categories and recurrences into stored names and display labels, and reads stored
 * categories back. One table holds a category's spelling and both labels; writing and labelling
 * index it by enum value, while reading scans it for an exact match.
 */
#include "features/finance/domain/entities/expense_entity.h"

#include <array>
#include <utility>

namespace quorvi {

namespace {

// In declaration order: the stored name, then the English and Arabic labels.
struct ExpenseCategoryText {
  ExpenseCategory value;
  const char16_t* stored;
  const char16_t* english;
  const char16_t* arabic;
};

// The row position must equal the enum's numeric value, because expenseCategoryText indexes
// without checking the row's value field. Reordering one side alone would store wrong names; a new
// category needs its row here and a larger array size.
constexpr std::array<ExpenseCategoryText, 7> kExpenseCategoryTexts{{
    {ExpenseCategory::rent, u"rent", u"Rent", u"إيجار"},
    {ExpenseCategory::internet, u"internet", u"Internet", u"إنترنت"},
    {ExpenseCategory::tools, u"tools", u"Tools and supplies", u"أدوات وخامات"},
    {ExpenseCategory::centerCommission, u"centerCommission", u"Center commission", u"نسبة السنتر"},
    {ExpenseCategory::subscriptions, u"subscriptions", u"Subscriptions", u"اشتراكات"},
    {ExpenseCategory::transport, u"transport", u"Transport", u"مواصلات"},
    {ExpenseCategory::other, u"other", u"Other", u"أخرى"},
}};

const ExpenseCategoryText& expenseCategoryText(ExpenseCategory value) {
  return kExpenseCategoryTexts[static_cast<std::size_t>(std::to_underlying(value))];
}

}  // namespace

QString toStorage(ExpenseCategory value) { return QString::fromUtf16(expenseCategoryText(value).stored); }

QString toStorage(ExpenseRecurrence value) {
  switch (value) {
    case ExpenseRecurrence::monthly: return QStringLiteral("monthly");
    case ExpenseRecurrence::yearly: return QStringLiteral("yearly");
    case ExpenseRecurrence::once: break;
  }
  // Reached by `once` through the break, and by a value outside the enum.
  return QStringLiteral("once");
}

ExpenseCategory expenseCategoryFromString(QStringView text) {
  for (const auto& entry : kExpenseCategoryTexts)
    if (text == QStringView(entry.stored)) return entry.value;
  return ExpenseCategory::other;
}

QString expenseCategoryLabel(ExpenseCategory category, bool arabic) {
  const auto& entry = expenseCategoryText(category);
  return QString::fromUtf16(arabic ? entry.arabic : entry.english);
}

}  // namespace quorvi
