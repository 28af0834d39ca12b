/*
 * Turns a list of exams into a banner of three figures: the total, the number dated this month and
 * the date of the latest. The two static helpers work the figures out from the list, and the
 * constructor writes them as text into a panel. The card keeps no exams and has no setter, so a
 * changed list needs a new card, which is how GroupExamsListBody uses it.
 */
#include "features/groups/presentation/widgets/exams/exam_summary_card.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/cards/theme_text.h"
#include "features/groups/presentation/widgets/exams/exam_kit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvi {

int ExamSummaryCard::countInMonth(const std::vector<ExamData>& exams, QDate today) {
  int n = 0;
  for (const ExamData& e : exams) {
    // Converts to local time before taking the date, so the month is the user's own: at UTC+3,
    // 22:30 UTC on 31 May counts as June.
    const QDate d = e.date.toLocalTime().date();
    if (d.year() == today.year() && d.month() == today.month()) ++n;
  }
  return n;
}

// Returns a pointer into the caller's vector, valid while that vector lives unchanged, or null for
// an empty list.
const ExamData* ExamSummaryCard::latest(const std::vector<ExamData>& exams) {
  const ExamData* best = nullptr;
  for (const ExamData& e : exams)
    if (!best || e.date >= best->date) best = &e;
  return best;
}

ExamSummaryCard::ExamSummaryCard(std::vector<ExamData> exams, QWidget* parent, std::optional<QDate> today)
    : QWidget(parent) {
  setObjectName(QStringLiteral("exams-summary-hero"));
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  // A callable rather than a fixed colour, so the scheme is read at the time the text asks for it.
  auto onPanel = [] { return ExamBrandPanel::onPanelOf(AppTheme::current().scheme); };

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* headline = new QHBoxLayout;
  headline->setSpacing(10);
  total_ = new StyledText(QString::number(exams.size()), themetext::font(&AppTextTheme::displaySmall, 36, 800), onPanel);
  total_->setForceLeftToRight(true);
  headline->addWidget(total_);
  headline->addWidget(new StyledText(l10n.pick(u"إجمالي الامتحانات", u"Total exams"),
                                     themetext::font(&AppTextTheme::titleMedium, std::nullopt, 600), onPanel),
                      1, Qt::AlignVCenter);
  column->addLayout(headline);
  const int thisMonth = countInMonth(exams, today.value_or(QDate::currentDate()));
  monthPill_ = new ExamPanelPill(l10n.pick(u"هذا الشهر", u"This month") + QStringLiteral(": ") +
                                     QString::number(thisMonth),
                                 QuorviGlyph::schedule);
  const ExamData* last = latest(exams);
  const QString lastText = last ? AppDateFormatter::shortMonthDay(l10n.localeName(), last->date)
                                : l10n.pick(u"لا يوجد بعد", u"None yet");
  latestPill_ = new ExamPanelPill(l10n.pick(u"آخر امتحان", u"Latest exam") + QStringLiteral(": ") + lastText,
                                  QuorviGlyph::history);
  // Each pill gets its own row with a stretch behind it, which takes the spare width so that the
  // pill need not fill the banner.
  for (ExamPanelPill* pill : {monthPill_, latestPill_}) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(pill);
    row->addStretch(1);
    column->addLayout(row);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ExamBrandPanel(content, QuorviScene::grading, 0.34, 112, 168, this));
}

QString ExamSummaryCard::totalText() const { return total_->text(); }

}  // namespace quorvi
