#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_content.h"

#include "core/widgets/empty_states/app_empty_state.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_student_list.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"

#include <QEvent>
#include <QListView>
#include <QStackedLayout>

namespace quorvi {

namespace {
EmptyIllustrationType duesTabIllustration(PaymentsDuesTabContent::Tab tab) {
  switch (tab) {
    case PaymentsDuesTabContent::Tab::due: return EmptyIllustrationType::success;
    case PaymentsDuesTabContent::Tab::paid: return EmptyIllustrationType::payments;
    case PaymentsDuesTabContent::Tab::all: break;
  }
  return EmptyIllustrationType::search;
}
}  // namespace

PaymentsDuesTabContent::PaymentsDuesTabContent(Tab tab, StudentHandler onRecordPayment, StudentHandler onOpen,
                                               QWidget* parent)
    : QWidget(parent), tab_(tab), onRecordPayment_(std::move(onRecordPayment)), onOpen_(std::move(onOpen)) {
  stack_ = new QStackedLayout(this);
  model_ = new PaymentsStudentListModel(this);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("payments-dues-list"));
  list_->setModel(model_);
  list_->setUniformItemSizes(true);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Room under the last card for the floating entry button.
  list_->setSpacing(0);
  list_->setStyleSheet(QStringLiteral("QListView{background:transparent;padding:0 16px 120px 16px;}"));
  list_->setItemDelegate(new PaymentsStudentCardDelegate(
      model_, list_, [this](const TeacherPaymentStudent& s) { if (onRecordPayment_) onRecordPayment_(s); },
      [this](const TeacherPaymentStudent& s) { if (onOpen_) onOpen_(s); }));
  stack_->addWidget(list_);
  const bool en = payments_tabs_ui::isEnglish(this);
  empty_ = new AppEmptyState(duesTabIllustration(tab_), emptyText(tab_, en), AppEmptyState::Options{.compact = true}, this);
  stack_->addWidget(empty_);
  stack_->setCurrentWidget(empty_);
}

PaymentsDuesTabContent::~PaymentsDuesTabContent() = default;

bool PaymentsDuesTabContent::shows(Tab tab, const TeacherPaymentStudent& student) {
  const PaymentStatus s = student.displayStatus();
  switch (tab) {
    case Tab::due: return s == PaymentStatus::pending || s == PaymentStatus::partial || s == PaymentStatus::overdue;
    case Tab::paid: return s == PaymentStatus::paid;
    case Tab::all: break;
  }
  return true;
}

void PaymentsDuesTabContent::setStudents(const std::vector<TeacherPaymentStudent>& students) {
  std::vector<TeacherPaymentStudent> mine;
  mine.reserve(students.size());
  for (const auto& s : students)
    if (shows(tab_, s)) mine.push_back(s);
  model_->setStudents(std::move(mine));
  stack_->setCurrentWidget(model_->rowCount() == 0 ? empty_ : static_cast<QWidget*>(list_));
}

bool PaymentsDuesTabContent::showsEmptyState() const { return model_->rowCount() == 0; }

QString PaymentsDuesTabContent::emptyText(Tab tab, bool en) {
  switch (tab) {
    case Tab::due: return en ? QStringLiteral("No outstanding dues") : QStringLiteral("لا توجد مستحقات حالية");
    case Tab::paid: return en ? QStringLiteral("No recorded payments yet") : QStringLiteral("لا توجد مدفوعات مسجلة بعد");
    case Tab::all: break;
  }
  return en ? QStringLiteral("Search by student or due name") : QStringLiteral("بحث باسم الطالب أو المستحق");
}

void PaymentsDuesTabContent::setRowDelegate(QAbstractItemDelegate* delegate) { list_->setItemDelegate(delegate); }

void PaymentsDuesTabContent::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) {
    auto* old = empty_;
    empty_ = new AppEmptyState(duesTabIllustration(tab_), emptyText(tab_, payments_tabs_ui::isEnglish(this)),
                               AppEmptyState::Options{.compact = true}, this);
    stack_->addWidget(empty_);
    if (stack_->currentWidget() == old) stack_->setCurrentWidget(empty_);
    old->deleteLater();
  }
}

}  // namespace quorvi
