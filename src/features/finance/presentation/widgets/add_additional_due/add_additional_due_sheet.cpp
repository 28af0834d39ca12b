/*
 * Shows the sheet that adds a due for one student, several students or a whole group, together
 * with the pickers it opens. Each show function puts its content in a bottom sheet and answers a
 * future that completes when that sheet finishes. Inside the form, edits and picker answers go to
 * the cubit, and render() redraws the widgets from the cubit's state and form, so the widgets hold
 * no selection of their own. A successful submit reaches the cubit's listener, which reports it
 * and calls onDone to close the sheet.
 */
#include "features/finance/presentation/widgets/add_additional_due/add_additional_due_sheet.h"
#include "features/finance/presentation/widgets/add_additional_due/additional_due_student_picker.h"

#include "core/di/service_locator.h"
#include "core/platform/future_support.h"
#include "core/utils/currency_formatter.h"
#include "core/utils/search_text.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/motion/circular_spinner.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/finance/presentation/bloc/add_additional_due/add_additional_due_cubit.h"
#include "features/finance/presentation/bloc/additional_due_types/additional_due_types_cubit.h"
#include "features/finance/presentation/widgets/payment_sheets/payment_sheet_common.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/presentation/widgets/pickers/searchable_group_picker.h"
#include "l10n/app_localizations.h"
#include "l10n/common_plural_forms.h"

#include <QLocale>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPromise>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

QLabel* addDueLabel(const QString& text, QWidget* parent, bool bold = false, bool muted = false) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  QFont f = label->font();
  if (bold) f.setWeight(QFont::DemiBold);
  label->setFont(f);
  if (muted) {
    QPalette p = label->palette();
    // Muted text borrows the palette's placeholder colour, so it follows the theme instead of a
    // fixed shade.
    p.setColor(QPalette::WindowText, p.color(QPalette::PlaceholderText));
    label->setPalette(p);
  }
  return label;
}

// Turns a sheet's finished signal into a future, with read converting the closing value. The
// connection's lambda shares ownership of the promise, which keeps it alive until the sheet goes.
// If the sheet is destroyed without finishing, the promise is destroyed too and its future ends
// cancelled with no result, so callers must check resultCount() before they read it.
template <class T>
QFuture<std::optional<T>> addDueSheetResult(AppBottomSheet* sheet, std::function<std::optional<T>(const QVariant&)> read) {
  auto promise = std::make_shared<QPromise<std::optional<T>>>();
  promise->start();
  QObject::connect(sheet, &AppBottomSheet::finished, sheet, [promise, read](const QVariant& r) {
    promise->addResult(read(r));
    promise->finish();
  });
  return promise->future();
}

// The group picker: progress until the groups are loaded, then the shared
// searchable picker.
class AdditionalDueGroupPicker final : public QWidget {
public:
  // The groups cubit is not owned and may be null, in which case only the progress view is drawn.
  // Listening starts before loading so that no state change is missed, and the rebuild at the end
  // draws whatever state is already there.
  AdditionalDueGroupPicker(GroupsCubit* groups, std::optional<QString> current, QWidget* parent)
      : QWidget(parent), groups_(groups), current_(std::move(current)) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    if (groups_) {
      groups_->listen(this, [this](const GroupsState&) { rebuild(); });
      groups_->loadGroups();
    }
    rebuild();
  }

