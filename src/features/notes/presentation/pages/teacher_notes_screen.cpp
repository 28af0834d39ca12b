/*
 * Shows a teacher's notes as a page with a bar, one exchangeable body and an add button floating
 * above it. The cubit decides what is seen: each state it reports goes through render, which picks
 * the body, and setBody swaps it in. User actions travel the other way, from the list's signals,
 * the add button and the delete dialog to the cubit, and become visible when a new state comes
 * back. body_, kind_ and list_ describe the same widget and change together in setBody;
 * retranslate resets kind_ alone to force a rebuild.
 */
#include "features/notes/presentation/pages/teacher_notes_screen.h"

#include "core/widgets/buttons/floating_button.h"
#include "core/di/service_locator.h"
#include "core/router/route_navigation.h"
#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/notes/presentation/bloc/teacher_notes_cubit.h"
#include "features/notes/presentation/widgets/add_edit_note_bottom_sheet.h"
#include "features/notes/presentation/widgets/teacher_notes_list_view.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kNotesPenIcon{0xe3c9, MaterialIconStyle::filled};  // edit
constexpr int kNotesFabMargin = 24;

QString notesTitle(const AppLocalizations& l10n) { return l10n.pick(u"ملاحظاتي", u"My Notes"); }

}  // namespace

TeacherNotesScreen::Dependencies TeacherNotesScreen::Dependencies::defaults(std::function<void()> back) {
  Dependencies d;
  d.cubit = sl().create<TeacherNotesCubit>();
  d.back = std::move(back);
  return d;
}

// The cubit arrives as a unique_ptr and becomes a shared_ptr here, so that a note sheet can hold a
// weak reference to it while the screen keeps it alive.
TeacherNotesScreen::TeacherNotesScreen(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), cubit_(std::move(dependencies.cubit)), back_(std::move(dependencies.back)) {
  setObjectName(QStringLiteral("TeacherNotesScreen"));
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("TeacherNotesAppBar"));
  bar->setMinimumHeight(64);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(12, 8, 16, 8);
  barRow->setSpacing(8);
  // Without a back callback no button is built, and the title starts the row.
  if (back_) {
    auto* backButton = new AppBackButton([this] {
      if (back_) back_();
    }, bar, 22);
    backButton->setObjectName(QStringLiteral("TeacherNotesBack"));
    setPageBackButton(backButton);
    barRow->addWidget(backButton);
  }
  title_ = new StyledText(notesTitle(l10n), themetext::font(&AppTextTheme::titleLarge, std::nullopt, 700),
                          themetext::color(&AppColorScheme::onSurface), bar);
  title_->setObjectName(QStringLiteral("TeacherNotesTitle"));
  barRow->addWidget(title_, 1);
  column->addWidget(bar);

  bodyHost_ = new QWidget(this);
  auto* hostLayout = new QVBoxLayout(bodyHost_);
  hostLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(bodyHost_, 1);

  // The button is a child of the screen but sits in no layout: placeAddButton has to set its
  // geometry, and raise has to keep it above the body.
  add_ = new AppButton(l10n.pick(u"إضافة ملاحظة", u"Add Note"), AppButtonVariant::primary, AppButtonSize::lg, this);
  markFloatingButton(add_);
  add_->setObjectName(QStringLiteral("TeacherNotesAdd"));
  add_->setButtonIcon(kNotesPenIcon);
  add_->setOnPressed([this] { openSheet(std::nullopt); });
  auto* shadow = new QGraphicsDropShadowEffect(add_);
  shadow->setBlurRadius(18);
  shadow->setOffset(0, 4);
  shadow->setColor(AppColorScheme::withOpacity(Qt::black, 0.22));
  add_->setGraphicsEffect(shadow);
  add_->raise();

  // The listener is set first, then the present state is drawn, then loading starts, so a state
  // reported from within loadNotes finds both the listener and a first body in place.
  cubit_->listen(this, [this](const TeacherNotesState& state) { render(state); });
  render(cubit_->state());
  cubit_->loadNotes();
}

TeacherNotesScreen::~TeacherNotesScreen() {
  // Any sheet still open holds only a weak reference.
  cubit_->close();
}

void TeacherNotesScreen::setBody(QWidget* body, BodyKind kind) {
  // The old body may be the sender of the signal that led here, for instance a list whose pin
  // request brings a new state at once, so it is deleted later and not on the spot. Hiding it
  // takes it out of sight and out of the layout's space until then.
  if (body_) {
    body_->hide();
    body_->deleteLater();
  }
  // The cast is unchecked, so BodyKind::list may be passed only with a TeacherNotesListView. With
  // another kind list_ becomes null and does not point to a list about to be deleted.
  list_ = kind == BodyKind::list ? static_cast<TeacherNotesListView*>(body) : nullptr;
  body_ = body;
  kind_ = kind;
  if (body_) {
    bodyHost_->layout()->addWidget(body_);
    body_->show();
  }
  add_->raise();
}

