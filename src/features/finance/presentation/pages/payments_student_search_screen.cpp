/*
 * Filters a fixed list of students as the user types and offers "Pay" on each match. Text goes
 * from the search field through setQuery to refresh, which fills the model and shows one of three
 * stacked pages: the hint, the list or the no-match label. refresh also sets every visible text,
 * so a language change simply runs it again. The student list is handed over once in the
 * constructor and is not updated afterwards.
 */
#include "features/finance/presentation/pages/payments_student_search_screen.h"

#include "core/widgets/filters/app_search_field.h"
#include "features/finance/presentation/bloc/teacher_payment_student.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_student_list.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"
#include "features/finance/presentation/widgets/student_payment_card/payment_student_row.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

// Holds plain pointers only. The widgets and the stack belong to their Qt parents, so deleting
// Parts frees the struct and none of them.
struct PaymentsStudentSearchScreen::Parts {
  QLabel* title = nullptr;
  AppSearchField* search = nullptr;
  QLabel* hint = nullptr;
  QLabel* noMatch = nullptr;
  QStackedLayout* stack = nullptr;
};

// The labels and the field start without text, and the refresh at the end supplies it. An empty
// onSelected is accepted: "Pay" then does nothing.
PaymentsStudentSearchScreen::PaymentsStudentSearchScreen(std::vector<TeacherPaymentStudent> students,
                                                         SelectHandler onSelected, QString baseCurrency,
                                                         QWidget* parent)
    : QWidget(parent), students_(std::move(students)), onSelected_(std::move(onSelected)), parts_(new Parts) {
  setObjectName(QStringLiteral("payments-student-search"));
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 0);
  layout->setSpacing(12);
  parts_->title = payments_tabs_ui::label({}, 20, true, false, this);
  layout->addWidget(parts_->title);
  parts_->search = new AppSearchField({}, [this](const QString& text) { setQuery(text); }, this);
  parts_->search->setObjectName(QStringLiteral("payments-search-field"));
  // Kept separately because setQuery and showEvent work on the line edit itself, not on the
  // wrapper around it.
  field_ = parts_->search->lineEdit();
  layout->addWidget(parts_->search);
  auto* body = new QWidget(this);
  parts_->stack = new QStackedLayout(body);
  parts_->hint = payments_tabs_ui::label({}, 14, false, true, body);
  parts_->hint->setAlignment(Qt::AlignCenter);
  parts_->hint->setWordWrap(true);
  parts_->noMatch = payments_tabs_ui::label({}, 14, false, true, body);
  parts_->noMatch->setAlignment(Qt::AlignCenter);
  model_ = new PaymentsStudentListModel(this);
  list_ = new QListView(body);
  list_->setModel(model_);
  // Lets the view measure one row and reuse its size, which holds only while the delegate gives
  // every row the same height.
  list_->setUniformItemSizes(true);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
  // No open action here: only "Pay" does something.
  list_->setItemDelegate(new PaymentStudentRow(
      model_, list_, std::move(baseCurrency), [this](const TeacherPaymentStudent& s) { if (onSelected_) onSelected_(s); },
      {}));
  parts_->stack->addWidget(parts_->hint);
  parts_->stack->addWidget(list_);
  parts_->stack->addWidget(parts_->noMatch);
  layout->addWidget(body, 1);
  // Must stay last: it uses the title, field, labels, model and stack created above.
  refresh();
}

PaymentsStudentSearchScreen::~PaymentsStudentSearchScreen() { delete parts_; }

// Serves both typing and calls from code. When typed, the field already holds the text and only
// the query is updated. When called from code, setText leads back into this method; whichever call
// stores the query first runs refresh, and the other stops at the equality check, so the list is
// filtered once.
void PaymentsStudentSearchScreen::setQuery(const QString& query) {
  if (field_->text() != query) field_->setText(query);  // the field reports back through setQuery
  if (query_ == query) return;
  query_ = query;
  refresh();
}

// Read from the page on display rather than from a stored flag, so it cannot disagree with what is
// shown.
QString PaymentsStudentSearchScreen::mode() const {
  if (parts_->stack->currentWidget() == parts_->hint) return QStringLiteral("hint");
  if (parts_->stack->currentWidget() == list_) return QStringLiteral("list");
  return QStringLiteral("noMatch");
}

void PaymentsStudentSearchScreen::refresh() {
  const bool en = payments_tabs_ui::isEnglish(this);
  parts_->title->setText(en ? QStringLiteral("Search payments") : QStringLiteral("البحث في المدفوعات"));
  parts_->search->setHintText(en ? QStringLiteral("Search for a student") : QStringLiteral("ابحث عن طالب"));
  parts_->hint->setText(en ? QStringLiteral("Type a student name, phone, or code to search")
                           : QStringLiteral("اكتب اسم الطالب أو رقم الهاتف أو الكود للبحث"));
  parts_->noMatch->setText(en ? QStringLiteral("No students match your search")
                              : QStringLiteral("لا يوجد طلاب مطابقون للبحث"));
  // Trimming only decides whether there is a query: three spaces still show the hint, while " ali"
  // is passed on with its space. The model is emptied so that no rows of the previous query
  // remain.
  if (query_.trimmed().isEmpty()) {
    model_->setStudents({});
    parts_->stack->setCurrentWidget(parts_->hint);
    return;
  }
  // Matches are copied and students_ stays whole, so shortening a query from "ali" to "al" brings
  // students back.
  std::vector<TeacherPaymentStudent> matches;
  for (const auto& s : students_)
    if (s.matchesFilters(query_)) matches.push_back(s);
  model_->setStudents(std::move(matches));
  // The row count is asked of the model because matches has been moved from. The cast gives both
  // branches of the conditional a common pointer type.
  parts_->stack->setCurrentWidget(model_->rowCount() > 0 ? static_cast<QWidget*>(list_) : parts_->noMatch);
}

void PaymentsStudentSearchScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Focus is set on the next turn of the event loop, once the show has been handled. With the
  // field as context, the call is dropped if the field is destroyed first.
  QTimer::singleShot(0, field_, [f = field_] { f->setFocus(); });
}

// The query is kept, so the same matches come back under the new texts.
void PaymentsStudentSearchScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) refresh();
}

}  // namespace quorvi
