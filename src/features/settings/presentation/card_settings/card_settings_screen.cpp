/*
 * Runs the student card settings page: it loads the stored settings, shows them in three tabs
 * beside or below a live card preview, and saves or discards the edits. Text lives in seven input
 * fields that the screen owns; the other choices live in settings_, and withTexts joins the two
 * whenever settings are stored or shown. An edit from a tab or from settled typing goes through
 * update, which marks the page dirty, derives a new card context and refreshes the views. A logo
 * change loads a whole new context instead. Once closed_ is set, late callbacks and further back
 * requests do nothing.
 */
#include "features/settings/presentation/card_settings/card_settings_screen.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/motion/circular_spinner.h"
#include "core/widgets/motion/reduce_motion.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/settings/presentation/card_settings/card_settings_text.h"
#include "features/settings/presentation/card_settings/card_settings_tabs.h"
#include "features/settings/presentation/settings_components/settings_page_bar.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Index 4 is the address and 6 the note, the two texts that may hold line breaks. The same
// numbering is used in load and withTexts, so a change of order must be made in all three places.
bool cardFieldIsMultiline(int index) { return index == 4 || index == 6; }

// Rethrowing is the only way to look inside an exception_ptr. A null pointer, or a thrown value
// not derived from std::exception, ends at the fixed text.
QString cardErrorText(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
  }
  return QStringLiteral("unknown error");
}

// The save bar's dot: its colour follows the saved state over 200 ms.
class CardSaveDot final : public QWidget {
public:
  explicit CardSaveDot(QWidget* parent) : QWidget(parent), fade(new QVariantAnimation(this)) {
    setFixedSize(8, 8);
    fade->setDuration(CardSettingsScreen::kSaveBarMs);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      colour = v.value<QColor>();
      update();
    });
  }
  // The first colour is set without a fade, since an invalid colour gives nothing to fade from.
  // The same jump applies under reduced motion or while the dot is hidden.
  void setColour(QColor c) {
    if (!colour.isValid() || ReduceMotion::enabled() || !isVisible()) {
      fade->stop();
      colour = c;
      update();
      return;
    }
    // A running fade is compared by where it is heading, a resting dot by what it shows. Repeated
    // calls with the same colour, one per refresh, therefore don't restart the fade.
    if (fade->state() == QAbstractAnimation::Running ? fade->endValue().value<QColor>() == c : colour == c) return;
    fade->stop();
    // Starting from the colour shown now, even halfway through a stopped fade, avoids a visible
    // jump when the state flips back.
    fade->setStartValue(colour);
    fade->setEndValue(c);
    fade->start();
  }
  QColor colour;
  QVariantAnimation* fade;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(rect());
  }
};

}  // namespace

// Sets only the close callback; the constructor fills in the rest. The screen calls it with true
// after a save and with nullopt when it is left without one.
CardSettingsScreen::Dependencies CardSettingsScreen::Dependencies::defaults(
    std::function<void(std::optional<bool>)> close) {
  Dependencies d;
  d.close = std::move(close);
  return d;
}

CardSettingsScreen::CardSettingsScreen(Dependencies deps, QWidget* parent) : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("CardSettingsScreen"));
  // A delay scheduler or image picker passed in by the caller is kept; only an empty one is
  // replaced.
  if (!deps_.delay) deps_.delay = qtDelayScheduler();
  if (!deps_.imagePicker) deps_.imagePicker = std::make_shared<DesktopImagePicker>();
  deps_.fillDefaults();
  if (!deps_.confirmLeave) {
    deps_.confirmLeave = [](QWidget* context, const QString& title, const QString& message, const QString& keep,
                            const QString& leave) {
      return ConfirmationDialog::show(context, title, message, keep, leave, true);
    };
  }

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  bar_ = new SettingsPageBar(l10n.pick(u"إعدادات بطاقة الطالب", u"Student Card Settings"), [this] { requestBack(); },
                             this);
  root->addWidget(bar_);
  body_ = new QStackedWidget(this);
  root->addWidget(body_, 1);

  // The fields are made once, hidden, and before load, whose continuation writes into them.
  // Rebuilding the page moves these same widgets, so text, cursor and undo history need not be
  // copied over.
  for (int i = 0; i < 7; ++i) {
    QWidget* f = nullptr;
    if (cardFieldIsMultiline(i)) {
      auto* edit = new QPlainTextEdit(this);
      edit->setFixedHeight(64);
      // By default a plain text edit inserts a tab character; this lets Tab move on to the next
      // control, as it does in the single-line fields.
      edit->setTabChangesFocus(true);
      connect(edit, &QPlainTextEdit::textChanged, this, [this] { onTextChanged(); });
      f = edit;
    } else {
      auto* edit = new QLineEdit(this);
      connect(edit, &QLineEdit::textChanged, this, [this] { onTextChanged(); });
      f = edit;
    }
    f->setObjectName(QStringLiteral("CardSettingsField%1").arg(i));
    f->hide();
    fields_[std::size_t(i)] = f;
  }
  load();
}

