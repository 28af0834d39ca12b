/*
 * Builds one settings row, paints its picture and highlight, and sends mouse and keyboard
 * activation through tap(). Most setters write config_ first and then refresh the children
 * concerned; the leading picture reads the tile's state back each time it paints, so a repaint is
 * enough for it. Whether config_.onTap holds a callable decides cursor, focus, highlight and input
 * handling. The end of the row holds either the caller's widget or a chevron, and placeTrailing
 * puts it there for both the constructor and setTrailing.
 */
#include "features/settings/presentation/settings_components/settings_tile.h"

#include "core/theme/app_theme.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/icons/material_icon.h"
#include "features/settings/presentation/settings_components/settings_card.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr double kSettingsTileTitleSize = 15.5;
constexpr double kSettingsTileSubtitleSize = 12.5;
constexpr int kSettingsTileChevronSize = 22;

// The leading picture, drawn from the tile's current state.
class SettingsTileLeading final : public QWidget {
public:
  explicit SettingsTileLeading(const SettingsTile* tile, QWidget* parent) : QWidget(parent), tile_(tile) {
    setObjectName(QStringLiteral("SettingsTileLeading"));
    setFixedSize(SettingsTile::kLeadingSize, SettingsTile::kLeadingSize);
    // Lets presses on the picture reach the tile, which handles them for the whole row.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, SettingsTile::kLeadingSize, SettingsTile::kLeadingSize);
    const AppColorScheme& scheme = AppTheme::current().scheme;
    // A glyph replaces the tinted square as well as the icon, hence the early return.
    if (const std::optional<QuorviGlyph> glyph = tile_->leadingGlyph()) {
      QuorviIcon::paintGlyph(p, box, *glyph, QuorviIcon::defaultTone(*glyph), scheme.brightness);
      return;
    }
    const QColor accent = tile_->accentColor();
    QPainterPath square;
    square.addRoundedRect(box, SettingsTile::kBoxRadius, SettingsTile::kBoxRadius);
    p.fillPath(square, AppColorScheme::withOpacity(accent, 0.12));
    // (34 - 19) / 2 leaves 7.5 px on each side of the icon.
    const double inset = (SettingsTile::kLeadingSize - SettingsTile::kIconSize) / 2.0;
    HugeIconPainter::paint(p, box.adjusted(inset, inset, -inset, -inset), tile_->icon(), accent);
  }

private:
  // Not owned: the tile is also this widget's parent and deletes it.
  const SettingsTile* tile_;
};

// The default trailing element: a chevron towards the end edge.
class SettingsTileChevron final : public QWidget {
public:
  explicit SettingsTileChevron(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SettingsTileChevron"));
    setFixedSize(kSettingsTileChevronSize, kSettingsTileChevronSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor muted = AppColorScheme::withOpacity(AppTheme::current().scheme.onSurfaceVariant, 0.7);
    // The icon is mirrored under right to left, so it points to the end edge.
    MaterialIconPainter::paint(p, QRectF(rect()), MaterialIcons::chevronRight, muted, layoutDirection());
  }
};

}  // namespace

