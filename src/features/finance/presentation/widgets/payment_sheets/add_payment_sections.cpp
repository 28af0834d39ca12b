/*
 * Provides the building blocks of the add-payment form: shared field and pill styles, then one
 * widget per part, from student and amount to notes and buttons. Control runs in a loop: a user's
 * action leaves a section as a signal, and the owner passes the accepted value back through
 * setters such as setValue, setDate or setMethod. Sections that refill their menus raise updating_
 * meanwhile, so that their handlers stay quiet. The student section also listens to two cubits and
 * rebuilds its menus when their states change.
 */
#include "features/finance/presentation/widgets/payment_sheets/add_payment_sections.h"

#include "core/theme/app_style_sheet.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/theme/theme_properties.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/search_text.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "core/widgets/pickers/date_picker.h"
#include "features/finance/presentation/labels/payment_labels.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_sheet_common.h"
#include "l10n/app_localizations.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The folded text of a student entry, which the completer matches.
constexpr int kAddPaymentFoldedRole = Qt::UserRole + 41;

/// Matches what is typed against the entries with both sides folded
/// (SearchText), so "احمد" offers "أحمد"; the entry's own text is what lands
/// in the field.
class AddPaymentFoldingCompleter final : public QCompleter {
public:
  using QCompleter::QCompleter;
  // The typed text goes through the same folding as the stored role; folding one side alone would
  // miss matches. The single-element list keeps the input whole, spaces included.
  [[nodiscard]] QStringList splitPath(const QString& path) const override { return {SearchText::normalize(path)}; }
  // By default the completer would hand back the text of its completion role, which here is the
  // folded form. Reading the display role puts the entry's real spelling in the field.
  [[nodiscard]] QString pathFromIndex(const QModelIndex& index) const override {
    return index.data(Qt::DisplayRole).toString();
  }
};

bool addPaymentEnglish(const QWidget* w) { return AppLocalizations::of(w).isEnglish(); }

// Two states carry a student list; other states give null, which callers treat as nothing to show.
// The pointer leads into the state passed in, so use it while that state lives.
const std::vector<Student>* addPaymentLoadedStudents(const StudentsState& state) {
  if (const auto* s = std::get_if<StudentsLoaded>(&state)) return &s->students;
  if (const auto* s = std::get_if<StudentOperationSuccess>(&state)) return &s->students;
  return nullptr;
}

const std::vector<StudentGroup>* addPaymentLoadedGroups(const GroupsState& state) {
  if (const auto* g = std::get_if<GroupsLoaded>(&state)) return &g->groups;
  if (const auto* g = std::get_if<GroupOperationSuccess>(&state)) return &g->groups;
  return nullptr;
}

QVBoxLayout* addPaymentColumn(QWidget* w) {
  auto* column = new QVBoxLayout(w);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  return column;
}

}  // namespace

void showAddPaymentDatePicker(QWidget* context, QDate initial, QDate first, QDate last,
                              std::function<void(QDate)> picked) {
  // The app's own picker, over the sheet's window in the sheet's language.
  showDatePicker(context, initial, first, last, [picked = std::move(picked)](std::optional<QDate> day) {
    // Closing the picker without a day arrives as an empty optional and is dropped, so the
    // callback hears of chosen days alone.
    if (day && picked) picked(*day);
  });
}

// ----- Styles -----

QWidget* AddPaymentStyles::sectionLabel(const QString& iconGlyph, const QString& text, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  auto* icon = new QLabel(iconGlyph, row);
  icon->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::current().scheme.primary.name()));
  auto* label = new QLabel(text, row);
  label->setObjectName(QStringLiteral("section-label"));
  emphasizePaymentSheetText(label, 0.95, 700);
  layout->addWidget(icon);
  layout->addWidget(label, 1);
  return row;
}

