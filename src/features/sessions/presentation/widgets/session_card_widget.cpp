/*
 * Builds a lesson card, its live-status section and the sheet that changes its status. The card
 * keeps a session, a current time handed in by its owner and a set of lookup callbacks; texts,
 * badges, colours and the view action are derived from these again whenever the session, the
 * lookups, the theme or the language changes. Time arrives only through setNow, which passes it on
 * to the live section. A status choice travels from the sheet through applyStatus and the billing
 * confirmation to the owner's callback, and the card's own session stays as it was until
 * setSession replaces it.
 */
#include "features/sessions/presentation/widgets/session_card_widget.h"

#include "core/router/route_segment.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/text_side.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/elided_label.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/finance/presentation/widgets/lesson_billing_impact_confirmation.h"
#include "features/sessions/presentation/session_card_texts.h"
#include "features/sessions/presentation/widgets/billing_cycle_progress_label.h"
#include "features/sessions/presentation/widgets/session_type_badge.h"
#include "features/students/presentation/navigation/student_destination.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantMap>

#include <chrono>

namespace quorvi {

namespace {

constexpr MaterialIcon kCardIconMoreVert{0xe5d4, MaterialIconStyle::rounded};
constexpr MaterialIcon kCardIconSchedule{0xe8b5, MaterialIconStyle::rounded};
constexpr MaterialIcon kCardIconCheckCircle{0xe86c, MaterialIconStyle::rounded};
constexpr MaterialIcon kCardIconPersonOff{0xe510, MaterialIconStyle::rounded};
constexpr MaterialIcon kCardIconInfo{0xe88e, MaterialIconStyle::rounded};
constexpr MaterialIcon kCardIconPauseCircle{0xe1a2, MaterialIconStyle::rounded};
constexpr MaterialIcon kCardIconCancel{0xe5c9, MaterialIconStyle::rounded};
constexpr MaterialIcon kCardIconCheck{0xe5ca, MaterialIconStyle::rounded};

// Fixed opaque ARGB values, not taken from the theme, so these statuses keep the same hue in every
// theme. The side bar and the status menu share them.
constexpr QRgb kCardAttended = 0xFF1C9A66;
constexpr QRgb kCardAbsent = 0xFFD33A3A;
constexpr QRgb kCardExcused = 0xFF7D889D;
constexpr QRgb kCardPostponed = 0xFFE08E0B;
constexpr QRgb kCardScheduled = 0xFF3B82F0;
constexpr int kCardRadius = 16;
// Used both to paint the bar and to compute the content margins, so a change here moves the text
// along with the bar.
constexpr int kCardBarWidth = 5;

/// The card's first line: the name, then its badges at the end. When both
/// do not fit, the badges go under the name, so the name is cut only where
/// the card itself is too narrow for it.
class SessionCardTitleLine final : public QWidget {
public:
  static constexpr int kGap = 6;

  SessionCardTitleLine(QLabel* title, QWidget* badges, QWidget* parent)
      : QWidget(parent), title_(title), badges_(badges) {
    // Both widgets are made by the card and taken over here: this line places them by hand instead
    // of through a layout, so their coordinates must be relative to it.
    title_->setParent(this);
    badges_->setParent(this);
    // The height depends on the width, because the badges may drop to a second row. The flag makes
    // the enclosing layout ask heightForWidth instead of relying on sizeHint alone.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }

  // Tells whether the badges need a row of their own. With a 150 px name and 60 px of badges, 150
  // + 6 + 60 = 216: a width of 216 still holds one row, 215 wraps. heightForWidth and place both
  // ask here, so the reserved height and the actual placement agree.
  [[nodiscard]] bool wrapsAt(int width) const {
    return badgesShown() && titleWidth() + kGap + badges_->sizeHint().width() > width;
  }
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override {
    const int title = title_->sizeHint().height();
    if (!badgesShown()) return title;
    const int badges = badges_->sizeHint().height();
    return wrapsAt(width) ? title + kGap + badges : std::max(title, badges);
  }
  // Asks for the width of the unwrapped row. wrapsAt compares strictly, so the height computed for
  // exactly this width is that of one row.
  [[nodiscard]] QSize sizeHint() const override {
    const int width = titleWidth() + (badgesShown() ? kGap + badges_->sizeHint().width() : 0);
    return {width, heightForWidth(width)};
  }
  // Far narrower than the name, so the card can shrink and let the name be cut instead of forcing
  // a wide window.
  [[nodiscard]] QSize minimumSizeHint() const override { return {40, title_->sizeHint().height()}; }

  /// Places the name and the badges for the current width.
  void place() {
    // Boxes are computed left to right and mirrored at the end. Example for one row: width 300,
    // name 20 px high, badges 60 x 24. The line is 24 high, the name gets x 0, y 2, width 300 - 6
    // - 60 = 234, and the badges start at x 240. In a right-to-left layout visualRect moves the
    // badges to x 0.
    const int w = width();
    const int title = title_->sizeHint().height();
    // The name has the full width by default; this holds both without badges and when they wrap
    // below it.
    QRect titleBox(0, 0, w, title);
    QRect badgeBox;
    if (badgesShown()) {
      const QSize badges = badges_->sizeHint();
      if (wrapsAt(w)) {
        badgeBox = QRect(QPoint(0, title + kGap), badges);
      } else {
        const int line = std::max(title, badges.height());
        titleBox = QRect(0, (line - title) / 2, std::max(0, w - kGap - badges.width()), title);
        badgeBox = QRect(QPoint(w - badges.width(), (line - badges.height()) / 2), badges);
      }
    }
    title_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), titleBox));
    // Without shown badges the box stays invalid and the hidden widget keeps its old geometry.
    if (badgeBox.isValid()) badges_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), badgeBox));
  }

