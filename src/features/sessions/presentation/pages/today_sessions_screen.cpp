/*
 * Shows the lessons of today as cards and writes status changes back. The screen listens to the
 * shared holder of today and switches between skeleton, empty, error and list bodies; the list
 * turns lessons into cards, reuses them by lesson id and spreads the making of new ones over
 * several event loop turns. A status chosen on a card travels from the list to the screen, which
 * makes its bloc on first use and lets the list send the change and report the outcome. Callbacks
 * hold QPointers, because widgets may be gone when they run.
 */
#include "features/sessions/presentation/pages/today_sessions_screen.h"

#include "core/widgets/buttons/floating_button.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/dashboard/presentation/bloc/today/today_sessions_cubit.h"
#include "features/sessions/presentation/session_card_texts.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/presentation/widgets/attendance_sheet/student_attendance_bottom_sheet.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QHash>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

// Finds an entry of a loaded list by its id through an index of the list it
// was last built from. A list at another address or of another size
// rebuilds it; a hit is checked against the entry and a miss is confirmed by
// a scan, so the answer is always the scan's, whatever changed in between.
// A day of cards asks once per card, and the roster can hold tens of
// thousands of students.
template <class T>
class LoadedIdIndex {
public:
  // Returns a pointer into items, valid only as long as that vector is not changed, or null for an
  // unknown id. The usual call costs one hash lookup; a rebuild or a scan walks the whole list.
  const T* find(const std::vector<T>& items, const QString& id) {
    if (items.data() != data_ || items.size() != size_) rebuild(items);
    if (const auto at = positions_.constFind(id); at != positions_.cend()) {
      // The list may have been changed in place with the same address and size, so a stored
      // position is trusted only if it is in range and still holds this id.
      if (*at < items.size() && items[*at].id == id) return &items[*at];
      rebuild(items);
      if (const auto again = positions_.constFind(id); again != positions_.cend()) return &items[*again];
    }
    const auto found = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.id == id; });
    return found == items.end() ? nullptr : &*found;
  }

private:
  void rebuild(const std::vector<T>& items) {
    positions_.clear();
    positions_.reserve(qsizetype(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
      // The first of several entries with one id wins, which is also what the scan in find would
      // return.
      if (!positions_.contains(items[i].id)) positions_.insert(items[i].id, i);
    }
    data_ = items.data();
    size_ = items.size();
  }

  QHash<QString, std::size_t> positions_;
  const T* data_ = nullptr;
  std::size_t size_ = 0;
};

constexpr MaterialIcon kTodayIconRefresh{0xe5d5, MaterialIconStyle::rounded};
constexpr int kTodayPagePadding = 16;
constexpr int kTodayListGap = 12;

/// The round add button in the page corner.
class TodaySessionsAddButton final : public QAbstractButton {
public:
  explicit TodaySessionsAddButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(56, 56);
    setObjectName(QStringLiteral("add_session_today"));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppTheme& theme = AppTheme::current();
    p.setPen(Qt::NoPen);
    p.setBrush(theme.scheme.primaryContainer);
    p.drawRoundedRect(QRectF(rect()), 16, 16);
    // An inset of 16 on each side of the 56 pixel button leaves a 24 pixel square for the icon.
    MaterialIconPainter::paint(p, QRectF(rect()).adjusted(16, 16, -16, -16), MaterialIcons::add,
                               theme.scheme.onPrimaryContainer, layoutDirection());
  }
};

}  // namespace

// ---- skeleton and empty ----------------------------------------------------

TodaySessionsSkeleton::TodaySessionsSkeleton(QWidget* parent) : TodaySessionsSkeleton(TodaySessionsForm::page, parent) {}

// The section form gets a fixed height, as it stands for a single card; the page form takes
// whatever height its parent gives it.
TodaySessionsSkeleton::TodaySessionsSkeleton(TodaySessionsForm form, QWidget* parent) : QWidget(parent), form_(form) {
  setAccessibleName(QStringLiteral("today-sessions-skeleton"));
  if (form_ == TodaySessionsForm::section) setFixedHeight(kSectionCardHeight);
}