// The typing timer holds a raw this and a weak pointer to alive_. Clearing the flag and cancelling
// the timer keeps a late call from reaching a destroyed screen.
CardSettingsScreen::~CardSettingsScreen() {
  *alive_ = false;
  textDebounce_.cancel();
}

QString CardSettingsScreen::t(QStringView arabic, QStringView english) const {
  return CardSettingsText::t(this, arabic, english);
}

QString CardSettingsScreen::fieldText(int index) const {
  QWidget* f = fields_[std::size_t(index)];
  if (auto* line = qobject_cast<QLineEdit*>(f)) return line->text();
  // The constructor makes only these two kinds of editor, so a field that is not a QLineEdit must
  // be a QPlainTextEdit. A third kind would need its own branch here and in setFieldText.
  return static_cast<QPlainTextEdit*>(f)->toPlainText();
}

void CardSettingsScreen::setFieldText(int index, const QString& text) {
  QWidget* f = fields_[std::size_t(index)];
  if (auto* line = qobject_cast<QLineEdit*>(f)) line->setText(text);
  else static_cast<QPlainTextEdit*>(f)->setPlainText(text);
}

void CardSettingsScreen::reload() { load(); }

// Shows a spinner, reads settings and teacher directly, then waits for the card context. Failures
// in either stage end in showError, whose retry button comes back here through reload.
void CardSettingsScreen::load() {
  while (body_->count() > 0) {
    QWidget* old = body_->widget(0);
    body_->removeWidget(old);
    // Taking a widget out of the stack does not delete it. Deletion waits for the event loop
    // because a retry is started from inside the error view that is being removed.
    old->deleteLater();
  }
  error_ = nullptr;
  auto* loading = new QWidget(body_);
  auto* centre = new QVBoxLayout(loading);
  centre->addWidget(new CircularSpinner(32, 3, loading), 0, Qt::AlignCenter);
  body_->addWidget(loading);

  CardSettings loaded;
  std::optional<TeacherData> teacher;
  QFuture<StudentCardContext> pending;
  try {
    loaded = deps_.loadSettings();
    teacher = deps_.loadTeacher();
    StudentCardContextArgs args;
    args.settings = loaded;
    args.teacher = teacher;
    // The teacher row was read just above and is passed along, so the context loader is told not
    // to load it again.
    args.loadTeacher = false;
    pending = deps_.loadContext(std::move(args));
  } catch (...) {
    showError(cardErrorText(std::current_exception()));
    return;
  }
  QPointer<CardSettingsScreen> self(this);
  // Passing this as context runs the continuation in the screen's thread. Taking the future rather
  // than its value lets a failed load get here, where result() rethrows it into the catch below.
  pending.then(this, [self, loaded, teacher](QFuture<StudentCardContext> done) {
    if (!self || self->closed_) return;
    std::optional<StudentCardContext> context;
    try {
      context.emplace(done.result());
    } catch (...) {
      self->showError(cardErrorText(std::current_exception()));
      return;
    }
    // Filling the fields fires their textChanged signals. With this flag up onTextChanged ignores
    // them; otherwise the page would open with unsaved changes.
    self->populating_ = true;
    // A stored value wins even when it is empty: a subject saved as "" stays blank, while one
    // never stored shows the teacher's specialization, or nothing if there is no teacher.
    const auto stored = [](const std::optional<QString>& value, const std::optional<QString>& profile) {
      return value ? *value : profile.value_or(QString());
    };
    // The brand comes from the context's content factory rather than from the loaded settings, so
    // the field starts with the name the factory reports.
    self->setFieldText(0, context->contentFactory.brandName());
    self->setFieldText(1, stored(loaded.subject, teacher ? teacher->specialization : std::nullopt));
    self->setFieldText(2, stored(loaded.teacherPhone, teacher ? teacher->phone : std::nullopt));
    self->setFieldText(3, loaded.secondaryPhone.value_or(QString()));
    self->setFieldText(4, stored(loaded.address, teacher ? teacher->address : std::nullopt));
    self->setFieldText(5, loaded.contactLink.value_or(QString()));
    // The default note follows the card's language setting, not the language of the app. Once any
    // edit is made, withTexts copies the shown note into the settings like typed text.
    const QString defaultNote = loaded.language == u"en"
                                    ? QStringLiteral("This card belongs to the student\nPlease do not lend it to others")
                                    : QStringLiteral("هذا الكارت خاص بالطالب\nيرجى عدم إعارته للآخرين");
    self->setFieldText(6, loaded.note.value_or(defaultNote));
    self->populating_ = false;
    self->teacherRow_ = teacher;
    // The settings and context must be in place before rebuildBody, which builds the tabs from
    // settings_ and ends in refreshViews, a no-op without a context.
    self->settings_ = loaded;
    self->cardContext_ = std::move(context);
    self->rebuildBody();
  });
}

