/*
 * Lets the user edit a student's notes and saves them through the shared students holder, then
 * asks for a portal upload. stored_ is the text last known as saved, and unsaved_ tells whether
 * the field differs from it; together with saving_ it decides how the button looks and whether it
 * works. Changes in the holder come in through setStudent(), which replaces the field only while
 * nothing unsaved is in it. A save runs from saveNotes() to finishSave(), with the upload between
 * them, and saving_ stays set for that whole stretch.
 */
#include "features/student_detail/presentation/widgets/notes/student_notes_tab.h"

#include "core/di/service_locator.h"
#include "core/platform/future_support.h"
#include "core/theme/app_semantic_colors.h"
#include "core/theme/app_theme.h"
#include "core/utils/log.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/button_shimmer_loader.h"
#include "core/widgets/icons/material_icon.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_surface.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_text.h"
#include "features/students/domain/parent_portal_data_sync.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <optional>

namespace quorvi {

namespace {

constexpr int kNotesSaveIconSize = 18;
constexpr int kNotesSaveHeight = 44;
constexpr int kNotesSavePadding = 18;
constexpr int kNotesSaveGap = 8;

// Missing notes become an empty string, so a student without notes compares equal to an empty
// field.
QString notesOf(const Student& student) { return student.notes.value_or(QString()); }

/// The student with `id` as the holder's loaded list has it now.
std::optional<Student> heldStudent(const StudentsCubit& cubit, const QString& id) {
  // No result can mean two things: the list is not loaded, or it does not contain the student.
  const StudentsLoaded* loaded = loadedStudentsOf(cubit.state());
  if (!loaded) return std::nullopt;
  for (const Student& s : loaded->students)
    if (s.id == id) return s;
  return std::nullopt;
}

}  // namespace

/// "Save changes": filled with the accent, white while there is something
/// to save and grey otherwise; the outline-variant fill when disabled; a
/// shimmer in place of the icon while a save runs.
class StudentNotesTab::SaveButton final : public QPushButton {
public:
  explicit SaveButton(QWidget* parent) : QPushButton(parent) {
    setObjectName(QStringLiteral("studentNotesSaveButton"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Six pixels larger than the icon, so 24, and centred on the icon's place by placeShimmer().
    shimmer_ = new ButtonShimmerLoader(kNotesSaveIconSize + 6, this);
    shimmer_->hide();
  }

  // Does not touch the enabled state, which fillColor() also reads; refreshButton() sets both
  // together.
  void setState(QColor accent, bool unsaved, bool saving) {
    accent_ = accent;
    unsaved_ = unsaved;
    saving_ = saving;
    shimmer_->setVisible(saving);
    placeShimmer();
    update();
  }
  // Asks for visibility relative to the button, so the answer holds even while the tab itself is
  // hidden.
  [[nodiscard]] bool showsShimmer() const { return shimmer_->isVisibleTo(this); }
  [[nodiscard]] QColor fillColor() const {
    return isEnabled() ? accent_ : AppTheme::current().scheme.outlineVariant;
  }
  [[nodiscard]] QColor contentColor() const {
    return unsaved_ ? QColor(Qt::white) : AppSemanticColors::of(AppTheme::current().scheme).secondaryLabel;
  }

  // A label 100 wide gives 100 + 2 * 18 + 18 + 8 = 162, by 44 high. The icon's space is counted
  // during a save too, so the button keeps its width when the shimmer takes over.
  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetricsF metrics(labelFont());
    const int w = int(std::ceil(metrics.horizontalAdvance(text()))) + 2 * kNotesSavePadding + kNotesSaveIconSize +
                  kNotesSaveGap;
    return {w, kNotesSaveHeight};
  }
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), AppButton::kRadius, AppButton::kRadius);
    p.fillPath(shape, fillColor());
    const QColor content = contentColor();
    if (!saving_) {
      AppButtonIcon(MaterialIcons::saveRounded)
          .paint(p, QRectF(iconRect()), kNotesSaveIconSize, content, layoutDirection());
    }
    p.setPen(content);
    p.setFont(labelFont());
    p.drawText(labelRect(), Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, text());
  }
  // The shimmer is in no layout, so it has to be placed by hand whenever the icon's place may have
  // moved.
  void resizeEvent(QResizeEvent* event) override {
    QPushButton::resizeEvent(event);
    placeShimmer();
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange) placeShimmer();
    QPushButton::changeEvent(event);
  }

