/*
 * Frames the create and edit group form and decides when the page closes. The view opens a form
 * state holder over the shared groups state holder, builds the form on it, and listens to the
 * groups state for the result of its own save. A success shows its notices and closes the page
 * with true, while an error shows its message and leaves the page open. The leaving_ flag is
 * shared by saving and going back, so that one close runs at a time. The screen wraps the view and
 * holds the shared ownership of the groups state holder.
 */
#include "features/groups/presentation/pages/create_group_screen.h"

#include "core/router/route_navigation.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/icons/material_icon.h"
#include "features/groups/presentation/bloc/create_group_cubit.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/create_group_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

namespace texts = create_group_texts;

// The order of the steps matters: the form reads the opened state holder, and `services` is moved
// into the form, so everything needed from it must be read before that. Without a default price
// callback the session price starts at 0.
CreateGroupView::CreateGroupView(GroupsCubit& groups, std::optional<StudentGroup> group, CreateGroupServices services,
                                 std::function<bool(std::any)> close, QWidget* parent)
    : QWidget(parent), groups_(groups), group_(std::move(group)), close_(std::move(close)) {
  setObjectName(QStringLiteral("CreateGroupView"));
  // The form's state holder, made and opened before the form reads it.
  cubit_ = std::make_unique<CreateGroupCubit>(groups_, *services.schedules, services.clock, services.defer);
  const QString lang = AppLocalizations::of(this).localeName();
  cubit_->init(group_, [lang](int weekday) { return CreateGroupForm::dayName(lang, weekday); },
               services.defaultSessionPrice ? services.defaultSessionPrice() : 0);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("CreateGroupAppBar"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(12, 10, 16, 6);
  barRow->setSpacing(8);
  // The callbacks handed to the button and the form hold a guarded pointer, which turns null once
  // the view is gone, so a late call does nothing.
  QPointer<CreateGroupView> self(this);
  back_ = new AppBackButton([self] {
    if (self) self->goBack();
  }, bar, 22);
  back_->setObjectName(QStringLiteral("CreateGroupBack"));
  setPageBackButton(back_);
  barRow->addWidget(back_);
  title_ = new QLabel(bar);
  title_->setObjectName(QStringLiteral("CreateGroupTitle"));
  barRow->addWidget(title_, 1);
  column->addWidget(bar);

  form_ = new CreateGroupForm(groups_, *cubit_, group_, std::move(services), [self] {
    if (self && !self->leaving_ && self->close_) self->close_({});
  }, this);
  column->addWidget(form_, 1);
  groups_.listen(this, [this](const GroupsState& state) { onGroupsState(state); });
  retranslate();
}

// Deleting the form by hand is needed because members are destroyed before QWidget deletes its
// children: left to Qt, the form would outlive the state holder it refers to.
CreateGroupView::~CreateGroupView() {
  // The form goes first: it listens to the state holder closed next.
  delete form_;
  form_ = nullptr;
  cubit_->close();
}

QString CreateGroupView::title() const { return title_->text(); }

// The text follows the given language code, not a widget's locale; a code without translations
// falls back to the current ones.
QString CreateGroupView::backfillMessage(QStringView languageCode, int count) {
  const AppLocalizationsLookup lookup = lookupAppLocalizations(QLocale(languageCode.toString()));
  const AppLocalizations& l10n = lookup ? **lookup : AppLocalizations::current();
  return l10n.text(texts::backfilled).replace(QStringLiteral("{count}"), QString::number(count));
}

// The groups state holder is shared, so results of other operations arrive here as well and are
// dropped unless the form has handed over a save.
void CreateGroupView::onGroupsState(const GroupsState& state) {
  // Only the outcome of this page's own save counts.
  if (form_ == nullptr || !form_->handedOverSave()) return;
  if (const auto* success = std::get_if<GroupOperationSuccess>(&state)) {
    if (leaving_) return;
    if (success->backfilledSessions > 0) {
      AppSnackBar::showInfo(this, backfillMessage(AppLocalizations::of(this).localeName(), success->backfilledSessions));
    }
    if (success->duesNotRepriced && group_) {
      // Saved, but the coming dues kept the old price: said as such, with a
      // retry that outlives this page.
      const AppLocalizations& l10n = AppLocalizations::of(this);
      QPointer<QWidget> window(this->window());
      QPointer<CreateGroupView> self(this);
      // The retry can be pressed after this page is gone. With an owner set, the weak pointer is
      // locked at that moment and the lock keeps the state holder alive during the call. Without
      // one, the plain pointer is used as long as this view exists. If neither holds, the retry
      // does nothing.
      std::weak_ptr<GroupsCubit> owner = groupsOwner_;
      GroupsCubit* unowned = owner.expired() ? &groups_ : nullptr;
      const QString groupId = group_->id;
      const bool english = l10n.isEnglish();
      AppSnackBar::showInfoWithAction(
          this, duesNotRepricedMessage(english), l10n.pick(u"إعادة المحاولة", u"Retry"),
          [window, self, owner, unowned, groupId, english] {
            std::shared_ptr<GroupsCubit> held = owner.lock();
            GroupsCubit* groups = held ? held.get() : (self ? unowned : nullptr);
            if (!groups || !window) return;
            // A returned text is the error to show; no value means that the re-pricing worked.
            // Both messages appear on the window, since the page has usually closed by then.
            if (const std::optional<QString> error = groups->retryRepricing(groupId))
              AppSnackBar::showError(window, *error);
            else
              AppSnackBar::showSuccess(window, english ? QStringLiteral("The group's coming dues were re-priced.")
                                                       : QStringLiteral(u"تم تحديث أسعار المستحقات القادمة للمجموعة."));
          });
    }
    // The flag is set before the call so that anything arriving while the page closes is ignored.
    // It is cleared when nothing was closed, which keeps the page usable. After a successful close
    // no member is touched.
    leaving_ = true;
    if (!close_ || !close_(std::any(true))) leaving_ = false;
    return;
  }
  if (const auto* failed = std::get_if<GroupsError>(&state)) AppSnackBar::showError(this, failed->message);
}

QString CreateGroupView::duesNotRepricedMessage(bool english) {
  return english ? QStringLiteral("The group was saved, but its coming dues were not re-priced to the new price.")
                 : QStringLiteral(u"تم حفظ المجموعة، لكن لم يتم تحديث أسعار مستحقاتها القادمة بالسعر الجديد.");
}

// Closes with an empty result, which the opener can tell apart from the true that follows a save.
void CreateGroupView::goBack() {
  if (leaving_) return;
  leaving_ = true;
  if (!close_ || !close_({})) leaving_ = false;
}

// Runs at the end of construction and again on language and palette changes, so the title's font
// is taken anew from the current theme each time.
void CreateGroupView::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppTheme& theme = AppTheme::current();
  title_->setText(l10n.text(group_ ? texts::titleEdit : texts::titleCreate));
  title_->setFont(theme.textTheme.titleLarge.withWeight(QFont::Bold).font());
  ThemeApplier::followColor(title_, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onSurface); });
  back_->setToolTip(l10n.text(texts::back));
  back_->setAccessibleName(l10n.text(texts::back));
}

void CreateGroupView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
  QWidget::changeEvent(event);
}

void CreateGroupView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

// `editing_` is read from `group` here because the body then moves the group into the view.
CreateGroupScreen::CreateGroupScreen(std::shared_ptr<GroupsCubit> groups, std::optional<StudentGroup> group,
                                     CreateGroupServices services, std::function<bool(std::any)> close,
                                     QWidget* parent)
    : QWidget(parent), groups_(std::move(groups)), editing_(group.has_value()) {
  setObjectName(QStringLiteral("CreateGroupScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  view_ = new CreateGroupView(*groups_, std::move(group), std::move(services), std::move(close), this);
  // The view gets a weak pointer, so a retry notice still on show does not keep the groups state
  // holder alive.
  view_->setGroupsOwner(groups_);
  column->addWidget(view_);
}

}  // namespace quorvi
