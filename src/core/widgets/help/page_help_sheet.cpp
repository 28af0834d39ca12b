/*
 * Builds the scrolling content of a help sheet and keeps it in the current language. The
 * constructor sets up the fixed frame of header, summary and an empty points layout, then calls
 * fill(), which loads the texts and creates one row per point. A language change runs fill() again
 * on the same frame. The height functions measure the body for a given width and cap the result at
 * a share of the window height, beyond which the scroll area scrolls.
 */
#include "core/widgets/help/page_help_sheet.h"

#include "core/theme/app_theme.h"
#include "core/widgets/filters/kit_icon.h"
#include "core/widgets/filters/kit_text_block.h"
#include "core/widgets/help/page_help_content.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr int kBulbSize = 22;
constexpr int kTilePadding = 8;
constexpr int kHelpTileRadius = 12;
constexpr int kBadgeSize = 24;
constexpr int kPointGap = 12;

// Paints a fixed-size square with a callback; the header tile and the point
// numbers.
class PaintedBox final : public QWidget {
public:
  // The callback is called on each paint without a check, so it must not be empty. Because it runs
  // then and not at construction, theme colours it looks up are the current ones.
  PaintedBox(int size, std::function<void(QPainter&, const QRectF&)> paint, QWidget* parent)
      : QWidget(parent), paint_(std::move(paint)) {
    setFixedSize(size, size);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint_(painter, QRectF(rect()));
  }
  void changeEvent(QEvent* event) override {
    // The box repaints itself, so the sheet does not have to rebuild its rows when the theme
    // colours change.
    if (event->type() == QEvent::PaletteChange) update();
    QWidget::changeEvent(event);
  }

private:
  std::function<void(QPainter&, const QRectF&)> paint_;
};

QWidget* headerTile(QWidget* parent) {
  // The side is 22 + 2 * 8 = 38 px.
  return new PaintedBox(kBulbSize + 2 * kTilePadding, [](QPainter& p, const QRectF& r) {
    const AppColorScheme& s = AppTheme::current().scheme;
    p.setPen(Qt::NoPen);
    // A scheme may leave the container colour unset; an invalid QColor would not give the intended
    // fill, so the primary colour stands in.
    p.setBrush(s.primaryContainer.isValid() ? s.primaryContainer : s.primary);
    p.drawRoundedRect(r, kHelpTileRadius, kHelpTileRadius);
    KitIcon(KitLine::lightBulb).paint(p, r, kBulbSize, s.primary);
  }, parent);
}

QWidget* pointBadge(int position, QWidget* parent) {
  // The position is captured by value because painting happens long after this function has
  // returned.
  auto* badge = new PaintedBox(kBadgeSize, [position](QPainter& p, const QRectF& r) {
    const AppTheme& theme = AppTheme::current();
    p.setPen(Qt::NoPen);
    p.setBrush(theme.scheme.primary);
    p.drawEllipse(r);
    p.setFont(theme.textTheme.labelMedium.withWeight(700).font());
    p.setPen(theme.scheme.onPrimary);
    // Plain digits in both languages.
    p.drawText(r, Qt::AlignCenter, QString::number(position));
  }, parent);
  badge->setObjectName(QStringLiteral("help-point-number"));
  // The number is only painted, so assistive tools need it as a name.
  badge->setAccessibleName(QString::number(position));
  return badge;
}

}  // namespace

PageHelpSheet::PageHelpSheet(HelpTopic topic, QWidget* parent) : QScrollArea(parent), topic_(topic) {
  setObjectName(QStringLiteral("page-help-sheet-") + helpTopicName(topic));
  setFrameShape(QFrame::NoFrame);
  // Lets the body follow the viewport's width, so long texts wrap; with the horizontal bar off
  // there is no way to scroll sideways.
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  // The selector limits the rule to the scroll area, so it does not restyle the child widgets.
  setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));

  // Has no parent yet; setWidget() below takes ownership of it.
  body_ = new QWidget;
  body_->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(20, 4, 20, 24);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  header->addWidget(headerTile(body_), 0, Qt::AlignVCenter);
  title_ = new KitTextBlock([](const AppTheme& t) { return t.textTheme.titleLarge.withWeight(700); }, body_);
  title_->setObjectName(QStringLiteral("help-title"));
  header->addWidget(title_, 1, Qt::AlignVCenter);
  column->addLayout(header);
  column->addSpacing(16);

  summary_ = new KitTextBlock([](const AppTheme& t) { return t.textTheme.bodyLarge.withHeight(1.6); }, body_);
  summary_->setObjectName(QStringLiteral("help-summary"));
  column->addWidget(summary_);
  column->addSpacing(20);

  // The rows get a layout of their own, so fill() can empty it without touching the header, the
  // summary or the spacing around them.
  points_ = new QVBoxLayout;
  points_->setSpacing(kPointGap);
  column->addLayout(points_);
  // Spare height gathers below the last point instead of spreading the rows apart.
  column->addStretch(1);
  // Called once the body has its layout, as QScrollArea expects.
  setWidget(body_);
  // setWidget turns the background on; the scroll area stays see-through.
  body_->setAutoFillBackground(false);
  // Comes last because it writes to title_, summary_ and points_ and parents the new rows to
  // body_.
  fill();
}

