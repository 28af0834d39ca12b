/*
 * Lets the user preview a report as text, image or PDF, send it through WhatsApp, Telegram, the
 * system share or the clipboard, and optionally publish it to a parent portal. The widgets are
 * built once; after that, methods change fields and refresh derives the buttons, the notice and
 * the portal tile from them. A change of type also swaps the previewed widget. Text is shared
 * directly, while files first become bytes in a future and are shared when it finishes. A busy
 * flag blocks a second send meanwhile, and callbacks hold a guarded pointer because the sheet can
 * close before they run.
 */
#include "features/parent_reports/presentation/widgets/report_preview_sheet.h"

#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_properties.h"
#include "core/utils/log.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/parent_reports/presentation/widgets/parent_report_guardian_issue_dialog.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_image.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_square_fit.h"
#include "features/parent_reports/presentation/widgets/report_image_preview.h"
#include "features/students/domain/students_repository.h"
#include "l10n/app_localizations.h"

#include <QBuffer>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPromise>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

namespace quorvi {

namespace {

constexpr double kPreviewSheetHeightFactor = 0.85;
constexpr int kPreviewCaptureDelayMs = 20;
// Captures hold three image pixels per logical pixel in each direction, so a 400 by 400 widget
// becomes a 1200 by 1200 picture.
constexpr qreal kPreviewCaptureRatio = 3.0;
constexpr int kPreviewChannelDisc = 48;
constexpr QRgb kPreviewWhatsAppGreen = 0xFF1C9A66;
constexpr QRgb kPreviewTelegramBlue = 0xFF29A9EB;

constexpr MaterialIcon kPreviewTelegramIcon{0xe163, MaterialIconStyle::filled, true};  // send
constexpr MaterialIcon kPreviewMoreIcon{0xe80d, MaterialIconStyle::filled};            // share
constexpr MaterialIcon kPreviewCopyIcon{0xe14d, MaterialIconStyle::rounded};           // content_copy
constexpr MaterialIcon kPreviewPortalIcon{0xe80b, MaterialIconStyle::rounded};         // public

// An absent value, an empty string and one made only of whitespace all count as blank.
bool previewBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }


// Style and colour come in as functions, so a caller names where to read the current theme instead
// of fixing a font or colour while the sheet is being built.
StyledText* previewSheetText(QWidget* parent, std::function<AppTextStyle()> style, std::function<QColor()> color,
                      int maxLines = 1) {
  auto* text = new StyledText(
      {}, [style] { return style().font(); }, std::move(color), parent);
  text->setMaxLines(maxLines);
  return text;
}

// Digits, spaces and punctuation have no strong direction, so a text such as "95% - 12/20" returns
// false and the caller has to pick a direction by other means.
bool previewTextHasStrongDirection(const QString& text) {
  for (const QChar c : text) {
    const QChar::Direction d = c.direction();
    if (d == QChar::DirL || d == QChar::DirR || d == QChar::DirAL) return true;
  }
  return false;
}

// The rounded panel that holds the message as selectable text.
class ReportTextPanel final : public QWidget {
public:
  // The text is fixed for the life of the panel. The label must exist before restyle runs, because
  // restyle writes the direction, the font and the markup into it.
  ReportTextPanel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setObjectName(QStringLiteral("reportTextPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("reportText"));
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::RichText);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label_->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    column->addWidget(label_);
    restyle();
  }

  [[nodiscard]] const QString& text() const { return text_; }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset keeps the one-pixel outline inside the widget: at width 100 the path
    // runs from 0.5 to 99.5 and the pen covers 0 to 100. Without it half of the line would be
    // clipped.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    p.fillPath(shape, s.surfaceContainerLow);
    p.setPen(QPen(s.outlineVariant, 1));
    p.drawPath(shape);
  }
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    // The text colour is written into the label's markup, so a new palette alone would not change
    // it; the markup has to be built again.
    if (event->type() == QEvent::PaletteChange) restyle();
  }

private:
  void restyle() {
    // The message reads in its own direction: an English message laid out
    // right to left puts its punctuation and bold marks on the wrong side,
    // and a template the teacher wrote in Arabic stays right to left on an
    // English screen. A text with no letters follows the screen.
    const bool rtl = previewTextHasStrongDirection(text_) ? text_.isRightToLeft() : !AppLocalizations::of(this).isEnglish();
    // The label is aligned to its leading edge, so this direction also decides which side the
    // lines start from.
    label_->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    const AppTheme& theme = AppTheme::current();
    const AppTextStyle style = theme.textTheme.bodyMedium.withHeight(1.7).withColor(theme.scheme.onSurface);
    label_->setFont(style.font());
    // Escaping comes before the line breaks are inserted. In the other order the inserted break
    // tags would be escaped too and show up as text.
    QString html = text_.toHtmlEscaped();
    html.replace(u'\n', QStringLiteral("<br>"));
    // All four values go through a single arg call, so a "%1" typed in the message itself stays as
    // it is and is not taken for a placeholder.
    label_->setText(QStringLiteral("<div dir=\"%1\" style=\"%2 color:%3;\">%4</div>")
                        .arg(rtl ? QStringLiteral("rtl") : QStringLiteral("ltr"), style.richTextLineHeight(),
                             style.color.name(), html));
  }

  QString text_;
  QLabel* label_ = nullptr;
};

