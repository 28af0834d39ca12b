/*
 * Builds the scrolling groups page on top of a shared groups state and updates it whenever that
 * state changes. The constructor lays out fixed slots once; after that refresh() maps the current
 * state to an error page, a loading mark, an empty view or the cards, swapping views inside the
 * slots. restyle() handles the texts and colours that do not depend on the groups, so a language
 * or palette change runs both. The page edits no group itself: it asks the cubit or the navigation
 * callbacks and waits for the next state change. Callbacks that can outlive the page hold a
 * QPointer and check it first.
 */
#include "features/groups/presentation/pages/groups_screen.h"

#include "core/router/route_segment.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/floating_add_button.h"
#include "core/widgets/cards/quorvi_ink_panel.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/help/page_help_button.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/utils/whatsapp_helper.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "core/widgets/scroll_foot_room.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/groups_texts.h"
#include "features/groups/presentation/widgets/group_card.h"
#include "features/groups/presentation/widgets/group_search_filter.h"
#include "features/groups/presentation/widgets/groups_list.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// A transparent column whose content is centred and at most `maxWidth` wide.
class GroupsCentredColumn final : public QWidget {
public:
  // The inner widget has the stretch factor, so it takes the width first, and the side spacers get
  // something only once it reaches maxWidth. With a limit of 1000, a 1400 wide column has 1360
  // between its 20 pixel margins, so inner gets 1000 and each side 180; at 600 wide inner gets all
  // 560.
  GroupsCentredColumn(QWidget* inner, int maxWidth, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 20, 0);
    row->addStretch(0);
    inner->setMaximumWidth(maxWidth);
    row->addWidget(inner, 1);
    row->addStretch(0);
  }
};

// A group that is neither online nor private counts as a centre group, so an empty or unknown type
// lands there too. Five groups with two "online" and one starting with "private" give 5 - 2 - 1 =
// 2 centres. The student figure is the sum of the per-group counts.
QList<QuorviInkStat> groupsHeroStats(const std::vector<StudentGroup>& groups, const AppLocalizations& l10n) {
  int students = 0;
  int online = 0;
  int privates = 0;
  for (const StudentGroup& g : groups) {
    students += g.studentCount;
    if (g.groupType == u"online") ++online;
    if (g.groupType.startsWith(u"private")) ++privates;
  }
  const int centers = int(groups.size()) - online - privates;
  QList<QuorviInkStat> stats{{QString::number(students), l10n.text(groups_texts::statStudents)},
                             {QString::number(centers), l10n.text(groups_texts::statCenter)},
                             {QString::number(online), l10n.text(groups_texts::statOnline)}};
  // With no private group the panel keeps three figures instead of showing a zero.
  if (privates > 0) stats.append({QString::number(privates), l10n.text(groups_texts::statPrivate)});
  return stats;
}

// True when at least one filter can narrow the list. A missing optional and an empty string both
// count as no filter. refresh() uses this to tell "nothing matches" from "no groups yet".
bool groupsFilterActive(const GroupsLoaded& loaded) {
  return loaded.filterPaymentType != kGroupsFilterAll || loaded.filterType != kGroupsFilterAll ||
         (loaded.filterGrade && !loaded.filterGrade->isEmpty()) ||
         (loaded.searchQuery && !loaded.searchQuery->isEmpty());
}

// Swaps the one view a slot shows; a null next leaves the slot empty. The old view is hidden at
// once so that it takes no layout space, but deleted later, because the swap may run from inside
// one of its own callbacks, such as the error view's retry. Pass the pointer that belongs to the
// slot, or the earlier view stays in the layout.
void replaceInSlot(QWidget* slot, QPointer<QWidget>& current, QWidget* next) {
  if (current) {
    current->hide();
    current->deleteLater();
  }
  current = next;
  if (next) {
    slot->layout()->addWidget(next);
    next->show();
  }
}

}  // namespace

