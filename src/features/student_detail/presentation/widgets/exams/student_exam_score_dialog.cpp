/*
 * Turns an edited exam score into a row to write, without writing it. open() shows the dialog and
 * returns a future; save() reads the fields, has readScore() judge the mark and puts the finished
 * row into result_, a slot shared with open(). When the overlay finishes or is destroyed, open()
 * resolves the future with whatever the slot holds, so every way out other than a successful save
 * gives an empty answer.
 */
#include "features/student_detail/presentation/widgets/exams/student_exam_score_dialog.h"

#include "core/theme/app_semantic_colors.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "features/student_detail/presentation/widgets/exams/student_exams_list.h"
#include "l10n/app_localizations.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPromise>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kScoreDialogIcon{0xe3c9, MaterialIconStyle::rounded};  // edit

QLabel* scoreDialogLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont f = AppTheme::current().textTheme.bodyMedium.font();
  f.setWeight(QFont::DemiBold);
  label->setFont(f);
  return label;
}

// The order matters: the constructor finds the buttons again by position, cancel at 0 and save at
// 1.
QList<QWidget*> scoreDialogActions(const AppLocalizations& l10n) {
  auto* cancel = new AppButton(l10n.pick(u"إلغاء", u"Cancel"), AppButtonVariant::text, AppButtonSize::md);
  cancel->setObjectName(QStringLiteral("student-exam-score-cancel"));
  auto* save = new AppButton(l10n.pick(u"حفظ", u"Save"), AppButtonVariant::primary, AppButtonSize::md);
  save->setObjectName(QStringLiteral("student-exam-score-save"));
  return {cancel, save};
}

}  // namespace

// Absent is decided before the text is parsed, so leftover text cannot make an absent student's
// row invalid. With a maximum of 20, "18,5" becomes "18.5" and is accepted, 20 is still accepted,
// 20.5 and "abc" are refused, and an empty field is valid with no score.
StudentExamScoreDialog::ScoreReading StudentExamScoreDialog::readScore(const QString& typed, bool absent,
                                                                       qint64 maxScore) {
  const QString text = StudentExamsList::sanitizeScoreInput(typed);
  if (absent || text.isEmpty()) return {};
  bool ok = false;
  const double value = text.toDouble(&ok);
  // NaN and infinities parse too; neither is a mark.
  if (!ok || !std::isfinite(value) || value < 0 || value > double(maxScore)) return {.valid = false};
  return {.valid = true, .score = value};
}

// The base class takes an empty widget as the body and the two buttons as actions; the fields are
// then built into what content() returns. Without a clock, the current time is used.
StudentExamScoreDialog::StudentExamScoreDialog(ExamData exam, ExamScoreData score, QString studentId, Clock clock,
                                               QWidget* parent)
    : AppDialog(kScoreDialogIcon, AppTheme::current().scheme.primary,
                AppLocalizations::of(parent).pick(u"تعديل درجة الامتحان", u"Edit exam score"), new QWidget,
                scoreDialogActions(AppLocalizations::of(parent)), parent),
      exam_(std::move(exam)),
      scoreRow_(std::move(score)),
      studentId_(std::move(studentId)),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })),
      result_(std::make_shared<std::optional<ExamScoresCompanion>>()) {
  setObjectName(QStringLiteral("student-exam-score-dialog"));
  const AppLocalizations& l10n = AppLocalizations::of(parent);
  QWidget* body = content();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  column->addWidget(scoreDialogLabel(l10n.pick(u"الدرجة", u"Score"), body));
  auto* scoreRow = new QHBoxLayout;
  scoreRow->setSpacing(8);
  score_ = new QLineEdit(body);
  score_->setObjectName(QStringLiteral("student-exam-score-field"));
  score_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  score_->setText(scoreRow_.score ? StudentExamsList::formatScore(*scoreRow_.score) : QString());
  scoreRow->addWidget(score_, 1);
  auto* suffix = new QLabel(QStringLiteral("/ ") + QString::number(exam_.maxScore), body);
  suffix->setObjectName(QStringLiteral("student-exam-score-suffix"));
  scoreRow->addWidget(suffix);
  column->addLayout(scoreRow);

  absent_ = new QCheckBox(l10n.pick(u"غائب", u"Absent"), body);
  absent_->setObjectName(QStringLiteral("student-exam-score-absent"));
  absent_->setChecked(scoreRow_.isAbsent);
  // The box is set before its signal is connected, so setAbsent() does not run while the dialog is
  // being built and the field's enabled state has to be set here.
  score_->setEnabled(!scoreRow_.isAbsent);
  // A partly checked box counts as not absent.
  connect(absent_, &QCheckBox::toggled, this, [this] { setAbsent(absent_->checkState() == Qt::Checked); });
  column->addWidget(absent_);

  column->addWidget(scoreDialogLabel(l10n.pick(u"ملاحظات", u"Notes"), body));
  notes_ = new QPlainTextEdit(body);
  notes_->setObjectName(QStringLiteral("student-exam-score-notes"));
  notes_->setPlainText(scoreRow_.notes.value_or(QString()));
  notes_->setTabChangesFocus(true);
  const int line = notes_->fontMetrics().lineSpacing();
  // The note field grows from one line to three, plus 16 pixels: with a line spacing of 20 it
  // stays between 36 and 76.
  notes_->setMinimumHeight(line + 16);
  notes_->setMaximumHeight(3 * line + 16);
  column->addWidget(notes_);

  error_ = new QLabel(body);
  error_->setObjectName(QStringLiteral("student-exam-score-error"));
  error_->setWordWrap(true);
  // The colour is looked up inside the callback, so each run takes it from the theme current at
  // that time.
  ThemeApplier::restyleOnApply(error_, [error = error_] {
    QPalette palette = error->palette();
    palette.setColor(QPalette::WindowText, AppSemanticColors::of(AppTheme::current().scheme).overdue);
    error->setPalette(palette);
  });
  error_->hide();
  column->addWidget(error_);

  cancel_ = qobject_cast<AppButton*>(actions().value(0));
  save_ = qobject_cast<AppButton*>(actions().value(1));
  // The value passed on closing does not reach the caller of open(), which looks only at result_.
  // Cancelling leaves that slot untouched.
  cancel_->setOnPressed([this] { AppDialog::closeWith(cancel_, false); });
  save_->setOnPressed([this] { save(); });
}

