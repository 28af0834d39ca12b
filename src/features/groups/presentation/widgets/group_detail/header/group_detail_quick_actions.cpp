/*
 * Lays out a scrolling row of action tiles for one group and turns each tap into a service call, a
 * route push or a callback to the owner. The tiles are built once, but their lambdas read the
 * group and students when tapped, so setContent can swap the data without rebuilding them. Actions
 * that may change data report back through onChanged_, some of them after reloading both cubits.
 * Results can arrive after the widget is gone, so each callback tests a QPointer first.
 */
#include "features/groups/presentation/widgets/group_detail/header/group_detail_quick_actions.h"

#include "core/router/route_segment.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "features/certificates/domain/certificate_composer_args.h"
#include "features/dashboard/presentation/widgets/quick_actions/quick_action_card.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/widgets/bulk_add/bulk_add_texts.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_header.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quorvi {

namespace {
constexpr qreal kGroupQuickTileWidth = 104;
}  // namespace

GroupDetailQuickActions::GroupDetailQuickActions(StudentGroup group, std::vector<Student> students,
                                                 std::function<void()> onChanged,
                                                 std::function<void()> onRecordPayment,
                                                 std::shared_ptr<StudentsCubit> studentsCubit,
                                                 std::shared_ptr<GroupsCubit> groupsCubit, Services services,
                                                 QWidget* parent)
    : QWidget(parent),
      group_(std::move(group)),
      students_(std::move(students)),
      onChanged_(std::move(onChanged)),
      onRecordPayment_(std::move(onRecordPayment)),
      studentsCubit_(std::move(studentsCubit)),
      groupsCubit_(std::move(groupsCubit)),
      services_(std::move(services)) {
  setObjectName(QStringLiteral("GroupDetailQuickActions"));
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(new StudentDetailSectionHeader(QuorviGlyph::checklist, l10n.pick(u"إجراءات سريعة", u"Quick Actions"),
                                                   {}, nullptr, this));

  auto* strip = new QWidget;
  // The layout must exist, with the strip as its parent widget, before the first addTile call,
  // because addTile finds the strip through it.
  row_ = new QHBoxLayout(strip);
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(4);
  QPointer<GroupDetailQuickActions> self(this);
  // Wraps a member function without arguments into a callback that does nothing once the widget is
  // destroyed.
  const auto guarded = [self](void (GroupDetailQuickActions::*method)()) {
    return [self, method] {
      if (self) (self.data()->*method)();
    };
  };
  // A theme without a tertiary colour leaves it invalid, so the secondary one stands in.
  const QColor tertiary = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;

  addTile(QColor(0x0F, 0x9D, 0x7A), QuorviGlyph::scanner, l10n.pick(u"تسجيل سريع", u"Quick Scan"), [self] {
    if (!self || !self->services_.openQuickAttendance) return;
    // Tested again inside the inner callback, because the widget may be destroyed while the
    // attendance view is open.
    self->services_.openQuickAttendance(self, self->group_, self->students_, [self] {
      if (self && self->onChanged_) self->onChanged_();
    });
  });
  addTile(QColor(0x25, 0x63, 0xEB), QuorviGlyph::attendance, l10n.pick(u"متابعة يومية", u"Daily follow-up"), [self] {
    if (self) self->pushThenChanged(QStringLiteral("/sessions"));
  });
  addTile(QColor(0xF5, 0x9E, 0x0B), QuorviGlyph::addStudent, l10n.pick(u"إضافة طالب", u"Add Student"),
          guarded(&GroupDetailQuickActions::startAddStudent));
  addTile(tertiary, QuorviGlyph::wallet, l10n.pick(u"تسجيل دفعة", u"Record Payment"), [self] {
    if (self && self->onRecordPayment_) self->onRecordPayment_();
  });
  addTile(QColor(0x0F, 0x76, 0x6E), QuorviGlyph::receipt, l10n.pick(u"مستحق إضافي", u"Additional due"), [self] {
    if (!self || !self->services_.openAdditionalDue) return;
    // Only a result that holds true counts as a change; both no result and false leave the owner
    // alone.
    self->services_.openAdditionalDue(self, self->group_, [self](std::optional<bool> issued) {
      if (self && issued.value_or(false) && self->onChanged_) self->onChanged_();
    });
  });
  addTile(QColor(0x7C, 0x3A, 0xED), QuorviGlyph::exams, l10n.pick(u"الامتحانات", u"Exams"), [self] {
    if (self) self->pushThenChanged(QStringLiteral("/exams"));
  });
  addTile(QColor(0x43, 0x38, 0xCA), QuorviGlyph::parents, l10n.pick(u"تقارير أولياء الأمور", u"Parent Reports"), [self] {
    // Pushed with an empty result callback, so returning from the reports does not trigger
    // onChanged_, unlike the sessions and exams tiles.
    if (self && self->services_.push) self->services_.push(self->base() + QStringLiteral("/parent-reports"), self->group_, {});
  });
  addTile(scheme.primary, QuorviGlyph::certificate, l10n.pick(u"إنشاء شهادات", u"Create certificates"), [self] {
    if (!self || !self->services_.openCertificateComposer) return;
    CertificateComposerArgs args;
    args.groupId = self->group_.id;
    self->services_.openCertificateComposer(args);
  });

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("group-quick-actions-scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->viewport()->setAutoFillBackground(false);
  strip->setAutoFillBackground(false);
  scroll->setWidget(strip);
  // Measured after all tiles are added, since the strip's size hint depends on them. The scroll
  // bar's height is added so that it does not cover the tiles when it appears: tiles of 96 and a
  // bar of 12 would give 108.
  scroll->setFixedHeight(strip->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height());
  column->addWidget(scroll);
}

// Changes only the data. No tile shows anything taken from the group or the students, so nothing
// has to be redrawn, and the next tap uses the new values.
void GroupDetailQuickActions::setContent(StudentGroup group, std::vector<Student> students) {
  group_ = std::move(group);
  students_ = std::move(students);
}

// Worked out on each call and not stored, so it follows the group set by setContent.
QString GroupDetailQuickActions::base() const { return QStringLiteral("/groups/") + routeSegment(group_.id); }

void GroupDetailQuickActions::addTile(const QColor& accent, QuorviGlyph glyph, const QString& label,
                                      std::function<void()> onTap) {
  QuickActionCard::Config config;
  config.label = label;
  config.action = std::move(onTap);
  config.accentColor = accent;
  config.glyph = glyph;
  config.width = kGroupQuickTileWidth;
  auto* tile = new QuickActionCard(std::move(config), row_->parentWidget());
  // The number is taken before the tile is stored, so names count from 1 in the order of the
  // calls: Quick Scan is group-quick-action-1.
  tile->setObjectName(QStringLiteral("group-quick-action-%1").arg(tiles_.size() + 1));
  tiles_.push_back(tile);
  row_->addWidget(tile);
}

QStringList GroupDetailQuickActions::labels() const {
  QStringList out;
  for (const QuickActionCard* tile : tiles_) out << tile->config().label;
  return out;
}

// For pages that can change the group's data. The page's result is ignored, and onChanged_ runs
// whenever the push reports back.
void GroupDetailQuickActions::pushThenChanged(const QString& path) {
  if (!services_.push) return;
  QPointer<GroupDetailQuickActions> self(this);
  services_.push(base() + path, group_, [self](const std::any&) {
    if (self && self->onChanged_) self->onChanged_();
  });
}

// The total is the sum of the three counts, and already chooses the wording for the second one.
// With 5, 2, 1 and already set, the English text is "8 processed: 5 added, 2 already in group, 1
// failed". The arguments must keep this order, since each arg() call fills the lowest remaining
// place marker.
QString GroupDetailQuickActions::batchSummary(const AppLocalizations& l10n, int added, int second, int failed,
                                              bool already) {
  const int total = added + second + failed;
  if (!already) return l10n.text(bulk_add_texts::addResult).arg(total).arg(added).arg(second).arg(failed);
  return l10n.isEnglish()
             ? QStringLiteral("%1 processed: %2 added, %3 already in group, %4 failed")
                   .arg(total).arg(added).arg(second).arg(failed)
             : QStringLiteral("تمت معالجة %1: أُضيف %2، موجود بالفعل %3، فشل %4")
                   .arg(total).arg(added).arg(second).arg(failed);
}

// A batch with failures is reported as an error, so they are not missed.
void GroupDetailQuickActions::showBatchOutcome(int added, int second, int failed, bool already) {
  const QString text = batchSummary(AppLocalizations::of(this), added, second, failed, already);
  if (failed > 0) {
    AppSnackBar::showError(this, text);
  } else {
    AppSnackBar::showSuccess(this, text);
  }
}

// Both reloads are requested before the owner is told, so that its reaction follows them. Either
// cubit may be null and is then skipped.
void GroupDetailQuickActions::reloadThenChanged() {
  if (studentsCubit_) studentsCubit_->loadStudents(false);
  if (groupsCubit_) groupsCubit_->loadGroups(false);
  if (onChanged_) onChanged_();
}

// Asks how to add the student and then follows one of three paths. Bulk import and picking
// existing students return counts, which are shown before the reload; creating a new student
// returns nothing that is read here, so it only reloads.
void GroupDetailQuickActions::startAddStudent() {
  if (!services_.chooseAddStudent) return;
  QPointer<GroupDetailQuickActions> self(this);
  services_.chooseAddStudent(this, group_, [self](std::optional<GroupAddStudentAction> choice) {
    // No choice means there is nothing to do.
    if (!self || !choice) return;
    switch (*choice) {
      case GroupAddStudentAction::bulkImport:
        if (!self->services_.push) return;
        self->services_.push(self->base() + QStringLiteral("/bulk-add-students"), self->group_,
                             [self](const std::any& result) {
                               // The pointer form of any_cast gives null for an empty result or
                               // another type and does not throw. Leaving the page without a
                               // result therefore shows no message and reloads nothing.
                               const auto* outcome = std::any_cast<BulkStudentAddResult>(&result);
                               if (!self || !outcome) return;
                               self->showBatchOutcome(outcome->added, outcome->skipped, outcome->failed, false);
                               self->reloadThenChanged();
                             });
        return;
      case GroupAddStudentAction::selectExisting:
        if (!self->services_.addExistingStudents) return;
        self->services_.addExistingStudents(self, self->group_,
                                            [self](std::optional<GroupMembershipBatchResult> outcome) {
                                              // No outcome ends here too. Otherwise the skipped
                                              // count is worded as "already in group", because the
                                              // last argument below is true.
                                              if (!self || !outcome) return;
                                              self->showBatchOutcome(outcome->added, outcome->skipped,
                                                                     outcome->failed, true);
                                              self->reloadThenChanged();
                                            });
        return;
      case GroupAddStudentAction::createNew:
        if (!self->services_.push) return;
        // The new student's page gets the group through the query string and no extra. Any return
        // from it reloads, since the result does not tell whether a student was saved.
        self->services_.push(QStringLiteral("/students/add?groupId=") + routeSegment(self->group_.id), {},
                             [self](const std::any&) {
                               if (self) self->reloadThenChanged();
                             });
        return;
    }
  });
}

}  // namespace quorvi
