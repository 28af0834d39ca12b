/*
 * Shows the follow-up field settings as a stack of three bodies (spinner, error, list) under a
 * title bar, with an add button floating on top. State flows one way: the cubit emits, render()
 * picks the body and refills the model. User actions flow back as cubit calls, whose bool result
 * goes through reportWriteFailure. The editor and the archive question answer through futures, so
 * their handlers check that the screen still exists before using it. The dependencies are
 * replaceable functions, and defaults() supplies the real ones.
 */
#include "features/daily_followup/presentation/pages/daily_follow_up_settings_screen.h"

#include "core/widgets/buttons/floating_button.h"
#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/router/route_navigation.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/daily_followup/presentation/widgets/follow_up_field_list.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kWarning{0xf083};  // warning_amber
constexpr MaterialIcon kRefresh{0xe5d5};

// The pixmap holds 96 x 96 device pixels at ratio 2, so the painter works in 48 x 48 logical units
// and the icon stays sharp on dense displays. The error colour is read once, when the label is
// built.
QLabel* warningIcon(QWidget* parent) {
  auto* label = new QLabel(parent);
  const int size = 48;
  QPixmap pixmap(size * 2, size * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  MaterialIconPainter::paint(p, QRectF(0, 0, size, size), kWarning, AppTheme::current().scheme.error,
                             Qt::LeftToRight);
  p.end();
  label->setPixmap(pixmap);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// Folds a failed future, one that finished without a result and an empty answer into nullopt, so
// callers test one value. The count is checked before result(), which needs a result to exist.
std::optional<FollowUpFieldEditorResult> editorAnswer(const QFuture<std::optional<FollowUpFieldEditorResult>>& done) {
  if (futureError(done) || done.resultCount() == 0) return std::nullopt;
  return done.result();
}

}  // namespace

DailyFollowUpSettingsScreen::Dependencies DailyFollowUpSettingsScreen::Dependencies::defaults(
    std::function<void()> onBack) {
  Dependencies deps;
  deps.makeCubit = []() -> std::unique_ptr<FollowUpFieldSettingsCubit> {
    // Null is a valid outcome here: the constructor then renders the failure state, and the
    // handlers check cubit_ before using it.
    if (!sl().isRegistered<FollowUpFieldSettingsCubit>()) return nullptr;
    return sl().create<FollowUpFieldSettingsCubit>();
  };
  deps.onBack = std::move(onBack);
  deps.openEditor = [](QWidget* context, const std::optional<FollowUpFieldConfig>& existing) {
    return FollowUpFieldEditorSheet::show(context, existing);
  };
  deps.confirmArchive = [](QWidget* context) {
    const AppLocalizations& l = AppLocalizations::of(context);
    return ConfirmationDialog::show(
        context, l.pick(u"أرشفة الحقل؟", u"Archive this field?"),
        l.pick(u"لن يظهر الحقل بعد الآن في المتابعة أو التقارير، لكن القيم السابقة تبقى محفوظة.",
               u"It will no longer appear in follow-up or reports, but past values stay saved."),
        l.pick(u"إلغاء", u"Cancel"), l.pick(u"أرشفة", u"Archive"));
  };
  return deps;
}

DailyFollowUpSettingsScreen::DailyFollowUpSettingsScreen(Dependencies deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("DailyFollowUpSettingsScreen"));
  const AppLocalizations& l = AppLocalizations::of(parent);
  cubit_ = deps_.makeCubit ? deps_.makeCubit() : nullptr;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget(this);
  bar->setMinimumHeight(56);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 8, 16, 8);
  barRow->setSpacing(8);
  // Without a callback no back button is created at all, and the title starts at the bar's left
  // margin.
  if (deps_.onBack) {
    auto* back = new AppBackButton(deps_.onBack, bar, 22);
    back->setObjectName(QStringLiteral("Back"));
    setPageBackButton(back);
    barRow->addWidget(back);
  }
  title_ = new StyledText(l.pick(u"إعدادات المتابعة اليومية", u"Daily Follow-up Settings"),
                          themetext::font(&AppTextTheme::titleLarge, std::nullopt, 700),
                          themetext::color(&AppColorScheme::onSurface), bar);
  title_->setObjectName(QStringLiteral("AppBarTitle"));
  barRow->addWidget(title_, 1);
  column->addWidget(bar);

  // Pages are selected by index, so the order of the addWidget calls below must match the numbers
  // used in render() and reported by bodyIndex().
  body_ = new QStackedWidget(this);
  column->addWidget(body_, 1);

  // 0: loading.
  auto* loading = new QWidget(body_);
  auto* loadingColumn = new QVBoxLayout(loading);
  loadingColumn->addStretch();
  loadingColumn->addWidget(new CircularSpinner(CircularSpinner::kStandardSize, CircularSpinner::kStandardStroke, loading),
                           0, Qt::AlignCenter);
  loadingColumn->addStretch();
  body_->addWidget(loading);

  // 1: the error state, when nothing was shown before.
  auto* error = new QWidget(body_);
  error->setObjectName(QStringLiteral("followUpSettingsError"));
  auto* errorColumn = new QVBoxLayout(error);
  errorColumn->setSpacing(12);
  errorColumn->addStretch();
  errorColumn->addWidget(warningIcon(error), 0, Qt::AlignCenter);
  auto* errorText = new StyledText(l.pick(u"تعذر تحميل الإعدادات", u"Couldn't load settings"),
                                   themetext::font(&AppTextTheme::titleMedium, std::nullopt, 600),
                                   themetext::color(&AppColorScheme::onSurface), error);
  errorText->setHorizontalAlignment(Qt::AlignHCenter);
  errorColumn->addWidget(errorText, 0, Qt::AlignCenter);
  retry_ = new AppButton(l.pick(u"إعادة المحاولة", u"Retry"), AppButtonVariant::outlined, AppButtonSize::md, error);
  retry_->setObjectName(QStringLiteral("followUpSettingsRetry"));
  retry_->setButtonIcon(kRefresh);
  retry_->setOnPressed([this] {
    if (cubit_) cubit_->load();
  });
  errorColumn->addWidget(retry_, 0, Qt::AlignCenter);
  errorColumn->addStretch();
  body_->addWidget(error);

  // 2: the hint and the list.
  auto* content = new QWidget(body_);
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setContentsMargins(0, 4, 0, 0);
  contentColumn->setSpacing(8);
  hint_ = new StyledText(l.pick(u"تحكم في الحقول المستخدمة والمعروضة في تقارير المتابعة اليومية",
                                u"Control which fields are used and shown in Daily Follow-up reports"),
                         themetext::font(&AppTextTheme::bodyMedium), themetext::color(&AppColorScheme::onSurfaceVariant),
                         content);
  hint_->setObjectName(QStringLiteral("followUpSettingsHint"));
  auto* hintRow = new QHBoxLayout;
  hintRow->setContentsMargins(20, 0, 20, 0);
  hintRow->addWidget(hint_);
  contentColumn->addLayout(hintRow);
  model_ = new FollowUpFieldListModel(this);
  list_ = new FollowUpFieldListView(content);
  list_->setModel(model_);
  FollowUpFieldRowDelegate::Actions actions;
  // The write goes by field id, not by row, so it still names the right field if the order has
  // changed.
  actions.setEnabled = [this](const FollowUpFieldConfig& field, bool on) {
    if (cubit_) reportWriteFailure(cubit_->setEnabled(field.id, on));
  };
  actions.setIncludeInReport = [this](const FollowUpFieldConfig& field, bool on) {
    if (cubit_) reportWriteFailure(cubit_->setIncludeInReport(field.id, on));
  };
  actions.openMenu = [this](const FollowUpFieldConfig& field, const QPoint& at) { openMenu(field, at); };
  // The delegate takes a reference to the model, so the model must be created first. A view does
  // not own its delegate; passing list_ as the parent is what frees it.
  list_->setItemDelegate(new FollowUpFieldRowDelegate(*model_, std::move(actions), list_));
  // Room under the last card for the floating button.
  list_->setBottomInset(80);
  // A move in the list is passed on as its old and new index, and a failed write is reported like
  // a failed switch.
  model_->setOnMove([this](int oldIndex, int newIndex) {
    if (cubit_) reportWriteFailure(cubit_->reorder(oldIndex, newIndex));
  });
  contentColumn->addWidget(list_, 1);
  body_->addWidget(content);

  // A child of the screen itself and in no layout, so it can float over the list; placeAddButton
  // sets its position on each resize.
  add_ = new AppButton(l.pick(u"إضافة حقل", u"Add field"), AppButtonVariant::primary, AppButtonSize::lg, this);
  markFloatingButton(add_);
  add_->setObjectName(QStringLiteral("followUpSettingsAddField"));
  add_->setButtonIcon(MaterialIcons::add);
  add_->setOnPressed([this] { openAddEditor(); });
  add_->raise();

  if (cubit_) {
    // Listening comes first, then the current state is drawn, then loading starts, so no state
    // from the load is missed and the stack never waits for it to show a page.
    cubit_->listen(this, [this](const FollowUpFieldSettingsState& state) { render(state); });
    render(cubit_->state());
    cubit_->load();
  } else {
    // A failure with no fields selects the error page.
    render(FollowUpFieldSettingsState{.status = FollowUpFieldSettingsStatus::failure});
  }
}

