#include "screen_text_audit.h"

#include <QApplication>
#include <QImage>
#include <QGraphicsEffect>
#include <QLayout>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <algorithm>
#include <functional>
#include <memory>

namespace quorvi::testing {

namespace {

// Keeps each text item with the widget whose painter drew it; draws nothing.
// A widget painting is a painter redirected from the widget to this engine's
// device, so the painter's device is the widget itself.
class TextRecordingEngine final : public QPaintEngine {
public:
  TextRecordingEngine(QWidget* root, std::vector<DrawnText>* out)
      : QPaintEngine(QPaintEngine::AllFeatures), root_(root), out_(out) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawRects(const QRectF*, int) override {}
  void drawLines(const QLineF*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
  Type type() const override { return QPaintEngine::User; }

  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    const QString text = item.text();
    if (text.trimmed().isEmpty()) return;
    QPainter* painter = this->painter();
    DrawnText drawn;
    drawn.text = text;
    const QTransform toRoot = painter ? painter->deviceTransform() : QTransform();
    // Which way each arrow points on screen: a right-to-left run draws the
    // mirrored form of a bidi-mirrored character (a chevron, not an arrow),
    // and a painter flipped about the vertical axis turns any glyph round.
    drawn.shown = text;
    const bool rtlRun = item.renderFlags().testFlag(QTextItem::RightToLeft);
    drawn.rightToLeft = rtlRun;
    const bool flipped = toRoot.m11() < 0;
    for (qsizetype i = 0; i < drawn.shown.size(); ++i) {
      int pointing = ScreenTextAudit::glyphPointing(text.at(i));
      if (pointing == 0) continue;
      if (rtlRun && text.at(i).hasMirrored()) pointing = -pointing;
      if (flipped) pointing = -pointing;
      drawn.shown[i] = pointing < 0 ? QChar(u'\u2190') : QChar(u'\u2192');
    }
    drawn.rect = toRoot.mapRect(QRectF(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
    if (painter && painter->hasClipping()) drawn.clip = toRoot.mapRect(painter->clipBoundingRect());
    auto* widget = painter ? dynamic_cast<QWidget*>(painter->device()) : nullptr;
    if (widget) {
      drawn.widget = widget;
      drawn.direction = widget->layoutDirection();
      const QPoint at = widget == root_ || !root_->isAncestorOf(widget) ? QPoint() : widget->mapTo(root_, QPoint());
      drawn.widgetRect = QRect(at, widget->size());
      QStringList path;
      for (QWidget* w = widget; w && path.size() < 4; w = w->parentWidget()) {
        QString part = QString::fromLatin1(w->metaObject()->className());
        if (!w->objectName().isEmpty()) part += u'#' + w->objectName();
        path.prepend(part);
        if (w == root_) break;
      }
      // The root leads, so an exception can name the window a text is in.
      if (widget != root_ && !path.isEmpty() && !path.first().startsWith(QString::fromLatin1(root_->metaObject()->className())))
        path.prepend(QString::fromLatin1(root_->metaObject()->className()) + QStringLiteral(" ..."));
      drawn.widgetPath = path.join(u" > ");
    }
    out_->push_back(std::move(drawn));
  }

private:
  QWidget* root_;
  std::vector<DrawnText>* out_;
};

// The device the root renders into: the metrics of an image of the root's
// size, one engine per painter open at the same time.
class TextRecordingDevice final : public QPaintDevice {
public:
  TextRecordingDevice(QWidget* root, std::vector<DrawnText>* out)
      : root_(root), out_(out), metrics_(root->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32) {
    metrics_.setDevicePixelRatio(1.0);
  }
  ~TextRecordingDevice() override = default;

  QPaintEngine* paintEngine() const override {
    for (const auto& engine : engines_)
      if (!engine->isActive()) return engine.get();
    engines_.push_back(std::make_unique<TextRecordingEngine>(root_, out_));
    return engines_.back().get();
  }

protected:
  int metric(PaintDeviceMetric m) const override {
    if (m == PdmDpiX || m == PdmPhysicalDpiX) return root_->logicalDpiX();
    if (m == PdmDpiY || m == PdmPhysicalDpiY) return root_->logicalDpiY();
    if (m == PdmDevicePixelRatio) return 1;
    if (m == PdmDevicePixelRatioScaled) return int(QPaintDevice::devicePixelRatioFScale());
    return metrics_.metric(m);
  }

private:
  // QImage::metric is protected; this reads it.
  class Metrics : public QImage {
  public:
    using QImage::QImage;
    [[nodiscard]] int metric(PaintDeviceMetric m) const { return QImage::metric(m); }
  };
  QWidget* root_;
  std::vector<DrawnText>* out_;
  Metrics metrics_;
  mutable std::vector<std::unique_ptr<TextRecordingEngine>> engines_;
};

bool auditHasArabicLetter(const QString& s) {
  for (QChar c : s) {
    const char16_t u = c.unicode();
    if ((u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) || (u >= 0x08A0 && u <= 0x08FF) ||
        (u >= 0xFB50 && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF)) {
      // The Arabic letter mark and other format marks are not letters; the
      // percent sign has a rule of its own.
      if (u == 0x061C || (u >= 0x0600 && u <= 0x0605) || u == 0x066A) continue;
      return true;
    }
  }
  return false;
}

const QRegularExpression& auditExemptSpans() {
  // E-mail addresses, links, and codes (a token of Latin letters and digits
  // mixed, or Latin letters then digits joined by a dash).
  static const QRegularExpression re(QStringLiteral(
      R"([\w.+-]+@[\w-]+(\.[\w-]+)+|(https?://|www\.)\S+|\b[\w-]+\.(com|net|org|app|io|eg)(/\S*)?\b|)"
      R"((/[\w.~-]+)+/?|)"
      R"(\b(?=[A-Za-z0-9-]*[A-Za-z])(?=[A-Za-z0-9-]*[0-9])[A-Za-z0-9][A-Za-z0-9-]{2,}\b)"));
  return re;
}

// The text with the account's data and the exempt spans taken out.
QString auditWithoutExemptSpans(QString text, const QStringList& dataLongestFirst) {
  for (const QString& data : dataLongestFirst)
    if (data.size() >= 2) text.replace(data, QStringLiteral(" "));
  text.replace(auditExemptSpans(), QStringLiteral(" "));
  // Words of the data that a line drew apart (runs of two scripts joined in
  // another order).
  QSet<QString> words;
  for (const QString& d : dataLongestFirst)
    for (const QString& w : d.split(u' ', Qt::SkipEmptyParts))
      if (w.size() >= 2) words.insert(w);
  QStringList kept;
  for (const QString& w : text.split(u' ', Qt::SkipEmptyParts))
    if (!words.contains(w)) kept << w;
  return kept.join(u' ');
}

// A text item that is the account's data: one of its texts, or words that
// all belong to its texts (a name the line breaks into runs of its own).
bool auditIsAccountData(const QString& text, const QStringList& data) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return true;
  if (data.contains(t)) return true;
  QSet<QString> words;
  for (const QString& d : data)
    for (const QString& w : d.split(u' ', Qt::SkipEmptyParts)) words.insert(w);
  const QStringList own = t.split(u' ', Qt::SkipEmptyParts);
  return std::all_of(own.begin(), own.end(), [&](const QString& w) { return words.contains(w); });
}

// The words of a text without their punctuation: a line drawn right to left
// comes in runs, and the joined recording may put a closing stop or bracket
// on another word than the text has it.
QStringList auditBareWords(const QString& text) {
  QStringList out;
  for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
    QString bare;
    for (QChar c : word)
      if (c.isLetterOrNumber() || c.isMark()) bare += c;
    if (!bare.isEmpty()) out << bare;
  }
  return out;
}

// Whether `drawn` is one of `texts` or a line of one wrapped: its words are
// a run of one text's words.
bool auditIsKeptTextLine(const QString& drawn, const QStringList& texts) {
  const QStringList line = auditBareWords(drawn);
  if (line.isEmpty()) return false;
  for (const QString& text : texts) {
    const QStringList words = auditBareWords(text);
    for (qsizetype start = 0; start + line.size() <= words.size(); ++start)
      if (std::equal(line.begin(), line.end(), words.begin() + start)) return true;
  }
  return false;
}

// Whether an allow row speaks for `drawn` at all: its widget and its texts.
bool auditRowHolds(const TextAllowRow& row, const DrawnText& drawn) {
  if (!row.widget.pattern().isEmpty() && !row.widget.match(drawn.widgetPath).hasMatch()) return false;
  return row.texts.isEmpty() || auditIsKeptTextLine(drawn.text, row.texts);
}

}  // namespace

int ScreenTextAudit::glyphPointing(QChar c) {
  switch (c.unicode()) {
    // Text arrows and chevrons (guillemets are quotation marks here, not
    // arrows).
    case u'\u2039': case u'\u2190': case u'\u276E': case u'\u2B05': case u'\u25C2': case u'\u27F5': case u'\u21D0':
    // The icon font's arrow_back, chevron_left, arrow_back_ios(_new),
    // navigate_before, keyboard_arrow_left.
    case u'\uE5C4': case u'\uE5CB': case u'\uE2EA': case u'\uE5E0': case u'\uE408': case u'\uE314':
      return -1;
    case u'\u203A': case u'\u2192': case u'\u276F': case u'\u27A1': case u'\u25B8': case u'\u27F6': case u'\u21D2':
    case u'\uE5C8': case u'\uE5CC': case u'\uE5E1': case u'\uE409': case u'\uE315':
      return 1;
    default:
      return 0;
  }
}

bool ScreenTextAudit::isBackArrow(const QString& text, qsizetype index, const QString& widgetPath) {
  // "Back" and "previous" in class or object names; not background, backup,
  // feedback or preview.
  static const QRegularExpression backWidget(
      QStringLiteral("(^|[^a-z])back(?!ground|up|drop)|Back(?!ground|up|drop)|(^|[^a-z])prev(?!iew)|Prev(?!iew)"));
  if (backWidget.match(widgetPath).hasMatch()) return true;
  qsizetype first = 0;
  while (first < text.size() && (text.at(first).isSpace() || text.at(first).category() == QChar::Other_Format)) ++first;
  if (index != first) return false;
  for (qsizetype i = index + 1; i < text.size(); ++i)
    if (text.at(i).isLetter() && glyphPointing(text.at(i)) == 0) return true;
  return false;
}

QString TextFinding::describe() const {
  return QStringLiteral("[%1] \"%2\" in %3").arg(rule, text, widgetPath);
}

std::vector<DrawnText> ScreenTextAudit::record(QWidget& root) {
  root.ensurePolished();
  if (auto* l = root.layout()) l->activate();
  std::vector<DrawnText> texts;
  {
    TextRecordingDevice device(&root, &texts);
    root.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  // Cut at the widget's sides, or at the painter's clip. Heights are left
  // alone: a row scrolled half out of a list is not a cut text.
  for (DrawnText& run : texts) {
    if (!run.widget || run.text.contains(u'\u2026')) continue;
    // A widget under a graphics effect paints into the effect's own pixmap,
    // whose origin is not the widget's.
    bool effect = false;
    for (QWidget* w = run.widget; w && !effect; w = w == &root ? nullptr : w->parentWidget())
      effect = w->graphicsEffect() != nullptr;
    if (effect) continue;
    constexpr double slack = 1.5;
    QRectF bounds = run.widgetRect;
    if (!run.clip.isEmpty()) bounds = bounds.intersected(run.clip.adjusted(-slack, -slack, slack, slack));
    const bool rowShown = run.rect.center().y() >= bounds.top() && run.rect.center().y() <= bounds.bottom();
    run.cut = rowShown && (run.rect.left() < bounds.left() - slack || run.rect.right() > bounds.right() + slack);
  }
  // Runs of one line: drawn one after another by one widget on one baseline.
  std::vector<DrawnText> lines;
  std::vector<std::vector<const DrawnText*>> parts;
  for (const DrawnText& run : texts) {
    if (!lines.empty()) {
      DrawnText& line = lines.back();
      const bool sameLine = line.widget == run.widget && qAbs(line.rect.bottom() - run.rect.bottom()) < 1.0 &&
                            run.rect.left() < line.rect.right() + run.rect.height() * 2 &&
                            run.rect.right() > line.rect.left() - run.rect.height() * 2;
      if (sameLine) {
        line.rect = line.rect.united(run.rect);
        line.cut = line.cut || run.cut;
        parts.back().push_back(&run);
        continue;
      }
    }
    lines.push_back(run);
    parts.push_back({&run});
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    std::vector<const DrawnText*>& runs = parts[i];
    if (runs.size() < 2) continue;
    // Read right to left when the line holds Arabic, else left to right; a
    // gap between runs is the space the recording left out.
    bool arabic = false;
    for (const DrawnText* r : runs) arabic = arabic || auditHasArabicLetter(r->text);
    std::stable_sort(runs.begin(), runs.end(), [arabic](const DrawnText* a, const DrawnText* b) {
      return arabic ? a->rect.right() > b->rect.right() : a->rect.left() < b->rect.left();
    });
    // A left-to-right stretch of an Arabic line (an e-mail address) reads
    // left to right however many pieces the fonts drew it in.
    for (size_t k = 0; arabic && k < runs.size();) {
      size_t end = k;
      while (end < runs.size() && !runs[end]->rightToLeft) ++end;
      std::reverse(runs.begin() + std::ptrdiff_t(k), runs.begin() + std::ptrdiff_t(end));
      k = end + 1;
    }
    QString text = runs.front()->text;
    QString shown = runs.front()->shown;
    for (size_t k = 1; k < runs.size(); ++k) {
      const QRectF& a = runs[k - 1]->rect;
      const QRectF& b = runs[k]->rect;
      const double gap = std::max(a.left() - b.right(), b.left() - a.right());
      if (gap > 1.5 && !text.endsWith(u' ') && !runs[k]->text.startsWith(u' ')) {
        text += u' ';
        shown += u' ';
      }
      text += runs[k]->text;
      shown += runs[k]->shown;
    }
    lines[i].text = text;
    lines[i].shown = shown;
  }
  return lines;
}

std::vector<TextFinding> ScreenTextAudit::check(const std::vector<DrawnText>& texts, const Options& options,
                                                QSet<int>* usedRows) {
  const bool english = options.language == u"en";
  QStringList data = options.accountData;
  data.removeAll(QString());
  std::sort(data.begin(), data.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });

  static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]+"));
  static const QRegularExpression westernDigit(QStringLiteral("[0-9]"));
  static const QRegularExpression trailingMinus(QStringLiteral(u"[0-9\u0660-\u0669][0-9\u0660-\u0669,.\u066B\u066C]*\\s*-(?![0-9\u0660-\u0669])"));
  static const QRegularExpression latinCurrency(QStringLiteral("\\b(EGP|USD|SAR|AED|EUR|KWD|QAR)\\b"));

