/*
 * Lists the due types held by the cubit and sends the actions on them back to it. The cubit's
 * state is the one source for the list: a state notice leads to rebuild(), which clears the list
 * and draws an error, a progress mark, an empty note or the cards. Typing in the search field only
 * filters the types already loaded, while the inactive switch asks the cubit for a new load.
 * Creating and editing go through the form sheet and reload after a save; toggling and deleting
 * call the cubit directly and report in a snack bar. Callbacks that may run late hold a QPointer
 * to the tab and test it first.
 */
#include "features/finance/presentation/widgets/additional_due_types/additional_due_types_tab.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/search_text.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/icons/material_icon.h"
#include "features/finance/domain/entities/additional_due_entities.h"
#include "features/finance/presentation/bloc/additional_due_types/additional_due_types_cubit.h"
#include "features/finance/presentation/pages/assign_additional_due_screen.h"
#include "features/finance/presentation/widgets/additional_due_types/additional_due_type_form_sheet.h"
#include "features/finance/presentation/widgets/common/money_text.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Cards and list messages pick their language again at each rebuild, but the search hint, switch
// label and add button are set once in the constructor.
QString dueTypesTabText(const QWidget* w, const char16_t* ar, const char16_t* en) {
  return payments_tabs_ui::isEnglish(w) ? QString::fromUtf16(en) : QString::fromUtf16(ar);
}

// The colour is fixed at creation, so a theme change reaches this icon only when its card is built
// again.
QLabel* dueTypesIconLabel(char16_t codePoint, int size, const QColor& color, QWidget* parent) {
  auto* l = new QLabel(QString(QChar(codePoint)), parent);
  l->setFont(MaterialIconPainter::font(size));
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  return l;
}

// One saved type: a rounded card that opens the edit sheet on a tap.
class AdditionalDueTypeCard final : public QWidget {
public:
  AdditionalDueTypeCard(std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

protected:
  // Child widgets paint after their parent, so the card's face lies beneath the labels and
  // buttons.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    payments_tabs_ui::paintCard(p, rect());
  }
  // Acts on release, and only if the pointer is still inside the card, so a press can be cancelled
  // by dragging off it. The tool buttons on the card take their own clicks, so using them does not
  // open the edit sheet as well.
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
  }

private:
  std::function<void()> onTap_;
};

}  // namespace

