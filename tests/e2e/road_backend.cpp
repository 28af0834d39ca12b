/*
 * Sets up one backend peer whose clock and teacher account come from files under the road's
 * folder. Both files are read again on each lookup, so a clock moved or an account created after
 * construction counts from the next one. The request log is built from the same peer.
 */
#include "road_backend.h"

#include "month_steps.h"
#include "parent_portal_backend_tables.h"
#include "road_plan.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

namespace quorvi::e2e {

// The peer is declared before the two members that take it, so it is constructed first and
// destroyed last.
RoadBackend::RoadBackend(const QString& dir) : workspace_(peer), guardian_(peer) {
  testing::addParentPortalBackendTables(peer);
  guardian_.servesUploadedLinks();
  assistant.answerFrom(&roadAssistantAnswer);
  // Invitations expire by the road's wall clock, which the app's processes
  // read from the folder, not by this process's clock.
  workspace_.setNow([dir] {
    QFile clock(QDir(dir).filePath(QStringLiteral("road-clock.txt")));
    const QDateTime at = clock.open(QIODevice::ReadOnly)
                             ? QDateTime::fromString(QString::fromUtf8(clock.readAll()).trimmed(), Qt::ISODate)
                             : QDateTime();
    // A clock file that is absent or does not parse falls back to this process's time.
    return at.isValid() ? at : QDateTime::currentDateTime();
  });
  peer.setTokenResolver([dir](const QString& token) -> std::optional<testing::PeerAccount> {
    static const QRegularExpression localToken(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    if (!localToken.match(token).hasMatch()) return std::nullopt;
    // The Hidden filter also lets the search enter folders whose names start with a dot.
    QDirIterator it(dir, {QStringLiteral("local_accounts.json")}, QDir::Files | QDir::Hidden,
                   QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      if (!f.open(QIODevice::ReadOnly)) continue;
      // Content that is not valid JSON yields an empty array, so the search goes on to the next
      // file.
      for (const QJsonValue& a : QJsonDocument::fromJson(f.readAll()).object().value(u"accounts").toArray()) {
        const QJsonObject o = a.toObject();
        if (o.value(u"email").toString() == QLatin1String(plan::kTeacherEmail))
          return testing::PeerAccount{o.value(u"uid").toString(), o.value(u"email").toString(), true};
      }
    }
    return std::nullopt;
  });
}

QString RoadBackend::requestLog() const {
  QStringList out;
  for (const testing::PeerRequest& r : peer.requests())
    out << QString::fromLatin1(r.method) + u' ' + QString::fromUtf8(r.target);
  return out.join(u'\n');
}

}  // namespace quorvi::e2e