void AddPaymentStyles::fieldDecoration(QWidget* field) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QColor faint = s.outline;
  // The alpha must survive into the style sheet, which is why this colour is written with HexArgb
  // below; a plain name() would drop it and give a full-strength border.
  faint.setAlphaF(0.35);
  // The focused border is a pixel wider and takes it from the padding: a
  // field whose size is asked while it has focus (as a theme switch does)
  // gets the box it has without.
  field->setStyleSheet(QStringLiteral("QLineEdit, QPlainTextEdit, QComboBox { background: %1; border: 1px solid %2; "
                                      "border-radius: 12px; padding: 8px; } "
                                      "QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus { border: 2px solid %3; "
                                      "padding: 7px; }")
                           .arg(s.surfaceContainerHighest.name(), faint.name(QColor::HexArgb), s.primary.name()));
}

QPushButton* AddPaymentStyles::pill(const QString& text, QWidget* parent) {
  auto* pill = new QPushButton(text, parent);
  // The theme's chip gives the shape, padding and type: it holds the chip at
  // its height in either language's font, so the stadium stays whole.
  pill->setProperty(themeprop::kButtonStyle, themeprop::button::kChip);
  pill->setCheckable(true);
  pill->setCursor(Qt::PointingHandCursor);
  // Sets the unselected colours right away, so a new pill is styled before any section gives it a
  // value.
  setPillSelected(pill, false);
  return pill;
}

void AddPaymentStyles::setPillSelected(QPushButton* pill, bool selected) {
  // A checkable button flips its own state on a click. Setting the state here together with the
  // colours brings both back in line with the value the owner holds.
  pill->setChecked(selected);
  // Only the colours are the pill's own; the border takes the fill's colour.
  ThemeApplier::followStyleSheet(pill, [selected](const AppTheme& theme) {
    const AppColorScheme& s = theme.scheme;
    const QColor& fill = selected ? s.primary : s.surfaceContainerHigh;
    // The sheet names %1 twice, so the first argument fills both background and border.
    return QStringLiteral("QPushButton { background: %1; color: %2; border-color: %1; }")
        .arg(AppStyleSheet::css(fill), AppStyleSheet::css(selected ? s.onPrimary : s.onSurfaceVariant));
  });
}

// ----- Handle and title -----

AddPaymentDragHandle::AddPaymentDragHandle(QWidget* parent) : QWidget(parent) {
  // A capped sheet shrinks its form's scroll area, never the handle.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}
// The bar painted below is 4 high and starts 8 down, which leaves 8 free under it at this height
// of 20.
QSize AddPaymentDragHandle::sizeHint() const { return {40, 20}; }
void AddPaymentDragHandle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor c = AppTheme::current().scheme.onSurfaceVariant;
  c.setAlphaF(0.4);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  // Centred by its half width of 20: in a handle 400 wide the bar runs from x = 180 to 220.
  p.drawRoundedRect(QRectF(width() / 2.0 - 20, 8, 40, 4), 2, 2);
}

AddPaymentTitle::AddPaymentTitle(const QString& title, const QString& subtitle, QWidget* parent) : QWidget(parent) {
  auto* column = addPaymentColumn(this);
  title_ = new QLabel(this);
  title_->setAlignment(Qt::AlignCenter);
  emphasizePaymentSheetText(title_, 1.3);
  subtitle_ = new QLabel(this);
  subtitle_->setAlignment(Qt::AlignCenter);
  emphasizePaymentSheetText(subtitle_, 0.9, 600);
  subtitle_->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::current().scheme.onSurfaceVariant.name()));
  column->addWidget(title_);
  column->addWidget(subtitle_);
  // Comes last because setTexts writes to both labels, which must exist by then.
  setTexts(title, subtitle);
}

void AddPaymentTitle::setTexts(const QString& title, const QString& subtitle) {
  title_->setText(title);
  subtitle_->setText(subtitle);
  // A hidden label takes no room in the column, so an empty subtitle leaves no gap under the
  // title.
  subtitle_->setVisible(!subtitle.isEmpty());
}

// ----- Student -----