protected:
  bool event(QEvent* event) override {
    // The badges changed: the line asks for its new height.
    if (event->type() == QEvent::LayoutRequest) {
      // A badge change can leave the width as it was, and then no resize event follows. So the new
      // height is requested and the children are placed here as well.
      updateGeometry();
      place();
    }
    return QWidget::event(event);
  }
  void resizeEvent(QResizeEvent*) override { place(); }

private:
  // Asks isHidden, not isVisible: isVisible is false until the whole window is on screen, and
  // sizes computed before that would leave out the badges.
  [[nodiscard]] bool badgesShown() const { return !badges_->isHidden(); }
  // The full text's width, plus two pixels of slack, measured from the font because the label
  // itself may show a shortened name.
  [[nodiscard]] int titleWidth() const { return title_->fontMetrics().horizontalAdvance(title_->text()) + 2; }

  QLabel* title_;
  QWidget* badges_;
};

// Renders an icon for a QLabel at the screen's pixel density. At size 14 and ratio 2 the pixmap is
// 28 x 28 device pixels, while the painter still works in 14 x 14 logical units. The colour is
// baked in, so a theme change needs a new pixmap.
QPixmap cardIconPixmap(const MaterialIcon& icon, qreal size, const QColor& color, qreal dpr) {
  QPixmap pm(QSize(qCeil(size), qCeil(size)) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  MaterialIconPainter::paint(p, QRectF(0, 0, size, size), icon, color, Qt::LeftToRight);
  return pm;
}

// Changes one role on a copy of the label's palette, which leaves its other roles alone.
void setCardLabelColor(QLabel* label, const QColor& color) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, color);
  label->setPalette(pal);
}

QString cardLanguage(const QWidget* w) { return AppLocalizations::of(w).localeName(); }

// The label is a text id, turned into words only when a row is built, so the shared list holds no
// language. The value is what is compared with a session's status and handed to callbacks.
struct StatusOption {
  TextId label;
  MaterialIcon icon;
  QRgb color;
  QString value;
};

// Built once on first use and kept for the program's life. Its order is both the order of the rows
// in the sheet and the order that statusValues reports.
const std::vector<StatusOption>& cardStatusOptions() {
  static const std::vector<StatusOption> options{
      {session_card_texts::statusAttended, kCardIconCheckCircle, kCardAttended, SessionStatus::kAttended},
      {session_card_texts::statusAbsent, kCardIconPersonOff, kCardAbsent, SessionStatus::kAbsent},
      {session_card_texts::statusExcused, kCardIconInfo, kCardExcused, SessionStatus::kExcused},
      {session_card_texts::statusPostponed, kCardIconPauseCircle, kCardPostponed, SessionStatus::kPostponed},
      {session_card_texts::statusCancelled, kCardIconCancel, kCardAbsent, SessionStatus::kCancelled},
      {session_card_texts::statusScheduled, kCardIconSchedule, kCardScheduled, SessionStatus::kScheduled},
  };
  return options;
}