private:
  [[nodiscard]] QFont labelFont() const { return AppTheme::current().buttonLabel.font(); }
  // Icon first in the reading direction, then the label.
  [[nodiscard]] QRect iconRect() const {
    // Worked out for left to right and then mirrored. In a 162 by 44 button the icon's top is (44
    // - 18) / 2 = 13; its left is 18, or 126 when mirrored.
    const QRect logical(kNotesSavePadding, (height() - kNotesSaveIconSize) / 2, kNotesSaveIconSize,
                        kNotesSaveIconSize);
    return QStyle::visualRect(layoutDirection(), rect(), logical);
  }
  [[nodiscard]] QRect labelRect() const {
    // The label starts at 18 + 18 + 8 = 44, which leaves 162 - 44 - 18 = 100, the text width that
    // sizeHint() allowed for.
    const int start = kNotesSavePadding + kNotesSaveIconSize + kNotesSaveGap;
    const QRect logical(start, 0, width() - start - kNotesSavePadding, height());
    return QStyle::visualRect(layoutDirection(), rect(), logical);
  }
  void placeShimmer() {
    const QRect icon = iconRect();
    const QSize size = shimmer_->sizeHint();
    shimmer_->setGeometry(QRect(QPoint(icon.center().x() - size.width() / 2, icon.center().y() - size.height() / 2),
                                size));
  }

  ButtonShimmerLoader* shimmer_;
  QColor accent_;
  bool unsaved_ = false;
  bool saving_ = false;
};

StudentNotesTab::Dependencies StudentNotesTab::Dependencies::fromServiceLocator() {
  Dependencies deps;
  ServiceLocator& locator = sl();
  // Without a registered holder this stays null: the tab then follows no changes and saveNotes()
  // returns at once.
  if (locator.isRegistered<StudentsCubit>()) deps.students = locator.getShared<StudentsCubit>();
  // Looked up at each save rather than kept, so a null answer just means no upload this time.
  deps.portal = []() -> ParentPortalDataSync* {
    ServiceLocator& l = sl();
    return l.isRegistered<ParentPortalDataSync>() ? &l.get<ParentPortalDataSync>() : nullptr;
  };
  return deps;
}

StudentNotesTab::StudentNotesTab(Dependencies deps, Student student, QColor accent, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)), student_(std::move(student)), accent_(std::move(accent)) {
  setObjectName(QStringLiteral("StudentNotesTab"));
  stored_ = notesOf(student_);

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  title_ = StudentDetailText::make({}, StudentDetailText::sectionTitle(), 1, body);
  column->addWidget(title_);

  field_ = new QPlainTextEdit(body);
  field_->setObjectName(QStringLiteral("studentNotesField"));
  field_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Filled before the signals are connected, so the initial text does not count as an edit.
  field_->setPlainText(stored_);
  column->addWidget(field_);

  save_ = new SaveButton(body);
  connect(save_, &QPushButton::clicked, this, [this] { saveNotes(); });
  // The button keeps to the left edge in both directions.
  column->addWidget(save_, 0, Qt::AlignLeft | Qt::AlignAbsolute);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new StudentDetailSectionSurface(body, StudentDetailSectionSurface::kDefaultPadding, this));

  // Cursor and selection moves notify too; only a real difference counts.
  connect(field_, &QPlainTextEdit::textChanged, this, [this] { onFieldChanged(); });
  connect(field_, &QPlainTextEdit::cursorPositionChanged, this, [this] { onFieldChanged(); });
  connect(field_, &QPlainTextEdit::selectionChanged, this, [this] { onFieldChanged(); });
  // Separate from onFieldChanged(), which ignores programmatic replacements: the height must
  // follow those as well.
  connect(field_, &QPlainTextEdit::textChanged, this, [this] { fitFieldHeight(); });

  if (deps_.students) {
    studentsChanges_ = deps_.students->listen([this](const StudentsState&) {
      if (std::optional<Student> held = heldStudent(*deps_.students, student_.id)) setStudent(*held);
    });
  }
  retranslate();
  fitFieldHeight();
  refreshButton();
}