private:
  void rebuild() {
    const auto* loaded = groups_ ? std::get_if<GroupsLoaded>(&groups_->state()) : nullptr;
    if (shown_ && loaded) return;
    while (QLayoutItem* item = column_->takeAt(0)) {
      // Deleting a layout item does not delete its widget, so the widget is released separately.
      // It goes later, through the event loop, because this can run inside a cubit notification.
      if (item->widget()) item->widget()->deleteLater();
      delete item;
    }
    if (!loaded) {
      auto* wait = new QWidget(this);
      wait->setMinimumHeight(240);
      auto* centre = new QVBoxLayout(wait);
      centre->addWidget(new CircularSpinner(CircularSpinner::kStandardSize, CircularSpinner::kStandardStroke, wait), 0,
                        Qt::AlignCenter);
      column_->addWidget(wait);
      return;
    }
    shown_ = true;
    column_->addWidget(new SearchableGroupPicker(loaded->groups, current_, [this](std::optional<StudentGroup> g) {
      // Choosing no group closes with an invalid QVariant, which the caller's reader treats just
      // like a dismissed sheet.
      AppBottomSheet::closeEnclosing(this, g ? QVariant(g->id) : QVariant());
    }, this));
  }

  GroupsCubit* groups_;
  std::optional<QString> current_;
  QVBoxLayout* column_ = nullptr;
  bool shown_ = false;
};

}  // namespace

// Answers nullopt when the sheet is dismissed and a list when the user confirms. The two differ
// for an empty list: a confirmed empty list is still a valid value and replaces the selection,
// while nullopt leaves it alone.
QFuture<std::optional<QStringList>> showAdditionalDueStudentPickerSheet(QWidget* context, const QStringList& initial,
                                                                        bool singleSelection) {
  StudentsCubit* students = sl().isRegistered<StudentsCubit>() ? &sl().get<StudentsCubit>() : nullptr;
  auto* picker = new AdditionalDueStudentPicker(students, initial, singleSelection, context);
  picker->onConfirm = [picker](const QStringList& picked) { AppBottomSheet::closeEnclosing(picker, picked); };
  auto* sheet = AppBottomSheet::show(
      context, picker, AppBottomSheet::Options{.showDragHandle = true, .maxHeightFactor = 0.85, .fillHeight = true});
  return addDueSheetResult<QStringList>(sheet, [](const QVariant& r) -> std::optional<QStringList> {
    if (!r.isValid()) return std::nullopt;
    return r.toStringList();
  });
}

QFuture<std::optional<QString>> showAdditionalDueGroupPickerSheet(QWidget* context,
                                                                  const std::optional<QString>& currentGroupId) {
  GroupsCubit* groups = sl().isRegistered<GroupsCubit>() ? &sl().get<GroupsCubit>() : nullptr;
  auto* picker = new AdditionalDueGroupPicker(groups, currentGroupId, context);
  auto* sheet = AppBottomSheet::show(
      context, picker,
      AppBottomSheet::Options{.maxHeightFactor = SearchableGroupPicker::kHeightFactor, .fillHeight = true});
  return addDueSheetResult<QString>(sheet, [](const QVariant& r) -> std::optional<QString> {
    // An empty id counts as no choice, so a caller that gets a value can pass it on as a group id.
    if (!r.isValid() || r.toString().isEmpty()) return std::nullopt;
    return r.toString();
  });
}

// The future holds true when the due was issued, false when Cancel was pressed and nullopt when
// the sheet was dismissed. The content gets raw cubit pointers; the lambda connected to finished
// below shares ownership and keeps both cubits alive for the sheet.
QFuture<std::optional<bool>> showAddAdditionalDueSheet(QWidget* context, const AddAdditionalDueSheetInputs& inputs) {
  std::shared_ptr<AddAdditionalDueCubit> cubit(
      sl().create<AddAdditionalDueCubit, std::optional<QString>, std::optional<QString>>(inputs.preselectedStudentId,
                                                                                      inputs.preselectedGroupId));
  // Saved names only feed suggestions: a failed load leaves none.
  std::shared_ptr<AdditionalDueTypesCubit> types(sl().create<AdditionalDueTypesCubit>());
  auto* content = new AddAdditionalDueSheet(cubit.get(), types.get(), inputs.preselectedStudentName,
                                            inputs.preselectedGroupName, {}, context);
  // Loading starts after the content is built, because its constructor registers the listener that
  // takes the loaded names.
  types->load();
  auto* sheet = AppBottomSheet::show(
      context, content, AppBottomSheet::Options{.showDragHandle = true, .maxHeightFactor = 1.0});
  content->onDone = [content](bool issued) { AppBottomSheet::closeEnclosing(content, issued); };
  // The holder lives as long as the sheet; a late answer then finds it closed.
  QObject::connect(sheet, &AppBottomSheet::finished, sheet, [cubit, types] {
    cubit->close();
    types->close();
  });
  return addDueSheetResult<bool>(sheet, [](const QVariant& r) -> std::optional<bool> {
    if (!r.isValid()) return std::nullopt;
    return r.toBool();
  });
}

