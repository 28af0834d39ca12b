#include "features/parent_reports/presentation/widgets/report_image/parent_report_image_cards.h"

#include "core/utils/arabic_numerals.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_image_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

using CardsStyle = ParentReportImageStyle;

constexpr int kCardPadH = 10;
constexpr int kCardPadV = 9;

QColor cardRgb(QRgb value) { return QColor::fromRgba(value); }

QColor cardAlpha(QColor color, double alpha) {
  color.setAlphaF(float(alpha));
  return color;
}

ParentReportImageText* cardText(QWidget* parent, const QString& value, double size, QColor color, int weight,
                            int maxLines = 1, double height = 1.35) {
  return new ParentReportImageText(value, CardsStyle::text(size, std::move(color), height, weight), maxLines, parent);
}

/// A cardText that shares its row's width by stretch only.
ParentReportImageText* cardFlexible(ParentReportImageText* t) {
  QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  t->setSizePolicy(policy);
  return t;
}

void cardNumeric(ParentReportImageText* t) { t->setTextDirection(parentReportNumericDirection(t->text())); }

QWidget* cardDivider(QWidget* parent) {
  auto* line = new ParentReportImageShape(QSize(1, 1), cardRgb(CardsStyle::kHairline), 0, parent);
  line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  line->setFixedHeight(1);
  return line;
}

QWidget* cardDot(QWidget* parent, int size, const QColor& color) {
  return new ParentReportImageShape(QSize(size, size), color, -1, parent);
}

ParentReportCardDecoration cardTint(const QColor& color, double alpha, qreal radius) {
  return {cardAlpha(color, alpha), Qt::transparent, 0, radius};
}

/// A widget whose children share one row.
QWidget* cardRow(QWidget* parent, QHBoxLayout*& layout, int spacing = 0) {
  auto* w = new QWidget(parent);
  layout = new QHBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return w;
}

}  // namespace

// ---------------------------------------------------------------------------

ParentReportCard::ParentReportCard(ParentReportCardDecoration decoration, QWidget* parent)
    : QWidget(parent), decoration_(std::move(decoration)) {
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(kCardPadH, kCardPadV, kCardPadH, kCardPadV);
  column_->setSpacing(6);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ParentReportCard::setStartStripe(QColor color, qreal width) {
  stripe_ = std::move(color);
  stripeWidth_ = width;
  baseMargins_ = column_->contentsMargins();
  applyStripeMargin();
  update();
}

void ParentReportCard::applyStripeMargin() {
  if (stripeWidth_ <= 0) return;
  // Layout margins are not mirrored: the stripe's room goes on the side it
  // is drawn on.
  QMargins m = baseMargins_;
  const int room = int(std::ceil(stripeWidth_));
  if (layoutDirection() == Qt::RightToLeft) {
    m.setRight(m.right() + room);
  } else {
    m.setLeft(m.left() + room);
  }
  column_->setContentsMargins(m);
}

void ParentReportCard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange) applyStripeMargin();
  QWidget::changeEvent(event);
}

void ParentReportCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  ParentReportCardDecoration d = decoration_;
  if (d.radius < 0) d.radius = height() / 2.0;
  const QRectF r = QRectF(rect());
  d.paint(p, r);
  if (stripe_.isValid() && stripeWidth_ > 0) {
    QPainterPath clip;
    clip.addRoundedRect(r, d.radius, d.radius);
    p.setClipPath(clip);
    const qreal x = layoutDirection() == Qt::RightToLeft ? r.right() - stripeWidth_ : r.left();
    p.fillRect(QRectF(x, r.top(), stripeWidth_, r.height()), stripe_);
  }
}

// ---------------------------------------------------------------------------

