/*
 * Picks between two sources of the same fact about a student. Each method looks first at what the
 * session or attendance row recorded and turns to the follow-up row when that is absent. The
 * methods read nothing but the projection they are given, so they can be called in any order.
 */
#include "features/daily_followup/domain/session_follow_up_precedence.h"

namespace quorvi {

namespace {

std::optional<QString> nonBlankTrimmed(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

QString ratingWord(qint64 rating) {
  switch (rating) {
    case 1: return QStringLiteral("يحتاج تحسين");
    case 2: return QStringLiteral("مقبول");
    case 3: return QStringLiteral("جيد");
    case 4: return QStringLiteral("جيد جدًا");
    case 5: return QStringLiteral("ممتاز");
    // A rating outside 1 to 5 is shown as its number, so 7 gives "7".
    default: return QString::number(rating);
  }
}

}  // namespace

std::optional<bool> SessionFollowUpPrecedence::homeworkDone(const StudentSessionFollowUpProjection& p) {
  // A recorded false wins too: false here with a follow-up status of done still answers false.
  if (p.sessionHomeworkDone) return p.sessionHomeworkDone;
  if (!p.homework) return std::nullopt;
  return *p.homework == HomeworkStatus::done;
}

std::optional<QString> SessionFollowUpPrecedence::resolvedNote(const StudentSessionFollowUpProjection& p) {
  if (auto note = nonBlankTrimmed(p.sessionNotes)) return note;
  return nonBlankTrimmed(p.followUpNote);
}

QString SessionFollowUpPrecedence::recitationText(const StudentSessionFollowUpProjection& p) {
  if (!p.recitationScore) return followUpReportLabel(p.memorization);
  // Without a maximum the score serves as its own, so 8 alone reads "8/8".
  const qint64 max = p.recitationMaxScore.value_or(*p.recitationScore);
  return QString::number(*p.recitationScore) + u'/' + QString::number(max);
}

QString SessionFollowUpPrecedence::performanceText(const StudentSessionFollowUpProjection& p) {
  if (p.performanceScore) return ratingWord(*p.performanceScore);
  return followUpReportLabel(p.interaction);
}

QString SessionFollowUpPrecedence::homeworkText(const StudentSessionFollowUpProjection& p) {
  if (p.sessionHomeworkDone) return followUpReportLabel(*p.sessionHomeworkDone ? HomeworkStatus::done : HomeworkStatus::notDone);
  return followUpReportLabel(p.homework);
}

}  // namespace quorvi
