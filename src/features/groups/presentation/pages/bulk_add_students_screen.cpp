#include "features/groups/presentation/pages/bulk_add_students_screen.h"

#include "core/router/route_navigation.h"
#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/groups/presentation/models/bulk_student_line_parser.h"
#include "features/groups/presentation/widgets/bulk_add/bulk_add_cards.h"
#include "features/groups/presentation/widgets/bulk_add/bulk_add_texts.h"
#include "features/groups/presentation/widgets/bulk_add/join_date_card.h"
#include "features/groups/presentation/widgets/bulk_add/review_summary_bar.h"
#include "features/students/domain/student.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QUuid>

#include <algorithm>

namespace quorvi {

using bulk_add::DraftRow;
using bulk_add::RowIssue;

namespace {

// The flat app bar on the card surface with the title centred.
class BulkAddAppBar final : public QWidget {
public:
  BulkAddAppBar(std::function<void()> onBack, StyledText*& title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bulk-add-app-bar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    auto* back = new AppBackButton(std::move(onBack), this, 24);
    back->setObjectName(QStringLiteral("bulk-add-back"));
    setPageBackButton(back);
    row->addWidget(back);
    title = new StyledText({}, themetext::font(&AppTextTheme::titleLarge, 19, 700),
                           themetext::color(&AppColorScheme::onSurface), this);
    title->setObjectName(QStringLiteral("bulk-add-title"));
    title->setHorizontalAlignment(Qt::AlignHCenter);
    row->addWidget(title, 1);
    // Balances the back button so the title stays centred.
    row->addSpacing(back->sizeHint().width());
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QuorviSurfaces::card(AppTheme::current().scheme));
  }
};

// The scrolling list drops the focus (and so the keyboard) when dragged.
class BulkAddScrollArea final : public QScrollArea {
public:
  using QScrollArea::QScrollArea;

protected:
  void scrollContentsBy(int dx, int dy) override {
    QScrollArea::scrollContentsBy(dx, dy);
    if (verticalScrollBar()->isSliderDown()) {
      if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
    }
  }
};

}  // namespace

BulkAddStudentsScreen::BulkAddStudentsScreen(StudentGroup group, Dependencies dependencies, QWidget* parent)
    : QWidget(parent), group_(std::move(group)), deps_(std::move(dependencies)) {
  setObjectName(QStringLiteral("bulk-add-students-screen"));
  setAutoFillBackground(true);
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  if (!deps_.drawCode) deps_.drawCode = &BulkAddStudentsScreen::drawEightDigitCode;
  enrollment_ = GroupEnrollment{group_.id, deps_.clock().date().startOfDay(), HistoricalBillingChoice::reportsOnly};

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new BulkAddAppBar(deps_.onBack, title_, this));
  stack_ = new QStackedWidget(this);
  loading_ = new AppLoadingIndicator(stack_);
  stack_->addWidget(loading_);

  content_ = new QWidget(stack_);
  auto* contentColumn = new QVBoxLayout(content_);
  contentColumn->setContentsMargins(0, 0, 0, 0);
  contentColumn->setSpacing(0);
  scroll_ = new BulkAddScrollArea(content_);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* list = new QWidget;
  list->setObjectName(QStringLiteral("bulk-add-list"));
  auto* listColumn = new QVBoxLayout(list);
  listColumn->setContentsMargins(16, 16, 16, 24);
  listColumn->setSpacing(12);
  listColumn->addWidget(new bulk_add::GroupHeaderCard(group_, list));
  joinDate_ = new bulk_add::JoinDateCard(group_, enrollment_, deps_.clock, deps_.pickDate,
                                         [this](const GroupEnrollment& next) {
                                           enrollment_ = next;
                                           rebuild();
                                         },
                                         list);
  listColumn->addWidget(joinDate_);
  paste_ = new bulk_add::PasteListCard(
      {[this] {
         pasteExpanded_ = !pasteExpanded_;
         rebuild();
       },
       [this] { pasteFromClipboard(); }, [this] { importPastedLines(); }},
      list);
  listColumn->addWidget(paste_);
  headerAddRow_ = new AppButton({}, AppButtonVariant::text, AppButtonSize::sm, list);
  headerAddRow_->setObjectName(QStringLiteral("bulk-header-add-row"));
  headerAddRow_->setButtonIcon(MaterialIcons::add);
  headerAddRow_->setOnPressed([this] { addRowAndFocus(); });
  header_ = new bulk_add::SectionHeader(headerAddRow_, list);
  listColumn->addWidget(header_);
  cardsColumn_ = new QVBoxLayout;
  cardsColumn_->setSpacing(10);
  listColumn->addLayout(cardsColumn_);
  addRow_ = new bulk_add::AddRowButton([this] { addRowAndFocus(); }, list);
  listColumn->addWidget(addRow_);
  listColumn->addStretch(1);
  scroll_->setWidget(list);
  contentColumn->addWidget(scroll_, 1);
  summary_ = new bulk_add::ReviewSummaryBar(content_);
  contentColumn->addWidget(summary_);
  stack_->addWidget(content_);
  column->addWidget(stack_, 1);

  rows_.push_back(DraftRow::create());
  retranslate();
  if (deps_.students) subscription_ = deps_.students->listen([this](const StudentsState&) { onStudentsState(); });
  onStudentsState();
}

