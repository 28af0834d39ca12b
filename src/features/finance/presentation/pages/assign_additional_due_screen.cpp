/*
 * Issues one saved due type to students in two steps: choose the recipients, then confirm a
 * preview. The cubit holds the selection and the figures, while the screen keeps little more than
 * a flag for the step on show. A state other than success makes the listener tear the column down
 * and rebuild it, so the widgets carry no lasting state. The pickers answer later through futures
 * and hand their choice to the cubit. The push function puts the screen in a full page and turns
 * the way it ends into a future that finishes once.
 */
#include "features/finance/presentation/pages/assign_additional_due_screen.h"

#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/icons/material_icon.h"
#include "features/finance/domain/entities/additional_due_entities.h"
#include "features/finance/presentation/bloc/additional_due_types/assign_additional_due_cubit.h"
#include "features/finance/presentation/pages/finance_full_page.h"
#include "features/finance/presentation/widgets/add_additional_due/add_additional_due_sheet.h"
#include "features/finance/presentation/widgets/common/money_text.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The language is read from the widget when the text is built, so text already on show keeps its
// language until the next render.
QString assignDueText(const QWidget* w, const char16_t* ar, const char16_t* en) {
  return payments_tabs_ui::isEnglish(w) ? QString::fromUtf16(en) : QString::fromUtf16(ar);
}

// The selector names the box itself, which keeps the fill off its child widgets. A caller that
// renames the box must also give it a new style sheet, because this one no longer matches. HexArgb
// keeps the alpha: a fill with alpha 24 is written as #18 followed by the colour.
QWidget* assignDueTintedBox(const QColor& fill, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setAttribute(Qt::WA_StyledBackground);
  box->setObjectName(QStringLiteral("assign-due-box"));
  box->setStyleSheet(QStringLiteral("#assign-due-box { background:%1; border-radius:14px; }").arg(fill.name(QColor::HexArgb)));
  return box;
}

// Draws the icon as one character of the icon font, so the code point must fit in 16 bits. The
// colour goes into the palette once and stays until the label is rebuilt.
QLabel* assignDueIcon(char16_t codePoint, const QColor& color, QWidget* parent) {
  auto* l = new QLabel(QString(QChar(codePoint)), parent);
  l->setFont(MaterialIconPainter::font(22));
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  return l;
}

}  // namespace

// The cubit must not be null, since the constructor listens to it and renders from it straight
// away.
AssignAdditionalDueScreen::AssignAdditionalDueScreen(std::unique_ptr<AssignAdditionalDueCubit> cubit, Pickers pickers,
                                                     QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)), pickers_(std::move(pickers)) {
  setObjectName(QStringLiteral("AssignAdditionalDueScreen"));
  // An empty picker is replaced by the app's own sheet here, which lets pickStudents and pickGroup
  // call theirs without a check.
  if (!pickers_.students) pickers_.students = showAdditionalDueStudentPickerSheet;
  if (!pickers_.group) pickers_.group = showAdditionalDueGroupPickerSheet;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  scroll->setWidget(body);
  scroll->viewport()->setAutoFillBackground(false);
  // QScrollArea::setWidget turns auto fill on for the widget it receives, so this must come after
  // that call. Set earlier, it would be undone and the body would paint over the page's
  // background.
  body->setAutoFillBackground(false);
  outer->addWidget(scroll);
  column_ = new QVBoxLayout(body);
  column_->setContentsMargins(16, 12, 16, 16);
  column_->setSpacing(12);

  QPointer<AssignAdditionalDueScreen> self(this);
  cubit_->listen(this, [self](const AssignAdditionalDueState& state) {
    if (!self) return;
    // Success returns without a render, because onFinished may close the page that holds this
    // screen. Nothing may touch the screen after that call.
    if (std::holds_alternative<AssignAdditionalDueSuccess>(state)) {
      AppSnackBar::showSuccess(self, assignDueText(self, u"تم إضافة المستحق بنجاح", u"Due added successfully"));
      if (self->onFinished) self->onFinished(true);
      return;
    }
    // An error shows its message and still falls through to the render, which rebuilds the confirm
    // button without its loading look.
    if (const auto* error = std::get_if<AssignAdditionalDueError>(&state)) {
      AppSnackBar::showError(self, error->message);
    }
    self->render();
  });
  render();
}

