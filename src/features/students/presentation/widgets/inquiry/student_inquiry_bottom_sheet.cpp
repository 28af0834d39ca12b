/*
 * Finds a student in a list held in memory and shows that student's lessons and finance figures
 * for the current month. The constructor loads the list once; typed or scanned text filters it,
 * and a tapped row or an exact scan match starts loading the details. The state fields decide
 * which of three pages is shown, so methods change those fields first and then call rebuild. A
 * selection counter ties each details load to the choice that started it, and raising the counter
 * makes an older load drop its result.
 */
#include "features/students/presentation/widgets/inquiry/student_inquiry_bottom_sheet.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/error/current_exception_text.h"
#include "core/theme/app_theme.h"
#include "core/utils/search_text.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/attendance/presentation/widgets/attendance_badges.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/sessions/domain/sessions_repository.h"
#include "features/student_detail/presentation/widgets/student_detail_info_card.h"
#include "features/students/domain/students_repository.h"
#include "features/students/presentation/pages/scanner_screen.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace quorvi {

namespace {

constexpr MaterialIcon kInquirySearchIcon{0xe8b6, MaterialIconStyle::filled};
constexpr MaterialIcon kInquiryScanIcon{0xf206, MaterialIconStyle::filled};  // qr_code_scanner
constexpr MaterialIcon kInquiryPersonIcon{0xe7fd, MaterialIconStyle::rounded};

// The sheet's texts; except the month caption they are one in both languages.
const QString kInquiryTitle = QStringLiteral("استعلام سريع عن طالب");
const QString kInquiryHint = QStringLiteral("ابحث بالاسم، الهاتف، أو الباركود...");
const QString kInquiryNoResults = QStringLiteral("لم يتم العثور على نتائج");
const QString kInquiryStart = QStringLiteral("ابدأ البحث بكتابة اسم الطالب أو مسح الباركود");
const QString kInquiryNoPhone = QStringLiteral("لا يوجد رقم هاتف");
const QString kInquiryUnknownCode = QStringLiteral("لا يوجد طالب مسجل بهذا الباركود");
const QString kInquiryIndividual = QStringLiteral("فردي");

QLabel* inquiryLabel(const QString& text, int pixelSize, bool bold, const QColor& color, QWidget* parent) {
  // Kept to the page's start side whatever the script of the text.
  QLabel* label = attendanceLabel(text, pixelSize, bold, color, parent);
  return label;
}

// One result: avatar, name, phone and a forward arrow; a tap selects.
class StudentInquiryResultRow final : public QWidget {
public:
  StudentInquiryResultRow(const Student& student, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("StudentInquiryResultRow"));
    setCursor(Qt::PointingHandCursor);
    const AppColorScheme& s = AppTheme::current().scheme;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    row->addWidget(new MaterialIconMark(kInquiryPersonIcon, 40, s.primary,
                                           AppColorScheme::withOpacity(s.primary, 0.12), this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(inquiryLabel(student.name, 15, true, s.onSurface, this));
    // A missing phone and an empty one are treated alike: both show the placeholder text, which
    // keeps the page's own direction.
    const bool hasPhone = student.phone && !student.phone->isEmpty();
    QLabel* phone = inquiryLabel(hasPhone ? *student.phone : kInquiryNoPhone, 13, false, s.onSurfaceVariant, this);
    // A number reads left to right in both layouts.
    if (hasPhone) phone->setLayoutDirection(Qt::LeftToRight);
    texts->addWidget(phone);
    row->addLayout(texts, 1);
    row->addWidget(new MaterialIconMark(MaterialIcons::arrowForward, 20, s.onSurfaceVariant, QColor(), this));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(s.outlineVariant, 1));
    p.setBrush(s.surfaceContainerLow);
    // The half-pixel inset centres the 1 px outline on whole pixels and keeps it inside the
    // widget, where it would otherwise be cut off at the edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The tap counts on release and only inside the row, so pressing, dragging off and letting go
    // selects nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

private:
  std::function<void()> onTap_;
};


}  // namespace

// Looks up the names for the given group ids. An empty list returns at once without a query, and a
// thrown database error becomes a failed result, so callers check the result instead of catching.
// The query sets no order, so the names need not follow the order of the ids.
Result<QStringList> StudentInquiryServices::groupNamesIn(DatabaseConnection& database, const QStringList& groupIds) {
  if (groupIds.isEmpty()) return QStringList();
  try {
    // By id alone: a deleted group's name still names the membership. The
    // ids are bound, never spliced into the text.
    QStringList marks;
    SqlArgs args;
    for (const QString& id : groupIds) {
      // One placeholder goes with each bound id, so the two counts match: two ids give "IN (?,?)"
      // and two arguments.
      marks << QStringLiteral("?");
      args.emplace_back(id);
    }
    QStringList names;
    database.forEachRow(QStringLiteral("SELECT name FROM student_groups WHERE id IN (%1)").arg(marks.join(u',')), args,
                        [&](const RowReader& row) { names << row.get<QString>(0); });
    return names;
  } catch (...) {
    return std::unexpected(DatabaseFailure(currentExceptionText()));
  }
}

// Wires the sheet to the app's registered repositories. Each lambda looks its repository up when
// it is called, not when the services are built. The clock and the scanner are not set here; the
// sheet falls back to the system time and the app's scanner screen when they are empty.
StudentInquiryServices StudentInquiryServices::fromContainer() {
  StudentInquiryServices services;
  services.loadStudents = [] { return sl().get<StudentsRepository>().getAllStudents(); };
  services.groupNames = [](const QStringList& groupIds) {
    return groupNamesIn(sl().get<AppDatabase>().connection(), groupIds);
  };
  services.sessionsByStudent = [](const QString& studentId, bool individual, bool group, const QDateTime& from,
                                  const QDateTime& to) {
    return sl().get<SessionsRepository>().getSessionsByStudent(studentId, individual, group, from, to);
  };
  services.studentIndicators = [](int month, const QStringList& ids, int year) {
    return sl().get<FinanceReadRepository>().getStudentIndicators(month, ids, year);
  };
  return services;
}

StudentInquiryBottomSheet::StudentInquiryBottomSheet(StudentInquiryServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  setObjectName(QStringLiteral("StudentInquiryBottomSheet"));
  const AppColorScheme& s = AppTheme::current().scheme;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 4, 16, 16);
  column->setSpacing(12);

