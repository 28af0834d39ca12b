#pragma once

#include "features/finance/presentation/widgets/payments_tabs/payments_dues_summary_header.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QStackedWidget;

namespace quorvi {

struct Expense;
struct StudentGroup;
struct TeacherPaymentStudent;
class PaymentsDuesTabBar;
class PaymentsDuesTabContent;
class PaymentsDuesTabController;
class PaymentsExpensesTab;
class PaymentsStudentFilterBar;

/// The summary figures of student lines (a group type without a group):
/// required, paid and remaining summed per currency, in first-seen order.
[[nodiscard]] std::vector<PaymentsDuesFigure> duesSummaryFiguresByCurrency(
    const std::vector<TeacherPaymentStudent>& lines);

/// The body of the payments management screen: the month summary card, the
/// five-tab bar, the student filter bar on the three student tabs, and one
/// page per tab (all, payment due, paid, additional dues, expenses).
class PaymentsDuesPageBody final : public QWidget {
  Q_OBJECT
public:
  using StudentHandler = std::function<void(const TeacherPaymentStudent&)>;

  struct Handlers {
    std::function<void()> onSearch;
    std::function<void(const std::optional<QString>&)> onGroupChanged;
    std::function<void(const QString&)> onGroupTypeChanged;
    StudentHandler onRecordPayment;
    StudentHandler onOpenStudent;
    std::function<void()> onAddExpense;
    std::function<void(const Expense&)> onDeleteExpense;
    std::function<void()> onPreviousMonth;
    /// Absent while the next month may not be shown.
    std::function<void()> onNextMonth;
  };

  /// Everything the page shows; the screen hands a new one on every state.
  struct Data {
    std::vector<StudentGroup> groups;
    std::optional<QString> groupFilter;
    QString groupTypeFilter = QStringLiteral("all");
    /// The lines that pass the dues filters, in order.
    std::vector<TeacherPaymentStudent> students;
    PaymentsDuesSummaryHeader::Config summary;
    std::vector<Expense> expenses;
  };

  /// `additionalDues` fills the fourth tab (the page takes ownership);
  /// null shows an empty page there.
  PaymentsDuesPageBody(PaymentsDuesTabController* controller, Handlers handlers, QWidget* additionalDues,
                       QWidget* parent = nullptr);
  ~PaymentsDuesPageBody() override;

  void setData(const Data& data);
  /// Rebinds the next-month handler (absent disables the arrow).
  void setHandlers(Handlers handlers);

  [[nodiscard]] PaymentsDuesSummaryHeader* summaryHeader() const { return summary_; }
  [[nodiscard]] PaymentsDuesTabBar* tabBar() const { return tabBar_; }
  [[nodiscard]] PaymentsStudentFilterBar* filterBar() const { return filterBar_; }
  [[nodiscard]] PaymentsDuesTabContent* studentTab(int index) const;
  [[nodiscard]] PaymentsExpensesTab* expensesTab() const { return expenses_; }
  [[nodiscard]] QStackedWidget* pages() const { return pages_; }

private:
  void syncToController();

  PaymentsDuesTabController* controller_ = nullptr;
  Handlers handlers_;
  PaymentsDuesSummaryHeader* summary_ = nullptr;
  PaymentsDuesTabBar* tabBar_ = nullptr;
  PaymentsStudentFilterBar* filterBar_ = nullptr;
  QWidget* filterGap_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  PaymentsDuesTabContent* studentTabs_[3] = {};
  PaymentsExpensesTab* expenses_ = nullptr;
};

}  // namespace quorvi