// Wraps what is captured: the text panel, or the designed image scaled
// down to fit.
class ReportPreviewBoundary final : public QWidget {
public:
  // The zero margins make the boundary exactly as large as the one widget rebuildPreview puts into
  // its layout.
  explicit ReportPreviewBoundary(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reportPreviewBoundary"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
  }
};

}  // namespace

// ---------------------------------------------------------------------------

ReportChannelButton::ReportChannelButton(Kind kind, QWidget* parent) : QAbstractButton(parent), kind_(kind) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setObjectName(kind == Kind::whatsapp   ? QStringLiteral("channelWhatsApp")
                : kind == Kind::telegram ? QStringLiteral("channelTelegram")
                                         : QStringLiteral("channelMore"));
}

QColor ReportChannelButton::accent() const {
  switch (kind_) {
    case Kind::whatsapp: return QColor::fromRgba(kPreviewWhatsAppGreen);
    case Kind::telegram: return QColor::fromRgba(kPreviewTelegramBlue);
    case Kind::more: break;
  }
  return AppTheme::current().scheme.primary;
}

// Availability is carried by the widget's enabled flag, which also stops clicks; painting reads
// the same flag to choose full or faded colours.
void ReportChannelButton::setActive(bool active) {
  setEnabled(active);
  setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

// The height mirrors paintEvent. With a label font 16 high it is 48 + 8 + 16 + 4 = 76: the disc
// ends at 50, the label starts at 56 and ends at 72, and 4 remain below. Change the offsets in
// both places together.
QSize ReportChannelButton::sizeHint() const {
  const QFontMetrics metrics(AppTheme::current().textTheme.labelMedium.font());
  return {std::max(kPreviewChannelDisc + 8, metrics.horizontalAdvance(text()) + 8), kPreviewChannelDisc + 8 + metrics.height() + 4};
}

// The width may shrink to the disc alone so that three buttons can share a narrow row; a label
// that no longer fits is elided when painted.
QSize ReportChannelButton::minimumSizeHint() const { return {kPreviewChannelDisc, sizeHint().height()}; }

void ReportChannelButton::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange) update();
}

void ReportChannelButton::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool active = isEnabled();
  const QColor colour = active ? accent() : AppColorScheme::withOpacity(s.onSurface, 0.38);
  const QRectF disc((width() - kPreviewChannelDisc) / 2.0, 2, kPreviewChannelDisc, kPreviewChannelDisc);
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(colour, active ? 0.14 : 0.08));
  p.drawEllipse(disc);
  const QRectF icon = disc.adjusted(12, 12, -12, -12);
  // The coloured glyph takes no tint from here, so it is used only while the button is active. A
  // disabled WhatsApp button falls through to the plain chat symbol, which can be drawn in the
  // faded colour.
  if (kind_ == Kind::whatsapp && active) {
    QuorviIcon::paintGlyph(p, icon, QuorviGlyph::whatsapp, QuorviTone::green, s.brightness);
  } else {
    const MaterialIcon glyph = kind_ == Kind::whatsapp   ? MaterialIcon{0xe0b7, MaterialIconStyle::filled}  // chat
                               : kind_ == Kind::telegram ? kPreviewTelegramIcon
                                                         : kPreviewMoreIcon;
    MaterialIconPainter::paint(p, icon, glyph, colour, layoutDirection());
  }
  QFont font = AppTheme::current().textTheme.labelMedium.font();
  font.setWeight(QFont::DemiBold);
  p.setFont(font);
  p.setPen(active ? s.onSurface : AppColorScheme::withOpacity(s.onSurface, 0.38));
  const QFontMetrics metrics(font);
  const QRect label(0, int(disc.bottom()) + 6, width(), metrics.height());
  p.drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
             metrics.elidedText(text(), Qt::ElideRight, width()));
}

// ---------------------------------------------------------------------------

