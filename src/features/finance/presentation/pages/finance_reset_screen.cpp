/*
 * Lets the user choose what to erase from the finances, preview the counts and then confirm the
 * reset. The choices live in members such as mode_, scope_ and the ids; buildScope() turns them
 * into the request that loadPreview() passes to the cubit. The cubit's state drives the lower part
 * of the page: each change runs showState(), which rebuilds that area from nothing. Changing the
 * mode, the scope or the expenses flag drops the preview. A full-ledger reset also needs a counter
 * to reach its limit before the final button works, and both modes end in confirmExecute().
 */
#include "features/finance/presentation/pages/finance_reset_screen.h"

#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/finance/presentation/bloc/finance_reset/finance_reset_cubit.h"
#include "features/finance/presentation/pages/finance_full_page.h"
#include "features/finance/presentation/pages/finance_panel_painter.h"
#include "features/finance/presentation/widgets/common/money_text.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Presses of the counter button needed before a full-ledger reset can be confirmed.
constexpr int kFinanceResetGate = 10;
const QColor kFinanceResetSuccessGreen = QColor::fromRgba(0xFF1C9A66);

// Takes the theme's normal text colour when none is given. Callers that want another alignment set
// it on the returned label afterwards.
QLabel* financeResetLabel(const QString& text, const AppTextStyle& style, QWidget* parent,
                          std::optional<QColor> color = std::nullopt) {
  auto* label = new QLabel(text, parent);
  label->setFont(style.font());
  label->setWordWrap(true);
  // Qt mirrors a plain AlignRight in a right-to-left layout, which would put the text on the left.
  // AlignAbsolute switches that mirroring off.
  label->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, color.value_or(AppTheme::current().scheme.onSurface));
  label->setPalette(pal);
  return label;
}

// A rounded box tinted with the error colour.
class FinanceResetTintedBox final : public QWidget {
public:
  explicit FinanceResetTintedBox(QWidget* parent) : QWidget(parent) {}

protected:
  void paintEvent(QPaintEvent*) override {
    const QColor error = AppTheme::current().scheme.error;
    // Fill and border are the same error colour at 8% and 35% opacity, so the box follows the
    // theme without colours of its own.
    QColor fill = error;
    fill.setAlphaF(0.08);
    QColor border = error;
    border.setAlphaF(0.35);
    paintFinancePanel(*this, 12, fill, border);
  }
};

// Puts nothing between number and text, so the text passed in has to begin with its own space.
QString financeResetCountLine(qsizetype count, QStringView text) {
  // A number the view joins into its own text keeps Western digits.
  return QString::number(count) + text.toString();
}

}  // namespace

// The students and groups cubits are taken from the container by address and are not owned here,
// while the reset cubit is created for this one screen. Both lists are asked to load at once; the
// screen's listeners fill the pickers again when those cubits change.
FinanceResetScreen::Holders FinanceResetScreen::Holders::fromContainer() {
  ServiceLocator& l = sl();
  Holders holders;
  holders.students = &l.get<StudentsCubit>();
  holders.groups = &l.get<GroupsCubit>();
  holders.students->loadStudents();
  holders.groups->loadGroups();
  holders.cubit = l.create<FinanceResetCubit>();
  return holders;
}

FinanceResetScreen::FinanceResetScreen(QWidget* parent) : FinanceResetScreen(Holders::fromContainer(), parent) {}

// The order matters. The date comes first because build() fills the month and year pickers from
// it, and build() comes before the listeners because their callbacks touch the widgets it makes.
// The calls at the end draw the current state, and the listeners take over from there.
FinanceResetScreen::FinanceResetScreen(Holders holders, QWidget* parent)
    : QWidget(parent), holders_(std::move(holders)) {
  setObjectName(QStringLiteral("FinanceResetScreen"));
  // The screen's texts are Arabic whatever the language.
  setLayoutDirection(Qt::RightToLeft);
  // An injected clock wins over the system date when one is set.
  const QDate today = holders_.today ? holders_.today() : QDate::currentDate();
  month_ = today.month();
  year_ = today.year();
  build();
  QPointer<FinanceResetScreen> self(this);
  // Members are brought up to date before showState() runs, because the section it builds reads
  // count_ and reasonText_. A finished reset clears both, so the next one starts with an empty
  // reason and a counter at zero.
  cubitChanges_ = std::make_unique<Subscription>(holders_.cubit->listen([self](const FinanceResetState& state) {
    if (!self) return;
    if (std::holds_alternative<FinanceResetSuccess>(state)) {
      self->reasonText_.clear();
      self->count_ = 0;
    }
    // A new preview after a refused reset is counted and confirmed afresh.
    if (const auto* loaded = std::get_if<FinanceResetPreviewLoaded>(&state); loaded && loaded->changedSinceConfirmation)
      self->count_ = 0;
    self->showState();
  }));
  // The students and groups holders may be null; the picker then offers its blank entry alone.
  if (holders_.students) {
    studentsChanges_ = std::make_unique<Subscription>(holders_.students->listen([self](const StudentsState&) {
      if (self) self->fillStudents();
    }));
  }
  if (holders_.groups) {
    groupsChanges_ = std::make_unique<Subscription>(holders_.groups->listen([self](const GroupsState&) {
      if (self) self->fillGroups();
    }));
  }
  fillStudents();
  fillGroups();
  refreshChoices();
  showState();
}