// The section form paints one outlined card, the page form up to four filled ones. Page cards
// start 124 apart (112 high plus a gap of 12), at y 16, 140, 264 and 388, and painting stops at
// the first one that would begin below the widget: a height of 300 shows three.
void TodaySessionsSkeleton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppTheme& theme = AppTheme::current();
  if (form_ == TodaySessionsForm::section) {
    // One empty card with a faint border.
    QColor border = theme.scheme.outlineVariant;
    border.setAlphaF(0.5);
    p.setPen(QPen(border, 1));
    p.setBrush(theme.scheme.surfaceContainerLow);
    // Half a pixel of inset puts the middle of the 1 pixel pen on pixel centres, so the border is
    // neither cut off at the edge nor blurred.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    return;
  }
  const QColor block = theme.scheme.surfaceContainerHigh;
  const QColor line = theme.scheme.surfaceContainerHighest;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  double y = kTodayPagePadding;
  const double w = width() - 2.0 * kTodayPagePadding;
  for (int i = 0; i < 4 && y < height(); ++i) {
    const QRectF card(kTodayPagePadding, y, w, 112);
    p.setPen(Qt::NoPen);
    p.setBrush(block);
    p.drawRoundedRect(card, 16, 16);
    p.setBrush(line);
    // The short block sits 20 from the leading edge. For a card 400 wide it covers 20 to 70 from
    // the left, or 330 to 380 in a right-to-left layout, where the first text line then covers 140
    // to 320.
    const double lead = rtl ? card.right() - 70 : card.left() + 20;
    p.drawRoundedRect(QRectF(lead, card.top() + 20, 50, 22), 6, 6);
    const double textX = rtl ? card.left() + card.width() * 0.35 : card.left() + 90;
    p.drawRoundedRect(QRectF(textX, card.top() + 20, card.width() * 0.45, 16), 6, 6);
    p.drawRoundedRect(QRectF(textX, card.top() + 48, card.width() * 0.25, 12), 6, 6);
    p.drawRoundedRect(QRectF(textX, card.top() + 72, card.width() * 0.35, 12), 6, 6);
    y += 112 + kTodayListGap;
  }
}

EmptyTodaySessions::EmptyTodaySessions(QWidget* parent) : EmptyTodaySessions(TodaySessionsForm::page, parent) {}

// form_ is set before the body runs, and titleText depends on that. The compact section form
// carries a title alone; the page form adds a message below it.
EmptyTodaySessions::EmptyTodaySessions(TodaySessionsForm form, QWidget* parent) : QWidget(parent), form_(form) {
  auto* column = new QVBoxLayout(this);
  AppEmptyState::Options options;
  if (form_ == TodaySessionsForm::section) {
    column->setContentsMargins(0, 0, 0, 0);
    options.compact = true;
  } else {
    options.message = AppLocalizations::of(this).text(session_card_texts::emptyMessage);
  }
  state_ = new AppEmptyState(EmptyIllustrationType::sessionsDone, titleText(), options, this);
  column->addWidget(state_);
}

QString EmptyTodaySessions::title() const { return state_->titleText()->text(); }

// Looks the title up afresh on each call, so the constructor and a language change get it the same
// way.
QString EmptyTodaySessions::titleText() const {
  return AppLocalizations::of(this).text(form_ == TodaySessionsForm::section ? session_card_texts::sectionEmptyTitle
                                                                            : session_card_texts::emptyTitle);
}

void EmptyTodaySessions::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) {
    state_->titleText()->setText(titleText());
  }
}

// ---- ResponsiveSessionList -------------------------------------------------

ResponsiveSessionList::ResponsiveSessionList(SessionCardEnvironment environment, StatusChanged onStatusChanged,
                                             SessionTransitionBuilder::Clock clock, QWidget* parent)
    : ResponsiveSessionList(Geometry{}, std::move(environment), std::move(onStatusChanged), std::move(clock), parent) {}