// Closes the cubit before the unique_ptr deletes it. The destructor has to live in this file,
// because the header only forward declares the cubit and deleting it needs the full type.
AssignAdditionalDueScreen::~AssignAdditionalDueScreen() {
  if (cubit_) cubit_->close();
}

// Leaving the confirmation keeps the chosen recipients, since they live in the cubit and only the
// flag changes. From the first step nothing is redrawn; the owner is told false and decides what
// closes.
void AssignAdditionalDueScreen::back() {
  if (showConfirmation_) {
    showConfirmation_ = false;
    render();
    return;
  }
  if (onFinished) onFinished(false);
}

void AssignAdditionalDueScreen::showConfirmation() {
  // The method is public, so it checks for itself and does not rely on the disabled Continue
  // button. Without a confirmable selection the call does nothing.
  if (!cubit_->canConfirm()) return;
  showConfirmation_ = true;
  render();
}

// Rebuilds everything in the column from the cubit and the step flag. Pointers to widgets made by
// an earlier render must not be kept. The new widgets are parented to the column's own widget,
// which places them inside the scroll area.
void AssignAdditionalDueScreen::render() {
  clearLayoutWidgets(column_);
  column_->addWidget(summaryCard(column_->parentWidget()));
  if (showConfirmation_) {
    buildConfirmationStep(column_);
  } else {
    buildSelectionStep(column_);
  }
  column_->addStretch(1);
}

// Shown above both steps. It reads the type from the cubit, so the name and default amount do not
// depend on who is selected.
QWidget* AssignAdditionalDueScreen::summaryCard(QWidget* parent) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const AdditionalDueType& type = cubit_->dueType();
  auto* card = assignDueTintedBox(scheme.surfaceContainerLow, parent);
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(14, 12, 14, 12);
  auto* icon = assignDueIcon(0xe8b0, scheme.primary, card);
  // A radius of 20 on a 40 by 40 label gives a full circle; change one and the other must follow.
  icon->setFixedSize(40, 40);
  icon->setAlignment(Qt::AlignCenter);
  ThemeApplier::followStyleSheet(icon, [](const AppTheme& t) { return QString(QStringLiteral("background:%1; border-radius:20px;").arg(t.scheme.primaryContainer.name())); });
  row->addWidget(icon);
  auto* texts = new QVBoxLayout;
  texts->addWidget(payments_tabs_ui::label(type.name, 16, true, false, card));
  auto* amount = new MoneyText(type.defaultAmount, type.currency, card);
  ThemeApplier::followColor(amount, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onSurfaceVariant); });
  texts->addWidget(amount);
  row->addLayout(texts, 1);
  return card;
}

// Used by both steps, so the figures that are confirmed are laid out just like those seen while
// choosing. The three numbers come ready from one preview value and no sum is done here.
QWidget* AssignAdditionalDueScreen::previewCard(QWidget* parent) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const AssignAdditionalDuePreview p = cubit_->preview();
  auto* card = assignDueTintedBox(scheme.surfaceContainerLow, parent);
  card->setObjectName(QStringLiteral("assign-preview-card"));
  // The new object name no longer matches the selector set by assignDueTintedBox, so the card
  // needs its own sheet. Registering it with ThemeApplier also ties the fill to the theme and not
  // just to the colour read above.
  ThemeApplier::followStyleSheet(card, [](const AppTheme& t) { return QString(QStringLiteral("#assign-preview-card { background:%1; border-radius:14px; }")
                          .arg(t.scheme.surfaceContainerLow.name(QColor::HexArgb))); });
  auto* rows = new QVBoxLayout(card);
  rows->setContentsMargins(14, 12, 14, 12);
  // The caption takes the spare width and the value keeps its own, which lines the values up at
  // the end side of the card.
  const auto addRow = [&](const QString& label, QWidget* value) {
    auto* row = new QHBoxLayout;
    row->addWidget(payments_tabs_ui::label(label, 14, false, true, card), 1);
    row->addWidget(value);
    rows->addLayout(row);
  };
  auto* count = payments_tabs_ui::label(QString::number(p.studentCount), 14, true, false, card);
  count->setObjectName(QStringLiteral("assign-preview-count"));
  addRow(assignDueText(this, u"عدد الطلاب", u"Student count"), count);
  auto* per = new MoneyText(p.amountPerStudent, p.currency, card);
  per->setObjectName(QStringLiteral("assign-preview-per-student"));
  QFont f = per->font();
  f.setWeight(QFont::DemiBold);
  per->setFont(f);
  addRow(assignDueText(this, u"قيمة المستحق لكل طالب", u"Amount per student"), per);
  auto* total = new MoneyText(p.totalAmount, p.currency, card);
  total->setObjectName(QStringLiteral("assign-preview-total"));
  // Reuses the font taken from the per-student amount and raises only the weight, so the total has
  // the same size but stands out.
  f.setWeight(QFont::ExtraBold);
  total->setFont(f);
  addRow(assignDueText(this, u"إجمالي المستحقات التي ستنشأ", u"Total dues to be created"), total);
  return card;
}

