/*
 * Builds the shared widgets of the secretary screens: a scrolling page with optional refresh, a
 * painted card, and the headers, rows, pills and meters that go inside them. The member, request,
 * invite and owner-only cards are composed from that base card in their constructors. They read
 * their data once, so a changed member or invite needs a new widget. Taps and button presses leave
 * through callbacks handed in by the screen; nothing here changes a member or an invite itself.
 * Most colours are looked up while painting, but a few are copied during construction and stay as
 * they were.
 */
#include "features/workspace/presentation/widgets/secretary_kit.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/text_side.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/quorvi_avatar.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "features/workspace/domain/workspace_permission_catalog.h"
#include "features/workspace/presentation/secretary_texts.h"
#include "features/workspace/presentation/workspace_permission_labels.h"
#include "l10n/app_localizations.h"

#include <QFutureWatcher>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Reads the scheme current at the moment of the call. Inside a paint handler that follows a theme
// change on the next repaint; a colour copied out of it in a constructor keeps its old value until
// the widget is rebuilt.
const AppColorScheme& kitScheme() { return AppTheme::current().scheme; }

// Replaces the colour's alpha instead of multiplying it, so a colour that was already translucent
// ends up at exactly the given opacity. The colour comes in by value, which leaves the caller's
// copy untouched.
QColor kitTint(QColor color, double alpha) {
  color.setAlphaF(float(alpha));
  return color;
}

StyledText* kitText(const QString& text, QWidget* parent, AppTextStyle AppTextTheme::*role, double size, int weight,
                    QColor AppColorScheme::*colorRole, int maxLines = 1) {
  auto* label = new StyledText(text, themetext::font(role, size, weight), themetext::color(colorRole), parent);
  label->setMaxLines(maxLines);
  return label;
}

// For a colour picked by the caller. The lambda returns the same captured value on each call, so
// unlike kitText, which names a role of the scheme, this text does not change colour with the
// theme.
StyledText* kitColoredText(const QString& text, QWidget* parent, double size, int weight, QColor color,
                           int maxLines = 1) {
  auto* label = new StyledText(text, themetext::font(&AppTextTheme::bodyMedium, size, weight),
                               [color] { return color; }, parent);
  label->setMaxLines(maxLines);
  return label;
}

/// An e-mail or a code reads left to right in both languages, yet starts on
/// the screen's side, under the label it belongs to.
void kitLeftToRightDetail(StyledText* text, QWidget* context) {
  text->setForceLeftToRight(true);
  alignLeftToRightDetail(text, AppLocalizations::of(context).layoutDirection());
}

/// A square tile on the field surface holding a brand glyph.
class SecretaryGlyphTile final : public QWidget {
public:
  SecretaryGlyphTile(QuorviGlyph glyph, int size, QWidget* parent) : QWidget(parent) {
    setFixedSize(size, size);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The glyph takes 62 percent of the side, so a 40 pixel tile holds a 24.8 pixel icon.
    layout->addWidget(new QuorviIcon(glyph, size * 0.62, std::nullopt, {}, this), 0, Qt::AlignCenter);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QuorviSurfaces::field(kitScheme()));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
  }
};

// Lays the pills out in a flow with gaps of 6 pixels. Each pill is reparented to the wrap, so
// callers may create pills with no parent or with another one; from here on the wrap owns and
// deletes them.
QWidget* kitPillWrap(QWidget* parent, const QList<QWidget*>& pills) {
  auto* wrap = new QWidget(parent);
  auto* flow = new KitFlowLayout(6, 6, wrap);
  flow->setContentsMargins(0, 0, 0, 0);
  for (QWidget* pill : pills) {
    pill->setParent(wrap);
    flow->addWidget(pill);
  }
  return wrap;
}

}  // namespace

// SecretaryPage ------------------------------------------------------------

SecretaryPage::SecretaryPage(std::function<QFuture<void>()> onRefresh, int bottomPadding, QWidget* parent)
    : QWidget(parent), onRefresh_(std::move(onRefresh)) {
  setObjectName(QStringLiteral("SecretaryPage"));
  // Key events go to the widget with focus, so the page has to accept focus by click and tab for
  // F5 to reach keyPressEvent.
  setFocusPolicy(Qt::StrongFocus);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  // The button exists only when a refresh callback was given. Later code therefore tests the
  // pointer before using it.
  if (onRefresh_) {
    const AppLocalizations& l10n = AppLocalizations::of(this);
    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(16, 4, 16, 0);
    bar->addStretch(1);
    refreshButton_ =
        new AppIconButton(secretaryicons::refresh, 22, l10n.pick(u"تحديث", u"Refresh"), [this] { refresh(); }, this);
    refreshButton_->setObjectName(QStringLiteral("SecretaryPageRefresh"));
    bar->addWidget(refreshButton_);
    outer->addLayout(bar);
  }
  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll_->viewport()->setAutoFillBackground(false);
  auto* holder = new QWidget(scroll_);
  holder->setAutoFillBackground(false);
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(16, 12, 16, bottomPadding);
  content_ = new QWidget(holder);
  // Caps the reading width: on a wider window the column stays at 760 pixels, while on a narrow
  // one it shrinks with the scroll area. Top alignment keeps a short page from being stretched
  // down the viewport.
  content_->setMaximumWidth(760);
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(12);
  row->addWidget(content_, 1, Qt::AlignTop);
  scroll_->setWidget(holder);
  outer->addWidget(scroll_, 1);
}