/// One row of the status menu.
class SessionStatusSheetOption final : public QAbstractButton {
public:
  // The text is looked up once, here. It is also what paintEvent draws and what a screen reader
  // announces.
  SessionStatusSheetOption(const StatusOption& option, bool selected, QWidget* parent)
      : QAbstractButton(parent), option_(option), selected_(selected) {
    setCursor(Qt::PointingHandCursor);
    setText(AppLocalizations::of(parent).text(option.label));
    setAccessibleName(text());
    setMinimumHeight(52);
  }
  [[nodiscard]] QSize sizeHint() const override { return {320, 52}; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = QColor::fromRgba(option_.color);
    // The row's parts are laid out from this inset box. At a width of 320 it spans 8 to 312, so
    // left to right the circle covers 18 to 52, the text 64 to 272 and the check 280 to 300.
    const QRectF r = QRectF(rect()).adjusted(8, 2, -8, -2);
    if (selected_) {
      p.setPen(Qt::NoPen);
      p.setBrush(AppColorScheme::withOpacity(c, 0.08));
      p.drawRoundedRect(r, 12, 12);
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double circle = 34;
    const QRectF iconCircle(rtl ? r.right() - 10 - circle : r.left() + 10, r.center().y() - circle / 2, circle, circle);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(c, 0.12));
    p.drawEllipse(iconCircle);
    MaterialIconPainter::paint(p, iconCircle.adjusted(7, 7, -7, -7), option_.icon, c, layoutDirection());
    const AppTheme& theme = AppTheme::current();
    QFont f = theme.textTheme.bodyLarge.font();
    f.setWeight(selected_ ? QFont::Bold : QFont::Medium);
    p.setFont(f);
    p.setPen(theme.scheme.onSurface);
    const double textStart = 10 + circle + 12;
    // The 40 px kept free at the far end are reserved for the check mark even when the row is not
    // selected, so texts have the same width in all rows. Right to left, the free strip is on the
    // left.
    const QRectF textRect = rtl ? QRectF(r.left() + 40, r.top(), r.width() - textStart - 40, r.height())
                                : QRectF(r.left() + textStart, r.top(), r.width() - textStart - 40, r.height());
    p.drawText(textRect, Qt::AlignVCenter | startSide(rtl), text());
    if (selected_) {
      const QRectF check(rtl ? r.left() + 12 : r.right() - 12 - 20, r.center().y() - 10, 20, 20);
      MaterialIconPainter::paint(p, check, kCardIconCheck, c, layoutDirection());
    }
  }

private:
  StatusOption option_;
  bool selected_;
};

}  // namespace

/// The dot, clock or check and the live label in one colour.
class SessionLiveStatusIndicator final : public QWidget {
public:
  explicit SessionLiveStatusIndicator(QWidget* parent) : QWidget(parent) {
    // The width hint is ignored so that a long countdown cannot widen the card; paintEvent
    // shortens the text to whatever width it gets.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  }
  void set(SessionLiveStatus status, QString label, QColor color) {
    // The owner may call this at each tick, while the text changes far less often. Equal values
    // return early and cost no repaint.
    if (label_ == label && status_ == status && color_ == color) return;
    setAccessibleName(label);
    // The row is as wide as the card gives it: no new layout per tick.
    update();
    status_ = status;
    label_ = std::move(label);
    color_ = std::move(color);
  }
  [[nodiscard]] QSize sizeHint() const override {
    // The 24 px cover the 16 px icon and the 6 px gap before the text, with 2 px to spare. The
    // height never falls below the icon's.
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(label_) + 24, qMax(fm.height(), 16) + 2};
  }
  [[nodiscard]] QSize minimumSizeHint() const override { return {40, sizeHint().height()}; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF r = QRectF(rect());
    const double icon = 16;
    const QRectF iconRect(rtl ? r.right() - icon : r.left(), r.center().y() - icon / 2, icon, icon);
    if (status_ == SessionLiveStatus::active) {
      p.setPen(Qt::NoPen);
      p.setBrush(color_);
      // The dot is only 7 px wide but is centred in the same 16 px box as the icons, so the text
      // does not shift when the state changes.
      p.drawEllipse(iconRect.center(), 3.5, 3.5);
    } else {
      MaterialIconPainter::paint(p, iconRect,
                                 status_ == SessionLiveStatus::upcoming ? kCardIconSchedule : kCardIconCheckCircle,
                                 color_, layoutDirection());
    }
    QFont f = font();
    f.setWeight(QFont::Bold);
    p.setFont(f);
    p.setPen(color_);
    const QRectF textRect = rtl ? QRectF(r.left(), r.top(), r.width() - icon - 6, r.height())
                                : QRectF(r.left() + icon + 6, r.top(), r.width() - icon - 6, r.height());
    // Measured with the bold font that draws the text. The widget's own font is lighter and would
    // let the end of the text run past the box.
    const QString shown = QFontMetrics(f).elidedText(label_, Qt::ElideRight, int(textRect.width()));
    p.drawText(textRect, Qt::AlignVCenter | startSide(rtl), shown);
  }

private:
  SessionLiveStatus status_ = SessionLiveStatus::upcoming;
  QString label_;
  QColor color_;
};

// ---- SessionLiveCardSection ------------------------------------------------