AdditionalDueTypesTab::AdditionalDueTypesTab(AdditionalDueTypesCubit* cubit, QWidget* parent)
    : QWidget(parent), cubit_(cubit) {
  setObjectName(QStringLiteral("AdditionalDueTypesTab"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->setSpacing(10);

  searchField_ = new QLineEdit(this);
  searchField_->setObjectName(QStringLiteral("additional-due-types-search"));
  searchField_->setPlaceholderText(dueTypesTabText(this, u"ابحث عن مستحق...", u"Search dues..."));
  searchField_->setClearButtonEnabled(true);
  // The query is normalised once per change instead of once per card, because rebuild() expects
  // search_ to be normalised already. No load is started here.
  connect(searchField_, &QLineEdit::textChanged, this, [this](const QString& text) {
    search_ = SearchText::normalize(text.trimmed());
    rebuild();
  });
  layout->addWidget(searchField_);

  auto* inactiveRow = new QHBoxLayout;
  inactiveRow->addWidget(payments_tabs_ui::label(dueTypesTabText(this, u"عرض غير النشطة", u"Show inactive"), 14,
                                                 false, false, this),
                         1);
  inactiveSwitch_ = new QCheckBox(this);
  inactiveSwitch_->setObjectName(QStringLiteral("additional-due-types-show-inactive"));
  connect(inactiveSwitch_, &QCheckBox::toggled, this, [this](bool on) { setShowInactive(on); });
  inactiveRow->addWidget(inactiveSwitch_);
  layout->addLayout(inactiveRow);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  list_ = new QWidget(scroll);
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(0, 0, 0, 0);
  listLayout_->setSpacing(8);
  scroll->setWidget(list_);
  scroll->viewport()->setAutoFillBackground(false);
  // Both fills are switched off after setWidget, which turns auto-fill on for the widget it
  // receives. In the other order the list would paint an opaque background again.
  list_->setAutoFillBackground(false);
  layout->addWidget(scroll, 1);

  auto* addRow = new QHBoxLayout;
  addRow->addStretch(1);
  auto* add = new AppButton(dueTypesTabText(this, u"إضافة مستحق جديد", u"Add New Due"), AppButtonVariant::primary, AppButtonSize::md, this);
  add->setObjectName(QStringLiteral("additional-due-types-add-button"));
  add->setButtonIcon(MaterialIcons::add);
  add->setOnPressed([this] { openCreateSheet(); });
  addRow->addWidget(add);
  layout->addLayout(addRow);

  // Runs last because rebuild() needs listLayout_. The listener is in place before load(), so the
  // load's notices are not missed, and the rebuild between them shows the present state at once.
  if (cubit_) {
    QPointer<AdditionalDueTypesTab> self(this);
    cubit_->listen(this, [self](const AdditionalDueTypesState&) {
      if (self) self->rebuild();
    });
    rebuild();
    cubit_->load();
  }
}

// Works for both callers and loads once in each case. From code, setShowInactive(true) with the
// box off ticks the box and returns; the toggled signal re-enters with the two equal, stores the
// flag and loads. From a click, the box already matches and the first test is skipped. Calling it
// with the value already set loads again.
void AdditionalDueTypesTab::setShowInactive(bool on) {
  if (inactiveSwitch_->isChecked() != on) {
    inactiveSwitch_->setChecked(on);  // comes back here through toggled
    return;
  }
  showInactive_ = on;
  if (cubit_) cubit_->load(on);
}

void AdditionalDueTypesTab::rebuild() {
  // Old cards are removed first, so no pointer to a card or its children may be kept across a
  // rebuild.
  clearLayoutWidgets(listLayout_);
  const AdditionalDueTypesState& state = cubit_->state();
  // Equal stretches above and below share the spare height, which puts a lone message in the
  // middle of the list area.
  const auto centred = [this](QWidget* w) {
    listLayout_->addStretch(1);
    listLayout_->addWidget(w, 0, Qt::AlignHCenter);
    listLayout_->addStretch(1);
  };
  if (const auto* error = std::get_if<AdditionalDueTypesError>(&state)) {
    (void)error;
    auto* l = payments_tabs_ui::label(dueTypesTabText(this, u"حدث خطأ، حاول مرة أخرى", u"Something went wrong, please try again"),
                                      14, false, false, list_);
    l->setObjectName(QStringLiteral("additional-due-types-error"));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, AppTheme::current().scheme.error);
    l->setPalette(pal);
    centred(l);
    return;
  }
  // A state that is neither error nor loaded counts as still in progress, including the one
  // present before the first load answers.
  const auto* loaded = std::get_if<AdditionalDueTypesLoaded>(&state);
  if (!loaded) {
    auto* l = payments_tabs_ui::label(QStringLiteral("…"), 20, true, true, list_);
    l->setObjectName(QStringLiteral("additional-due-types-progress"));
    centred(l);
    return;
  }
  // Counts the cards after filtering, so the empty note appears both when nothing is saved and
  // when the search matches nothing: three types with no match leave `shown` at 0.
  int shown = 0;
  for (const AdditionalDueType& type : loaded->types) {
    if (!SearchText::matchesNormalized(type.name, search_)) continue;
    listLayout_->addWidget(makeCard(type, list_));
    ++shown;
  }
  if (shown == 0) {
    auto* l = payments_tabs_ui::label(dueTypesTabText(this, u"لا توجد مستحقات إضافية بعد", u"No additional dues yet"), 14,
                                      false, true, list_);
    l->setObjectName(QStringLiteral("additional-due-types-empty"));
    centred(l);
    return;
  }
  // Takes up the spare height below the last card; without it a few cards would spread out over
  // the whole area.
  listLayout_->addStretch(1);
}

// `type` refers to an element of the cubit's state, which a later load may replace. The callbacks
// below therefore capture a copy, and act on the type as it was when the card was built.
QWidget* AdditionalDueTypesTab::makeCard(const AdditionalDueType& type, QWidget* parent) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPointer<AdditionalDueTypesTab> self(this);
  auto* card = new AdditionalDueTypeCard(
      [self, type] {
        if (self) self->openEditSheet(type);
      },
      parent);
  card->setObjectName(QStringLiteral("additional-due-type-card-") + type.id);
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  auto* icon = dueTypesIconLabel(0xe8b0, 22, scheme.primary, card);
  icon->setFixedSize(40, 40);
  icon->setAlignment(Qt::AlignCenter);
  // An alpha of 30 out of 255 gives about 12 percent of the primary colour. The name is written as
  // HexArgb because the plain RGB form would drop the alpha and paint a solid disc. The 40 pixel
  // square with a radius of 20 makes the circle.
  QColor tint = scheme.primary;
  tint.setAlpha(30);
  icon->setStyleSheet(QStringLiteral("background:%1; border-radius:20px;").arg(tint.name(QColor::HexArgb)));
  row->addWidget(icon);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* nameRow = new QHBoxLayout;
  // Created empty so that the label's own font metrics can measure the name: anything wider than
  // 220 pixels ends in an ellipsis, and the tooltip keeps the full text.
  auto* name = payments_tabs_ui::label({}, 15, true, false, card);
  name->setText(name->fontMetrics().elidedText(type.name, Qt::ElideRight, 220));
  name->setToolTip(type.name);
  nameRow->addWidget(name);
  if (!type.isActive) {
    auto* badge = payments_tabs_ui::label(dueTypesTabText(this, u"غير نشط", u"Inactive"), 11, true, true, card);
    badge->setObjectName(QStringLiteral("additional-due-type-inactive-badge"));
    ThemeApplier::followStyleSheet(badge, [](const AppTheme& t) { return QString(QStringLiteral("border:1px solid %1; border-radius:8px; padding:1px 6px;")
                             .arg(t.scheme.outlineVariant.name())); });
    nameRow->addWidget(badge);
  }
  nameRow->addStretch(1);
  texts->addLayout(nameRow);
  texts->addWidget(new MoneyText(type.defaultAmount, type.currency, card));
  row->addLayout(texts, 1);

  // An inactive type gets the badge above and no assign button; an active one gets the button and
  // no badge.
  if (type.isActive) {
    auto* assign = new QToolButton(card);
    assign->setObjectName(QStringLiteral("additional-due-assign-button-") + type.id);
    assign->setText(QString(QChar(0xe7f0)));
    assign->setFont(MaterialIconPainter::font(22));
    assign->setAutoRaise(true);
    assign->setToolTip(dueTypesTabText(this, u"إضافة مستحق للطلاب", u"Add Due to Students"));
    // The returned value is dropped on purpose: the tab does not wait for the screen and starts no
    // reload of its own afterwards.
    connect(assign, &QToolButton::clicked, this, [self, type] {
      if (self) (void)pushAssignAdditionalDueScreen(self, type);
    });
    row->addWidget(assign);
  }

  auto* more = new QToolButton(card);
  more->setObjectName(QStringLiteral("additional-due-type-menu-") + type.id);
  more->setText(QString(QChar(0xe5d4)));
  more->setFont(MaterialIconPainter::font(22));
  more->setAutoRaise(true);
  more->setPopupMode(QToolButton::InstantPopup);
  // setMenu does not take ownership, so the button is made the parent and the menu goes away
  // together with its card.
  auto* menu = new QMenu(more);
  QAction* edit = menu->addAction(dueTypesTabText(this, u"تعديل", u"Edit"));
  edit->setData(QStringLiteral("edit"));
  QAction* toggle = menu->addAction(type.isActive ? dueTypesTabText(this, u"إيقاف", u"Deactivate")
                                                  : dueTypesTabText(this, u"تفعيل", u"Reactivate"));
  toggle->setData(QStringLiteral("toggle"));
  QAction* remove = menu->addAction(dueTypesTabText(this, u"حذف", u"Delete"));
  remove->setData(QStringLiteral("delete"));
  // Queued: the actions rebuild the list, which deletes this menu's card.
  connect(edit, &QAction::triggered, this, [self, type] {
    if (self) QMetaObject::invokeMethod(self, [self, type] { if (self) self->openEditSheet(type); }, Qt::QueuedConnection);
  });
  connect(toggle, &QAction::triggered, this, [self, type] {
    if (self) QMetaObject::invokeMethod(self, [self, type] { if (self) self->toggleActive(type); }, Qt::QueuedConnection);
  });
  connect(remove, &QAction::triggered, this, [self, type] {
    if (self) QMetaObject::invokeMethod(self, [self, type] { if (self) self->confirmDelete(type); }, Qt::QueuedConnection);
  });
  more->setMenu(menu);
  row->addWidget(more);
  return card;
}