// Builds the fixed frame: the clock widget and below it the host that carries the cards, inside a
// scroll area if the geometry asks for one. No card or card layout exists yet; setSessions brings
// both.
ResponsiveSessionList::ResponsiveSessionList(Geometry geometry, SessionCardEnvironment environment,
                                             StatusChanged onStatusChanged, SessionTransitionBuilder::Clock clock,
                                             QWidget* parent)
    : QWidget(parent),
      geometry_(geometry),
      env_(std::move(environment)),
      onStatusChanged_(std::move(onStatusChanged)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (geometry_.scrolls) {
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent, because setWidget on the next line hands it to the scroll area, which
    // then owns it.
    host_ = new QWidget;
    scroll_->setWidget(host_);
  } else {
    host_ = new QWidget(this);
  }
  // The clock's rebuilds only hand the cards the new time: the cards live
  // on, so a tick repaints what changed and reads nothing again.
  transitions_ = new SessionTransitionBuilder(
      {}, [this](const QDateTime& now) { return rebuildAt(now); }, true,
      clock ? std::move(clock) : SessionTransitionBuilder::Clock([] { return QDateTime::currentDateTime(); }), this);
  // The builder is here for its timing alone. rebuildAt gives it no widget to show, so it takes no
  // height in the column.
  transitions_->setFixedHeight(0);
  column->addWidget(transitions_);
  if (scroll_) column->addWidget(scroll_);
  else column->addWidget(host_);
}

// Called by the transition builder with its current time. The null result means there is no new
// widget to put in place, since the existing cards are updated directly.
QWidget* ResponsiveSessionList::rebuildAt(const QDateTime& now) {
  for (SessionCardWidget* card : cards_) card->setNow(now);
  return nullptr;
}

// Searches the cards in the list only. A lesson still waiting in pending_ gives null, even if a
// hidden card for it is kept in spare_.
SessionCardWidget* ResponsiveSessionList::cardOf(const QString& sessionId) const {
  for (SessionCardWidget* card : cards_) {
    if (card->session().id == sessionId) return card;
  }
  return nullptr;
}

// The status callback keeps the lesson's id and looks the card up when it fires. It therefore
// passes on the lesson the card holds at that moment, not the one it was made with, and does
// nothing if that card has left the list.
SessionCardWidget* ResponsiveSessionList::makeCard(const Session& s, const QDateTime& now) {
  QPointer<ResponsiveSessionList> self(this);
  auto* card = new SessionCardWidget(
      s,
      [self, id = s.id](const QString& status) {
        if (!self) return;
        if (SessionCardWidget* c = self->cardOf(id); c && self->onStatusChanged_) {
          self->onStatusChanged_(c->session(), status);
        }
      },
      now, env_, host_);
  // Each card repaints on its own.
  card->setAttribute(Qt::WA_OpaquePaintEvent, false);
  return card;
}

// Replaces the shown lessons while keeping the cards whose lesson id stays. At most kCardsPerTurn
// new cards are made per turn; reused ones do not count. If that limit were 10, a first list of 25
// lessons would give 10 cards now, 10 in the next turn and 5 in the one after. The raised
// generation makes any buildMore still queued for the previous list return without doing anything.
void ResponsiveSessionList::setSessions(const std::vector<Session>& sessions) {
  const int generation = ++buildGeneration_;
  // Every card there is may serve the new list.
  std::vector<SessionCardWidget*> pool = std::move(cards_);
  pool.insert(pool.end(), spare_.begin(), spare_.end());
  // A moved-from vector has no guaranteed contents, so cards_ is emptied explicitly before it is
  // filled again.
  cards_.clear();
  spare_.clear();
  pending_.clear();
  // Removes the card it returns from the pool, so two lessons with the same id can never share one
  // card. What is left in the pool at the end belongs to no lesson of the new list.
  auto takeFromPool = [&pool](const QString& id) -> SessionCardWidget* {
    const auto it = std::find_if(pool.begin(), pool.end(), [&id](SessionCardWidget* c) { return c->session().id == id; });
    if (it == pool.end()) return nullptr;
    SessionCardWidget* card = *it;
    pool.erase(it);
    return card;
  };
  QList<SessionTimeWindow> windows;
  // New cards get the time of the builder's last refresh, so that they agree with the cards
  // already updated by it. Before the first refresh the system time stands in.
  const QDateTime now = transitions_->lastRefresh().isValid() ? transitions_->lastRefresh()
                                                               : QDateTime::currentDateTime();
  int made = 0;
  for (const Session& s : sessions) {
    windows.append(SessionTimeWindow::fromSession(s));
    SessionCardWidget* card = takeFromPool(s.id);
    // An equal lesson leaves its card untouched, which spares the update when a reload brings the
    // same data.
    if (card && !(card->session() == s)) card->setSession(s);
    // As soon as one lesson has to wait, the ones after it wait too, even those with a card at
    // hand. Otherwise a later lesson would be appended to cards_ ahead of an earlier one and the
    // order of the list would be lost.
    if (!pending_.empty() || (!card && made == kCardsPerTurn)) {
      // Past this turn's cards: the lesson waits for a later turn.
      pending_.push_back(s);
      if (card) {
        // The card is no longer part of the list but is kept, hidden, so that buildMore can bring
        // it back instead of making a new one.
        card->hide();
        spare_.push_back(card);
      }
      continue;
    }
    if (!card) {
      card = makeCard(s, now);
      ++made;
    } else if (card->isHidden()) {
      card->show();
    }
    cards_.push_back(card);
  }
  // These cards belong to lessons that are gone. Deleting a widget also takes it out of its parent
  // and its layout.
  for (SessionCardWidget* gone : pool) delete gone;
  // Forces relayout to start over: with the flag still set it would return early whenever the
  // width calls for the same arrangement, and the new cards would be in no layout.
  laidOut_ = false;
  relayout();
  // The windows cover the waiting lessons as well, so the clock need not be told again when their
  // cards arrive.
  transitions_->setWindows(windows);
  if (!pending_.empty()) {
    QPointer<ResponsiveSessionList> self(this);
    // A zero timer returns to the event loop first, so input and painting get their turn between
    // two batches of cards.
    QTimer::singleShot(0, this, [self, generation] {
      if (self) self->buildMore(generation);
    });
  }
}

