#pragma once

// The guardian side of the backend peer: the three portal functions over a
// small model the test seeds.
// - guardian_session_init(p_portal_token, p_session_token): ties the link's
//   student to the session and answers the session's linked students and
//   the document; an unknown or inactive token is refused the way a
//   function's `raise exception 'PORTAL_NOT_FOUND'` is (400, P0001).
// - get_parent_portal_for_session(p_student_id, p_session_token): the
//   document of a student tied to the session; others are refused (P0001
//   ACCESS_DENIED).
// - guardian_session_add_student(p_session_token, p_student_code,
//   p_parent_phone): ties the student whose code and parent phone match an
//   active link; otherwise answers {"error": "INVALID_CREDENTIALS"}.
// Parameters other than these names are refused (PGRST202).
// With servesUploadedLinks(), a token the test did not seed is looked up in
// the peer's parent-portal tables as the teacher's side uploaded them (see
// parent_portal_backend_tables.h): an active link row and its student's
// document, with the sections the link's permissions do not grant left out
// (guardianSectionKeys()).
//
//   BackendPeer peer;
//   GuardianPortalBackend portal(peer);
//   portal.addLink({.token = "tok-1", .studentId = "s1", .studentName = "Omar", .document = {...}});

#include "backend_peer.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace quorvi::testing {

struct GuardianPortalLink {
  QString token;
  QString studentId;
  QString studentName;
  PeerJson document = PeerJson::object();
  QString studentCode = {};
  QString parentPhone = {};
  bool active = true;
  /// Whether replies name the link's token for the student.
  bool sendToken = true;
};

/// The document keys each portal permission grants; the other keys of a
/// document (the student's and teacher's names and details) are always sent.
[[nodiscard]] const QHash<QString, QStringList>& guardianSectionKeys();
/// The document without the sections `permissions` does not grant.
[[nodiscard]] PeerJson guardianFilteredDocument(const PeerJson& document, const QStringList& permissions);

class GuardianPortalBackend {
public:
  explicit GuardianPortalBackend(BackendPeer& peer);

  void addLink(const GuardianPortalLink& link);
  /// Answers from the uploaded tables too (seeded links come first).
  void servesUploadedLinks(bool serve = true);
  void setActive(const QString& token, bool active);
  /// Replies carry the document under `data` (the default) or bare.
  void setWrapDocument(bool wrap);
  /// The function answers null from now on.
  void answerNothing(const QString& function);
  /// The student ids tied to a session token, in order.
  [[nodiscard]] QStringList linkedStudents(const QString& sessionToken) const;
  /// Every session token a call named, in order (repeats kept).
  [[nodiscard]] QStringList sessionTokensSeen() const;

  struct State;

private:
  std::shared_ptr<State> state_;
};

}  // namespace quorvi::testing