AddAdditionalDueSheet::AddAdditionalDueSheet(AddAdditionalDueCubit* cubit, AdditionalDueTypesCubit* types,
                                             std::optional<QString> preselectedStudentName,
                                             std::optional<QString> preselectedGroupName, Pickers pickers,
                                             QWidget* parent)
    : QWidget(parent),
      cubit_(cubit),
      types_(types),
      preselectedStudentName_(std::move(preselectedStudentName)),
      preselectedGroupName_(std::move(preselectedGroupName)),
      pickers_(std::move(pickers)) {
  setObjectName(QStringLiteral("add-additional-due-sheet"));
  // A picker left empty falls back to the real sheet, so a caller can replace either one alone.
  if (!pickers_.students) pickers_.students = showAdditionalDueStudentPickerSheet;
  if (!pickers_.group) pickers_.group = showAdditionalDueGroupPickerSheet;

  const AppLocalizations& l10n = AppLocalizations::of(parent);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(20, 8, 20, 20);
  layout_->setSpacing(10);
  auto* title = addDueLabel(l10n.pick(u"إضافة مستحق", u"Add a due"), this, true);
  QFont tf = title->font();
  // pointSizeF() is -1 for a font sized in pixels, so the size that is really set gets scaled: 10
  // points become 13, and 15 pixels become 19 after the cut to int.
  if (tf.pointSizeF() > 0) {
    tf.setPointSizeF(tf.pointSizeF() * 1.3);
  } else {
    tf.setPixelSize(int(tf.pixelSize() * 1.3));
  }
  title->setFont(tf);
  layout_->addWidget(title);
  if (preselectedStudentName_ || preselectedGroupName_) {
    // A Latin name in the Arabic sheet still starts on the right.
    const QString shown = preselectedStudentName_.value_or(preselectedGroupName_.value_or(QString()));
    auto* subtitle = addDueLabel(l10n.isEnglish() ? shown : QChar(0x200F) + shown, this, false, true);
    subtitle->setObjectName(QStringLiteral("add-due-subtitle"));
    layout_->addWidget(subtitle);
  }

  QLabel* nameLabel = addDueLabel(l10n.pick(u"اسم المستحق", u"Due Name"), this, true);
  layout_->addWidget(nameLabel);
  name_ = new QLineEdit(this);
  nameLabel->setBuddy(name_);
  name_->setObjectName(QStringLiteral("add-due-name-field"));
  name_->setPlaceholderText(l10n.pick(u"مثال: مذكرة سبتمبر", u"e.g. September notes"));
  // textEdited fires for typing but not for setText(). Filling the field from a suggestion
  // therefore does not reopen the list, and the click handler below has to pass the name to the
  // cubit itself.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    cubit_->setName(text);
    showSuggestions();
  });
  layout_->addWidget(name_);
  suggestions_ = new QListWidget(this);
  suggestions_->setObjectName(QStringLiteral("add-due-name-suggestions"));
  suggestions_->setMaximumWidth(320);
  suggestions_->hide();
  connect(suggestions_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    name_->setText(item->text());
    cubit_->setName(item->text());
    suggestions_->hide();
  });
  layout_->addWidget(suggestions_);

  QLabel* amountLabel = addDueLabel(l10n.pick(u"المبلغ", u"Amount"), this, true);
  layout_->addWidget(amountLabel);
  amount_ = new QLineEdit(this);
  amountLabel->setBuddy(amount_);
  amount_->setObjectName(QStringLiteral("add-due-amount-field"));
  usePaymentSheetAmountInput(amount_);
  // Unlike textEdited, textChanged also fires for changes made in code, so the cubit's amount
  // follows the field however it is filled.
  connect(amount_, &QLineEdit::textChanged, this, [this] { cubit_->setAmount(paymentSheetAmount(amount_)); });
  layout_->addWidget(amount_);

  // A preselected student or group fixes the target, so the chooser is not built at all. render()
  // must keep testing recipients_ before it touches the chooser's widgets.
  if (!cubit_->preselectedStudentId() && !cubit_->preselectedGroupId()) {
    recipients_ = new QWidget(this);
    auto* column = new QVBoxLayout(recipients_);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(addDueLabel(l10n.pick(u"على مين؟", u"For whom?"), recipients_, true));
    // The tab order must match the values of AdditionalDueTargetMode, because render() casts the
    // mode straight to a tab index.
    auto* segments = new QuorviSegmentedTabBar(
        {l10n.pick(u"طالب واحد", u"One student"), l10n.pick(u"عدة طلاب", u"Several students"),
         l10n.pick(u"جميع طلاب مجموعة", u"All students in a group")},
        QuorviSegmentedTabBar::Options{.padding = QMargins(0, 0, 0, 0)}, recipients_);
    segments->setObjectName(QStringLiteral("add-due-recipient-segmented"));
    segments->setMinimumHeight(segments->sizeHint().height());
    recipientSegments_ = segments;
    // The first two tabs switch the mode at once. The third only opens the group picker, and
    // render() then puts the highlight back on the cubit's current mode, so dismissing the picker
    // leaves the earlier choice standing.
    connect(segments, &QuorviSegmentedTabBar::currentChanged, this, [this](int index) {
      if (index == 0) cubit_->selectSingleStudentMode();
      if (index == 1) cubit_->selectMultipleStudentsMode();
      if (index == 2) pickGroup();
      render();
    });
    column->addWidget(segments);
    pickButton_ = new AppButton({}, AppButtonVariant::outlined, AppButtonSize::md, recipients_);
    pickButton_->setFullWidth(true);
    // The mode is read when the button is pressed, not when it is built, so one button serves both
    // pickers.
    pickButton_->setOnPressed([this] {
      if (cubit_->form().selection.targetMode == AdditionalDueTargetMode::group) {
        pickGroup();
      } else {
        pickStudents();
      }
    });
    column->addWidget(pickButton_);
    resolving_ = addDueLabel(QStringLiteral("…"), recipients_);
    resolving_->setAlignment(Qt::AlignCenter);
    column->addWidget(resolving_);
    layout_->addWidget(recipients_);
  }

  // The card is built for every sheet, but render() shows it only for a preselected group that is
  // ready to submit.
  confirmation_ = new QWidget(this);
  confirmation_->setObjectName(QStringLiteral("add-due-group-confirmation"));
  confirmation_->setAutoFillBackground(true);
  auto* card = new QVBoxLayout(confirmation_);
  // Adds one line to the card and returns its value label, which render() fills later. The caption
  // takes the stretch and pushes the value to the far edge.
  const auto row = [&](const QString& label) {
    auto* line = new QHBoxLayout();
    line->addWidget(addDueLabel(label, confirmation_), 1);
    auto* value = addDueLabel({}, confirmation_, true);
    line->addWidget(value);
    card->addLayout(line);
    return value;
  };
  studentCount_ = row(l10n.pick(u"عدد الطلاب", u"Student count"));
  total_ = row(l10n.pick(u"إجمالي المستحقات التي ستنشأ", u"Total dues to be created"));
  total_->setObjectName(QStringLiteral("add-due-total"));
  layout_->addWidget(confirmation_);

  auto* actions = new QHBoxLayout();
  cancel_ = new AppButton(l10n.pick(u"إلغاء", u"Cancel"), AppButtonVariant::outlined, AppButtonSize::lg, this);
  cancel_->setObjectName(QStringLiteral("add-due-cancel-button"));
  cancel_->setOnPressed([this] {
    // onDone is assigned after construction and may be empty, so it is tested before each call.
    if (onDone) onDone(false);
  });
  submit_ = new AppButton({}, AppButtonVariant::primary, AppButtonSize::lg, this);
  submit_->setObjectName(QStringLiteral("add-due-submit-button"));
  // The return value is dropped because the outcome arrives as a state in the listener below.
  submit_->setOnPressed([this] { (void)cubit_->confirm(); });
  actions->addWidget(cancel_, 1);
  actions->addWidget(submit_, 1);
  layout_->addLayout(actions);
  layout_->addStretch(1);

  // The order matters on success: the message is shown while this widget is still in its sheet,
  // and onDone comes last because it closes the sheet. An error shows its message and leaves the
  // sheet open with the entered values.
  cubit_->listen(this, [this](const AddAdditionalDueState& state) {
    render();
    const AppLocalizations& l = AppLocalizations::of(this);
    if (const auto* success = std::get_if<AddAdditionalDueSuccess>(&state)) {
      AppSnackBar::showSuccess(this, successText(success->form.studentCount(), l.isEnglish()));
      if (onDone) onDone(true);
    } else if (const auto* error = std::get_if<AddAdditionalDueError>(&state)) {
      AppSnackBar::showError(this, error->message);
    }
  });
  if (types_) {
    types_->listen(this, [this](const AdditionalDueTypesState&) {
      takeTypeNames();
      // A late load refreshes the suggestions only while the name is being edited or the list is
      // open, so no list pops up while the user is in another field.
      if (name_->hasFocus() || !suggestions_->isHidden()) showSuggestions();
    });
  }
  // The types cubit may already be loaded, so its names are read once without waiting for a
  // change. The first render() then supplies the button labels left empty above and sets what is
  // visible.
  takeTypeNames();
  render();
}