ParentReportSummaryStrip::ParentReportSummaryStrip(const ParentReportImageStyle& style,
                                                   const std::vector<std::pair<QString, QString>>& items,
                                                   QWidget* parent)
    : ParentReportCard(style.cardDecoration(style.accentMist()), parent) {
  QHBoxLayout* line = nullptr;
  QWidget* strip = cardRow(this, line);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      auto* sep = new ParentReportImageShape(QSize(1, 1), cardAlpha(style.accent(), 0.15), 0, strip);
      sep->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
      line->addSpacing(6);
      line->addWidget(sep);
      line->addSpacing(6);
    }
    auto* item = new QWidget(strip);
    item->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* col = new QVBoxLayout(item);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* value = cardFlexible(cardText(item, items[i].second, 18, style.accentDeep(), 700));
    value->setObjectName(QStringLiteral("summaryValue"));
    value->setHorizontalAlignment(Qt::AlignHCenter);
    value->setTextDirection(Qt::LeftToRight);
    auto* label = cardFlexible(cardText(item, items[i].first, 9.5, cardRgb(CardsStyle::kSecondaryText), 600));
    label->setObjectName(QStringLiteral("summaryLabel"));
    label->setHorizontalAlignment(Qt::AlignHCenter);
    col->addWidget(value);
    col->addWidget(label);
    line->addWidget(item, 1);
  }
  column()->addWidget(strip);
}

// ---------------------------------------------------------------------------

QColor ParentReportAttendanceSection::statusColor(ParentReportImageAttendanceStatus status) {
  switch (status) {
    case ParentReportImageAttendanceStatus::attended: return cardRgb(CardsStyle::kGood);
    case ParentReportImageAttendanceStatus::late: return cardRgb(CardsStyle::kAmber);
    case ParentReportImageAttendanceStatus::absent: return cardRgb(CardsStyle::kBad);
    case ParentReportImageAttendanceStatus::excused:
    case ParentReportImageAttendanceStatus::notRecorded: return cardRgb(CardsStyle::kGrey);
  }
  return cardRgb(CardsStyle::kGrey);
}

MaterialIcon ParentReportAttendanceSection::statusIcon(ParentReportImageAttendanceStatus status) {
  switch (status) {
    case ParentReportImageAttendanceStatus::attended: return ParentReportImageIcons::check;
    case ParentReportImageAttendanceStatus::late: return ParentReportImageIcons::schedule;
    case ParentReportImageAttendanceStatus::absent: return ParentReportImageIcons::close;
    case ParentReportImageAttendanceStatus::excused: return ParentReportImageIcons::eventBusy;
    case ParentReportImageAttendanceStatus::notRecorded: return ParentReportImageIcons::helpOutline;
  }
  return ParentReportImageIcons::helpOutline;
}

namespace {

/// One of the period's three counters.
QWidget* cardCounter(QWidget* parent, const QString& label, int count, const QColor& color, const QString& languageCode) {
  auto* box = new ParentReportCard(cardTint(color, 0.08, 10), parent);
  box->setObjectName(QStringLiteral("attendanceCounter"));
  box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  box->column()->setContentsMargins(4, 6, 4, 6);
  box->column()->setSpacing(0);
  auto* value = cardFlexible(cardText(box, ArabicNumerals::localize(QString::number(count), languageCode), 18, color, 700));
  value->setObjectName(QStringLiteral("counterValue"));
  value->setHorizontalAlignment(Qt::AlignHCenter);
  value->setTextDirection(Qt::LeftToRight);
  box->column()->addWidget(value);
  QHBoxLayout* line = nullptr;
  QWidget* caption = cardRow(box, line, 4);
  line->addStretch(1);
  line->addWidget(cardDot(caption, 5, color), 0, Qt::AlignVCenter);
  auto* name = cardText(caption, label, 9.5, cardRgb(CardsStyle::kSecondaryText), 600);
  name->setObjectName(QStringLiteral("counterLabel"));
  line->addWidget(name, 0, Qt::AlignVCenter);
  line->addStretch(1);
  box->column()->addWidget(caption);
  return box;
}

}  // namespace