AddPaymentStudentSection::AddPaymentStudentSection(Cubit<StudentsState>* students, Cubit<GroupsState>* groups,
                                                   QWidget* parent)
    : QWidget(parent), students_(students), groups_(groups) {
  auto* column = addPaymentColumn(this);
  // These texts are Arabic in both languages.
  column->addWidget(AddPaymentStyles::sectionLabel(QStringLiteral(u"\u263A"), QStringLiteral(u"اختر الطالب *"), this));
  studentMenu_ = new QComboBox(this);
  studentMenu_->setObjectName(QStringLiteral("add-payment-student-menu"));
  studentMenu_->setEditable(true);
  // Typing in the editable box is a search. Without NoInsert, Enter could add the typed text as a
  // row of its own, and that row would have no student behind it in entries_.
  studentMenu_->setInsertPolicy(QComboBox::NoInsert);
  studentMenu_->lineEdit()->setPlaceholderText(QStringLiteral(u"ابحث باسم الطالب أو الكود"));
  // The completer works on the combo's own model, so it sees the rows that rebuildStudents puts
  // there without a second list to keep in step.
  auto* completer = new AddPaymentFoldingCompleter(studentMenu_->model(), studentMenu_);
  completer->setCompletionRole(kAddPaymentFoldedRole);
  // Matching anywhere in the folded text lets a search hit a later part of the name, or the code,
  // since entryText puts both in one string.
  completer->setFilterMode(Qt::MatchContains);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setCompletionMode(QCompleter::PopupCompletion);
  studentMenu_->setCompleter(completer);
  AddPaymentStyles::fieldDecoration(studentMenu_);
  column->addWidget(studentMenu_);
  singleGroup_ = new QLabel(this);
  singleGroup_->setObjectName(QStringLiteral("add-payment-single-group"));
  groupLabel_ = new QLabel(QStringLiteral(u"اختر المجموعة (مطلوب)"), this);
  groupMenu_ = new QComboBox(this);
  groupMenu_->setObjectName(QStringLiteral("add-payment-group-menu"));
  AddPaymentStyles::fieldDecoration(groupMenu_);
  column->addWidget(singleGroup_);
  column->addWidget(groupLabel_);
  column->addWidget(groupMenu_);
  // A menu row and its student share an index, which holds because rebuildStudents fills both in
  // one pass. The range check covers a row with no student behind it.
  connect(studentMenu_, &QComboBox::activated, this, [this](int index) {
    if (updating_ || index < 0 || index >= int(entries_.size())) return;
    Q_EMIT studentChosen(entries_[size_t(index)]);
  });
  connect(groupMenu_, &QComboBox::activated, this, [this](int index) {
    if (!updating_ && index >= 0) Q_EMIT groupChanged(groupMenu_->itemData(index).toString());
  });
  if (students_) studentsSub_ = students_->listen([this](const StudentsState&) { rebuildStudents(); });
  if (groups_) groupsSub_ = groups_->listen([this](const GroupsState&) { rebuildGroups(); });
  // Fills the menus from the states as they are now. The second call also hides the group widgets
  // that do not apply, even when no cubit was given.
  rebuildStudents();
  rebuildGroups();
}

// A student with code 17 reads as the name followed by "(17)"; a missing or empty code adds no
// brackets.
QString AddPaymentStudentSection::entryText(const Student& student) {
  return student.name + u' ' + (student.code && !student.code->isEmpty() ? u'(' + *student.code + u')' : QString());
}

QString AddPaymentStudentSection::groupLabel(const StudentGroup& group, bool english) {
  return group.name + ArabicNumerals::separator(english ? u"en" : u"ar") +
         ArabicNumerals::localize(QString::number(group.sessionPrice), english ? u"en" : u"ar") + u' ' + group.currency;
}

void AddPaymentStudentSection::setValue(const std::optional<Student>& student, const std::optional<QString>& groupId) {
  // Rebuilding the whole menu on every keystroke of the form would be slow.
  if (student == student_ && groupId == groupId_) return;
  // Both values are stored before the rebuilds, which read them from the members: the first needs
  // the student, the second the student and the group id.
  student_ = student;
  groupId_ = groupId;
  rebuildStudents();
  rebuildGroups();
}