AddAdditionalDueSheet::~AddAdditionalDueSheet() = default;

void AddAdditionalDueSheet::takeTypeNames() {
  // Clearing first means that any state other than loaded leaves no suggestions.
  typeNames_.clear();
  const auto* loaded = types_ ? std::get_if<AdditionalDueTypesLoaded>(&types_->state()) : nullptr;
  if (!loaded) return;
  // Each saved name once, first kept.
  QSet<QString> seen;
  for (const AdditionalDueType& t : loaded->types) {
    // Names are compared exactly, so two that differ only in case both stay. Notes, Fees, Notes
    // gives Notes, Fees.
    if (seen.contains(t.name)) continue;
    seen.insert(t.name);
    typeNames_.append(t.name);
  }
}

// Offers the names that contain the typed text, in their saved order, after normalizing both
// sides. A name equal to the text is left out, since picking it would change nothing: typing
// "book" offers "bookshelf" but not "book". Blank text offers nothing.
QStringList AddAdditionalDueSheet::suggestionsFor(const QStringList& names, const QString& text) {
  const QString query = SearchText::normalize(text.trimmed());
  QStringList offers;
  if (query.isEmpty()) return offers;
  for (const QString& n : names) {
    const QString lower = SearchText::normalize(n);
    if (lower.contains(query) && lower != query) offers.append(n);
  }
  return offers;
}