BulkAddStudentsScreen::~BulkAddStudentsScreen() { subscription_.cancel(); }

bool BulkAddStudentsScreen::isLoading() const { return stack_->currentWidget() == loading_; }

QString BulkAddStudentsScreen::title() const { return title_->text(); }

bulk_add::StudentDraftCard* BulkAddStudentsScreen::card(const QString& rowId) const { return cards_.value(rowId); }

bulk_add::StudentDraftCard* BulkAddStudentsScreen::cardAt(int position) const {
  if (position < 0 || position >= int(rows_.size())) return nullptr;
  return card(rows_[size_t(position)].id);
}

QWidget* BulkAddStudentsScreen::addRowButton() const { return addRow_; }

QString BulkAddStudentsScreen::drawEightDigitCode() {
  QString code;
  code.reserve(8);
  for (int i = 0; i < 8; ++i) code += QChar(u'0' + int(QRandomGenerator::system()->bounded(10)));
  return code;
}

QString BulkAddStudentsScreen::generateUniqueCode(QSet<QString>& usedCodes, const std::function<QString()>& draw) {
  QString code = draw();
  while (usedCodes.contains(code)) code = draw();
  usedCodes.insert(code);
  return code;
}

void BulkAddStudentsScreen::onStudentsState() { rebuild(); }

std::vector<Student> BulkAddStudentsScreen::existingStudents() const {
  if (!deps_.students) return {};
  const StudentsLoaded* loaded = loadedStudentsOf(deps_.students->state());
  return loaded ? loaded->students : std::vector<Student>{};
}

bool BulkAddStudentsScreen::canRemove(const DraftRow& row) const { return rows_.size() >= 2 || !row.isEmpty(); }

bool BulkAddStudentsScreen::joinsToday() const { return enrollment_.enrollmentDate.date() == deps_.clock().date(); }

bulk_add::StudentDraftCard* BulkAddStudentsScreen::makeCard(const DraftRow& row) {
  const QString id = row.id;
  auto* card = new bulk_add::StudentDraftCard(
      row,
      {[this, id](const QString& name, const QString& phone) {
         const auto it = std::ranges::find(rows_, id, &DraftRow::id);
         if (it == rows_.end()) return;
         it->nameText = name;
         it->phoneText = phone;
         rebuild();
       },
       [this, id] { removeRow(id); }, [this, id] { focusNextRow(id); }},
      scroll_->widget());
  cards_.insert(id, card);
  return card;
}