// Starts one refresh at a time for both the button and F5. The flag is raised before the callback
// runs, so a second request made while the first is under way, even from inside the callback,
// returns at once. The flag and the button are restored only when the future finishes.
void SecretaryPage::refresh() {
  if (!onRefresh_ || refreshing_) return;
  refreshing_ = true;
  if (refreshButton_) refreshButton_->setEnabled(false);
  QFuture<void> running = onRefresh_();
  auto* watcher = new QFutureWatcher<void>(this);
  QPointer<SecretaryPage> self(this);
  // Connected before setFuture, so a future that is already finished still reports here. The
  // result is not inspected: success, failure and cancellation all unlock the page the same way.
  // The watcher is a child of the page and goes with it if the page closes first; otherwise it
  // deletes itself after this one run.
  connect(watcher, &QFutureWatcherBase::finished, this, [self, watcher] {
    watcher->deleteLater();
    if (!self) return;
    self->refreshing_ = false;
    if (self->refreshButton_) self->refreshButton_->setEnabled(true);
  });
  watcher->setFuture(running);
}

void SecretaryPage::keyPressEvent(QKeyEvent* event) {
  // With a callback, F5 is consumed even while a refresh is running. Without one it goes to
  // QWidget, which ignores the event so that a parent can handle it.
  if (event->key() == Qt::Key_F5 && onRefresh_) {
    refresh();
    return;
  }
  QWidget::keyPressEvent(event);
}

// SecretaryCard ------------------------------------------------------------

SecretaryCard::SecretaryCard(QWidget* parent, QMargins padding) : QWidget(parent) {
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(padding);
  column_->setSpacing(8);
}

// An empty function turns tapping off again and brings the arrow cursor back. The member is
// tested, not the parameter, because the parameter has just been moved from.
void SecretaryCard::setOnTap(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Passing nullopt returns to the theme's outline, which paintEvent looks up each time. To hide the
// border, pass a transparent colour instead, as SecretaryOwnerOnlyCard does.
void SecretaryCard::setBorderColor(std::optional<QColor> color) {
  border_ = color;
  update();
}

void SecretaryCard::setBackgroundColor(std::optional<QColor> color) {
  background_ = color;
  update();
}

void SecretaryCard::setOverlayColor(std::optional<QColor> color) {
  overlay_ = color;
  update();
}

void SecretaryCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = kitScheme();
  // The half pixel inset keeps the 1 pixel outline inside the widget and on pixel centres. A 200
  // by 80 card is drawn from 0.5 to 199.5 across and 0.5 to 79.5 down; without the inset the outer
  // half of the line would be clipped.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(border_.value_or(scheme.outlineVariant), 1));
  p.setBrush(background_.value_or(QuorviSurfaces::card(scheme)));
  p.drawRoundedRect(box, 18, 18);
  // The overlay goes on last, above fill and border, so a faint tint colours the card while its
  // themed background still shows through.
  if (overlay_) {
    p.setPen(Qt::NoPen);
    p.setBrush(*overlay_);
    p.drawRoundedRect(box, 18, 18);
  }
}

void SecretaryCard::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the card and released outside does not count as a tap. Other
  // buttons and untappable cards fall through to QWidget, which ignores the event and lets a
  // parent receive it.
  if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    onTap_();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// Header, row, divider -------------------------------------------------------

SecretarySectionHeader::SecretarySectionHeader(const QString& title, std::optional<int> count, QWidget* action,
                                               const QString& subtitle, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 4, 2, 0);
  column->setSpacing(2);
  auto* line = new QHBoxLayout();
  line->setSpacing(8);
  StyledText* heading = kitText(title, this, &AppTextTheme::titleMedium, 16, QFont::Bold, &AppColorScheme::onSurface);
  heading->setObjectName(QStringLiteral("SecretarySectionTitle"));
  line->addWidget(heading);
  // Tests whether a count was given, not whether it is above zero, so a count of 0 still shows a
  // badge.
  if (count) {
    auto* badge = new SecretaryPill(QString::number(*count), themetext::color(&AppColorScheme::primary), false, this);
    badge->setObjectName(QStringLiteral("SecretarySectionCount"));
    line->addWidget(badge);
  }
  line->addStretch(1);
  // The header takes ownership of the action. The stretch added before it pushes it to the far end
  // of the line.
  if (action) {
    action->setParent(this);
    line->addWidget(action);
  }
  column->addLayout(line);
  if (!subtitle.isEmpty()) {
    column->addWidget(
        kitText(subtitle, this, &AppTextTheme::bodySmall, 12.5, QFont::Normal, &AppColorScheme::onSurfaceVariant, 0));
  }
}