namespace {

// Asks for English or Arabic and nothing else; the double dereference relies on the lookup knowing
// both languages.
const AppLocalizations& addDueLocalizations(bool english) {
  return **lookupAppLocalizations(QLocale(english ? QLocale::English : QLocale::Arabic));
}

}  // namespace

// Zero and negative counts share the "none" text and 1 has a fixed one. From 2 up, the plural
// forms choose the wording, because Arabic changes the noun with the number.
QString AddAdditionalDueSheet::countText(int n, bool english) {
  if (n <= 0) return english ? QStringLiteral("No students selected") : QStringLiteral("لم يتم اختيار أحد");
  if (n == 1) return english ? QStringLiteral("1 student selected") : QStringLiteral("تم اختيار طالب واحد");
  return addDueLocalizations(english).pickPluralWestern(n, common_plural_forms::kStudentsSelectedArabic,
                                                         common_plural_forms::kStudentsSelectedEnglish);
}

QString AddAdditionalDueSheet::successText(int n, bool english) {
  if (n <= 1) return english ? QStringLiteral("Due added successfully") : QStringLiteral("تم إضافة المستحق بنجاح");
  // By the usual Arabic plural rules 2 takes the two form, 3 to 10 few, 11 to 99 many and 100
  // other, so 5 students use the few text. English needs only one and other.
  return addDueLocalizations(english).pickPluralWestern(n,
                                                         {.one = u"تم إضافة المستحق بنجاح",
                                                          .two = u"تمت إضافة المستحق لطالبين بنجاح",
                                                          .few = u"تمت إضافة المستحق لـ {count} طلاب بنجاح",
                                                          .many = u"تمت إضافة المستحق لـ {count} طالبًا بنجاح",
                                                          .other = u"تمت إضافة المستحق لـ {count} طالب بنجاح"},
                                                         {.one = u"Due added successfully",
                                                          .other = u"Due added for {count} students"});
}

