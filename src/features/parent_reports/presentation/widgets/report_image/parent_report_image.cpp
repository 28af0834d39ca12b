#include "features/parent_reports/presentation/widgets/report_image/parent_report_image.h"

#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_image_cards.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_image_frame.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_image_style.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_image_text.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_square_fit.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace quorvi {

namespace {

using ImageStyle = ParentReportImageStyle;

/// The white page inside the square.
class ParentReportImagePage final : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
  }
};

enum class ParentReportBlockKind { attendance, score, tile, detail, card };

struct ParentReportBlock {
  ParentReportBlockKind kind;
  QWidget* card = nullptr;
  ParentReportMetric metric;
  std::function<QWidget*(ParentReportScoreCardLayout)> score;
};

bool imageHasSection(const ParentReportImageData& data, ParentReportSection section) {
  return std::find(data.sections.begin(), data.sections.end(), section) != data.sections.end();
}

QString imageStatusLabel(const AppLocalizations& l10n, ParentReportImageAttendanceStatus status) {
  switch (status) {
    case ParentReportImageAttendanceStatus::attended: return l10n.pick(u"حضر", u"Attended");
    case ParentReportImageAttendanceStatus::late: return l10n.pick(u"متأخر", u"Late");
    case ParentReportImageAttendanceStatus::absent: return l10n.pick(u"غائب", u"Absent");
    case ParentReportImageAttendanceStatus::excused: return l10n.pick(u"غياب بعذر", u"Excused");
    case ParentReportImageAttendanceStatus::notRecorded: return l10n.pick(u"لم يُسجَّل", u"Not recorded");
  }
  return {};
}

QString imageStandardTitle(const AppLocalizations& l10n, ParentReportImagePeriodKind kind) {
  switch (kind) {
    case ParentReportImagePeriodKind::daily: return l10n.pick(u"تقرير المتابعة اليومي", u"Daily Follow-up Report");
    case ParentReportImagePeriodKind::weekly: return l10n.pick(u"تقرير المتابعة الأسبوعي", u"Weekly Follow-up Report");
    case ParentReportImagePeriodKind::monthly: return l10n.pick(u"تقرير المتابعة الشهري", u"Monthly Follow-up Report");
  }
  return {};
}

QString imagePeriodLabel(const QString& lang, const ParentReportImageData& data) {
  switch (data.periodKind) {
    case ParentReportImagePeriodKind::daily: return AppDateFormatter::weekdayDate(lang, data.periodStart);
    case ParentReportImagePeriodKind::weekly:
      return AppDateFormatter::shortMonthDay(lang, data.periodStart) + QStringLiteral(u" \u2013 ") +
             AppDateFormatter::shortMonthDay(lang, data.periodEnd);
    case ParentReportImagePeriodKind::monthly: return AppDateFormatter::monthYear(lang, data.periodStart);
  }
  return {};
}

/// The attendance card of the data.
QWidget* imageAttendanceCard(const AppLocalizations& l10n, const QString& lang, const ImageStyle& style,
                        const ParentReportImageData& data, QWidget* parent) {
  const bool stripShown = !data.summaryStats.empty() && imageHasSection(data, ParentReportSection::summary);
  ParentReportAttendanceContent content;
  content.heading = l10n.pick(u"الحضور", u"Attendance");
  content.languageCode = lang;
  if (data.attendanceStatus) {
    content.status = data.attendanceStatus;
    content.statusLabel = imageStatusLabel(l10n, *data.attendanceStatus);
  }
  if (data.sessionTime) {
    content.sessionTimeLine =
        l10n.pick(u"موعد الحصة", u"Session time") + QStringLiteral(": ") + AppDateFormatter::time(lang, *data.sessionTime);
  }
  content.presentLabel = l10n.pick(u"حاضر", u"Present");
  content.presentCount = data.presentCount;
  content.lateLabel = l10n.pick(u"متأخر", u"Late");
  content.lateCount = data.lateCount;
  content.absentLabel = l10n.pick(u"غائب", u"Absent");
  content.absentCount = data.absentCount;
  content.rateLabel = l10n.pick(u"نسبة الحضور", u"Attendance rate");
  content.showRate = !stripShown;
  if (!stripShown && data.sessionsCount) {
    content.sessionsLine = l10n.pickPlural(
        *data.sessionsCount, {.one = u"حصة واحدة", .two = u"حصتان", .few = u"{count} حصص", .other = u"{count} حصة"},
        {.one = u"1 session", .other = u"{count} sessions"});
  }
  auto* card = new ParentReportAttendanceSection(style, content, parent);
  card->setObjectName(QStringLiteral("attendanceCard"));
  return card;
}

