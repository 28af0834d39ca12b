/*
 * Sorts the route's untyped extra into form arguments by trying a Session, a Student and a map in
 * that order; any other extra leaves the arguments empty.
 */
#include "features/sessions/presentation/pages/session_route_arguments.h"

#include <QVariantMap>

namespace quorvi {

SessionFormArguments sessionFormArguments(const RouteState& state) {
  SessionFormArguments args;
  if (const Session* session = state.extraAs<Session>()) {
    args.session = *session;
  } else if (const Student* student = state.extraAs<Student>()) {
    args.student = *student;
  } else if (const QVariantMap* map = state.extraAs<QVariantMap>()) {
    const QVariant date = map->value(QStringLiteral("initialDate"));
    if (date.canConvert<QDateTime>() && date.toDateTime().isValid()) args.initialDate = date.toDateTime();
    const QVariant makeup = map->value(QStringLiteral("makeupForSessionId"));
    // Takes a real string only, so a number under this key is not turned into an id.
    if (makeup.typeId() == QMetaType::QString) args.makeupForSessionId = makeup.toString();
  }
  return args;
}

}  // namespace quorvi
