/*
 * Shows one group on two tabs, its details and its students, below an app bar that carries the tab
 * bar. The group passed in is a starting point: displayed_ is looked up again each time the groups
 * holder reports, and the parts are rebuilt from it. They are rebuilt at different rates: the app
 * bar and the top of the details each time, the students page only for a changed group, the
 * schedules only after one was added or removed. The holders are borrowed, except an attendance
 * log the page made itself. Callbacks handed to other widgets hold a guarded pointer, since they
 * may fire after the page is gone.
 */
#include "features/groups/presentation/pages/group_detail_screen.h"

#include "core/router/route_segment.h"
#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/attendance/presentation/bloc/attendance_log_cubit.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/widgets/group_detail/header/group_detail_header_card.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_gap.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_header.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr int kGroupDetailMaxWidth = 960;

// A vertically scrolling page whose content is centred at a limited width.
QScrollArea* groupDetailScrollPage(QWidget* content, QWidget* parent) {
  return centredScrollPage(content, kGroupDetailMaxWidth, parent);
}

}  // namespace

GroupDetailScreen::GroupDetailScreen(StudentGroup group, Dependencies deps, QWidget* parent)
    : QWidget(parent), input_(std::move(group)), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("GroupDetailScreen"));
  setAttribute(Qt::WA_StyledBackground);
  // Settled first, because all the parts built below read displayed_. Without a groups holder the
  // passed group stays for good.
  displayed_ = deps_.groups ? displayedGroupOf(input_, deps_.groups->state()) : input_;
  // Made once for the page's whole life, not on every rebuild.
  if (!deps_.attendanceLog && deps_.makeAttendanceLog) {
    deps_.attendanceLog = deps_.makeAttendanceLog();
    // True only when the factory really returned a log; the destructor relies on this and closes
    // it without a null check.
    ownsAttendanceLog_ = deps_.attendanceLog != nullptr;
  }
  // Runs before any listener is registered, so a state reported during these calls cannot reach
  // widgets that do not exist yet. The first build reads whatever state the holders are in by
  // then.
  startFirstLoads();

  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);

  tabBar_ = new QuorviSegmentedTabBar(tabLabels(AppLocalizations::of(parent ? parent : this)), this);
  tabBar_->setObjectName(QStringLiteral("group-detail-tabs"));

  pages_ = new QStackedWidget(this);
  auto* details = new QWidget;
  auto* detailsColumn = new QVBoxLayout(details);
  detailsColumn->setContentsMargins(0, 0, 0, 0);
  detailsColumn->setSpacing(0);
  // The details column is split into three layouts so that each can be emptied alone: rebuilding
  // the top leaves the schedules header and the schedules list untouched.
  detailsTop_ = new QVBoxLayout;
  detailsTop_->setContentsMargins(0, 0, 0, 0);
  detailsTop_->setSpacing(0);
  detailsColumn->addLayout(detailsTop_);
  schedulesHeaderHost_ = new QVBoxLayout;
  schedulesHeaderHost_->setContentsMargins(0, 0, 0, 0);
  detailsColumn->addLayout(schedulesHeaderHost_);
  schedulesHost_ = new QVBoxLayout;
  schedulesHost_->setContentsMargins(0, 8, 0, 0);
  detailsColumn->addLayout(schedulesHost_);
  detailsColumn->addStretch(1);
  pages_->addWidget(groupDetailScrollPage(details, pages_));

  auto* students = new QWidget;
  studentsHost_ = new QVBoxLayout(students);
  studentsHost_->setContentsMargins(0, 0, 0, 0);
  pages_->addWidget(groupDetailScrollPage(students, pages_));
  // The tab bar drives the stack by position, so pages must be added in the order of tabLabels:
  // details first, then students.
  tabBar_->setController(pages_);

  rebuildAppBar();
  column_->addWidget(pages_, 1);
  rebuild();
  rebuildSchedules();

  QPointer<GroupDetailScreen> self(this);
  if (deps_.groups) {
    deps_.groups->listen(this, [self](const GroupsState&) {
      if (self) self->onGroupsChanged();
    });
  }
  if (deps_.students) {
    // A roster read may land while a quick action's sheet is open: the row
    // only learns the new members, so the open task still reports back.
    deps_.students->listen(this, [self](const StudentsState&) {
      // With a quick actions row in place only its members are replaced; the rest of the details
      // does not depend on the roster, and the students list follows the holder itself.
      if (!self) return;
      if (self->quickActions_) {
        self->quickActions_->setContent(self->displayed_, self->groupStudents());
      } else {
        self->rebuildDetailsTop();
      }
    });
  }
}