/// The text with the image's digits; in Arabic a decimal point between two
/// digits becomes the Arabic decimal separator, as CLDR writes "١٧٫٥".
QString imageLocalNumber(const QString& text, const QString& lang) {
  QString out = ArabicNumerals::localize(text, lang);
  if (lang != u"ar") return out;
  const auto eastern = [](QChar c) { return c.unicode() >= 0x0660 && c.unicode() <= 0x0669; };
  for (qsizetype i = 1; i + 1 < out.size(); ++i) {
    if (out[i] == u'.' && eastern(out[i - 1]) && eastern(out[i + 1])) out[i] = QChar(0x066B);
  }
  return out;
}

std::vector<ParentReportBlock> imageOrderedBlocks(const AppLocalizations& l10n, const QString& lang, const ImageStyle& style,
                                 const ParentReportImageData& data, QWidget* body) {
  const auto local = [&lang](const QString& text) { return imageLocalNumber(text, lang); };
  std::vector<ParentReportBlock> blocks;
  bool examCardAdded = false;
  for (const ParentReportSection section : data.sections) {
    switch (section) {
      case ParentReportSection::summary:
        if (!data.summaryStats.empty()) {
          std::vector<std::pair<QString, QString>> items;
          for (const ParentReportImageStat& stat : data.summaryStats) items.emplace_back(stat.label, local(stat.value));
          auto* strip = new ParentReportSummaryStrip(style, items, body);
          strip->setObjectName(QStringLiteral("summaryStrip"));
          blocks.push_back({ParentReportBlockKind::card, strip, {}, {}});
        }
        break;
      case ParentReportSection::attendance:
        if (data.showAttendance) {
          blocks.push_back({ParentReportBlockKind::attendance, imageAttendanceCard(l10n, lang, style, data, body), {}, {}});
        }
        break;
      case ParentReportSection::performance:
        if (data.overallScore) {
          const double score = *data.overallScore;
          const QString title = l10n.pick(u"التقييم العام", u"Overall score");
          const std::optional<QString> rating = data.performanceLabel;
          blocks.push_back({ParentReportBlockKind::score, nullptr, {}, [=, &style](ParentReportScoreCardLayout layout) -> QWidget* {
                              auto* card = new ParentReportScoreCard(style, title, score, lang, rating, layout, body);
                              card->setObjectName(QStringLiteral("scoreCard"));
                              return card;
                            }});
        } else if (data.performanceLabel) {
          blocks.push_back({ParentReportBlockKind::tile, nullptr,
                            {ParentReportImageIcons::star, l10n.pick(u"الأداء العام", u"Overall Performance"),
                             local(*data.performanceLabel), std::nullopt, QColor::fromRgba(ImageStyle::kAmber)},
                            {}});
        }
        break;
      case ParentReportSection::homework:
        if (data.homeworkLabel) {
          blocks.push_back({ParentReportBlockKind::tile, nullptr,
                            {ParentReportImageIcons::menuBook, l10n.pick(u"الواجب", u"Homework"),
                             local(*data.homeworkLabel), std::nullopt, style.tone()},
                            {}});
        }
        break;
      case ParentReportSection::recitation:
        if (data.recitationLabel) {
          blocks.push_back({ParentReportBlockKind::tile, nullptr,
                            {ParentReportImageIcons::recordVoiceOver, l10n.pick(u"التسميع", u"Recitation"),
                             local(*data.recitationLabel), std::nullopt, style.tone()},
                            {}});
        }
        break;
      case ParentReportSection::exams:
      case ParentReportSection::grades:
        if (!data.exams.empty() && !examCardAdded) {
          examCardAdded = true;
          std::vector<ParentReportImageExamEntry> exams = data.exams;
          for (ParentReportImageExamEntry& exam : exams) exam.scoreText = local(exam.scoreText);
          const bool english = l10n.isEnglish();
          auto* card = new ParentReportExamSection(
              style, l10n.pick(u"الامتحانات", u"Exams"), exams,
              [lang, english](int hidden) {
                return ArabicNumerals::localize(QStringLiteral("+") + QString::number(hidden), lang) +
                       (english ? QStringLiteral(" more exams") : QStringLiteral(u" امتحانات أخرى"));
              },
              4, body);
          card->setObjectName(QStringLiteral("examCard"));
          blocks.push_back({ParentReportBlockKind::card, card, {}, {}});
        }
        break;
      case ParentReportSection::teacherNote:
        if (data.teacherNote) {
          std::optional<QString> date;
          if (data.teacherNoteDate) date = AppDateFormatter::shortMonthDay(lang, *data.teacherNoteDate);
          auto* card = new ParentReportTeacherNoteSection(style, l10n.pick(u"ملاحظة المدرس", u"Teacher's Note"),
                                                          *data.teacherNote, date, ParentReportImageIcons::formatQuote,
                                                          4, body);
          card->setObjectName(QStringLiteral("teacherNoteCard"));
          blocks.push_back({ParentReportBlockKind::card, card, {}, {}});
        }
        break;
      case ParentReportSection::parentNote:
        if (data.parentNote) {
          auto* card = new ParentReportTeacherNoteSection(style, l10n.pick(u"ملاحظة لولي الأمر", u"Note to parent"),
                                                          *data.parentNote, std::nullopt,
                                                          ParentReportImageIcons::familyRestroom, 3, body);
          card->setObjectName(QStringLiteral("parentNoteCard"));
          blocks.push_back({ParentReportBlockKind::card, card, {}, {}});
        }
        break;
      case ParentReportSection::finance:
        if (data.financeDueLine) {
          std::optional<QString> arrears;
          if (data.financeArrearsLine) arrears = local(*data.financeArrearsLine);
          blocks.push_back({ParentReportBlockKind::detail, nullptr,
                            {ParentReportImageIcons::payments, l10n.pick(u"الحساب المالي", u"Account"),
                             local(*data.financeDueLine), arrears, QColor::fromRgba(ImageStyle::kGood)},
                            {}});
        }
        break;
      case ParentReportSection::nextSession:
        if (data.nextSessionAt) {
          blocks.push_back({ParentReportBlockKind::detail, nullptr,
                            {ParentReportImageIcons::event, l10n.pick(u"الحصة القادمة", u"Next Session"),
                             AppDateFormatter::weekdayDate(lang, *data.nextSessionAt) + QLatin1Char('\n') +
                                 AppDateFormatter::time(lang, *data.nextSessionAt),
                             std::nullopt, style.tone()},
                            {}});
        }
        break;
    }
  }
  // Follow-up fields belong to no section: with the other tiles, or last.
  std::vector<ParentReportBlock> fields;
  for (const ParentReportImageCustomField& field : data.customFields) {
    fields.push_back({ParentReportBlockKind::tile, nullptr,
                      {ParentReportImageIcons::tune, field.label, local(field.value), std::nullopt, style.tone()},
                      {}});
  }
  if (!fields.empty()) {
    auto lastTile = std::find_if(blocks.rbegin(), blocks.rend(), [](const ParentReportBlock& b) { return b.kind == ParentReportBlockKind::tile; });
    const auto at = lastTile == blocks.rend() ? blocks.end() : lastTile.base();
    blocks.insert(at, fields.begin(), fields.end());
  }
  return blocks;
}

