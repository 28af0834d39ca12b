/*
 * Draws a summary card over an exam's score fields and keeps it in step with what is typed. The
 * constructor builds the labels, the bar and the two facts once, connects to the fields and then
 * calls refresh(), which runs again on every text change. refresh() pulls absent flags and field
 * texts through the two callbacks, turns texts into numbers with parseScore(), stores the counts
 * in figures_ and redraws from them. The shown texts and the completeness test read figures_, so
 * it has to be assigned before they are used. A changed absent flag is not noticed here, so
 * whoever changes one has to call refresh().
 */
#include "features/groups/presentation/widgets/exams/exam_scores_overview.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/cards/theme_text.h"
#include "features/groups/domain/exams/exam_score_format.h"
#include "features/groups/presentation/widgets/exams/exam_kit.h"
#include "l10n/app_localizations.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLineEdit>
#include <QProgressBar>

#include <cmath>

namespace quorvi {

namespace {

constexpr QRgb kOverviewGreen = 0xFF1C9A66;
constexpr QRgb kOverviewRed = 0xFFD33A3A;

// Adopts `value`, which the caller creates without a parent, so the returned widget owns it. The
// caller keeps its own pointer to change the text later, and that pointer is good only while this
// widget lives.
QWidget* overviewFact(QuorviGlyph glyph, const QString& label, StyledText* value, QWidget* parent) {
  auto* fact = new QWidget(parent);
  auto* row = new QHBoxLayout(fact);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new QuorviIcon(glyph, 28, std::nullopt, {}, fact));
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  column->addWidget(new StyledText(label, themetext::font(&AppTextTheme::bodySmall),
                                   themetext::color(&AppColorScheme::onSurfaceVariant), fact));
  value->setParent(fact);
  column->addWidget(value);
  row->addLayout(column, 1);
  return fact;
}

}  // namespace

