/*
 * Shows the student's card with a front/back switch and shares the visible side as a PNG. Loading
 * goes through a callback that may answer later: until then a placeholder with a spinner stands in
 * the card area, and an accepted answer is stored in loaded_ and drawn. Every change of student,
 * label, side or width that affects the picture goes through rebuildCardArea, which replaces the
 * contents of the area. Sharing renders boundary_, the widget around the drawn card, so it works
 * only while a card is shown.
 */
#include "features/student_detail/presentation/widgets/profile/student_detail_barcode_card.h"

#include "core/platform/app_directories.h"
#include "core/platform/share_service.h"
#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/log.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/student_detail/presentation/widgets/profile/student_detail_field_box.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_header.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_surface.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_text.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>

namespace quorvi {

namespace {

constexpr int kBarcodeShareButtonSize = 36;

// The header's share action: a tonal square with the share icon in primary.
class BarcodeShareButton final : public QAbstractButton {
public:
  explicit BarcodeShareButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(kBarcodeShareButtonSize, kBarcodeShareButtonSize);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(s.primary, isDown() ? 0.22 : (underMouse() ? 0.16 : 0.12)));
    p.drawRoundedRect(QRectF(rect()), 10, 10);
    // The icon takes 55 % of the button and is centred: 36 px gives a side of 19.8 and a margin of
    // 8.1.
    const qreal side = width() * 0.55;
    HugeIconPainter::paint(p, QRectF((width() - side) / 2, (height() - side) / 2, side, side), HugeIcons::share01,
                           s.primary);
  }
};

// One half of the front/back switch: raised on the card surface with a bold
// primary label when selected, transparent with a muted label otherwise.
class BarcodeSideSegment final : public QAbstractButton {
public:
  BarcodeSideSegment(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(36);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The shadow is drawn first and sits 1 px lower than the surface, so only its bottom edge
    // shows beneath the raised segment.
    if (isChecked()) {
      p.setPen(Qt::NoPen);
      p.setBrush(AppColorScheme::withOpacity(s.shadow, 0.08));
      p.drawRoundedRect(QRectF(rect()).adjusted(1, 2, -1, 0), 9, 9);
      p.setBrush(QuorviSurfaces::card(s));
      p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 9, 9);
    }
    QFont f = StudentDetailText::value().font();
    f.setWeight(isChecked() ? QFont::Bold : QFont::Medium);
    p.setFont(f);
    p.setPen(isChecked() ? s.primary : s.onSurfaceVariant);
    p.drawText(rect(), Qt::AlignCenter, text());
  }
};

// A named failure of one share step; only logged, never shown.
struct BarcodeShareError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

StudentDetailBarcodeCard::StudentDetailBarcodeCard(Student student, QString groupLabel, Dependencies deps,
                                                   QWidget* parent)
    : QWidget(parent), student_(std::move(student)), groupLabel_(std::move(groupLabel)), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("StudentDetailBarcodeCard"));
  const AppLocalizations& l10n = AppLocalizations::current();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  auto* action = new QWidget;
  auto* actionRow = new QHBoxLayout(action);
  actionRow->setContentsMargins(0, 0, 0, 0);
  shareButton_ = new BarcodeShareButton(action);
  shareButton_->setObjectName(QStringLiteral("barcodeShareButton"));
  shareButton_->setToolTip(l10n.pick(u"مشاركة صورة البطاقة", u"Share Card Image"));
  shareButton_->setAccessibleName(shareButton_->toolTip());
  connect(shareButton_, &QAbstractButton::clicked, this, [this] { shareCardImage(); });
  actionRow->addWidget(shareButton_);
  auto* spinner = new CircularSpinner(20, 2.5, action);
  spinner->setObjectName(QStringLiteral("barcodeShareSpinner"));
  spinner->hide();
  shareSpinner_ = spinner;
  actionRow->addWidget(spinner);
  column->addWidget(new StudentDetailSectionHeader(
      QuorviGlyph::qr, l10n.pick(u"بطاقة الطالب", u"Student Card"),
      l10n.pick(u"مرر الكارت على القارئ أو امسحه", u"Swipe the card on the reader or scan it"), action, content));

  auto* sideSwitch = new StudentDetailFieldBox(12, content);
  sideSwitch->setObjectName(QStringLiteral("barcodeSideSwitch"));
  auto* segments = new QHBoxLayout(sideSwitch);
  segments->setContentsMargins(4, 4, 4, 4);
  segments->setSpacing(4);
  front_ = new BarcodeSideSegment(l10n.pick(u"الوجه", u"Front"), sideSwitch);
  front_->setObjectName(QStringLiteral("barcodeFrontSegment"));
  back_ = new BarcodeSideSegment(l10n.pick(u"الظهر", u"Back"), sideSwitch);
  back_->setObjectName(QStringLiteral("barcodeBackSegment"));
  connect(front_, &QAbstractButton::clicked, this, [this] { showBack(false); });
  connect(back_, &QAbstractButton::clicked, this, [this] { showBack(true); });
  segments->addWidget(front_, 1);
  segments->addWidget(back_, 1);
  column->addWidget(sideSwitch);

  cardArea_ = new QWidget(content);
  cardArea_->setObjectName(QStringLiteral("barcodeCardArea"));
  cardRow_ = new QHBoxLayout(cardArea_);
  cardRow_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(cardArea_);

  outer->addWidget(new StudentDetailSectionSurface(content, StudentDetailSectionSurface::kDefaultPadding, this));
  // Both calls come last because they use the segments and the card row made above, and loadCard
  // may get its answer before it returns.
  updateSegments();
  loadCard();
}