/// Runs of tiles become one grid, runs of details one list, and an
/// attendance card next to the score card share a row.
std::vector<QWidget*> imageGroupBlocks(const ImageStyle& style, std::vector<ParentReportBlock>& blocks, QWidget* body) {
  std::vector<QWidget*> entries;
  for (std::size_t i = 0; i < blocks.size();) {
    ParentReportBlock& block = blocks[i];
    if (block.kind == ParentReportBlockKind::tile || block.kind == ParentReportBlockKind::detail) {
      std::vector<ParentReportMetric> run;
      std::size_t j = i;
      while (j < blocks.size() && blocks[j].kind == block.kind) run.push_back(blocks[j++].metric);
      if (block.kind == ParentReportBlockKind::tile) {
        auto* grid = new ParentReportAcademicSection(style, run, body);
        grid->setObjectName(QStringLiteral("metricTiles"));
        entries.push_back(grid);
      } else {
        auto* list = new ParentReportDetailsList(style, run, body);
        list->setObjectName(QStringLiteral("detailsList"));
        entries.push_back(list);
      }
      i = j;
      continue;
    }
    const bool pairs = i + 1 < blocks.size() &&
                       ((block.kind == ParentReportBlockKind::attendance && blocks[i + 1].kind == ParentReportBlockKind::score) ||
                        (block.kind == ParentReportBlockKind::score && blocks[i + 1].kind == ParentReportBlockKind::attendance));
    if (pairs) {
      auto* row = new QWidget(body);
      row->setObjectName(QStringLiteral("attendanceScoreRow"));
      auto* line = new QHBoxLayout(row);
      line->setContentsMargins(0, 0, 0, 0);
      line->setSpacing(8);
      for (ParentReportBlock* b : {&blocks[i], &blocks[i + 1]}) {
        QWidget* card = b->kind == ParentReportBlockKind::attendance ? b->card : b->score(ParentReportScoreCardLayout::stacked);
        card->setParent(row);
        card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(card, b->kind == ParentReportBlockKind::attendance ? 3 : 2);
      }
      entries.push_back(row);
      i += 2;
      continue;
    }
    entries.push_back(block.kind == ParentReportBlockKind::score ? block.score(ParentReportScoreCardLayout::horizontal)
                                                     : block.card);
    ++i;
  }
  return entries;
}

}  // namespace