// Only a result of true reloads; the close button's false and a dismissal's empty value both leave
// the list as it is. The reload passes showInactive_, so the switch and the list stay in step.
void AdditionalDueTypesTab::openCreateSheet() {
  QPointer<AdditionalDueTypesTab> self(this);
  showAdditionalDueTypeFormSheet(this, cubit_).then(this, [self](std::optional<bool> saved) {
    if (self && saved.value_or(false)) self->cubit_->load(self->showInactive_);
  });
}

// The pointer to `type` is used only while the sheet is being built, since the form makes its own
// copy; the reference need not last until the sheet closes.
void AdditionalDueTypesTab::openEditSheet(const AdditionalDueType& type) {
  QPointer<AdditionalDueTypesTab> self(this);
  showAdditionalDueTypeFormSheet(this, cubit_, &type).then(this, [self](std::optional<bool> saved) {
    if (self && saved.value_or(false)) self->cubit_->load(self->showInactive_);
  });
}

// The new value is the opposite of what the card showed. No load is requested here, so the list
// changes only when the cubit reports a new state. That report can run other code during the call,
// hence the test of `self` before the tab is used as the snack bar's context.
void AdditionalDueTypesTab::toggleActive(const AdditionalDueType& type) {
  QPointer<AdditionalDueTypesTab> self(this);
  const bool ok = cubit_->setActive(type.id, !type.isActive);
  if (!self) return;
  if (ok) {
    AppSnackBar::showSuccess(this, dueTypesTabText(this, u"تم تحديث المستحق بنجاح", u"Due updated successfully"));
  } else {
    AppSnackBar::showError(this, dueTypesTabText(this, u"حدث خطأ، حاول مرة أخرى", u"Something went wrong, please try again"));
  }
}