ReportPortalPublishTile::ReportPortalPublishTile(std::function<void(bool)> onToggle, QWidget* parent)
    : QWidget(parent), onToggle_(std::move(onToggle)) {
  setObjectName(QStringLiteral("reportPortalTile"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(12);
  icon_ = new QLabel(this);
  icon_->setFixedSize(24, 24);
  icon_->setObjectName(QStringLiteral("portalIcon"));
  paintIcon();
  row->addWidget(icon_);
  title_ = previewSheetText(
      this, [] { return AppTheme::current().textTheme.bodyLarge.withWeight(600); },
      [] { return AppTheme::current().scheme.onSurface; }, 2);
  row->addWidget(title_, 1);
  auto* box = new QCheckBox(this);
  box->setObjectName(QStringLiteral("portalSwitch"));
  box->setProperty(themeprop::kCheckStyle, themeprop::kSwitch);
  // The box has already flipped itself when clicked arrives, so it is first put back to the last
  // position given to setState. Only then is the request passed on, and the sheet answers through
  // setState. Because clicked comes from user action and not from setChecked, that answer cannot
  // start another request.
  connect(box, &QCheckBox::clicked, this, [this](bool checked) {
    // The sheet decides the position; the box shows it.
    const QSignalBlocker block(switch_);
    switch_->setChecked(on_);
    if (onToggle_) onToggle_(checked);
  });
  switch_ = box;
  row->addWidget(switch_, 0, Qt::AlignVCenter);
  auto* ring = new CircularSpinner(20, 2.5, this);
  ring->setObjectName(QStringLiteral("portalBusyRing"));
  ring_ = ring;
  ring_->hide();
  row->addWidget(ring_, 0, Qt::AlignVCenter);
  title_->setText(AppLocalizations::of(this).pick(u"نشر لبوابة ولي الأمر", u"Publish to parent portal"));
}

void ReportPortalPublishTile::paintIcon() {
  // 48 device pixels at a ratio of 2 make a 24 by 24 logical icon, the fixed size of the label;
  // the painter therefore works in a 24 by 24 rectangle.
  QPixmap glyph(48, 48);
  glyph.setDevicePixelRatio(2);
  glyph.fill(Qt::transparent);
  QPainter p(&glyph);
  MaterialIconPainter::paint(p, QRectF(0, 0, 24, 24), kPreviewPortalIcon, AppTheme::current().scheme.primary,
                             Qt::LeftToRight);
  // The painter has to let go of the pixmap before the label takes it.
  p.end();
  icon_->setPixmap(glyph);
}

// The switch and the ring are shown in turn, so the switch cannot be clicked while busy. The
// position is also stored, because the click handler restores it.
void ReportPortalPublishTile::setState(bool on, bool busy) {
  on_ = on;
  busy_ = busy;
  const QSignalBlocker block(switch_);
  switch_->setChecked(on);
  switch_->setVisible(!busy);
  ring_->setVisible(busy);
}

void ReportPortalPublishTile::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  p.fillPath(shape, s.surfaceContainerLow);
}

void ReportPortalPublishTile::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) {
    title_->setText(AppLocalizations::of(this).pick(u"نشر لبوابة ولي الأمر", u"Publish to parent portal"));
  } else if (event->type() == QEvent::PaletteChange && icon_) {
    // The icon is a pixmap with the primary colour painted in, so it has to be drawn again for a
    // new theme.
    paintIcon();
  }
}

// ---------------------------------------------------------------------------

ReportPreviewSheet::Dependencies ReportPreviewSheet::Dependencies::defaults() {
  Dependencies deps;
  ServiceLocator& locator = sl();
  // Without a registered service the pointer is not set here, and the send methods check it before
  // use.
  if (locator.isRegistered<ReportShareService>()) deps.share = &locator.get<ReportShareService>();
  // The repository is looked up on each call and not once here, so a later registration is
  // noticed. When none is registered the caller gets a failure value, which findStudent treats as
  // no student.
  deps.loadStudents = []() -> Result<std::vector<Student>> {
    if (!sl().isRegistered<StudentsRepository>()) return std::unexpected(DatabaseFailure(QStringLiteral("no account")));
    return sl().get<StudentsRepository>().getAllStudents();
  };
  deps.push = [](const QString& location, std::any extra, std::function<void(const std::any&)> onResult) {
    if (AppRouter* router = appRouter()) {
      router->push(location, std::move(extra), std::move(onResult));
    } else if (onResult) {
      // With no router nothing can open, yet the callback still runs with an empty result so that
      // whoever waits for the page is not left hanging.
      onResult(std::any());
    }
  };
  return deps;
}

ReportPreviewSheet::ReportPreviewSheet(Inputs inputs, Dependencies deps, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("ReportPreviewSheet"));
  // The phone and the portal position are copied out of the inputs because both change while the
  // sheet is open: ensureParentPhone stores a newly saved number, and togglePortal moves the
  // switch.
  parentPhone_ = inputs_.parentPhone;
  portalOn_ = inputs_.publishToPortalByDefault;
  // The widgets must be built first, since retranslate writes to the heading, labels and chips
  // without checking them, and rebuildPreview needs the slot layout.
  build();
  retranslate();
  rebuildPreview();
  refresh();
}

// The image widget is created without a parent, so Qt's deletion of child widgets does not reach
// it and the sheet has to delete it itself.
ReportPreviewSheet::~ReportPreviewSheet() { delete image_; }

// The returned future finishes when the bottom sheet closes. The callback for the opened sheet
// runs before this function returns, and the shared promise stays alive through the connected
// handlers.
QFuture<void> ReportPreviewSheet::show(QWidget* context, Inputs inputs, Dependencies deps,
                                       const std::function<void(ReportPreviewSheet*)>& opened) {
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> closed = promise->future();
  // Both the finished signal and the destruction of the holder lead here. Whichever comes first
  // finishes the promise and the other returns early; listening to destruction as well covers a
  // holder that is deleted without reporting a result.
  auto finishOnce = [promise] {
    if (promise->future().isFinished()) return;
    promise->finish();
  };
  AppBottomSheet::Options options;
  options.showDragHandle = true;
  options.maxHeightFactor = kPreviewSheetHeightFactor;
  options.fillHeight = true;
  options.maxWidth = 720;
  auto* sheet = new ReportPreviewSheet(std::move(inputs), std::move(deps));
  AppBottomSheet* holder = AppBottomSheet::show(context, sheet, options);
  QObject::connect(holder, &AppBottomSheet::finished, holder, [finishOnce](const QVariant&) { finishOnce(); });
  QObject::connect(holder, &QObject::destroyed, [finishOnce] { finishOnce(); });
  if (opened) opened(sheet);
  return closed;
}