ParentReportImage::ParentReportImage(ParentReportImageData data, QWidget* parent)
    : QWidget(parent), data_(std::move(data)) {
  setFixedSize(kSide, kSide);
  // The design is right to left in both languages.
  setLayoutDirection(Qt::RightToLeft);
  frame_ = new QVBoxLayout(this);
  frame_->setContentsMargins(0, 0, 0, 0);
  rebuild();
}

QWidget* ParentReportImage::page() const { return fit_ != nullptr ? fit_->content() : nullptr; }

void ParentReportImage::rebuild() {
  building_ = true;
  entries_.clear();
  if (fit_ != nullptr) {
    // Later: a language change is still being handed to the old children.
    frame_->removeWidget(fit_);
    fit_->hide();
    fit_->deleteLater();
  }
  QWidget* content = buildPage(AppLocalizations::of(this));
  fit_ = new ParentReportSquareFit(kSide, content, this);
  frame_->addWidget(fit_);
  building_ = false;
}

QWidget* ParentReportImage::buildPage(const AppLocalizations& l10n) {
  const QString lang = l10n.localeName();
  const ImageStyle style = ImageStyle::of(data_.accentColorValue, data_.reportTemplate);
  auto* page = new ParentReportImagePage;
  page->setLayoutDirection(Qt::RightToLeft);
  auto* col = new QVBoxLayout(page);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);

  std::vector<std::pair<MaterialIcon, QString>> chips;
  if (data_.subject) chips.emplace_back(ParentReportImageIcons::autoStories, *data_.subject);
  if (data_.groupName) chips.emplace_back(ParentReportImageIcons::groups, *data_.groupName);
  if (data_.teacherName) chips.emplace_back(ParentReportImageIcons::person, *data_.teacherName);
  if (data_.centerName) chips.emplace_back(ParentReportImageIcons::apartment, *data_.centerName);
  auto* header = new ParentReportImageHeader(style, data_.title.value_or(imageStandardTitle(l10n, data_.periodKind)),
                                             imagePeriodLabel(lang, data_), data_.studentName, chips, page);
  header->setObjectName(QStringLiteral("reportImageHeader"));
  col->addWidget(header);

  auto* body = new QWidget(page);
  body->setObjectName(QStringLiteral("reportImageBody"));
  auto* stack = new QVBoxLayout(body);
  stack->setContentsMargins(14, 10, 14, 10);
  stack->setSpacing(8);
  std::vector<ParentReportBlock> blocks = imageOrderedBlocks(l10n, lang, style, data_, body);
  entries_ = imageGroupBlocks(style, blocks, body);
  if (data_.customFooter) {
    auto* footerText = new ParentReportImageText(
        *data_.customFooter, ImageStyle::text(10, QColor::fromRgba(ImageStyle::kSecondaryText), 1.35, 500), 2, body);
    footerText->setObjectName(QStringLiteral("customFooter"));
    footerText->setHorizontalAlignment(Qt::AlignHCenter);
    entries_.push_back(footerText);
  }
  stack->addStretch(1);
  for (QWidget* entry : entries_) stack->addWidget(entry);
  stack->addStretch(1);
  col->addWidget(body, 1);

  // The phone is shown, not dialled: in the image's digits like its other numbers.
  std::optional<QString> phone = data_.teacherPhone;
  if (phone) *phone = ArabicNumerals::localize(*phone, lang);
  auto* footer = new ParentReportFooter(style, l10n.pick(u"مع تحيات", u"Best regards,"), data_.signOffName, phone,
                                        data_.signaturePath, data_.showBranding, page);
  footer->setObjectName(QStringLiteral("reportImageFooter"));
  col->addWidget(footer);
  return page;
}

void ParentReportImage::changeEvent(QEvent* event) {
  if (!building_ && (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange)) rebuild();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