SecretaryRow::SecretaryRow(const QString& title, QuorviGlyph glyph, const QString& subtitle, QWidget* trailing,
                           std::function<void()> onTap, std::optional<QColor> titleColor, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  // Uses the member because the constructor argument was already moved into it in the initializer
  // list.
  if (onTap_) setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(12);
  row->addWidget(new SecretaryGlyphTile(glyph, 40, this), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  // A given colour, for instance one that marks a risky action, is fixed for the row's lifetime;
  // the default title colour is a scheme role.
  StyledText* heading =
      titleColor ? kitColoredText(title, this, 14.5, QFont::Bold, *titleColor, 0)
                 : kitText(title, this, &AppTextTheme::bodyMedium, 14.5, QFont::Bold, &AppColorScheme::onSurface, 0);
  heading->setObjectName(QStringLiteral("SecretaryRowTitle"));
  texts->addWidget(heading);
  if (!subtitle.isEmpty()) {
    texts->addWidget(kitText(subtitle, this, &AppTextTheme::bodySmall, 12.5, QFont::Normal,
                             &AppColorScheme::onSurfaceVariant, 0));
  }
  row->addLayout(texts, 1);
  if (trailing) {
    trailing->setParent(this);
    row->addWidget(trailing, 0, Qt::AlignVCenter);
  }
}

void SecretaryRow::mouseReleaseEvent(QMouseEvent* event) {
  if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    onTap_();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

SecretaryDivider::SecretaryDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

void SecretaryDivider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitTint(kitScheme().outlineVariant, 0.6));
}

// Pills and chips -------------------------------------------------------------

SecretaryPill::SecretaryPill(const QString& label, QColor color, bool dot, QWidget* parent)
    : SecretaryPill(label, std::function<QColor()>([color] { return color; }), dot, parent) {}

// The colour is a function that paintEvent calls each time, which lets a pill follow the theme. It
// must not be empty, since it is called without a check. The fixed size policy holds the pill at
// its size hint in a layout, and the tooltip carries the full label for when the painted one is
// elided.
SecretaryPill::SecretaryPill(const QString& label, std::function<QColor()> color, bool dot, QWidget* parent)
    : QWidget(parent), label_(label), color_(std::move(color)), dot_(dot) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setToolTip(label);
}

QSize SecretaryPill::sizeHint() const {
  const QFont f = themetext::roleFont(&AppTextTheme::labelSmall, 12, QFont::Bold);
  const int text = QFontMetrics(f).horizontalAdvance(label_);
  // Room for a wider fallback face than the one measured.
  return {text + 26 + (dot_ ? 12 : 0), 24};
}

void SecretaryPill::paintEvent(QPaintEvent*) {
  const QColor color = color_();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  p.setPen(Qt::NoPen);
  p.setBrush(kitTint(color, 0.13));
  p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  QRectF textBox = box.adjusted(10, 0, -10, 0);
  // The painter works in plain widget coordinates and does not mirror itself, so the dot's side
  // and the text shift are chosen by hand. The dot is 6 wide, which leaves 6 of its 12 pixels as
  // the gap to the text.
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  if (dot_) {
    const qreal cx = rtl ? textBox.right() - 3 : textBox.left() + 3;
    p.setBrush(color);
    p.drawEllipse(QPointF(cx, box.center().y()), 3, 3);
    textBox = rtl ? textBox.adjusted(0, 0, -12, 0) : textBox.adjusted(12, 0, 0, 0);
  }
  const QFont f = themetext::roleFont(&AppTextTheme::labelSmall, 12, QFont::Bold);
  p.setFont(f);
  p.setPen(color);
  const QString shown = QFontMetrics(f).elidedText(label_, Qt::ElideRight, int(textBox.width()));
  p.drawText(textBox, Qt::AlignVCenter | Qt::AlignHCenter, shown);
}

QString SecretaryStatusChip::labelOf(WorkspaceMemberStatus status, bool english) {
  // There is no default branch, which lets the compiler warn when a status is added without a
  // label. The return below covers values outside the enum.
  switch (status) {
    case WorkspaceMemberStatus::pending:
      return english ? QStringLiteral("Pending") : QStringLiteral("قيد الانتظار");
    case WorkspaceMemberStatus::active:
      return english ? QStringLiteral("Active") : QStringLiteral("نشط");
    case WorkspaceMemberStatus::rejected:
      return english ? QStringLiteral("Rejected") : QStringLiteral("مرفوض");
    case WorkspaceMemberStatus::disabled:
      return english ? QStringLiteral("Disabled") : QStringLiteral("معطل");
  }
  return {};
}