DailyFollowUpSettingsScreen::~DailyFollowUpSettingsScreen() {
  // The holder is closed explicitly before the members are destroyed; the unique_ptr then frees
  // it.
  if (cubit_) cubit_->close();
}

int DailyFollowUpSettingsScreen::bodyIndex() const { return body_->currentIndex(); }

// Maps the status to a page and passes the fields to the model whatever the status. For example, a
// first load shows 0, a failure without fields shows 1, and a retry from there goes back to 0
// until the state is ready and 2 shows.
void DailyFollowUpSettingsScreen::render(const FollowUpFieldSettingsState& state) {
  switch (state.status) {
    case FollowUpFieldSettingsStatus::initial:
    case FollowUpFieldSettingsStatus::loading:
      // A reload keeps the list in place.
      if (body_->currentIndex() != 2) body_->setCurrentIndex(0);
      break;
    case FollowUpFieldSettingsStatus::failure:
      // Fields that are already known stay visible after a failure: with three fields the list
      // remains, with none the error page takes over.
      body_->setCurrentIndex(state.fields.empty() ? 1 : 2);
      break;
    case FollowUpFieldSettingsStatus::ready:
      body_->setCurrentIndex(2);
      break;
  }
  model_->setFields(state.fields);
}

void DailyFollowUpSettingsScreen::reportWriteFailure(bool ok) {
  if (ok) return;
  AppSnackBar::showError(this, AppLocalizations::of(this).pick(u"تعذر حفظ التغييرات", u"Couldn't save changes"));
}

