/*
 * Draws the student's card: avatar, name, grade, price and chips on a blue gradient, with contact
 * buttons at the end, or a decorative tile when there is no phone number. The constructor,
 * setStudent() and language changes all lead to rebuild(), which empties the row and makes the
 * content again from student_ and groupCount_. The background is not part of that content:
 * paintEvent() draws it behind the child widgets and reads the theme and layout direction on each
 * paint. The small widget classes paint themselves in white or on white, so they look the same in
 * both themes.
 */
#include "features/private_students/presentation/widgets/overview/private_student_header.h"

#include "core/utils/arabic_numerals.h"
#include "core/theme/app_theme.h"
#include "core/widgets/cards/quorvi_avatar.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/private_students/domain/private_plan_price.h"
#include "features/private_students/presentation/actions/private_student_actions.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// A round white button with one glyph, its label as tooltip.
class PrivateHeaderContactButton final : public QAbstractButton {
public:
  PrivateHeaderContactButton(QuorviGlyph glyph, const QString& label, QWidget* parent)
      : QAbstractButton(parent), glyph_(glyph) {
    // Only the glyph is painted, so the tooltip and the accessible name are the places where the
    // label can be read.
    setToolTip(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(42, 42);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Slightly see-through while pressed, which lets the blue card show as feedback.
    p.setBrush(QColor(255, 255, 255, isDown() ? 220 : 255));
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    const QRectF glyph = QRectF(rect()).adjusted(10, 10, -10, -10);
    // The light variant is asked for in both themes because the disc behind the glyph is always
    // white.
    QuorviIcon::paintGlyph(p, glyph, glyph_, QuorviIcon::defaultTone(glyph_), AppBrightness::light);
  }

private:
  QuorviGlyph glyph_;
};

// The white tile that stands where the contact buttons would be.
class PrivateHeaderHeroArt final : public QWidget {
public:
  explicit PrivateHeaderHeroArt(QWidget* parent) : QWidget(parent) {
    setFixedSize(64, 64);
    setObjectName(QStringLiteral("private-header-hero-art"));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    // The same size as the avatar's picture, 64, with a glyph of 36 left inside the insets of 14.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 20, 20);
    QuorviIcon::paintGlyph(p, QRectF(rect()).adjusted(14, 14, -14, -14), QuorviGlyph::student,
                           QuorviIcon::defaultTone(QuorviGlyph::student), AppBrightness::light);
  }
};

// The student's picture in a white ring, else the initials avatar.
class PrivateHeaderAvatar final : public QWidget {
public:
  PrivateHeaderAvatar(const Student& student, QWidget* parent) : QWidget(parent) {
    setFixedSize(kSide + 6, kSide + 6);
    const QString path = student.avatarPath.value_or(QString());
    // An empty path, a missing file and a file that cannot be decoded all leave picture_ null, and
    // the initials take over.
    if (!path.isEmpty() && QFileInfo::exists(path)) picture_ = QImage(path);
    if (picture_.isNull()) {
      auto* initials = new QuorviAvatar(student.name, kSide, this);
      // The widget is 70 wide for content of 64, so an offset of 3 leaves an even white ring.
      initials->move(3, 3);
    }
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    if (picture_.isNull()) {
      // The initials sit on a rounded square with a radius of 23.8, 0.34 of the side, while a
      // picture gets a round ring. The initials avatar is a child widget and paints itself on top.
      p.drawRoundedRect(QRectF(rect()), (kSide + 6) * 0.34, (kSide + 6) * 0.34);
      return;
    }
    p.drawEllipse(QRectF(rect()));
    QPainterPath clip;
    clip.addEllipse(QRectF(3, 3, kSide, kSide));
    // The clip keeps the picture inside the inner circle, so its corners do not cover the ring.
    p.setClipPath(clip);
    p.drawImage(QRectF(3, 3, kSide, kSide), picture_.scaled(kSide * 2, kSide * 2, Qt::KeepAspectRatioByExpanding,
                                                            Qt::SmoothTransformation));
  }

private:
  static constexpr int kSide = 64;
  QImage picture_;
};

// A fully rounded translucent white pill with bold white text.
class PrivateHeaderChip final : public QWidget {
public:
  PrivateHeaderChip(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
    // Fixed in both directions, so the pill keeps the size of its hint and is not stretched by a
    // layout.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  // Measures with the same font that paintEvent() uses, so the text fits. A text 80 wide and 16
  // high gives a pill of 104 by 26, with end radii of 13.
  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetrics m(chipFont());
    return {m.horizontalAdvance(text_) + 24, m.height() + 10};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 56));
    const QRectF r(rect());
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setFont(chipFont());
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

private:
  static QFont chipFont() { return themetext::roleFont(&AppTextTheme::labelMedium, std::nullopt, 700); }
  QString text_;
};