void TeacherNotesScreen::render(const TeacherNotesState& state) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  if (std::holds_alternative<TeacherNotesInitial>(state)) {
    if (kind_ != BodyKind::none) setBody(nullptr, BodyKind::none);
  } else if (std::holds_alternative<TeacherNotesLoading>(state)) {
    // A loading indicator already on show is kept, so a repeated loading state does not restart
    // it.
    if (kind_ != BodyKind::loading) setBody(new AppLoadingIndicator(bodyHost_), BodyKind::loading);
  } else if (const auto* error = std::get_if<TeacherNotesError>(&state)) {
    // Built anew for each error, since the message may differ from the one on show.
    auto* view = new AppErrorState(error->message, bodyHost_);
    view->setObjectName(QStringLiteral("TeacherNotesError"));
    setBody(view, BodyKind::error);
  } else if (const auto* loaded = std::get_if<TeacherNotesLoaded>(&state)) {
    // The return below matters: setBody has just made list_ null, and the setNotes call at the end
    // would go through it.
    if (loaded->notes.empty()) {
      auto* empty = new AppEmptyState(EmptyIllustrationType::notes,
                                      l10n.pick(u"لا توجد ملاحظات. أضف ملاحظتك الأولى الآن!",
                                                u"No notes found. Add your first note now!"),
                                      bodyHost_);
      empty->setObjectName(QStringLiteral("TeacherNotesEmpty"));
      setBody(empty, BodyKind::empty);
      return;
    }
    // A list already on show is kept and just receives the new notes. Its signals are connected
    // once, when it is built, so a refresh does not connect them a second time.
    if (kind_ != BodyKind::list) {
      auto* list = new TeacherNotesListView(bodyHost_);
      connect(list, &TeacherNotesListView::openRequested, this, [this](const TeacherNote& note) { openSheet(note); });
      // The signal carries the note as the list knew it, and the opposite of its pin is requested:
      // a pinned note is sent with false.
      connect(list, &TeacherNotesListView::pinRequested, this,
              [this](const TeacherNote& note) { cubit_->togglePin(note.id, !note.isPinned); });
      connect(list, &TeacherNotesListView::deleteRequested, this,
              [this](const TeacherNote& note) { confirmDelete(note); });
      setBody(list, BodyKind::list);
    }
    list_->setNotes(loaded->notes);
  }
}

void TeacherNotesScreen::openSheet(const std::optional<TeacherNote>& note) {
  AddEditNoteBottomSheet::show(this, cubit_, note);
}

void TeacherNotesScreen::confirmDelete(const TeacherNote& note) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // The two buttons read in Arabic in both languages.
  QPointer<TeacherNotesScreen> self(this);
  // The answer comes after this method has returned, when the reference to the note may have
  // expired, so the id is copied. The QPointer turns null if the screen goes away in the meantime,
  // and a yes then deletes nothing.
  const QString id = note.id;
  ConfirmationDialog::show(this, l10n.pick(u"حذف الملاحظة", u"Delete Note"),
                           l10n.pick(u"هل أنت متأكد من حذف هذه الملاحظة؟", u"Are you sure you want to delete this note?"),
                           QStringLiteral("إلغاء"), QStringLiteral("حذف"), true)
      .then(this, [self, id](bool yes) {
        if (yes && self) self->cubit_->deleteNote(id);
      });
}

void TeacherNotesScreen::placeAddButton() {
  const QSize size = add_->sizeHint();
  const QRect host = bodyHost_->geometry();
  // QRect's right() and bottom() lie one pixel inside the true edge, hence the + 1. With a host
  // 400 wide at x = 0 and a button 150 wide, x is 399 + 1 - 24 - 150 = 226; in a right-to-left
  // layout it is 24.
  const int x = layoutDirection() == Qt::RightToLeft ? host.left() + kNotesFabMargin
                                                     : host.right() + 1 - kNotesFabMargin - size.width();
  add_->setGeometry(x, host.bottom() + 1 - kNotesFabMargin - size.height(), size.width(), size.height());
  add_->raise();
}

void TeacherNotesScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layout places the body first; the button follows its corner.
  layout()->activate();
  placeAddButton();
}

void TeacherNotesScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

void TeacherNotesScreen::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  title_->setText(notesTitle(l10n));
  add_->setLabel(l10n.pick(u"إضافة ملاحظة", u"Add Note"));
  // Makes render believe that nothing is shown, so it builds the loading view or the list again in
  // the new language. body_ still points to the old widget, which setBody then removes.
  kind_ = BodyKind::none;
  render(cubit_->state());
  // The new label may be wider or narrower, so the button's size and corner are worked out again.
  placeAddButton();
}

void TeacherNotesScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
  if (event->type() == QEvent::LayoutDirectionChange) placeAddButton();
}

}  // namespace quorvi
