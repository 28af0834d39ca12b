/*
 * Shows the teacher's name and centre on a rounded card, with an initial in a circle and a
 * sign-out button. The data comes from a reader function: refresh runs it, fills the labels and
 * unfolds or folds the card. profile_ is the state the methods share; while it is empty the card
 * has no height, paints nothing and opens no profile. The constructor calls refresh once, and
 * later changes of the data show only after another call.
 */
#include "core/layout/sidebar_teacher_card.h"

#include "core/database/app_database.h"
#include "core/database/daos/teacher_dao.h"
#include "core/di/service_locator.h"
#include "core/layout/sidebar_destination.h"
#include "core/utils/log.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/theme_text.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kLogoutRounded{0xe9ba, MaterialIconStyle::rounded};

}  // namespace

// ---------------------------------------------------------------- avatar

TeacherAvatar::TeacherAvatar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TeacherAvatar"));
  setFixedSize(2 * kRadius, 2 * kRadius);
}

QString TeacherAvatar::initialOf(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("?");
  // Cuts at a grapheme boundary, so a letter followed by a combining mark stays whole where
  // left(1) would keep the bare letter.
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
  const qsizetype end = graphemes.toNextBoundary();
  // toNextBoundary returns -1 when it finds no boundary; one code unit is the fallback.
  return trimmed.left(end > 0 ? end : 1);
}

void TeacherAvatar::setName(const QString& name) {
  initial_ = initialOf(name);
  setAccessibleName(initial_);
  update();
}

void TeacherAvatar::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(schemeColorOr(scheme.primaryContainer, scheme.primary));
  painter.drawEllipse(QRectF(rect()));
  painter.setFont(themetext::roleFont(&AppTextTheme::titleSmall, std::nullopt, 800));
  painter.setPen(scheme.primary);
  painter.drawText(rect(), Qt::AlignCenter, initial_);
}

// ---------------------------------------------------------------- card

SidebarTeacherCard::SidebarTeacherCard(ProfileReader reader, std::function<void()> onOpenProfile,
                                       std::function<void()> onSignOut, QWidget* parent)
    : QWidget(parent),
      reader_(std::move(reader)),
      onOpenProfile_(std::move(onOpenProfile)),
      onSignOut_(std::move(onSignOut)) {
  setObjectName(QStringLiteral("SidebarTeacherCard"));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // All children sit in one inner widget, so refresh can hide them together.
  content_ = new QWidget(this);
  outer->addWidget(content_);
  auto* row = new QHBoxLayout(content_);
  row->setContentsMargins(10, 6, 2, 6);
  row->setSpacing(0);
  avatar_ = new TeacherAvatar(content_);
  row->addWidget(avatar_, 0, Qt::AlignVCenter);
  row->addSpacing(10);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  texts->setContentsMargins(0, 0, 0, 0);
  name_ = new StyledText({}, themetext::font(&AppTextTheme::titleSmall, std::nullopt, 700),
                         themetext::color(&AppColorScheme::onSurface));
  name_->setObjectName(QStringLiteral("teacherName"));
  name_->setMaxLines(1);
  center_ = new StyledText({}, themetext::font(&AppTextTheme::labelSmall),
                           themetext::color(&AppColorScheme::onSurfaceVariant));
  center_->setObjectName(QStringLiteral("centerName"));
  center_->setMaxLines(1);
  texts->addWidget(name_);
  texts->addWidget(center_);
  // The two labels get their parent here: texts was built without one, and adding it to the row
  // hands them to content_.
  row->addLayout(texts, 1);
  signOut_ = new AppIconButton(kLogoutRounded, 20,
                               AppLocalizations::current().pick(u"تسجيل الخروج", u"Sign out"), [this] {
                                 if (onSignOut_) onSignOut_();
                               });
  signOut_->setObjectName(QStringLiteral("signOutButton"));
  row->addWidget(signOut_, 0, Qt::AlignVCenter);
  // Must stay last, as it runs the reader at once and writes to the widgets made above.
  refresh();
}

void SidebarTeacherCard::setSignOutControl(QWidget* control) {
  if (!control) return;
  // The cast relies on the constructor giving content_ a QHBoxLayout.
  auto* row = static_cast<QHBoxLayout*>(content_->layout());
  control->setParent(content_);
  // replaceWidget returns the layout item that held the button, and the caller owns it. Deleting
  // the item leaves the button itself alive, hence the hide below.
  delete row->replaceWidget(signOut_, control);
  signOut_->hide();
  delete signOutControl_;
  signOutControl_ = control;
  control->show();
}

void SidebarTeacherCard::refresh() {
  // Stays empty when there is no reader, when it returns nothing or when it throws a
  // std::exception; the earlier profile is then dropped, not kept.
  std::optional<TeacherCardProfile> read;
  try {
    if (reader_) read = reader_();
  } catch (const std::exception& error) {
    // A card that cannot be read is left out; the shell goes on.
    logEvent(u"SidebarTeacherCard", {{u"state", QStringLiteral("readFailed")}, {u"error", QString::fromUtf8(error.what())}});
  }
  profile_ = std::move(read);
  content_->setVisible(profile_.has_value());
  if (profile_) {
    avatar_->setName(profile_->name);
    name_->setText(profile_->name);
    center_->setText(profile_->centerName);
    center_->setVisible(!profile_->centerName.trimmed().isEmpty());
    setAccessibleName(profile_->name);
    // setFixedHeight(0) below sets both limits, so both must be lifted when a profile comes back,
    // or the card would stay folded.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
  } else {
    setFixedHeight(0);
  }
  updateGeometry();
  update();
}

SidebarTeacherCard::ProfileReader SidebarTeacherCard::accountProfileReader() {
  // The lambda captures nothing and asks the locator on each call, so a reader made before the
  // services are registered starts to deliver once they are.
  return []() -> std::optional<TeacherCardProfile> {
    ServiceLocator& locator = sl();
    if (!locator.isRegistered<AppDatabase>() || !locator.isRegistered<TeacherDao>()) return std::nullopt;
    const std::optional<TeacherData> teacher = locator.get<TeacherDao>().getTeacher();
    if (!teacher) return std::nullopt;
    // A missing centre name becomes an empty text, for which refresh hides the second line.
    return TeacherCardProfile{teacher->name, teacher->centerName.value_or(QString())};
  };
}

void SidebarTeacherCard::paintEvent(QPaintEvent*) {
  if (!profile_) return;
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), 14, 14);
  painter.fillPath(shape, schemeColorOr(scheme.surfaceContainerLow, scheme.surface));
}

void SidebarTeacherCard::mouseReleaseEvent(QMouseEvent* event) {
  // Acts on release: letting go of the button outside the card opens nothing.
  if (event->button() == Qt::LeftButton && profile_ && rect().contains(event->position().toPoint()) && onOpenProfile_) {
    onOpenProfile_();
  }
  QWidget::mouseReleaseEvent(event);
}

void SidebarTeacherCard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