// Makes the next batch of waiting lessons into cards, adds them to the layout and queues itself
// again until pending_ is empty. A call from an older setSessions is recognised by its generation
// and dropped, as pending_ then belongs to another list.
void ResponsiveSessionList::buildMore(int generation) {
  if (generation != buildGeneration_ || pending_.empty()) return;
  const QDateTime now = transitions_->lastRefresh().isValid() ? transitions_->lastRefresh()
                                                               : QDateTime::currentDateTime();
  int made = 0;
  std::size_t taken = 0;
  for (; taken < pending_.size(); ++taken) {
    const Session& s = pending_[taken];
    const auto spare = std::find_if(spare_.begin(), spare_.end(),
                                    [&s](SessionCardWidget* c) { return c->session().id == s.id; });
    SessionCardWidget* card = nullptr;
    if (spare != spare_.end()) {
      card = *spare;
      spare_.erase(spare);
      card->show();
    } else {
      // The limit is tested only when a new card is needed, so lessons with a spare card pass
      // freely. Breaking here leaves taken uncounted for this lesson, which stays first in line
      // for the next turn.
      if (made == kCardsPerTurn) break;
      card = makeCard(s, now);
      ++made;
    }
    cards_.push_back(card);
  }
  pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(taken));
  // Only this turn's cards join the layout: making it again for every turn
  // laid out all the earlier cards once more, the page's longest pause on a
  // day of hundreds of lessons.
  auto* flow = dynamic_cast<KitFlowLayout*>(host_->layout());
  auto* column = qobject_cast<QVBoxLayout*>(host_->layout());
  const bool grid = width() >= geometry_.wrapFromWidth;
  // Adding to the present layout works only if it exists and its kind still fits the width;
  // otherwise it is built again from all the cards.
  if (laidOut_ && grid == grid_ && (grid_ ? flow != nullptr : column != nullptr)) {
    // This turn's cards are the last taken entries of cards_: with 10 cards before and 10 added,
    // the loop runs from 10 to 19.
    for (std::size_t i = cards_.size() - taken; i < cards_.size(); ++i) {
      SessionCardWidget* card = cards_[i];
      if (grid_) {
        card->setFixedWidth(geometry_.cardWidth);
        flow->addWidget(card);
      } else {
        card->setMinimumWidth(0);
        card->setMaximumWidth(QWIDGETSIZE_MAX);
        // Before the closing stretch, where the column keeps it.
        if (geometry_.scrolls) column->insertWidget(column->count() - 1, card);
        else column->addWidget(card);
      }
    }
  } else {
    // Cleared so that relayout cannot return early with this turn's cards left out.
    laidOut_ = false;
    relayout();
  }
  if (!pending_.empty()) {
    QPointer<ResponsiveSessionList> self(this);
    QTimer::singleShot(0, this, [self, generation] {
      if (self) self->buildMore(generation);
    });
  }
}