// popup() returns at once, so the actions run after this method has ended. They therefore capture
// the field by value; the reference could be gone by then. The menu deletes itself on closing.
void DailyFollowUpSettingsScreen::openMenu(const FollowUpFieldConfig& field, const QPoint& at) {
  const AppLocalizations& l = AppLocalizations::of(this);
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("followUpFieldMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addAction(l.pick(u"تعديل", u"Edit"), this, [this, field] { openEditEditor(field); });
  menu->addAction(l.pick(u"أرشفة", u"Archive"), this, [this, field] { askArchive(field); });
  menu->popup(at);
}

void DailyFollowUpSettingsScreen::openAddEditor() {
  if (!deps_.openEditor) return;
  // The sheet may be answered after the screen is destroyed. The QPointer turns null in that case,
  // and it is tested before any member is reached.
  QPointer<DailyFollowUpSettingsScreen> self(this);
  whenFinished(deps_.openEditor(this, std::nullopt), [self](const QFuture<std::optional<FollowUpFieldEditorResult>>& done) {
    const std::optional<FollowUpFieldEditorResult> r = editorAnswer(done);
    if (!self || !self->cubit_ || !r) return;
    self->reportWriteFailure(self->cubit_->addCustomField(r->name, r->options, r->valueType));
  });
}

void DailyFollowUpSettingsScreen::openEditEditor(const FollowUpFieldConfig& field) {
  // Built-in fields are turned away before a sheet opens; only custom ones can be edited.
  if (!deps_.openEditor || field.isBuiltIn) return;
  QPointer<DailyFollowUpSettingsScreen> self(this);
  // Only the id is kept for the answer, since the referenced field may not live that long.
  const QString id = field.id;
  whenFinished(deps_.openEditor(this, field), [self, id](const QFuture<std::optional<FollowUpFieldEditorResult>>& done) {
    const std::optional<FollowUpFieldEditorResult> r = editorAnswer(done);
    if (!self || !self->cubit_ || !r) return;
    // An edit passes on the name and options only; the value type from the sheet is used just when
    // adding.
    self->reportWriteFailure(self->cubit_->updateCustomField(id, r->name, r->options));
  });
}

void DailyFollowUpSettingsScreen::askArchive(const FollowUpFieldConfig& field) {
  if (!deps_.confirmArchive || field.isBuiltIn) return;
  QPointer<DailyFollowUpSettingsScreen> self(this);
  const QString id = field.id;
  whenFinished(deps_.confirmArchive(this), [self, id](const QFuture<bool>& done) {
    // The order matters: the screen must exist before cubit_ is read, and the future must have
    // succeeded with a result before result() is called. Anything but a clear yes leaves the field
    // as it is.
    if (!self || !self->cubit_ || futureError(done) || done.resultCount() == 0 || !done.result()) return;
    self->reportWriteFailure(self->cubit_->archiveCustomField(id));
  });
}

void DailyFollowUpSettingsScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The colour is looked up on each paint, so a repaint after a theme change picks up the new
  // background.
  p.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

void DailyFollowUpSettingsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeAddButton();
}

// Computes the left-to-right place, 24 pixels from the right and bottom edges, then lets
// visualRect mirror it. In a 400 x 800 screen a 120 x 48 button lands at x 256, y 728; right to
// left it moves to x 24 with the same y.
void DailyFollowUpSettingsScreen::placeAddButton() {
  const QSize size = add_->sizeHint();
  const QRect ltr(width() - 24 - size.width(), height() - 24 - size.height(), size.width(), size.height());
  add_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), ltr));
  add_->raise();
}

}  // namespace quorvi