// The subscriptions are dropped before the cubit is closed, so that a change sent out while
// closing does not reach a screen that is being destroyed.
FinanceResetScreen::~FinanceResetScreen() {
  cubitChanges_.reset();
  studentsChanges_.reset();
  groupsChanges_.reset();
  if (holders_.cubit) holders_.cubit->close();
}

FinanceFullPage* FinanceResetScreen::push(QWidget* context) {
  return FinanceFullPage::push(context, title(), new FinanceResetScreen());
}

QString FinanceResetScreen::title() { return QStringLiteral("تصفير المدفوعات"); }

// Slot 0 is payments-only and slot 1 the full ledger; buildModeTile() stores the buttons by the
// same rule.
QRadioButton* FinanceResetScreen::modeButton(FinanceResetMode mode) const {
  return modeButtons_[mode == FinanceResetMode::paymentsOnly ? 0 : 1];
}

// The enum value is itself the index, so the order of ScopeKind, of the labels in build() and of
// this array must stay the same.
QRadioButton* FinanceResetScreen::scopeButton(ScopeKind kind) const {
  return scopeButtons_[static_cast<std::size_t>(kind)];
}

// Gives nullopt while the chosen scope still lacks its student or group. With studentMonth and no
// student chosen there is no request, even though month_ and year_ are set; a scope that needs no
// id is complete at once.
std::optional<FinanceResetScope> FinanceResetScreen::buildScope() const {
  switch (scope_) {
    case ScopeKind::all:
      return ResetAllFinance{};
    case ScopeKind::student:
      if (!studentId_) return std::nullopt;
      return ResetStudentFinance{*studentId_};
    case ScopeKind::group:
      if (!groupId_) return std::nullopt;
      return ResetGroupFinance{*groupId_};
    case ScopeKind::month:
      return ResetMonthFinance{month_, year_};
    case ScopeKind::studentMonth:
      if (!studentId_) return std::nullopt;
      return ResetStudentMonthFinance{*studentId_, month_, year_};
    case ScopeKind::groupMonth:
      if (!groupId_) return std::nullopt;
      return ResetGroupMonthFinance{*groupId_, month_, year_};
  }
  // Reached only if scope_ holds a value outside the enum; it ends the function for the compiler.
  return std::nullopt;
}

