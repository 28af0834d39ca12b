/*
 * Runs the quick attendance sheet: a search or scan picks one student, a card collects the mark,
 * and each successful mark is added to a history list. Selecting a student starts an asynchronous
 * lookup of the earlier status, tied to a selection counter so that a late answer cannot reach
 * another student's card. Marking passes through permission, lesson and confirmation in that order
 * before anything is written, and ends in either a history entry or an error with the card usable
 * again. The view holds all state and pushes the checking, marking and earlier-status values into
 * the card; the card never reads them back from the view. External work goes through the services
 * struct, whose functions may be empty.
 */
#include "features/groups/presentation/widgets/group_quick_attendance/group_quick_attendance_bottom_sheet.h"

#include "core/error/current_exception_text.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/search_text.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/attendance/presentation/widgets/attendance_badges.h"
#include "l10n/app_localizations.h"
#include "core/utils/arabic_numerals.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Shared by the two ways markAttendance can end without a lesson: missing services and a lookup
// that finds none.
const QString kQuickNoLessonText = QStringLiteral("لا توجد حصة فعلية بدأت اليوم لهذه المجموعة.");

}  // namespace

AppBottomSheet* GroupQuickAttendanceBottomSheet::show(QWidget* context, const StudentGroup& group,
                                                      std::vector<Student> students,
                                                      GroupQuickAttendanceSheetServices services,
                                                      std::function<void()> onClosed) {
  auto* view = new GroupQuickAttendanceBottomSheetView(group, std::move(students), std::move(services));
  AppBottomSheet::Options options;
  // The grab handle of the header; the sheet keeps its height while the
  // results and the card come and go.
  options.showDragHandle = true;
  options.maxHeightFactor = 0.9;
  options.fillHeight = true;
  options.maxWidth = 640;
  AppBottomSheet* sheet = AppBottomSheet::show(context, view, options);
  // The signal covers each way the sheet can finish, so the opener is told from one place; an
  // empty onClosed is allowed.
  QObject::connect(sheet, &AppBottomSheet::finished, sheet, [onClosed = std::move(onClosed)](const QVariant&) {
    if (onClosed) onClosed();
  });
  return sheet;
}

GroupQuickAttendanceBottomSheetView::GroupQuickAttendanceBottomSheetView(StudentGroup group,
                                                                         std::vector<Student> students,
                                                                         GroupQuickAttendanceSheetServices services,
                                                                         QWidget* parent)
    : QWidget(parent), group_(std::move(group)), students_(std::move(students)), services_(std::move(services)) {
  setObjectName(QStringLiteral("GroupQuickAttendanceBottomSheetView"));
  // A caller may hand over an emptied clock; finishMark calls it unconditionally, so it has to be
  // filled here.
  if (!services_.now) services_.now = [] { return QDateTime::currentDateTime(); };
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 4, 20, 20);
  column->setSpacing(12);

  // The callbacks handed to child widgets hold this guarded pointer and do nothing once the view
  // is gone.
  QPointer<GroupQuickAttendanceBottomSheetView> self(this);
  column->addWidget(new GroupQuickAttendanceHeader(
      [self] {
        if (self) AppBottomSheet::closeEnclosing(self);
      },
      content));
  search_ = new GroupQuickAttendanceSearchField(
      [self](const QString& text) {
        if (self) self->onSearchChanged(text);
      },
      [self] {
        if (self) self->startBarcodeScan();
      },
      content);
  column->addWidget(search_);
  // The results, card and history each get an empty layout as a fixed place in the column. The
  // show methods clear and refill their own slot, so the order on screen never changes.
  resultsSlot_ = new QVBoxLayout;
  resultsSlot_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(resultsSlot_);
  cardSlot_ = new QVBoxLayout;
  cardSlot_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(cardSlot_);

  auto* divider = new QFrame(content);
  divider->setFrameShape(QFrame::HLine);
  ThemeApplier::followStyleSheet(divider, [](const AppTheme& t) { return QString(QStringLiteral("color:%1").arg(t.scheme.outlineVariant.name())); });
  column->addWidget(divider);
  historyTitle_ = attendanceLabel(QString(), 15, true, &AppColorScheme::onSurface, content);
  historyTitle_->setObjectName(QStringLiteral("quick-attendance-history-title"));
  column->addWidget(historyTitle_);
  historySlot_ = new QVBoxLayout;
  historySlot_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(historySlot_);
  column->addStretch(1);
  outer->addWidget(transparentScrollArea(content, this));
  // Fills in the title, created with an empty text above, and puts the empty-list message in
  // place.
  showHistory();
}

