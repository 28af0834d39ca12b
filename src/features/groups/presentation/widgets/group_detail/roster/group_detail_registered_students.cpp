/*
 * Shows the students of one group with search, a menu for each member and an update of all parent
 * portal data. A new students state runs render, which rebuilds members_, hands them to the header
 * and the list model, and picks one of five stacked pages. Typing runs refilter, which only
 * switches between the list and the no-match page. Transfer and remove go through dialogs held in
 * options_, and the list changes when the students cubit emits its next state.
 */
#include "features/groups/presentation/widgets/group_detail/roster/group_detail_registered_students.h"

#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/utils/log.h"
#include "core/utils/search_text.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/widgets/group_detail/remove_student_dialog.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_registered_students_header.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_registered_students_list.h"
#include "features/groups/presentation/widgets/group_detail/transfer_student_dialog.h"
#include "features/students/domain/parent_portal_data_sync.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPromise>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Puts child at the top centre of a named page, the stretch taking up the remaining height. A null
// child gives a blank page.
QWidget* rosterCentred(QWidget* child, const QString& name) {
  auto* page = new QWidget;
  page->setObjectName(name);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 16, 0, 16);
  if (child) layout->addWidget(child, 0, Qt::AlignHCenter | Qt::AlignTop);
  layout->addStretch(1);
  return page;
}

}  // namespace

GroupDetailRegisteredStudents::GroupDetailRegisteredStudents(StudentGroup group,
                                                             std::shared_ptr<StudentsCubit> students,
                                                             std::shared_ptr<GroupsCubit> groups, Options options,
                                                             QWidget* parent)
    : QWidget(parent),
      group_(std::move(group)),
      students_(std::move(students)),
      groups_(std::move(groups)),
      options_(std::move(options)) {
  setObjectName(QStringLiteral("groupDetailRegisteredStudents"));
  // Fills in only the callbacks the caller left empty. The defaults capture copies of the shared
  // pointers rather than this, so they do not depend on the page's members.
  if (!options_.openTransfer) {
    options_.openTransfer = [groups = groups_, students = students_](QWidget* context, const Student& s,
                                                                     const StudentGroup& g) {
      return showTransferStudentDialog(context, s, g, groups, students);
    };
  }
  if (!options_.openRemove) {
    options_.openRemove = [students = students_](QWidget* context, const Student& s, const StudentGroup& g) {
      return showRemoveStudentDialog(context, s, g, students);
    };
  }

  if (!options_.syncPortalData) {
    options_.syncPortalData = [](const QString& id) { return sl().get<ParentPortalDataSync>().syncPortalData(id); };
  }
  // The portal services are replaced as a whole: if just one of the two callbacks is missing, the
  // one that was given is dropped as well.
  if (!options_.portal.prepare || !options_.portal.createLinks) {
    options_.portal = GroupParentPortalServices::fromServiceLocator();
  }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  QPointer<GroupDetailRegisteredStudents> page(this);
  // Reads members_ when it is called, not now, so it covers the current members, including those
  // hidden by a search. The guarded pointer turns a call after the page is gone into a finished
  // future.
  auto syncAll = [page]() -> QFuture<void> {
    if (!page) return readyFuture();
    QStringList ids;
    for (const Student& s : page->members_) ids << s.id;
    return page->syncAllLinks(ids);
  };
  header_ = new GroupRegisteredStudentsHeader(group_.name, options_.onParentReports, syncAll, options_.portal, this);
  column->addWidget(header_);
  searchBox_ = new AppSearchField(QString(), [this](const QString& text) { setSearchText(text); }, this);
  search_ = searchBox_->lineEdit();
  search_->setObjectName(QStringLiteral("groupStudentsSearchField"));
  column->addWidget(searchBox_);

  body_ = new QStackedWidget(this);
  loading_ = rosterCentred(new AppLoadingIndicator, QStringLiteral("loading"));
  nothing_ = rosterCentred(nullptr, QStringLiteral("nothing"));
  empty_ = new QWidget;
  empty_->setObjectName(QStringLiteral("empty"));
  // Gives the page an empty layout, as retranslate casts and refills the layout of empty_ and
  // noMatch_ without checking for null; both must exist before it is called below.
  new QVBoxLayout(empty_);
  noMatch_ = new QWidget;
  noMatch_->setObjectName(QStringLiteral("noMatch"));
  new QVBoxLayout(noMatch_);
  list_ = new GroupRegisteredStudentsListView;
  list_->onOpen = [this](const Student& s) {
    if (options_.onOpenStudent) options_.onOpenStudent(s);
  };
  list_->onMenu = [this](const Student& s, QPoint pos) { openMemberMenu(s, pos); };
  listPage_ = list_;
  listPage_->setProperty("bodyName", QStringLiteral("list"));
  for (QWidget* page : {loading_, nothing_, empty_, noMatch_, listPage_}) body_->addWidget(page);
  column->addWidget(body_, 1);

  // students_ is used without a check here and in render, so the page must be built with a cubit.
  subscription_ = students_->listen([this](const StudentsState&) { render(); });
  retranslate();
  // Shows the state the cubit already has, so the page need not wait for the next change.
  render();
}