void ReportPreviewSheet::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("reportPreviewBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(20, 4, 20, 20);
  column->setSpacing(10);
  scroll_ = transparentScrollArea(body, this);
  outer->addWidget(scroll_);

  heading_ = previewSheetText(
      body, [] { return AppTheme::current().textTheme.titleLarge.withWeight(700); },
      [] { return AppTheme::current().scheme.onSurface; });
  heading_->setObjectName(QStringLiteral("reportPreviewHeading"));
  heading_->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(heading_);
  title_ = previewSheetText(
      body, [] { return AppTheme::current().textTheme.bodyMedium; },
      [] { return AppTheme::current().scheme.onSurfaceVariant; });
  title_->setObjectName(QStringLiteral("reportPreviewTitle"));
  title_->setHorizontalAlignment(Qt::AlignHCenter);
  title_->setText(inputs_.title);
  column->addWidget(title_);
  column->addSpacing(6);

  // This empty layout keeps the preview's place between the title and the type chips, so
  // rebuildPreview can replace the widget without touching the rest of the column.
  previewSlot_ = new QVBoxLayout;
  previewSlot_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(previewSlot_);
  column->addSpacing(8);

  const auto sectionLabel = [body] {
    return previewSheetText(
        body, [] { return AppTheme::current().textTheme.titleSmall.withWeight(700); },
        [] { return AppTheme::current().scheme.onSurface; });
  };
  typeLabel_ = sectionLabel();
  column->addWidget(typeLabel_);
  auto* chips = new QHBoxLayout;
  chips->setSpacing(8);
  std::vector<ReportType> types = {ReportType::text, ReportType::image};
  // The PDF chip exists only when there is something to build the bytes; setReportType refuses the
  // type under the same condition.
  if (inputs_.pdfBytesBuilder) types.push_back(ReportType::pdf);
  QPointer<ReportPreviewSheet> self(this);
  for (const ReportType type : types) {
    auto* chip = new FilterChoiceChip({.label = {}, .selected = type == reportType_, .onTap = [self, type] {
                                         if (self) self->setReportType(type);
                                       }},
                                      body);
    // The type travels with the chip as a property. retranslate reads it back to choose the label
    // and setReportType to choose the selected chip, so neither depends on the order of the chips.
    chip->setProperty("reportType", static_cast<int>(type));
    chips->addWidget(chip);
    chips_ << chip;
  }
  chips->addStretch(1);
  column->addLayout(chips);
  column->addSpacing(6);

  sendVia_ = sectionLabel();
  column->addWidget(sendVia_);
  missing_ = previewSheetText(
      body, [] { return AppTheme::current().textTheme.bodySmall.withWeight(600); },
      [] { return AppTheme::current().scheme.error; }, 2);
  missing_->setObjectName(QStringLiteral("reportMissingTarget"));
  column->addWidget(missing_);

  auto* channels = new QHBoxLayout;
  channels->setSpacing(8);
  whatsapp_ = new ReportChannelButton(ReportChannelButton::Kind::whatsapp, body);
  telegram_ = new ReportChannelButton(ReportChannelButton::Kind::telegram, body);
  more_ = new ReportChannelButton(ReportChannelButton::Kind::more, body);
  connect(whatsapp_, &QAbstractButton::clicked, this, [self] {
    if (self) self->tapWhatsApp();
  });
  connect(telegram_, &QAbstractButton::clicked, this, [self] {
    if (self) self->tapChannel(ReportShareChannel::telegram);
  });
  connect(more_, &QAbstractButton::clicked, this, [self] {
    if (self) self->tapChannel(ReportShareChannel::systemShare);
  });
  channels->addWidget(whatsapp_, 1);
  channels->addWidget(telegram_, 1);
  channels->addWidget(more_, 1);
  column->addLayout(channels);

  // Without a publish callback no tile is made, which is why refresh tests the pointer before
  // setting its state.
  if (inputs_.onPublishToPortal) {
    portal_ = new ReportPortalPublishTile(
        [self](bool on) {
          if (self) self->togglePortal(on);
        },
        body);
    column->addWidget(portal_);
  }

  copy_ = new AppButton({}, AppButtonVariant::outlined, AppButtonSize::md, body);
  copy_->setObjectName(QStringLiteral("reportCopyButton"));
  copy_->setFullWidth(true);
  copy_->setButtonIcon(kPreviewCopyIcon);
  column->addWidget(copy_);
  column->addStretch(1);
}