void AddPaymentStudentSection::rebuildStudents() {
  updating_ = true;
  entries_.clear();
  studentMenu_->clear();
  if (students_)
    if (const auto* loaded = addPaymentLoadedStudents(students_->state())) entries_ = *loaded;
  int selected = -1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const QString text = entryText(entries_[i]);
    studentMenu_->addItem(text, entries_[i].id);
    // The folded text sits in a role of its own, so the row still displays the original spelling
    // while the completer searches this one.
    studentMenu_->setItemData(int(i), SearchText::normalize(text), kAddPaymentFoldedRole);
    if (student_ && entries_[i].id == student_->id) selected = int(i);
  }
  // Setting the index also rewrites the edit text, so setEditText has to come after it. With no
  // match the index is -1, which leaves no row selected.
  studentMenu_->setCurrentIndex(selected);
  // Not loaded yet: the given student still shows as the selection.
  studentMenu_->setEditText(student_ ? entryText(*student_) : QString());
  updating_ = false;
}

// Shows one of three forms: nothing without a group, a plain label for one, and a required menu
// for two or more. The count is of the student's groups found in the loaded list, so a student
// with two ids of which one is loaded gets the label. groupChanged comes from the menu alone; a
// single group is shown without a signal.
void AddPaymentStudentSection::rebuildGroups() {
  updating_ = true;
  std::vector<StudentGroup> mine;
  if (student_ && !student_->groupIds.isEmpty() && groups_)
    if (const auto* loaded = addPaymentLoadedGroups(groups_->state()))
      for (const auto& g : *loaded)
        if (student_->groupIds.contains(g.id)) mine.push_back(g);
  const bool english = addPaymentEnglish(this);
  singleGroup_->setVisible(mine.size() == 1);
  if (mine.size() == 1) singleGroup_->setText(QStringLiteral(u"\u25CF ") + groupLabel(mine.front(), english));
  groupLabel_->setVisible(mine.size() >= 2);
  groupMenu_->setVisible(mine.size() >= 2);
  groupMenu_->clear();
  if (mine.size() >= 2) {
    for (const auto& g : mine) groupMenu_->addItem(groupLabel(g, english), g.id);
    // Adding the first row to an empty combo makes it current. The explicit index undoes that:
    // without a group id, or with one not listed, it is -1 and the user has to choose.
    groupMenu_->setCurrentIndex(groupId_ ? groupMenu_->findData(*groupId_) : -1);
  }
  updating_ = false;
}

// ----- Amount -----

const QStringList& AddPaymentAmountSection::currencies() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const QStringList codes{"EGP", "USD", "SAR", "EUR", "AED"};
  return codes;
}

AddPaymentAmountSection::AddPaymentAmountSection(QWidget* parent) : QWidget(parent) {
  auto* column = addPaymentColumn(this);
  column->addWidget(AddPaymentStyles::sectionLabel(QStringLiteral(u"\u00A4"), QStringLiteral(u"المبلغ *"), this));
  auto* row = new QHBoxLayout;
  amount_ = new QLineEdit(this);
  amount_->setObjectName(QStringLiteral("add-payment-amount"));
  usePaymentSheetAmountInput(amount_);
  emphasizePaymentSheetText(amount_, 1.15, 700);
  AddPaymentStyles::fieldDecoration(amount_);
  currency_ = new QComboBox(this);
  currency_->setObjectName(QStringLiteral("add-payment-currency"));
  for (const QString& c : currencies()) currency_->addItem(c, c);
  AddPaymentStyles::fieldDecoration(currency_);
  row->addWidget(amount_, 3);
  row->addWidget(currency_, 2);
  column->addLayout(row);
  // textChanged also fires when code sets the text, so amountChanged is not proof of typing. The
  // signal carries no amount; the listener has to read it from the section.
  connect(amount_, &QLineEdit::textChanged, this, [this] { Q_EMIT amountChanged(); });
  // activated answers to the user and not to setCurrentIndex, so setCurrency does not send
  // currencyChanged back to its caller.
  connect(currency_, &QComboBox::activated, this,
          [this](int i) { Q_EMIT currencyChanged(currency_->itemData(i).toString()); });
}

void AddPaymentAmountSection::setCurrency(const QString& currency) {
  int i = currency_->findData(currency);
  if (i < 0) {
    // A student's or group's own code outside the five is shown as it is.
    currency_->addItem(currency, currency);
    // With the five standard codes in place, a sixth lands at index 5. It stays in the menu, so a
    // later call with the same code finds it and adds no duplicate.
    i = currency_->count() - 1;
  }
  currency_->setCurrentIndex(i);
}