StudentNotesTab::~StudentNotesTab() = default;

QAbstractButton* StudentNotesTab::saveButton() const { return save_; }

// The notes are compared with stored_, not with the field, so a change to some other detail of the
// same student leaves the text and cursor alone.
void StudentNotesTab::setStudent(const Student& student) {
  const bool sameStudent = student.id == student_.id;
  student_ = student;
  if (!sameStudent || notesOf(student) != stored_) applyStoredNotes(notesOf(student));
}

// Typed but unsaved text is kept when newer notes arrive. onFieldChanged() then compares it with
// the new stored_: if the user typed "abc" and "abc" arrives, nothing is unsaved any more.
void StudentNotesTab::applyStoredNotes(const QString& notes) {
  stored_ = notes;
  if (!unsaved_ && field_->toPlainText() != stored_) {
    // setPlainText emits its signals before it returns; the flag keeps onFieldChanged() from
    // judging the field halfway through the replacement.
    replacing_ = true;
    field_->setPlainText(stored_);
    replacing_ = false;
  }
  onFieldChanged();
}

void StudentNotesTab::onFieldChanged() {
  if (replacing_) return;
  const bool differs = field_->toPlainText() != stored_;
  // Cursor moves come often, so the button is refreshed only when the answer flips.
  if (differs == unsaved_) return;
  unsaved_ = differs;
  refreshButton();
}

// Once saving_ is set, each return below goes through finishSave(), which is what clears it. A new
// return has to do the same or the button stays disabled.
void StudentNotesTab::saveNotes() {
  if (saving_ || !unsaved_ || !deps_.students) return;
  saving_ = true;
  refreshButton();
  // Outer white space is not stored: "weak in algebra " is saved as "weak in algebra", and a field
  // of spaces as an empty string.
  const QString notes = field_->toPlainText().trimmed();
  StudentsCubit& cubit = *deps_.students;

  // The holder's copy, not ours: ours may predate a transfer or another edit.
  std::optional<Student> current = heldStudent(cubit, student_.id);
  if (!current) {
    // The second lookup follows at once, so it finds the student only if the list is loaded by the
    // time this call returns.
    cubit.loadStudents(false);
    current = heldStudent(cubit, student_.id);
  }
  if (!current) {
    finishSave(false, {}, AppLocalizations::of(this).pick(u"تعذر العثور على الطالب لحفظ الملاحظات",
                                                      u"Could not find the student to save the notes"));
    return;
  }

  // editStudent reports its outcome only through the holder's states.
  std::optional<bool> saved;
  QString error;
  // The listener writes to locals by reference, so it must be cancelled before this function
  // returns. States other than these two are ignored, and the last outcome reported wins.
  Subscription outcome = cubit.listen([&](const StudentsState& state) {
    if (std::holds_alternative<StudentOperationSuccess>(state)) {
      saved = true;
    } else if (const auto* failure = std::get_if<StudentsError>(&state)) {
      saved = false;
      error = failure->message;
    }
  });
  // Everything except the notes is taken from the holder's copy.
  cubit.editStudent(copyWith(*current, {.notes = notes}));
  outcome.cancel();
  // No outcome by the time editStudent returns counts as a failure, with a general message.
  if (!saved) {
    saved = false;
    error = AppLocalizations::of(this).pick(u"تعذر حفظ الملاحظات", u"Could not save the notes");
  }

  ParentPortalDataSync* portal = deps_.portal ? deps_.portal() : nullptr;
  QFuture<void> upload;
  // The call may throw before it gives a future. Catching that here lets the save still reach
  // finishSave().
  try {
    if (portal) upload = portal->syncPortalData(student_.id);
  } catch (const std::exception& e) {
    logEvent(u"StudentNotesTab", {{u"upload", QString::fromUtf8(e.what())}});
  } catch (...) {
    logEvent(u"StudentNotesTab", {{u"upload", QStringLiteral("unknown error")}});
  }
  const bool ok = *saved;
  if (!upload.isValid()) {
    finishSave(ok, notes, error);
    return;
  }
  // The outcome is captured by value because the locals are gone when the upload ends. Until then
  // the button keeps its shimmer, and the message is shown only afterwards.
  onFinished(upload, this, [this, ok, notes, error](const QFuture<void>& done) {
    // A failed upload never blocks the save or shows anything.
    if (const std::exception_ptr failure = futureException(done)) {
      logEvent(u"StudentNotesTab", {{u"upload", describeException(failure)}});
    }
    finishSave(ok, notes, error);
  });
}