void CardSettingsScreen::showError(const QString& error) {
  qWarning().noquote() << "Card settings load failed:" << error;
  while (body_->count() > 0) {
    QWidget* old = body_->widget(0);
    body_->removeWidget(old);
    old->deleteLater();
  }
  AppErrorState::Options options;
  QPointer<CardSettingsScreen> self(this);
  options.onRetry = [self] {
    if (self) self->reload();
  };
  error_ = new AppErrorState(error, options, body_);
  error_->setObjectName(QStringLiteral("CardSettingsError"));
  body_->addWidget(error_);
  body_->setCurrentWidget(error_);
}

// Takes its argument by value, so callers may pass settings_ itself. A cleared field becomes a
// set, empty string rather than an unset value, which is what lets it win over the teacher's
// profile in load.
CardSettings CardSettingsScreen::withTexts(CardSettings s) const {
  s.brandName = fieldText(0).trimmed();
  s.subject = fieldText(1).trimmed();
  s.teacherPhone = fieldText(2).trimmed();
  s.secondaryPhone = fieldText(3).trimmed();
  s.address = fieldText(4).trimmed();
  s.contactLink = fieldText(5).trimmed();
  s.note = fieldText(6).trimmed();
  return s;
}

// Each keystroke cancels the previous timer, so the card is redrawn once typing pauses. Keys at 0,
// 100 and 200 ms with a 220 ms delay lead to one update, at about 420 ms.
void CardSettingsScreen::onTextChanged() {
  if (populating_) return;
  textDebounce_.cancel();
  // Marks text that settings_ and dirty_ don't know about yet; settleTyping relies on it to apply
  // such text early.
  textPending_ = true;
  std::weak_ptr<bool> alive = alive_;
  textDebounce_ = deps_.delay(std::chrono::milliseconds(kTextDelayMs), [this, alive] {
    if (auto a = alive.lock(); a && *a) {
      textPending_ = false;
      update(settings_);
    }
  });
}

// Applies waiting text at once instead of after the delay. Both ways of leaving call it before
// they look at dirty_, or the last keys could be dropped without a question.
void CardSettingsScreen::settleTyping() {
  if (!textPending_ || closed_) return;
  textDebounce_.cancel();
  textPending_ = false;
  update(settings_);
}

// Any call marks the page dirty, with no comparison against the stored settings: typing a letter
// and deleting it again still counts as an edit.
void CardSettingsScreen::update(const CardSettings& settings) {
  if (closed_) return;
  const CardSettings next = withTexts(settings);
  settings_ = next;
  dirty_ = true;
  // The existing context is given the new settings, so ordinary edits don't need another
  // asynchronous load.
  if (cardContext_) cardContext_.emplace(cardContext_->withSettings(next));
  refreshViews();
}