// ----- Payment type -----

AddPaymentCategorySection::AddPaymentCategorySection(QWidget* parent) : QWidget(parent) {
  auto* column = addPaymentColumn(this);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  column->addWidget(AddPaymentStyles::sectionLabel(QStringLiteral(u"\u2630"), l10n.pick(u"نوع الدفعة", u"Payment type"), this));
  auto* pillBox = new QWidget(this);
  auto* row = new KitFlowLayout(8, 8, pillBox);
  // The position in this array is the pill's index. setValue repeats the same order and pillFor
  // relies on it, so the three must change together.
  const PaymentCategory types[3] = {PaymentCategory::subscription, PaymentCategory::session,
                                    PaymentCategory::privateSession};
  for (int i = 0; i < 3; ++i) {
    pills_[i] = AddPaymentStyles::pill(PaymentCategoryUi::label(types[i], l10n), pillBox);
    const PaymentCategory t = types[i];
    connect(pills_[i], &QPushButton::clicked, this, [this, t] { Q_EMIT paymentTypeChosen(t); });
    row->addWidget(pills_[i]);
  }
  column->addWidget(pillBox);
  warningBox_ = new QWidget(this);
  warningBox_->setObjectName(QStringLiteral("add-payment-duplicate-warning"));
  warningBox_->setAttribute(Qt::WA_StyledBackground, true);
  const AppColorScheme& s = AppTheme::current().scheme;
  QColor tint = s.errorContainer;
  tint.setAlphaF(0.5);
  // The id selector keeps the tint and the rounding off the icon and label inside, which would
  // otherwise inherit the rule from their parent.
  warningBox_->setStyleSheet(QStringLiteral("#add-payment-duplicate-warning { background: %1; border-radius: 10px; }")
                                 .arg(tint.name(QColor::HexArgb)));
  auto* warnRow = new QHBoxLayout(warningBox_);
  warnRow->setContentsMargins(10, 8, 10, 8);
  auto* icon = new QLabel(QStringLiteral(u"\u26A0"), warningBox_);
  icon->setStyleSheet(QStringLiteral("color: %1;").arg(s.error.name()));
  warning_ = new QLabel(warningBox_);
  warning_->setWordWrap(true);
  warning_->setStyleSheet(QStringLiteral("color: %1;").arg(s.error.name()));
  emphasizePaymentSheetText(warning_, 1.0, 600);
  warnRow->addWidget(icon);
  warnRow->addWidget(warning_, 1);
  column->addWidget(warningBox_);
  warningBox_->hide();
}

void AddPaymentCategorySection::setValue(PaymentCategory type, const QString& warning) {
  const PaymentCategory types[3] = {PaymentCategory::subscription, PaymentCategory::session,
                                    PaymentCategory::privateSession};
  // Selection is worked out afresh for the three pills, so the old one is cleared without being
  // remembered. A category outside these three leaves them all unselected.
  for (int i = 0; i < 3; ++i) AddPaymentStyles::setPillSelected(pills_[i], types[i] == type);
  warning_->setText(warning);
  warningBox_->setVisible(!warning.isEmpty());
}

// isHidden tells whether the box itself was hidden. isVisible would also be false while the sheet
// around it is not yet shown, and the warning would then read as empty.
QString AddPaymentCategorySection::warningText() const { return warningBox_->isHidden() ? QString() : warning_->text(); }

QPushButton* AddPaymentCategorySection::pillFor(PaymentCategory type) const {
  switch (type) {
    case PaymentCategory::subscription:
      return pills_[0];
    case PaymentCategory::session:
      return pills_[1];
    case PaymentCategory::privateSession:
      return pills_[2];
    // Other categories have no pill, so callers must be ready for null.
    default:
      return nullptr;
  }
}

// ----- Date -----