SessionLiveCardSection::SessionLiveCardSection(SessionTimeWindow window, QDateTime now, std::function<void()> onView,
                                               std::optional<QString> viewLabel, QWidget* parent)
    : QWidget(parent), window_(std::move(window)), now_(std::move(now)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  indicator_ = new SessionLiveStatusIndicator(this);
  indicator_->setFont(AppTheme::current().textTheme.bodySmall.font());
  column->addWidget(indicator_);
  viewButton_ = new QPushButton(this);
  viewButton_->setObjectName(QStringLiteral("session-details-action"));
  viewButton_->setCursor(Qt::PointingHandCursor);
  viewButton_->setMinimumHeight(32);
  // The handler reads onView_ at the moment of the click, so setView can swap the action without
  // connecting again, and an empty one does nothing.
  connect(viewButton_, &QPushButton::clicked, this, [this] {
    if (onView_) onView_();
  });
  column->addWidget(viewButton_);
  // Both calls use the indicator or the button, so they must come after the two have been created.
  setView(std::move(onView), std::move(viewLabel));
  refresh();
}

QString SessionLiveCardSection::upcomingLabel(QStringView languageCode, const QDateTime& start, const QDateTime& now) {
  const qint64 d = now.msecsTo(start);
  const bool english = languageCode == u"en";
  // Covers the last minute and also a start already passed, where the difference is negative. Only
  // the exact code "en" gives English; any other code gives the Arabic text.
  if (d <= 60000) return english ? QStringLiteral("Starting now") : QString::fromUtf8("هتبدأ حالًا");
  // Rounds up to whole minutes, so the countdown does not promise less time than is left: 61 000
  // ms gives (61 000 + 59 999) / 60 000 = 2 minutes, and 120 000 ms also gives 2. Because of the
  // check above, the count shown here is at least 2.
  const qint64 minutes = (d + 59999) / 60000;
  const QString prefix = english ? QStringLiteral("Starts in ") : QString::fromUtf8("هتبدأ بعد ");
  return prefix + AppDateFormatter::durationLabel(languageCode, std::chrono::minutes(minutes));
}

// Ended and live are fixed texts; only the upcoming state leaves the switch, since its text
// depends on the distance between now_ and the start.
QString SessionLiveCardSection::label() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  switch (status()) {
    case SessionLiveStatus::completed:
      return l10n.text(session_card_texts::ended);
    case SessionLiveStatus::active:
      return l10n.text(session_card_texts::liveNow);
    case SessionLiveStatus::upcoming:
      break;
  }
  return upcomingLabel(l10n.localeName(), window_.scheduledAt(), now_);
}

void SessionLiveCardSection::setNow(const QDateTime& now) {
  now_ = now;
  refresh();
}

// Replaces action and label together. The button shows only when both are present, so a label
// without an action never appears as a dead button.
void SessionLiveCardSection::setView(std::function<void()> onView, std::optional<QString> viewLabel) {
  onView_ = std::move(onView);
  viewLabel_ = std::move(viewLabel);
  const bool shown = onView_ && viewLabel_;
  viewButton_->setText(viewLabel_.value_or(QString()));
  viewButton_->setVisible(shown);
  const AppTheme& theme = AppTheme::current();
  // The theme's colours are written into the string, so the button keeps the old ones until this
  // runs again.
  viewButton_->setStyleSheet(QStringLiteral("QPushButton#session-details-action { background: %1; color: %2; "
                                            "border: none; border-radius: 10px; padding: 4px 12px; font-weight: 700; }")
                                 .arg(theme.scheme.secondaryContainer.name(), theme.scheme.onSecondaryContainer.name()));
}

// Recomputes state, text and colour from window_ and now_. It must run after either the time, the
// theme or the language has changed, since the indicator holds copies.
void SessionLiveCardSection::refresh() {
  const AppTheme& theme = AppTheme::current();
  const SessionLiveStatus s = status();
  const QColor color = s == SessionLiveStatus::completed ? theme.scheme.outline
                       : s == SessionLiveStatus::active  ? theme.scheme.primary
                                                         : theme.scheme.onSurfaceVariant;
  indicator_->set(s, label(), color);
}

void SessionLiveCardSection::restyle() {
  // Passes the present action and label back in; the parameters are taken by value, so the members
  // can be overwritten from them. What this gains is a style sheet with the new theme's colours.
  setView(onView_, viewLabel_);
  refresh();
}

void SessionLiveCardSection::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange) restyle();
  QWidget::changeEvent(event);
}

// ---- SessionCardWidget -----------------------------------------------------