// Nothing is deleted until the dialog answers yes. Only the id is captured, because deleteType()
// needs nothing else from the record.
void AdditionalDueTypesTab::confirmDelete(const AdditionalDueType& type) {
  QPointer<AdditionalDueTypesTab> self(this);
  ConfirmationDialog::show(this, dueTypesTabText(this, u"حذف المستحق؟", u"Delete this due?"),
                           dueTypesTabText(this, u"سيتم حذف هذا المستحق نهائيًا. هل أنت متأكد؟",
                                           u"This due will be permanently deleted. Are you sure?"),
                           dueTypesTabText(this, u"إلغاء", u"Cancel"), dueTypesTabText(this, u"حذف", u"Delete"), true)
      .then(this, [self, id = type.id](bool yes) {
        if (!yes || !self) return;
        self->deleteType(id);
      });
}

// The cubit decides whether the type may go. A false result leaves the tab as it is and is told to
// the user as "in use", with deactivating offered as the alternative.
void AdditionalDueTypesTab::deleteType(const QString& id) {
  QPointer<AdditionalDueTypesTab> self(this);
  const bool deleted = cubit_->deleteIfUnused(id);
  if (!self) return;
  if (deleted) {
    AppSnackBar::showSuccess(this, dueTypesTabText(this, u"تم حذف المستحق", u"Due deleted"));
  } else {
    AppSnackBar::showInfo(this, dueTypesTabText(this,
                                                u"لا يمكن حذف هذا المستحق لأنه مستخدم مسبقًا. يمكنك إيقافه بدلاً من ذلك.",
                                                u"This due can't be deleted because it's already in use. You can "
                                                u"deactivate it instead."));
  }
}

}  // namespace quorvi