// After a failure stored_ and the field are left as they are, so the button is enabled again for
// another try while the text still differs.
void StudentNotesTab::finishSave(bool saved, const QString& savedNotes, const QString& error) {
  saving_ = false;
  if (saved) {
    // Takes over whatever else the holder has for the student by now; if it has none, the present
    // copy stays.
    if (std::optional<Student> held = deps_.students ? heldStudent(*deps_.students, student_.id) : std::nullopt) {
      student_ = *held;
    }
    stored_ = savedNotes;
    // The field shows what was stored, so a cursor move does not count as a
    // change; text typed while the upload ran stays.
    const QString shown = field_->toPlainText();
    // With "abc" stored, a field of "abc " is replaced by "abc", while "abc d" typed during the
    // upload stays and counts as unsaved.
    if (shown != stored_ && shown.trimmed() == stored_) {
      replacing_ = true;
      field_->setPlainText(stored_);
      replacing_ = false;
    }
    // Computed directly, because onFieldChanged() ignored the replacement and stored_ has changed
    // as well.
    unsaved_ = field_->toPlainText() != stored_;
  }
  refreshButton();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  if (saved) {
    AppSnackBar::showInfo(this, l10n.pick(u"تم حفظ الملاحظات بنجاح", u"Notes saved successfully"));
  } else {
    AppSnackBar::showError(this, error);
  }
}

// Sizes the field to its laid-out lines within the two limits. A paragraph wrapped over three
// lines followed by an empty one counts as 4.
void StudentNotesTab::fitFieldHeight() {
  const QFontMetricsF metrics(field_->font());
  int lines = 0;
  for (QTextBlock block = field_->document()->begin(); block.isValid(); block = block.next()) {
    // A block without a layout, or with no lines laid out yet, still counts as one line.
    lines += qMax(1, block.layout() ? block.layout()->lineCount() : 1);
  }
  lines = qBound(kMinLines, lines, kMaxLines);
  const int frame = 2 * field_->frameWidth() + int(std::ceil(2 * field_->document()->documentMargin()));
  const QMargins margins = field_->contentsMargins();
  // Rounded up so the last line is not cut: 4 lines at 19.2 take 77, plus the frame, document
  // margins and contents margins.
  field_->setFixedHeight(int(std::ceil(lines * metrics.lineSpacing())) + frame + margins.top() + margins.bottom());
}

void StudentNotesTab::refreshButton() {
  // During a save the button is disabled while unsaved_ may still be true, so the label can stay
  // white on the disabled fill.
  save_->setEnabled(unsaved_ && !saving_);
  save_->setState(accent_, unsaved_, saving_);
}

void StudentNotesTab::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  title_->setText(l10n.pick(u"ملاحظات حول الطالب", u"Notes about the student"));
  field_->setPlaceholderText(l10n.pick(u"اكتب ملاحظاتك هنا (مستوى الطالب، نقاط الضعف، الخ)...",
                                       u"Write your notes here (student level, areas for improvement, etc.)..."));
  save_->setText(l10n.pick(u"حفظ التغييرات", u"Save changes"));
  // The width follows the label, so the layout has to ask for the size hint again.
  save_->updateGeometry();
}

void StudentNotesTab::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  // The line spacing comes from the font and the frame width from the style, so either change
  // makes the fixed height stale.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fitFieldHeight();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