GroupQuickAttendanceBottomSheetView::~GroupQuickAttendanceBottomSheetView() = default;

std::vector<Student> GroupQuickAttendanceBottomSheetView::matching(const std::vector<Student>& students,
                                                                   const QString& text) {
  std::vector<Student> found;
  // An empty text finds no one rather than the whole group, so clearing the field also removes the
  // results list.
  if (text.isEmpty()) return found;
  // Normalized once for the whole loop, since matchesNormalized takes a needle that is already in
  // that form.
  const QString needle = SearchText::normalize(text);
  for (const Student& student : students) {
    if (SearchText::matchesNormalized(student.name, needle)) found.push_back(student);
  }
  return found;
}

std::optional<Student> GroupQuickAttendanceBottomSheetView::scanned(const std::vector<Student>& students,
                                                                    const QString& text) {
  const QString code = text.trimmed();
  for (const Student& student : students) {
    // The comparison is exact, and the order of students decides: if the first student's phone
    // equals the second student's code, the first one is returned. Trimming means a scanned "1024"
    // followed by a line break still finds code 1024.
    if (student.code == code || student.phone == code || student.id == code) return student;
  }
  return std::nullopt;
}

void GroupQuickAttendanceBottomSheetView::onSearchChanged(const QString& text) {
  results_ = matching(students_, text);
  showResults();
}

void GroupQuickAttendanceBottomSheetView::showResults() {
  clearLayoutWidgets(resultsSlot_);
  resultsList_ = nullptr;
  // With a student selected the list stays away, because the card takes its place.
  if (results_.empty() || selected_) return;
  QPointer<GroupQuickAttendanceBottomSheetView> self(this);
  resultsList_ = new GroupQuickAttendanceSearchResults(results_, [self](const Student& student) {
    if (self) self->selectStudent(student);
  });
  resultsSlot_->addWidget(resultsList_);
}

void GroupQuickAttendanceBottomSheetView::startBarcodeScan() {
  // One student at a time: a scan cannot start while a card is open.
  if (!services_.scan || selected_) return;
  // The scanner page opens beneath the sheet's overlay: step aside meanwhile.
  QPointer<AppDialogOverlay> overlay;
  if (AppBottomSheet* sheet = AppBottomSheet::enclosing(this)) overlay = sheet->overlay();
  if (overlay) overlay->hide();
  QPointer<GroupQuickAttendanceBottomSheetView> self(this);
  // The overlay comes back before the code is handled, so the card or the message appears on a
  // visible sheet. Both pointers are guarded because the sheet may close while the scanner is
  // open.
  services_.scan([self, overlay](std::optional<QString> code) {
    if (overlay) {
      overlay->show();
      overlay->raise();
    }
    if (self) self->handleScannedCode(code);
  });
}

void GroupQuickAttendanceBottomSheetView::handleScannedCode(const std::optional<QString>& code) {
  // Leaving the scanner gives no code, which is not an error and shows no message.
  if (!code || code->isEmpty()) return;
  if (const std::optional<Student> found = scanned(students_, *code)) {
    selectStudent(*found);
    return;
  }
  AppSnackBar::showInfo(this, AppLocalizations::of(this).pick(
                                  u"عذراً، هذا الباركود غير مسجل لأي طالب في هذه المجموعة",
                                  u"Sorry, this barcode is not registered to any student in this group"));
}

