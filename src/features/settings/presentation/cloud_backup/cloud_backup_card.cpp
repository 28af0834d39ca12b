/*
 * Draws the cloud backup card of the settings page and runs its uploads, restores and sync
 * interval choice through CloudBackupService. The service holds the state: each status change
 * calls rebuildSection(), which discards the rows, banner and chips and makes new ones from the
 * service's current values. Actions that replace data on either side first ask through
 * cloudCardConfirm(), then wait for the service's future. Both kinds of restore meet in
 * followRestore(), which ends in the restart dialog or an error message. Callbacks hold the card
 * by QPointer, since it can be deleted while a future, dialog or sheet is pending.
 */
#include "features/settings/presentation/cloud_backup/cloud_backup_card.h"

#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/platform/app_exit.h"
#include "core/theme/app_theme.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "core/widgets/rive/quorvi_sync_loader.h"
#include "features/settings/presentation/cloud_backup/cloud_sync_error_text.h"
#include "features/settings/presentation/restore_restart_dialog.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimeZone>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr MaterialIcon kCloudCardCloudIcon{0xe2bd, MaterialIconStyle::rounded};       // cloud
constexpr MaterialIcon kCloudCardUploadIcon{0xe2c3, MaterialIconStyle::rounded};      // cloud_upload
constexpr MaterialIcon kCloudCardDownloadIcon{0xe2c0, MaterialIconStyle::rounded};    // cloud_download
constexpr MaterialIcon kCloudCardClockIcon{0xe8b5, MaterialIconStyle::rounded};       // schedule
constexpr MaterialIcon kCloudCardHistoryIcon{0xe889, MaterialIconStyle::rounded};     // history
constexpr MaterialIcon kCloudCardSyncProblemIcon{0xe629, MaterialIconStyle::rounded}; // sync_problem
constexpr MaterialIcon kCloudCardCloudSyncIcon{0xeb5a, MaterialIconStyle::rounded};   // cloud_sync
constexpr MaterialIcon kCloudCardCloudOffIcon{0xe2c1, MaterialIconStyle::rounded};    // cloud_off
// Shared by the action rows and the banner box, so that their corners match when they stand one
// above the other.
constexpr int kCloudCardRowRadius = 12;
constexpr int kCloudCardLoaderSize = 20;

// Looks the scheme up on each call. The paint code goes through here, so a theme change needs a
// repaint and not a new widget.
const AppColorScheme& cloudCardScheme() { return AppTheme::current().scheme; }

QColor cloudCardSecondaryText() {
  // A scheme may leave onSurfaceVariant unset, which shows as an invalid QColor; the plain text
  // colour then stands in.
  const AppColorScheme& s = cloudCardScheme();
  return s.onSurfaceVariant.isValid() ? s.onSurfaceVariant : s.onSurface;
}

// The banner's colour: the tertiary role where the scheme has one.
QColor cloudCardChangedColor() {
  const AppColorScheme& s = cloudCardScheme();
  return s.tertiary.isValid() ? s.tertiary : s.secondary;
}

QString cloudCardOtherDevice() { return AppLocalizations::current().pick(u"جهاز آخر", u"another device"); }

QString cloudCardDeviceOf(const std::optional<CloudMetadata>& metadata) {
  // Three cases end in the generic name: no metadata, metadata without a label, and a label that
  // is empty. The text built around it can therefore insert the result without a check.
  if (metadata && metadata->deviceLabel && !metadata->deviceLabel->isEmpty()) return *metadata->deviceLabel;
  return cloudCardOtherDevice();
}

QString cloudCardRestoreTitle() { return AppLocalizations::current().pick(u"تأكيد الاستعادة", u"Restore Warning"); }

// The card's yes-or-no question: "Cancel" and a tap outside answer no.
QFuture<bool> cloudCardConfirm(QWidget* context, const QString& title, const QString& text) {
  const AppLocalizations& l10n = AppLocalizations::current();
  // The future delivers the answer later, so callers continue in then() and must expect that the
  // card was deleted while the question was open.
  return ConfirmationDialog::show(context, title, text, l10n.pick(u"إلغاء", u"Cancel"), l10n.pick(u"متابعة", u"Continue"));
}

// A Material icon whose colour is read from the theme at each paint.
class CloudCardIcon final : public QWidget {
public:
  // The colour comes as a function and not as a value, because a stored QColor would keep the old
  // theme's tint after a theme change.
  CloudCardIcon(MaterialIcon icon, int size, std::function<QColor()> color, QWidget* parent)
      : QWidget(parent), icon_(icon), color_(std::move(color)) {
    setFixedSize(size, size);
    // Icons lie on top of buttons. Without this they would take the click themselves and the row
    // below would miss it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    MaterialIconPainter::paint(p, QRectF(rect()), icon_, color_(), layoutDirection());
  }

private:
  MaterialIcon icon_;
  std::function<QColor()> color_;
};

QColor cloudCardPrimary() { return cloudCardScheme().primary; }