// The order must match the order in which the pages are added to pages_.
QStringList GroupDetailScreen::tabLabels(const AppLocalizations& l10n) {
  return {l10n.pick(u"التفاصيل", u"Details"), l10n.pick(u"الطلاب", u"Students")};
}

GroupDetailScreen::~GroupDetailScreen() {
  // A borrowed log belongs to its provider and may still be in use elsewhere, so it stays open.
  if (ownsAttendanceLog_) deps_.attendanceLog->close();
}

StudentGroup GroupDetailScreen::displayedGroupOf(const StudentGroup& input, const GroupsState& state) {
  const GroupsLoaded* loaded = std::get_if<GroupsLoaded>(&state);
  // get_if matches the exact alternative, so the state after an operation must be asked for
  // separately although it can be read as a loaded one.
  if (!loaded) loaded = std::get_if<GroupOperationSuccess>(&state);
  if (!loaded) return input;
  // Matched by id, so a group renamed since the page opened appears with its new name. If the list
  // is not loaded or no longer holds the group, the passed one is kept and the page still has
  // something to show.
  for (const StudentGroup& group : loaded->groups) {
    if (group.id == input.id) return group;
  }
  return input;
}

// The borrowed holders still in their first state get their first load.
void GroupDetailScreen::startFirstLoads() {
  // Only a holder in its first state is asked to load; one that another page has already filled
  // keeps its data and is not read again.
  if (deps_.students && std::holds_alternative<StudentsInitial>(deps_.students->state())) deps_.students->loadStudents();
  if (deps_.finance && std::holds_alternative<FinanceInitial>(deps_.finance->state())) deps_.finance->loadCurrentMonth();
  if (deps_.attendanceLog && std::holds_alternative<AttendanceLogInitial>(deps_.attendanceLog->state())) {
    // The page shows nothing of the account's log: its first view is enough.
    deps_.attendanceLog->loadLogs(false);
  }
}

void GroupDetailScreen::onGroupsChanged() {
  // Reached only from the groups listener, which is registered when deps_.groups is set, so no
  // null check is needed.
  displayed_ = displayedGroupOf(input_, deps_.groups->state());
  rebuild();
}

// Leaves the schedules out on purpose of their own cycle: they are remade through
// raiseSchedulesCounter.
void GroupDetailScreen::rebuild() {
  rebuildAppBar();
  rebuildDetailsTop();
  rebuildStudentsPage();
}

void GroupDetailScreen::rebuildAppBar() {
  // The tab bar outlives the app bars it is shown in.
  tabBar_->setParent(this);
  if (appBar_) {
    // The old bar may be the one whose button started this rebuild, so it leaves the layout and
    // the screen now and is deleted later.
    column_->removeWidget(appBar_);
    appBar_->hide();
    appBar_->deleteLater();
  }
  // Works on a copy, so deps_.appBar stays as given for the next rebuild. Only empty services are
  // filled in, from the page's own push and back; the adapter passes an empty result callback
  // because the bar's push has none.
  GroupDetailAppBar::Services services = deps_.appBar;
  if (!services.push && deps_.push) {
    services.push = [push = deps_.push](const QString& to, std::any extra) { push(to, std::move(extra), {}); };
  }
  if (!services.back) services.back = deps_.back;
  appBar_ = new GroupDetailAppBar(displayed_, deps_.groups, deps_.students, tabBar_, std::move(services), this);
  column_->insertWidget(0, appBar_);
}