// Creates the fixed part of the page once and wires its handlers. The state area at the end is
// left empty for showState() to fill.
void FinanceResetScreen::build() {
  const AppTextTheme& text = AppTheme::current().textTheme;
  const AppColorScheme& scheme = AppTheme::current().scheme;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("finance-reset-content"));
  outer->addWidget(transparentScrollArea(content, this));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 24);
  column->setSpacing(10);

  auto* notice = new FinanceResetTintedBox(content);
  auto* noticeLayout = new QVBoxLayout(notice);
  noticeLayout->setContentsMargins(14, 12, 14, 12);
  noticeLayout->addWidget(financeResetLabel(
      QStringLiteral("حذف المدفوعات السابقة وإعادة الطلاب إلى حالة غير مدفوع مع الاحتفاظ بالمستحقات. لن يتم حذف "
                     "الطلاب أو الحصص أو الحضور أو إعدادات الدفع أو المستحقات نفسها."),
      text.bodyMedium, notice, scheme.error));
  column->addWidget(notice);

  column->addWidget(financeResetLabel(QStringLiteral("نوع العملية"), text.titleMedium, content));
  // Each mode button sits in a tile of its own, and Qt makes radio buttons exclusive by themselves
  // only among siblings. The group makes these two exclude each other.
  auto* modes = new QButtonGroup(this);
  column->addWidget(buildModeTile(FinanceResetMode::paymentsOnly, QStringLiteral("تصفير المدفوعات (الافتراضي)"),
                                  QStringLiteral("حذف المدفوعات السابقة وإعادة الطلاب إلى حالة غير مدفوع مع "
                                                 "الاحتفاظ بالمستحقات.")));
  column->addWidget(buildModeTile(FinanceResetMode::fullLedger, QStringLiteral("مسح السجل المالي بالكامل (متقدم)"),
                                  QStringLiteral("حذف المستحقات نفسها بالإضافة إلى المدفوعات. إجراء متقدم ونادر "
                                                 "الاستخدام، لا يمكن التراجع عنه.")));
  modes->addButton(modeButtons_[0]);
  modes->addButton(modeButtons_[1]);
  // Checking a button fires toggled and so reaches chooseMode(), which returns at once when mode_
  // already holds that mode. At this point the state area does not exist yet.
  modeButtons_[0]->setChecked(true);

  column->addWidget(financeResetLabel(QStringLiteral("النطاق"), text.titleMedium, content));
  auto* scopes = new QButtonGroup(this);
  const std::array<QString, 6> scopeLabels = {QStringLiteral("كل الماليات"),  QStringLiteral("طالب معين"),
                                              QStringLiteral("مجموعة معينة"), QStringLiteral("شهر معين"),
                                              QStringLiteral("طالب + شهر"),   QStringLiteral("مجموعة + شهر")};
  // The index i serves as object name suffix, array slot and ScopeKind value. A new scope needs
  // its label at the position its enum value has.
  for (std::size_t i = 0; i < scopeLabels.size(); ++i) {
    auto* button = new QRadioButton(scopeLabels[i], content);
    button->setObjectName(QStringLiteral("finance-reset-scope-%1").arg(i));
    button->setFont(text.bodyLarge.font());
    scopes->addButton(button);
    scopeButtons_[i] = button;
    const auto kind = static_cast<ScopeKind>(i);
    // A change of selection toggles two buttons, one off and one on; acting on the "on" alone runs
    // chooseScope() once per change.
    connect(button, &QRadioButton::toggled, this, [this, kind](bool on) {
      if (on) chooseScope(kind);
    });
    column->addWidget(button);
  }
  scopeButtons_[0]->setChecked(true);

  // A caption over a drop-down.
  const auto captioned = [&](const QString& caption, QComboBox*& picker, const char* name) {
    auto* box = new QWidget(content);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(financeResetLabel(caption, text.labelLarge, box, scheme.onSurfaceVariant));
    // picker is a reference to the member, so this assignment is what sets studentPicker_,
    // groupPicker_ and the two period pickers.
    picker = new QComboBox(box);
    picker->setObjectName(QLatin1StringView(name));
    layout->addWidget(picker);
    return box;
  };
  // Choosing a student or a group only stores it (the blank entry: none).
  const auto bindChoice = [this](QComboBox* picker, std::optional<QString>& chosen) {
    // activated fires for a choice made by the user and not for changes made in code, so clearing
    // and refilling a picker leaves the stored id alone. chosen refers to a member of this screen,
    // which is why capturing it by reference outlives build().
    connect(picker, &QComboBox::activated, this, [this, picker, &chosen](int index) {
      const QString id = picker->itemData(index).toString();
      chosen = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
      // The new id may complete the scope or, with the blank entry, break it, so the preview
      // button is set again.
      refreshChoices();
    });
  };
  studentRow_ = captioned(QStringLiteral("الطالب"), studentPicker_, "finance-reset-student");
  column->addWidget(studentRow_);
  bindChoice(studentPicker_, studentId_);
  groupRow_ = captioned(QStringLiteral("المجموعة"), groupPicker_, "finance-reset-group");
  column->addWidget(groupRow_);
  bindChoice(groupPicker_, groupId_);

  periodRow_ = new QWidget(content);
  auto* period = new QHBoxLayout(periodRow_);
  period->setContentsMargins(0, 0, 0, 0);
  period->setSpacing(12);
  period->addWidget(captioned(QStringLiteral("الشهر"), monthPicker_, "finance-reset-month"), 1);
  period->addWidget(captioned(QStringLiteral("السنة"), yearPicker_, "finance-reset-year"), 1);
  for (int m = 1; m <= 12; ++m) monthPicker_->addItem(QString::number(m), m);
  // Seven years, from five back to one ahead. With year_ at 2025 the entries run from 2020 to
  // 2026, and index 5 below is 2025 itself.
  for (int y = year_ - 5; y <= year_ + 1; ++y) yearPicker_->addItem(QString::number(y), y);
  // Entries start at month 1 while indexes start at 0, so March (3) is index 2.
  monthPicker_->setCurrentIndex(month_ - 1);
  yearPicker_->setCurrentIndex(5);
  // Month and year always hold a value, so a change cannot make the scope incomplete and the
  // preview button needs no update.
  connect(monthPicker_, &QComboBox::activated, this, [this](int index) {
    month_ = monthPicker_->itemData(index).toInt();
  });
  connect(yearPicker_, &QComboBox::activated, this, [this](int index) {
    year_ = yearPicker_->itemData(index).toInt();
  });
  column->addWidget(periodRow_);

  expenses_ = new QCheckBox(QStringLiteral("تضمين المصاريف ضمن التصفير"), content);
  expenses_->setObjectName(QStringLiteral("finance-reset-expenses"));
  expenses_->setFont(text.bodyLarge.font());
  connect(expenses_, &QCheckBox::toggled, this, [this](bool on) {
    if (on == includeExpenses_) return;
    includeExpenses_ = on;
    // A preview counted with the other flag no longer shows what would run.
    dropPreview();
  });
  column->addWidget(expenses_);

  previewButton_ = new AppButton(QStringLiteral("معاينة التصفير"), AppButtonVariant::primary, AppButtonSize::md, content);
  previewButton_->setObjectName(QStringLiteral("finance-reset-preview"));
  previewButton_->setFullWidth(true);
  column->addWidget(previewButton_);

  // Holds the part that depends on the cubit's state. showState() clears and refills this layout
  // while the choices above stay in place.
  stateArea_ = new QWidget(content);
  stateArea_->setObjectName(QStringLiteral("finance-reset-state"));
  stateLayout_ = new QVBoxLayout(stateArea_);
  stateLayout_->setContentsMargins(0, 8, 0, 0);
  stateLayout_->setSpacing(8);
  column->addWidget(stateArea_);
  column->addStretch(1);
}