AddPaymentDateSection::AddPaymentDateSection(std::function<QDateTime()> clock, QWidget* parent)
    : QWidget(parent), clock_(std::move(clock)), picker_(showAddPaymentDatePicker) {
  auto* column = addPaymentColumn(this);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  column->addWidget(AddPaymentStyles::sectionLabel(QStringLiteral(u"\u25A6"), l10n.pick(u"تاريخ الدفع", u"Payment date"), this));
  box_ = new QPushButton(this);
  box_->setObjectName(QStringLiteral("add-payment-date"));
  AddPaymentStyles::fieldDecoration(box_);
  column->addWidget(box_);
  connect(box_, &QPushButton::clicked, this, [this] { pick(); });
}

void AddPaymentDateSection::setDate(const QDateTime& date) {
  date_ = date;
  // The calendar glyph belongs to the button alone; shownText gives the date without it.
  box_->setText(QStringLiteral(u"\U0001F4C5  ") + shownText());
}

QString AddPaymentDateSection::shownText() const {
  return AppDateFormatter::shortDate(AppLocalizations::of(this).localeName(), date_);
}

void AddPaymentDateSection::pick() {
  // The clock is read at the click, not when the section is built, so a form left open past
  // midnight offers the new day as the last one.
  const QDate last = clock_().date();
  // The answer may come after the section is gone. The guard turns null then, and it is tested
  // before the lambda touches `this`.
  QPointer<AddPaymentDateSection> alive(this);
  picker_(this, date_.date(), QDate(2020, 1, 1), last, [this, alive](QDate day) {
    // The section does not change its own date here. It reports the day, and the button shows it
    // once the owner calls setDate.
    if (alive && day.isValid()) Q_EMIT datePicked(day);
  });
}

// ----- Billing period -----

AddPaymentPeriodSection::AddPaymentPeriodSection(std::function<QDateTime()> clock, QWidget* parent)
    : QWidget(parent), clock_(std::move(clock)) {
  auto* column = addPaymentColumn(this);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  column->addWidget(AddPaymentStyles::sectionLabel(QStringLiteral(u"\u25A4"), l10n.pick(u"الفترة المستحقة", u"Billing period"), this));
  auto* row = new QHBoxLayout;
  auto* monthColumn = new QVBoxLayout;
  auto* yearColumn = new QVBoxLayout;
  monthColumn->addWidget(new QLabel(QStringLiteral(u"شهر الدفعة"), this));
  yearColumn->addWidget(new QLabel(QStringLiteral(u"سنة الدفعة"), this));
  month_ = new QComboBox(this);
  month_->setObjectName(QStringLiteral("add-payment-month"));
  year_ = new QComboBox(this);
  year_->setObjectName(QStringLiteral("add-payment-year"));
  AddPaymentStyles::fieldDecoration(month_);
  AddPaymentStyles::fieldDecoration(year_);
  monthColumn->addWidget(month_);
  yearColumn->addWidget(year_);
  row->addLayout(monthColumn, 1);
  row->addLayout(yearColumn, 1);
  column->addLayout(row);
  connect(month_, &QComboBox::activated, this, [this](int i) {
    if (!updating_) Q_EMIT monthChanged(month_->itemData(i).toInt());
  });
  connect(year_, &QComboBox::activated, this, [this](int i) {
    if (!updating_) Q_EMIT yearChanged(year_->itemData(i).toInt());
  });
}

void AddPaymentPeriodSection::setValue(int month, int year) {
  updating_ = true;
  const QString lang = AppLocalizations::of(this).localeName();
  month_->clear();
  // The row shows the number in the language's digits, while its data keeps the plain integer that
  // findData and the signal use. A month outside 1 to 12 is not found and leaves the menu without
  // a selection.
  for (int m = 1; m <= 12; ++m) month_->addItem(ArabicNumerals::localize(QString::number(m), lang), m);
  month_->setCurrentIndex(month_->findData(month));
  // The years are rebuilt on each call, so an added year outside the range lasts until a later
  // call brings another one.
  year_->clear();
  const int now = clock_().date().year();
  // Ten years around the clock's year: with 2030 the menu runs from 2025 to 2034.
  for (int y = now - 5; y <= now + 4; ++y) year_->addItem(ArabicNumerals::localize(QString::number(y), lang), y);
  int i = year_->findData(year);
  if (i < 0) {
    // A caller's year outside the ten offered is shown first, as it is.
    year_->insertItem(0, ArabicNumerals::localize(QString::number(year), lang), year);
    i = 0;
  }
  year_->setCurrentIndex(i);
  updating_ = false;
}

