// The WhatsApp links over any stored phone, message and pasted group link:
// a chat link is a valid https address on the click-to-chat host whose path
// is the phone's digits and whose text reads back as the message; a group
// link is either refused or rebuilt in its one canonical form. The input's
// first line is the phone, the rest the message and the pasted link.
#include "core/utils/whatsapp_group_link.h"
#include "core/utils/whatsapp_helper.h"
#include "fuzz_support.h"

#include <QUrlQuery>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvi;
  using fuzz::require;
  const WhatsAppSettings settings;  // the shipped hosts
  const QString input = fuzz::text(data, size);
  const qsizetype lineEnd = input.indexOf(u'\n');
  const QString phone = lineEnd < 0 ? input : input.left(lineEnd);
  const QString message = lineEnd < 0 ? QString() : input.mid(lineEnd + 1);

  const QString number = WhatsAppHelper::chatNumberOf(phone);
  for (const QChar c : number) require(c >= u'0' && c <= u'9', "a chat number is ASCII digits");
  const QUrl url = WhatsAppHelper::phoneChatUrl(phone, message, settings);
  require(url.isValid() && url.scheme() == u"https" && url.host() == settings.clickToChatHost,
          "a chat link is a valid https address on the click-to-chat host");
  require(url.path() == u'/' + number, "a chat link's path is the number");
  const QUrlQuery query(url);
  // The message goes as UTF-8: what that cannot carry (a lone surrogate)
  // cannot come back.
  if (!message.isEmpty() && QString::fromUtf8(message.toUtf8()) == message) {
    require(query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded) == message,
            "the chat link's text reads back as the message");
  }

  if (const std::optional<QUrl> group = WhatsAppGroupLink::parse(message, settings)) {
    require(group->isValid() && group->scheme() == u"https" && group->host() == settings.groupInviteHost,
            "a group link is on the group invite host");
    require(!group->hasQuery() && !group->hasFragment() && group->port() == -1 && group->userInfo().isEmpty(),
            "a group link holds nothing but its code");
    const std::optional<QString> normal = WhatsAppGroupLink::normalize(message, settings);
    require(normal && WhatsAppGroupLink::normalize(*normal, settings) == normal,
            "a group link's canonical form is its own canonical form");
  } else {
    require(!WhatsAppGroupLink::isValid(message, settings), "a refused group link is not valid");
  }
  return 0;
}