void PageHelpSheet::fill() {
  const PageHelpContent content = helpContent(AppLocalizations::current(), topic_);
  title_->setText(content.title);
  summary_->setText(content.summary);
  // takeAt() hands the item over to the caller, so it must be deleted here. The loop ends when the
  // layout is empty, which on the first call is at once.
  while (QLayoutItem* item = points_->takeAt(0)) {
    if (QLayout* row = item->layout()) {
      while (QLayoutItem* inner = row->takeAt(0)) {
        // Deleting a layout item does not delete its widget, which belongs to body_. Without this
        // line the old badges and texts would stay visible under the new rows after a language
        // change.
        delete inner->widget();
        delete inner;
      }
    }
    // For a row the item is the QHBoxLayout itself, so this frees the row, which has been emptied
    // above.
    delete item;
  }
  for (int i = 0; i < content.points.size(); ++i) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // Top alignment keeps the number beside the first line when a point wraps. The badge must go
    // in before the text, since pointTexts() expects the text at index 1.
    row->addWidget(pointBadge(i + 1, body_), 0, Qt::AlignTop);
    auto* text =
        new KitTextBlock([](const AppTheme& t) { return t.textTheme.bodyMedium.withHeight(1.55); }, body_);
    text->setObjectName(QStringLiteral("help-point"));
    text->setText(content.points[i]);
    row->addWidget(text, 1);
    points_->addLayout(row);
  }
  // The new texts may need another height, so the parent layout is told to ask for the size again.
  updateGeometry();
}

QString PageHelpSheet::titleText() const { return title_->text(); }
QString PageHelpSheet::summaryText() const { return summary_->text(); }

// Reads the texts back from the rows on screen rather than from the localization, so it reports
// what is really shown. Entries without a second item, or whose second item is not a text block,
// are left out.
QStringList PageHelpSheet::pointTexts() const {
  QStringList out;
  for (int i = 0; i < points_->count(); ++i) {
    QLayout* row = points_->itemAt(i)->layout();
    if (row == nullptr || row->count() < 2) continue;
    if (auto* text = qobject_cast<KitTextBlock*>(row->itemAt(1)->widget())) out.append(text->text());
  }
  return out;
}

int PageHelpSheet::maxHeight() const {
  const QWidget* top = window();
  // window() returns the widget itself while it has no parent window. Its own height must not
  // limit it then, so there is no cap, just as for a window of height 0. In a window 1000 px high
  // the cap is 800 px.
  const int windowHeight = top != nullptr && top != this ? top->height() : 0;
  return windowHeight > 0 ? int(windowHeight * kMaxHeightFactor) : QWIDGETSIZE_MAX;
}

int PageHelpSheet::heightForWidth(int width) const {
  // The total includes the body's margins. With a cap of 800 px, a body needing 300 px gets 300,
  // while one needing 1200 gets 800 and scrolls.
  const int natural = body_->layout()->totalHeightForWidth(width);
  return qMin(natural, maxHeight());
}

// Measures at the widest the sheet gets. A narrower sheet wraps more and needs more height, which
// a parent learns through heightForWidth().
QSize PageHelpSheet::sizeHint() const {
  const int w = kMaxWidth;
  return {w, heightForWidth(w)};
}

void PageHelpSheet::changeEvent(QEvent* event) {
  // Only the texts depend on the language, so the frame is kept and just the contents are
  // replaced.
  if (event->type() == QEvent::LanguageChange) fill();
  QScrollArea::changeEvent(event);
}

}  // namespace quorvi
