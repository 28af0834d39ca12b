/*
 * Filters the student lines it is given down to one tab's share and shows them as cards, or shows
 * a picture with text when none pass. setStudents runs the filter, hands the kept lines to the
 * list model, then flips a stacked layout between list and empty state by the model's row count.
 * Taps on a card travel from the delegate back through the two handlers given at construction. A
 * change of language or locale replaces the empty state's widget inside its scroll area.
 */
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_tab_content.h"

#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/finance/presentation/widgets/finance_bar/finance_entry_action_button.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_student_list.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"

#include <QEvent>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>

#include <algorithm>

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

// A list that keeps room under its viewport for the entry button while its
// cards reach down into that room, so that the last one shows clear of the
// button; while they end above it, the cards have the whole height.
class DuesList final : public QListView {
public:
  using QListView::QListView;

protected:
  // Setting the viewport margins resizes the viewport, which can bring this method back in. It
  // settles because the decision rests on a height that does not depend on the margin, and because
  // an unchanged margin is not set again.
  void updateGeometries() override {
    constexpr int kRoom = FinanceEntryActionButton::kRoomUnder;
    // Decided on the height the viewport has without the room.
    const int full = viewport()->height() + viewportMargins().bottom();
    // With a kRoom of 80 and a full height of 600, cards 530 high pass the limit of 520 and get
    // the room, while cards 500 high do not.
    const bool reach = model() && model()->rowCount() > 0 && contentsSize().height() > full - kRoom;
    // A short list keeps its first card whole over the room.
    const int room = reach ? std::clamp(full - sizeHintForRow(0), 0, kRoom) : 0;
    if (viewportMargins().bottom() != room) setViewportMargins(0, 0, 0, room);
    QListView::updateGeometries();
  }
};

}  // namespace

PaymentsDuesTabContent::PaymentsDuesTabContent(Tab tab, StudentHandler onRecordPayment, StudentHandler onOpen,
                                               QWidget* parent)
    : QWidget(parent), tab_(tab), onRecordPayment_(std::move(onRecordPayment)), onOpen_(std::move(onOpen)) {
  stack_ = new QStackedLayout(this);
  model_ = new PaymentsStudentListModel(this);
  list_ = new DuesList(this);
  list_->setObjectName(QStringLiteral("payments-dues-list"));
  list_->setModel(model_);
  // The view measures one row and uses its size for the rest, so a delegate set here must give
  // equal sizes to all rows.
  list_->setUniformItemSizes(true);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setSpacing(0);
  list_->setStyleSheet(QStringLiteral("QListView{background:transparent;padding:0 16px 0 16px;}"));
  list_->setItemDelegate(new PaymentsStudentCardDelegate(
      model_, list_, [this](const TeacherPaymentStudent& s) { if (onRecordPayment_) onRecordPayment_(s); },
      [this](const TeacherPaymentStudent& s) { if (onOpen_) onOpen_(s); }));
  stack_->addWidget(list_);
  const bool en = payments_tabs_ui::isEnglish(this);
  empty_ = new AppEmptyState(duesTabIllustration(tab_), emptyText(tab_, en), AppEmptyState::Options{.compact = true});
  // The empty state scrolls where the tab is shorter than its picture and
  // text, so that it holds the page no taller than its list would.
  emptyScroll_ = transparentScrollArea(empty_, this);
  stack_->addWidget(emptyScroll_);
  // No lines have been handed over yet, so the tab starts on its empty state until setStudents
  // chooses.
  stack_->setCurrentWidget(emptyScroll_);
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
  // The model has to be filled before the next line, which picks the page from its row count. That
  // count is taken after the filter, so a non-empty input can still lead to the empty state.
  model_->setStudents(std::move(mine));
  stack_->setCurrentWidget(model_->rowCount() == 0 ? static_cast<QWidget*>(emptyScroll_) : list_);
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

// A Qt view does not take ownership of its delegate, so the caller must keep the new one alive
// while the list uses it.
void PaymentsDuesTabContent::setRowDelegate(QAbstractItemDelegate* delegate) { list_->setItemDelegate(delegate); }

void PaymentsDuesTabContent::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) {
    // takeWidget hands the old widget back undeleted, whereas setWidget would destroy it on the
    // spot. It is released with deleteLater at the end, once the event being handled is done.
    auto* old = emptyScroll_->takeWidget();
    empty_ = new AppEmptyState(duesTabIllustration(tab_), emptyText(tab_, payments_tabs_ui::isEnglish(this)),
                               AppEmptyState::Options{.compact = true});
    emptyScroll_->setWidget(empty_);
    // setWidget switches the widget's background filling on, so the transparency has to be set
    // after it.
    empty_->setAutoFillBackground(false);
    empty_->setAttribute(Qt::WA_TranslucentBackground);
    old->deleteLater();
  }
}

}  // namespace quorvi