  auto* titleRow = new QHBoxLayout;
  title_ = inquiryLabel(kInquiryTitle, 18, true, s.onSurface, this);
  titleRow->addWidget(title_, 1);
  closeButton_ = new AppIconButton(MaterialIcons::close, 22, QString(),
                                   [this] { AppBottomSheet::closeEnclosing(this); }, this);
  closeButton_->setObjectName(QStringLiteral("StudentInquiryClose"));
  titleRow->addWidget(closeButton_);
  column->addLayout(titleRow);

  auto* field = new QWidget(this);
  field->setObjectName(QStringLiteral("StudentInquirySearch"));
  // The rule is tied to the field's object name, so its border and background do not spread to the
  // controls inside it.
  field->setStyleSheet(QStringLiteral("#StudentInquirySearch{background:%1;border:1px solid %2;border-radius:12px}")
                           .arg(s.surfaceContainerHighest.name(), s.outlineVariant.name()));
  field->setAttribute(Qt::WA_StyledBackground);
  auto* fieldRow = new QHBoxLayout(field);
  fieldRow->setContentsMargins(12, 2, 4, 2);
  fieldRow->setSpacing(4);
  fieldRow->addWidget(new MaterialIconMark(
      kInquirySearchIcon, 22, [](const AppTheme& t) { return t.scheme.onSurfaceVariant; }, {}, field));
  search_ = new QLineEdit(field);
  search_->setPlaceholderText(kInquiryHint);
  search_->setFrame(false);
  search_->setMinimumHeight(44);
  search_->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;color:%1;font-size:15px}")
                             .arg(s.onSurface.name()));
  fieldRow->addWidget(search_, 1);
  clearButton_ = new AppIconButton(MaterialIcons::close, 20, QString(), [this] { clear(); }, field);
  clearButton_->setObjectName(QStringLiteral("StudentInquiryClear"));
  // Hidden by hand at the start, because an empty field sends no textChanged until its text first
  // changes.
  clearButton_->hide();
  fieldRow->addWidget(clearButton_);
  scanButton_ = new AppIconButton(kInquiryScanIcon, 22, QString(), [this] { openScanner(); }, field);
  scanButton_->setObjectName(QStringLiteral("StudentInquiryScan"));
  fieldRow->addWidget(scanButton_);
  column->addWidget(field);
  // Only the user's edits search; texts the sheet puts in do not.
  connect(search_, &QLineEdit::textEdited, this, &StudentInquiryBottomSheet::onSearchChanged);
  // Unlike textEdited, textChanged also fires for setText, so the clear button appears for a
  // scanned code or a selected name too.
  connect(search_, &QLineEdit::textChanged, this,
          [this](const QString& text) { clearButton_->setVisible(!text.isEmpty()); });

  auto* bodyHost = new QWidget(this);
  body_ = new QStackedLayout(bodyHost);
  loadingView_ = new AppLoadingIndicator(bodyHost);
  body_->addWidget(loadingView_);

  auto* resultsContent = new QWidget;
  auto* resultsColumn = new QVBoxLayout(resultsContent);
  resultsColumn->setContentsMargins(0, 0, 0, 0);
  resultsColumn->setSpacing(0);
  emptyLabel_ = inquiryLabel(QString(), 15, false, s.onSurfaceVariant, resultsContent);
  emptyLabel_->setObjectName(QStringLiteral("StudentInquiryEmpty"));
  emptyLabel_->setAlignment(Qt::AlignCenter);
  emptyLabel_->setWordWrap(true);
  resultsColumn->addWidget(emptyLabel_, 1);
  auto* listHost = new QWidget(resultsContent);
  resultsList_ = new QVBoxLayout(listHost);
  resultsList_->setContentsMargins(0, 0, 0, 0);
  resultsList_->setSpacing(8);
  resultsColumn->addWidget(listHost);
  resultsColumn->addStretch(0);
  resultsView_ = transparentScrollArea(resultsContent, bodyHost);
  body_->addWidget(resultsView_);

  auto* detailsContent = new QWidget;
  detailsColumn_ = new QVBoxLayout(detailsContent);
  detailsColumn_->setContentsMargins(0, 0, 0, 0);
  detailsColumn_->setSpacing(10);
  monthCaption_ = inquiryLabel(QString(), 15, true, s.onSurfaceVariant, detailsContent);
  // The caption takes index 0 and the stretch follows it; rebuild relies on this when it inserts
  // the card at index 1, between the two.
  detailsColumn_->addWidget(monthCaption_);
  detailsColumn_->addStretch(1);
  detailsView_ = transparentScrollArea(detailsContent, bodyHost);
  body_->addWidget(detailsView_);
  column->addWidget(bodyHost, 1);

  // The order matters: loadAllStudents ends the loading state, and rebuild then picks the first
  // page from it. Without the final rebuild the sheet would stay on the loading view.
  applyTexts();
  loadAllStudents();
  rebuild();
}