SessionCardWidget::SessionCardWidget(Session session, StatusChanged onStatusChanged, QDateTime now,
                                     SessionCardEnvironment environment, QWidget* parent)
    : QFrame(parent),
      session_(std::move(session)),
      onStatusChanged_(std::move(onStatusChanged)),
      now_(std::move(now)),
      env_(std::move(environment)) {
  // The card paints its own background, bar and border in paintEvent, so the style sheet's
  // background is kept out.
  setAttribute(Qt::WA_StyledBackground, false);
  const AppTheme& theme = AppTheme::current();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kCardBarWidth + 14, 14, 10, 14);
  row->setSpacing(12);

  auto* timeBlock = new QVBoxLayout;
  timeBlock->setSpacing(0);
  time_ = new QLabel(this);
  QFont tf = theme.textTheme.titleMedium.font();
  tf.setWeight(QFont::Bold);
  time_->setFont(tf);
  period_ = new QLabel(this);
  period_->setFont(theme.textTheme.labelSmall.font());
  // The day period follows the time on the same line ("04:30 م"): a
  // reader never sees the suffix cut off under its time.
  auto* timeLine = new QHBoxLayout;
  timeLine->setSpacing(4);
  timeLine->addWidget(time_, 0, Qt::AlignVCenter);
  timeLine->addWidget(period_, 0, Qt::AlignVCenter);
  timeBlock->addLayout(timeLine);
  timeBlock->addStretch();
  row->addLayout(timeBlock);

  column_ = new QVBoxLayout;
  column_->setSpacing(6);
  title_ = new ElidedLabel(this);
  QFont titleFont = theme.textTheme.titleSmall.font();
  titleFont.setWeight(QFont::Bold);
  title_->setFont(titleFont);
  badges_ = new QWidget(this);
  auto* badgeRow = new QHBoxLayout(badges_);
  badgeRow->setContentsMargins(0, 0, 0, 0);
  badgeRow->setSpacing(4);
  titleLine_ = new SessionCardTitleLine(title_, badges_, this);
  column_->addWidget(titleLine_);

  auto* durationRow = new QHBoxLayout;
  durationRow->setSpacing(4);
  durationIcon_ = new QLabel(this);
  duration_ = new QLabel(this);
  duration_->setFont(theme.textTheme.bodySmall.font());
  durationRow->addWidget(durationIcon_);
  durationRow->addWidget(duration_, 1);
  column_->addLayout(durationRow);

  // Starts without a view action; rebuildTexts at the end of the constructor supplies it once the
  // lookups have been asked.
  live_ = new SessionLiveCardSection(SessionTimeWindow::fromSession(session_), now_, {}, std::nullopt, this);
  column_->addWidget(live_);
  row->addLayout(column_, 1);

  menu_ = new AppIconButton(kCardIconMoreVert, 22,
                            AppLocalizations::of(this).text(session_card_texts::changeStatusButton),
                            [this] { showStatusSheet(); }, this);
  row->addWidget(menu_, 0, Qt::AlignTop);

  // These calls need the finished layout: the margins are set on it, and the cycle label is
  // inserted relative to live_.
  applyBarMargins();
  updateCycleLabel();
  rebuildTexts();
  // The labels carry colours of their own, which a theme change does not
  // reach: they are set again once the new theme's style sheet is in place.
  ThemeApplier::restyleOnApply(this, [this] {
    applyColours();
    // live_ is read through the card when the theme changes, so this reaches the current section
    // even after setSession has replaced it.
    live_->restyle();
  });
}

// An unknown or new status falls through to the scheduled colour. Cancelled is the one case that
// follows the theme, which is why this is a function and not a table of constants.
QColor SessionCardWidget::statusColor(const QString& status) {
  if (status == SessionStatus::kAttended) return QColor::fromRgba(kCardAttended);
  if (status == SessionStatus::kAbsent) return QColor::fromRgba(kCardAbsent);
  if (status == SessionStatus::kExcused) return QColor::fromRgba(kCardExcused);
  if (status == SessionStatus::kPostponed) return QColor::fromRgba(kCardPostponed);
  if (status == SessionStatus::kCancelled) return AppTheme::current().scheme.error;
  return QColor::fromRgba(kCardScheduled);
}

namespace {

// Gives none for a missing id, an empty id or an empty lookup callback, so callers need no checks
// of their own before using the result.
std::optional<Student> cardStudentOf(const SessionCardEnvironment& env, const Session& s) {
  if (!s.studentId || s.studentId->isEmpty() || !env.student) return std::nullopt;
  return env.student(*s.studentId);
}

std::optional<StudentGroup> cardGroupOf(const SessionCardEnvironment& env, const Session& s) {
  if (!s.groupId || s.groupId->isEmpty() || !env.group) return std::nullopt;
  return env.group(*s.groupId);
}

}  // namespace

// The student id decides first. When it is set but the student is not found, for instance because
// it is not loaded yet, the general session text is shown and the group is not asked.
// refreshLookups brings in the name later.
QString SessionCardWidget::title() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  if (session_.studentId && !session_.studentId->isEmpty()) {
    if (auto student = cardStudentOf(env_, session_)) return student->name;
    return l10n.text(session_card_texts::studySession);
  }
  if (session_.groupId && !session_.groupId->isEmpty()) {
    if (auto group = cardGroupOf(env_, session_)) return group->name;
    return l10n.text(session_card_texts::groupSession);
  }
  return l10n.text(session_card_texts::studySession);
}