// Sends the change to the bloc and acts on the state it is in afterwards. An error is shown in a
// snack bar and the card is not told of any write. Success or a loaded list counts as written; in
// any other state nothing happens here.
void ResponsiveSessionList::sendStatus(SessionsBloc& bloc, QWidget* context, const Session& session,
                                       const QString& status,
                                       const std::function<void(const QString&, std::any)>& push) {
  bloc.add(ChangeSessionStatus{session.id, status});
  // The bloc answers before `add` returns; its state tells how the write went.
  if (const auto* failed = std::get_if<SessionsError>(&bloc.state())) {
    AppSnackBar::showError(context, failed->message);
    return;
  }
  if (std::holds_alternative<SessionActionSuccess>(bloc.state()) ||
      std::holds_alternative<SessionsLoaded>(bloc.state())) {
    // Looked up only after the write, since the list may have changed meanwhile. If the card is
    // gone and the lesson was postponed, the makeup prompt is opened from here, as no card is left
    // to be told.
    if (SessionCardWidget* card = cardOf(session.id)) {
      card->statusWritten(status);
    } else if (status == SessionStatus::kPostponed) {
      SessionCardWidget::promptMakeupShortcut(context, session.id, push);
    }
  }
}

// Completes a card environment from the shared holders. Each entry is filled only where it is
// empty, so a caller can supply its own lookup or action and keep it. The lookups give nullopt
// when the holder is gone, its list is not loaded or the id is not in it.
SessionCardEnvironment ResponsiveSessionList::sharedHolderEnvironment(
    SessionCardEnvironment env, const std::shared_ptr<StudentsCubit>& students,
    const std::shared_ptr<GroupsCubit>& groups, std::function<void(const QString&, std::any)> push, QWidget* host,
    std::function<void()> onRecorded) {
  if (!env.student) {
    // The weak pointer lets the holder go even while cards still have this lookup. The index sits
    // behind a shared pointer because std::function copies its target: copies of the environment
    // then share one index instead of each building its own.
    env.student = [students = std::weak_ptr<StudentsCubit>(students),
                   index = std::make_shared<LoadedIdIndex<Student>>()](const QString& id) -> std::optional<Student> {
      auto s = students.lock();
      const StudentsLoaded* loaded = s ? loadedStudentsOf(s->state()) : nullptr;
      if (!loaded) return std::nullopt;
      if (const Student* found = index->find(loaded->students, id)) return *found;
      return std::nullopt;
    };
  }
  if (!env.group) {
    env.group = [groups = std::weak_ptr<GroupsCubit>(groups),
                 index = std::make_shared<LoadedIdIndex<StudentGroup>>()](const QString& id) -> std::optional<StudentGroup> {
      auto g = groups.lock();
      const GroupsLoaded* loaded = g ? loadedGroupsOf(g->state()) : nullptr;
      if (!loaded) return std::nullopt;
      if (const StudentGroup* found = index->find(loaded->groups, id)) return *found;
      return std::nullopt;
    };
  }
  if (!env.push) env.push = std::move(push);
  if (!env.recordPrivate) {
    // A private lesson is recorded in its own sheet; a save reloads the day.
    env.recordPrivate = [host = QPointer<QWidget>(host), onRecorded = std::move(onRecorded)](const Session& session,
                                                                                          const Student& student) {
      if (!host) return;
      // A sheet closed without an answer gives no value and counts as not saved, so onRecorded
      // runs only after a real save.
      StudentAttendanceBottomSheet::show(host, session, student, [host, onRecorded](std::optional<bool> saved) {
        if (host && saved.value_or(false) && onRecorded) onRecorded();
      });
    };
  }
  return env;
}

// Cards fetch names through their environment, so the listeners ignore the state they receive and
// just make the cards look again. This matters when students or groups finish loading after the
// cards were made. A null holder is skipped.
void ResponsiveSessionList::followLookups(const std::shared_ptr<StudentsCubit>& students,
                                          const std::shared_ptr<GroupsCubit>& groups) {
  QPointer<ResponsiveSessionList> self(this);
  if (students) {
    studentsSub_ = students->listen([self](const StudentsState&) {
      if (self) self->refreshLookups();
    });
  }
  if (groups) {
    groupsSub_ = groups->listen([self](const GroupsState&) {
      if (self) self->refreshLookups();
    });
  }
}