// Sets the texts that depend on language alone, then ends in refresh because the WhatsApp label
// and the missing-target notice depend on both language and state. The report title comes from the
// inputs and is left as given.
void ReportPreviewSheet::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  heading_->setText(l10n.pick(u"معاينة المتابعة", u"Follow-up preview"));
  typeLabel_->setText(l10n.pick(u"نوع التقرير", u"Report type"));
  sendVia_->setText(l10n.pick(u"إرسال عبر", u"Send via"));
  for (FilterChoiceChip* chip : chips_) {
    switch (static_cast<ReportType>(chip->property("reportType").toInt())) {
      case ReportType::text: chip->setLabel(l10n.pick(u"نص", u"Text")); break;
      case ReportType::image: chip->setLabel(l10n.pick(u"صورة", u"Image")); break;
      case ReportType::pdf: chip->setLabel(QStringLiteral("PDF")); break;
    }
  }
  telegram_->setText(l10n.pick(u"تيليجرام", u"Telegram"));
  more_->setText(l10n.pick(u"المزيد", u"More"));
  copy_->setLabel(l10n.pick(u"نسخ التقرير", u"Copy report"));
  refresh();
}

void ReportPreviewSheet::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
}

void ReportPreviewSheet::setReportType(ReportType type) {
  if (type == ReportType::pdf && !inputs_.pdfBytesBuilder) return;
  if (reportType_ == type) return;
  // The new type is stored before the rebuild and the refresh, as both read the field and not the
  // argument.
  reportType_ = type;
  for (FilterChoiceChip* chip : chips_) chip->setSelected(chip->property("reportType").toInt() == int(type));
  rebuildPreview();
  refresh();
}

void ReportPreviewSheet::rebuildPreview() {
  const bool wantImage = reportType_ == ReportType::image && inputs_.imageData.has_value();
  // Text and PDF share the text panel, so switching between them keeps the current widget. The
  // image type also shows that panel when there is no image data: wantImage is then false, image_
  // is null, and nothing is rebuilt.
  if (boundary_ && (image_ != nullptr) == wantImage) return;
  if (boundary_) {
    previewSlot_->removeWidget(boundary_);
    boundary_->hide();
    boundary_->deleteLater();
  }
  // The old boundary is only scheduled for deletion, while the image goes at once. The old
  // preview's guarded pointer turns null, so a late paint of it draws nothing.
  delete image_;
  image_ = nullptr;
  textPanel_ = nullptr;
  auto* boundary = new ReportPreviewBoundary(this);
  if (wantImage) image_ = createReportImageView(*inputs_.imageData);
  // Testing the widget and not wantImage sends an image that could not be built to the text panel
  // too.
  if (image_) {
    boundary->layout()->addWidget(new ReportImagePreview(image_, boundary));
  } else {
    textPanel_ = new ReportTextPanel(inputs_.reportText, boundary);
    boundary->layout()->addWidget(textPanel_);
  }
  boundary_ = boundary;
  previewSlot_->addWidget(boundary_);
}

// A group report has no single guardian, so this is false for it even when a number was passed in.
bool ReportPreviewSheet::phoneUsable() const {
  return !inputs_.isGroupReport && ReportShareService::isUsablePhone(parentPhone_);
}

bool ReportPreviewSheet::groupLinkPresent() const { return inputs_.isGroupReport && !previewBlank(inputs_.whatsappGroupLink); }

// Only text needs a stored target. Files can go through the general share call, so the notice
// stays hidden for image and PDF.
bool ReportPreviewSheet::targetMissing() const {
  if (reportType_ != ReportType::text) return false;
  return inputs_.isGroupReport ? !groupLinkPresent() : !phoneUsable();
}

// A student without a usable number but with an id keeps the button enabled, although
// targetMissing still shows the notice: the tap then leads to ensureParentPhone, where the number
// can be added. With neither number nor id, text cannot be sent this way and the button is off.
bool ReportPreviewSheet::whatsappDisabled() const {
  if (busy_) return true;
  if (reportType_ != ReportType::text) return false;
  if (inputs_.isGroupReport) return !groupLinkPresent();
  return !phoneUsable() && !inputs_.studentId;
}

ReportChannelButton* ReportPreviewSheet::telegramButton() const {
  // isHidden tells whether the button itself was hidden. isVisible would also be false while the
  // sheet has not been shown yet.
  return telegram_ && !telegram_->isHidden() ? telegram_ : nullptr;
}

// Can be called at any time and as often as needed, since it derives everything from the current
// fields and changes none of them. Code that alters the busy flags, the phone, the portal position
// or the report type has to call it afterwards.
void ReportPreviewSheet::refresh() {
  if (!whatsapp_) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const bool groupText = inputs_.isGroupReport && reportType_ == ReportType::text;
  whatsapp_->setText(groupText ? l10n.pick(u"فتح جروب واتساب", u"Open WhatsApp group")
                               : l10n.pick(u"واتساب", u"WhatsApp"));
  whatsapp_->setActive(!whatsappDisabled());
  // Text for a group goes through the WhatsApp group link, so Telegram is hidden in that one case
  // and comes back for image and PDF.
  telegram_->setVisible(!groupText);
  telegram_->setActive(!busy_);
  more_->setActive(!busy_);
  QPointer<ReportPreviewSheet> self(this);
  // While busy the button gets an empty function, so a press has nothing to run.
  copy_->setOnPressed(busy_ ? std::function<void()>() : [self] {
    if (self) self->tapChannel(ReportShareChannel::copy);
  });
  const bool missing = targetMissing();
  missing_->setVisible(missing);
  if (missing) {
    missing_->setText(inputs_.isGroupReport
                          ? l10n.pick(u"لا يوجد رابط جروب واتساب مسجل لهذه المجموعة",
                                      u"No WhatsApp group link set for this group")
                          : l10n.pick(u"لا يوجد رقم ولي أمر مسجل", u"No guardian phone number on file"));
  }
  if (portal_) portal_->setState(portalOn_, portalBusy_);
}

