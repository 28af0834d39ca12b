#pragma once

#include <QString>
#include <QUrl>

class QSettings;

namespace quorvi {

/// Deployment settings of the outside pages the app links to. Read from the
/// settings store under "links/"; a deployment that sets none gets no link
/// (the actions say so or do nothing) rather than someone else's page.
struct AppLinkSettings {
  static constexpr const char* kCommunityInviteKey = "links/communityInvite";
  static constexpr const char* kNuvarisDownloadKey = "links/nuvarisDownload";
  static constexpr const char* kWebsiteKey = "links/website";
  static constexpr const char* kFacebookPageKey = "links/facebookPage";
  static constexpr const char* kInstagramProfileKey = "links/instagramProfile";
  static constexpr const char* kParentPortalKey = "links/parentPortal";

  /// The community's WhatsApp group invite link.
  QString communityInviteLink;
  /// The Nuvaris download page (an https page whose path is "/download").
  QUrl nuvarisDownloadPage;
  /// The product's official website, Facebook page and Instagram profile.
  QUrl website;
  QUrl facebookPage;
  QUrl instagramProfile;
  /// The hosted parent-portal page; a link is this followed by "/p/<token>".
  QUrl parentPortalPage;

  /// The short form shown under a link: host and path without the scheme
  /// or a trailing slash ("facebook.com/quorvi"); empty for no link.
  [[nodiscard]] static QString shortAddress(const QUrl& url);
  /// A student's portal link: "<portal page>/p/<token>" (trailing slashes of
  /// the page dropped); empty without a token or a configured page.
  [[nodiscard]] static QString parentPortalLink(const QUrl& portalPage, const QString& token);

  [[nodiscard]] static AppLinkSettings load(const QSettings& settings);
  /// Loaded once from the settings store, or the value given to setCurrent.
  [[nodiscard]] static AppLinkSettings current();
  static void setCurrent(const AppLinkSettings& settings);
};

}  // namespace quorvi