// Besides returning the tile, it stores the button in modeButtons_, so build() has to call it for
// both modes before it adds the buttons to their group.
QWidget* FinanceResetScreen::buildModeTile(FinanceResetMode mode, const QString& label, const QString& subtitle) {
  const AppTextTheme& text = AppTheme::current().textTheme;
  auto* tile = new QWidget(this);
  auto* layout = new QVBoxLayout(tile);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto* button = new QRadioButton(label, tile);
  button->setObjectName(mode == FinanceResetMode::paymentsOnly ? QStringLiteral("finance-reset-mode-payments")
                                                                : QStringLiteral("finance-reset-mode-full"));
  button->setFont(text.bodyLarge.font());
  layout->addWidget(button);
  auto* sub = financeResetLabel(subtitle, text.bodySmall, tile, AppTheme::current().scheme.onSurfaceVariant);
  // Under the label, past the radio mark (the page is always right to left).
  sub->setContentsMargins(0, 0, 28, 0);
  layout->addWidget(sub);
  modeButtons_[mode == FinanceResetMode::paymentsOnly ? 0 : 1] = button;
  connect(button, &QRadioButton::toggled, this, [this, mode](bool on) {
    if (on) chooseMode(mode);
  });
  return tile;
}

// A preview drawn for one mode has the wording, totals and gate of that mode, so a real change of
// mode discards it. Choosing the current mode again keeps the preview and the count.
void FinanceResetScreen::chooseMode(FinanceResetMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  dropPreview();
}

// The old preview counted another scope and is dropped; then the rows shown and the preview button
// are matched to the new one.
void FinanceResetScreen::chooseScope(ScopeKind kind) {
  if (kind == scope_) return;
  scope_ = kind;
  dropPreview();
  refreshChoices();
}

// Returns the page to the point before a preview. The counter goes back to zero too, so presses
// made for one preview do not count towards the next.
void FinanceResetScreen::dropPreview() {
  count_ = 0;
  holders_.cubit->reset();
  // reset() emits nothing when the state is already the initial one.
  showState();
}

// Matches the visible rows and the preview button to the scope and ids. For groupMonth the group
// and period rows show, while the student row and the expenses box are hidden.
void FinanceResetScreen::refreshChoices() {
  const bool student = scope_ == ScopeKind::student || scope_ == ScopeKind::studentMonth;
  const bool group = scope_ == ScopeKind::group || scope_ == ScopeKind::groupMonth;
  const bool period =
      scope_ == ScopeKind::month || scope_ == ScopeKind::studentMonth || scope_ == ScopeKind::groupMonth;
  studentRow_->setVisible(student);
  groupRow_->setVisible(group);
  periodRow_->setVisible(period);
  expenses_->setVisible(scope_ == ScopeKind::all || scope_ == ScopeKind::month);
  const std::optional<FinanceResetScope> scope = buildScope();
  // The button has a handler exactly while buildScope() gives a request, so an incomplete choice
  // starts nothing.
  if (scope) {
    previewButton_->setOnPressed([this] { loadPreview(); });
  } else {
    previewButton_->setOnPressed({});
  }
}