void CardSettingsScreen::pickLogo() {
  try {
    const std::optional<QString> picked = deps_.imagePicker->pickImage(this, 92, 1024);
    // No choice leaves everything as it was. closed_ is tested only now because the page may have
    // been closed while the picker was open.
    if (!picked || closed_) return;
    // The settings point to the path returned by persistLogo, not to the file that was picked.
    const QString copy = deps_.persistLogo(*picked);
    CardSettings next = settings_;
    next.logoPath = copy;
    reloadImages(next);
  } catch (...) {
    qDebug().noquote() << "Card logo pick failed: " + cardErrorText(std::current_exception());
  }
}

void CardSettingsScreen::removeLogo() {
  CardSettings next = settings_;
  next.logoPath.reset();
  reloadImages(next);
}

// Builds a context for the new logo and adopts it only when the load succeeds. Until then, and
// after a failure, the page keeps its former settings, context and dirty state.
void CardSettingsScreen::reloadImages(const CardSettings& settings) {
  StudentCardContextArgs args;
  args.settings = withTexts(settings);
  args.teacher = teacherRow_;
  args.loadTeacher = false;
  QFuture<StudentCardContext> pending;
  try {
    pending = deps_.loadContext(std::move(args));
  } catch (...) {
    qDebug().noquote() << "Card logo pick failed: " + cardErrorText(std::current_exception());
    return;
  }
  QPointer<CardSettingsScreen> self(this);
  pending.then(this, [self](QFuture<StudentCardContext> done) {
    if (!self || self->closed_) return;
    try {
      StudentCardContext context = done.result();
      // The settings are taken from the finished context, so the tabs and the preview describe the
      // same card.
      self->settings_ = context.settings;
      self->cardContext_.emplace(std::move(context));
      self->dirty_ = true;
      self->refreshViews();
    } catch (...) {
      qDebug().noquote() << "Card logo pick failed: " + cardErrorText(std::current_exception());
    }
  });
}

void CardSettingsScreen::save() {
  // Ignores a second call during a save, and any call before the first context has loaded.
  if (saving_ || !cardContext_) return;
  saving_ = true;
  refreshSaveBar();
  // The waiting timer can be dropped because withTexts reads the fields directly below: text typed
  // a moment ago is saved as well.
  textDebounce_.cancel();
  textPending_ = false;
  const CardSettings toSave = withTexts(settings_);
  std::exception_ptr failure;
  try {
    deps_.saveSettings(toSave);
  } catch (...) {
    failure = std::current_exception();
  }
  if (closed_) return;
  saving_ = false;
  if (!failure) {
    settings_ = toSave;
    dirty_ = false;
    // Set before the close callback, so that a back request or allowPop arriving during the close
    // finds the page finished and asks nothing.
    closed_ = true;
    refreshSaveBar();
    if (deps_.close) deps_.close(true);
    return;
  }
  qDebug().noquote() << "Card settings save failed: " + cardErrorText(failure);
  // dirty_ was left true, so the button becomes usable again and the same edits can be retried.
  refreshSaveBar();
  AppSnackBar::showError(this, t(u"حصلت مشكلة وإحنا بنحفظ إعدادات البطاقة. جرّب تاني.",
                                 u"Could not save the card settings. Try again."));
}

// A clean page closes at once; a dirty one asks first and closes from the dialog's answer. asking_
// keeps a second Escape or back press from opening another dialog.
void CardSettingsScreen::requestBack() {
  if (closed_ || asking_) return;
  // Keys typed within the last 220 ms are an edit too: leaving asks about them.
  settleTyping();
  if (!dirty_) {
    closed_ = true;
    textDebounce_.cancel();
    if (deps_.close) deps_.close(std::nullopt);
    return;
  }
  asking_ = true;
  QPointer<CardSettingsScreen> self(this);
  deps_.confirmLeave(this, t(u"تسيب التعديلات؟", u"Discard your changes?"),
                     t(u"التعديلات اللي عملتها على البطاقة لسه متحفظتش.", u"Your card changes haven't been saved yet."),
                     t(u"كمّل التعديل", u"Keep editing"), t(u"اخرج من غير حفظ", u"Leave without saving"))
      .then(this, [self](bool leave) {
        if (!self) return;
        // Reset for either answer, so that after choosing to keep editing the next back press can
        // ask again.
        self->asking_ = false;
        if (!leave || self->closed_) return;
        self->dirty_ = false;
        self->closed_ = true;
        self->textDebounce_.cancel();
        if (self->deps_.close) self->deps_.close(std::nullopt);
      });
}

