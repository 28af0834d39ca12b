/*
 * Turns one PortalState into a finished widget tree: a spinner unless the state holds
 * PortalLoaded, otherwise a scrollable column with a greeting and cards. The constructor does all
 * the building and keeps nothing of the state, so new data needs a new view. Each card reaches
 * addCard as a string list whose first item is the title; the performance lists come from
 * performanceCards, which needs no widget. The small helpers turn optional numbers, category names
 * and trends into text, with a dash or nothing where a value is missing.
 */
#include "features/parent_portal/presentation/widgets/portal_content_view.h"

#include "core/utils/arabic_numerals.h"
#include "core/utils/percent_formatter.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/motion/circular_spinner.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/performance/domain/performance_category.h"
#include "features/performance/presentation/performance_category_label.h"
#include "l10n/app_localizations.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

namespace {

// Halves round away from zero, so 84.5 gives "85". The digits are always Latin here; a caller that
// wants the language's digits has to localize the result.
QString portalWhole(double value) { return QString::number(std::llround(value)); }

QString portalNumberText(const std::optional<PortalNumber>& number) {
  // The document always carries these keys; a dash keeps a broken one readable.
  return number ? number->text() : QStringLiteral("-");
}

QString portalCategoryLabel(const std::optional<QString>& name, const AppLocalizations& l10n) {
  // When the name yields no category, the score line shows "(-)" instead of empty brackets.
  const std::optional<PerformanceCategory> category = performanceCategoryFromName(name);
  return category ? PerformanceCategoryLabel::label(*category, l10n) : QStringLiteral("-");
}

// Only "up" and "down" give a trend. A missing direction or another word returns empty text, and
// the score line then simply ends after the category.
QString portalTrendText(const PortalPerformanceSummary& summary, const AppLocalizations& l10n) {
  const std::optional<QString> direction = summary.trendDirection();
  QString arrow;
  if (direction == u"up") {
    arrow = QStringLiteral(" ↑ ");
  } else if (direction == u"down") {
    arrow = QStringLiteral(" ↓ ");
  } else {
    return {};
  }
  const std::optional<double> change = summary.trendPercentageChange();
  // The arrow already tells the direction, so the sign is dropped: "down" with -12.4 shows the
  // down arrow and 12 percent. Without a change value, a bare percent sign follows the arrow.
  return arrow + (change ? PercentFormatter::formatWhole(std::llround(std::abs(*change)), l10n.localeName())
                        : PercentFormatter::sign(l10n.localeName()));
}

}  // namespace

QList<QStringList> PortalContentView::performanceCards(const PortalPerformanceSummary& summary) {
  const AppLocalizations& l10n = AppLocalizations::current();
  QList<QStringList> cards;
  // The category, the trend and the "not enough data" note hang on the overall score. Without it
  // none of them is shown, and the breakdown is the only card returned.
  if (const std::optional<double> overall = summary.overallScore()) {
    QStringList card{l10n.pick(u"الأداء العام", u"Overall performance")};
    // In the digits of the trend's percentage beside it.
    card << ArabicNumerals::localize(portalWhole(*overall) + QStringLiteral(" / 100"), l10n.localeName()) +
                QStringLiteral(" (") + portalCategoryLabel(summary.category(), l10n) + u')' +
                portalTrendText(summary, l10n);
    // The score stays visible; the note is only an extra line under it.
    if (!summary.hasEnoughData()) {
      card << l10n.pick(u"البيانات غير كافية بعد لتقييم دقيق", u"Not enough data yet for an accurate score");
    }
    cards << card;
  }
  QStringList breakdown{l10n.pick(u"تفاصيل الأداء", u"Performance breakdown")};
  // A missing score drops its whole line, so the breakdown can be shorter for one student than for
  // another.
  const auto scoreLine = [&](QStringView arabic, QStringView english, const std::optional<double>& score) {
    if (score) {
      breakdown << l10n.pick(arabic, english) + QStringLiteral(": ") +
                       PercentFormatter::format(*score, l10n.localeName());
    }
  };
  scoreLine(u"الحضور", u"Attendance", summary.attendanceScore());
  scoreLine(u"تقييم المعلم", u"Teacher rating", summary.dailyPerformanceScore());
  scoreLine(u"الواجبات", u"Homework", summary.homeworkScore());
  scoreLine(u"التسميع", u"Recitation", summary.recitationScore());
  // Exams keep their line in both cases: a period without exams is said in words, not left out
  // like the scores above.
  if (const std::optional<double> exam = summary.examScore()) {
    breakdown << l10n.pick(u"الاختبارات", u"Exams") + QStringLiteral(": ") +
                     PercentFormatter::format(*exam, l10n.localeName());
  } else {
    breakdown << l10n.pick(u"الاختبارات", u"Exams") + QStringLiteral(": ") +
                     l10n.pick(u"لا توجد اختبارات في هذه الفترة", u"No exams this period");
  }
  cards << breakdown;
  return cards;
}

