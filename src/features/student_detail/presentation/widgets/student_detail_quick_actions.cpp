/*
 * Builds a WhatsApp tile and a call tile and opens the matching link when one is tapped. The
 * constructor copies the student; the subtitles and the tap handlers all read the number from that
 * copy through phoneOf, so they agree on whether there is one. A tap turns the number into a URL
 * and hands it to WhatsAppHelper::openExternal.
 */
#include "features/student_detail/presentation/widgets/student_detail_quick_actions.h"

#include "core/utils/phone_number_normalizer.h"
#include "core/utils/whatsapp_helper.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_action_tile.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_tile_pair.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

StudentDetailQuickActions::StudentDetailQuickActions(Student student, QWidget* parent)
    : QWidget(parent), student_(std::move(student)) {
  setObjectName(QStringLiteral("StudentDetailQuickActions"));
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  // formatForDisplay leads with U+200E, so the number reads left to right
  // inside Arabic text.
  const std::optional<QString> phone = phoneOf(student_);
  const QString subtitle = phone ? PhoneNumberNormalizer::formatForDisplay(*phone) : QString();
  // The tile callbacks hold a guarded pointer, so one that runs after this widget is destroyed
  // does nothing.
  QPointer<StudentDetailQuickActions> self(this);
  whatsApp_ = new StudentDetailActionTile(QuorviGlyph::whatsapp, l10n.pick(u"واتساب", u"WhatsApp"), subtitle,
                                          [self] {
                                            if (self) self->openWhatsApp();
                                          });
  whatsApp_->setObjectName(QStringLiteral("student-detail-whatsapp"));
  call_ = new StudentDetailActionTile(QuorviGlyph::phone, l10n.pick(u"اتصال", u"Call"), subtitle, [self] {
    if (self) self->openCall();
  });
  call_->setObjectName(QStringLiteral("student-detail-call"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new StudentDetailTilePair(whatsApp_, call_, this));
}

std::optional<QString> StudentDetailQuickActions::phoneOf(const Student& student) {
  // An empty string counts as no phone: with "" the subtitles stay empty and both taps return
  // early. The text is not trimmed or checked further here.
  if (!student.phone || student.phone->isEmpty()) return std::nullopt;
  return student.phone;
}

void StudentDetailQuickActions::openWhatsApp() {
  const std::optional<QString> phone = phoneOf(student_);
  if (!phone) return;
  const QUrl url = WhatsAppHelper::phoneChatUrl(*phone);
  if (!WhatsAppHelper::openExternal(url)) {
    qDebug().noquote() << "Could not launch WhatsApp: the platform refused the link";
  }
}

void StudentDetailQuickActions::openCall() {
  const std::optional<QString> phone = phoneOf(student_);
  if (!phone) return;
  const QUrl url = PhoneNumberNormalizer::telUrl(*phone);
  // The call link goes through the same opener as the chat link; only the URL differs.
  if (!WhatsAppHelper::openExternal(url)) {
    qDebug().noquote() << "Could not launch Call: the platform refused the link";
  }
}

}  // namespace quorvi
