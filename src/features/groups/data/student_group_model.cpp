/*
 * Converts a group between its database row, its in-memory form and JSON. Reading fills in a
 * missing start date and turns stored texts into billing enums; writing turns the enums back into
 * text. Start dates are cut to the calendar day in both directions and in the JSON, while the
 * other times keep their time of day.
 */
#include "features/groups/data/student_group_model.h"

#include "core/utils/calendar_date.h"

namespace quorvi {

namespace {

// An empty optional becomes a JSON null, so the key is still present in the output.
nlohmann::ordered_json studentGroupJsonText(const std::optional<QString>& text) {
  return text ? nlohmann::ordered_json(text->toStdString()) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json studentGroupJsonNumber(const std::optional<qint64>& n) {
  return n ? nlohmann::ordered_json(*n) : nlohmann::ordered_json(nullptr);
}

// Converts to UTC before formatting: 14:30 at UTC+2 ends as "12:30:00.000Z".
std::string studentGroupUtcIso(const QDateTime& at) {
  return at.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

}  // namespace

// The count is taken as given, since the row doesn't hold it; neither toDriftCompanion nor toJson
// writes it back.
StudentGroupModel StudentGroupModel::fromDrift(const StudentGroupData& row, int studentCount) {
  StudentGroupModel m;
  m.id = row.id;
  m.teacherId = row.teacherId;
  m.name = row.name;
  m.subjectId = row.subjectId;
  m.grade = row.grade;
  m.color = row.color;
  m.icon = row.icon;
  m.whatsappGroupLink = row.whatsappGroupLink;
  m.groupType = row.groupType;
  m.isActive = row.isActive;
  // A group created on 7 March at 14:30 without a start date gets 7 March. The fallback can't be
  // told from a stored date afterwards.
  m.groupStartDate = CalendarDate::dateOnly(row.groupStartDate.value_or(row.createdAt));
  m.createdAt = row.createdAt;
  m.updatedAt = row.updatedAt;
  m.paymentType = row.paymentType;
  m.sessionPrice = row.sessionPrice;
  m.currency = row.currency;
  m.firstMonthBillingMode = first_month_billing_mode::fromStorage(row.firstMonthBillingMode);
  m.customFirstMonthAmount = row.customFirstMonthAmount;
  m.studentCount = studentCount;
  m.sessionsPerBillingCycle = row.sessionsPerBillingCycle;
  // A null timing is passed on as an empty text, which leaves the choice of value to fromStorage.
  m.sessionCycleCollectionTiming =
      session_cycle_collection_timing::fromStorage(row.sessionCycleCollectionTiming.value_or(QString()));
  m.billingConfigEffectiveAt = row.billingConfigEffectiveAt;
  m.autoRenewSessionCycle = row.autoRenewSessionCycle;
  return m;
}

// Assigns the optional fields even when they are empty, so saving a group with no grade clears the
// stored grade. A caller must therefore fill the whole model, usually through fromDrift, before an
// update.
StudentGroupsCompanion StudentGroupModel::toDriftCompanion(bool includeId) const {
  StudentGroupsCompanion c;
  if (includeId) c.id = id;
  c.teacherId = teacherId;
  c.name = name;
  c.subjectId = subjectId;
  c.grade = grade;
  c.color = color;
  c.icon = icon;
  c.groupType = groupType;
  c.paymentType = paymentType;
  c.sessionPrice = sessionPrice;
  c.currency = currency;
  c.firstMonthBillingMode = first_month_billing_mode::storedText(firstMonthBillingMode);
  c.customFirstMonthAmount = customFirstMonthAmount;
  c.sessionsPerBillingCycle = sessionsPerBillingCycle;
  c.sessionCycleCollectionTiming =
      std::optional<QString>(session_cycle_collection_timing::name(sessionCycleCollectionTiming));
  c.billingConfigEffectiveAt = billingConfigEffectiveAt;
  c.autoRenewSessionCycle = autoRenewSessionCycle;
  c.isActive = isActive;
  // Because fromDrift fills a missing start date, saving such a group writes the creation day into
  // a column that was null.
  c.groupStartDate = std::optional<QDateTime>(CalendarDate::dateOnly(groupStartDate));
  c.createdAt = createdAt;
  c.updatedAt = updatedAt;
  c.whatsappGroupLink = whatsappGroupLink;
  return c;
}

// ordered_json keeps insertion order, so the order of these assignments is the order of the keys
// in the output.
nlohmann::ordered_json StudentGroupModel::toJson() const {
  nlohmann::ordered_json j;
  j["id"] = id.toStdString();
  j["teacher_id"] = teacherId.toStdString();
  j["name"] = name.toStdString();
  j["subject_id"] = studentGroupJsonText(subjectId);
  j["grade"] = studentGroupJsonText(grade);
  j["color"] = studentGroupJsonText(color);
  j["icon"] = studentGroupJsonText(icon);
  j["whatsapp_group_link"] = studentGroupJsonText(whatsappGroupLink);
  j["group_type"] = groupType.toStdString();
  j["is_active"] = isActive;
  // Written as a plain day and not through UTC, which could shift it: midnight on 7 March at UTC+2
  // is still 6 March in UTC.
  j["group_start_date"] = dateForStorage(groupStartDate).toStdString();
  j["created_at"] = studentGroupUtcIso(createdAt);
  j["updated_at"] = studentGroupUtcIso(updatedAt);
  j["payment_type"] = paymentType.toStdString();
  j["session_price"] = sessionPrice;
  j["currency"] = currency.toStdString();
  j["first_month_billing_mode"] = first_month_billing_mode::storedText(firstMonthBillingMode).toStdString();
  j["custom_first_month_amount"] = studentGroupJsonNumber(customFirstMonthAmount);
  j["sessions_per_billing_cycle"] = studentGroupJsonNumber(sessionsPerBillingCycle);
  j["session_cycle_collection_timing"] = session_cycle_collection_timing::name(sessionCycleCollectionTiming).toStdString();
  j["billing_config_effective_at"] = billingConfigEffectiveAt
                                         ? nlohmann::ordered_json(studentGroupUtcIso(*billingConfigEffectiveAt))
                                         : nlohmann::ordered_json(nullptr);
  return j;
}

// Built from the numbers of the date, so the text doesn't depend on the locale. Month and day are
// padded to two digits, which turns 3 into "03".
QString StudentGroupModel::dateForStorage(const QDateTime& date) {
  const QDate day = CalendarDate::dateOnly(date).date();
  return QStringLiteral("%1-%2-%3")
      .arg(day.year())
      .arg(day.month(), 2, 10, QLatin1Char('0'))
      .arg(day.day(), 2, 10, QLatin1Char('0'));
}

}  // namespace quorvi