// Adds, in order, the mode choices, the picker button, at most one status block and the Continue
// button. The selection is copied once, so the radios, the button and the banner all describe the
// same moment.
void AssignAdditionalDueScreen::buildSelectionStep(QVBoxLayout* column) {
  QWidget* parent = column->parentWidget();
  const AssignAdditionalDueState& state = cubit_->state();
  const AssignAdditionalDueSelection selection = selectionOf(state);
  column->addWidget(payments_tabs_ui::label(assignDueText(this, u"تعيين المستحق إلى", u"Assign this due to"), 15, true,
                                            false, parent));
  struct ModeRow {
    AdditionalDueTargetMode mode;
    const char16_t* ar;
    const char16_t* en;
    const char* key;
  };
  const ModeRow modes[] = {{AdditionalDueTargetMode::single, u"طالب واحد", u"One student", "assign-target-single"},
                           {AdditionalDueTargetMode::multiple, u"عدة طلاب", u"Several students", "assign-target-multiple"},
                           {AdditionalDueTargetMode::group, u"جميع طلاب مجموعة", u"All students in a group",
                            "assign-target-group"}};
  QPointer<AssignAdditionalDueScreen> self(this);
  for (const ModeRow& m : modes) {
    auto* radio = new QRadioButton(assignDueText(this, m.ar, m.en), parent);
    radio->setObjectName(QString::fromLatin1(m.key));
    // The mark comes from the cubit's mode and not from the last click, so a render also corrects
    // a mark that the click moved too early.
    radio->setChecked(selection.targetMode == m.mode);
    // Uses clicked and not toggled: setChecked emits toggled as well, so building the radios would
    // otherwise count as a choice and start another rebuild.
    connect(radio, &QRadioButton::clicked, this, [self, mode = m.mode] {
      if (!self) return;
      // Queued: each choice rebuilds the step, this button with it.
      QMetaObject::invokeMethod(
          self,
          [self, mode] {
            if (!self) return;
            switch (mode) {
              case AdditionalDueTargetMode::single: self->cubit_->selectSingleStudentMode(); break;
              case AdditionalDueTargetMode::multiple: self->cubit_->selectMultipleStudentsMode(); break;
              case AdditionalDueTargetMode::group:
                // Clicking the group choice again while it is active does not reopen the picker;
                // the button below does that. From single mode, the click moves the mark to group
                // at once, then the render puts it back on single. If the picker is dismissed,
                // single simply stays.
                if (self->cubit_->selection().targetMode != AdditionalDueTargetMode::group) self->pickGroup();
                self->render();  // the mode turns only when a group is chosen
                break;
            }
          },
          Qt::QueuedConnection);
    });
    column->addWidget(radio);
  }

  AppButton* pick = nullptr;
  // This branch is reached only once the cubit is in group mode, so here the button serves to
  // change the group. The first group is picked through the radio.
  if (selection.targetMode == AdditionalDueTargetMode::group) {
    pick = new AppButton(assignDueText(this, u"اختر المجموعة", u"Choose group"), AppButtonVariant::outlined,
                         AppButtonSize::md, parent);
    pick->setObjectName(QStringLiteral("assign-pick-group-button"));
    pick->setButtonIcon(MaterialIcons::groupsRounded);
    pick->setOnPressed([self] {
      if (self) self->pickGroup();
    });
  } else {
    const int picked = int(selection.selectedStudentIds.size());
    // With nothing picked the button invites a choice; with 3 ids it shows the count text for 3.
    const QString label = picked == 0 ? assignDueText(this, u"اختر الطلاب", u"Choose students")
                                      : AddAdditionalDueSheet::countText(picked, payments_tabs_ui::isEnglish(this));
    pick = new AppButton(label, AppButtonVariant::outlined, AppButtonSize::md, parent);
    pick->setObjectName(QStringLiteral("assign-pick-students-button"));
    pick->setButtonIcon(MaterialIcon{0xe7ef, MaterialIconStyle::filled});
    pick->setOnPressed([self] {
      if (self) self->pickStudents();
    });
  }
  column->addWidget(pick);

  // The order of these tests matters. Resolving comes first, so neither the empty-group banner nor
  // a preview can show while a group is still being resolved. When no branch matches, such as with
  // a student count of zero outside an empty group, nothing is added.
  if (std::holds_alternative<AssignAdditionalDueResolvingGroup>(state)) {
    auto* progress = payments_tabs_ui::label(QStringLiteral("…"), 20, true, true, parent);
    progress->setObjectName(QStringLiteral("assign-resolving-group"));
    column->addWidget(progress, 0, Qt::AlignHCenter);
  } else if (selection.validation() == AdditionalDueSelectionValidation::emptyGroup) {
    const AppColorScheme& scheme = AppTheme::current().scheme;
    auto* banner = assignDueTintedBox(scheme.errorContainer, parent);
    banner->setObjectName(QStringLiteral("assign-empty-group-banner"));
    ThemeApplier::followStyleSheet(banner, [](const AppTheme& t) { return QString(QStringLiteral("#assign-empty-group-banner { background:%1; border-radius:14px; }")
                              .arg(t.scheme.errorContainer.name(QColor::HexArgb))); });
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(12, 10, 12, 10);
    row->addWidget(assignDueIcon(0xe002, scheme.error, banner));
    auto* text = payments_tabs_ui::label(
        assignDueText(this, u"لا يوجد طلاب حاليون في هذه المجموعة", u"This group currently has no students"), 14, false,
        false, banner);
    ThemeApplier::followColor(text, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.error); });
    text->setWordWrap(true);
    row->addWidget(text, 1);
    column->addWidget(banner);
  } else if (cubit_->preview().studentCount > 0) {
    column->addWidget(previewCard(parent));
  }

  auto* next = new AppButton(assignDueText(this, u"متابعة", u"Continue"), AppButtonVariant::primary, AppButtonSize::lg,
                             parent);
  next->setObjectName(QStringLiteral("assign-continue-button"));
  next->setFullWidth(true);
  // The handler is attached only when the selection can be confirmed, in step with the enabled
  // flag below. A later change of selection is picked up by the next render, which builds a new
  // button.
  if (cubit_->canConfirm()) next->setOnPressed([self] {
    if (self) self->showConfirmation();
  });
  next->setEnabled(cubit_->canConfirm());
  column->addWidget(next);
}