// A cleaned title "week3" gives "week3_report.png" for an image and "week3_report.pdf" for any
// other type. A title that cleans to the fallback name gives "parent_report" with the extension
// instead.
QString ReportPreviewSheet::reportFileName(const QString& title, ReportType type) {
  const QString extension = type == ReportType::image ? QStringLiteral(".png") : QStringLiteral(".pdf");
  const QString base = ParentReportFileName::sanitize(title);
  // A title that cleans to nothing gets the sanitiser's own fallback name.
  static const QString kFallback = ParentReportFileName::sanitize(QString());
  if (base == kFallback) return QStringLiteral("parent_report") + extension;
  return base + QStringLiteral("_report") + extension;
}

// The caller's name builder is asked for files other than images. If it returns no name, the name
// made from the title is used, as it is for images.
QString ReportPreviewSheet::fileNameFor(ReportType type) const {
  if (type != ReportType::image && inputs_.pdfFileNameBuilder) {
    if (std::optional<QString> name = inputs_.pdfFileNameBuilder()) return *name;
  }
  return reportFileName(inputs_.title, type);
}

// Returns a null image when there is no source or its size is empty; capturePreviewPng turns that
// into an error. Text is drawn from a fresh panel, so the capture leaves the one on screen
// untouched.
QImage ReportPreviewSheet::renderPreview() const {
  if (!image_ && textPanel_) {
    // A picture of the text is shared like a designed image: the panel laid
    // out in the same square (a longer text drawn smaller, never cut), not
    // at whatever width the sheet happens to have.
    const int side = ParentReportImage::kSide;
    // The square lives on the stack and owns the new panel, so both are gone when this branch
    // returns.
    ParentReportSquareFit square(side, new ReportTextPanel(inputs_.reportText, nullptr));
    // The square has no parent to inherit from, so the sheet's font and locale are handed over
    // before anything is measured or drawn.
    square.setFont(font());
    square.setLocale(locale());
    square.resize(side, side);
    QImage out(QSize(side, side) * kPreviewCaptureRatio, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter keeps working in logical units: the drawing covers side by
    // side units and fills all the pixels. Without it the content would take up only one ninth of
    // the picture.
    out.setDevicePixelRatio(kPreviewCaptureRatio);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    square.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    return out;
  }
  QWidget* source = image_ ? image_ : boundary_;
  if (!source) return {};
  // Applies a pending layout first, so that the size read next and the child positions are
  // current.
  if (source->layout()) source->layout()->activate();
  const QSize size = source->size().isEmpty() ? source->sizeHint() : source->size();
  if (size.isEmpty()) return {};
  QImage out(size * kPreviewCaptureRatio, QImage::Format_ARGB32_Premultiplied);
  out.setDevicePixelRatio(kPreviewCaptureRatio);
  out.fill(Qt::transparent);
  QPainter painter(&out);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  source->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
  painter.end();
  return out;
}

QFuture<QByteArray> ReportPreviewSheet::capturePreviewPng() {
  auto promise = std::make_shared<QPromise<QByteArray>>();
  promise->start();
  QFuture<QByteArray> png = promise->future();
  QPointer<ReportPreviewSheet> self(this);
  // The delay lets the event loop run before the widget is drawn, and the capture is therefore
  // always asynchronous. If the sheet is gone by then, the null image takes the same error path as
  // an empty preview.
  QTimer::singleShot(kPreviewCaptureDelayMs, [self, promise] {
    try {
      const QImage image = self ? self->renderPreview() : QImage();
      if (image.isNull()) throw std::runtime_error("preview_not_ready");
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      if (!image.save(&buffer, "PNG") || bytes.isEmpty()) throw std::runtime_error("image_encode_failed");
      promise->addResult(bytes);
    } catch (...) {
      promise->setException(std::current_exception());
    }
    promise->finish();
  });
  return png;
}

// Group text opens the group and a group file goes to the general share. For one student the phone
// is settled first, then text or file follows. A file with neither phone nor student id falls to
// the general share at the end.
void ReportPreviewSheet::tapWhatsApp() {
  if (whatsappDisabled()) return;
  if (inputs_.isGroupReport) {
    if (reportType_ == ReportType::text) return openGroup();
    return shareFile(false);
  }
  const bool text = reportType_ == ReportType::text;
  if (text || phoneUsable() || inputs_.studentId) {
    QPointer<ReportPreviewSheet> self(this);
    ensureParentPhone([self, text](std::optional<QString> phone) {
      // No number means that the lookup or the form ended without one, and the tap then ends
      // without sending.
      if (!self || !phone) return;
      if (text) return self->sendText(ReportShareChannel::whatsapp);
      self->shareFile(true);
    });
    return;
  }
  shareFile(false);
}

void ReportPreviewSheet::tapChannel(ReportShareChannel channel) {
  // For image and PDF the tapped channel plays no part: the file goes through the general share
  // call. The channel matters only for text.
  if (reportType_ != ReportType::text) return shareFile(false);
  sendText(channel);
}

void ReportPreviewSheet::sendText(ReportShareChannel channel) {
  if (busy_) return;
  busy_ = true;
  refresh();
  QPointer<ReportPreviewSheet> self(this);
  // An override may return no result, in which case no message is shown. A missing share service,
  // by contrast, counts as a failure and is reported.
  std::optional<ReportShareResult> result;
  if (inputs_.textShareOverride) {
    result = inputs_.textShareOverride(channel, parentPhone_);
  } else if (deps_.share) {
    result = deps_.share->share(channel, inputs_.reportText, parentPhone_);
  } else {
    result = ReportShareResult::failed(QStringLiteral("share_unavailable"));
  }
  // The share call may run outside code, so the sheet is checked again before any member is used.
  if (!self) return;
  // Cleared once the taps queued during the send were handled, so a
  // double tap sends once.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->busy_ = false;
    self->refresh();
  });
  if (result) showResult(*result, channel);
}