std::optional<double> ExamScoresOverview::parseScore(const QString& text) {
  QString s = ArabicNumerals::toWestern(text.trimmed());
  s.replace(QChar(0x066B), u'.');
  s.replace(QChar(0x066C), u'.');
  if (s.isEmpty()) return std::nullopt;
  bool ok = false;
  const double v = s.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Both callbacks are kept and called again on every refresh, so they must stay callable for as
// long as this widget lives. `fieldOf` may return null for a student without a field, and either
// callback may be empty. The arguments are moved into members, so the body reads exam_ and ids_.
ExamScoresOverview::ExamScoresOverview(ExamData exam, QStringList studentIds, FieldOf fieldOf, AbsentOf absentOf,
                                       QWidget* parent)
    : QWidget(parent), exam_(std::move(exam)), ids_(std::move(studentIds)), fieldOf_(std::move(fieldOf)),
      absentOf_(std::move(absentOf)) {
  setObjectName(QStringLiteral("exam-scores-overview"));
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* surface = new ExamSurface(QMargins(16, 16, 16, 16), {}, std::nullopt, this);
  outer->addWidget(surface);
  QBoxLayout* body = surface->body();

  auto* head = new QHBoxLayout;
  head->setSpacing(12);
  head->addWidget(new QuorviIcon(QuorviGlyph::exams, 44, std::nullopt, {}, surface), 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  auto* name = new StyledText(exam_.name, themetext::font(&AppTextTheme::titleMedium, std::nullopt, 700),
                              themetext::color(&AppColorScheme::onSurface), surface);
  name->setMaxLines(2);
  titles->addWidget(name);
  const QString total = QString::number(exam_.maxScore);
  titles->addWidget(new StyledText(AppDateFormatter::mediumDate(l10n.localeName(), exam_.date) +
                                       QStringLiteral("  ·  ") +
                                       (l10n.isEnglish() ? QStringLiteral("out of ") + total : QStringLiteral("من ") + total + QStringLiteral(" درجة")),
                                   themetext::font(&AppTextTheme::bodySmall),
                                   themetext::color(&AppColorScheme::onSurfaceVariant), surface));
  head->addLayout(titles, 1);
  body->addLayout(head);

  auto* recordedRow = new QHBoxLayout;
  recordedLabel_ = new StyledText(l10n.pick(u"تم الرصد", u"Recorded"),
                                  themetext::font(&AppTextTheme::bodyMedium, std::nullopt, 600), {}, surface);
  recordedRow->addWidget(recordedLabel_, 1);
  recorded_ = new StyledText({}, themetext::font(&AppTextTheme::bodyMedium, std::nullopt, 700), {}, surface);
  recorded_->setObjectName(QStringLiteral("exam-scores-entered"));
  recorded_->setForceLeftToRight(true);
  recordedRow->addWidget(recorded_);
  body->addLayout(recordedRow);
  bar_ = new QProgressBar(surface);
  // A range of 1000 rather than 100 lets the bar move in tenths of a percent.
  bar_->setRange(0, 1000);
  bar_->setTextVisible(false);
  bar_->setFixedHeight(8);
  body->addWidget(bar_);
  auto* divider = new QFrame(surface);
  divider->setFrameShape(QFrame::HLine);
  ThemeApplier::followStyleSheet(divider, [](const AppTheme& t) { return QString(QStringLiteral("color:%1;").arg(t.scheme.outlineVariant.name())); });
  body->addWidget(divider);
  auto* facts = new QHBoxLayout;
  average_ = new StyledText({}, themetext::font(&AppTextTheme::titleMedium, std::nullopt, 700),
                            themetext::color(&AppColorScheme::onSurface));
  absent_ = new StyledText({}, themetext::font(&AppTextTheme::titleMedium, std::nullopt, 700), {});
  facts->addWidget(overviewFact(QuorviGlyph::grade, l10n.pick(u"المتوسط", u"Average"), average_, surface), 1);
  facts->addWidget(overviewFact(QuorviGlyph::absent, l10n.pick(u"غياب", u"Absent"), absent_, surface), 1);
  body->addLayout(facts);

  // Connects just to the fields that exist at this moment. A field that appears later is still
  // read by refresh(), but typing in it does not trigger one.
  for (const QString& id : ids_)
    if (QLineEdit* field = fieldOf_ ? fieldOf_(id) : nullptr)
      connect(field, &QLineEdit::textChanged, this, &ExamScoresOverview::refresh);
  // Has to come last: refresh() writes to all the labels and the bar without null checks.
  refresh();
}

QString ExamScoresOverview::recordedText() const {
  return QString::number(figures_.recorded) + QStringLiteral(" / ") + QString::number(figures_.total);
}

// Shows a dash while no number is typed, so a missing average is not mistaken for an average of 0.
// With an average of 17.5 and a maximum of 20 it reads "17.5 / 20".
QString ExamScoresOverview::averageText() const {
  if (!figures_.average) return QStringLiteral("—");
  return examScoreText(figures_.average) + QStringLiteral(" / ") + QString::number(exam_.maxScore);
}

// Recounts everything from scratch, so the result does not depend on which field changed. With
// four students, one absent, two with "15" and "20" typed and one empty, it finds 3 of 4 recorded,
// 1 absent and an average of 35 / 2 = 17.5.
void ExamScoresOverview::refresh() {
  Figures f;
  f.total = int(ids_.size());
  double sum = 0;
  int numbers = 0;
  for (const QString& id : ids_) {
    // Absence goes first: text still standing in an absent student's field is ignored. The student
    // counts as recorded but adds nothing to the average.
    if (absentOf_ && absentOf_(id)) {
      ++f.absent;
      ++f.recorded;
      continue;
    }
    const QLineEdit* field = fieldOf_ ? fieldOf_(id) : nullptr;
    if (const auto v = parseScore(field ? field->text() : QString())) {
      ++f.recorded;
      sum += *v;
      ++numbers;
    }
  }
  // Divides by the typed numbers, not by f.recorded, which includes absences. Without numbers the
  // average stays empty and no division by zero happens.
  if (numbers > 0) f.average = sum / numbers;
  figures_ = f;

  // Green once complete, else the primary of the theme shown at the time.
  const bool complete = isComplete();
  // Captures `complete` by value, since the lambda outlives this call. The flag is therefore
  // frozen, and each refresh has to hand out new colour functions below.
  const auto accentOf = [complete](const AppColorScheme& s) {
    return complete ? QColor::fromRgba(kOverviewGreen) : s.primary;
  };
  recorded_->setText(recordedText());
  recorded_->setColorFn([accentOf] { return accentOf(AppTheme::current().scheme); });
  recordedLabel_->setColorFn([accentOf] { return accentOf(AppTheme::current().scheme); });
  // Integer division rounds down, so 2 of 3 gives 666 and the full 1000 is reached only when all
  // are recorded. An empty list shows 0.
  bar_->setValue(f.total > 0 ? f.recorded * 1000 / f.total : 0);
  ThemeApplier::followStyleSheet(bar_, [accentOf](const AppTheme& t) {
    const QColor accent = accentOf(t.scheme);
    return QStringLiteral("QProgressBar{border:none;border-radius:4px;background:%1;}"
                          "QProgressBar::chunk{border-radius:4px;background:%2;}")
        .arg(AppColorScheme::withOpacity(accent, 0.15).name(QColor::HexArgb), accent.name());
  });
  // Marked: "17.5 / 20" reads left to right inside an Arabic line.
  average_->setText(QChar(0x200E) + averageText() + QChar(0x200E));
  absent_->setText(QString::number(f.absent));
  const bool anyAbsent = f.absent > 0;
  absent_->setColorFn([anyAbsent] {
    return anyAbsent ? QColor::fromRgba(kOverviewRed) : AppTheme::current().scheme.onSurface;
  });
}

}  // namespace quorvi
