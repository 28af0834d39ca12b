/*
 * Checks pasted text step by step against the shape of a group invite and rebuilds the link from
 * the configured host and the code alone. parse does the work; normalize and isValid only reshape
 * its result, so the three cannot disagree.
 */
#include "core/utils/whatsapp_group_link.h"

#include "core/utils/phone_number_normalizer.h"

#include <QRegularExpression>

namespace quorvi {

namespace {

bool isInviteCode(QStringView s) {
  if (s.size() < 10) return false;
  for (QChar c : s) {
    const char16_t u = c.unicode();
    const bool ok = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                    (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::optional<QUrl> WhatsAppGroupLink::parse(QStringView text, const WhatsAppSettings& settings) {
  QString s = PhoneNumberNormalizer::removeInvisibleMarks(text).trimmed();

  // Anchored at both ends, so a Markdown link with other words around it is not unwrapped. The
  // capture stops at whitespace or ")".
  static const QRegularExpression markdown(
      QStringLiteral(R"(^\[[^\]]*\]\((https://[^)\s]+)\)$)"),
      QRegularExpression::CaseInsensitiveOption);
  if (const auto m = markdown.match(s); m.hasMatch()) s = m.captured(1);

  const QUrl url(s, QUrl::StrictMode);
  if (!url.isValid() || url.isRelative()) return std::nullopt;
  if (url.scheme().compare(u"https", Qt::CaseInsensitive) != 0) return std::nullopt;
  if (url.host().compare(settings.groupInviteHost, Qt::CaseInsensitive) != 0) return std::nullopt;

  // Empty parts are skipped, which lets "/CODE/" pass as one segment, while "/x/CODE" has two and
  // is refused.
  const QStringList segments = url.path(QUrl::FullyDecoded).split(u'/', Qt::SkipEmptyParts);
  if (segments.size() != 1 || !isInviteCode(segments.front())) return std::nullopt;

  // Starting from an empty URL leaves behind whatever else the input carried, such as a query or a
  // port.
  QUrl canonical;
  canonical.setScheme(QStringLiteral("https"));
  canonical.setHost(settings.groupInviteHost.toLower());
  canonical.setPath(u'/' + segments.front());
  return canonical;
}

std::optional<QString> WhatsAppGroupLink::normalize(QStringView text,
                                                    const WhatsAppSettings& settings) {
  const auto url = parse(text, settings);
  if (!url) return std::nullopt;
  return url->toString(QUrl::FullyEncoded);
}

bool WhatsAppGroupLink::isValid(QStringView text, const WhatsAppSettings& settings) {
  return parse(text, settings).has_value();
}

}  // namespace quorvi