// Asks for the group before the student. rebuildTexts picks the action in the same order, and the
// two must stay alike or the button would name one page and open another.
std::optional<QString> SessionCardWidget::viewLabel() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  if (cardGroupOf(env_, session_)) return l10n.text(session_card_texts::viewGroup);
  if (cardStudentOf(env_, session_)) return l10n.text(session_card_texts::viewStudent);
  return std::nullopt;
}

QString SessionCardWidget::durationText() const {
  if (!session_.durationMinutes) return AppLocalizations::of(this).text(session_card_texts::noDuration);
  return AppDateFormatter::durationLabel(cardLanguage(this), std::chrono::minutes(*session_.durationMinutes));
}

// Builds the time window from the session at each call, so it cannot go stale when the session is
// replaced.
bool SessionCardWidget::isLiveAt(const QDateTime& now) const {
  return SessionTimeWindow::fromSession(session_).isActiveAt(now);
}

// Brings everything derived from session_ and the lookups up to date. It may be called any number
// of times: badges are removed and made anew, and the rest is overwritten.
void SessionCardWidget::rebuildTexts() {
  const QString lang = cardLanguage(this);
  time_->setText(AppDateFormatter::timeHourMinute(lang, session_.scheduledAt));
  period_->setText(AppDateFormatter::timePeriod(lang, session_.scheduledAt));
  const QString t = title();
  title_->setText(t);
  // The label may cut a long name, so the full one stays readable in the tool tip.
  title_->setToolTip(t);

  auto* badgeRow = static_cast<QHBoxLayout*>(badges_->layout());
  // takeAt hands over the layout item, which is deleted below; deleting the item does not delete
  // its widget. Hiding the badge at once keeps it from showing beside its successor until the
  // event loop deletes it.
  while (QLayoutItem* item = badgeRow->takeAt(0)) {
    // This runs inside palette changes, while a theme change restyles every
    // widget: deleting at once would pull a badge from under it.
    if (QWidget* badge = item->widget()) {
      badge->hide();
      badge->deleteLater();
    }
    delete item;
  }
  if (SessionType::parse(session_.sessionType) != SessionType::regular) {
    badgeRow->addWidget(new SessionTypeBadge(session_.sessionType, badges_));
  }
  // A lesson counts as private only with a student and no group. Empty ids are treated like
  // missing ones, as in title.
  const bool individual = session_.studentId && !session_.studentId->isEmpty() &&
                          (!session_.groupId || session_.groupId->isEmpty());
  if (individual) badgeRow->addWidget(new PrivateSessionBadge(badges_));
  badges_->setVisible(badgeRow->count() > 0);
  // A new name or badge can change the height without changing the width, so the layout is told
  // and the children are placed at once instead of waiting for a resize.
  titleLine_->updateGeometry();
  static_cast<SessionCardTitleLine*>(titleLine_)->place();

  duration_->setText(durationText());
  applyColours();

  std::function<void()> onView;
  if (auto group = cardGroupOf(env_, session_)) {
    // The callback and the group are captured as copies, so the button does not depend on the
    // card's members or on a second lookup when it is clicked.
    onView = [push = env_.push, g = *group] {
      if (push) push(QStringLiteral("/groups/") + routeSegment(g.id), std::any(g));
    };
  } else if (auto student = cardStudentOf(env_, session_)) {
    onView = [push = env_.push, s = *student] {
      if (push) push(studentDestination(s), std::any(s));
    };
  }
  live_->setView(onView, viewLabel());
  // The hand shows exactly when a click on the card would record the lesson, because
  // mouseReleaseEvent asks the same method.
  setCursor(privateRecordStudent() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

// Sets colours on the child labels only, so the card itself gets no palette change from it and
// changeEvent is not entered again.
void SessionCardWidget::applyColours() {
  const AppTheme& theme = AppTheme::current();
  setCardLabelColor(time_, theme.scheme.onSurface);
  setCardLabelColor(period_, theme.scheme.onSurfaceVariant);
  setCardLabelColor(title_, theme.scheme.onSurface);
  setCardLabelColor(duration_, theme.scheme.onSurfaceVariant);
  durationIcon_->setPixmap(cardIconPixmap(kCardIconSchedule, 14, theme.scheme.onSurfaceVariant, devicePixelRatioF()));
  update();
}

std::optional<Student> SessionCardWidget::privateRecordStudent() const {
  // Three things rule out recording by click: no callback, a lesson that belongs to a group, or a
  // student that the lookup does not find.
  if (!env_.recordPrivate || (session_.groupId && !session_.groupId->isEmpty())) return std::nullopt;
  return cardStudentOf(env_, session_);
}

void SessionCardWidget::mouseReleaseEvent(QMouseEvent* event) {
  // Acts on release inside the card, so pressing and then dragging off it cancels the click. Other
  // buttons and cards that cannot record go to the base class.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    if (auto student = privateRecordStudent()) {
      env_.recordPrivate(session_, *student);
      event->accept();
      return;
    }
  }
  QFrame::mouseReleaseEvent(event);
}