// Makes each label of the card. The role is a pointer to a member of AppTextTheme, so a caller
// names a text style without holding a theme. Titles and row labels pass a maxLines of 1, while
// the explanatory texts leave it at 0.
StyledText* cloudCardText(const QString& text, AppTextStyle AppTextTheme::*role, std::optional<int> weight,
                          StyledText::ColorFn color, QWidget* parent, int maxLines = 0) {
  auto* label = new StyledText(text, themetext::font(role, std::nullopt, weight), std::move(color), parent);
  label->setMaxLines(maxLines);
  // As with the icons, a click on the words has to reach the row that contains them.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

// A tappable row that repaints its hover tint as the pointer comes and goes.
class CloudCardHoverButton : public QAbstractButton {
public:
  explicit CloudCardHoverButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }

protected:
  void enterEvent(QEnterEvent* event) override {
    // update() only schedules a paint. The paintEvent() of the derived row then reads underMouse()
    // and draws or drops the tint, so no hover flag has to be kept here.
    update();
    QAbstractButton::enterEvent(event);
  }
  void leaveEvent(QEvent* event) override {
    update();
    QAbstractButton::leaveEvent(event);
  }
};

// One action of the card: an outlined rounded row with its icon, label and,
// at the end, the busy sign while its operation runs, else a chevron.
class CloudCardActionRow final : public CloudCardHoverButton {
public:
  // The busy state is fixed when the row is made: it selects either the loader or the chevron, and
  // there is no setter. rebuildSection() shows a change by making a new row.
  CloudCardActionRow(MaterialIcon icon, const QString& label, bool busy, QWidget* parent)
      : CloudCardHoverButton(parent) {
    // The visible words come from the child label below, since paintEvent() draws no text. The
    // button's own text remains available through text(), which is also what Qt's accessibility
    // support reads for a button.
    setText(label);
    setMinimumHeight(52);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    row->addWidget(new CloudCardIcon(icon, 22, cloudCardPrimary, this));
    // The stretch of 1 gives the label the spare width, which keeps the loader or chevron at the
    // end of the row in both layout directions.
    row->addWidget(cloudCardText(label, &AppTextTheme::bodyLarge, QFont::DemiBold,
                                 themetext::color(&AppColorScheme::onSurface), this, 1),
                   1, Qt::AlignVCenter);
    if (busy) {
      auto* loader = new QuorviSyncLoader(kCloudCardLoaderSize, true, this);
      loader->setObjectName(QStringLiteral("CloudActionBusy"));
      loader->setFixedSize(kCloudCardLoaderSize, kCloudCardLoaderSize);
      row->addWidget(loader);
    } else {
      auto* chevron = new CloudCardIcon(MaterialIcons::chevronRight, 20, cloudCardSecondaryText, this);
      chevron->setObjectName(QStringLiteral("CloudActionChevron"));
      row->addWidget(chevron);
    }
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = cloudCardScheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // This opacity applies to what this painter draws, the outline and tint. The icon and label
    // are child widgets with painters of their own.
    if (!isEnabled()) p.setOpacity(0.5);
    // Moving the box in by half a pixel puts the 1 px outline on pixel centres. A row 300 wide
    // gets a box from 0.5 to 299.5, so the line stays sharp and is not cut off at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The tint goes down before the outline so that it does not cover it. Pressed wins over
    // hovered, with an opacity of 0.10 against 0.05; an idle row gets the outline alone.
    if (isDown() || underMouse()) {
      p.setPen(Qt::NoPen);
      p.setBrush(AppColorScheme::withOpacity(s.primary, isDown() ? 0.10 : 0.05));
      p.drawRoundedRect(box, kCloudCardRowRadius, kCloudCardRowRadius);
    }
    // Keyboard focus shows only in the outline's colour, so a row that is both focused and hovered
    // still shows both states.
    p.setPen(QPen(hasFocus() ? s.primary : s.outlineVariant, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, kCloudCardRowRadius, kCloudCardRowRadius);
  }
};

// A button of the banner: tonal (a tint of its colour) or outlined.
class CloudCardBannerButton final : public QAbstractButton {
public:
  CloudCardBannerButton(const QString& label, bool tonal, std::function<QColor()> color, QWidget* parent)
      : QAbstractButton(parent), tonal_(tonal), color_(std::move(color)) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }

  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetrics fm(labelFont());
    // Leaves 20 px on each side of the text and 8 px above and below, but at least 40 px in
    // height. A label 100 wide in a font 18 high gives 140 by 40, because 18 + 16 = 34 is below
    // the minimum; a font 30 high gives 46.
    return {fm.horizontalAdvance(text()) + 40, qMax(40, fm.height() + 16)};
  }
  // Equal to sizeHint(), so that a layout which respects minimum sizes does not squeeze the button
  // below the width of its label.
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override {
    const QColor color = color_();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height makes the ends full half circles. A button 40 high has a box of 39 and so a
    // radius of 19.5.
    const qreal radius = box.height() / 2;
    if (tonal_) {
      p.setPen(Qt::NoPen);
      p.setBrush(AppColorScheme::withOpacity(color, isDown() ? 0.26 : 0.16));
    } else {
      p.setPen(QPen(AppColorScheme::withOpacity(color, 0.7), 1.0));
      p.setBrush(isDown() ? AppColorScheme::withOpacity(color, 0.08) : QColor(Qt::transparent));
    }
    p.drawRoundedRect(box, radius, radius);
    // The focus ring lies 1 px inside the shape. Its radius shrinks by the same 1 px, from 19.5 to
    // 18.5 at a height of 40, so that both curves stay parallel.
    if (hasFocus()) {
      p.setPen(QPen(color, 1.5));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
    p.setFont(labelFont());
    p.setPen(color);
    p.drawText(rect(), Qt::AlignCenter, text());
  }

private:
  // sizeHint() and paintEvent() must use the same font, or the measured width would not fit the
  // drawn text. It is looked up at each use and not stored, so it follows the current theme.
  [[nodiscard]] QFont labelFont() const { return themetext::roleFont(&AppTextTheme::labelLarge, std::nullopt, QFont::DemiBold); }

  bool tonal_;
  std::function<QColor()> color_;
};