// The new values are stored before anything is redrawn, since loading and drawing both read them.
// A changed student needs a fresh load, which rebuilds the area with the new label too; a changed
// label alone reuses the loaded card.
void StudentDetailBarcodeCard::setStudent(const Student& student, const QString& groupLabel) {
  const bool studentChanged = !(student == student_);
  const bool labelChanged = groupLabel != groupLabel_;
  student_ = student;
  groupLabel_ = groupLabel;
  if (studentChanged) loadCard();
  else if (labelChanged) rebuildCardArea();
}

// Drops the current card at once, so the previous student's card is not shown while the new one
// loads. Without a load callback the placeholder stays.
void StudentDetailBarcodeCard::loadCard() {
  ++loads_;
  loaded_.reset();
  // This card holds the only strong reference to the token, and requests hold weak ones. Replacing
  // it expires the tokens of earlier requests: if student A's answer arrives after B was set, A's
  // token is already gone and the answer is ignored.
  loadToken_ = std::make_shared<int>(loads_);
  rebuildCardArea();
  if (!deps_.loadCardContext) return;
  QPointer<StudentDetailBarcodeCard> self(this);
  std::weak_ptr<int> token = loadToken_;
  deps_.loadCardContext(student_, [self, token](std::optional<LoadedCard> card) {
    // A failed load keeps the placeholder; a late answer for an earlier student is dropped.
    if (!self || token.expired() || !card || !card->drawSide) return;
    self->loaded_ = std::move(card);
    self->rebuildCardArea();
  });
}

int StudentDetailBarcodeCard::displayWidth() const {
  return loaded_ && loaded_->portrait ? kPortraitWidth : kLandscapeWidth;
}

QSize StudentDetailBarcodeCard::placeholderSize() const {
  const int width = displayWidth();
  const bool portrait = loaded_ && loaded_->portrait;
  // kCardRatio is the long side over the short side, so a portrait card multiplies its width by it
  // and a landscape card divides. Before a card is loaded the landscape shape is used.
  return {width, int(std::lround(portrait ? width * kCardRatio : width / kCardRatio))};
}

// Empties the row, then adds either the placeholder or the card, so at most one of placeholder_
// and boundary_ is set afterwards.
void StudentDetailBarcodeCard::rebuildCardArea() {
  while (QLayoutItem* item = cardRow_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // deleteLater acts only once control is back in the event loop, so the old widget is hidden
      // first to keep it from showing beside the new one. Deleting the layout item below does not
      // delete its widget.
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  placeholder_ = nullptr;
  boundary_ = nullptr;
  if (!loaded_) {
    placeholder_ = new QWidget(cardArea_);
    placeholder_->setObjectName(QStringLiteral("barcodeCardPlaceholder"));
    placeholder_->setFixedSize(placeholderSize());
    auto* centre = new QVBoxLayout(placeholder_);
    centre->addWidget(new CircularSpinner(28, 3, placeholder_), 0, Qt::AlignCenter);
    cardRow_->addWidget(placeholder_, 0, Qt::AlignHCenter);
    return;
  }
  // Scaled down to the room there is, never enlarged.
  const int room = cardArea_->width() > 0 ? cardArea_->width() : displayWidth();
  drawnWidth_ = std::min(displayWidth(), room);
  boundary_ = new QWidget(cardArea_);
  boundary_->setObjectName(QStringLiteral("student-card-boundary"));
  auto* inner = new QVBoxLayout(boundary_);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(loaded_->drawSide(student_, groupLabel_, showBack_, drawnWidth_, boundary_));
  cardRow_->addWidget(boundary_, 0, Qt::AlignHCenter);
}

void StudentDetailBarcodeCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Rebuilds only when the width to draw at really changes. Once the area is wider than
  // displayWidth, further growth leaves the minimum, and so the card, as it is.
  if (loaded_ && std::min(displayWidth(), cardArea_->width()) != drawnWidth_ && cardArea_->width() > 0) {
    rebuildCardArea();
  }
}