std::vector<Student> GroupDetailScreen::groupStudents() const {
  return deps_.students ? GroupDetailAppBar::groupStudents(deps_.students->state(), displayed_.id)
                        : std::vector<Student>{};
}

void GroupDetailScreen::rebuildDetailsTop() {
  // The quick actions outlive the rebuild (see setContent), unless the
  // language changed.
  QPointer<GroupDetailQuickActions> kept = remakeQuickActions_ ? nullptr : quickActions_;
  remakeQuickActions_ = false;
  // Taken out of the layout before the clearing below, which would otherwise remove the row
  // together with the rest.
  if (kept) detailsTop_->removeWidget(kept);
  clearLayoutWidgets(detailsTop_);
  cycleCard_ = nullptr;
  QWidget* host = detailsTop_->parentWidget();
  headerCard_ = new GroupDetailHeaderCard(displayed_, host);
  detailsTop_->addWidget(headerCard_);
  // Only this payment type has a cycle card. Any other group gets the header card, then a gap and
  // the quick actions.
  if (displayed_.paymentType == u"specific_sessions") {
    detailsTop_->addWidget(new StudentDetailSectionGap(host));
    QWidget* card = deps_.cycleCard ? deps_.cycleCard(displayed_, host) : nullptr;
    // The factory may be missing or return null. An empty widget then takes the slot, so
    // cycleCard_ is set whenever the payment type calls for a card.
    if (!card) {
      card = new QWidget(host);
      card->setObjectName(QStringLiteral("group-cycle-card-slot"));
    }
    cycleCard_ = card;
    detailsTop_->addWidget(card);
  }
  detailsTop_->addWidget(new StudentDetailSectionGap(host));
  QPointer<GroupDetailScreen> self(this);
  if (kept) {
    kept->setContent(displayed_, groupStudents());
    quickActions_ = kept;
  } else {
    // The first callback rebuilds the page after a task, and that rebuild keeps this very row, so
    // the row is not destroyed while it is still reporting.
    quickActions_ = new GroupDetailQuickActions(
        displayed_, groupStudents(),
        [self] {
          if (self) self->rebuild();
        },
        [self] {
          if (self) self->openGroupPayments();
        },
        deps_.students, deps_.groups, deps_.quickActions, host);
  }
  detailsTop_->addWidget(quickActions_);
  detailsTop_->addWidget(new StudentDetailSectionGap(host));

  // The schedules header is language-bound only; built once here.
  if (!schedulesHeader_) {
    // The header sits in a layout of its own, so clearing the top does not touch it. It is made
    // once and again only after changeEvent has reset the pointer.
    const AppLocalizations& l10n = AppLocalizations::of(this);
    const QString title = l10n.pick(u"مواعيد الحصص", u"Class Schedules");
    auto* add = new AppIconButton(MaterialIcons::add, 22, title,
                                  [self] {
                                    if (self) self->openAddSchedule();
                                  },
                                  nullptr);
    add->setObjectName(QStringLiteral("group-detail-add-schedule"));
    schedulesHeader_ = new StudentDetailSectionHeader(QuorviGlyph::schedule, title, {}, add, host);
    schedulesHeaderHost_->addWidget(schedulesHeader_);
  }
}

// Replaces the whole list, which makes the new one read the schedules afresh. Without a services
// factory the place stays empty.
void GroupDetailScreen::rebuildSchedules() {
  clearLayoutWidgets(schedulesHost_);
  schedulesList_ = nullptr;
  if (!deps_.schedules) return;
  QPointer<GroupDetailScreen> self(this);
  schedulesList_ = new GroupSchedulesList(
      displayed_.id,
      [self] {
        if (self) self->raiseSchedulesCounter();
      },
      deps_.schedules(), schedulesHost_->parentWidget());
  // Records which reload the list belongs to; the count grows by one for each addition or removal.
  schedulesList_->setProperty("reloadKey", schedulesReloadCount_);
  schedulesHost_->addWidget(schedulesList_);
}