// Rebuilds the list from the students cubit and selects the stored student again. Without a loaded
// list the blank entry stands alone.
void FinanceResetScreen::fillStudents() {
  studentPicker_->clear();
  // Row 0 is the blank entry, whose empty id bindChoice reads as "none". The fallback to index 0
  // below relies on it being first.
  studentPicker_->addItem(QString(), QString());
  const StudentsLoaded* loaded = holders_.students ? loadedStudentsOf(holders_.students->state()) : nullptr;
  if (loaded) {
    for (const Student& s : loaded->students) studentPicker_->addItem(s.name, s.id);
  }
  // findData() gives -1 for an id that is not in the list, and the blank row is then selected.
  const int at = studentId_ ? studentPicker_->findData(*studentId_) : 0;
  studentPicker_->setCurrentIndex(at < 0 ? 0 : at);
}

void FinanceResetScreen::fillGroups() {
  groupPicker_->clear();
  groupPicker_->addItem(QString(), QString());
  const GroupsState* state = holders_.groups ? &holders_.groups->state() : nullptr;
  // Only a loaded list counts; any other state shows no groups.
  if (state != nullptr) {
    if (const auto* loaded = std::get_if<GroupsLoaded>(state)) {
      for (const StudentGroup& g : loaded->groups) groupPicker_->addItem(g.name, g.id);
    }
  }
  // Same rule as for students: no stored group, or one that is not listed, selects the blank row.
  const int at = groupId_ ? groupPicker_->findData(*groupId_) : 0;
  groupPicker_->setCurrentIndex(at < 0 ? 0 : at);
}

// A scope limited to a student, a group or a month is previewed at once. The scope covering all
// finances first asks a question, worded by the mode, and is previewed on a yes.
void FinanceResetScreen::loadPreview() {
  const std::optional<FinanceResetScope> scope = buildScope();
  if (!scope) return;
  if (!std::holds_alternative<ResetAllFinance>(*scope)) {
    startPreview(*scope);
    return;
  }
  const bool full = mode_ == FinanceResetMode::fullLedger;
  const QString title = full ? QStringLiteral("مسح السجل المالي بالكامل") : QStringLiteral("تصفير المدفوعات لكل الطلاب");
  const QString message =
      full ? QStringLiteral("هذا سيحذف كل المستحقات والمدفوعات والتخصيصات في النظام بأكمله. هل أنت متأكد من المتابعة؟")
           : QStringLiteral("سيتم حذف المدفوعات السابقة وإعادة كل الطلاب إلى حالة غير مدفوع، مع الاحتفاظ بكل "
                            "المستحقات كما هي. هل أنت متأكد من المتابعة؟");
  QPointer<FinanceResetScreen> self(this);
  // The answer's handler needs its own copy, because the local scope ends with this method.
  const FinanceResetScope asked = *scope;
  ConfirmationDialog::show(this, title, message, QStringLiteral("إلغاء"), QStringLiteral("متابعة"), true)
      .then(this, [self, asked](bool yes) {
        if (yes && self) self->startPreview(asked);
      });
}

// A fresh preview has to be counted afresh, so the counter is cleared before the cubit starts
// loading.
void FinanceResetScreen::startPreview(const FinanceResetScope& scope) {
  count_ = 0;
  holders_.cubit->loadPreview(scope, includeExpenses_);
}