// Repeats the preview, explains what will be created and offers the confirm button. The way back
// is the page's back arrow, which ends in back().
void AssignAdditionalDueScreen::buildConfirmationStep(QVBoxLayout* column) {
  QWidget* parent = column->parentWidget();
  const AppColorScheme& scheme = AppTheme::current().scheme;
  column->addWidget(previewCard(parent));
  QColor tint = scheme.primary;
  // An alpha of 24 out of 255 is about 9 percent, a faint wash of the primary colour behind the
  // note.
  tint.setAlpha(24);
  auto* note = assignDueTintedBox(tint, parent);
  auto* row = new QHBoxLayout(note);
  row->setContentsMargins(12, 10, 12, 10);
  row->addWidget(assignDueIcon(0xe88e, scheme.primary, note), 0, Qt::AlignTop);
  auto* text = payments_tabs_ui::label(
      assignDueText(this, u"سيتم إنشاء مستحق واحد لكل طالب محدد. لن يتم إنشاء مستحق مكرر لنفس عملية الإضافة.",
                    u"One due will be created per selected student. This action will never create a duplicate due for "
                    u"the same assignment."),
      13, false, false, note);
  text->setWordWrap(true);
  row->addWidget(text, 1);
  column->addWidget(note);

  // The loading look is read from the state on each render, so it appears with the submitting
  // state and goes when another state is drawn.
  const bool submitting = std::holds_alternative<AssignAdditionalDueSubmitting>(cubit_->state());
  auto* confirm = new AppButton(assignDueText(this, u"تأكيد الإضافة", u"Confirm"), AppButtonVariant::primary,
                                AppButtonSize::lg, parent);
  confirm->setObjectName(QStringLiteral("assign-confirm-button"));
  confirm->setFullWidth(true);
  confirm->setLoading(submitting);
  QPointer<AssignAdditionalDueScreen> self(this);
  confirm->setOnPressed([self] {
    // The return value is dropped on purpose: success and failure both reach the screen through
    // the state listener.
    if (self) (void)self->cubit_->confirm();
  });
  column->addWidget(confirm);
}