// Makes the student the current one and shows the card at once in its checking state; the earlier
// status follows when the lookup ends.
void GroupQuickAttendanceBottomSheetView::selectStudent(const Student& student) {
  selected_ = student;
  results_.clear();
  earlier_ = std::nullopt;
  checking_ = true;
  // Remembers which selection this lookup belongs to. Pick one student (1), clear (2), pick
  // another (3): the first lookup returns with 1, finds 3 and is dropped.
  const quint64 selection = ++selection_;
  {
    // Blocked so that emptying the line edit sends no text change while the selection is only half
    // set up.
    const QSignalBlocker quiet(search_->lineEdit());
    search_->lineEdit()->clear();
  }
  showResults();
  showSelection();

  QPointer<GroupQuickAttendanceBottomSheetView> self(this);
  const auto finish = [self, selection](std::optional<QString> status) {
    // Only the lookup of the student still selected counts.
    if (!self || self->selection_ != selection) return;
    self->earlier_ = std::move(status);
    self->checking_ = false;
    self->refreshCard();
  };
  // Without an earlierStatus service this ready, empty future stands, and the card leaves its
  // checking state the same way as after a real lookup.
  QFuture<std::optional<QString>> lookup = QtFuture::makeReadyFuture(std::optional<QString>());
  try {
    if (services_.earlierStatus) lookup = services_.earlierStatus(group_.id, student.id);
  } catch (...) {
    // A throw from the call itself becomes a failed future, so both kinds of failure reach the one
    // onFailed handler below.
    lookup = QtFuture::makeExceptionalFuture<std::optional<QString>>(std::current_exception());
  }
  // A failed lookup shows nothing and leaves no earlier status.
  lookup.then(this, finish).onFailed(this, [finish] { finish(std::nullopt); });
}

void GroupQuickAttendanceBottomSheetView::clearSelection() {
  // Outdates a lookup still running for the student being cleared.
  ++selection_;
  selected_.reset();
  earlier_.reset();
  checking_ = false;
  showSelection();
  // Comes after showSelection, which makes the search field visible again; a hidden field could
  // not take the focus.
  search_->lineEdit()->setFocus();
}

void GroupQuickAttendanceBottomSheetView::showSelection() {
  // Search field and card exclude each other: one is shown exactly when the other is not.
  search_->setVisible(!selected_);
  clearLayoutWidgets(cardSlot_);
  card_ = nullptr;
  if (!selected_) return;
  QPointer<GroupQuickAttendanceBottomSheetView> self(this);
  card_ = new GroupQuickAttendanceSelectedStudentCard(
      *selected_,
      [self](const QString& status, std::optional<int> rating, std::optional<bool> homework) {
        if (self) self->markAttendance(status, rating, homework);
      },
      [self] {
        if (self) self->clearSelection();
      });
  cardSlot_->addWidget(card_);
  // A new card knows nothing of a running check, so the current values are passed to it straight
  // away.
  refreshCard();
}

void GroupQuickAttendanceBottomSheetView::refreshCard() {
  // The pointer is null while no student is selected, and callers rely on being able to call this
  // regardless.
  if (card_) card_->setFlags(checking_, marking_, earlier_);
}

void GroupQuickAttendanceBottomSheetView::showHistory() {
  historyTitle_->setText(AppLocalizations::of(this).pick(u"سجل الحضور في هذه الجلسة (", u"Attendance in this lesson (") +
                         ArabicNumerals::localize(QString::number(history_.size()), AppLocalizations::of(this).localeName()) + u')');
  clearLayoutWidgets(historySlot_);
  // The list is built anew from history_ each time; it has no way to add a single entry.
  historyList_ = new GroupQuickAttendanceHistoryList(history_);
  historySlot_->addWidget(historyList_);
}