  std::vector<TextFinding> findings;
  // A rule's fault in `rest`, unless the allow rows of the rule take the
  // spans out that make it.
  auto test = [&](const char* rule, const DrawnText& drawn, const QString& rest,
                  const std::function<bool(const QString&)>& faulty) {
    if (!faulty(rest)) return;
    const QString name = QString::fromLatin1(rule);
    QString remaining = rest;
    QList<int> matched;
    for (int i = 0; i < int(options.allow.size()); ++i) {
      const TextAllowRow& row = options.allow[size_t(i)];
      if (row.rule != u"*" && row.rule != name) continue;
      if (!auditRowHolds(row, drawn)) continue;
      if (!row.text.match(remaining).hasMatch()) continue;
      matched << i;
      remaining.replace(row.text, QStringLiteral(" "));
    }
    if (!matched.isEmpty() && (name == QLatin1String(kClipped) || !faulty(remaining))) {
      if (usedRows)
        for (int i : matched) usedRows->insert(i);
      return;
    }
    findings.push_back({name, drawn.text, drawn.widgetPath});
  };
  auto has = [](const QRegularExpression& re) {
    return [&re](const QString& t) { return re.match(t).hasMatch(); };
  };

  for (const DrawnText& drawn : texts) {
    const QString& text = drawn.text;
    const bool data_ = auditIsAccountData(text, data);
    const QString rest = data_ ? QString() : auditWithoutExemptSpans(text, data);
    if (english) {
      test(kArabicOnEnglish, drawn, rest, auditHasArabicLetter);
      test(kPercentSign, drawn, text, [](const QString& t) { return t.contains(u'\u066A'); });
    } else {
      test(kMoneyForm, drawn, rest, has(latinCurrency));
      QString latinRest = rest;
      latinRest.replace(latinCurrency, QStringLiteral(" "));
      test(kLatinOnArabic, drawn, latinRest, has(latinWord));
      test(kWesternDigitOnArabic, drawn, rest, has(westernDigit));
      test(kPercentSign, drawn, text, [](const QString& t) { return t.contains(u'%'); });
    }
    test(kMoneyForm, drawn, rest, has(trailingMinus));

    const bool cut = drawn.cut;
    test(kClipped, drawn, text, [cut](const QString&) { return cut; });

    // Forward arrows point to the reading end, back arrows to its start, in
    // the direction of the widget that drew them. An
    // allow row lets through the wrong arrows inside its matches.
    if (drawn.shown.size() == text.size()) {
      const QString name = QString::fromLatin1(kArrowDirection);
      bool faulty = false;
      QSet<int> rowsUsed;
      for (qsizetype i = 0; i < text.size() && !faulty; ++i) {
        if (glyphPointing(text.at(i)) == 0) continue;
        const bool ltr = drawn.direction == Qt::LayoutDirectionAuto ? english : drawn.direction == Qt::LeftToRight;
        const int readingEnd = ltr ? 1 : -1;
        const int wanted = isBackArrow(text, i, drawn.widgetPath) ? -readingEnd : readingEnd;
        const int pointing = drawn.shown.at(i) == u'\u2190' ? -1 : 1;
        if (pointing == wanted) continue;
        bool allowed = false;
        for (int r = 0; r < int(options.allow.size()); ++r) {
          const TextAllowRow& row = options.allow[size_t(r)];
          if (row.rule != u"*" && row.rule != name) continue;
          if (!auditRowHolds(row, drawn)) continue;
          for (auto it = row.text.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedStart() <= i && i < m.capturedEnd()) {
              allowed = true;
              rowsUsed.insert(r);
              break;
            }
          }
        }
        faulty = !allowed;
      }
      if (faulty) findings.push_back({name, text, drawn.widgetPath});
      else if (usedRows) usedRows->unite(rowsUsed);
    }
  }
  return findings;
}

}  // namespace quorvi::testing