ParentReportAttendanceSection::ParentReportAttendanceSection(const ParentReportImageStyle& style,
                                                             const ParentReportAttendanceContent& content,
                                                             QWidget* parent)
    : ParentReportCard(style.cardDecoration(), parent) {
  QWidget* trailing = nullptr;
  if (content.sessionsLine) {
    auto* sessions = cardText(nullptr, *content.sessionsLine, 9.5, cardRgb(CardsStyle::kSecondaryText), 600);
    sessions->setObjectName(QStringLiteral("attendanceSessionsLine"));
    trailing = sessions;
  }
  column()->addWidget(style.cardHeading(content.heading, ParentReportImageIcons::howToReg, trailing, this));
  if (content.status) {
    const QColor color = statusColor(*content.status);
    auto* pill = new ParentReportCard(cardTint(color, 0.09, -1), this);
    pill->setObjectName(QStringLiteral("attendanceStatus"));
    pill->column()->setContentsMargins(5, 4, 12, 4);
    QHBoxLayout* line = nullptr;
    QWidget* inner = cardRow(pill, line, 8);
    auto* mark = new ParentReportImageGlyph(statusIcon(*content.status), 15, Qt::white, QSizeF(24, 24), inner);
    mark->setBackground(color, 12);
    line->addWidget(mark, 0, Qt::AlignVCenter);
    if (content.statusLabel) {
      auto* label = cardText(inner, *content.statusLabel, 14, color, 700);
      label->setObjectName(QStringLiteral("attendanceStatusLabel"));
      line->addWidget(label, 0, Qt::AlignVCenter);
    }
    pill->column()->addWidget(inner);
    column()->addWidget(pill, 0, Qt::AlignLeading);
    if (content.sessionTimeLine) {
      QHBoxLayout* timeRow = nullptr;
      QWidget* time = cardRow(this, timeRow, 4);
      timeRow->addWidget(new ParentReportImageGlyph(ParentReportImageIcons::accessTime, 11, cardRgb(CardsStyle::kSecondaryText),
                                                    QSizeF(12, 12), time),
                         0, Qt::AlignVCenter);
      auto* line2 = cardText(time, *content.sessionTimeLine, 10, cardRgb(CardsStyle::kSecondaryText), 600);
      line2->setObjectName(QStringLiteral("attendanceSessionTime"));
      timeRow->addWidget(line2, 1, Qt::AlignVCenter);
      column()->addWidget(time);
    }
  } else {
    QHBoxLayout* counters = nullptr;
    QWidget* three = cardRow(this, counters, 6);
    counters->addWidget(cardCounter(three, content.presentLabel, content.presentCount, cardRgb(CardsStyle::kGood), content.languageCode), 1);
    counters->addWidget(cardCounter(three, content.lateLabel, content.lateCount, cardRgb(CardsStyle::kAmber), content.languageCode), 1);
    counters->addWidget(cardCounter(three, content.absentLabel, content.absentCount, cardRgb(CardsStyle::kBad), content.languageCode), 1);
    column()->addWidget(three);
    const int total = content.presentCount + content.lateCount + content.absentCount;
    if (content.showRate && total > 0) {
      const double ratio = double(content.presentCount + content.lateCount) / double(total);
      QHBoxLayout* rateLine = nullptr;
      QWidget* rate = cardRow(this, rateLine, 6);
      rate->setObjectName(QStringLiteral("attendanceRateRow"));
      rateLine->addWidget(cardText(rate, content.rateLabel, 9.5, cardRgb(CardsStyle::kSecondaryText), 600), 1, Qt::AlignVCenter);
      auto* value = cardText(rate,
                         ArabicNumerals::localize(QString::number(std::lround(ratio * 100)) + u'%', content.languageCode),
                         10.5, cardRgb(CardsStyle::kGood), 700);
      value->setObjectName(QStringLiteral("attendanceRate"));
      value->setTextDirection(Qt::LeftToRight);
      rateLine->addWidget(value, 0, Qt::AlignVCenter);
      column()->addWidget(rate);
      column()->addWidget(new ParentReportGradientBar(ratio, cardRgb(CardsStyle::kGood), this));
    }
  }
  column()->addStretch(1);
}