void StudentExamScoreDialog::setAbsent(bool absent) {
  // Unticking leaves the field empty: the old score is not brought back.
  if (absent) score_->clear();
  score_->setEnabled(!absent);
}

// isVisible() is true only while the dialog itself is on screen too, so a hidden dialog reports no
// error.
QString StudentExamScoreDialog::errorText() const { return error_->isVisible() ? error_->text() : QString(); }

void StudentExamScoreDialog::save() {
  const bool absent = absent_->checkState() == Qt::Checked;
  const ScoreReading reading = readScore(score_->text(), absent, exam_.maxScore);
  if (!reading.valid) {
    error_->setText(AppLocalizations::of(this).pick(u"اكتب درجة صحيحة داخل الدرجة العظمى للامتحان",
                                                    u"Enter a valid score within the exam max score"));
    error_->show();
    return;
  }
  ExamScoresCompanion row;
  // The id and creation time come from the row being edited, so the result stands for the same
  // record; only updatedAt takes the clock's time.
  row.id = scoreRow_.id;
  row.examId = exam_.id;
  row.studentId = studentId_;
  // An absent student and an ungraded one both have no score; isAbsent is what tells them apart.
  row.score = absent ? std::nullopt : reading.score;
  row.isAbsent = absent;
  const QString notes = notes_->toPlainText().trimmed();
  row.notes = notes.isEmpty() ? std::nullopt : std::optional<QString>(notes);
  row.createdAt = scoreRow_.createdAt;
  row.updatedAt = clock_();
  row.isDeleted = false;
  row.deletedAt = std::optional<QDateTime>();
  row.isSynced = false;
  *result_ = std::move(row);
  // The slot has to be filled before this call, since closing is what makes open() read it.
  AppDialog::closeWith(save_, true);
}

QFuture<std::optional<ExamScoresCompanion>> StudentExamScoreDialog::open(QWidget* context, const ExamData& exam,
                                                                        const ExamScoreData& score,
                                                                        const QString& studentId, Clock clock) {
  auto promise = std::make_shared<QPromise<std::optional<ExamScoresCompanion>>>();
  QFuture<std::optional<ExamScoresCompanion>> answer = promise->future();
  promise->start();
  auto* dialog = new StudentExamScoreDialog(exam, score, studentId, std::move(clock), context);
  // A share of the slot is taken here so that the answer can still be read after the dialog has
  // been deleted.
  std::shared_ptr<std::optional<ExamScoresCompanion>> result = dialog->result_;
  auto finish = [promise, result] {
    // Both signals below can arrive for one dialog. The first one settles the promise and the
    // later one stops here.
    if (promise->future().isFinished()) return;
    promise->addResult(*result);
    promise->finish();
  };
  AppDialogOverlay* overlay = AppDialog::show(context, dialog);
  // Escape, a tap outside or the window going leave the result empty.
  QObject::connect(overlay, &AppDialogOverlay::finished, overlay, [finish](const QVariant&) { finish(); });
  QObject::connect(overlay, &QObject::destroyed, [finish] { finish(); });
  return answer;
}

}  // namespace quorvi