namespace {
// Returns a function, not a colour: pending and active use fixed colours, while rejected and
// disabled are read from the scheme at each repaint.
std::function<QColor()> statusChipColor(WorkspaceMemberStatus status) {
  return [status] {
    switch (status) {
      case WorkspaceMemberStatus::pending:
        return QColor::fromRgba(kSecretaryAmber);
      case WorkspaceMemberStatus::active:
        return QColor::fromRgba(kSecretaryGreen);
      case WorkspaceMemberStatus::rejected:
        return kitScheme().error;
      case WorkspaceMemberStatus::disabled:
        return kitScheme().outline;
    }
    return kitScheme().outline;
  };
}
}  // namespace

SecretaryStatusChip::SecretaryStatusChip(WorkspaceMemberStatus status, QWidget* parent)
    : SecretaryPill(labelOf(status, AppLocalizations::of(parent).isEnglish()), statusChipColor(status), true, parent) {
  setObjectName(QStringLiteral("SecretaryStatusChip"));
}

// Meter and module strip -----------------------------------------------------

SecretaryPermissionMeter::SecretaryPermissionMeter(int granted, int total, const QString& label, QWidget* parent)
    : QWidget(parent),
      granted_(granted),
      total_(total),
      label_(label),
      fraction_(total == 0 ? 0.0 : std::clamp(double(granted) / double(total), 0.0, 1.0)) {
  setObjectName(QStringLiteral("SecretaryPermissionMeter"));
  auto* column = new QVBoxLayout(this);
  // The bar is painted, not laid out, so the bottom margin reserves its space: 6 pixels of bar and
  // a 4 pixel gap below the text.
  column->setContentsMargins(0, 0, 0, 10);
  column->setSpacing(6);
  auto* line = new QHBoxLayout();
  if (label_.isEmpty()) {
    line_ = kitText(text(), this, &AppTextTheme::bodySmall, 12.5, QFont::DemiBold, &AppColorScheme::onSurfaceVariant);
    line->addWidget(line_, 1);
  } else {
    line_ = kitText(label_, this, &AppTextTheme::bodySmall, 12.5, QFont::DemiBold, &AppColorScheme::onSurface);
    line->addWidget(line_, 1);
    StyledText* ratio = kitText(QStringLiteral("%1/%2").arg(granted_).arg(total_), this, &AppTextTheme::bodySmall,
                                12.5, QFont::Bold, &AppColorScheme::primary);
    // Keeps granted before total on a right to left screen as well.
    ratio->setForceLeftToRight(true);
    line->addWidget(ratio);
  }
  line_->setObjectName(QStringLiteral("SecretaryPermissionMeterText"));
  column->addLayout(line);
}

// The constructor calls this before line_ is set, so it may depend only on the label and the two
// counts. With a label the numbers appear in a separate text beside it.
QString SecretaryPermissionMeter::text() const {
  if (!label_.isEmpty()) return label_;
  return AppLocalizations::of(this).isEnglish() ? QStringLiteral("%1 of %2 permissions").arg(granted_).arg(total_)
                                                : QStringLiteral("%1 من %2 صلاحية").arg(granted_).arg(total_);
}

QColor SecretaryPermissionMeter::barColor() const {
  // Amber marks a full set of permissions, so an assistant who holds everything on offer stands
  // out from one with partial access.
  return fraction_ >= 1.0 ? QColor::fromRgba(kSecretaryAmber) : kitScheme().primary;
}

void SecretaryPermissionMeter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF bar(0, height() - 6, width(), 6);
  p.setPen(Qt::NoPen);
  p.setBrush(QuorviSurfaces::field(kitScheme()));
  p.drawRoundedRect(bar, 3, 3);
  if (fraction_ <= 0) return;
  QRectF filled = bar;
  filled.setWidth(bar.width() * fraction_);
  // The fill grows from the reading side. On a 200 pixel track at 0.25 it is 50 pixels wide, from
  // 0 to 50 in English and from 150 to 200 in Arabic.
  if (layoutDirection() == Qt::RightToLeft) filled.moveRight(bar.right());
  p.setBrush(barColor());
  p.drawRoundedRect(filled, 3, 3);
}