// ---------------------------------------------------------------------------

ParentReportScoreRing::ParentReportScoreRing(double progress, QColor color, int side, QString label, QWidget* parent)
    : QWidget(parent), progress_(std::clamp(progress, 0.0, 1.0)), color_(std::move(color)), label_(std::move(label)) {
  setFixedSize(side, side);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ParentReportScoreRing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF circle = QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(cardAlpha(color_, 0.12), 7));
  p.drawEllipse(circle);
  if (progress_ > 0) {
    QPen arc(color_, 7);
    arc.setCapStyle(Qt::RoundCap);
    p.setPen(arc);
    // From the top, clockwise (Qt counts angles anticlockwise in 1/16°).
    p.drawArc(circle, 90 * 16, -int(std::lround(progress_ * 360 * 16)));
  }
  const AppTextStyle style = CardsStyle::text(15, color_, 1.35, 700);
  p.setFont(style.font());
  p.setPen(color_);
  QTextOption option(Qt::AlignCenter);
  option.setTextDirection(Qt::LeftToRight);
  p.drawText(QRectF(rect()), label_, option);
}

ParentReportScoreCard::ParentReportScoreCard(const ParentReportImageStyle& style, const QString& title, double score,
                                             const QString& languageCode, const std::optional<QString>& ratingLabel,
                                             ParentReportScoreCardLayout layout, QWidget* parent)
    : ParentReportCard(style.cardDecoration(), parent), layout_(layout) {
  const double value = std::clamp(score, 0.0, 100.0);
  const QColor color = CardsStyle::scoreColor(value);
  const QString percent = ArabicNumerals::localize(QString::number(std::lround(value)) + u'%', languageCode);
  auto* ring = new ParentReportScoreRing(value / 100.0, color,
                                         layout == ParentReportScoreCardLayout::horizontal ? 58 : 64, percent, this);
  ring->setObjectName(QStringLiteral("scoreRing"));
  QWidget* pill = nullptr;
  if (ratingLabel) {
    auto* box = new ParentReportCard(cardTint(color, 0.12, -1), this);
    box->setObjectName(QStringLiteral("scoreRating"));
    box->column()->setContentsMargins(10, 2, 10, 2);
    auto* label = cardText(box, *ratingLabel, 10.5, color, 700);
    label->setHorizontalAlignment(Qt::AlignHCenter);
    box->column()->addWidget(label);
    pill = box;
  }
  if (layout == ParentReportScoreCardLayout::horizontal) {
    QHBoxLayout* line = nullptr;
    QWidget* body = cardRow(this, line, 12);
    ring->setParent(body);
    line->addWidget(ring, 0, Qt::AlignVCenter);
    auto* side = new QWidget(body);
    auto* col = new QVBoxLayout(side);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    col->addStretch(1);
    col->addWidget(style.cardHeading(title, ParentReportImageIcons::insights, nullptr, side));
    if (pill != nullptr) {
      pill->setParent(side);
      col->addWidget(pill, 0, Qt::AlignLeading);
    }
    col->addStretch(1);
    line->addWidget(side, 1);
    column()->addWidget(body);
  } else {
    column()->setSpacing(5);
    column()->addStretch(1);
    auto* heading = cardFlexible(cardText(this, title, 11, cardRgb(CardsStyle::kMainText), 700));
    heading->setObjectName(QStringLiteral("scoreTitle"));
    heading->setHorizontalAlignment(Qt::AlignHCenter);
    column()->addWidget(heading);
    column()->addWidget(ring, 0, Qt::AlignHCenter);
    if (pill != nullptr) column()->addWidget(pill, 0, Qt::AlignHCenter);
    column()->addStretch(1);
  }
}