QStringList AddAdditionalDueSheet::currentSuggestions() const {
  QStringList out;
  // A clicked suggestion hides the list without clearing it, so leftover rows must not be
  // reported. isHidden() looks at the list's own flag and does not depend on the sheet being on
  // screen.
  if (suggestions_->isHidden()) return out;
  for (int i = 0; i < suggestions_->count(); ++i) out.append(suggestions_->item(i)->text());
  return out;
}

// Rebuilds the list from the current text and hides it when nothing matches. Constructing an item
// with the list as its parent also adds it, so no separate insert is needed.
void AddAdditionalDueSheet::showSuggestions() {
  const QStringList offers = suggestionsFor(typeNames_, name_->text());
  suggestions_->clear();
  for (int i = 0; i < offers.size(); ++i) {
    auto* item = new QListWidgetItem(offers[i], suggestions_);
    item->setData(Qt::UserRole, QStringLiteral("add-due-name-suggestion-%1").arg(i));
  }
  // The list floats at its rows' height, never above 200.
  const int rowHeight = suggestions_->sizeHintForRow(0) > 0 ? suggestions_->sizeHintForRow(0) : 28;
  suggestions_->setFixedHeight(std::min(200, int(offers.size()) * rowHeight + 2 * suggestions_->frameWidth() + 4));
  suggestions_->setVisible(!offers.isEmpty());
}