void GroupDetailScreen::raiseSchedulesCounter() {
  // Two calls before the queue runs cause two rebuilds, and both lists carry the later count.
  ++schedulesReloadCount_;
  // Queued: a deletion reports from inside the list being replaced.
  QPointer<GroupDetailScreen> self(this);
  QMetaObject::invokeMethod(
      this, [self] { if (self) self->rebuildSchedules(); }, Qt::QueuedConnection);
}

void GroupDetailScreen::openAddSchedule() {
  if (!deps_.openAddSchedule) return;
  QPointer<GroupDetailScreen> self(this);
  deps_.openAddSchedule(this, displayed_, [self] {
    if (self) self->raiseSchedulesCounter();
  });
}

void GroupDetailScreen::rebuildStudentsPage() {
  // The list follows the students itself; a new one (losing its search) only
  // for a changed group.
  if (registeredStudents_ && studentsPageGroup_ == displayed_) return;
  studentsPageGroup_ = displayed_;
  clearLayoutWidgets(studentsHost_);
  registeredStudents_ = nullptr;
  // Stays empty unless the group has a WhatsApp link and the page can push, which tells the list
  // that parent reports are not on offer.
  std::function<void()> parentReports;
  if (GroupDetailAppBar::whatsappLink(displayed_) && deps_.push) {
    QPointer<GroupDetailScreen> self(this);
    parentReports = [self] {
      // The group is read at the moment of the press, so the route and its extra carry the latest
      // displayed_.
      if (self && self->deps_.push) {
        self->deps_.push(QStringLiteral("/groups/") + routeSegment(self->displayed_.id) + QStringLiteral("/parent-reports"),
                         self->displayed_, {});
      }
    };
  }
  QWidget* host = studentsHost_->parentWidget();
  QWidget* list = deps_.registeredStudents ? deps_.registeredStudents(displayed_, std::move(parentReports), host)
                                           : nullptr;
  if (!list) {
    list = new QWidget(host);
    list->setObjectName(QStringLiteral("group-registered-students-slot"));
  }
  // The placeholder is stored too, so the check at the top also holds when no list factory was
  // given.
  registeredStudents_ = list;
  studentsHost_->addWidget(list);
}

void GroupDetailScreen::openGroupPayments() {
  if (!deps_.push) return;
  QPointer<GroupDetailScreen> self(this);
  deps_.push(QStringLiteral("/groups/") + routeSegment(displayed_.id) + QStringLiteral("/payments"), displayed_,
             [self](const std::any&) {
               if (!self) return;
               // Payments may have changed students and finances, so both are read again once the
               // pushed page closes.
               if (self->deps_.students) self->deps_.students->loadStudents(false);
               if (self->deps_.finance) self->deps_.finance->loadCurrentMonth();
               // self is checked again because the loads above can notify listeners, and one of
               // those may have removed the page.
               if (self) self->rebuild();
             });
}

void GroupDetailScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    // The schedules header follows the language.
    delete schedulesHeader_;
    schedulesHeader_ = nullptr;
    // Only the pointer is reset, which gets past the early return in rebuildStudentsPage; the old
    // list is still in its layout and is cleared there.
    registeredStudents_ = nullptr;
    // A one-time request: rebuildDetailsTop resets it after making the row anew, since its texts
    // would otherwise keep the old language.
    remakeQuickActions_ = true;
    // The tab bar is never remade, so its labels are replaced in place and the selected tab stays.
    tabBar_->setLabels(tabLabels(AppLocalizations::of(this)));
    rebuild();
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