StudentInquiryBottomSheet::~StudentInquiryBottomSheet() = default;

AppBottomSheet* StudentInquiryBottomSheet::show(QWidget* context) {
  return show(context, StudentInquiryServices::fromContainer());
}

AppBottomSheet* StudentInquiryBottomSheet::show(QWidget* context, StudentInquiryServices services) {
  AppBottomSheet::Options options;
  options.showDragHandle = true;
  options.maxHeightFactor = kHeightFactor;
  options.fillHeight = true;
  return AppBottomSheet::show(context, new StudentInquiryBottomSheet(std::move(services)), options);
}

// Derives the page from the state instead of storing it. Loading wins over everything else, and
// details need the student, the lessons and the indicator together. After a failed details load
// the student is still set but the other two are empty, so the result is the searching page.
StudentInquiryBottomSheet::View StudentInquiryBottomSheet::view() const {
  if (studentsLoading_ || detailsLoading_) return View::loading;
  if (selected_ && monthLessons_ && indicator_) return View::details;
  return View::searching;
}

// Tells "nothing typed yet" apart from "nothing matched" by the text in the search field.
QString StudentInquiryBottomSheet::emptyText() const {
  return search_->text().isEmpty() ? kInquiryStart : kInquiryNoResults;
}

// Gives the start of the current month and the start of the next one in local time. A time on 15
// December 2024 gives 1 December 2024 and 1 January 2025, as addMonths carries over into the new
// year.
std::pair<QDateTime, QDateTime> StudentInquiryBottomSheet::monthBounds(const QDateTime& now) {
  const QDate first(now.date().year(), now.date().month(), 1);
  // startOfDay: local midnight may not exist where the clocks move at 00:00.
  return {first.startOfDay(), first.addMonths(1).startOfDay()};
}

// Fills the list that searches and scans work on. A missing loader counts as a failed load, and a
// failed result leaves the list as it was.
void StudentInquiryBottomSheet::loadAllStudents() {
  // Becomes null if the sheet is destroyed during the load, so that no member is touched
  // afterwards.
  QPointer<StudentInquiryBottomSheet> self(this);
  try {
    auto loaded = services_.loadStudents ? services_.loadStudents()
                                         : Result<std::vector<Student>>(std::unexpected(DatabaseFailure(QString())));
    if (!self) return;
    if (loaded) allStudents_ = std::move(*loaded);
  } catch (...) {
    // Nothing is reported: every search then finds nothing.
    qDebug().noquote() << "[StudentInquiry] students load failed:" << currentExceptionText();
  }
  if (!self) return;
  // Cleared after a failure as well; otherwise view() would report loading for as long as the
  // sheet is open.
  studentsLoading_ = false;
}