// Brings every changing widget in line with the cubit. It keeps nothing between calls, so it can
// run after any change, including one that altered nothing.
void AddAdditionalDueSheet::render() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AddAdditionalDueState& state = cubit_->state();
  const AddAdditionalDueForm& form = cubit_->form();
  const bool submitting = std::holds_alternative<AddAdditionalDueSubmitting>(state);
  const bool resolvingGroup = std::holds_alternative<AddAdditionalDueResolvingGroup>(state);
  // Only a group fixed before the sheet opened gets the confirmation card. A group chosen inside
  // the sheet shows its student count on the pick button instead.
  const bool groupConfirmation =
      cubit_->preselectedGroupId() && form.selection.isGroupResolved && form.validation() == AddAdditionalDueFormValidation::valid;

  if (recipients_) {
    auto* segments = static_cast<QuorviSegmentedTabBar*>(recipientSegments_);
    const int index = static_cast<int>(form.selection.targetMode);
    if (segments->currentIndex() != index) {
      // Without the blocker, moving the highlight could emit currentChanged and run the tab
      // handler, which would select a mode again or open the group picker.
      const QSignalBlocker block(segments);
      segments->setCurrentIndex(index);
    }
    // The dots and the pick button swap places, so no other group can be picked from the button
    // while one is being resolved.
    resolving_->setVisible(resolvingGroup);
    pickButton_->setVisible(!resolvingGroup);
    if (form.selection.targetMode == AdditionalDueTargetMode::group) {
      // The object name follows the mode, so a lookup by name finds the button only under its
      // current role.
      pickButton_->setObjectName(QStringLiteral("add-due-pick-group-button"));
      // A resolved group without students reads "No students selected", which tells it apart from
      // a group not yet chosen.
      pickButton_->setLabel(form.selection.isGroupResolved
                               ? countText(int(form.selection.groupStudentIds.size()), l10n.isEnglish())
                               : l10n.pick(u"اختر المجموعة", u"Choose group"));
    } else {
      pickButton_->setObjectName(QStringLiteral("add-due-pick-students-button"));
      const int n = int(form.selection.selectedStudentIds.size());
      pickButton_->setLabel(n == 0 ? l10n.pick(u"اختر الطلاب", u"Choose students") : countText(n, l10n.isEnglish()));
    }
  }

  confirmation_->setVisible(groupConfirmation);
  if (groupConfirmation) {
    studentCount_->setText(QString::number(form.studentCount()));
    total_->setText(CurrencyFormatter::format(form.totalAmount(), cubit_->currency(), l10n.localeName()));
  }
  // Cancel appears only beside Confirm. When it is hidden, the submit button takes the whole row.
  cancel_->setVisible(groupConfirmation);
  cancel_->setEnabled(!submitting);
  submit_->setLabel(groupConfirmation ? l10n.pick(u"تأكيد", u"Confirm") : l10n.pick(u"إضافة المستحق", u"Add due"));
  // Disabling the button during a submit keeps a second press from issuing the due twice.
  submit_->setEnabled(form.canSubmit() && !submitting);
  submit_->setLoading(submitting);
}

// Opens the group picker on the current group and hands the answer to the cubit. The future may
// finish after this sheet has gone, so the callback goes through a QPointer.
void AddAdditionalDueSheet::pickGroup() {
  QPointer<AddAdditionalDueSheet> self(this);
  const auto future = pickers_.group(this, cubit_->form().selection.groupId);
  onFinished(future, this, [self](const QFuture<std::optional<QString>>& done) {
    // Reading the result of a failed or cancelled future is not allowed, so both cases leave
    // before result() is called.
    if (!self || futureException(done) || done.resultCount() == 0) return;
    const std::optional<QString> groupId = done.result();
    if (groupId) (void)self->cubit_->selectGroup(*groupId);
    self->render();
  });
}

void AddAdditionalDueSheet::pickStudents() {
  QPointer<AddAdditionalDueSheet> self(this);
  // This reference points into the cubit's form, so it is used only to open the picker and is not
  // captured by the callback.
  const AssignAdditionalDueSelection& s = cubit_->form().selection;
  const auto future = pickers_.students(this, s.selectedStudentIds, s.targetMode == AdditionalDueTargetMode::single);
  onFinished(future, this, [self](const QFuture<std::optional<QStringList>>& done) {
    if (!self || futureException(done) || done.resultCount() == 0) return;
    const std::optional<QStringList> ids = done.result();
    // Nothing is redrawn here, unlike in pickGroup(); the new label depends on the cubit notifying
    // the listener set up in the constructor.
    if (ids) self->cubit_->setSelectedStudents(*ids);
  });
}

}  // namespace quorvi
