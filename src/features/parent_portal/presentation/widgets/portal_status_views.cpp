/*
 * Builds two centred pages for a portal without data to show: an icon with a sentence for a
 * failure, and an indicator for loading. Each is laid out once in its constructor, between two
 * equal stretches that hold the content in the vertical middle.
 */
#include "features/parent_portal/presentation/widgets/portal_status_views.h"

#include "core/theme/app_theme.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "core/widgets/rive/app_loading_indicator.h"

#include <QVBoxLayout>

namespace quorvi {

namespace {
constexpr MaterialIcon kPortalWarningIcon{0xe002, MaterialIconStyle::rounded};
}  // namespace

PortalErrorView::PortalErrorView(const QString& message, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PortalErrorView"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(32, 32, 32, 32);
  layout->setSpacing(16);
  layout->addStretch(1);
  auto* icon = new MaterialIconMark(kPortalWarningIcon, 64, AppTheme::current().scheme.error, {}, this);
  layout->addWidget(icon, 0, Qt::AlignHCenter);
  text_ = new StyledText(textFor(message), themetext::font(&AppTextTheme::bodyLarge),
                         themetext::color(&AppColorScheme::onSurface), this);
  text_->setMaxLines(0);
  text_->setHorizontalAlignment(Qt::AlignHCenter);
  // Added without an alignment, unlike the icon, so the label takes the full width between the
  // margins and centres its text inside it.
  layout->addWidget(text_);
  layout->addStretch(1);
}

QString PortalErrorView::textFor(const QString& message) {
  // The match is exact. Any message other than the two known codes is shown as it came, after a
  // general error prefix.
  if (message == u"PORTAL_NOT_FOUND") {
    return QStringLiteral("تم إلغاء صلاحية الوصول لهذا الطالب من قبل المعلم، أو الرابط غير صحيح.");
  }
  if (message == u"SESSION_NOT_FOUND") return QStringLiteral("انتهت صلاحية جلستك. افتح رابط أي طالب للمتابعة.");
  return QStringLiteral("حدث خطأ: ") + message;
}

// Gives back the sentence on screen, not the code that was passed to the constructor.
QString PortalErrorView::shownText() const { return text_->text(); }

PortalLoadingView::PortalLoadingView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PortalLoadingView"));
  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  layout->addWidget(new AppLoadingIndicator(this), 0, Qt::AlignCenter);
  layout->addStretch(1);
}

}  // namespace quorvi