// The colour is white at a given opacity and not a theme colour, because the card behind it is
// blue in both themes.
StyledText* privateHeaderText(const QString& text, AppTextStyle AppTextTheme::*role, int weight, double opacity,
                              QWidget* parent) {
  return new StyledText(text, themetext::font(role, std::nullopt, weight),
                        [opacity] { return QColor::fromRgbF(1, 1, 1, float(opacity)); }, parent);
}

}  // namespace

PrivateStudentHeader::PrivateStudentHeader(Student student, int groupCount, QWidget* parent)
    : QWidget(parent), student_(std::move(student)), groupCount_(groupCount) {
  setObjectName(QStringLiteral("private-student-header"));
  setAttribute(Qt::WA_StyledBackground, false);
  // The layout must exist before rebuild(), which casts layout() to a QHBoxLayout and fills it.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(18, 18, 18, 18);
  row->setSpacing(14);
  rebuild();
}

void PrivateStudentHeader::setStudent(const Student& student, int groupCount) {
  // Equal data returns early, so a refresh that changes nothing does not replace the widgets. What
  // counts as a change is decided by Student's own comparison.
  if (student == student_ && groupCount == groupCount_) return;
  student_ = student;
  groupCount_ = groupCount;
  rebuild();
}

// Three groups give "Private + 3 Groups" in English, and in Arabic the number is written in Arabic
// digits. A count of zero would be spelled out as well, so rebuild() asks for this text only when
// there is at least one group.
QString PrivateStudentHeader::groupChipText(bool english, int groupCount) {
  // Only a count of one takes the singular in both languages' plural rules.
  if (groupCount == 1) return english ? QStringLiteral("Private + Group") : QStringLiteral("برايفت + مجموعة");
  return english ? QStringLiteral("Private + ") + QString::number(groupCount) + QStringLiteral(" Groups")
                 : QStringLiteral("برايفت + ") + ArabicNumerals::toArabic(QString::number(groupCount)) +
                       QStringLiteral(" مجموعات");
}