// The cubit is held by reference and must outlive the page. All widgets have to exist before the
// restyle() and refresh() calls at the end, since both use them without null checks.
GroupsScreen::GroupsScreen(GroupsCubit& cubit, Navigation navigation, QWidget* parent)
    : QWidget(parent), cubit_(cubit), navigation_(std::move(navigation)) {
  setObjectName(QStringLiteral("GroupsScreen"));
  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);

  // The scrolling page.
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("GroupsScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(true);
  auto* inner = new QWidget;
  column_ = new QVBoxLayout(inner);
  column_->setContentsMargins(0, 8, 0, 0);
  column_->setSpacing(16);

  auto* bar = new QWidget(inner);
  bar->setObjectName(QStringLiteral("GroupsAppBar"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(0, 8, 0, 0);
  title_ = new QLabel(bar);
  title_->setObjectName(QStringLiteral("GroupsTitle"));
  barRow->addWidget(title_, 1);
  barRow->addWidget(new PageHelpButton(HelpTopic::groups, bar));
  column_->addWidget(bar);

  // The empty slot fixes the panel's place between the bar and the search, so refresh() can add or
  // drop the panel without inserting into the column.
  heroSlot_ = new QWidget(inner);
  (new QVBoxLayout(heroSlot_))->setContentsMargins(0, 0, 0, 0);
  column_->addWidget(heroSlot_);

  search_ = new GroupSearchFilter(cubit_, inner);
  column_->addWidget(search_);

  contentSlot_ = new QWidget(inner);
  auto* contentColumn = new QVBoxLayout(contentSlot_);
  contentColumn->setContentsMargins(0, 0, 0, 0);
  loading_ = new AppLoadingIndicator(contentSlot_);
  contentColumn->addWidget(loading_, 0, Qt::AlignHCenter);
  GroupsList::Actions actions;
  QPointer<GroupsScreen> self(this);
  // An empty suffix opens the group itself, "/edit" its edit page. The group is copied into the
  // std::any, so the opened page does not depend on the list's storage. The empty result callback
  // means that nothing happens here when that page returns.
  auto pushGroup = [self](const QString& suffix, const StudentGroup& group) {
    if (!self || !self->navigation_.push) return;
    self->navigation_.push(QStringLiteral("/groups/") + routeSegment(GroupCard::routeId(group)) + suffix, std::any(group), {});
  };
  actions.open = [pushGroup](const StudentGroup& g) { pushGroup(QString(), g); };
  actions.edit = [pushGroup](const StudentGroup& g) { pushGroup(QStringLiteral("/edit"), g); };
  actions.remove = [self](const StudentGroup& g) {
    if (self) self->confirmDelete(g);
  };
  actions.openWhatsApp = [self](const QString& link) {
    if (!self) return;
    if (self->navigation_.openWhatsApp) {
      self->navigation_.openWhatsApp(link);
    } else {
      WhatsAppHelper::openGroup(self, link);
    }
  };
  list_ = new GroupsList(std::move(actions), contentSlot_);
  contentColumn->addWidget(list_);
  column_->addWidget(contentSlot_);
  column_->addStretch(1);

  auto* centred = new GroupsCentredColumn(inner, kMaxContentWidth, nullptr);
  // The scroll area takes ownership of the column, which was made without a parent and already
  // holds inner through its layout.
  scroll_->setWidget(centred);
  // Scrolling by wheel, drag or code closes the open card actions. The list is the context object,
  // so the connection ends with it.
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, list_, [this] { list_->closeActions(); });
  stack_->addWidget(scroll_);

  errorHost_ = new QWidget(this);
  (new QVBoxLayout(errorHost_))->setContentsMargins(0, 0, 0, 0);
  stack_->addWidget(errorHost_);

  // The button is in no layout: it does not scroll with the cards, and placeAddButton() has to
  // position it.
  add_ = new FloatingAddButton(HugeIcons::userAdd01, QStringLiteral("groups-add-button"), this);
  connect(add_, &QAbstractButton::clicked, this, [this] { startCreate(); });
  // Free space at the end lets the last card scroll clear of the button.
  keepScrollFootRoom(*scroll_, *column_, 80, add_);

  cubit_.listen(this, [this](const GroupsState&) { refresh(); });
  restyle();
  refresh();
}

// The pointer must not be null, as it is dereferenced before the body runs. The parameter keeps
// the cubit alive while the delegated constructor builds the page; ownership then moves to
// keepAlive_, and cubit_ goes on referring to the same object.
GroupsScreen::GroupsScreen(std::shared_ptr<GroupsCubit> cubit, Navigation navigation, QWidget* parent)
    : GroupsScreen(*cubit, std::move(navigation), parent) {
  keepAlive_ = std::move(cubit);
}

// Changes the viewport's palette and not the page's own, so calling it from changeEvent() does not
// cause another palette change for this page.
void GroupsScreen::restyle() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppTheme& theme = AppTheme::current();
  QPalette page = scroll_->viewport()->palette();
  page.setColor(QPalette::Window, theme.scaffoldBackground);
  scroll_->viewport()->setPalette(page);
  title_->setText(l10n.text(groups_texts::screenTitle));
  title_->setFont(theme.textTheme.headlineSmall.withSize(26).withWeight(QFont::Bold).font());
  ThemeApplier::followColor(title_, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onSurface); });
  add_->setAccessibleName(l10n.text(groups_texts::addGroup));
  add_->setToolTip(l10n.text(groups_texts::addGroup));
}