// Refills the results from the list in memory. The query is normalized once, before the loop, and
// a student is kept when the name, phone or code matches; an absent phone or code is skipped.
// Empty text leaves no results.
void StudentInquiryBottomSheet::onSearchChanged(const QString& text) {
  results_.clear();
  if (!text.isEmpty()) {
    const QString query = SearchText::normalize(text);
    for (const Student& student : allStudents_) {
      if (SearchText::matchesNormalized(student.name, query) ||
          (student.phone && SearchText::matchesNormalized(*student.phone, query)) ||
          (student.code && SearchText::matchesNormalized(*student.code, query))) {
        results_.push_back(student);
      }
    }
  }
  rebuild();
}

// The callback holds a guarded pointer, because the scanner may answer after the sheet is gone;
// the code is then ignored.
void StudentInquiryBottomSheet::openScanner() {
  QPointer<StudentInquiryBottomSheet> self(this);
  auto onCode = [self](std::optional<QString> code) {
    if (self) self->onScannedCode(code);
  };
  if (services_.openScanner) {
    services_.openScanner(this, std::move(onCode));
  } else {
    ScannerScreen::open(this, std::move(onCode));
  }
}

// Handles the scanner's answer. No code or an empty one changes nothing. Otherwise the trimmed
// code goes into the search field and is searched like typed text, and an exact match goes
// straight on to the details.
void StudentInquiryBottomSheet::onScannedCode(const std::optional<QString>& code) {
  if (!code || code->isEmpty()) return;
  const QString trimmed = code->trimmed();
  search_->setText(trimmed);
  // Called directly because setText does not emit textEdited, the signal that normally starts a
  // search.
  onSearchChanged(trimmed);
  if (!trimmed.isEmpty()) {
    for (const Student& student : allStudents_) {
      // Here the whole value must be equal, unlike in the search, and the first match in list
      // order is taken. An absent code or phone never equals the scanned text.
      if (student.code == trimmed || student.phone == trimmed || student.id == trimmed) {
        selectStudent(student);
        return;
      }
    }
  }
  // Reached when no student equals the code, and also when the code was only spaces. Whatever the
  // search above found stays in the results.
  AppSnackBar::showInfo(this, kInquiryUnknownCode);
}

// Makes a student the current one and schedules the details load. With student A under token 5 and
// student B chosen before A's load runs, the counter stands at 6 and the load for token 5 returns
// without effect.
void StudentInquiryBottomSheet::selectStudent(const Student& student) {
  const quint64 token = ++selectionToken_;
  detailsLoading_ = true;
  selected_ = student;
  // The previous student's details are dropped before anything is drawn, so view() cannot pair the
  // new student with old figures.
  groupLabel_.reset();
  monthLessons_.reset();
  indicator_.reset();
  results_.clear();
  // Puts the name in the field without starting a search, so the results stay empty.
  search_->setText(student.name);
  rebuild();
  // The details come on the next turn of the event loop, so the loading view
  // shows and a newer selection made meanwhile wins.
  QTimer::singleShot(0, this, [this, token] { loadDetails(token); });
}