// Last question before the cubit is told to delete. Preview and flag are passed in by the caller,
// so the reset concerns the rows the user was shown and not a scope built again from the pickers.
void FinanceResetScreen::confirmExecute(const FinanceResetPreview& preview, bool includeExpenses) {
  const bool full = mode_ == FinanceResetMode::fullLedger;
  const QString title = full ? QStringLiteral("تأكيد المسح النهائي") : QStringLiteral("تأكيد تصفير المدفوعات");
  const QString message =
      full ? QStringLiteral("هذا الإجراء لا يمكن التراجع عنه. سيتم حذف المستحقات والمدفوعات المحددة نهائيًا.")
           : QStringLiteral("هذا الإجراء لا يمكن التراجع عنه. سيتم حذف المدفوعات السابقة وإعادة الطلاب المحددين "
                            "إلى حالة غير مدفوع، مع الاحتفاظ بمستحقاتهم كما هي.");
  const QString confirm = full ? QStringLiteral("مسح نهائي") : QStringLiteral("تصفير المدفوعات");
  // The mode is fixed when the question is asked, so the reset runs in the mode that the dialog's
  // text described.
  const FinanceResetMode mode = mode_;
  QPointer<FinanceResetScreen> self(this);
  ConfirmationDialog::show(this, title, message, QStringLiteral("إلغاء"), confirm, true)
      .then(this, [self, preview, includeExpenses, mode](bool yes) {
        // Nothing runs if the answer is no, or if the screen was destroyed or is no longer visible
        // when the answer arrives.
        if (!yes || !self || !self->isVisible()) return;
        // Read at the time of the answer and trimmed; a reason of spaces alone is passed on as
        // nullopt.
        const QString reason = self->reasonText_.trimmed();
        // The reset runs what the preview counted: its rows and its flag.
        self->holders_.cubit->confirmReset(preview, includeExpenses, mode,
                                           reason.isEmpty() ? std::nullopt : std::optional<QString>(reason));
      });
}

void FinanceResetScreen::changeEvent(QEvent* event) {
  // The gate's texts follow the language; the state's colours follow the theme.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::StyleChange) {
    // Qt can deliver these events before build() has made the layout, and showState() would then
    // have nothing to draw into.
    if (stateLayout_) showState();
  }
  QWidget::changeEvent(event);
}

// Redraws the state area from the cubit's current state. It may run at any time after build(),
// because what must survive a redraw, the typed reason and the count, is kept in members and not
// in the widgets. A state that matches none of the branches leaves the area empty.
void FinanceResetScreen::showState() {
  // These point into the section about to be cleared. They are set to null first, so that
  // updateGate() sees there is no gate and returns.
  reason_ = nullptr;
  execute_ = nullptr;
  countButton_ = nullptr;
  countLabel_ = nullptr;
  clearLayoutWidgets(stateLayout_);
  const AppTextTheme& text = AppTheme::current().textTheme;
  const FinanceResetState& state = holders_.cubit->state();
  // Shared by the loading and the executing states; the 0 to 0 range shows endless movement.
  const auto progress = [&] {
    auto* bar = new QProgressBar(stateArea_);
    bar->setObjectName(QStringLiteral("finance-reset-progress"));
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(120, 4);
    stateLayout_->addWidget(bar, 0, Qt::AlignHCenter);
  };
  if (std::holds_alternative<FinanceResetPreviewLoading>(state)) {
    progress();
  } else if (const auto* loaded = std::get_if<FinanceResetPreviewLoaded>(&state)) {
    // Set when a confirmed reset was refused because the data had changed; the notice stands above
    // the new preview, which needs a new confirmation.
    if (loaded->changedSinceConfirmation) {
      auto* changed = financeResetLabel(QStringLiteral("تغيّرت البيانات المالية منذ المعاينة، ولم يُحذف شيء. راجع "
                                                       "المعاينة الجديدة ثم أكّد من جديد."),
                                        text.bodyMedium, stateArea_, AppTheme::current().scheme.error);
      changed->setObjectName(QStringLiteral("finance-reset-changed"));
      changed->setWordWrap(true);
      stateLayout_->addWidget(changed);
    }
    stateLayout_->addWidget(previewSection(loaded->preview, loaded->includeExpenses));
  } else if (std::holds_alternative<FinanceResetExecuting>(state)) {
    progress();
    auto* label = financeResetLabel(QStringLiteral("جاري التصفير..."), text.bodyMedium, stateArea_);
    label->setAlignment(Qt::AlignCenter);
    stateLayout_->addWidget(label);
  } else if (const auto* success = std::get_if<FinanceResetSuccess>(&state)) {
    stateLayout_->addWidget(successSection(success->result));
  } else if (const auto* error = std::get_if<FinanceResetError>(&state)) {
    auto* label = financeResetLabel(QStringLiteral("حدث خطأ: ") + error->message, text.bodyMedium, stateArea_,
                                    AppTheme::current().scheme.error);
    label->setObjectName(QStringLiteral("finance-reset-error"));
    stateLayout_->addWidget(label);
  }
}

