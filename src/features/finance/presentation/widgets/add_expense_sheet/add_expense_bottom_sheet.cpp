/*
 * Collects one expense in a scrolling form and passes it to an add handler given by the caller.
 * Field signals write into form_ as the user types, while category and recurrence go through
 * setters that end in refresh(), which brings the tiles, messages and button in line with form_,
 * error_ and submitting_. submit() builds the entity from form_, calls the handler and closes the
 * enclosing bottom sheet with true only when the handler reports success; the close button ends it
 * with false. show() turns that closing value into the caller's done callback.
 */
#include "features/finance/presentation/widgets/add_expense_sheet/add_expense_bottom_sheet.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/finance/presentation/widgets/common/iso_date_edit.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"
#include "core/widgets/forms/whole_amount_field.h"
#include "core/input/whole_amount_input_formatter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

// Gives nothing for empty or refused text, for zero and for amounts above the upper bound. "250"
// gives 250 and "0" gives nothing. The bound itself is still accepted.
std::optional<qint64> AddExpenseForm::wholeAmount(const QString& text) {
  // Whole units only: "12.5" is refused, never rounded to another amount.
  const QString digits = WholeAmountInputFormatter::normalize(text.trimmed());
  if (digits.isEmpty() || WholeAmountInputFormatter::refusalOf(digits)) return std::nullopt;
  bool ok = false;
  // ok turns false when the digits do not fit in 64 bits, so an overlong number is refused and
  // never cut to another value.
  const qint64 amount = digits.toLongLong(&ok);
  if (!ok || amount < 1 || amount > qint64(9'000'000'000'000'000)) return std::nullopt;
  return amount;
}

// Both a valid amount and a chosen category are required. The other fields are copied as they
// stand, so an empty description passes and the text is not trimmed.
std::optional<ExpenseEntity> AddExpenseForm::entity() const {
  const auto amount = wholeAmount(amountText);
  if (!amount || !category) return std::nullopt;
  ExpenseEntity e;
  e.category = *category;
  e.description = descriptionText;
  e.amount = *amount;
  e.currency = currency;
  e.recurrence = recurrence;
  e.date = date;
  return e;
}

// Named: the sheet's parts, a type of the header, hold the tiles.
namespace add_expense_sheet_detail {

// The label points to a string literal and is not owned. The glyph is one 16-bit character, so an
// icon code above 0xFFFF would not fit.
struct ExpenseTileSpec {
  ExpenseCategory category;
  const char16_t* label;
  char16_t glyph;
};

// Arabic names in both languages, as the tiles are labelled.
constexpr ExpenseTileSpec kExpenseTiles[] = {
    {ExpenseCategory::rent, u"إيجار", 0xe7ee},
    {ExpenseCategory::internet, u"إنترنت", 0xe63e},
    {ExpenseCategory::tools, u"أدوات وخامات", 0xe3c9},
    {ExpenseCategory::centerCommission, u"نسبة السنتر", 0xeb58},
    {ExpenseCategory::subscriptions, u"اشتراكات", 0xe870},
    {ExpenseCategory::transport, u"مواصلات", 0xe531},
    {ExpenseCategory::other, u"أخرى", 0xe5d3},
};

// A tile paints itself entirely from its checked state, but form_ decides that state. Clicking the
// chosen tile first unchecks it, as with any checkable button, and refresh() then checks it again,
// so a choice can be changed but not cleared by a click.
class ExpenseCategoryTile final : public QAbstractButton {
public:
  ExpenseCategoryTile(const ExpenseTileSpec& spec, QWidget* parent) : QAbstractButton(parent), spec_(spec) {
    setCheckable(true);
    setText(QString::fromUtf16(spec.label));
    // The name ends in the enum's number, so reordering the categories renames the tiles for
    // whoever looks them up.
    setObjectName(QStringLiteral("expense-category-") + QString::number(int(spec.category)));
    setFixedSize(78, 80);
    setCursor(Qt::PointingHandCursor);
  }
  [[nodiscard]] ExpenseCategory category() const { return spec_.category; }

protected:
  void paintEvent(QPaintEvent*) override {
    // The colours are read on each paint, so after a theme change a repaint is enough.
    const auto& scheme = AppTheme::current().scheme;
    QPainter p(this);
    payments_tabs_ui::paintRoundedSurface(p, QRectF(rect()), 14,
                                          isChecked() ? scheme.primaryContainer : scheme.surfaceContainerLowest,
                                          isChecked() ? scheme.primary : scheme.outlineVariant, isChecked() ? 1.5 : 1.0);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(MaterialIconPainter::font(24));
    p.setPen(isChecked() ? scheme.primary : scheme.onSurfaceVariant);
    p.drawText(QRect(0, 8, width(), 30), Qt::AlignCenter, QString(QChar(spec_.glyph)));
    p.setFont(payments_tabs_ui::font(11, isChecked()));
    p.setPen(scheme.onSurface);
    // The label may wrap within a box 70 wide and 36 high, which ends at 76, inside the fixed tile
    // height of 80. A longer name needs a larger tile.
    p.drawText(QRect(4, 40, width() - 8, 36), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
  }

private:
  ExpenseTileSpec spec_;
};

}  // namespace add_expense_sheet_detail

namespace {

using add_expense_sheet_detail::ExpenseCategoryTile;
using add_expense_sheet_detail::ExpenseTileSpec;
using add_expense_sheet_detail::kExpenseTiles;

}  // namespace

// Pointers that only this source file needs. The struct is deleted by the sheet's destructor, but
// that does not delete the widgets it points to; those go with their Qt parents.
struct AddExpenseBottomSheet::Parts {
  QLabel* title = nullptr;
  QList<ExpenseCategoryTile*> tiles;
  QDateTimeEdit* date = nullptr;
  QButtonGroup* recurrence = nullptr;
  QLabel* info = nullptr;
  QLabel* error = nullptr;
};

QStringList AddExpenseBottomSheet::currencies() {
  return {QStringLiteral("EGP"), QStringLiteral("USD"), QStringLiteral("SAR"), QStringLiteral("EUR"), QStringLiteral("AED")};
}

AddExpenseBottomSheet::AddExpenseBottomSheet(AddHandler add, Clock clock, QWidget* parent)
    : QWidget(parent), add_(std::move(add)), clock_(std::move(clock)), parts_(new Parts) {
  setObjectName(QStringLiteral("add-expense-sheet"));
  // The clock is read once. That moment is both the starting date and, further down, the latest
  // one the date box accepts. Without a clock the system time is used.
  form_.date = clock_ ? clock_() : QDateTime::currentDateTime();
  const bool en = payments_tabs_ui::isEnglish(this);
  // The sheet scrolls as a whole where the window is shorter than it (the
  // taller Arabic lines): pressed together, the category rows would overlap.
  auto* body = new QWidget(this);
  body->setObjectName(QStringLiteral("add-expense-body"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(transparentScrollArea(body, this));
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(20, 8, 20, 16);
  layout->setSpacing(10);
  auto* titleRow = new QHBoxLayout;
  parts_->title = payments_tabs_ui::label(en ? QStringLiteral("Add Expense") : QStringLiteral("إضافة مصروف"), 20, true);
  // An icon button: the theme gives a flat push button a text button's
  // least width, wider than an icon's slot, and in Arabic the wider button
  // then runs from its slot into the title.
  auto* close = new AppIconButton(MaterialIcons::close, 20, en ? QStringLiteral("Close") : QStringLiteral("إغلاق"),
                                  [this] { AppBottomSheet::closeEnclosing(this, false); }, body);
  close->setObjectName(QStringLiteral("add-expense-close"));
  titleRow->addWidget(parts_->title, 1);
  titleRow->addWidget(close);
  layout->addLayout(titleRow);

  auto* amountRow = new QHBoxLayout;
  auto* amountCol = new QVBoxLayout;
  amountCol->addWidget(payments_tabs_ui::label(en ? QStringLiteral("Amount") : QStringLiteral("المبلغ"), 13, true));
  amount_ = new QLineEdit(body);
  amount_->setObjectName(QStringLiteral("add-expense-amount"));
  amount_->setPlaceholderText(QStringLiteral("0"));
  WholeAmountField::attach(amount_);
  amountCol->addWidget(amount_);
  auto* currencyCol = new QVBoxLayout;
  currencyCol->addWidget(payments_tabs_ui::label(en ? QStringLiteral("Currency") : QStringLiteral("العملة"), 13, true));
  currency_ = new QComboBox(body);
  // Adding the items selects the first one before the currency signal is connected at the end, so
  // form_ does not hear of it. The first currency must therefore equal the form's default, EGP.
  currency_->addItems(currencies());
  currencyCol->addWidget(currency_);
  amountRow->addLayout(amountCol, 2);
  amountRow->addLayout(currencyCol, 1);
  layout->addLayout(amountRow);

  layout->addWidget(payments_tabs_ui::label(en ? QStringLiteral("Expense Description") : QStringLiteral("وصف المصروف"), 13, true));
  description_ = new QLineEdit(body);
  description_->setObjectName(QStringLiteral("add-expense-description"));
  description_->setPlaceholderText(en ? QStringLiteral("e.g. Electricity bill, stationery...")
                                      : QStringLiteral("مثال: فاتورة كهرباء، أدوات مكتبية..."));
  layout->addWidget(description_);

  layout->addWidget(payments_tabs_ui::label(en ? QStringLiteral("Category") : QStringLiteral("الفئة"), 13, true));
  auto* grid = new QGridLayout;
  grid->setSpacing(10);
  for (int i = 0; i < int(std::size(kExpenseTiles)); ++i) {
    auto* tile = new ExpenseCategoryTile(kExpenseTiles[i], body);
    // Uses clicked, not toggled: refresh() calls setChecked(), which emits toggled and would lead
    // back here.
    connect(tile, &QAbstractButton::clicked, this, [this, c = kExpenseTiles[i].category] { chooseCategory(c); });
    parts_->tiles << tile;
    // Four tiles to a row: index 3 lands in row 0, column 3, and index 4 starts row 1 at column 0.
    grid->addWidget(tile, i / 4, i % 4);
  }
  layout->addLayout(grid);

  const QString dateLabel = en ? QStringLiteral("Payment Date") : QStringLiteral("تاريخ الدفع");
  layout->addWidget(payments_tabs_ui::label(dateLabel, 13, true));
  parts_->date = new IsoDateEdit(form_.date, body);
  // A reader names the box by the label above it.
  parts_->date->setAccessibleName(dateLabel);
  parts_->date->setCalendarPopup(true);
  // No future dates, nothing before 2020.
  parts_->date->setMinimumDate(QDate(2020, 1, 1));
  parts_->date->setMaximumDateTime(form_.date);
  connect(parts_->date, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& d) { form_.date = d; });
  layout->addWidget(parts_->date);

  layout->addWidget(payments_tabs_ui::label(en ? QStringLiteral("Recurrence") : QStringLiteral("التكرار"), 13, true));
  auto* recurrenceRow = new QHBoxLayout;
  parts_->recurrence = new QButtonGroup(this);
  const std::pair<ExpenseRecurrence, QString> choices[3] = {
      {ExpenseRecurrence::once, en ? QStringLiteral("Once") : QStringLiteral("مرة واحدة")},
      {ExpenseRecurrence::monthly, en ? QStringLiteral("Monthly") : QStringLiteral("شهري")},
      {ExpenseRecurrence::yearly, en ? QStringLiteral("Yearly") : QStringLiteral("سنوي")}};
  for (const auto& [value, label] : choices) {
    auto* b = new QPushButton(label, body);
    b->setCheckable(true);
    // The button's id is the enum value, which lets the click handler cast the id straight back.
    parts_->recurrence->addButton(b, int(value));
    recurrenceRow->addWidget(b, 1);
  }
  // Matches the form's default of once, and holds only while that enum value is 0. An id that no
  // button has would give a null pointer here.
  parts_->recurrence->button(0)->setChecked(true);
  connect(parts_->recurrence, &QButtonGroup::idClicked, this, [this](int id) { setRecurrence(ExpenseRecurrence(id)); });
  layout->addLayout(recurrenceRow);
  parts_->info = payments_tabs_ui::label({}, 12, false, true, body);
  layout->addWidget(parts_->info);
  parts_->error = payments_tabs_ui::label({}, 13, true, false, body);
  parts_->error->setObjectName(QStringLiteral("add-expense-error"));
  parts_->error->setWordWrap(true);
  layout->addWidget(parts_->error);
  submit_ = new QPushButton(en ? QStringLiteral("Add Expense") : QStringLiteral("إضافة مصروف"), body);
  submit_->setObjectName(QStringLiteral("add-expense-submit"));
  submit_->setDefault(true);
  connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
  layout->addWidget(submit_);

  // form_ follows each edit, so submit() reads form_ alone and never the fields.
  connect(amount_, &QLineEdit::textChanged, this, [this](const QString& t) { form_.amountText = t; });
  connect(description_, &QLineEdit::textChanged, this, [this](const QString& t) { form_.descriptionText = t; });
  connect(currency_, &QComboBox::currentTextChanged, this, [this](const QString& c) {
    // A combo box without a current item reports empty text; the last currency is kept then.
    if (!c.isEmpty()) form_.currency = c;
  });
  // The first pass hides the recurrence and error lines, which start out empty, and leaves every
  // tile unticked.
  refresh();
}

AddExpenseBottomSheet::~AddExpenseBottomSheet() { delete parts_; }

QString AddExpenseBottomSheet::errorText() const { return error_; }

void AddExpenseBottomSheet::chooseCategory(ExpenseCategory category) {
  form_.category = category;
  refresh();
}

// The refresh is needed because the information line depends on the recurrence.
void AddExpenseBottomSheet::setRecurrence(ExpenseRecurrence recurrence) {
  form_.recurrence = recurrence;
  refresh();
}

void AddExpenseBottomSheet::setDate(const QDateTime& date) {
  form_.date = date;
  parts_->date->setDateTime(date);
}

QString AddExpenseBottomSheet::recurrenceInfo() const {
  const bool en = payments_tabs_ui::isEnglish(this);
  switch (form_.recurrence) {
    case ExpenseRecurrence::monthly:
      return en ? QStringLiteral("This expense will be recorded automatically every month")
                : QStringLiteral("سيتسجل هذا المصروف تلقائياً كل شهر");
    case ExpenseRecurrence::yearly:
      return en ? QStringLiteral("This expense will be recorded automatically every year")
                : QStringLiteral("سيتسجل هذا المصروف تلقائياً كل سنة");
    case ExpenseRecurrence::once: break;
  }
  return {};
}

// Returns true only when the handler stored the expense. A call made while another is still
// running returns false at once and leaves the shown error alone.
bool AddExpenseBottomSheet::submit() {
  if (submitting_) return false;
  const bool en = payments_tabs_ui::isEnglish(this);
  const auto entity = form_.entity();
  if (!entity) {
    error_ = en ? QStringLiteral("Enter a valid amount greater than zero") : QStringLiteral("أدخل مبلغًا صحيحًا أكبر من صفر");
    refresh();
    return false;
  }
  // Set and shown before the handler runs, so that a handler which processes events cannot start a
  // second add through the button.
  submitting_ = true;
  error_.clear();
  refresh();
  // The handler is foreign code and may bring about the end of this sheet. After it returns, no
  // member may be touched until this pointer has been checked.
  QPointer<AddExpenseBottomSheet> self(this);
  // Success is the add's own answer, not the finance state read afterwards.
  const bool ok = add_ && add_(*entity);
  if (!self) return ok;
  // Cleared before the refresh below, which thereby enables the button for another try. The
  // success path does not refresh, so the button stays disabled while the sheet closes.
  submitting_ = false;
  if (!ok) {
    error_ = en ? QStringLiteral("Failed to add expense") : QStringLiteral("تعذرت إضافة المصروف");
    refresh();
    return false;
  }
  // The message and the signal both use this sheet, so they come before the call that closes it.
  AppSnackBar::showSuccess(this, en ? QStringLiteral("Expense added successfully") : QStringLiteral("تمت إضافة المصروف بنجاح"));
  Q_EMIT added();
  AppBottomSheet::closeEnclosing(this, true);
  return true;
}

// Writes the whole visible state from the fields, so it can be called after any change and as
// often as needed. Code that changes error_ or submitting_ must call it for the change to show.
void AddExpenseBottomSheet::refresh() {
  // An empty category equals no tile's category, so nothing is ticked before the first choice.
  for (auto* tile : parts_->tiles) tile->setChecked(form_.category == tile->category());
  parts_->info->setText(recurrenceInfo());
  parts_->info->setVisible(!parts_->info->text().isEmpty());
  parts_->error->setText(error_.isEmpty() ? QString() : QString(QChar(0x26A0)) + u' ' + error_);
  ThemeApplier::followColor(parts_->error, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.error); });
  parts_->error->setVisible(!error_.isEmpty());
  submit_->setEnabled(!submitting_);
  const bool en = payments_tabs_ui::isEnglish(this);
  submit_->setText(submitting_ ? QStringLiteral("…") : (en ? QStringLiteral("Add Expense") : QStringLiteral("إضافة مصروف")));
}

void AddExpenseBottomSheet::show(QWidget* context, AddHandler add, std::function<void(bool)> done, Clock clock) {
  auto* sheet = new AddExpenseBottomSheet(std::move(add), std::move(clock));
  // As tall as the window allows: capped short of it, a form that fits the
  // window would scroll over nothing but its bottom margin.
  auto* bottom = AppBottomSheet::show(context, sheet, {.showDragHandle = true, .maxHeightFactor = 1.0});
  // done is called however the sheet ends. A result that carries no value converts to false, so
  // only a close with true reports a saved expense.
  QObject::connect(bottom, &AppBottomSheet::finished, bottom, [done = std::move(done)](const QVariant& r) {
    if (done) done(r.toBool());
  });
}

void AddExpenseBottomSheet::changeEvent(QEvent* event) { QWidget::changeEvent(event); }

}  // namespace quorvi