GroupDetailRegisteredStudents::~GroupDetailRegisteredStudents() = default;

// Members are chosen by group id, so a changed name just needs the header. Another id calls for a
// full render. The ids are compared before group_ is overwritten; afterwards they would be equal.
void GroupDetailRegisteredStudents::setGroup(const StudentGroup& group) {
  const bool sameGroup = group.id == group_.id;
  group_ = group;
  header_->setGroupName(group_.name);
  if (!sameGroup) render();
}

// Applied to both the typed query and the student's fields, so the two compare in the same form.
// Trimming leaves a query of blanks empty, which matches everyone.
QString GroupDetailRegisteredStudents::normalize(const QString& text) {
  return SearchText::normalize(text).trimmed();
}

// Expects query to have been through normalize already; just the student's side is normalised
// here. An empty query matches every student.
bool GroupDetailRegisteredStudents::matches(const Student& student, const QString& query) {
  if (query.isEmpty()) return true;
  if (normalize(student.name).contains(query)) return true;
  // These fields are optional: the first star reaches the optional, which is tested for a value,
  // and the second reads its text. A student without a phone can still match by code.
  for (const auto* field : {&student.phone, &student.parentPhone, &student.code}) {
    if (*field && normalize(**field).contains(query)) return true;
  }
  return false;
}

// Copies the matching students in their given order. A student in several groups is a member of
// each, and an id repeated in groupIds still adds the student once.
std::vector<Student> GroupDetailRegisteredStudents::membersOf(const std::vector<Student>& students,
                                                              const QString& groupId) {
  std::vector<Student> members;
  for (const Student& s : students) {
    if (s.groupIds.contains(groupId)) members.push_back(s);
  }
  return members;
}

void GroupDetailRegisteredStudents::setSearchText(const QString& text) {
  // Called both by the search field and from code. The comparison keeps a call that comes from the
  // field from writing the same text back into it.
  if (search_->text() != text) search_->setText(text);
  query_ = normalize(text);
  refilter();
}

void GroupDetailRegisteredStudents::render() {
  const StudentsState& state = students_->state();
  const StudentsLoaded* loaded = loadedStudentsOf(state);
  // Without a loaded list the members become empty, and header and model are updated before a page
  // is chosen, so neither keeps students of an earlier state or group.
  members_ = loaded ? membersOf(loaded->students, group_.id) : std::vector<Student>{};
  QStringList memberIds;
  for (const Student& s : members_) memberIds << s.id;
  header_->setMemberIds(memberIds);
  list_->membersModel()->setMembers(members_);
  list_->membersModel()->setQuery(query_);
  if (std::holds_alternative<StudentsLoading>(state)) {
    // Hiding the search box leaves query_ as it is, so the same filter applies again once members
    // are back.
    searchBox_->hide();
    body_->setCurrentWidget(loading_);
    return;
  }
  // Not loading and no list to show: the blank page, rather than a claim that the group has no
  // students.
  if (!loaded) {
    searchBox_->hide();
    body_->setCurrentWidget(nothing_);
    return;
  }
  if (members_.empty()) {
    searchBox_->hide();
    body_->setCurrentWidget(empty_);
    return;
  }
  searchBox_->show();
  refilter();
}

void GroupDetailRegisteredStudents::refilter() {
  // The query must reach the model before rowCount is read, since the row count decides the page.
  // With 5 members and a query that fits none, the count is 0 and noMatch_ shows; clearing the
  // query brings back 5 rows and the list.
  list_->membersModel()->setQuery(query_);
  // Keeps the loading, blank or empty page that render chose; otherwise typing would replace it
  // with the no-match page.
  if (members_.empty()) return;
  body_->setCurrentWidget(list_->membersModel()->rowCount() == 0 ? noMatch_ : listPage_);
}

QString GroupDetailRegisteredStudents::bodyName() const {
  QWidget* current = body_->currentWidget();
  // The list view is not given an object name here, so its name is supplied by hand; the other
  // pages carry theirs from the constructor.
  return current == listPage_ ? QStringLiteral("list") : current->objectName();
}

QMenu* GroupDetailRegisteredStudents::openMemberMenu(const Student& student, QPoint globalPos) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("groupStudentMenu"));
  // The menu deletes itself on closing, so menus do not pile up under the page, and the returned
  // pointer is valid only until then.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* transfer = menu->addAction(l10n.pick(u"نقل لمجموعة أخرى", u"Transfer to another group"));
  transfer->setObjectName(QStringLiteral("transfer"));
  QAction* remove = menu->addAction(QIcon::fromTheme(QStringLiteral("user-trash")),
                                    l10n.pick(u"حذف من المجموعة", u"Remove from group"));
  remove->setObjectName(QStringLiteral("remove"));
  menu->setStyleSheet(QStringLiteral("QMenu::item:last-child { color: #d32f2f; }"));
  QPointer<GroupDetailRegisteredStudents> self(this);
  // student is captured by value because popup returns at once and the choice comes later, when
  // the reference may no longer hold.
  connect(transfer, &QAction::triggered, this, [self, student] {
    if (self) self->onStudentAction(GroupStudentAction::transfer, student);
  });
  connect(remove, &QAction::triggered, this, [self, student] {
    if (self) self->onStudentAction(GroupStudentAction::remove, student);
  });
  menu->popup(globalPos);
  return menu;
}