// Spare cards are included because buildMore shows them again as they are, without another lookup.
void ResponsiveSessionList::refreshLookups() {
  for (SessionCardWidget* card : cards_) card->refreshLookups();
  for (SessionCardWidget* card : spare_) card->refreshLookups();
}

void ResponsiveSessionList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

// Arranges the cards as a wrapping grid or as one column, depending on the width. It runs on every
// resize, so it returns at once while the kind stays the same. The limit itself belongs to the
// grid: with wrapFromWidth at 600, a width of 599 gives the column and 600 the grid.
void ResponsiveSessionList::relayout() {
  const bool grid = width() >= geometry_.wrapFromWidth;
  if (laidOut_ && grid == grid_) return;
  grid_ = grid;
  laidOut_ = true;
  // A widget can have only one layout, so the old one must go before the next is made. Deleting a
  // layout leaves its widgets alive, and on the first run there is none, which delete accepts.
  delete host_->layout();
  const QMargins& m = geometry_.margins;
  if (grid_) {
    auto* flow = new KitFlowLayout(geometry_.gridGap, geometry_.gridGap, host_);
    flow->setContentsMargins(m);
    // Cards of one width, each as tall as its lines at that width (a name
    // with its badges may take two).
    flow->setItemWidth(geometry_.cardWidth);
    for (SessionCardWidget* card : cards_) {
      card->setFixedWidth(geometry_.cardWidth);
      flow->addWidget(card);
    }
  } else {
    auto* column = new QVBoxLayout(host_);
    column->setContentsMargins(m);
    column->setSpacing(geometry_.listGap);
    for (SessionCardWidget* card : cards_) {
      // Undoes the fixed width a card may have from the grid, so it can fill the column.
      card->setMinimumWidth(0);
      card->setMaximumWidth(QWIDGETSIZE_MAX);
      column->addWidget(card);
    }
    // The stretch takes the spare height and keeps a few cards at the top of the scroll area.
    // buildMore relies on it being the last item and inserts before it.
    if (geometry_.scrolls) column->addStretch();
  }
}

// ---- TodaySessionsScreen ---------------------------------------------------

TodaySessionsScreen::TodaySessionsScreen(Dependencies deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppTheme& theme = AppTheme::current();

  // The holder is shared and may already have been loaded elsewhere, so loading is started only
  // from its initial state. The groups below follow the same rule.
  if (deps_.students && std::holds_alternative<StudentsInitial>(deps_.students->state())) {
    deps_.students->loadStudents();
  }
  if (deps_.groups && std::holds_alternative<GroupsInitial>(deps_.groups->state())) deps_.groups->loadGroups();

  QPointer<TodaySessionsScreen> self(this);
  // Built before the list, which passes it on to its cards. The last callback reloads today once a
  // private lesson has been recorded.
  const SessionCardEnvironment env =
      ResponsiveSessionList::sharedHolderEnvironment(deps_.card, deps_.students, deps_.groups, deps_.push, this, [self] {
        if (self && self->deps_.today) self->deps_.today->refresh();
      });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Top bar.
  auto* bar = new QWidget(this);
  bar->setFixedHeight(64);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(20, 8, 12, 8);
  auto* title = new QLabel(l10n.text(session_card_texts::todayTitle), bar);
  QFont tf = theme.textTheme.titleLarge.font();
  tf.setWeight(QFont::Bold);
  title->setFont(tf);
  barRow->addWidget(title, 1);
  spinner_ = new CircularSpinner(20, 2.5, bar);
  spinner_->setVisible(false);
  barRow->addWidget(spinner_);
  refresh_ = new AppIconButton(kTodayIconRefresh, 24, l10n.text(session_card_texts::refresh),
                               [self] {
                                 // A press is ignored while a refresh is running.
                                 if (!self || self->refreshShowsProgress()) return;
                                 if (self->deps_.today) self->deps_.today->refresh();
                               },
                               bar);
  barRow->addWidget(refresh_);
  column->addWidget(bar);

  // Body.
  auto* body = new QWidget(this);
  stack_ = new QStackedLayout(body);
  skeleton_ = new TodaySessionsSkeleton(body);
  empty_ = new EmptyTodaySessions(body);
  error_ = new QWidget(body);
  auto* errorColumn = new QVBoxLayout(error_);
  retry_ = new AppButton(l10n.text(session_card_texts::retry), AppButtonVariant::outlined, AppButtonSize::md, error_);
  retry_->setOnPressed([self] {
    if (self && self->deps_.today) self->deps_.today->refresh();
  });
  errorColumn->addStretch();
  errorColumn->addWidget(retry_, 0, Qt::AlignCenter);
  errorColumn->addStretch();
  list_ = new ResponsiveSessionList(
      env,
      [self](const Session& session, const QString& status) {
        if (self) self->changeStatus(session, status);
      },
      deps_.clock, body);
  stack_->addWidget(skeleton_);
  stack_->addWidget(empty_);
  stack_->addWidget(error_);
  stack_->addWidget(list_);
  column->addWidget(body, 1);

  // The button is in no layout: it floats over the body, placed by placeAddButton and raised again
  // whenever the body changes.
  add_ = new TodaySessionsAddButton(this);
  markFloatingButton(add_);
  add_->setToolTip(l10n.text(session_card_texts::addSession));
  add_->setAccessibleName(l10n.text(session_card_texts::addSession));
  connect(static_cast<QAbstractButton*>(add_), &QAbstractButton::clicked, this, [self] {
    if (self && self->deps_.push) self->deps_.push(QStringLiteral("/sessions/add"), {});
  });
  add_->raise();

  if (deps_.today) {
    // Subscribed before loadToday is called below, so a state emitted during that call is not
    // missed.
    todaySub_ = deps_.today->listen([self](const TodaySessionsState& s) {
      if (self) self->showState(s);
    });
  }
  list_->followLookups(deps_.students, deps_.groups);
  if (deps_.today) {
    // The shared holder may already have a list, so its present state is shown at once instead of
    // waiting for the next change.
    showState(deps_.today->state());
    deps_.today->loadToday();
  }
}