// Keeps the label in step with the billing type: removed when not wanted, updated in place when it
// exists, otherwise created. On the first call cycleLabel_ is null, and deleting null does
// nothing.
void SessionCardWidget::updateCycleLabel() {
  const bool wanted = session_.billingType == QStringLiteral("specific_sessions");
  if (!wanted) {
    delete cycleLabel_;
    cycleLabel_ = nullptr;
    return;
  }
  if (cycleLabel_) {
    cycleLabel_->setSession(session_);
    return;
  }
  cycleLabel_ = new BillingCycleProgressLabel(session_, env_.ownerSessions, this);
  // Placed directly before the live section. With the title line at 0, the duration row at 1 and
  // live_ at 2, the label takes 2 and live_ moves to 3. live_ must therefore already be in the
  // column.
  column_->insertWidget(column_->indexOf(live_), cycleLabel_);
}

void SessionCardWidget::setNow(const QDateTime& now) {
  // Taken before now_ is overwritten. Only the border depends on the live state, so the card
  // repaints just when it enters or leaves that state; the section refreshes its own text.
  const bool wasLive = isLiveAt(now_);
  now_ = now;
  live_->setNow(now_);
  if (wasLive != isLiveAt(now_)) update();
}

// The live section receives its time window at construction and has no setter for it, so a new
// session needs a new section. deleteLater lets a handler still running in the old one finish. The
// new one must be in the column before updateCycleLabel looks up its position, and rebuildTexts
// then gives it its view action.
void SessionCardWidget::setSession(Session session) {
  session_ = std::move(session);
  live_->deleteLater();
  live_->hide();
  column_->removeWidget(live_);
  live_ = new SessionLiveCardSection(SessionTimeWindow::fromSession(session_), now_, {}, std::nullopt, this);
  column_->addWidget(live_);
  updateCycleLabel();
  rebuildTexts();
}

void SessionCardWidget::refreshLookups() { rebuildTexts(); }

void SessionCardWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppTheme& theme = AppTheme::current();
  const bool live = isLiveAt(now_);
  const double w = live ? 1.5 : 1.0;
  // The border is drawn centred on its path, so the box shrinks by half the pen width: 0.75 px
  // when live, 0.5 px otherwise. Without this the outer half would be cut off at the widget's
  // edge.
  const QRectF r = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
  QPainterPath outline;
  outline.addRoundedRect(r, kCardRadius, kCardRadius);
  p.fillPath(outline, theme.scheme.surfaceContainerLowest.isValid() ? theme.scheme.surfaceContainerLowest
                                                                    : theme.scheme.surface);
  p.save();
  // The clip rounds the bar's corners to the card's shape. It is lifted by restore before the
  // border is drawn, which would otherwise lose its outer half.
  p.setClipPath(outline);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const QRectF bar(rtl ? r.right() - kCardBarWidth : r.left(), r.top(), kCardBarWidth, r.height());
  p.fillRect(bar, statusColor(session_.status));
  p.restore();
  p.setPen(QPen(live ? AppColorScheme::withOpacity(theme.scheme.primary, 0.55) : theme.scheme.outlineVariant, w));
  p.setBrush(Qt::NoBrush);
  p.drawPath(outline);
}

void SessionCardWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange) rebuildTexts();
  // The painted bar reads the direction at each paint, but the margins are stored values and have
  // to be swapped here.
  if (event->type() == QEvent::LayoutDirectionChange) applyBarMargins();
  QFrame::changeEvent(event);
}

void SessionCardWidget::applyBarMargins() {
  // The status bar sits at the leading edge; margins do not mirror.
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // The bar's side gets 5 + 14 = 19 px and the other side 10 px: left 19 and right 10 when reading
  // left to right, the reverse otherwise.
  layout()->setContentsMargins(rtl ? 10 : kCardBarWidth + 14, 14, rtl ? kCardBarWidth + 14 : 10, 14);
}