QFuture<void> GroupDetailRegisteredStudents::syncAllLinks(const QStringList& studentIds) {
  // A call during a running update does not join it: it gets a future that is already finished, as
  // does a call without ids.
  if (studentIds.isEmpty() || syncingLinks_) return readyFuture();
  syncingLinks_ = true;
  header_->setSyncing(true);
  // Shared by the callbacks of all uploads, so it lives until the last one has settled, even if
  // the page goes first.
  struct Tally {
    int remaining = 0;
    int updated = 0;
    QPromise<void> done;
  };
  auto tally = std::make_shared<Tally>();
  // Set to the full count before any upload starts, so that an upload finishing at once cannot
  // bring it to zero early.
  tally->remaining = int(studentIds.size());
  tally->done.start();
  const int total = int(studentIds.size());
  QPointer<GroupDetailRegisteredStudents> self(this);
  auto settle = [tally, total, self](bool ok) {
    if (ok) ++tally->updated;
    // The last upload to settle reports for all. With 3 ids and one failure, remaining goes 3, 2,
    // 1, 0 while updated reaches 2, giving "Updated 2; 1 failed".
    if (--tally->remaining > 0) return;
    if (self) {
      self->syncingLinks_ = false;
      self->header_->setSyncing(false);
      const AppLocalizations& l10n = AppLocalizations::of(self);
      const QString updated = QString::number(tally->updated);
      if (tally->updated == total) {
        AppSnackBar::showSuccess(self, l10n.pick(u"تم تحديث بيانات أولياء الأمور لكل الطلاب (", u"Parent data updated for all students (") +
                                           updated + QStringLiteral(")"));
      } else {
        const QString failed = QString::number(total - tally->updated);
        AppSnackBar::showError(self, l10n.isEnglish()
                                         ? QStringLiteral("Updated ") + updated + QStringLiteral("; ") + failed +
                                               QStringLiteral(" failed")
                                         : QStringLiteral("تم تحديث ") + updated + QStringLiteral(" وتعذّر تحديث ") +
                                               failed);
      }
    }
    // Outside the check on self, so whoever waits for the future is released even when the page
    // has gone.
    tally->done.finish();
  };
  // Every upload starts now; each settles on its own.
  const auto sync = options_.syncPortalData;
  for (const QString& id : studentIds) {
    whenFinished(startGuarded([sync, id] { return sync(id); }), [settle, id](const QFuture<void>& f) {
      if (auto error = futureError(f)) {
        // The notice gives just counts, so the log is where the failing student and the reason can
        // be found.
        logEvent(u"GroupDetailRegisteredStudents", {{u"student", id}, {u"error", errorText(error)}});
        return settle(false);
      }
      settle(true);
    });
  }
  return tally->done.future();
}

void GroupDetailRegisteredStudents::onStudentAction(GroupStudentAction action, const Student& student) {
  const MemberDialog& open = action == GroupStudentAction::remove ? options_.openRemove : options_.openTransfer;
  QPointer<GroupDetailRegisteredStudents> self(this);
  // The page is the continuation's context, so it runs in the page's thread and not after the page
  // is destroyed. With the default remove dialog, true arrives when the button is pressed, so
  // onChanged may run before the save has ended.
  open(this, student, group_).then(this, [self](bool changed) {
    if (self && changed && self->options_.onChanged) self->options_.onChanged();
  });
}

void GroupDetailRegisteredStudents::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  searchBox_->setHintText(l10n.pick(u"ابحث باسم الطالب أو رقم الموبايل", u"Search by student name or phone"));
  auto refill = [](QWidget* page, QWidget* block) {
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    // Taking an item out of a layout deletes neither the item nor its widget, so both are deleted
    // here; a stretch has no widget, and deleting null does nothing. Without this, each language
    // change would add another block below the old one.
    while (QLayoutItem* item = layout->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    layout->addWidget(block, 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addStretch(1);
  };
  refill(empty_, new AppEmptyState(EmptyIllustrationType::students,
                                   l10n.pick(u"لا يوجد طلاب مسجلين في هذه المجموعة",
                                             u"No registered students in this group"),
                                   AppEmptyState::Options{.compact = true}));
  refill(noMatch_, new AppEmptyState(EmptyIllustrationType::search,
                                     l10n.pick(u"لا يوجد طالب مطابق لبحثك", u"No student matches your search"),
                                     AppEmptyState::Options{.compact = true}));
}

void GroupDetailRegisteredStudents::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

}  // namespace quorvi