void BulkAddStudentsScreen::rebuild() {
  const bool loading = deps_.students && std::holds_alternative<StudentsLoading>(deps_.students->state());
  stack_->setCurrentWidget(loading ? loading_ : content_);
  if (loading) return;
  const std::vector<Student> existing = existingStudents();
  const QHash<QString, RowIssue> issues = bulk_add::computeIssues(rows_, existing);
  const bulk_add::IssueCounts counts = bulk_add::countIssues(rows_, issues);

  QSet<QString> live;
  for (int i = 0; i < int(rows_.size()); ++i) {
    const DraftRow& row = rows_[size_t(i)];
    live.insert(row.id);
    bulk_add::StudentDraftCard* card = cards_.value(row.id);
    if (!card) card = makeCard(row);
    QLayoutItem* item = cardsColumn_->itemAt(i);
    if (!item || item->widget() != card) {
      cardsColumn_->removeWidget(card);
      cardsColumn_->insertWidget(i, card);
    }
    card->show(i, issues.value(row.id, RowIssue::empty), canRemove(row));
    card->setVisible(true);
  }
  for (auto it = cards_.begin(); it != cards_.end();) {
    if (live.contains(it.key())) {
      ++it;
      continue;
    }
    cardsColumn_->removeWidget(it.value());
    it.value()->hide();
    it.value()->deleteLater();
    it = cards_.erase(it);
  }

  const AppLocalizations& l10n = AppLocalizations::of(this);
  header_->setTitle(l10n.plural(bulk_add_texts::studentsHeader, counts.students));
  joinDate_->setEnrollment(enrollment_);
  paste_->setExpanded(pasteExpanded_);
  summary_->setValues(counts, saving_, counts.ready > 0 ? std::function<void()>([this] { handleSave(); })
                                                        : std::function<void()>());
}

void BulkAddStudentsScreen::addRowAndFocus() {
  const DraftRow row = DraftRow::create();
  rows_.push_back(row);
  rebuild();
  QPointer<BulkAddStudentsScreen> self(this);
  const QString id = row.id;
  QTimer::singleShot(0, this, [self, id] {
    if (!self) return;
    bulk_add::StudentDraftCard* card = self->card(id);
    if (!card) return;
    card->nameField()->setFocus(Qt::OtherFocusReason);
    self->scroll_->ensureWidgetVisible(card);
  });
}

void BulkAddStudentsScreen::removeRow(const QString& rowId) {
  std::erase_if(rows_, [&rowId](const DraftRow& row) { return row.id == rowId; });
  if (rows_.empty()) rows_.push_back(DraftRow::create());
  rebuild();
}

void BulkAddStudentsScreen::focusNextRow(const QString& rowId) {
  const auto it = std::ranges::find(rows_, rowId, &DraftRow::id);
  if (it != rows_.end() && std::next(it) != rows_.end()) {
    if (bulk_add::StudentDraftCard* next = card(std::next(it)->id)) {
      next->nameField()->setFocus(Qt::TabFocusReason);
      scroll_->ensureWidgetVisible(next);
    }
    return;
  }
  if (it == rows_.end() || it->isEmpty()) {
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
    return;
  }
  addRowAndFocus();
}

void BulkAddStudentsScreen::pasteFromClipboard() {
  const QString clip = deps_.clipboardText ? deps_.clipboardText().trimmed() : QString();
  if (clip.isEmpty()) return;
  QPlainTextEdit* box = paste_->pasteBox();
  const QString current = box->toPlainText();
  if (current.trimmed().isEmpty()) {
    box->setPlainText(clip);
    return;
  }
  qsizetype end = current.size();
  while (end > 0 && current.at(end - 1).isSpace()) --end;
  box->setPlainText(current.left(end) + u'\n' + clip);
}

void BulkAddStudentsScreen::importPastedLines() {
  const std::vector<BulkStudentLine> lines = BulkStudentLineParser::parse(paste_->pasteBox()->toPlainText());
  if (lines.empty()) return;
  std::erase_if(rows_, [](const DraftRow& row) { return row.isEmpty(); });
  for (const BulkStudentLine& line : lines) rows_.push_back(DraftRow::create(line.name, line.phone));
  paste_->pasteBox()->clear();
  pasteExpanded_ = false;
  rebuild();
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
}