// Derives the page from the cubit's current state, so it can run any number of times. The error
// case returns early and leaves the scrolling page as it was; the next state without an error
// brings that page up to date.
void GroupsScreen::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  add_->raise();

  const GroupsState& state = cubit_.state();
  if (const auto* failed = std::get_if<GroupsError>(&state)) {
    QPointer<GroupsScreen> self(this);
    AppErrorState::Options options;
    options.onRetry = [self] {
      if (self) self->cubit_.loadGroups();
    };
    auto* view = new AppErrorState(failed->message, options);
    view->setObjectName(QStringLiteral("GroupsErrorView"));
    replaceInSlot(errorHost_, error_, view);
    stack_->setCurrentWidget(errorHost_);
    return;
  }
  replaceInSlot(errorHost_, error_, nullptr);
  stack_->setCurrentWidget(scroll_);

  const GroupsLoaded* loaded = loadedGroupsOf(state);
  // The panel counts all loaded groups, not the filtered ones, so a search does not change its
  // figures.
  if (loaded && !loaded->groups.empty()) {
    const QString title = l10n.pluralWestern(groups_texts::heroTitle, int(loaded->groups.size()));
    const QList<QuorviInkStat> stats = groupsHeroStats(loaded->groups, l10n);
    auto* panel = qobject_cast<QuorviInkPanel*>(hero_.data());
    // The panel's inputs are stored on it as dynamic properties and compared with the new ones, so
    // a state change that only touches the search or a filter keeps the existing panel. The
    // figures are flattened as value, label, value, label; with the labels included, a language
    // change rebuilds the panel.
    const bool same = panel && panel->property("heroTitle").toString() == title &&
                      panel->property("heroEyebrow").toString() == l10n.text(groups_texts::heroEyebrow) &&
                      panel->property("heroStats").toStringList() ==
                          [&] {
                            QStringList flat;
                            for (const QuorviInkStat& s : stats) flat << s.value << s.label;
                            return flat;
                          }();
    if (!same) {
      auto* next = new QuorviInkPanel(title, l10n.text(groups_texts::heroEyebrow), QuorviScene::groups, stats);
      next->setObjectName(QStringLiteral("GroupsHero"));
      QStringList flat;
      for (const QuorviInkStat& s : stats) flat << s.value << s.label;
      next->setProperty("heroTitle", title);
      next->setProperty("heroEyebrow", l10n.text(groups_texts::heroEyebrow));
      next->setProperty("heroStats", flat);
      replaceInSlot(heroSlot_, hero_, next);
    }
  } else {
    replaceInSlot(heroSlot_, hero_, nullptr);
  }
  // Hiding the empty slot also removes its share of the column's spacing.
  heroSlot_->setVisible(hero_ != nullptr);

  const bool isLoading = std::holds_alternative<GroupsLoading>(state);
  loading_->setVisible(isLoading);
  std::vector<StudentGroup> shown = loaded ? loaded->filteredGroups() : std::vector<StudentGroup>{};
  QWidget* emptyView = nullptr;
  if (!isLoading && shown.empty()) {
    // The no-match view needs both loaded groups and an active filter; otherwise the general empty
    // view is used. While loading, neither is made.
    const bool noMatch = loaded && !loaded->groups.empty() && groupsFilterActive(*loaded);
    if (noMatch) {
      emptyView = new AppEmptyState(EmptyIllustrationType::filter, l10n.text(groups_texts::noMatchTitle));
    } else {
      AppEmptyState::Options options;
      options.message = l10n.text(groups_texts::emptyMessage);
      emptyView = new AppEmptyState(EmptyIllustrationType::groups, l10n.text(groups_texts::emptyTitle), options);
    }
    emptyView->setObjectName(noMatch ? QStringLiteral("GroupsNoMatch") : QStringLiteral("GroupsEmpty"));
  }
  replaceInSlot(contentSlot_, empty_, emptyView);
  if (emptyView) static_cast<QVBoxLayout*>(contentSlot_->layout())->setAlignment(emptyView, Qt::AlignHCenter);
  // This must come before the next line, which moves the vector away.
  list_->setVisible(!isLoading && !shown.empty());
  list_->setGroups(std::move(shown));
}