// The report is copied before the link is opened, so it is ready to paste when the group appears.
// If the copy fails the link is not opened, and if there is no copy result at all the method ends
// without a message.
void ReportPreviewSheet::openGroup() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  QPointer<ReportPreviewSheet> self(this);
  std::optional<ReportShareResult> copied;
  if (inputs_.textShareOverride) {
    copied = inputs_.textShareOverride(ReportShareChannel::copy, parentPhone_);
  } else if (deps_.share) {
    copied = deps_.share->share(ReportShareChannel::copy, inputs_.reportText);
  }
  if (!self || !copied) return;
  const QString failedText = l10n.pick(u"تعذر تنفيذ الإجراء. حاول مرة أخرى.", u"Could not complete the action. Try again.");
  if (!copied->success) return AppSnackBar::showError(this, failedText);
  AppSnackBar::showInfo(this, l10n.pick(u"تم نسخ التقرير. الصقه داخل جروب واتساب.",
                                        u"Report copied. Paste it in the WhatsApp group."));
  // The link is read without a check here. That holds because tapWhatsApp returns early for a
  // group text whose link is absent or blank; a new caller would have to make the same check
  // first.
  const ReportShareResult opened = deps_.share ? deps_.share->openExternalLink(inputs_.whatsappGroupLink->trimmed())
                                               : ReportShareResult::failed();
  if (!opened.success && self) AppSnackBar::showError(this, failedText);
}

void ReportPreviewSheet::shareFile(bool toWhatsApp) {
  if (busy_) return;
  busy_ = true;
  refresh();
  // Kept as a copy because the chips still work while the bytes are being prepared. The file name,
  // the MIME type and the reported delivery channel then all follow the type that was tapped for.
  const ReportType type = reportType_;
  QFuture<QByteArray> bytes;
  try {
    if (type == ReportType::image) {
      bytes = capturePreviewPng();
    } else if (inputs_.pdfBytesBuilder) {
      bytes = inputs_.pdfBytesBuilder();
    } else {
      throw std::runtime_error("pdf_not_available");
    }
  } catch (...) {
    // A builder that throws at once becomes a failed future, so every outcome reaches the handler
    // below, the only place here that clears the busy flag.
    bytes = failedFuture<QByteArray>(std::current_exception());
  }
  QPointer<ReportPreviewSheet> self(this);
  whenFinished(bytes, [self, type, toWhatsApp](QFuture<QByteArray> done) {
    // The teacher closed the sheet meanwhile: nothing is shared.
    if (!self) return;
    ReportShareResult result;
    if (std::exception_ptr error = futureError(done)) {
      result = ReportShareResult::failed(errorText(error));
    } else {
      // Covers the name builder, the missing service and the share call as well as reading the
      // bytes; whatever is thrown becomes a failed result.
      try {
        const QByteArray data = done.result();
        const QString name = self->fileNameFor(type);
        const ReportShareService* share = self->deps_.share;
        if (!share) throw std::runtime_error("share_unavailable");
        result = toWhatsApp ? share->shareFileToWhatsApp(false, data, name,
                                                         type == ReportType::image ? QStringLiteral("image/png")
                                                                                   : QStringLiteral("application/pdf"),
                                                         self->parentPhone_)
                            : share->shareFile(data, name);
      } catch (...) {
        result = ReportShareResult::failed(errorText(std::current_exception()));
      }
    }
    if (!self) return;
    // Failures are reported too, with their error text. Success is recorded as shareInitiated,
    // since all that is known here is that the share call succeeded. The callback is outside code,
    // hence the further check after it.
    if (self->inputs_.onDeliveryAttempt) {
      self->inputs_.onDeliveryAttempt(
          type == ReportType::image ? ParentReportDeliveryChannel::image : ParentReportDeliveryChannel::pdf,
          result.success ? ParentReportDeliveryStatus::shareInitiated : ParentReportDeliveryStatus::failed,
          result.error);
    }
    if (!self) return;
    self->busy_ = false;
    self->refresh();
    // No channel is passed, so the message for a successful file is the general one and not the
    // one for copying.
    self->showResult(result, std::nullopt);
  });
}