void BulkAddStudentsScreen::handleSave() {
  if (saving_) return;
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  const std::vector<Student> existing = existingStudents();
  const QHash<QString, RowIssue> issues = bulk_add::computeIssues(rows_, existing);
  std::vector<const DraftRow*> toSave;
  int blocked = 0;
  for (const DraftRow& row : rows_) {
    const RowIssue issue = issues.value(row.id, RowIssue::empty);
    if (bulk_add::isReady(issue)) toSave.push_back(&row);
    if (bulk_add::isBlocking(issue)) ++blocked;
  }
  if (toSave.empty()) return;
  saving_ = true;
  rebuild();

  QString teacherId = deps_.teacherId ? deps_.teacherId() : QString();
  if (teacherId.isEmpty()) teacherId = QStringLiteral("1");
  QMap<QString, GroupEnrollment> enrollments;
  if (!joinsToday()) enrollments.insert(group_.id, enrollment_.normalized());
  // Codes are drawn against every stored student too: two students must
  // never share the code their ID card and the scanner go by.
  QSet<QString> usedCodes = deps_.storedCodes ? deps_.storedCodes() : QSet<QString>();
  for (const Student& student : existing)
    if (student.code && !student.code->isEmpty()) usedCodes.insert(*student.code);
  std::vector<Student> students;
  students.reserve(toSave.size());
  for (const DraftRow* row : toSave) {
    Student s;
    s.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    s.teacherId = teacherId;
    s.code = generateUniqueCode(usedCodes, deps_.drawCode);
    s.name = row->name();
    const QString phone = row->phone();
    if (!phone.isEmpty()) s.phone = phone;
    s.grade = group_.grade;
    s.sessionPrice = group_.sessionPrice;
    s.sessionDuration = 60;
    s.educationType = student_values::kOnline;
    s.status = student_values::kActive;
    s.paymentType = group_.paymentType;
    s.sessionCycleCollectionTiming = SessionCycleCollectionTiming::after;
    s.autoRenewSessionCycle = true;
    s.currency = group_.currency;
    s.groupIds = QStringList{group_.id};
    s.groupEnrollments = enrollments;
    s.enrollmentType = student_values::kGroup;
    s.billingAdjustment = student_values::kStandard;
    s.discountValue = 0;
    students.push_back(std::move(s));
  }

  // The save runs after this turn of the event loop, so the spinner shows.
  QPointer<BulkAddStudentsScreen> self(this);
  QTimer::singleShot(0, this, [self, students = std::move(students), blocked] {
    if (!self) return;
    const Result<BulkStudentAddResult> result =
        self->deps_.addStudentsBulk ? self->deps_.addStudentsBulk(self->group_.id, students)
                                    : Result<BulkStudentAddResult>(BulkStudentAddResult{});
    if (!self) return;
    self->finishSave(result, blocked);
  });
}

void BulkAddStudentsScreen::finishSave(const Result<BulkStudentAddResult>& result, int skippedByPage) {
  if (!result) {
    saving_ = false;
    rebuild();
    AppSnackBar::showError(this, result.error().message());
    return;
  }
  const BulkStudentAddResult outcome{result->added, result->skipped + skippedByPage, result->failed};
  if (outcome.added > 0) {
    if (deps_.close) deps_.close(outcome);
    return;
  }
  saving_ = false;
  rebuild();
  const int total = outcome.added + outcome.skipped + outcome.failed;
  AppSnackBar::showError(this, AppLocalizations::of(this)
                                   .text(bulk_add_texts::addResult)
                                   .arg(total)
                                   .arg(outcome.added)
                                   .arg(outcome.skipped)
                                   .arg(outcome.failed));
}

void BulkAddStudentsScreen::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  title_->setText(l10n.text(bulk_add_texts::title));
  headerAddRow_->setLabel(l10n.text(bulk_add_texts::addRow));
  rebuild();
}

void BulkAddStudentsScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