// True means the caller may remove the page now, and the close callback is not called. With
// unsaved edits it returns false and opens the question; if the user leaves, the page closes
// through that callback later.
bool CardSettingsScreen::allowPop() {
  if (!closed_) settleTyping();
  if (closed_ || !dirty_) {
    closed_ = true;
    textDebounce_.cancel();
    return true;
  }
  requestBack();
  return false;
}

void CardSettingsScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    requestBack();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// The side is remembered in the screen, not just in the preview, so a rebuilt preview shows the
// same side of the card.
void CardSettingsScreen::setShowBack(bool back) {
  showBack_ = back;
  if (preview_ && cardContext_) preview_->setState(*cardContext_, showBack_);
}

void CardSettingsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Rebuilds only when the width crosses kWideBreakpoint, not on each resize step. Before the
  // context is there, no page exists to rebuild.
  if (cardContext_ && (width() >= kWideBreakpoint) != wide_) rebuildBody();
}

void CardSettingsScreen::rebuildBody() {
  // The fields outlive the views that show them.
  for (QWidget* f : fields_) {
    f->hide();
    // Deleting a page also deletes its children, so the fields return to the screen before the old
    // page is dropped.
    f->setParent(this);
  }
  // Read before the new bar replaces the old, so crossing the breakpoint keeps the open tab. The
  // first build starts at tab 0.
  const int tab = tabBar_ ? tabBar_->currentIndex() : 0;
  while (body_->count() > 0) {
    QWidget* old = body_->widget(0);
    body_->removeWidget(old);
    old->deleteLater();
  }
  error_ = nullptr;
  wide_ = width() >= kWideBreakpoint;

  content_ = new QWidget(body_);
  content_->setObjectName(QStringLiteral("CardSettingsContent"));
  auto* outer = new QHBoxLayout(content_);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* column = new QWidget(content_);
  auto* columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(0, 0, 0, 0);
  columnLayout->setSpacing(0);

  const auto setSide = [this](bool back) { setShowBack(back); };
  // Created without a parent; the band adopts it in the narrow layout and the scroll pane's holder
  // in the wide one.
  preview_ = new CardSettingsPreview(!wide_, setSide);
  if (!wide_) {
    auto* band = new QWidget(column);
    band->setObjectName(QStringLiteral("CardSettingsPreviewBand"));
    band->setAttribute(Qt::WA_StyledBackground, true);
    ThemeApplier::restyleOnApply(band, [band] {
      const AppColorScheme& scheme = AppTheme::current().scheme;
      band->setStyleSheet(QStringLiteral("#CardSettingsPreviewBand { background: %1; border-bottom: 1px solid %2; }")
                              .arg(QuorviSurfaces::field(scheme).name(), scheme.outlineVariant.name()));
    });
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    preview_->setParent(band);
    bandLayout->addWidget(preview_);
    columnLayout->addWidget(band);
  }

  QuorviSegmentedTabBar::Options tabOptions;
  tabOptions.icons = {QuorviGlyph::idCard, QuorviGlyph::checklist, QuorviGlyph::student};
  tabBar_ = new QuorviSegmentedTabBar({t(u"التصميم", u"Design"), t(u"المحتوى", u"Content"), t(u"بياناتك", u"Details")},
                                      tabOptions, column);
  tabBar_->setObjectName(QStringLiteral("CardSettingsTabBar"));
  columnLayout->addWidget(tabBar_);
  tabViews_ = new QStackedWidget(column);
  // Tabs hand back a whole settings object. update lays the current field texts over it, so a
  // tab's older copy of the texts cannot undo what was typed.
  const CardSettingsUpdate onUpdate = [this](const CardSettings& s) { update(s); };
  designTab_ = new CardDesignTab(settings_, onUpdate, !wide_, tabViews_);
  contentTab_ = new CardContentTab(settings_, onUpdate, tabViews_);
  detailsTab_ = new CardDetailsTab(fields_, [this] { pickLogo(); }, [this] { removeLogo(); }, tabViews_);
  // The fields were hidden explicitly above, and such a child stays hidden when its parent is
  // shown, so they must be shown again here.
  for (QWidget* f : fields_) f->show();
  tabViews_->addWidget(designTab_);
  tabViews_->addWidget(contentTab_);
  tabViews_->addWidget(detailsTab_);
  tabBar_->setController(tabViews_);
  tabBar_->setCurrentIndex(tab);
  columnLayout->addWidget(tabViews_, 1);

  saveBar_ = new QWidget(column);
  saveBar_->setObjectName(QStringLiteral("CardSettingsSaveBar"));
  saveBar_->setAttribute(Qt::WA_StyledBackground, true);
  ThemeApplier::restyleOnApply(saveBar_, [saveBar = saveBar_] {
    const AppColorScheme& scheme = AppTheme::current().scheme;
    saveBar->setStyleSheet(QStringLiteral("#CardSettingsSaveBar { background: %1; }").arg(QuorviSurfaces::card(scheme).name()));
  });
  auto* barRow = new QHBoxLayout(saveBar_);
  barRow->setContentsMargins(16, 10, 16, 12);
  barRow->setSpacing(8);
  dot_ = new CardSaveDot(saveBar_);
  barRow->addWidget(dot_, 0, Qt::AlignVCenter);
  status_ = new QLabel(saveBar_);
  status_->setObjectName(QStringLiteral("CardSettingsStatus"));
  barRow->addWidget(status_, 1);
  saveButton_ = new QPushButton(AppLocalizations::of(this).pick(u"حفظ الإعدادات", u"Save Settings"), saveBar_);
  saveButton_->setObjectName(QStringLiteral("CardSettingsSaveButton"));
  saveButton_->setProperty("buttonStyle", QStringLiteral("filled"));
  connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
  saveSpinner_ = new CircularSpinner(18, 2, saveButton_);
  saveSpinner_->setObjectName(QStringLiteral("CardSettingsSaveSpinner"));
  saveSpinner_->hide();
  barRow->addWidget(saveButton_);
  raise_ = new QVariantAnimation(saveBar_);
  raise_->setDuration(kSaveBarMs);
  connect(raise_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { applyElevation(v.toDouble()); });
  // A negative level means the new bar has not been drawn yet. refreshSaveBar then sets the shadow
  // directly, so a dirty page rebuilt by a resize does not play the rise again.
  elevation_ = -1;
  columnLayout->addWidget(saveBar_);

  if (wide_) {
    column->setFixedWidth(560);
    outer->addWidget(column);
    auto* divider = new QWidget(content_);
    divider->setFixedWidth(1);
    divider->setAttribute(Qt::WA_StyledBackground, true);
    ThemeApplier::restyleOnApply(divider, [divider] {
      const AppColorScheme& scheme = AppTheme::current().scheme;
      divider->setStyleSheet(QStringLiteral("background: %1;").arg(scheme.outlineVariant.name()));
    });
    outer->addWidget(divider);
    auto* side = new QScrollArea(content_);
    side->setObjectName(QStringLiteral("CardSettingsPreviewPane"));
    side->setFrameShape(QFrame::NoFrame);
    side->setWidgetResizable(true);
    side->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ThemeApplier::restyleOnApply(side, [side] {
      const AppColorScheme& scheme = AppTheme::current().scheme;
      side->setStyleSheet(QStringLiteral("#CardSettingsPreviewPane, #CardSettingsPreviewPane > QWidget > QWidget { background: %1; }")
                              .arg(QuorviSurfaces::field(scheme).name()));
    });
    auto* holder = new QWidget;
    auto* holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(0, 0, 0, 0);
    preview_->setMaximumWidth(560);
    // The pane's width decides the preview's, never the preview's contents.
    preview_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    holderRow->addStretch(1);
    // The stretches 1 : 100 : 1 give the preview nearly all the width until its 560 maximum, then
    // centre it. A 510 wide holder gives it about 500; a 1000 wide one gives 560, with about 220
    // on either side.
    holderRow->addWidget(preview_, 100);
    holderRow->addStretch(1);
    side->setWidget(holder);
    outer->addWidget(side, 1);
  } else {
    outer->addWidget(column, 1);
  }
  body_->addWidget(content_);
  body_->setCurrentWidget(content_);
  refreshViews();
}

