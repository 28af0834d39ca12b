/*
 * Settles the kind of a lesson, makes edited copies and hashes lessons for Qt's hash containers.
 */
#include "features/sessions/domain/session.h"

#include <QHashFunctions>

namespace quorvi {

QString SessionType::parse(const std::optional<QString>& value) {
  if (value && (*value == emergency || *value == makeup || *value == regular)) return *value;
  return regular;
}

Session Session::copyWith(const Changes& changes) const {
  Session copy = *this;
  if (changes.scheduledAt) copy.scheduledAt = *changes.scheduledAt;
  if (changes.durationMinutes) copy.durationMinutes = *changes.durationMinutes;
  if (changes.sessionPrice) copy.sessionPrice = *changes.sessionPrice;
  if (changes.status) copy.status = *changes.status;
  if (changes.notes) copy.notes = *changes.notes;
  if (changes.homework) copy.homework = *changes.homework;
  return copy;
}

namespace {
template <class T>
size_t sessionFieldHash(const std::optional<T>& value, size_t seed) {
  // An absent value still changes the seed, so the same id held as studentId or as groupId takes a
  // different path through the chain.
  return value ? qHash(*value, seed) : seed ^ 0x9e3779b9U;
}
}  // namespace

// Only some fields enter the hash. Equal lessons still hash alike, as equality covers all fields;
// lessons differing only in price, say, share a hash and are told apart by operator==.
size_t qHash(const Session& s, size_t seed) noexcept {
  seed = qHashMulti(seed, s.id, s.scheduledAt, s.status, s.currency, s.isRecurring, s.sessionType);
  seed = sessionFieldHash(s.studentId, seed);
  seed = sessionFieldHash(s.groupId, seed);
  seed = sessionFieldHash(s.recurringScheduleId, seed);
  return sessionFieldHash(s.notes, seed);
}

}  // namespace quorvi