// ---------------------------------------------------------------------------

namespace {

QWidget* cardMetricTile(QWidget* parent, const ParentReportImageStyle& style, const ParentReportMetric& metric) {
  auto* tile = new ParentReportCard(style.cardDecoration(), parent);
  tile->setObjectName(QStringLiteral("cardMetricTile"));
  tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QHBoxLayout* head = nullptr;
  QWidget* top = cardRow(tile, head, 6);
  head->addWidget(style.iconBadge(metric.icon, metric.color, top), 0, Qt::AlignVCenter);
  auto* label = cardFlexible(cardText(top, metric.label, 10, cardRgb(CardsStyle::kSecondaryText), 600));
  label->setObjectName(QStringLiteral("metricLabel"));
  head->addWidget(label, 1, Qt::AlignVCenter);
  tile->column()->addWidget(top);
  auto* value = cardFlexible(cardText(tile, metric.value, 13, cardRgb(CardsStyle::kMainText), 700, 3));
  value->setObjectName(QStringLiteral("metricValue"));
  cardNumeric(value);
  tile->column()->addWidget(value);
  if (metric.subValue) {
    auto* sub = cardFlexible(cardText(tile, *metric.subValue, 9.5, cardRgb(CardsStyle::kBad), 600, 2));
    sub->setObjectName(QStringLiteral("metricSubValue"));
    tile->column()->addWidget(sub);
  }
  tile->column()->addStretch(1);
  return tile;
}

}  // namespace

ParentReportAcademicSection::ParentReportAcademicSection(const ParentReportImageStyle& style,
                                                         const std::vector<ParentReportMetric>& metrics,
                                                         QWidget* parent)
    : QWidget(parent) {
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(8);
  const int perRow = tilesPerRow(int(metrics.size()));
  for (std::size_t start = 0; start < metrics.size(); start += perRow) {
    const std::size_t end = std::min(metrics.size(), start + perRow);
    QHBoxLayout* line = nullptr;
    QWidget* r = cardRow(this, line, 8);
    r->setObjectName(QStringLiteral("metricRow"));
    for (std::size_t i = start; i < end; ++i) line->addWidget(cardMetricTile(r, style, metrics[i]), 1);
    rows_.push_back(int(end - start));
    col->addWidget(r);
  }
}

// ---------------------------------------------------------------------------

ParentReportDetailsList::ParentReportDetailsList(const ParentReportImageStyle& style,
                                                 const std::vector<ParentReportMetric>& metrics, QWidget* parent)
    : ParentReportCard(style.cardDecoration(), parent) {
  column()->setSpacing(7);
  for (std::size_t i = 0; i < metrics.size(); ++i) {
    const ParentReportMetric& metric = metrics[i];
    if (i > 0) column()->addWidget(cardDivider(this));
    QHBoxLayout* line = nullptr;
    QWidget* r = cardRow(this, line, 8);
    r->setObjectName(QStringLiteral("detailRow"));
    line->addWidget(style.iconBadge(metric.icon, metric.color, r), 0, Qt::AlignVCenter);
    auto* label = cardText(r, metric.label, 10.5, cardRgb(CardsStyle::kSecondaryText), 600);
    label->setObjectName(QStringLiteral("detailLabel"));
    line->addWidget(label, 0, Qt::AlignVCenter);
    auto* values = new QWidget(r);
    values->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* col = new QVBoxLayout(values);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(1);
    auto* value = cardFlexible(cardText(values, metric.value, 11.5, cardRgb(CardsStyle::kMainText), 700, 2));
    value->setObjectName(QStringLiteral("detailValue"));
    value->setHorizontalAlignment(Qt::AlignTrailing);
    cardNumeric(value);
    col->addWidget(value);
    if (metric.subValue) {
      auto* sub = cardFlexible(cardText(values, *metric.subValue, 9.5, cardRgb(CardsStyle::kBad), 700));
      sub->setObjectName(QStringLiteral("detailSubValue"));
      sub->setHorizontalAlignment(Qt::AlignTrailing);
      col->addWidget(sub);
    }
    line->addWidget(values, 1, Qt::AlignVCenter);
    column()->addWidget(r);
  }
}

