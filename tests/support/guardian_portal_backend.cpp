/*
 * Answers three portal procedures on the peer from one shared state of links, sessions and the
 * students tied to them. Each handler checks its parameters, locks the state and logs the session
 * token before it looks up a link. Tying a student in guardian_session_init or
 * guardian_session_add_student is what opens get_parent_portal_for_session to that session. The
 * handlers share ownership of the state, so they stay valid after the GuardianPortalBackend object
 * is gone.
 */
#include "guardian_portal_backend.h"

#include "parent_portal_backend_tables.h"

#include <QHash>
#include <QSet>

#include <mutex>

namespace quorvi::testing {

// The mutex guards the fields because handlers run on the peer's thread while a test seeds and
// reads from its own. Handlers take it with the peer's lock already held, so code that holds this
// mutex on another thread must not call into the peer, or the two could deadlock.
struct GuardianPortalBackend::State {
  mutable std::mutex mutex;
  QList<GuardianPortalLink> links;
  QHash<QString, QStringList> sessions;
  QStringList tokensSeen;
  QSet<QString> silent;
  bool wrap = true;
  bool uploaded = false;
  // Links read from the peer's tables for the call being answered.
  QList<GuardianPortalLink> fromTables;

  // Seeded links are searched first, so they win over an uploaded link of the same student. The
  // pointer leads into one of the two lists and is good only under the lock and until the next
  // readUploaded().
  const GuardianPortalLink* byStudent(const QString& studentId) const {
    for (const QList<GuardianPortalLink>* list : {&links, &fromTables}) {
      for (const GuardianPortalLink& link : *list) {
        if (link.studentId == studentId && link.active) return &link;
      }
    }
    return nullptr;
  }
  /// Reads the uploaded links again (on the peer's thread, its lock held).
  void readUploaded(BackendPeer& peer) {
    // Cleared before the check, so links from an earlier call vanish once uploaded links are
    // switched off. Reading again on each call lets a changed row count at once.
    fromTables.clear();
    if (!uploaded) return;
    const PeerJson& documents = peer.tableRows(QString::fromLatin1(kPortalDataTable));
    for (const PeerJson& row : peer.tableRows(QString::fromLatin1(kPortalLinksTable))) {
      GuardianPortalLink link;
      link.token = QString::fromStdString(row.value("token", std::string()));
      link.studentId = QString::fromStdString(row.value("student_id", std::string()));
      link.active = row.value("is_active", false);
      QStringList permissions;
      for (const PeerJson& p : row.value("permissions", PeerJson::array())) {
        if (p.is_string()) permissions << QString::fromStdString(p.get<std::string>());
      }
      // A student without a document keeps the default empty object; with several documents the
      // last one wins.
      for (const PeerJson& doc : documents) {
        if (doc.value("student_id", std::string()) != link.studentId.toStdString()) continue;
        const PeerJson data = doc.value("data", PeerJson::object());
        link.document = guardianFilteredDocument(data, permissions);
        link.studentName = QString::fromStdString(data.value("studentName", std::string()));
        // A code that is missing, null or a number becomes an empty string, which
        // guardian_session_add_student never matches.
        link.studentCode = QString::fromStdString(data.value("studentCode", PeerJson()).is_string()
                                                      ? data["studentCode"].get<std::string>()
                                                      : std::string());
        link.parentPhone = QString::fromStdString(data.value("parentPhone", PeerJson()).is_string()
                                                      ? data["parentPhone"].get<std::string>()
                                                      : std::string());
      }
      if (!link.token.isEmpty()) fromTables.append(link);
    }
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
  // Creates the session on first use. Ties keep their first order without repeats: s1, s2, s1
  // leaves s1, s2.
  void tie(const QString& session, const QString& studentId) {
    QStringList& list = sessions[session];
    if (!list.contains(studentId)) list.append(studentId);
  }
};

// The schedule permission maps to no keys, so withholding it removes nothing from a document.
const QHash<QString, QStringList>& guardianSectionKeys() {
  static const QHash<QString, QStringList> keys = {
      {QStringLiteral("attendance"), {"totalSessions", "totalAbsences", "recentSessions"}},
      {QStringLiteral("grades"), {"exams", "performanceSummary"}},
      {QStringLiteral("schedule"), {}},
      {QStringLiteral("payments"),
       {"totalDue", "totalPaid", "balance", "currentTuitionDue", "outstandingCharges", "availableCredit",
        "legacyUnallocated", "paymentHistory"}},
      {QStringLiteral("notes"), {"notes"}},
  };
  return keys;
}

// Works on a copy. With only grades granted, exams stays while totalDue and notes go; erasing a
// key the document lacks changes nothing.
PeerJson guardianFilteredDocument(const PeerJson& document, const QStringList& permissions) {
  PeerJson out = document;
  for (auto it = guardianSectionKeys().cbegin(); it != guardianSectionKeys().cend(); ++it) {
    if (permissions.contains(it.key())) continue;
    for (const QString& key : it.value()) out.erase(key.toStdString());
  }
  return out;
}

namespace {

PeerReply guardianRaised(const QString& message) {
  return PeerReply::restError(400, QStringLiteral("P0001"), message);
}

// The handlers dereference call.text() without a check of their own, so each has to pass this test
// first.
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
    // A silenced call is logged but ties nothing, since it returns before the lookup.
    if (state->silent.contains(QStringLiteral("guardian_session_init"))) return PeerReply::json(200, nullptr);
    const QString portal = *call.text("p_portal_token");
    state->readUploaded(call.peer);
    QList<GuardianPortalLink> all = state->links;
    all.append(state->fromTables);
    for (const GuardianPortalLink& link : all) {
      if (link.token != portal || !link.active) continue;
      // Tied before the list is built, so the new student is in it: a session holding s1 that
      // opens the link of s2 gets both in linkedStudents, and the document of s2 in portalData.
      state->tie(session, link.studentId);
      PeerJson linked = PeerJson::array();
      for (const QString& id : state->sessions.value(session)) {
        // A tied student with no active link is left out of the reply, but the tie stays.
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
    state->readUploaded(call.peer);
    const GuardianPortalLink* link = state->byStudent(studentId);
    // Both conditions give the same refusal, so a caller cannot tell an unknown student from one
    // not tied. Switching a link off blocks a tied session; switching it on again restores access
    // without a new init.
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
    state->readUploaded(call.peer);
    QList<GuardianPortalLink> all = state->links;
    all.append(state->fromTables);
    for (const GuardianPortalLink& link : all) {
      // Texts are compared exactly, so the same phone number written another way does not match.
      if (!link.active || link.studentCode.isEmpty() || link.studentCode != code || link.parentPhone != phone) continue;
      state->tie(session, link.studentId);
      return PeerReply::json(200, state->studentJson(link));
    }
    // This refusal is a 200 answer with an error field, unlike the raised errors above, so a
    // client has to look into the body.
    return PeerReply::json(200, PeerJson{{"error", "INVALID_CREDENTIALS"}});
  });
}

void GuardianPortalBackend::addLink(const GuardianPortalLink& link) {
  std::lock_guard lock(state_->mutex);
  state_->links.append(link);
}

void GuardianPortalBackend::servesUploadedLinks(bool serve) {
  std::lock_guard lock(state_->mutex);
  state_->uploaded = serve;
}

// Changes each seeded link with this token; uploaded links take their flag from the table row.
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
  // value() adds no entry for an unknown session and gives an empty list. Students whose link is
  // inactive are still included.
  return state_->sessions.value(sessionToken);
}

QStringList GuardianPortalBackend::sessionTokensSeen() const {
  std::lock_guard lock(state_->mutex);
  return state_->tokensSeen;
}

}  // namespace quorvi::testing