// While the card is still loading only the choice is stored, and the rebuild after loading uses
// it.
void StudentDetailBarcodeCard::showBack(bool back) {
  if (showBack_ != back) {
    showBack_ = back;
    if (loaded_) rebuildCardArea();
  }
  // Needed even when the side stays the same: a click on a checkable button toggles it, so
  // clicking the selected segment would otherwise leave both unchecked.
  updateSegments();
}

void StudentDetailBarcodeCard::updateSegments() {
  front_->setChecked(!showBack_);
  back_->setChecked(showBack_);
  front_->update();
  back_->update();
}

// Button and spinner share the header slot, so exactly one of them is meant to be visible.
void StudentDetailBarcodeCard::setSharing(bool sharing) {
  sharing_ = sharing;
  shareButton_->setVisible(!sharing);
  shareSpinner_->setVisible(sharing);
}

// Keeps ASCII letters, digits, underscores and whitespace, then turns spaces into underscores:
// "Sara Ali-2" gives "student_card_Sara_Ali2.png". Slashes and dots are dropped, so the name
// cannot add a folder or another extension.
QString StudentDetailBarcodeCard::cardFileName(const QString& studentName) {
  QString kept;
  for (const QChar c : studentName) {
    const char16_t u = c.unicode();
    const bool ascii = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
    if (ascii || c.isSpace()) kept += c;
  }
  kept.replace(u' ', u'_');
  return QStringLiteral("student_card_") + kept + QStringLiteral(".png");
}

// Runs as one sequence: render, encode, write, share. A failing step throws, which leads to one
// place that logs the cause and shows a general message. The sharing_ check ignores a second
// request while one is running.
void StudentDetailBarcodeCard::shareCardImage() {
  if (sharing_) return;
  QPointer<StudentDetailBarcodeCard> self(this);
  const AppLocalizations& l10n = AppLocalizations::current();
  setSharing(true);
  AppSnackBar::showInfo(this, l10n.pick(u"جاري تجهيز صورة البطاقة...", u"Preparing card image..."));
  try {
    // No boundary exists until a card is loaded, so sharing during loading ends in the error
    // message.
    if (!boundary_) throw BarcodeShareError("Could not find card boundary");
    const qreal ratio = kCapturePixelRatio;
    // The pixmap has ratio times the pixels in each direction, and the device pixel ratio lets the
    // widget still paint in its own coordinates. At a ratio of 3, a 300 px wide boundary would
    // give a 900 px wide image.
    QPixmap pixmap(boundary_->size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    // Only children are drawn, without the boundary's own background, so spots they leave
    // unpainted stay transparent in the PNG.
    boundary_->render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (pixmap.isNull() || !pixmap.save(&buffer, "PNG") || bytes.isEmpty()) {
      throw BarcodeShareError("Could not convert image to bytes");
    }
    const QString path = QDir(AppDirectories::exportsPath()).filePath(cardFileName(student_.name));
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write does
    // not leave a half-written image under the final name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
      throw BarcodeShareError("Could not write the card image");
    }
    const QString text = l10n.pick(u"بطاقة الطالب: ", u"Student Card: ") + student_.name;
    const auto shared = ShareService::shareFile(this, path, text);
    if (!shared) throw BarcodeShareError(shared.error().toStdString());
  } catch (const std::exception& error) {
    logEvent(u"StudentCard", {{u"event", QStringLiteral("share_failed")}, {u"error", QString::fromUtf8(error.what())}});
    if (self) AppSnackBar::showInfo(self, l10n.pick(u"حدث خطأ أثناء المشاركة", u"An error occurred while sharing"));
  }
  // Reached after success and failure alike, so the share button comes back in both cases. The
  // guarded pointer covers the card being destroyed during the share call.
  if (self) self->setSharing(false);
}

}  // namespace quorvi