void PrivateStudentHeader::rebuild() {
  auto* row = static_cast<QHBoxLayout*>(layout());
  clearLayoutWidgets(row);
  chips_.clear();
  // These are reset first because the code below sets either the two buttons or heroArt_, never
  // both, and a value from the previous student would otherwise remain.
  whatsapp_ = call_ = nullptr;
  heroArt_ = false;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  row->addWidget(new PrivateHeaderAvatar(student_, this), 0, Qt::AlignTop);

  auto* texts = new QWidget(this);
  auto* column = new QVBoxLayout(texts);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* name = privateHeaderText(student_.name, &AppTextTheme::titleLarge, 700, 1.0, texts);
  name->setMaxLines(2);
  name->setObjectName(QStringLiteral("private-header-name"));
  name_ = name;
  column->addWidget(name);
  // A grade that is missing or only spaces adds no line, so no gap is left under the name.
  const QString grade = student_.grade.value_or(QString()).trimmed();
  if (!grade.isEmpty()) column->addWidget(privateHeaderText(grade, &AppTextTheme::bodyMedium, 500, 0.85, texts));
  const PrivatePlanPrice price = PrivatePlanPrice::of(l10n.localeName(), student_);
  QString priceLine = price.chargedPrice;
  auto* priceText = privateHeaderText(priceLine, &AppTextTheme::bodyMedium, 700, 1.0, texts);
  priceText->setObjectName(QStringLiteral("private-plan-price"));
  price_ = priceText;
  // With an adjustment the charged price shares a line with the base amount. Otherwise it goes
  // into the column alone.
  if (price.hasAdjustment) {
    // The unadjusted price follows, struck through.
    auto* priceRow = new QHBoxLayout;
    priceRow->setSpacing(0);
    priceRow->addWidget(priceText);
    auto* struck = new StyledText(
        QStringLiteral("  ") + price.baseAmount,
        [] {
          QFont f = themetext::roleFont(&AppTextTheme::bodySmall, std::nullopt, 500);
          f.setStrikeOut(true);
          return f;
        },
        [] { return QColor::fromRgbF(1, 1, 1, 0.7f); }, texts);
    struck->setObjectName(QStringLiteral("private-plan-price-base"));
    priceRow->addWidget(struck);
    // The stretch takes the spare width and keeps the two prices next to each other at the start.
    priceRow->addStretch(1);
    column->addLayout(priceRow);
  } else {
    column->addWidget(priceText);
  }
  // The order here is the order on screen: adjustment, groups, inactive. An inactive student in
  // two groups without an adjustment gets "Private + 2 Groups" and then "Inactive".
  if (price.hasAdjustment && price.adjustmentLabel) chips_ << *price.adjustmentLabel;
  if (groupCount_ > 0) chips_ << groupChipText(l10n.isEnglish(), groupCount_);
  // Any status other than "active" counts as inactive here, including an empty or unknown one.
  if (student_.status != u"active") chips_ << l10n.pick(u"غير نشط", u"Inactive");
  if (!chips_.isEmpty()) {
    auto* wrap = new QWidget(texts);
    auto* flow = new KitFlowLayout(6, 6, wrap);
    flow->setContentsMargins(0, 4, 0, 0);
    for (const QString& chip : chips_) flow->addWidget(new PrivateHeaderChip(chip, wrap));
    column->addWidget(wrap);
  }
  // Takes the spare height, so the texts stay at the top when the avatar or the buttons are
  // taller.
  column->addStretch(1);
  row->addWidget(texts, 1);

  // Trimmed before the test, so a number of only spaces counts as none and brings the tile instead
  // of the buttons.
  const QString phone = student_.phone.value_or(QString()).trimmed();
  if (!phone.isEmpty()) {
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    auto* chat = new PrivateHeaderContactButton(QuorviGlyph::whatsapp, l10n.pick(u"واتساب الطالب", u"WhatsApp student"),
                                                this);
    chat->setObjectName(QStringLiteral("private-whatsapp-student"));
    // The handlers keep their own copy of the number. A new number reaches them because
    // setStudent() rebuilds the buttons.
    connect(chat, &QAbstractButton::clicked, this, [phone] { PrivateStudentActions::whatsapp(phone); });
    auto* ring = new PrivateHeaderContactButton(QuorviGlyph::phone, l10n.pick(u"اتصال بالطالب", u"Call student"), this);
    ring->setObjectName(QStringLiteral("private-call-student"));
    connect(ring, &QAbstractButton::clicked, this, [phone] { PrivateStudentActions::call(phone); });
    buttons->addWidget(chat);
    buttons->addWidget(ring);
    buttons->addStretch(1);
    row->addLayout(buttons);
    whatsapp_ = chat;
    call_ = ring;
  } else {
    heroArt_ = true;
    row->addWidget(new PrivateHeaderHeroArt(this), 0, Qt::AlignTop);
  }
}

// The cast holds because rebuild() stores only a StyledText in name_, and the same is true of
// price_.
QString PrivateStudentHeader::nameText() const { return name_ ? static_cast<StyledText*>(name_)->text() : QString(); }
// Gives the charged price alone, since the struck base amount is a separate widget.
QString PrivateStudentHeader::priceText() const {
  return price_ ? static_cast<StyledText*>(price_)->text() : QString();
}

void PrivateStudentHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool dark = AppTheme::current().isDark();
  // Inset by half a pixel so that the antialiased edge stays inside the widget.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // A diagonal blue gradient, a deeper pair in the dark theme.
  QLinearGradient fill(r.topLeft(), r.bottomRight());
  fill.setColorAt(0, dark ? QColor(0x1E, 0x3A, 0x8A) : QColor(0x3B, 0x82, 0xF6));
  fill.setColorAt(1, dark ? QColor(0x17, 0x25, 0x54) : QColor(0x1D, 0x4E, 0xD8));
  QPainterPath card;
  card.addRoundedRect(r, 24, 24);
  p.fillPath(card, fill);
  // Both rings reach past the card's edges, and the clip cuts them off along its rounded outline.
  p.setClipPath(card);
  // Two faint rings behind the content, at the end side.
  p.setPen(QPen(QColor(255, 255, 255, 26), 18));
  p.setBrush(Qt::NoBrush);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // The rings follow the end side, where the buttons are. On a card 400 wide the centre is at x
  // 369.5, or at 30.5 from right to left.
  const qreal x = rtl ? r.left() + 30 : r.right() - 30;
  p.drawEllipse(QPointF(x, r.top() + 10), 70, 70);
  p.setPen(QPen(QColor(255, 255, 255, 18), 12));
  p.drawEllipse(QPointF(rtl ? r.left() + 90 : r.right() - 90, r.bottom() + 10), 50, 50);
}

void PrivateStudentHeader::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The labels, chips and price line are chosen in rebuild(), so a new language needs new widgets
  // and not just a repaint.
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange) rebuild();
}

}  // namespace quorvi