// ---------------------------------------------------------------------------

QColor ParentReportExamSection::rowColor(const ParentReportImageExamEntry& exam) {
  if (!exam.progress) return cardRgb(CardsStyle::kGrey);
  return CardsStyle::scoreColor(*exam.progress * 100);
}

ParentReportExamSection::ParentReportExamSection(const ParentReportImageStyle& style, const QString& heading,
                                                 const std::vector<ParentReportImageExamEntry>& exams,
                                                 const std::function<QString(int)>& overflowText, int rowLimit,
                                                 QWidget* parent)
    : ParentReportCard(style.cardDecoration(), parent) {
  column()->setSpacing(6);
  column()->addWidget(style.cardHeading(heading, ParentReportImageIcons::assignment, nullptr, this));
  const int shown = std::min<int>(rowLimit, int(exams.size()));
  for (int i = 0; i < shown; ++i) {
    const ParentReportImageExamEntry& exam = exams[std::size_t(i)];
    if (i > 0) column()->addWidget(cardDivider(this));
    const QColor color = rowColor(exam);
    QHBoxLayout* line = nullptr;
    QWidget* r = cardRow(this, line, 0);
    r->setObjectName(QStringLiteral("examRow"));
    line->addWidget(cardDot(r, 6, color), 0, Qt::AlignVCenter);
    line->addSpacing(6);
    auto* name = cardFlexible(cardText(r, exam.name, 11, cardRgb(CardsStyle::kMainText), 600));
    name->setObjectName(QStringLiteral("examName"));
    line->addWidget(name, 5, Qt::AlignVCenter);
    line->addSpacing(8);
    auto* bar = new ParentReportGradientBar(exam.progress.value_or(0), color, r);
    bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    line->addWidget(bar, 3, Qt::AlignVCenter);
    line->addSpacing(8);
    auto* score = cardText(r, exam.scoreText, 11, color, 700);
    score->setObjectName(QStringLiteral("examScore"));
    score->setHorizontalAlignment(Qt::AlignTrailing);
    score->setMinimumWidth(40);
    score->setMaxWidth(90);
    cardNumeric(score);
    line->addWidget(score, 0, Qt::AlignVCenter);
    column()->addWidget(r);
  }
  if (int(exams.size()) > shown && overflowText) {
    auto* more = cardText(this, overflowText(int(exams.size()) - shown), 9.5, cardRgb(CardsStyle::kSecondaryText), 600);
    more->setObjectName(QStringLiteral("examOverflow"));
    column()->addWidget(more);
  }
}

// ---------------------------------------------------------------------------

ParentReportTeacherNoteSection::ParentReportTeacherNoteSection(const ParentReportImageStyle& style,
                                                               const QString& heading, const QString& note,
                                                               const std::optional<QString>& dateLabel,
                                                               const MaterialIcon& icon, int maxLines,
                                                               QWidget* parent)
    : ParentReportCard({style.accentMist(), Qt::transparent, 0, style.cardRadius()}, parent) {
  setStartStripe(style.accent(), 3);
  QWidget* trailing = nullptr;
  if (dateLabel) {
    auto* date = cardText(nullptr, *dateLabel, 9.5, cardRgb(CardsStyle::kSecondaryText), 600);
    date->setObjectName(QStringLiteral("noteDate"));
    trailing = date;
  }
  column()->addWidget(style.cardHeading(heading, icon, trailing, this));
  auto* body = cardFlexible(cardText(this, note, 11.5, cardRgb(CardsStyle::kMainText), 500, maxLines, 1.6));
  body->setObjectName(QStringLiteral("noteText"));
  column()->addWidget(body);
}

}  // namespace quorvi