// Hands the picker the current ids and asks for a single choice only in single mode. No value
// leaves the selection as it was, while a present but empty list is passed on and replaces it.
// Using this as the context runs the continuation on the screen's thread and ties it to the
// screen's lifetime.
void AssignAdditionalDueScreen::pickStudents() {
  const AssignAdditionalDueSelection& selection = cubit_->selection();
  QPointer<AssignAdditionalDueScreen> self(this);
  pickers_.students(this, selection.selectedStudentIds, selection.targetMode == AdditionalDueTargetMode::single)
      .then(this, [self](std::optional<QStringList> ids) {
        if (self && ids) self->cubit_->setSelectedStudents(*ids);
      });
}

// Works like pickStudents with the current group id, which may be absent. The mode is not changed
// here; that is left to selectGroup, so a dismissed picker has no effect.
void AssignAdditionalDueScreen::pickGroup() {
  QPointer<AssignAdditionalDueScreen> self(this);
  pickers_.group(this, cubit_->selection().groupId).then(this, [self](std::optional<QString> groupId) {
    if (self && groupId) (void)self->cubit_->selectGroup(*groupId);
  });
}

QFuture<std::optional<bool>> pushAssignAdditionalDueScreen(QWidget* context, const AdditionalDueType& type) {
  // Shared because finish is copied into two callbacks, and the promise must outlive this function
  // until one of them ends it.
  auto promise = std::make_shared<QPromise<std::optional<bool>>>();
  promise->start();
  auto finish = [promise](std::optional<bool> value) {
    // The first outcome wins. After an issue, finish(true) runs and the page is popped; the closed
    // signal then calls finish with no value and stops here.
    if (promise->future().isFinished()) return;
    // Both branches add a result, so a finished future holds an optional to read even when the
    // page was just closed.
    if (value) promise->addResult(value);
    else promise->addResult(std::optional<bool>{});
    promise->finish();
  };
  auto* screen = new AssignAdditionalDueScreen(sl().create<AssignAdditionalDueCubit>(type, std::optional<QString>{}));
  FinanceFullPage* page = FinanceFullPage::push(
      context, payments_tabs_ui::isEnglish(context) ? QStringLiteral("Add Due to Students") : QStringLiteral("إضافة مستحق للطلاب"),
      screen);
  QPointer<FinanceFullPage> guard(page);
  screen->onFinished = [finish, guard](bool issued) {
    // Must come before the pop. In the other order, the closed signal could finish the future with
    // no value first and the real answer would be lost.
    finish(issued);
    if (guard) guard->pop();
  };
  // Sends the page's arrow through the screen, so on the confirmation step it goes back one step
  // and does not close the page. The screen is captured as a plain pointer and must live as long
  // as this button can be pressed.
  page->backButton()->setOnPressed([screen] { screen->back(); });
  QObject::connect(page, &FinanceFullPage::closed, page, [finish] { finish(std::nullopt); });
  return promise->future();
}

}  // namespace quorvi