// The tinted box of the cloud-change banner.
class CloudCardBannerBox final : public QWidget {
public:
  CloudCardBannerBox(std::function<QColor()> color, QWidget* parent) : QWidget(parent), color_(std::move(color)) {}

protected:
  void paintEvent(QPaintEvent*) override {
    const QColor color = color_();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppColorScheme::withOpacity(color, 0.40), 1.0));
    p.setBrush(AppColorScheme::withOpacity(color, 0.08));
    p.drawRoundedRect(box, kCloudCardRowRadius, kCloudCardRowRadius);
  }

private:
  std::function<QColor()> color_;
};

// One earlier version in the sheet; a tap closes the sheet with its slot.
class CloudVersionRow final : public CloudCardHoverButton {
public:
  CloudVersionRow(const CloudBackupVersion& version, QWidget* parent) : CloudCardHoverButton(parent) {
    setObjectName(QStringLiteral("CloudVersionRow"));
    setMinimumHeight(60);
    // The same string serves as the visible title and as the button's text, so the two cannot
    // differ.
    const QString date = CloudBackupCard::formatCloudDate(version.metadata.lastModifiedTime);
    setText(date);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(16);
    row->addWidget(new CloudCardIcon(kCloudCardHistoryIcon, 24, cloudCardPrimary, this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = cloudCardText(date, &AppTextTheme::bodyLarge, std::nullopt,
                                themetext::color(&AppColorScheme::onSurface), this, 1);
    title->setObjectName(QStringLiteral("CloudVersionDate"));
    auto* subtitle = cloudCardText(cloudCardDeviceOf(version.metadata), &AppTextTheme::bodyMedium, std::nullopt,
                                   cloudCardSecondaryText, this, 1);
    subtitle->setObjectName(QStringLiteral("CloudVersionDevice"));
    texts->addWidget(title);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    row->addWidget(new CloudCardIcon(MaterialIcons::chevronRight, 20, cloudCardSecondaryText, this));
    // Copies the number because `version` is a reference into the listing's result, which is gone
    // by the time the user taps. The slot travels as the sheet's result and arrives in
    // requestVersions() as a QVariant.
    const int slot = version.slot;
    connect(this, &QAbstractButton::clicked, this, [this, slot] { AppBottomSheet::closeEnclosing(this, slot); });
  }

protected:
  void paintEvent(QPaintEvent*) override {
    // An idle row in the sheet has no outline and paints nothing. Focus alone is enough to draw
    // the tint, since there is no border here that could show it.
    if (!isDown() && !underMouse() && !hasFocus()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(cloudCardScheme().primary, isDown() ? 0.10 : 0.05));
    p.drawRoundedRect(QRectF(rect()), 8, 8);
  }
};

// The sheet of earlier cloud versions: lists them when it opens and closes
// with the chosen version's slot.
class CloudVersionsSheet final : public QWidget {
public:
  static QString failureText() {
    return AppLocalizations::current().pick(u"تعذر تحميل النسخ السابقة، تحقق من الاتصال وحاول مرة أخرى",
                                            u"Couldn't load previous versions. Check your connection and try again.");
  }

  // Starts loading as soon as it is constructed, with a spinner in body_ until the listing ends.
  // The title sits in column_ outside body_, so it stays when showMessage() or showVersions()
  // replaces the content.
  explicit CloudVersionsSheet(std::shared_ptr<CloudBackupService> service) {
    setObjectName(QStringLiteral("CloudVersionsSheet"));
    const AppLocalizations& l10n = AppLocalizations::current();
    setLayoutDirection(l10n.layoutDirection());
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(16, 8, 16, 24);
    column_->setSpacing(12);
    auto* title = cloudCardText(l10n.pick(u"النسخ السابقة على السحابة", u"Previous cloud versions"),
                                &AppTextTheme::titleMedium, QFont::Bold, themetext::color(&AppColorScheme::onSurface),
                                this, 1);
    title->setObjectName(QStringLiteral("CloudVersionsTitle"));
    column_->addWidget(title);
    body_ = new QVBoxLayout;
    body_->setSpacing(4);
    column_->addLayout(body_);
    auto* spinner = new CircularSpinner(CircularSpinner::kStandardSize, CircularSpinner::kStandardStroke, this);
    spinner->setObjectName(QStringLiteral("CloudVersionsLoading"));
    body_->addWidget(spinner, 0, Qt::AlignHCenter);
    // requestVersions() opens the sheet only with a service, but a null one ends in the failure
    // text and not in a spinner that runs on. body_ must exist by now, as showMessage() clears and
    // fills it.
    if (!service) {
      showMessage(failureText());
      return;
    }
    // The user can close the sheet before the listing arrives. The pointer is then null and the
    // callback leaves without touching the deleted widget.
    QPointer<CloudVersionsSheet> self(this);
    whenFinished(service->listCloudVersions(), [self](QFuture<std::vector<CloudBackupVersion>> listed) {
      if (!self) return;
      // A future can also finish without an error and without a value, for example when it was
      // cancelled. result() may not be asked then, so both cases take the failure text.
      if (futureError(listed) || listed.resultCount() == 0) {
        self->showMessage(failureText());
        return;
      }
      self->showVersions(listed.result());
    });
  }

private:
  void showMessage(const QString& text) {
    // Removes whatever body_ shows, at first the spinner, so that a message stands alone and does
    // not pile up under older content.
    clearLayoutWidgets(body_);
    auto* message = cloudCardText(text, &AppTextTheme::bodyMedium, std::nullopt, cloudCardSecondaryText, this);
    message->setObjectName(QStringLiteral("CloudVersionsMessage"));
    message->setHorizontalAlignment(Qt::AlignHCenter);
    body_->addWidget(message);
    relayout();
  }

  void showVersions(const std::vector<CloudBackupVersion>& versions) {
    // An empty list is a successful answer and not a failure: it gets a text of its own and says
    // nothing about the connection.
    if (versions.empty()) {
      showMessage(AppLocalizations::current().pick(u"لا توجد نسخ سابقة بعد", u"No previous versions yet"));
      return;
    }
    clearLayoutWidgets(body_);
    for (const CloudBackupVersion& version : versions) body_->addWidget(new CloudVersionRow(version, this));
    relayout();
  }

  // The sheet takes its content's height: tell it the content grew.
  void relayout() {
    // The order goes from the inside out. The column first takes in its new children, then the
    // geometry change is announced, and last the parent's layout runs with the new size. During
    // construction there may be no parent yet, and that step is skipped.
    column_->activate();
    updateGeometry();
    if (QWidget* sheet = parentWidget()) {
      sheet->updateGeometry();
      if (sheet->layout()) sheet->layout()->activate();
    }
  }

  QVBoxLayout* column_ = nullptr;
  QVBoxLayout* body_ = nullptr;
};

// `value` is the number that CloudBackupService stores and returns for the interval. It is also
// part of the chip's object name, such as CloudInterval2, so changing it affects more than the
// display.
struct CloudIntervalChoice {
  int value;
  const char16_t* arabic;
  const char16_t* english;
};

// The array order is the order of the chips on screen and is independent of the values, which is
// why 0 comes last.
constexpr CloudIntervalChoice kCloudIntervalChoices[] = {
    {1, u"فوري (بعد كل تعديل)", u"Immediate (On any change)"},
    {2, u"يومياً", u"Daily"},
    {0, u"يدوي", u"Manual Only"},
};

}  // namespace

CloudBackupCard::Dependencies CloudBackupCard::Dependencies::defaults() {
  Dependencies deps;
  // Asks before fetching, because the locator may have no such service. deps.service then stays
  // null, and the card still appears, with its actions and chips disabled.
  if (sl().isRegistered<CloudBackupService>()) deps.service = sl().getShared<CloudBackupService>();
  deps.exit = std::make_shared<ProcessAppExit>();
  return deps;
}

CloudBackupCard::CloudBackupCard(std::function<void()> onStatusChanged, QWidget* parent)
    : CloudBackupCard(std::move(onStatusChanged), Dependencies::defaults(), parent) {}

CloudBackupCard::CloudBackupCard(std::function<void()> onStatusChanged, Dependencies deps, QWidget* parent)
    : AppCard(nullptr, QMargins(16, 16, 16, 16), {}, parent),
      onStatusChanged_(std::move(onStatusChanged)),
      deps_(std::move(deps)) {
  setObjectName(QStringLiteral("CloudBackupCard"));
  // Dependencies given by a caller may leave the exit empty. It is filled in here so that the
  // restart dialog gets one in either case.
  if (!deps_.exit) deps_.exit = std::make_shared<ProcessAppExit>();
  if (deps_.service) {
    QPointer<CloudBackupCard> self(this);
    // The listener ignores the status it is handed, since rebuildSection() reads the current value
    // from the service. Status and pending metadata are thus read together at the time of drawing.
    statusSubscription_ = deps_.service->syncStatus.listen([self](const SyncStatus&) {
      if (self) self->rebuildSection();
    });
  }
  build();
}

CloudBackupCard::~CloudBackupCard() = default;

QString CloudBackupCard::formatCloudDate(const QDateTime& at) {
  // Converts to the device's time zone before formatting: 22:30 UTC reads as 00:30 of the
  // following day at UTC+2. The pattern is fixed, and outside English the finished text goes
  // through ArabicNumerals.
  const QString text = at.toLocalTime().toString(QStringLiteral("yyyy/MM/dd - HH:mm"));
  return AppLocalizations::current().isEnglish() ? text : ArabicNumerals::toArabic(text);
}

// Runs from the constructor and again on each language change. content_ and its layout are made
// once and kept as the card's child, while everything inside them is cleared and created anew in
// the current language.
void CloudBackupCard::build() {
  const AppLocalizations& l10n = AppLocalizations::current();
  setLayoutDirection(l10n.layoutDirection());
  if (!content_) {
    content_ = new QWidget(this);
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    setChild(content_);
  }
  // The cast holds because content_ gets its layout in the block above and nowhere else, and that
  // is a QVBoxLayout.
  auto* column = static_cast<QVBoxLayout*>(content_->layout());
  clearLayoutWidgets(column);

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(new CloudCardIcon(kCloudCardCloudIcon, 24, cloudCardPrimary, content_));
  auto* title = cloudCardText(l10n.pick(u"النسخ السحابي", u"Cloud Backup"), &AppTextTheme::titleMedium, QFont::Bold,
                              themetext::color(&AppColorScheme::onSurface), content_, 1);
  title->setObjectName(QStringLiteral("CloudBackupTitle"));
  header->addWidget(title, 1);
  column->addLayout(header);
  auto* line = cloudCardText(l10n.pick(u"احفظ بياناتك بأمان واسترجعها عند تغيير الجهاز",
                                       u"Save your data securely and restore it when changing devices"),
                             &AppTextTheme::bodyMedium, std::nullopt, cloudCardSecondaryText, content_);
  line->setObjectName(QStringLiteral("CloudBackupSubtitle"));
  column->addWidget(line);
  column->addSpacing(4);

  // The changing part has a host of its own, so that a status change can replace it without
  // rebuilding the header. Both pointers must be set before rebuildSection() runs, as a language
  // change has just cleared the old host.
  sectionHost_ = new QWidget(content_);
  section_ = new QVBoxLayout(sectionHost_);
  section_->setContentsMargins(0, 0, 0, 0);
  section_->setSpacing(10);
  column->addWidget(sectionHost_);
  rebuildSection();
}

void CloudBackupCard::rebuildSection() {
  // Covers a status that is reported before build() has created the section.
  if (!section_) return;
  clearLayoutWidgets(section_);
  // The clearing above has discarded the widgets these members pointed to. They are reset here so
  // that a path which does not create them again, such as the early return below, leaves null and
  // not a stale pointer.
  banner_ = nullptr;
  chips_.clear();
  const AppLocalizations& l10n = AppLocalizations::current();
  upload_ = nullptr;
  restore_ = nullptr;
  versions_ = nullptr;
  notSetUp_ = nullptr;
  // Without a hosted backend the card says so and offers nothing that
  // could only fail.
  if (deps_.service && !deps_.service->isConfigured()) {
    auto* notice = new CloudCardBannerBox(cloudCardSecondaryText, sectionHost_);
    notice->setObjectName(QStringLiteral("CloudNotSetUp"));
    auto* row = new QHBoxLayout(notice);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    row->addWidget(new CloudCardIcon(kCloudCardCloudOffIcon, 22, cloudCardSecondaryText, notice), 0, Qt::AlignTop);
    auto* text = cloudCardText(cloudNotSetUpNotice(l10n), &AppTextTheme::bodyMedium, std::nullopt,
                               themetext::color(&AppColorScheme::onSurface), notice);
    text->setObjectName(QStringLiteral("CloudNotSetUpText"));
    row->addWidget(text, 1);
    section_->addWidget(notice);
    notSetUp_ = notice;
    return;
  }
  // Without a service the status counts as synced. That rules out both the busy signs and the
  // banner, and buildBanner() relies on it because it uses the service without a check.
  const SyncStatus status = deps_.service ? deps_.service->syncStatus.value() : SyncStatus::synced;
  const bool busy = status == SyncStatus::uploading || status == SyncStatus::restoring;

  if (status == SyncStatus::cloudChanged || status == SyncStatus::conflict) {
    banner_ = buildBanner(status, sectionHost_);
    section_->addWidget(banner_);
  }
  // Builds one row. A running operation disables all three rows, but only its own row shows the
  // loader: while uploading, the backup row has the loader, and the other two are disabled with a
  // chevron. Capturing by reference is fine because the lambda is used only within this call.
  const auto action = [&](MaterialIcon icon, const QString& label, bool showsBusy, const char* name,
                          std::function<void()> flow) {
    auto* row = new CloudCardActionRow(icon, label, showsBusy, sectionHost_);
    row->setObjectName(QLatin1String(name));
    row->setEnabled(!busy && deps_.service != nullptr);
    connect(row, &QAbstractButton::clicked, this, std::move(flow));
    section_->addWidget(row);
    return row;
  };
  // The lambda takes no argument and calls upload() with its default. Were the signal connected to
  // the method itself, the bool of clicked would be passed as overwriteCloudChanges.
  upload_ = action(kCloudCardUploadIcon, l10n.pick(u"نسخ احتياطي الآن", u"Backup Now"), status == SyncStatus::uploading,
                   "CloudBackupNow", [this] { upload(); });
  restore_ = action(kCloudCardDownloadIcon, l10n.pick(u"استعادة نسخة سحابية", u"Restore Cloud Backup"),
                    status == SyncStatus::restoring, "CloudRestore", [this] { requestRestore(); });
  versions_ = action(kCloudCardClockIcon, l10n.pick(u"النسخ السابقة على السحابة", u"Previous cloud versions"), false,
                     "CloudVersions", [this] { requestVersions(); });
  section_->addSpacing(6);
  section_->addWidget(buildIntervalSelector(sectionHost_));
}

// Builds the box for a newer cloud copy or for a conflict. It needs a service, and its caller
// calls it only for those two statuses. The colour goes on as a function, so box, icon, title and
// buttons all follow the theme.
QWidget* CloudBackupCard::buildBanner(SyncStatus status, QWidget* parent) {
  const AppLocalizations& l10n = AppLocalizations::current();
  const bool conflict = status == SyncStatus::conflict;
  const std::function<QColor()> color = conflict ? std::function<QColor()>([] { return cloudCardScheme().error; })
                                                 : std::function<QColor()>(cloudCardChangedColor);
  // The metadata may be absent: the device then gets the generic name and the date is an empty
  // string.
  const std::optional<CloudMetadata> metadata = deps_.service->pendingCloudMetadata.value();
  const QString device = cloudCardDeviceOf(metadata);
  const QString date = metadata ? formatCloudDate(metadata->lastModifiedTime) : QString();

  auto* box = new CloudCardBannerBox(color, parent);
  box->setObjectName(QStringLiteral("CloudChangeBanner"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(8);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(new CloudCardIcon(conflict ? kCloudCardSyncProblemIcon : kCloudCardCloudSyncIcon, 22, color, box));
  auto* title = cloudCardText(conflict ? l10n.pick(u"تعارض بين هذا الجهاز والسحابة",
                                                   u"This device and the cloud have different changes")
                                       : l10n.pick(u"توجد نسخة أحدث على السحابة", u"A newer cloud backup is available"),
                              &AppTextTheme::titleSmall, QFont::Bold, color, box);
  title->setObjectName(QStringLiteral("CloudChangeBannerTitle"));
  header->addWidget(title, 1);
  column->addLayout(header);
  // The parts are joined by concatenation and not with arg(), so a device label that happens to
  // contain something like %1 is shown as it is.
  const QString text =
      conflict ? (l10n.isEnglish()
                      ? u"A backup was uploaded from another device ("_s + device + u") on "_s + date +
                            u", and this device has changes that were not uploaded yet. Choose which copy to keep."_s
                      : u"تم رفع نسخة من جهاز آخر ("_s + device + u") بتاريخ "_s + date +
                            u"، وعلى هذا الجهاز تعديلات لم تُرفع بعد. اختر النسخة التي تريد الاحتفاظ بها."_s)
               : (l10n.isEnglish() ? u"A newer backup was uploaded from another device ("_s + device + u") on "_s +
                                         date + u"."_s
                                   : u"تم رفع نسخة أحدث من جهاز آخر ("_s + device + u") بتاريخ "_s + date + u"."_s);
  auto* body = cloudCardText(text, &AppTextTheme::bodyMedium, std::nullopt, themetext::color(&AppColorScheme::onSurface),
                             box);
  body->setObjectName(QStringLiteral("CloudChangeBannerText"));
  column->addWidget(body);
  auto* buttons = new KitFlowLayout(8, 8);
  auto* useCloud = new CloudCardBannerButton(conflict ? l10n.pick(u"استخدام نسخة السحابة", u"Use the cloud copy")
                                                      : l10n.pick(u"استعادة نسخة سحابية", u"Restore Cloud Backup"),
                                             true, color, box);
  useCloud->setObjectName(QStringLiteral("CloudBannerRestore"));
  // Takes the same path as the restore row, including the confirmation. The banner is no shortcut
  // past the question.
  connect(useCloud, &QAbstractButton::clicked, this, &CloudBackupCard::requestRestore);
  buttons->addWidget(useCloud);
  // Only a conflict has changes on both sides to choose between. The second button is outlined,
  // which leaves the tonal one as the more prominent.
  if (conflict) {
    auto* keep = new CloudCardBannerButton(l10n.pick(u"الاحتفاظ بنسخة هذا الجهاز", u"Keep this device's copy"), false,
                                           color, box);
    keep->setObjectName(QStringLiteral("CloudBannerKeep"));
    connect(keep, &QAbstractButton::clicked, this, &CloudBackupCard::requestKeepThisDevice);
    buttons->addWidget(keep);
  }
  column->addLayout(buttons);
  return box;
}

QWidget* CloudBackupCard::buildIntervalSelector(QWidget* parent) {
  const AppLocalizations& l10n = AppLocalizations::current();
  auto* host = new QWidget(parent);
  host->setObjectName(QStringLiteral("CloudSyncInterval"));
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(cloudCardText(l10n.pick(u"معدل المزامنة التلقائية", u"Sync Interval"), &AppTextTheme::titleSmall,
                                  QFont::DemiBold, themetext::color(&AppColorScheme::onSurface), host, 1));
  column->addWidget(cloudCardText(l10n.pick(u"كم مرة يتم رفع بياناتك للسحابة",
                                            u"How often to automatically sync data with the cloud"),
                                  &AppTextTheme::bodySmall, std::nullopt, cloudCardSecondaryText, host));
  column->addSpacing(4);
  auto* chips = new KitFlowLayout(8, 8);
  // -1 matches none of the offered values 0, 1 and 2, so without a service no chip appears
  // selected.
  const int selected = deps_.service ? deps_.service->syncInterval() : -1;
  for (const CloudIntervalChoice& choice : kCloudIntervalChoices) {
    const int value = choice.value;
    auto* chip = new FilterChoiceChip(
        FilterChoiceChip::Config{.label = l10n.pick(choice.arabic, choice.english),
                                 .selected = value == selected,
                                 .onTap = [this, value] { chooseSyncInterval(value); }},
        host);
    chip->setObjectName(QStringLiteral("CloudInterval%1").arg(value));
    // Depends on the service alone. Unlike the action rows, the chips stay usable while an upload
    // or a restore is running.
    chip->setEnabled(deps_.service != nullptr);
    chips_.push_back(chip);
    chips->addWidget(chip);
  }
  column->addLayout(chips);
  return host;
}

// Stores the choice and redraws only when the storing has ended, whether it worked or not. The
// chips are then marked from syncInterval(), so after a failure they show what the service reports
// and not what was tapped.
void CloudBackupCard::chooseSyncInterval(int value) {
  if (!deps_.service) return;
  QPointer<CloudBackupCard> self(this);
  whenFinished(deps_.service->setSyncInterval(value), [self](QFuture<void> stored) {
    // Checked before the card itself, so that the failure reaches the log even if the card is gone
    // by then.
    if (const std::exception_ptr error = futureError(stored)) {
      qWarning().noquote() << "Storing the cloud sync interval failed: " + errorText(error);
    }
    if (self) self->rebuildSection();
  });
}

// Uploads and reports the outcome. The flag lets the upload replace changes in the cloud; here
// only requestKeepThisDevice() sets it, after a confirmation. If the card is deleted meanwhile,
// the result is dropped without a message, unlike a restore, which followRestore() also reports on
// the window.
void CloudBackupCard::upload(bool overwriteCloudChanges) {
  if (!deps_.service || !deps_.service->isConfigured()) return;
  QPointer<CloudBackupCard> self(this);
  whenFinished(deps_.service->uploadBackup(overwriteCloudChanges), [self](QFuture<CloudUploadOutcome> done) {
    if (!self) return;
    const std::exception_ptr error = futureError(done);
    // A future that ended with an error or without a value counts as failed, so the switch below
    // needs no separate error branch. Reading result() comes last because it needs a value to be
    // there.
    const CloudUploadOutcome outcome =
        !error && done.resultCount() > 0 ? done.result() : CloudUploadOutcome::failed;
    const AppLocalizations& l10n = AppLocalizations::current();
    switch (outcome) {
      case CloudUploadOutcome::uploaded: {
        // The page may rebuild its cards: the message then goes to its window.
        const QPointer<QWidget> window = self->window();
        // A copy: the rebuild may delete the card while it runs.
        if (const std::function<void()> notify = self->onStatusChanged_) notify();
        // `self` is read again here because notify() may just have cleared it. If the window is
        // gone as well, the message is left out.
        QWidget* context = self ? static_cast<QWidget*>(self) : window.data();
        if (context) AppSnackBar::showInfo(context, l10n.pick(u"تمت المزامنة بنجاح", u"Synced Successfully!"));
        break;
      }
      // Only tells the user. The choice between the two copies is made in the banner, which
      // rebuildSection() draws while the status is conflict.
      case CloudUploadOutcome::conflict:
        AppSnackBar::showInfo(self, l10n.pick(u"تعارض بين هذا الجهاز والسحابة",
                                              u"This device and the cloud have different changes"));
        break;
      // Nothing was uploaded and nothing failed, so no message appears and onStatusChanged_ is not
      // called.
      case CloudUploadOutcome::skipped:
        break;
      case CloudUploadOutcome::failed:
        self->showFailure();
        break;
    }
  });
}

QString CloudBackupCard::restoreText() const {
  const AppLocalizations& l10n = AppLocalizations::current();
  // Changes that were not uploaded exist only on this device, so the question names them as what
  // will be replaced. requestVersions() uses this same text for a device with such changes.
  if (deps_.service && deps_.service->isDirty()) {
    return l10n.pick(u"على هذا الجهاز تعديلات لم تُرفع إلى السحابة بعد، وستُستبدل بالنسخة السحابية. سيتم الاحتفاظ بنسخة "
                     u"من بياناتك الحالية ويمكنك التراجع عن الاستعادة لاحقًا. هل تريد المتابعة؟",
                     u"This device has changes that were not uploaded yet; they will be replaced by the cloud backup. "
                     u"A copy of your current data is kept and you can undo the restore later. Continue?");
  }
  return l10n.pick(u"هل أنت متأكد من استعادة البيانات من السحابة؟ سيتم استبدال البيانات الحالية.",
                   u"This action will replace all your current data with the latest cloud copy. Do you want to continue?");
}

// Asks first and starts forceRestore() only after a yes. The card is the context of then(), so the
// answer is handled in its thread, and `self` is checked again because the question can stay open
// for any length of time.
void CloudBackupCard::requestRestore() {
  if (!deps_.service || !deps_.service->isConfigured()) return;
  QPointer<CloudBackupCard> self(this);
  cloudCardConfirm(this, cloudCardRestoreTitle(), restoreText()).then(this, [self](bool yes) {
    if (!yes || !self) return;
    self->followRestore(self->deps_.service->forceRestore());
  });
}

// Goes through four steps: choose a version in the sheet, list the versions again, confirm,
// restore. Between the steps only the slot number is carried along, not the version that the sheet
// displayed.
void CloudBackupCard::requestVersions() {
  if (!deps_.service || !deps_.service->isConfigured()) return;
  auto* sheet = AppBottomSheet::show(this, new CloudVersionsSheet(deps_.service), {.showDragHandle = true});
  QPointer<CloudBackupCard> self(this);
  connect(sheet, &AppBottomSheet::finished, this, [self](const QVariant& result) {
    // An invalid QVariant means the sheet was closed without choosing a row. Testing this before
    // toInt() matters, because toInt() would turn it into 0, which could pass for a slot.
    if (!self || !result.isValid()) return;
    const int slot = result.toInt();
    // The cloud may have changed while the sheet was open: look again.
    whenFinished(self->deps_.service->listCloudVersions(), [self, slot](QFuture<std::vector<CloudBackupVersion>> listed) {
      if (!self) return;
      // A listing failure records no kind of its own: the sheet's text says it.
      if (const std::exception_ptr error = futureError(listed)) {
        qWarning().noquote() << "Listing cloud versions failed: " + errorText(error);
        AppSnackBar::showError(self, CloudVersionsSheet::failureText());
        return;
      }
      if (listed.resultCount() == 0) return;
      const std::vector<CloudBackupVersion> versions = listed.result();
      // Searches by slot and not by position, since the new listing may be longer, shorter or in
      // another order. If the slots are 3 and 1 and the user chose 1, the second entry matches.
      const auto found = std::find_if(versions.begin(), versions.end(),
                                      [slot](const CloudBackupVersion& v) { return v.slot == slot; });
      // The chosen version is no longer listed, so there is nothing to confirm and the flow ends
      // without a message.
      if (found == versions.end()) return;
      const AppLocalizations& l10n = AppLocalizations::current();
      const QString date = formatCloudDate(found->metadata.lastModifiedTime);
      // Changes that were not uploaded take precedence in the wording. Otherwise the question
      // names the date from the new listing, so the user confirms what is in the slot now.
      const QString text =
          self->deps_.service->isDirty()
              ? self->restoreText()
              : (l10n.isEnglish()
                     ? u"This device's data will be replaced with the version saved on "_s + date +
                           u", and a copy of the current data is kept. Continue?"_s
                     : u"سيتم استبدال بيانات هذا الجهاز بالنسخة المحفوظة بتاريخ "_s + date +
                           u"، مع الاحتفاظ بنسخة من البيانات الحالية. هل تريد المتابعة؟"_s);
      // Captures the slot and not `found`, because the iterator points into the local `versions`,
      // which is gone before the user answers.
      cloudCardConfirm(self, cloudCardRestoreTitle(), text).then(self, [self, slot](bool yes) {
        if (yes && self) self->restoreVersion(slot);
      });
    });
  });
}

// Expects a service: requestVersions() has checked for one before its steps lead here.
void CloudBackupCard::restoreVersion(int slot) { followRestore(deps_.service->restoreCloudVersion(slot)); }

void CloudBackupCard::followRestore(const QFuture<CloudRestoreOutcome>& restoring) {
  // The follow-up belongs to the window: a restore that ends after the page
  // was left has still swapped the database, and the app must be restarted.
  const QPointer<CloudBackupCard> self(this);
  const QPointer<QWidget> window = this->window();
  // The callback holds shared pointers of its own to the service and the exit. Both are still
  // needed for the message or the dialog when the card, and with it deps_, no longer exists.
  const std::shared_ptr<CloudBackupService> service = deps_.service;
  const std::shared_ptr<AppExit> exit = deps_.exit;
  whenFinished(restoring, [self, window, service, exit](QFuture<CloudRestoreOutcome> done) {
    const bool ok = !futureError(done) && done.resultCount() > 0;
    const CloudRestoreOutcome outcome = ok ? done.result() : CloudRestoreOutcome::failed;
    // A card that is visible handles the result itself, which includes calling onStatusChanged_. A
    // card that is hidden or deleted leaves it to the window, where only the dialog or the error
    // appears.
    if (self && self->isVisible()) {
      self->restoreFinished(outcome);
      return;
    }
    if (!window) return;
    if (outcome == CloudRestoreOutcome::restored) {
      showRestoreRestartDialog(window, exit);
    } else {
      // The outcome says only that the restore failed. The kind of failure is read from lastError,
      // and without one cloudSyncErrorText() receives an empty optional.
      const std::optional<CloudSyncError> error = service ? service->lastError.value() : std::nullopt;
      AppSnackBar::showError(window, cloudSyncErrorText(AppLocalizations::current(), error));
    }
  });
}

// Resolves a conflict in favour of this device. This replaces the cloud copy, so the question
// names the other device's changes that will be lost, and upload() runs only after a yes.
void CloudBackupCard::requestKeepThisDevice() {
  if (!deps_.service || !deps_.service->isConfigured()) return;
  const AppLocalizations& l10n = AppLocalizations::current();
  QPointer<CloudBackupCard> self(this);
  cloudCardConfirm(this, l10n.pick(u"الاحتفاظ بنسخة هذا الجهاز", u"Keep this device's copy"),
                   l10n.pick(u"سيتم استبدال النسخة الموجودة على السحابة ببيانات هذا الجهاز، وستضيع تعديلات الجهاز الآخر "
                             u"التي لم تصل إلى هنا. هل تريد المتابعة؟",
                             u"The cloud backup will be replaced with this device's data, and the other device's "
                             u"changes that did not reach this device will be lost. Continue?"))
      .then(this, [self](bool yes) {
        if (yes && self) self->upload(/*overwriteCloudChanges=*/true);
      });
}

void CloudBackupCard::restoreFinished(CloudRestoreOutcome outcome) {
  if (outcome == CloudRestoreOutcome::restored) {
    showRestartDialog();
  } else {
    showFailure();
  }
}

void CloudBackupCard::showRestartDialog() {
  // The page may rebuild its cards: the dialog then goes over its window.
  const QPointer<CloudBackupCard> self(this);
  const QPointer<QWidget> window = this->window();
  const std::shared_ptr<AppExit> exit = deps_.exit;
  // Everything needed afterwards has been copied above, because this call may delete the card. The
  // callback itself is a copy too, as the member would be destroyed along with the card while it
  // runs.
  if (const std::function<void()> notify = onStatusChanged_) notify();
  QWidget* context = self ? static_cast<QWidget*>(self) : window.data();
  if (!context) return;
  showRestoreRestartDialog(context, exit);
}

void CloudBackupCard::showFailure() {
  // Reads the error when the message is shown, so call this directly after the failed operation,
  // before another one can change lastError.
  const std::optional<CloudSyncError> error = deps_.service ? deps_.service->lastError.value() : std::nullopt;
  AppSnackBar::showError(this, cloudSyncErrorText(AppLocalizations::current(), error));
}

void CloudBackupCard::changeEvent(QEvent* event) {
  // The texts are fixed when the labels are made, so a new language needs a full build(). No state
  // is lost, since status, metadata and interval are read from the service again. Without content_
  // there is nothing to translate yet.
  if (event->type() == QEvent::LanguageChange && content_) build();
  AppCard::changeEvent(event);
}

}  // namespace quorvi