// Does nothing until rebuildBody has run. designTab_ stands for all the views here, since they are
// built together.
void CardSettingsScreen::refreshViews() {
  if (!cardContext_ || !designTab_) return;
  designTab_->setSettings(settings_);
  contentTab_->setSettings(settings_);
  detailsTab_->setLogo(cardContext_->logoImage);
  preview_->setState(*cardContext_, showBack_);
  refreshSaveBar();
}

QColor CardSettingsScreen::dotColour() const { return QColor::fromRgba(dirty_ ? kDirtyColour : kCleanColour); }

// During a fade this is the colour on screen, while dotColour is the one it is heading for.
// Without a dot the two are the same.
QColor CardSettingsScreen::shownDotColour() const {
  return dot_ ? static_cast<CardSaveDot*>(dot_)->colour : dotColour();
}

void CardSettingsScreen::refreshSaveBar() {
  if (!saveBar_) return;
  // dot_ is declared as a plain widget because CardSaveDot exists only in this file, hence the
  // cast.
  static_cast<CardSaveDot*>(dot_)->setColour(dotColour());
  status_->setText(dirty_ ? t(u"فيه تعديلات مش محفوظة", u"Unsaved changes") : t(u"كل حاجة محفوظة", u"All changes saved"));
  saveButton_->setEnabled(dirty_ && !saving_);
  const QString label = AppLocalizations::of(this).pick(u"حفظ الإعدادات", u"Save Settings");
  if (saving_) {
    // The spinner takes the label's place; the button keeps its width.
    saveButton_->setMinimumWidth(saveButton_->width());
    saveButton_->setText(QString());
    saveSpinner_->move((saveButton_->width() - saveSpinner_->width()) / 2,
                       (saveButton_->height() - saveSpinner_->height()) / 2);
    saveSpinner_->show();
    saveSpinner_->raise();
  } else {
    saveSpinner_->hide();
    saveButton_->setText(label);
    saveButton_->setMinimumWidth(0);
  }
  const double target = dirty_ ? 1.0 : 0.0;
  // The shadow jumps to its level on a new bar, under reduced motion or while hidden. Otherwise it
  // animates, and only if the target differs from where it is heading or resting.
  if (elevation_ < 0 || ReduceMotion::enabled() || !saveBar_->isVisible()) {
    raise_->stop();
    applyElevation(target);
  } else if (raise_->state() == QAbstractAnimation::Running ? raise_->endValue().toDouble() != target
                                                             : elevation_ != target) {
    raise_->stop();
    // Continues from the present level: a bar falling through 0.4 when a new edit arrives rises
    // from 0.4 to 1, not from 0.
    raise_->setStartValue(elevation_);
    raise_->setEndValue(target);
    raise_->start();
  }
}

// Level 0 is a flat bar and 1 a fully raised one. At 0 the effect is removed altogether, and the
// widget deletes it, so a resting bar is painted without an effect.
void CardSettingsScreen::applyElevation(double level) {
  elevation_ = level;
  if (level <= 0.0) {
    saveBar_->setGraphicsEffect(nullptr);
    return;
  }
  // Later animation steps reuse the effect already on the bar; a new one is made only when it
  // leaves level 0.
  auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(saveBar_->graphicsEffect());
  if (!shadow) {
    shadow = new QGraphicsDropShadowEffect(saveBar_);
    saveBar_->setGraphicsEffect(shadow);
  }
  // Elevation 8: the scheme's shadow at 0.2 alpha, cast upwards onto the tabs.
  QColor c = AppTheme::current().scheme.shadow;
  // Opacity, blur and offset all scale with the level. At 0.5 the shadow has alpha 0.1, blur
  // radius 8 and an offset of 1 pixel upwards.
  c.setAlphaF(0.2 * level);
  shadow->setColor(c);
  shadow->setBlurRadius(16 * level);
  shadow->setOffset(0, -2 * level);
}

}  // namespace quorvi