// The subscription goes first, so no state arrives while the screen is being taken down. The bloc
// exists only if a status was changed.
TodaySessionsScreen::~TodaySessionsScreen() {
  todaySub_.cancel();
  if (bloc_) bloc_->close();
}

bool TodaySessionsScreen::refreshShowsProgress() const {
  return deps_.today && deps_.today->state().isRefreshing;
}

QWidget* TodaySessionsScreen::currentBody() const { return stack_->currentWidget(); }

// A list takes precedence: if a state has both sessions and an error, the lessons stay on screen.
// With neither, the first load is still under way and the skeleton shows. The error body is for a
// failure without any list.
void TodaySessionsScreen::showState(const TodaySessionsState& state) {
  spinner_->setVisible(state.isRefreshing);
  refresh_->setVisible(!state.isRefreshing);
  if (!state.sessions && !state.error) {
    stack_->setCurrentWidget(skeleton_);
  } else if (state.sessions) {
    if (state.sessions->empty()) {
      stack_->setCurrentWidget(empty_);
    } else {
      // Filled before it becomes the current body, so the previous cards do not appear first.
      list_->setSessions(*state.sessions);
      stack_->setCurrentWidget(list_);
    }
  } else {
    stack_->setCurrentWidget(error_);
  }
  add_->raise();
}

// Makes the bloc on the first status change and keeps it for later ones. Precondition: makeBloc is
// set, as calling an empty std::function throws; changeStatus checks this first.
SessionsBloc& TodaySessionsScreen::ensureBloc() {
  if (!bloc_) bloc_ = deps_.makeBloc();
  return *bloc_;
}

void TodaySessionsScreen::changeStatus(const Session& session, const QString& status) {
  if (!deps_.makeBloc) return;
  list_->sendStatus(ensureBloc(), this, session, status, deps_.push);
}

void TodaySessionsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeAddButton();
}

// A change of layout direction moves the button to the other corner but need not resize the
// widget, so resizeEvent alone would not be enough.
void TodaySessionsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LayoutDirectionChange) placeAddButton();
}

// Puts the button 24 from the bottom and from the trailing edge. In a screen of 400 by 800 the 56
// pixel button goes to x 320, y 720, or to x 24 when the layout runs right to left.
void TodaySessionsScreen::placeAddButton() {
  const int margin = 24;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const int x = rtl ? margin : width() - margin - add_->width();
  add_->move(x, height() - margin - add_->height());
  add_->raise();
}

}  // namespace quorvi