namespace {
class SecretaryModuleTile final : public QWidget {
public:
  SecretaryModuleTile(WorkspacePermissionModule module, bool reached, QWidget* parent)
      : QWidget(parent), reached_(reached) {
    setFixedSize(34, 34);
    setToolTip(WorkspacePermissionModuleLabel::label(module, AppLocalizations::of(parent)));
    // Exposes the state as a dynamic property, readable from outside although the class is local
    // to this source file.
    setProperty("reached", reached);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QuorviIcon(WorkspacePermissionModuleLabel::glyph(module), 20, std::nullopt, {}, this), 0,
                      Qt::AlignCenter);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme& scheme = kitScheme();
    p.setPen(Qt::NoPen);
    p.setBrush(reached_ ? kitTint(scheme.primary, 0.14)
                        : (scheme.isDark() ? scheme.surfaceContainerHigh : scheme.surfaceContainerLow));
    p.drawRoundedRect(QRectF(rect()), 10, 10);
  }

private:
  bool reached_;
};
}  // namespace

SecretaryModuleStrip::SecretaryModuleStrip(const WorkspacePermissionSet& permissions, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("SecretaryModuleStrip"));
  auto* flow = new KitFlowLayout(6, 6, this);
  flow->setContentsMargins(0, 0, 0, 0);
  const QList<WorkspacePermissionModule> reached = WorkspacePermissionCatalog::modulesWithAccess(permissions);
  // Goes through the whole catalog, not just the reached modules, so each module keeps its place
  // in the strip and two members can be compared at a glance.
  for (WorkspacePermissionModule module : WorkspacePermissionCatalog::modules()) {
    auto* tile = new SecretaryModuleTile(module, reached.contains(module), this);
    if (!reached.contains(module)) {
      // The effect covers the tile with its icon, which painting the background alone could not
      // do. The tile owns the effect once it is set.
      auto* fade = new QGraphicsOpacityEffect(tile);
      fade->setOpacity(0.28);
      tile->setGraphicsEffect(fade);
    }
    flow->addWidget(tile);
  }
}

// Team tiles --------------------------------------------------------------------