// ----- Method -----

AddPaymentMethodSection::AddPaymentMethodSection(QWidget* parent) : QWidget(parent) {
  auto* column = addPaymentColumn(this);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  column->addWidget(AddPaymentStyles::sectionLabel(QStringLiteral(u"\u25AD"), l10n.pick(u"طريقة الدفع", u"Payment Method"), this));
  auto* pillBox = new QWidget(this);
  auto* row = new KitFlowLayout(8, 8, pillBox);
  for (const QString& m : paymentSheetMethods()) {
    // This paymentMethodLabel takes the method first; the function of that name in payment_history
    // has the opposite order and its own wording.
    auto* pill = AddPaymentStyles::pill(paymentMethodLabel(m, l10n), pillBox);
    // The stored method travels with the pill, so setMethod and pillFor compare this value and not
    // the translated label.
    pill->setProperty("method", m);
    connect(pill, &QPushButton::clicked, this, [this, m] { Q_EMIT methodChosen(m); });
    pills_.push_back(pill);
    row->addWidget(pill);
  }
  column->addWidget(pillBox);
}

void AddPaymentMethodSection::setMethod(const QString& method) {
  // A method that no pill carries leaves the whole row unselected.
  for (auto* pill : pills_) AddPaymentStyles::setPillSelected(pill, pill->property("method").toString() == method);
}

QPushButton* AddPaymentMethodSection::pillFor(const QString& method) const {
  for (auto* pill : pills_)
    if (pill->property("method").toString() == method) return pill;
  return nullptr;
}

// ----- Notes -----

AddPaymentNotesSection::AddPaymentNotesSection(QWidget* parent) : QWidget(parent) {
  auto* column = addPaymentColumn(this);
  label_ = new QLabel(this);
  notes_ = new QPlainTextEdit(this);
  notes_->setObjectName(QStringLiteral("add-payment-notes"));
  // Three text lines plus 24 pixels: a line spacing of 18 gives a height of 78. It is fixed, so
  // longer notes scroll inside the field.
  notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * 3 + 24);
  AddPaymentStyles::fieldDecoration(notes_);
  column->addWidget(label_);
  column->addWidget(notes_);
  connect(notes_, &QPlainTextEdit::textChanged, this, [this] { Q_EMIT notesChanged(notes_->toPlainText()); });
}

// The label has no text until this is called, so the owner must call it once at the start as well
// as on a change of type.
void AddPaymentNotesSection::setPaymentType(PaymentCategory type) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  label_->setText(QStringLiteral(u"\u270E ") + PaymentCategoryUi::notesLabel(type, l10n));
  // A type without a hint gives an empty placeholder, which also clears the hint of the type
  // before it.
  notes_->setPlaceholderText(PaymentCategoryUi::notesHint(type, l10n).value_or(QString()));
}

// ----- Actions -----

AddPaymentActionButtons::AddPaymentActionButtons(const QString& submitLabel, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 8, 0, 0);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  cancel_ = new AppButton(l10n.pick(u"إلغاء", u"Cancel"), AppButtonVariant::outlined, AppButtonSize::md, this);
  cancel_->setFullWidth(true);
  cancel_->setOnPressed([this] { Q_EMIT cancelPressed(); });
  submit_ = new AppButton(submitLabel, AppButtonVariant::primary, AppButtonSize::md, this);
  submit_->setObjectName(QStringLiteral("add-payment-submit"));
  submit_->setFullWidth(true);
  submit_->setOnPressed([this] { Q_EMIT submitPressed(); });
  // Stretches of 1 and 2 give the submit button about twice the width of cancel.
  row->addWidget(cancel_, 1);
  row->addWidget(submit_, 2);
}

// Cancel is left alone, so the form can be abandoned while submitting is blocked.
void AddPaymentActionButtons::setCanSubmit(bool can) { submit_->setEnabled(can); }

}  // namespace quorvi