// Collects group names, this month's lessons and the finance indicator, and stores them together
// at the end. A token that is no longer current, or a cleared selection, stops it at once.
void StudentInquiryBottomSheet::loadDetails(quint64 token) {
  if (token != selectionToken_ || !selected_) return;
  // Works on a copy, because selected_ may be replaced or reset while one of the steps below runs.
  const Student student = *selected_;
  QPointer<StudentInquiryBottomSheet> self(this);
  // Every step may run a nested event loop; the result is kept only when this
  // sheet is still open and the student is still the one selected.
  const auto current = [&] { return self && token == self->selectionToken_; };
  try {
    // The individual label stands for a student without groups, and also for one whose group ids
    // yield no names.
    QString label = kInquiryIndividual;
    if (!student.groupIds.isEmpty()) {
      auto names = services_.groupNames(student.groupIds);
      // Failed results are thrown so that they end in the same handler as real exceptions.
      if (!names) throw std::runtime_error(names.error().message().toStdString());
      if (!current()) return;
      if (!names->isEmpty()) label = names->join(QStringLiteral("، "));
    }
    const QDateTime now = services_.now ? services_.now() : QDateTime::currentDateTime();
    const auto [from, to] = monthBounds(now);
    std::vector<Session> lessons;
    // The two flags are independent: the first comes from the enrollment type, the second from
    // having at least one group id, so both may be true for one student.
    auto loaded = services_.sessionsByStudent(student.id, student.enrollmentType == student_values::kIndividual,
                                              !student.groupIds.isEmpty(), from, to);
    // A failed lessons load does not stop the details: the list stays empty and the remaining
    // steps go on.
    if (loaded) lessons = std::move(*loaded);
    if (!current()) return;
    auto indicators = services_.studentIndicators(now.date().month(), QStringList{student.id}, now.date().year());
    if (!indicators) throw std::runtime_error(indicators.error().message().toStdString());
    const auto found = indicators->find(student.id);
    // A successful answer without an entry for this student counts as a failure, so the card is
    // not built without its figures.
    if (found == indicators->end()) throw std::runtime_error("Missing canonical finance indicator");
    if (!current()) return;
    // Members are written only after the last check, with no call to a service in between, so the
    // sheet does not hold half of a student's details.
    groupLabel_ = label;
    monthLessons_ = std::move(lessons);
    indicator_ = found->second;
    detailsLoading_ = false;
  } catch (...) {
    // A failure that belongs to an older selection is dropped without touching detailsLoading_,
    // which by then belongs to the newer one.
    if (!current()) return;
    qDebug().noquote() << "[StudentInquiry] details failed:" << currentExceptionText();
    // With the lessons and the indicator still empty, ending the loading state takes the sheet
    // back to the searching page.
    detailsLoading_ = false;
  }
  rebuild();
}

// Returns the sheet to its starting state. Raising the token first makes a details load that is
// queued or running discard its result, which would otherwise bring the cleared student back.
void StudentInquiryBottomSheet::clear() {
  ++selectionToken_;
  search_->setText(QString());
  results_.clear();
  selected_.reset();
  monthLessons_.reset();
  indicator_.reset();
  detailsLoading_ = false;
  rebuild();
}

// Brings the widgets in line with view(). It changes none of the search or selection state, so it
// can be called after any change to it.
void StudentInquiryBottomSheet::rebuild() {
  const View shown = view();
  if (shown != View::details && card_) {
    // The card belongs to one student's complete details only.
    card_->hide();
    // The deletion waits for the event loop, which is why the card is hidden first. Clearing the
    // pointer makes the next details page build a new card.
    card_->deleteLater();
    card_ = nullptr;
  }
  if (shown == View::loading) {
    body_->setCurrentWidget(loadingView_);
    return;
  }
  if (shown == View::searching) {
    rebuildResults();
    body_->setCurrentWidget(resultsView_);
    return;
  }
  // A card that is still there already shows this student, since every new selection passes
  // through the loading view and removes it. The optionals can be read here because view() reports
  // details only when all of them are set.
  if (!card_) {
    card_ = new StudentDetailInfoCard(*selected_, groupLabel_.value_or(kInquiryIndividual), *monthLessons_, *indicator_,
                                      services_.now, detailsView_);
    detailsColumn_->insertWidget(1, card_);
  }
  body_->setCurrentWidget(detailsView_);
}

void StudentInquiryBottomSheet::rebuildResults() {
  clearLayoutWidgets(resultsList_);
  QWidget* host = resultsList_->parentWidget();
  for (const Student& student : results_) {
    // The lambda keeps its own copy of the student. selectStudent empties results_ and still reads
    // its argument afterwards, so a reference into that list would dangle.
    resultsList_->addWidget(new StudentInquiryResultRow(student, [this, student] { selectStudent(student); }, host));
  }
  emptyLabel_->setVisible(results_.empty());
  emptyLabel_->setText(emptyText());
}

// Sets the texts that depend on the language. It runs once from the constructor, after the widgets
// it names exist, and again on each language or locale change.
void StudentInquiryBottomSheet::applyTexts() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  monthCaption_->setText(l10n.pick(u"هذا الشهر", u"This month"));
  // The buttons' names, unlike the sheet's shown texts, follow the language.
  closeButton_->setToolTip(l10n.pick(u"إغلاق", u"Close"));
  clearButton_->setToolTip(l10n.pick(u"مسح", u"Clear"));
  scanButton_->setToolTip(l10n.pick(u"مسح الباركود", u"Scan barcode"));
}

void StudentInquiryBottomSheet::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) applyTexts();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