// Loads the students anew on each call instead of keeping the list. ensureParentPhone relies on
// this to see a number that was saved a moment ago. A failed load is logged and looks the same to
// callers as an unknown id.
std::optional<Student> ReportPreviewSheet::findStudent() const {
  if (!inputs_.studentId || !deps_.loadStudents) return std::nullopt;
  const Result<std::vector<Student>> students = deps_.loadStudents();
  if (!students) {
    qWarning().noquote() << "[PARENT_REPORTS] preview_student_lookup failed=" << students.error().message();
    return std::nullopt;
  }
  for (const Student& s : *students) {
    if (s.id == *inputs_.studentId) return s;
  }
  return std::nullopt;
}

// Hands done a usable number, or nothing when there is no student, the dialog is declined or the
// saved number is still unusable. With a usable number already at hand done runs at once, before
// this method returns; otherwise it may run much later.
void ReportPreviewSheet::ensureParentPhone(std::function<void(std::optional<QString>)> done) {
  if (ReportShareService::isUsablePhone(parentPhone_)) return done(parentPhone_);
  // Tells a number that is present but unusable from one that is blank, and the dialog is given
  // this difference.
  const bool invalid = !previewBlank(parentPhone_);
  const std::optional<Student> student = findStudent();
  if (!student) return done(std::nullopt);
  QPointer<ReportPreviewSheet> self(this);
  // The student form opens as a page, under this sheet's overlay: the
  // overlay steps aside while the form is open and comes back with it.
  const auto push = [self, push = deps_.push](const QString& location, std::any extra,
                                              std::function<void(const std::any&)> onResult) {
    AppBottomSheet* holder = self ? AppBottomSheet::enclosing(self) : nullptr;
    // Held as a guarded pointer because the overlay may be destroyed while the form is open.
    QPointer<AppDialogOverlay> overlay = holder ? holder->overlay() : nullptr;
    if (overlay) overlay->hide();
    // Nothing will open, so the overlay is shown again at once and the dialog still gets its
    // answer, an empty one.
    if (!push) {
      if (overlay) overlay->show();
      return onResult(std::any());
    }
    push(location, std::move(extra), [overlay, onResult = std::move(onResult)](const std::any& result) {
      if (overlay) {
        overlay->show();
        overlay->raise();
      }
      onResult(result);
    });
  };
  whenFinished(showParentReportGuardianIssueDialog(this, invalid, *student, push),
               [self, done = std::move(done)](QFuture<bool> answer) {
                 if (!self || futureError(answer) || !answer.result()) return done(std::nullopt);
                 // A positive answer alone is not enough: the student is read again and the number
                 // checked, since the form may have been saved without a usable one.
                 const std::optional<Student> saved = self->findStudent();
                 if (!self || !saved || !ReportShareService::isUsablePhone(saved->parentPhone)) {
                   return done(std::nullopt);
                 }
                 self->parentPhone_ = saved->parentPhone;
                 // Refreshing before done clears the missing-number notice, and the send that
                 // follows already finds the new number in parentPhone_.
                 self->refresh();
                 done(self->parentPhone_);
               });
}

void ReportPreviewSheet::showResult(const ReportShareResult& result, std::optional<ReportShareChannel> channel) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  if (!result.success) {
    AppSnackBar::showError(this, l10n.pick(u"تعذر تنفيذ الإجراء. حاول مرة أخرى.",
                                           u"Could not complete the action. Try again."));
  } else if (channel == ReportShareChannel::copy) {
    AppSnackBar::showSuccess(this, l10n.pick(u"تم نسخ التقرير", u"Report copied"));
  } else {
    AppSnackBar::showSuccess(this, l10n.pick(u"تم تجهيز التقرير للإرسال", u"Report ready to send"));
  }
}

// Switching off changes only the position held by this sheet; the publish callback runs for
// switching on alone. Requests that arrive while one is pending are ignored.
void ReportPreviewSheet::togglePortal(bool on) {
  if (!inputs_.onPublishToPortal || portalBusy_) return;
  if (!on) {
    portalOn_ = false;
    refresh();
    return;
  }
  portalBusy_ = true;
  refresh();
  QFuture<bool> published;
  try {
    published = inputs_.onPublishToPortal();
  } catch (...) {
    published = failedFuture<bool>(std::current_exception());
  }
  QPointer<ReportPreviewSheet> self(this);
  whenFinished(published, [self](QFuture<bool> done) {
    if (!self) return;
    // The checks run in this order because result() may only be read when there is no error and a
    // result exists. A future that finished without any result therefore counts as not published.
    const bool ok = !futureError(done) && done.resultCount() > 0 && done.result();
    self->portalBusy_ = false;
    // The switch ends at the actual outcome: a failed publish leaves it off and the user can try
    // again.
    self->portalOn_ = ok;
    self->refresh();
    const AppLocalizations& l10n = AppLocalizations::of(self);
    if (ok) {
      AppSnackBar::showSuccess(self, l10n.pick(u"اتنشر في بوابة ولي الأمر", u"Published to the parent portal"));
    } else {
      AppSnackBar::showError(self, l10n.pick(u"معرفناش ننشره في البوابة — اتأكد إن للطالب رابط بوابة فعّال",
                                             u"Couldn't publish to the portal — make sure this student has an "
                                             u"active portal link"));
    }
  });
}

}  // namespace quorvi