void GroupsScreen::startCreate() {
  if (!navigation_.push) return;
  QPointer<GroupsScreen> self(this);
  navigation_.push(QStringLiteral("/groups/add"), {}, [self](const std::any& result) {
    // Only a bool holding true counts as saved. The type is tested first because any_cast would
    // throw on another type, and also on an empty result.
    const bool saved = result.type() == typeid(bool) && std::any_cast<bool>(result);
    if (saved && self) self->cubit_.loadGroups();
  });
}

void GroupsScreen::confirmDelete(const StudentGroup& group) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString message = l10n.text(groups_texts::deleteWarning) + QStringLiteral("\n\"") + group.name + u'"';
  QPointer<GroupsScreen> self(this);
  // The answer arrives later, when the group reference may no longer be valid, so the callback
  // keeps its own copy of the id.
  const QString id = group.id;
  ConfirmationDialog::show(this, l10n.text(groups_texts::deleteTitle), message, l10n.text(groups_texts::cancel),
                           l10n.text(groups_texts::remove), true)
      .then(this, [self, id](bool yes) {
        if (yes && self) self->cubit_.deleteGroup(id);
      });
}

// Puts the button 24 pixels from the bottom and from the line's end. On a 400 wide page a 56 wide
// button gets x = 400 - 24 - 56 = 320; right to left it gets x = 24.
void GroupsScreen::placeAddButton() {
  const int margin = 24;
  const int x = layoutDirection() == Qt::RightToLeft ? margin : width() - margin - add_->width();
  add_->move(x, height() - margin - add_->height());
  add_->raise();
}

void GroupsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeAddButton();
}

void GroupsScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
    restyle();
    refresh();
  }
  // The button's side depends on the direction, and a direction change need not come with a
  // resize.
  if (event->type() == QEvent::LayoutDirectionChange) placeAddButton();
  QWidget::changeEvent(event);
}

void GroupsScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scaffoldBackground);
}

}  // namespace quorvi