void SessionCardWidget::showStatusSheet() {
  // The sheet stays open while the program goes on, and the card may be deleted meanwhile. The
  // guarded pointer then turns null and the choice is dropped.
  QPointer<SessionCardWidget> self(this);
  auto* content = new SessionStatusSheet(session_.status, [self](const QString& status) {
    if (self) (void)self->applyStatus(status);
  });
  AppBottomSheet::show(this, content, {.showDragHandle = true, .transparentBackground = false});
}

QFuture<bool> SessionCardWidget::applyStatus(const QString& newStatus) {
  // Choosing the status already set ends here with false, without a billing question or a
  // callback.
  if (newStatus == session_.status) return QtFuture::makeReadyFuture(false);
  const bool attendance = newStatus == SessionStatus::kAttended || newStatus == SessionStatus::kAbsent ||
                          newStatus == SessionStatus::kExcused;
  // Only the three attendance statuses are tied to the time; postponing or cancelling passes
  // straight on. The time is now_, the last one given by the owner, not the system clock.
  if (attendance && !SessionTimeWindow::fromSession(session_).canRecordAt(now_)) {
    AppSnackBar::showError(this, AppLocalizations::of(this).text(session_card_texts::tooEarlyToRecord));
    return QtFuture::makeReadyFuture(false);
  }
  QPointer<SessionCardWidget> self(this);
  // The answer comes later, so the new status is captured by value and the card through a guarded
  // pointer. Passing this as context runs the continuation in the card's thread. A refusal
  // completes with false and leaves the owner uncalled.
  return LessonBillingImpactConfirmation::confirm(this, newStatus, session_.id, std::nullopt, env_.preview)
      .then(this, [self, newStatus](bool confirmed) {
        if (!confirmed || !self) return false;
        if (self->onStatusChanged_) self->onStatusChanged_(newStatus);
        return true;
      });
}

// Meant to be called by the owner after a successful write, not by applyStatus: the make-up offer
// should not appear for a postponement that was never stored.
void SessionCardWidget::statusWritten(const QString& status) {
  if (status != SessionStatus::kPostponed) return;
  promptMakeupShortcut(this, session_.id, env_.push);
}

void SessionCardWidget::promptMakeupShortcut(QWidget* context, const QString& sessionId,
                                             const std::function<void(const QString&, std::any)>& push) {
  const AppLocalizations& l10n = AppLocalizations::of(context);
  SnackBarContent content;
  content.type = SnackBarType::info;
  content.message = l10n.text(session_card_texts::makeupPrompt);
  content.actionLabel = l10n.text(session_card_texts::makeupAction);
  // Holds copies of the callback and the session id, so pressing the action later does not depend
  // on the card that raised the notice.
  content.onAction = [push, sessionId] {
    if (push) push(QStringLiteral("/sessions/add"), std::any(QVariantMap{{QStringLiteral("makeupForSessionId"), sessionId}}));
  };
  // An action notice stays until it is pressed or dismissed.
  AppSnackBarHost::of(context).show(new AppSnackBarNotice(std::move(content)));
}

// ---- SessionStatusSheet ----------------------------------------------------

SessionStatusSheet::SessionStatusSheet(QString currentStatus, std::function<void(const QString&)> onChosen,
                                       QWidget* parent)
    : QWidget(parent), current_(std::move(currentStatus)), onChosen_(std::move(onChosen)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 16);
  column->setSpacing(2);
  auto* title = new QLabel(AppLocalizations::of(this).text(session_card_texts::changeStatus), this);
  QFont f = AppTheme::current().textTheme.titleMedium.font();
  f.setWeight(QFont::Bold);
  title->setFont(f);
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  column->addSpacing(8);
  // A sheet held under its full height (a short window) scrolls its
  // options rather than squeezing them over each other.
  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);
  for (const StatusOption& option : cardStatusOptions()) {
    // The row whose value equals the current status is drawn as selected; a status outside the
    // list selects none.
    auto* row = new SessionStatusSheetOption(option, option.value == current_, list);
    row->setObjectName(QStringLiteral("status-option-") + option.value);
    // The value is copied into the handler, and every row goes through choose, including the
    // selected one. applyStatus is what ignores an unchanged status.
    connect(row, &QAbstractButton::clicked, this, [this, value = option.value] { choose(value); });
    rows->addWidget(row);
  }
  column->addWidget(transparentScrollArea(list, this), 1);
}

QStringList SessionStatusSheet::statusValues() {
  QStringList out;
  for (const StatusOption& o : cardStatusOptions()) out << o.value;
  return out;
}

void SessionStatusSheet::choose(const QString& status) {
  // Copied out first because closing the sheet may destroy this object and onChosen_ with it.
  // After closeEnclosing no member is read, and the callback, which may open a dialog of its own,
  // runs once the sheet has been told to close.
  auto chosen = onChosen_;
  AppBottomSheet::closeEnclosing(this, status);
  if (chosen) chosen(status);
}

}  // namespace quorvi