void GroupQuickAttendanceBottomSheetView::markAttendance(const QString& status, std::optional<int> rating,
                                                         std::optional<bool> homeworkDone) {
  // Refuses a second mark while one is under way, including while the confirmation is still open.
  if (!selected_ || marking_) return;
  // The later steps use this copy, so the mark stays with the student it was asked for even if the
  // selection changes before the confirmation is answered.
  const Student student = *selected_;
  marking_ = true;
  refreshCard();

  if (!services_.mark || !services_.targetLesson) {
    failMark(QStringLiteral("Bad state: ") + kQuickNoLessonText);
    return;
  }
  // Fails closed: without the check nothing is written.
  const std::optional<Failure> refusal = services_.permissionRefusal
                                             ? services_.permissionRefusal()
                                             : std::optional<Failure>(WorkspacePermissionFailure::instance());
  if (refusal) {
    // Shown as it stands, without the "Failed to record attendance" prefix that failMark adds.
    AppSnackBar::showError(this, refusal->message());
    endMarking();
    return;
  }
  std::optional<SessionData> lesson;
  try {
    // Looked up at each mark, not once per sheet, so a lesson that starts while the sheet is open
    // can be the target.
    lesson = services_.targetLesson(group_.id);
  } catch (...) {
    failMark(currentExceptionText());
    return;
  }
  if (!lesson) {
    failMark(QStringLiteral("Bad state: ") + kQuickNoLessonText);
    return;
  }
  // The confirmation is optional: without one the mark goes ahead through the same continuation.
  QFuture<bool> asked = services_.confirm ? services_.confirm(this, status, lesson->id, student.id)
                                          : QtFuture::makeReadyFuture(true);
  QPointer<GroupQuickAttendanceBottomSheetView> self(this);
  // The lesson is captured by value, so what gets written is the lesson the confirmation asked
  // about, not one looked up again.
  asked.then(this, [self, status, rating, homeworkDone, student, lesson = *lesson](bool confirmed) {
    if (!self) return;
    // Not given: nothing written, nothing said.
    if (!confirmed) {
      self->endMarking();
      return;
    }
    self->finishMark(status, rating, homeworkDone, student, lesson);
  });
}

void GroupQuickAttendanceBottomSheetView::finishMark(const QString& status, std::optional<int> rating,
                                                     std::optional<bool> homeworkDone, const Student& student,
                                                     const SessionData& lesson) {
  const Result<Unit> written = services_.mark({lesson.id, student.id, status, rating, homeworkDone});
  if (!written) {
    // The write can refuse permission on its own, even though markAttendance asked earlier; that
    // message is shown without the failure prefix, as there.
    if (written.error().is<WorkspacePermissionFailure>()) {
      AppSnackBar::showError(this, written.error().message());
      endMarking();
    } else {
      failMark(written.error().message());
    }
    return;
  }
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // Inserted at the front so the newest mark heads the list.
  history_.insert(history_.begin(),
                  {student.name, status, AppDateFormatter::time(l10n.localeName(), services_.now())});
  // Back to searching for the next student. The counter moves on as in clearSelection, so a lookup
  // still running cannot touch the next card.
  selected_.reset();
  earlier_.reset();
  ++selection_;
  marking_ = false;
  showSelection();
  showHistory();
  const QString arabic = QStringLiteral("تم تسجيل حضور ") + student.name + QStringLiteral(" بنجاح");
  const QString english = QStringLiteral("Attendance recorded for ") + student.name + QStringLiteral(" successfully");
  AppSnackBar::showSuccess(this, l10n.pick(arabic, english));
}

void GroupQuickAttendanceBottomSheetView::failMark(const QString& error) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  AppSnackBar::showError(this, l10n.pick(u"فشل تسجيل الحضور: ", u"Failed to record attendance: ") + error);
  // The card stays open with its rating and homework choice, so the same mark can be tried again.
  endMarking();
}

void GroupQuickAttendanceBottomSheetView::endMarking() {
  marking_ = false;
  refreshCard();
}

}  // namespace quorvi