PortalContentView::PortalContentView(const PortalState& state, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PortalContentView"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // Every state other than PortalLoaded gives null here, not only the switching one, and so ends
  // in the spinner.
  const auto* loaded = std::get_if<PortalLoaded>(&state);
  if (loaded == nullptr) {
    outer->addStretch(1);
    outer->addWidget(new CircularSpinner(CircularSpinner::kStandardSize, CircularSpinner::kStandardStroke, this), 0,
                     Qt::AlignCenter);
    outer->addStretch(1);
    return;
  }
  const PortalData& data = loaded->data;
  // The column gets its layout before the first addCard call, since addCard appends through
  // column->layout(). It has no parent until it is handed to the scroll area at the end.
  auto* column = new QWidget;
  column->setObjectName(QStringLiteral("PortalContentColumn"));
  auto* list = new QVBoxLayout(column);
  list->setContentsMargins(16, 16, 16, 24);
  list->setSpacing(16);

  auto* greeting = new StyledText(QStringLiteral("أهلاً بك، ولي أمر ") + data.studentName().value_or(QString()),
                                  themetext::font(&AppTextTheme::titleLarge, std::nullopt, 700),
                                  themetext::color(&AppColorScheme::onSurface), column);
  greeting->setObjectName(QStringLiteral("PortalGreeting"));
  greeting->setMaxLines(0);
  list->addWidget(greeting);

  // Items 1-4 are Arabic in both languages; only the performance cards follow the language.
  addCard(column,
          {QStringLiteral("البيانات الأساسية"), QStringLiteral("المعلم: ") + data.teacherName().value_or(QStringLiteral("-")),
           QStringLiteral("المجموعة: ") + data.groupName().value_or(QStringLiteral("-"))},
          Qt::RightToLeft);
  // The session total alone decides whether the attendance card exists; a missing absence count
  // only shows as a dash.
  if (const std::optional<PortalNumber> sessions = data.totalSessions()) {
    addCard(column,
            {QStringLiteral("الحضور"), QStringLiteral("إجمالي الحصص: ") + sessions->text(),
             QStringLiteral("الغياب: ") + portalNumberText(data.totalAbsences())},
            Qt::RightToLeft);
  }
  // The balance decides for the money card in the same way: without it the due and paid sums are
  // not shown either.
  if (const std::optional<PortalNumber> balance = data.balance()) {
    // The separating space is part of the string, so the sums can append it directly. Without a
    // currency just that space remains.
    const QString currency = u' ' + data.currency().value_or(QString());
    addCard(column,
            {QStringLiteral("المالية"), QStringLiteral("المطلوب: ") + portalNumberText(data.totalDue()) + currency,
             QStringLiteral("المدفوع: ") + portalNumberText(data.totalPaid()) + currency,
             QStringLiteral("المتبقي: ") + balance->text() + currency},
            Qt::RightToLeft);
  }
  if (const std::optional<PortalPerformanceSummary> summary = data.performanceSummary()) {
    for (const QStringList& card : performanceCards(*summary)) {
      addCard(column, card, AppLocalizations::current().layoutDirection());
    }
  }
  // Takes up the spare height, so a few cards stay at the top instead of spreading over the page.
  list->addStretch(1);
  outer->addWidget(transparentScrollArea(column, this));
}

// Item 0 becomes the bold title and the rest become body lines. The direction is set per card,
// because fixed Arabic cards and cards in the current language share one column.
QWidget* PortalContentView::addCard(QWidget* column, const QStringList& titleAndLines, Qt::LayoutDirection direction) {
  auto* body = new QWidget;
  auto* lines = new QVBoxLayout(body);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(8);
  for (qsizetype i = 0; i < titleAndLines.size(); ++i) {
    const bool title = i == 0;
    auto* text = new StyledText(titleAndLines[i],
                                title ? themetext::font(&AppTextTheme::titleMedium, std::nullopt, 700)
                                      : themetext::font(&AppTextTheme::bodyLarge),
                                themetext::color(&AppColorScheme::onSurface), body);
    text->setMaxLines(0);
    lines->addWidget(text);
  }
  auto* card = new AppCard(body, QMargins(16, 16, 16, 16), {}, column);
  card->setObjectName(QStringLiteral("PortalCard"));
  card->setLayoutDirection(direction);
  column->layout()->addWidget(card);
  return card;
}

QStringList PortalContentView::shownTexts() const {
  QStringList texts;
  // Searches the whole subtree, so the greeting and the card lines are both found. Only StyledText
  // counts: text shown through another widget type would be missing from the list.
  for (const StyledText* text : findChildren<StyledText*>()) texts << text->text();
  return texts;
}

}  // namespace quorvi
