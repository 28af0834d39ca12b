/*
 * Lays out the dues page as one column and keeps its stack of pages on the tab controller's index.
 * State flows down: setData hands each child its share, and each changed signal from the
 * controller runs syncToController. User actions flow up through small lambdas that look in
 * handlers_ when they fire and do nothing if that handler is empty. Page order in the stack is the
 * shared contract, because the controller's index is used directly as the page index.
 */
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_page_body.h"

#include "core/database/tables/finance_tables.h"
#include "features/finance/presentation/bloc/teacher_payment_student.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_bar.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_content.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_controller.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_expenses_tab.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_student_filter_bar.h"
#include "features/groups/domain/student_group.h"

#include <QStackedWidget>

#include <algorithm>
#include <QVBoxLayout>

namespace quorvi {

// Lines are folded into the entry of their currency, with totalDue feeding required and paid
// feeding collected. For example, EGP 300/100/200, USD 50/0/50 and EGP 100/100/0
// (due/paid/remaining) give EGP 400/200/200 followed by USD 50/0/50. No lines give an empty
// vector, which the summary card shows as zero in its fallback currency.
std::vector<PaymentsDuesFigure> duesSummaryFiguresByCurrency(const std::vector<TeacherPaymentStudent>& lines) {
  // Amounts of different currencies are never added together.
  std::vector<PaymentsDuesFigure> out;
  for (const auto& line : lines) {
    auto it = std::ranges::find_if(out, [&](const PaymentsDuesFigure& f) { return f.currency == line.currency; });
    if (it == out.end()) {
      out.push_back({line.currency, 0, 0, 0});
      // push_back may reallocate the vector and invalidate every iterator, so the new entry is
      // looked up again from the end.
      it = std::prev(out.end());
    }
    it->required += line.totalDue;
    it->collected += line.paid;
    it->remaining += line.remaining;
  }
  return out;
}

// The controller must not be null: it is dereferenced during construction and again on each
// change.
PaymentsDuesPageBody::PaymentsDuesPageBody(PaymentsDuesTabController* controller, Handlers handlers,
                                           QWidget* additionalDues, QWidget* parent)
    : QWidget(parent), controller_(controller), handlers_(std::move(handlers)) {
  setObjectName(QStringLiteral("payments-dues-page"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 8, 0, 0);
  layout->setSpacing(0);
  // Only the previous arrow is wired here; the next arrow stays disabled until setData or
  // setHandlers gives the card an onNextMonth.
  PaymentsDuesSummaryHeader::Config summary;
  summary.onPreviousMonth = [this] { if (handlers_.onPreviousMonth) handlers_.onPreviousMonth(); };
  summary_ = new PaymentsDuesSummaryHeader(summary, this);
  // The card keeps its height: on a short window the tab's page below gives
  // way, its list scrolling, rather than the card's lines being cut.
  summary_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* summaryBox = new QVBoxLayout;
  summaryBox->setContentsMargins(16, 0, 16, 0);
  summaryBox->addWidget(summary_);
  layout->addLayout(summaryBox);
  layout->addSpacing(14);
  tabBar_ = new PaymentsDuesTabBar(controller_, this);
  layout->addWidget(tabBar_);

  // The handlers are read at call time, so setHandlers rebinds them.
  filterBar_ = new PaymentsStudentFilterBar(
      {.onSearch = [this] { if (handlers_.onSearch) handlers_.onSearch(); },
       .groups = {},
       .groupId = std::nullopt,
       .onGroupChanged = [this](const std::optional<QString>& id) { if (handlers_.onGroupChanged) handlers_.onGroupChanged(id); },
       .groupType = QStringLiteral("all"),
       .onGroupTypeChanged = [this](const QString& t) { if (handlers_.onGroupTypeChanged) handlers_.onGroupTypeChanged(t); }},
      this);
  layout->addWidget(filterBar_);
  // Stands in for the filter bar on the tabs without one. It is a widget rather than layout
  // spacing so that syncToController can show and hide it.
  filterGap_ = new QWidget(this);
  filterGap_->setFixedHeight(4);
  layout->addWidget(filterGap_);
  layout->addSpacing(8);

  pages_ = new QStackedWidget(this);
  auto onPay = [this](const TeacherPaymentStudent& s) { if (handlers_.onRecordPayment) handlers_.onRecordPayment(s); };
  auto onOpen = [this](const TeacherPaymentStudent& s) { if (handlers_.onOpenStudent) handlers_.onOpenStudent(s); };
  // Insertion order fixes the page indexes: 0 to 2 are the student tabs, 3 the additional dues and
  // 4 the expenses. The same i also picks the Tab value, so the order must match both that enum
  // and the labels of the tab bar.
  for (int i = 0; i < 3; ++i) {
    studentTabs_[i] = new PaymentsDuesTabContent(PaymentsDuesTabContent::Tab(i), onPay, onOpen, pages_);
    pages_->addWidget(studentTabs_[i]);
  }
  // A blank widget keeps index 3 occupied; without it the expenses page would slide down to 3 and
  // no longer match its tab.
  if (!additionalDues) additionalDues = new QWidget;
  additionalDues->setObjectName(QStringLiteral("payments-additional-dues"));
  pages_->addWidget(additionalDues);
  expenses_ = new PaymentsExpensesTab([this] { if (handlers_.onAddExpense) handlers_.onAddExpense(); },
                                      [this](const Expense& e) { if (handlers_.onDeleteExpense) handlers_.onDeleteExpense(e); },
                                      pages_);
  pages_->addWidget(expenses_);
  layout->addWidget(pages_, 1);
  connect(controller_, &PaymentsDuesTabController::changed, this, &PaymentsDuesPageBody::syncToController);
  // The signal reports later changes only, so the controller's present index, which may not be 0,
  // is applied once by hand.
  syncToController();
}

PaymentsDuesPageBody::~PaymentsDuesPageBody() = default;

// Most callbacks look up handlers_ when called, so swapping the struct is enough for them. The
// next-month handler must also be pushed into the card, because its mere presence decides whether
// the arrow is enabled.
void PaymentsDuesPageBody::setHandlers(Handlers handlers) {
  handlers_ = std::move(handlers);
  auto config = summary_->config();
  config.onNextMonth = handlers_.onNextMonth ? std::function<void()>([this] { if (handlers_.onNextMonth) handlers_.onNextMonth(); })
                                             : std::function<void()>();
  summary_->setConfig(std::move(config));
}

void PaymentsDuesPageBody::setData(const Data& data) {
  // The arrows take the data's own handlers, else the page's.
  auto summary = data.summary;
  if (!summary.onPreviousMonth)
    summary.onPreviousMonth = [this] { if (handlers_.onPreviousMonth) handlers_.onPreviousMonth(); };
  // The wrapper lambda counts as a set function even if it would do nothing, so it is added only
  // when the page has a next-month handler. Otherwise the arrow would look enabled for a month
  // that may not be shown.
  if (!summary.onNextMonth && handlers_.onNextMonth)
    summary.onNextMonth = [this] { if (handlers_.onNextMonth) handlers_.onNextMonth(); };
  // Skips the card's rebuild when the compared values are unchanged; the comparison looks at
  // whether onNextMonth is set, not at which callable it holds.
  if (!(summary == summary_->config())) summary_->setConfig(std::move(summary));
  filterBar_->setValues(data.groups, data.groupFilter, data.groupTypeFilter);
  for (auto* tab : studentTabs_) tab->setStudents(data.students);
  expenses_->setExpenses(data.expenses);
}

// Indexes 3 and 4 are valid tabs but not student tabs, so they give null like any other index
// outside 0 to 2.
PaymentsDuesTabContent* PaymentsDuesPageBody::studentTab(int index) const {
  return index >= 0 && index < 3 ? studentTabs_[index] : nullptr;
}

// Exactly one of the filter bar and the gap is visible at a time. At index 3, for instance, the
// additional dues page shows, the filter bar hides and the 4 px gap takes its place.
void PaymentsDuesPageBody::syncToController() {
  const int index = controller_->index();
  pages_->setCurrentIndex(index);
  // The student filter bar belongs to the three student tabs only.
  filterBar_->setVisible(index < 3);
  filterGap_->setVisible(index >= 3);
}

}  // namespace quorvi
