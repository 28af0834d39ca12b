#pragma once

#include "core/bloc/cubit.h"
#include "features/finance/domain/entities/group_finance_snapshot.h"
#include "features/finance/presentation/bloc/quick_payment_draft.h"
#include "features/students/presentation/bloc/students_state.h"
#include "features/finance/presentation/widgets/payment_sheets/full_payment_sheet.h"

#include <QDate>
#include <QFuture>
#include <QString>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

class QWidget;

namespace quorvi {

class GroupFinanceCubit;
struct Student;
struct StudentGroup;

/// What the additional dues tab is given on every build of the section.
struct GroupAdditionalDuesTabInputs {
  QString groupId;
  QString groupName;
  std::vector<Student> students;
  QString searchQuery;
  bool showAllAdditionalDues = false;
};

/// The section's additional dues state holder and its tab; made once per
/// section for the group, loaded at start and closed at its end.
class GroupAdditionalDuesSlot {
public:
  virtual ~GroupAdditionalDuesSlot() = default;
  virtual void load() = 0;
  virtual void close() = 0;
  /// A new tab over the holder (the holder stays the slot's).
  [[nodiscard]] virtual QWidget* makeTab(const GroupAdditionalDuesTabInputs& inputs, QWidget* parent) = 0;
};

/// The pay action of one row: the quick sheet with one draft, or the
/// general record-payment sheet with its first values.
using GroupPaymentAction = std::variant<QuickPaymentDraft, FullPaymentSheet::Inputs>;

/// What the payments page needs from the account scope.
struct GroupPaymentsServices {
  /// A new finance state holder for the group id.
  std::function<std::unique_ptr<GroupFinanceCubit>(const QString& groupId)> finance;
  /// The account's students (borrowed; already asked to load) and how to
  /// ask them to load again.
  Cubit<StudentsState>* students = nullptr;
  std::function<void()> reloadStudents;
  /// Empty: a placeholder stands in the additional dues slot.
  std::function<std::unique_ptr<GroupAdditionalDuesSlot>(const QString& groupId)> additionalDues;
  /// Empty: a placeholder stands in for the billing progress card.
  std::function<QWidget*(const StudentGroup& group, QWidget* parent)> billingProgressCard;
  /// Opens the payment sheet of an action; completes with true when it saved.
  std::function<QFuture<bool>(QWidget* context, const GroupPaymentAction& action)> openPayment;
  std::function<QDate()> today;
  std::function<void()> onBack;

  /// Everything from the account scope (the payment launchers included).
  [[nodiscard]] static GroupPaymentsServices fromContainer();
  /// The action of a row: a draft when one fits, else the general sheet
  /// for the oldest unpaid month (or `month`) and the whole outstanding.
  [[nodiscard]] static GroupPaymentAction actionFor(const GroupStudentFinance& line, const QString& groupName,
                                                    const GroupFinanceSnapshot& snapshot, const Student& student,
                                                    const QDate& month);
};

}  // namespace quorvi