SettingsTile::SettingsTile(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
  // Both icon() and leadingGlyph() dereference this pointer without a check of their own.
  Q_ASSERT(config_.icon != nullptr);
  setObjectName(QStringLiteral("SettingsTile"));
  row_ = new QHBoxLayout(this);
  // 16 + 34 + 12 = 62: the divider's indent lines up with the titles.
  row_->setContentsMargins(16, 12, 16, 12);
  row_->setSpacing(12);
  leading_ = new SettingsTileLeading(this, this);
  row_->addWidget(leading_, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(2);
  // Keeps a lone title in the middle of the row.
  texts->addStretch(1);
  // The colour is passed as a callback into the tile, so it follows config_.color without being
  // set again.
  title_ = new StyledText(config_.title, themetext::font(&AppTextTheme::titleMedium, kSettingsTileTitleSize, 600),
                          [this] { return titleColor(); }, this);
  title_->setObjectName(QStringLiteral("SettingsTileTitle"));
  title_->setMaxLines(2);
  title_->setAttribute(Qt::WA_TransparentForMouseEvents);
  texts->addWidget(title_);
  subtitle_ = new StyledText(config_.subtitle, themetext::font(&AppTextTheme::bodySmall, kSettingsTileSubtitleSize),
                             themetext::color(&AppColorScheme::onSurfaceVariant), this);
  subtitle_->setObjectName(QStringLiteral("SettingsTileSubtitle"));
  subtitle_->setMaxLines(3);
  subtitle_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // A hidden widget takes no room in the layout, so a lone title stays centred between the
  // stretches.
  subtitle_->setVisible(!config_.subtitle.isEmpty());
  texts->addWidget(subtitle_);
  texts->addStretch(1);
  row_->addLayout(texts, 1);
  setMinimumHeight(56);
  // Moves the callback out of config_ and back in through the by-value parameter; the call is made
  // for the cursor, focus policy and accessible name it sets.
  setOnTap(std::move(config_.onTap));
  placeTrailing();
}

std::optional<QuorviGlyph> SettingsTile::leadingGlyphFor(const HugeIcon& icon, const std::optional<QColor>& color,
                                                         const std::optional<QuorviGlyph>& glyph) {
  if (glyph) return glyph;
  if (color) return std::nullopt;
  return QuorviIcon::glyphForHugeIcon(icon);
}

std::optional<QuorviGlyph> SettingsTile::leadingGlyph() const {
  return leadingGlyphFor(*config_.icon, config_.color, config_.glyph);
}

QString SettingsTile::title() const { return title_->text(); }
QString SettingsTile::subtitle() const { return subtitle_->text(); }

// The scheme is read on each call, so a tile without its own colour follows the current theme.
QColor SettingsTile::accentColor() const { return config_.color.value_or(AppTheme::current().scheme.primary); }

QColor SettingsTile::titleColor() const { return config_.color.value_or(AppTheme::current().scheme.onSurface); }

void SettingsTile::setIcon(const HugeIcon& icon) {
  // Only the address is kept, so the icon must outlive its use by this tile.
  config_.icon = &icon;
  leading_->update();
}

void SettingsTile::setTitle(const QString& title) {
  // Stored before nameTrailing() runs, because that reads the name from config_.
  config_.title = title;
  title_->setText(title);
  setAccessibleName(title);
  nameTrailing();
}

void SettingsTile::nameTrailing() {
  // A switch at the end of the row says nothing on its own: it is named by
  // the row's title.
  auto* control = qobject_cast<QAbstractButton*>(trailing_.data());
  // Only a button with neither text nor a name of its own is named. The property marks names given
  // here, so they can follow a new title: a switch named "Sound" by the tile becomes "Audio" with
  // it, while one that arrived named "Mute" keeps that. With the chevron showing, the cast gives
  // null and nothing happens.
  if (control && control->text().isEmpty() && (control->accessibleName().isEmpty() ||
                                               control->property("quorviNamedByTile").toBool())) {
    control->setAccessibleName(config_.title);
    control->setProperty("quorviNamedByTile", true);
  }
}

void SettingsTile::setSubtitle(const QString& subtitle) {
  config_.subtitle = subtitle;
  subtitle_->setText(subtitle);
  subtitle_->setVisible(!subtitle.isEmpty());
}

void SettingsTile::setTrailing(QWidget* trailing) {
  // Setting the same widget again must stop here, or the next line would delete the widget about
  // to be placed.
  if (trailing_ == trailing && trailing != nullptr) return;
  // The QPointer is null if the widget was already destroyed elsewhere, which makes this delete
  // harmless.
  delete trailing_.data();
  config_.trailing = trailing;
  placeTrailing();
}

void SettingsTile::placeTrailing() {
  // Deleting the chevron also clears chevron_, so after this method either chevron_ or trailing_
  // is set, not both.
  delete chevron_.data();
  QWidget* end = config_.trailing;
  if (end == nullptr) {
    end = new SettingsTileChevron(this);
    chevron_ = end;
  }
  trailing_ = config_.trailing;
  row_->addWidget(end, 0, Qt::AlignVCenter);
  // A widget newly parented to a tile already on screen starts hidden; before that, the call only
  // marks it to appear with the tile.
  end->show();
  nameTrailing();
}

void SettingsTile::setOnTap(std::function<void()> onTap) {
  config_.onTap = std::move(onTap);
  setCursor(config_.onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Key presses need focus, so a row without an action also drops out of the Tab order.
  setFocusPolicy(config_.onTap ? Qt::StrongFocus : Qt::NoFocus);
  setAccessibleName(config_.title);
}

void SettingsTile::setColor(std::optional<QColor> color) {
  config_.color = std::move(color);
  update();
  leading_->update();
  title_->update();
}

void SettingsTile::tap() {
  // A copy: the action may replace this tile's callback or the tile itself.
  const std::function<void()> action = config_.onTap;
  if (action) action();
}

void SettingsTile::paintEvent(QPaintEvent*) {
  if (!isTappable() || !(hovered_ || pressed_ || hasFocus())) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPainterPath card = SettingsCard::clipShapeFor(this);
  // Outside a card the path is empty, and clipping to an empty path would suppress the highlight
  // altogether.
  if (!card.isEmpty()) p.setClipPath(card);
  const QColor ink = AppTheme::current().scheme.onSurface;
  // The strengths do not add up: pressed gives 10 %, whether hovered or not, and hover or focus
  // alone gives 5 %.
  p.fillRect(rect(), AppColorScheme::withOpacity(ink, pressed_ ? 0.10 : 0.05));
}

void SettingsTile::mousePressEvent(QMouseEvent* event) {
  if (!isTappable() || event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  // Accepting the press makes this widget receive the release too, even if the pointer has left it
  // by then.
  pressed_ = true;
  update();
  event->accept();
}

void SettingsTile::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  pressed_ = false;
  update();
  event->accept();
  // Comes last because the action may delete the tile, so no member may be touched after it. A
  // release outside the row clears the pressed state without a tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

void SettingsTile::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (isTappable() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
    event->accept();
    tap();
    return;
  }
  QWidget::keyPressEvent(event);
}

void SettingsTile::enterEvent(QEnterEvent* event) {
  // Tracked for rows without an action too; paintEvent is what leaves those unlit.
  hovered_ = true;
  update();
  QWidget::enterEvent(event);
}

void SettingsTile::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QWidget::leaveEvent(event);
}

}  // namespace quorvi