SecretaryMemberCard::SecretaryMemberCard(const WorkspaceMember& member, std::function<void()> onTap, QWidget* parent)
    : SecretaryCard(parent), disabled_(member.status == WorkspaceMemberStatus::disabled) {
  setObjectName(QStringLiteral("SecretaryMemberCard"));
  // Set whatever the status, so a disabled member's card is faded but can still be opened.
  setOnTap(std::move(onTap));
  const AppLocalizations& l10n = AppLocalizations::of(parent);
  const QString name = secretaryMemberName(member);
  auto* top = new QHBoxLayout();
  top->setSpacing(12);
  top->addWidget(new QuorviAvatar(name, 44, this), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  auto* nameLine = new QHBoxLayout();
  nameLine->setSpacing(8);
  StyledText* nameText = kitText(name, this, &AppTextTheme::titleSmall, 15, QFont::Bold, &AppColorScheme::onSurface);
  nameText->setObjectName(QStringLiteral("SecretaryMemberName"));
  nameLine->addWidget(nameText, 1);
  nameLine->addWidget(new SecretaryStatusChip(member.status, this));
  texts->addLayout(nameLine);
  const QString email = member.email.value_or(QString()).trimmed();
  // secretaryMemberName falls back to the trimmed e-mail when there is no display name. Comparing
  // against the same trimmed form avoids printing the address twice.
  if (!email.isEmpty() && email != name) {
    StyledText* mail =
        kitText(email, this, &AppTextTheme::bodySmall, 12.5, QFont::Normal, &AppColorScheme::onSurfaceVariant);
    mail->setObjectName(QStringLiteral("SecretaryMemberEmail"));
    kitLeftToRightDetail(mail, parent);
    texts->addWidget(mail);
  }
  StyledText* summary = kitText(roleSummary(l10n, member.permissions), this, &AppTextTheme::bodySmall, 13, QFont::Bold,
                                &AppColorScheme::primary);
  summary->setObjectName(QStringLiteral("SecretaryMemberSummary"));
  texts->addWidget(summary);
  top->addLayout(texts, 1);
  auto* chevron = new AppIconButton(secretaryicons::chevronEnd, 22, {}, {}, this);
  // The chevron is only a sign. Letting the mouse pass through means a click on it lands on the
  // card and triggers onTap.
  chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
  top->addWidget(chevron, 0, Qt::AlignVCenter);
  column()->addLayout(top);
  column()->addWidget(new SecretaryModuleStrip(member.permissions, this));
  const WorkspacePermissionSet offered = grantableAssistantPermissions();
  int granted = 0;
  // Counts only permissions that can be offered, since the total is the number offered. If 12 are
  // offered and a member holds 5, one of them not on offer, the meter reads 4 of 12.
  for (WorkspacePermission p : member.permissions) granted += offered.contains(p) ? 1 : 0;
  column()->addWidget(new SecretaryPermissionMeter(granted, int(offered.size()), {}, this));
  if (disabled_) {
    auto* fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(0.72);
    setGraphicsEffect(fade);
  }
}

// Adds nothing to the base painting: the look of a disabled member comes from the opacity effect
// set in the constructor, which also covers the child widgets.
void SecretaryMemberCard::paintEvent(QPaintEvent* event) { SecretaryCard::paintEvent(event); }

SecretaryRequestCard::SecretaryRequestCard(const WorkspaceMember& member, bool busy, std::function<void()> onApprove,
                                           std::function<void()> onReject, QWidget* parent)
    : SecretaryCard(parent) {
  setObjectName(QStringLiteral("SecretaryRequestCard"));
  const QColor amber = QColor::fromRgba(kSecretaryAmber);
  setBorderColor(kitTint(amber, 0.5));
  // A tint over the card, not a replaced background, so the themed surface stays visible under the
  // 6 percent of amber.
  setOverlayColor(kitTint(amber, 0.06));
  const AppLocalizations& l10n = AppLocalizations::of(parent);
  const QString name = secretaryMemberName(member);
  auto* top = new QHBoxLayout();
  top->setSpacing(12);
  top->addWidget(new QuorviAvatar(name, 44, this), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  StyledText* nameText = kitText(name, this, &AppTextTheme::titleSmall, 15, QFont::Bold, &AppColorScheme::onSurface);
  nameText->setObjectName(QStringLiteral("SecretaryRequestName"));
  texts->addWidget(nameText);
  const QString email = member.email.value_or(QString()).trimmed();
  if (!email.isEmpty() && email != name) {
    StyledText* mail =
        kitText(email, this, &AppTextTheme::bodySmall, 12.5, QFont::Normal, &AppColorScheme::onSurfaceVariant);
    mail->setObjectName(QStringLiteral("SecretaryRequestEmail"));
    kitLeftToRightDetail(mail, parent);
    texts->addWidget(mail);
  }
  // Converted to local time before the day is taken: a request made at 23:30 UTC shows the next
  // day's date in a zone two hours ahead.
  const QString date = AppDateFormatter::mediumDate(l10n.localeName(), member.createdAt.toLocalTime());
  texts->addWidget(kitText(l10n.isEnglish() ? QStringLiteral("Requested on %1").arg(date)
                                            : QStringLiteral("أُرسل الطلب في %1").arg(date),
                           this, &AppTextTheme::bodySmall, 12.5, QFont::Normal, &AppColorScheme::onSurfaceVariant));
  top->addLayout(texts, 1);
  column()->addLayout(top);
  column()->addWidget(kitText(l10n.pick(u"راجع الطلب واختر صلاحياته قبل الموافقة.",
                                        u"Review the request and choose permissions before approving."),
                              this, &AppTextTheme::bodySmall, 12.5, QFont::Normal, &AppColorScheme::onSurfaceVariant, 0));
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(8);
  reject_ = new AppButton(l10n.pick(u"رفض", u"Reject"), AppButtonVariant::outlined, AppButtonSize::md, this);
  reject_->setObjectName(QStringLiteral("SecretaryRequestReject"));
  // The error colour is copied here, so it keeps the scheme in force when the card was built.
  reject_->setAccent(kitScheme().error);
  approve_ = new AppButton(l10n.pick(u"مراجعة وموافقة", u"Review & approve"), AppButtonVariant::primary,
                           AppButtonSize::md, this);
  approve_->setObjectName(QStringLiteral("SecretaryRequestApprove"));
  approve_->setButtonIcon(secretaryicons::howToReg);
  // While busy the callbacks are not attached at all, on top of the disabled state below. The card
  // has no way to attach them later, so the screen has to build a new one when the work ends.
  if (!busy) {
    reject_->setOnPressed(std::move(onReject));
    approve_->setOnPressed(std::move(onApprove));
  }
  reject_->setEnabled(!busy);
  approve_->setEnabled(!busy);
  // Together they fill the card's row, one share against two.
  reject_->setFullWidth(true);
  approve_->setFullWidth(true);
  buttons->addWidget(reject_, 1);
  buttons->addWidget(approve_, 2);
  column()->addLayout(buttons);
}

SecretaryInviteTile::SecretaryInviteTile(const WorkspaceInvite& invite, bool busy, std::function<void()> onCancel,
                                         std::function<void()> onCopy, QWidget* parent, const QDateTime& now)
    : SecretaryCard(parent) {
  setObjectName(QStringLiteral("SecretaryInviteTile"));
  const AppLocalizations& l10n = AppLocalizations::of(parent);
  const bool code = invite.invitationType == WorkspaceInvitationType::code;
  auto* row = new QHBoxLayout();
  row->setSpacing(12);
  row->addWidget(new SecretaryGlyphTile(code ? QuorviGlyph::qr : QuorviGlyph::send, 40, this), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(4);
  QString title;
  bool ltrTitle = false;
  if (code) {
    // Only a real code gets the left to right, spaced treatment. A missing or empty code falls
    // back to a translated title, which must keep the screen's own direction.
    if (invite.inviteCode && !invite.inviteCode->isEmpty()) {
      title = *invite.inviteCode;
      ltrTitle = true;
    } else {
      title = l10n.pick(u"دعوة بكود", u"Code invite");
    }
  } else {
    title = invite.invitedDisplayName.value_or(QString());
    // Without a name the address becomes the title. The second line below is then left out,
    // because it needs both name and address to be non-empty.
    if (title.isEmpty()) title = invite.invitedEmailNormalized.value_or(QString());
  }
  StyledText* heading = kitText(title, this, &AppTextTheme::titleSmall, 15, QFont::Bold, &AppColorScheme::onSurface);
  heading->setObjectName(QStringLiteral("SecretaryInviteTitle"));
  if (ltrTitle) {
    kitLeftToRightDetail(heading, parent);
    // Replaces the font function instead of setting a font once, so the letter spacing is applied
    // again whenever the font is rebuilt.
    heading->setFontFn([] {
      QFont f = themetext::roleFont(&AppTextTheme::titleSmall, 15, QFont::Bold);
      f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
      return f;
    });
  }
  texts->addWidget(heading);
  if (!code && invite.invitedDisplayName && !invite.invitedDisplayName->isEmpty() && invite.invitedEmailNormalized &&
      !invite.invitedEmailNormalized->isEmpty()) {
    StyledText* mail = kitText(*invite.invitedEmailNormalized, this, &AppTextTheme::bodySmall, 12.5, QFont::Normal,
                               &AppColorScheme::onSurfaceVariant);
    kitLeftToRightDetail(mail, parent);
    texts->addWidget(mail);
  }
  QList<QWidget*> pills;
  pills << new SecretaryPill(roleSummary(l10n, invite.permissions), themetext::color(&AppColorScheme::primary));
  // The same instant feeds the phrase and the amber test, so they cannot disagree through a clock
  // tick. They still differ in rounding: 23 hours 30 minutes reads as 24 hours in amber, while
  // exactly 24 hours reads the same without amber.
  const QString left = secretaryTimeLeft(l10n, invite.expiresAt, now);
  auto* expires = new SecretaryPill(
      l10n.isEnglish() ? QStringLiteral("Expires in %1").arg(left) : QStringLiteral("تنتهي بعد %1").arg(left),
      secretaryTimeRunsOut(invite.expiresAt, now) ? StyledText::ColorFn([] { return QColor::fromRgba(kSecretaryAmber); })
                                                  : themetext::color(&AppColorScheme::onSurfaceVariant));
  expires->setObjectName(QStringLiteral("SecretaryInviteExpires"));
  pills << expires;
  // A single-use code has no progress worth showing, so the counter appears from two uses up.
  if (code && invite.maxUses > 1) {
    auto* used = new SecretaryPill(l10n.isEnglish()
                                       ? QStringLiteral("Used %1 of %2").arg(invite.usedCount).arg(invite.maxUses)
                                       : QStringLiteral("استُخدمت %1 من %2").arg(invite.usedCount).arg(invite.maxUses),
                                   themetext::color(&AppColorScheme::onSurfaceVariant));
    used->setObjectName(QStringLiteral("SecretaryInviteUsed"));
    pills << used;
  }
  texts->addWidget(kitPillWrap(this, pills));
  row->addLayout(texts, 1);
  // Needs both a code to copy and a callback; otherwise no copy button is created.
  if (code && invite.inviteCode && !invite.inviteCode->isEmpty() && onCopy) {
    copy_ = new AppIconButton(secretaryicons::copy, 22, l10n.pick(u"نسخ الكود", u"Copy code"), std::move(onCopy), this);
    copy_->setObjectName(QStringLiteral("SecretaryInviteCopy"));
    row->addWidget(copy_, 0, Qt::AlignVCenter);
  }
  cancel_ = new AppIconButton(secretaryicons::block, 22, l10n.pick(u"إلغاء الدعوة", u"Cancel invite"),
                              busy ? std::function<void()>() : std::move(onCancel), this);
  cancel_->setObjectName(QStringLiteral("SecretaryInviteCancel"));
  row->addWidget(cancel_, 0, Qt::AlignVCenter);
  column()->addLayout(row);
}

SecretaryOwnerOnlyCard::SecretaryOwnerOnlyCard(QWidget* parent) : SecretaryCard(parent) {
  setObjectName(QStringLiteral("SecretaryOwnerOnlyCard"));
  const AppColorScheme& scheme = kitScheme();
  // Transparent, not nullopt, because nullopt would bring back the default outline.
  setBorderColor(QColor(Qt::transparent));
  setBackgroundColor(QuorviSurfaces::field(scheme));
  const AppLocalizations& l10n = AppLocalizations::of(parent);
  auto* row = new QHBoxLayout();
  row->setSpacing(10);
  row->addWidget(new QuorviIcon(QuorviGlyph::shield, 28, std::nullopt, {}, this), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  texts->addWidget(kitText(l10n.pick(u"تبقى لك وحدك", u"Always yours alone"), this, &AppTextTheme::titleSmall, 15,
                           QFont::Bold, &AppColorScheme::onSurface));
  texts->addWidget(kitText(l10n.pick(u"لا يستطيع أي مساعد الوصول إليها مهما كانت صلاحياته.",
                                     u"No assistant can reach these, whatever their permissions."),
                           this, &AppTextTheme::bodySmall, 12.5, QFont::Normal, &AppColorScheme::onSurfaceVariant, 0));
  row->addLayout(texts, 1);
  column()->addLayout(row);
  // English comes before Arabic here, while pick takes Arabic first, so the fields are swapped in
  // the call below. Keep that in mind when adding an area.
  struct Area {
    QuorviGlyph glyph;
    const char16_t* en;
    const char16_t* ar;
  };
  const Area areas[] = {
      {QuorviGlyph::cloud, u"Backup and restore", u"النسخ الاحتياطي والاستعادة"},
      {QuorviGlyph::parents, u"Team and permissions", u"إدارة الفريق والصلاحيات"},
      {QuorviGlyph::warning, u"Deleting all data or the account", u"حذف كل البيانات والحساب"},
      {QuorviGlyph::lock, u"Security settings", u"إعدادات الأمان"},
  };
  QList<QWidget*> chips;
  for (const Area& area : areas) {
    // Each chip is a small card with tighter padding, created under this widget and then handed to
    // the wrap, which becomes its parent.
    auto* chip = new SecretaryCard(this, QMargins(10, 4, 10, 4));
    chip->setBorderColor(scheme.outlineVariant);
    chip->setBackgroundColor(scheme.isDark() ? scheme.surfaceContainer : scheme.surfaceContainerLowest);
    auto* line = new QHBoxLayout();
    line->setSpacing(6);
    line->addWidget(new QuorviIcon(area.glyph, 16, std::nullopt, {}, chip));
    line->addWidget(kitText(l10n.pick(area.ar, area.en), chip, &AppTextTheme::labelMedium, 12, QFont::DemiBold,
                            &AppColorScheme::onSurface));
    auto* lock = new AppIconButton(secretaryicons::lock, 14, {}, {}, chip);
    lock->setFixedSize(18, 18);
    lock->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(lock);
    chip->column()->addLayout(line);
    chips << chip;
  }
  column()->addWidget(kitPillWrap(this, chips));
}

// Snack and confirmation -----------------------------------------------------------

void showSecretarySnack(QWidget* context, const QString& message) {
  if (!context) return;
  // Clears the message on display first, so the new one takes its place right away.
  AppSnackBarHost::of(context).hideCurrent();
  AppSnackBar::showInfo(context, message);
}

// Supplies the wording of the way out, so callers pass only the confirm label. The answer comes
// through the future, so the action belongs in its continuation and not after the call.
QFuture<bool> confirmSecretaryAction(QWidget* context, const QString& title, const QString& message,
                                     const QString& confirmLabel) {
  const AppLocalizations& l10n = AppLocalizations::of(context);
  return ConfirmationDialog::show(context, title, message, l10n.pick(u"تراجع", u"Keep"), confirmLabel, true);
}

// Sets the alignment only; the text's own direction is left to the caller, as kitLeftToRightDetail
// shows.
void alignLeftToRightDetail(StyledText* text, Qt::LayoutDirection screen) {
  text->setHorizontalAlignment(startSide(screen));
}

const std::array<SecretaryPresetTile, 4>& secretaryPresetTiles() {
  // Built once on first use and kept until the program ends, so callers may hold the reference.
  // The size is part of the type: a new preset needs it raised here and in the return type, and a
  // missing entry would leave a zeroed tile at the end.
  static const std::array<SecretaryPresetTile, 4> tiles{{
      {SecretaryRolePreset::reception, QuorviGlyph::addStudent, u"Registers students, takes attendance",
       u"يسجّل الطلاب ويأخذ الحضور"},
      {SecretaryRolePreset::classAssistant, QuorviGlyph::todaySessions, u"Lessons, attendance and exams",
       u"الحصص والحضور والامتحانات"},
      {SecretaryRolePreset::cashier, QuorviGlyph::receipt, u"Records payments, follows up dues",
       u"يسجّل الدفعات ويتابع المتأخرات"},
      {SecretaryRolePreset::fullAccess, QuorviGlyph::crown, u"Everything an assistant can have",
       u"كل ما يمكن منحه لمساعد"},
  }};
  return tiles;
}

}  // namespace quorvi