// Lists what would be affected, then offers the reason field and the final button. The wording,
// the extra rows and the gate follow mode_, so a change of mode must drop the section, as
// chooseMode() does.
QWidget* FinanceResetScreen::previewSection(const FinanceResetPreview& preview, bool includeExpenses) {
  const AppTextTheme& text = AppTheme::current().textTheme;
  const AppColorScheme& scheme = AppTheme::current().scheme;
  auto* section = new QWidget(stateArea_);
  section->setObjectName(QStringLiteral("finance-reset-preview-section"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  // With nothing in range the section ends here: execute_ stays null and there is no button to
  // confirm with.
  if (preview.isEmpty()) {
    column->addWidget(financeResetLabel(QStringLiteral("لا توجد بيانات مالية ضمن هذا النطاق."), text.bodyMedium, section));
    return section;
  }
  const bool full = mode_ == FinanceResetMode::fullLedger;
  AppTextStyle bold = text.titleSmall;
  column->addWidget(financeResetLabel(full ? QStringLiteral("أنت على وشك حذف نهائي لـ:") : QStringLiteral("أنت على وشك تصفير:"),
                                      bold, section));
  // Obligations are removed in full-ledger mode alone, so the payments mode does not list them as
  // affected.
  if (full) {
    column->addWidget(financeResetLabel(financeResetCountLine(preview.obligationCount(), u" مستحقًا (سيُحذف نهائيًا)"),
                                        text.bodyMedium, section));
  }
  column->addWidget(
      financeResetLabel(financeResetCountLine(preview.affectedPaymentCount(), u" عملية دفع متأثرة"), text.bodyMedium, section));
  column->addWidget(
      financeResetLabel(financeResetCountLine(preview.allocationCount(), u" تخصيص دفع"), text.bodyMedium, section));
  if (preview.expenseCount() > 0) {
    column->addWidget(financeResetLabel(financeResetCountLine(preview.expenseCount(), u" مصروف"), text.bodyMedium, section));
  }
  if (full) {
    // One row per currency, since amounts in different currencies cannot be added up.
    for (const auto& [currency, totals] : preview.targets.totalsByCurrency) {
      auto* row = new QHBoxLayout();
      row->addWidget(financeResetLabel(currency, text.bodyMedium, section), 1);
      auto* amount = new MoneyText(totals.obligationAmount, currency, text.bodyMedium, section);
      amount->setObjectName(QStringLiteral("finance-reset-total-") + currency);
      row->addWidget(amount);
      column->addLayout(row);
    }
  }
  auto* note = financeResetLabel(
      full ? QStringLiteral("لن يتم حذف: الطلاب، الحصص، الحضور، إعدادات الدفع.")
           : QStringLiteral("لن يتم حذف: الطلاب، الحصص، الحضور، إعدادات الدفع، أو المستحقات نفسها — تبقى المستحقات "
                            "كما هي وتصبح غير مدفوعة."),
      text.bodySmall, section, scheme.onSurfaceVariant);
  QFont italic = note->font();
  italic.setItalic(true);
  note->setFont(italic);
  column->addWidget(note);

  // Starts from the stored text, so a redraw after a language or theme change keeps what was
  // typed.
  reason_ = new QLineEdit(reasonText_, section);
  reason_->setObjectName(QStringLiteral("finance-reset-reason"));
  reason_->setPlaceholderText(QStringLiteral("السبب (اختياري)"));
  // Connected after the field has its first text; from then on each edit is stored, and
  // confirmExecute() reads the stored text and not the field.
  connect(reason_, &QLineEdit::textChanged, this, [this](const QString& value) { reasonText_ = value; });
  column->addWidget(reason_);

  // The payments mode has no counter: its button gets a handler at once, and the confirmation
  // dialog is the remaining step.
  if (!full) {
    execute_ = new AppButton(QStringLiteral("تصفير المدفوعات"), AppButtonVariant::danger, AppButtonSize::lg, section);
    execute_->setFullWidth(true);
    // Preview and flag are captured by value, because the references given to this method point
    // into a cubit state that later changes.
    execute_->setOnPressed([this, preview, includeExpenses] { confirmExecute(preview, includeExpenses); });
  } else {
    auto* gate = new FinanceResetTintedBox(section);
    gate->setObjectName(QStringLiteral("finance-reset-gate"));
    auto* gateColumn = new QVBoxLayout(gate);
    gateColumn->setContentsMargins(14, 12, 14, 12);
    const AppLocalizations& l10n = AppLocalizations::of(this);
    gateColumn->addWidget(financeResetLabel(
        l10n.pick(u"اضغط استغفر 10 مرات قبل التصفير النهائي.", u"Press Istighfar 10 times before final reset."),
        text.bodyMedium, gate));
    auto* gateRow = new QHBoxLayout();
    countButton_ = new AppButton(l10n.pick(u"استغفر", u"Astaghfirullah"), AppButtonVariant::outlined, AppButtonSize::md, gate);
    countButton_->setObjectName(QStringLiteral("finance-reset-count"));
    gateRow->addWidget(countButton_);
    countLabel_ = new QLabel(gate);
    countLabel_->setFont(text.titleMedium.font());
    gateRow->addWidget(countLabel_);
    gateRow->addStretch(1);
    gateColumn->addLayout(gateRow);
    column->addWidget(gate);
    execute_ = new AppButton(QStringLiteral("مسح نهائي"), AppButtonVariant::danger, AppButtonSize::lg, section);
    execute_->setFullWidth(true);
    countButton_->setOnPressed([this] {
      // Keeps the count from going past the limit, so the label cannot read "11 / 10".
      if (count_ >= kFinanceResetGate) return;
      ++count_;
      updateGate();
    });
    // The final button gets its handler once the count is reached.
    updateGate();
  }
  execute_->setObjectName(QStringLiteral("finance-reset-execute"));
  column->addWidget(execute_);
  auto* divider = new QFrame(section);
  divider->setFrameShape(QFrame::HLine);
  column->addWidget(divider);
  return section;
}

// Brings the counter label and both buttons in line with count_. At 9 the label reads "9 / 10" in
// the error colour and the final button has no handler; at 10 it reads "10 / 10" in the primary
// colour, the counter button loses its handler and the final one gets its own.
void FinanceResetScreen::updateGate() {
  // The gate's widgets exist only in a full-ledger preview; in the other cases there is nothing to
  // update.
  if (!countButton_ || !countLabel_ || !execute_) return;
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const bool open = count_ >= kFinanceResetGate;
  if (open) {
    countButton_->setOnPressed({});
  }
  countLabel_->setText(QString::number(count_) + QStringLiteral(" / ") + QString::number(kFinanceResetGate));
  QPalette pal = countLabel_->palette();
  pal.setColor(QPalette::WindowText, open ? scheme.primary : scheme.error);
  countLabel_->setPalette(pal);
  // The preview is taken from the cubit's state at this moment. An open count without a loaded
  // preview still leaves the final button without a handler.
  const FinanceResetPreviewLoaded* loaded = financeResetPreviewOf(holders_.cubit->state());
  if (open && loaded) {
    // Copied out of the state for the handler, which may run after that state has been replaced.
    const FinanceResetPreview preview = loaded->preview;
    const bool includeExpenses = loaded->includeExpenses;
    execute_->setOnPressed([this, preview, includeExpenses] { confirmExecute(preview, includeExpenses); });
  } else {
    execute_->setOnPressed({});
  }
}

// Reports what the finished reset removed, reading the counts from the result itself and not from
// the earlier preview.
QWidget* FinanceResetScreen::successSection(const FinanceResetResult& result) {
  const AppTextTheme& text = AppTheme::current().textTheme;
  auto* section = new QWidget(stateArea_);
  section->setObjectName(QStringLiteral("finance-reset-success"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  // The mode comes from the result and not from mode_, so the report describes the reset that ran.
  const bool full = result.mode == FinanceResetMode::fullLedger;
  AppTextStyle bold = text.titleSmall;
  auto* lead = financeResetLabel(full ? QStringLiteral("تم المسح النهائي بنجاح") : QStringLiteral("تم تصفير المدفوعات بنجاح"),
                                 bold, section, kFinanceResetSuccessGreen);
  QFont strong = lead->font();
  strong.setBold(true);
  lead->setFont(strong);
  column->addWidget(lead);
  column->addWidget(financeResetLabel(financeResetCountLine(result.paymentsDeleted(), u" دفعة محذوفة"), text.bodyMedium, section));
  column->addWidget(financeResetLabel(financeResetCountLine(result.targets.allocationIds.size(), u" تخصيص محذوف"),
                                      text.bodyMedium, section));
  // Payments mode shows a fixed sentence saying the obligations were kept, where the full ledger
  // shows the number deleted.
  column->addWidget(financeResetLabel(full ? financeResetCountLine(result.obligationsDeleted(), u" مستحق محذوف")
                                           : QStringLiteral("المستحقات محفوظة ولم تُحذف"),
                                      text.bodyMedium, section));
  // Without deleted expenses the line is left out, so a count of zero is not shown for them.
  if (!result.targets.expenseIds.isEmpty()) {
    column->addWidget(financeResetLabel(financeResetCountLine(result.targets.expenseIds.size(), u" مصروف محذوف"),
                                        text.bodyMedium, section));
  }
  return section;
}

}  // namespace quorvi
