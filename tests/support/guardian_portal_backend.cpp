#include "guardian_portal_backend.h"

#include <QHash>
#include <QSet>

#include <mutex>

namespace quorvi::testing {

struct GuardianPortalBackend::State {
  mutable std::mutex mutex;
  QList<GuardianPortalLink> links;
  QHash<QString, QStringList> sessions;
  QStringList tokensSeen;
  QSet<QString> silent;
  bool wrap = true;

  const GuardianPortalLink* byStudent(const QString& studentId) const {
    for (const GuardianPortalLink& link : links) {
      if (link.studentId == studentId && link.active) return &link;
    }
    return nullptr;
  }
  PeerJson studentJson(const GuardianPortalLink& link) const {
    PeerJson item{{"studentId", link.studentId.toStdString()}};
    if (link.sendToken) item["token"] = link.token.toStdString();
    item["studentName"] = link.studentName.toStdString();
    return item;
  }
  PeerJson documentJson(const GuardianPortalLink& link) const {
    return wrap ? PeerJson{{"data", link.document}} : link.document;
  }
  void tie(const QString& session, const QString& studentId) {
    QStringList& list = sessions[session];
    if (!list.contains(studentId)) list.append(studentId);
  }
};

namespace {

PeerReply guardianRaised(const QString& message) {
  return PeerReply::restError(400, QStringLiteral("P0001"), message);
}

bool guardianParamsOk(PeerCall& call, const QStringList& names) {
  if (!call.paramsAre(names)) return false;
  for (const QString& name : names) {
    if (!call.text(name.toUtf8().constData())) return false;
  }
  return true;
}

PeerReply guardianUnknownSignature() {
  return PeerReply::restError(404, QStringLiteral("PGRST202"),
                              QStringLiteral("Could not find the function with the given parameters"));
}

}  // namespace

GuardianPortalBackend::GuardianPortalBackend(BackendPeer& peer) : state_(std::make_shared<State>()) {
  auto state = state_;
  peer.addProcedure(QStringLiteral("guardian_session_init"), [state](PeerCall& call) {
    if (!guardianParamsOk(call, {QStringLiteral("p_portal_token"), QStringLiteral("p_session_token")})) {
      return guardianUnknownSignature();
    }
    std::lock_guard lock(state->mutex);
    const QString session = *call.text("p_session_token");
    state->tokensSeen.append(session);
    if (state->silent.contains(QStringLiteral("guardian_session_init"))) return PeerReply::json(200, nullptr);
    const QString portal = *call.text("p_portal_token");
    for (const GuardianPortalLink& link : state->links) {
      if (link.token != portal || !link.active) continue;
      state->tie(session, link.studentId);
      PeerJson linked = PeerJson::array();
      for (const QString& id : state->sessions.value(session)) {
        if (const GuardianPortalLink* other = state->byStudent(id)) linked.push_back(state->studentJson(*other));
      }
      return PeerReply::json(200, PeerJson{{"linkedStudents", linked}, {"portalData", state->documentJson(link)}});
    }
    return guardianRaised(QStringLiteral("PORTAL_NOT_FOUND"));
  });
  peer.addProcedure(QStringLiteral("get_parent_portal_for_session"), [state](PeerCall& call) {
    if (!guardianParamsOk(call, {QStringLiteral("p_student_id"), QStringLiteral("p_session_token")})) {
      return guardianUnknownSignature();
    }
    std::lock_guard lock(state->mutex);
    const QString session = *call.text("p_session_token");
    state->tokensSeen.append(session);
    if (state->silent.contains(QStringLiteral("get_parent_portal_for_session"))) return PeerReply::json(200, nullptr);
    const QString studentId = *call.text("p_student_id");
    const GuardianPortalLink* link = state->byStudent(studentId);
    if (link == nullptr || !state->sessions.value(session).contains(studentId)) {
      return guardianRaised(QStringLiteral("ACCESS_DENIED"));
    }
    return PeerReply::json(200, state->documentJson(*link));
  });
  peer.addProcedure(QStringLiteral("guardian_session_add_student"), [state](PeerCall& call) {
    if (!guardianParamsOk(call, {QStringLiteral("p_session_token"), QStringLiteral("p_student_code"),
                                 QStringLiteral("p_parent_phone")})) {
      return guardianUnknownSignature();
    }
    std::lock_guard lock(state->mutex);
    const QString session = *call.text("p_session_token");
    state->tokensSeen.append(session);
    if (state->silent.contains(QStringLiteral("guardian_session_add_student"))) return PeerReply::json(200, nullptr);
    const QString code = *call.text("p_student_code");
    const QString phone = *call.text("p_parent_phone");
    for (const GuardianPortalLink& link : state->links) {
      if (!link.active || link.studentCode.isEmpty() || link.studentCode != code || link.parentPhone != phone) continue;
      state->tie(session, link.studentId);
      return PeerReply::json(200, state->studentJson(link));
    }
    return PeerReply::json(200, PeerJson{{"error", "INVALID_CREDENTIALS"}});
  });
}

void GuardianPortalBackend::addLink(const GuardianPortalLink& link) {
  std::lock_guard lock(state_->mutex);
  state_->links.append(link);
}

void GuardianPortalBackend::setActive(const QString& token, bool active) {
  std::lock_guard lock(state_->mutex);
  for (GuardianPortalLink& link : state_->links) {
    if (link.token == token) link.active = active;
  }
}

void GuardianPortalBackend::setWrapDocument(bool wrap) {
  std::lock_guard lock(state_->mutex);
  state_->wrap = wrap;
}

void GuardianPortalBackend::answerNothing(const QString& function) {
  std::lock_guard lock(state_->mutex);
  state_->silent.insert(function);
}

QStringList GuardianPortalBackend::linkedStudents(const QString& sessionToken) const {
  std::lock_guard lock(state_->mutex);
  return state_->sessions.value(sessionToken);
}

QStringList GuardianPortalBackend::sessionTokensSeen() const {
  std::lock_guard lock(state_->mutex);
  return state_->tokensSeen;
}

}  // namespace quorvi::testing
