/*
 * Keeps the state of the form that creates or edits a group. `init` fills it from a group or the
 * defaults and schedules the reading of weekly slots, which are merged in afterwards; the update
 * methods then each apply a change to the state. To save, a caller runs `validate`, builds the
 * slots and passes them to `saveValidated`, which hands everything to the groups cubit. The last
 * two steps do not report bad input, so validation has to come first.
 */
#include "features/groups/presentation/bloc/create_group_cubit.h"

#include "core/database/daos/recurring_schedules_dao.h"
#include "core/utils/whatsapp_group_link.h"
#include "features/groups/presentation/bloc/groups_cubit.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>

namespace quorvi {

namespace {

// Replaces an empty clock by the system time, so that callers can invoke the result without
// testing it.
std::function<QDateTime()> createGroupClockOrNow(std::function<QDateTime()> clock) {
  if (clock) return clock;
  return [] { return QDateTime::currentDateTime(); };
}

// The start date begins at the first of the current month: opened on 17 March, the form shows 1
// March.
CreateGroupFormState createGroupInitialState(const QDateTime& now) {
  CreateGroupFormState initial;
  const QDate today = now.date();
  initial.groupStartDate = QDate(today.year(), today.month(), 1);
  return initial;
}

/// A whole number as typed (blanks around it allowed); none otherwise.
std::optional<qint64> parseGroupFormWholeNumber(const QString& text) {
  // `ok` also turns false for empty text and for a number beyond 64 bits. " 150 " gives 150 and
  // "12.5" gives none, while "-5" gives -5, so the sign is left to the caller.
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return value;
}

/// The colour of a stored hexadecimal ARGB text, or the form's default.
quint32 groupFormColorOf(const std::optional<QString>& text) {
  // Text that is not hexadecimal, or is too large for 32 bits, falls back to the default just as a
  // missing one does.
  if (!text || text->isEmpty()) return CreateGroupFormState::kDefaultColor;
  bool ok = false;
  const quint32 value = text->toUInt(&ok, 16);
  return ok ? value : CreateGroupFormState::kDefaultColor;
}

/// "HH:mm" or "HH:mm:ss" read as a time of day; throws on anything else.
QTime groupFormStartTimeOf(const QString& text) {
  // Further parts are ignored, so "09:30:45" becomes 09:30. "24:00" parses as numbers but is not a
  // valid time, so it throws; finishLoadingSchedules catches that.
  const QStringList parts = text.split(u':');
  if (parts.size() < 2) throw std::invalid_argument("start time without minutes");
  bool hourOk = false;
  bool minuteOk = false;
  const QTime time(parts[0].toInt(&hourOk), parts[1].toInt(&minuteOk));
  if (!hourOk || !minuteOk || !time.isValid()) throw std::invalid_argument("start time is not a time of day");
  return time;
}

// The days are a sequence of name and schedule pairs, not a keyed map, so they are searched one by
// one. Callers must look here before appending, to keep each name single.
DayScheduleMap::iterator findGroupFormDay(DayScheduleMap& days, const QString& name) {
  return std::find_if(days.begin(), days.end(), [&](const auto& entry) { return entry.first == name; });
}

}  // namespace

// The base is initialised before the members, so the first state cannot use `clock_` and takes a
// copy of the parameter. The move into `clock_` comes after that.
CreateGroupCubit::CreateGroupCubit(GroupsCubit& groups, RecurringSchedulesDao& schedules,
                                   std::function<QDateTime()> clock, DelayScheduler defer)
    : SafeEmitMixin(createGroupInitialState(createGroupClockOrNow(clock)())),
      groups_(groups),
      schedules_(schedules),
      clock_(createGroupClockOrNow(std::move(clock))),
      defer_(defer ? std::move(defer) : qtDelayScheduler()) {}

CreateGroupCubit::~CreateGroupCubit() = default;

void CreateGroupCubit::init(const std::optional<StudentGroup>& group, DayNameOf dayNameOf, qint64 defaultPrice) {
  // Goes first but only marks the days as loading and defers the read, so the values set below are
  // normally in the form before the days arrive. It also runs for a new group, which needs the
  // existing schedules.
  loadExistingSchedules(group ? std::optional<QString>(group->id) : std::nullopt, dayNameOf);
  if (!group) {
    // The teacher's default lesson price, which the profile promises to
    // put into every new group.
    if (defaultPrice > 0) change({.price = QString::number(defaultPrice)});
    return;
  }
  // Collected and applied in one change, so that listeners never see a half-filled group.
  CreateGroupFormChanges values;
  values.name = group->name;
  values.selectedGrade = group->grade;
  values.selectedColor = groupFormColorOf(group->color);
  values.whatsappLink = group->whatsappGroupLink.value_or(QString());
  values.isActive = group->isActive;
  values.paymentType = group->paymentType;
  values.price = QString::number(group->sessionPrice);
  values.sessionsPerBillingCycle =
      group->sessionsPerBillingCycle ? QString::number(*group->sessionsPerBillingCycle) : QString();
  values.sessionCycleCollectionTiming = group->sessionCycleCollectionTiming;
  values.autoRenewSessionCycle = group->autoRenewSessionCycle;
  values.firstMonthBillingMode = group->firstMonthBillingMode;
  values.customFirstMonthAmount =
      group->customFirstMonthAmount ? QString::number(*group->customFirstMonthAmount) : QString();
  values.currency = group->currency;
  values.groupType = group->groupType;
  const QDate start = group->groupStartDate.date();
  values.groupStartDate = start;
  // The preset is not stored with the group; it is worked out again from the date.
  values.groupStartDatePreset = presetFor(start);
  change(values);
}

// The deferred lambda copies the id and the naming function, because these references may be gone
// by the time it runs.
void CreateGroupCubit::loadExistingSchedules(const std::optional<QString>& groupId, const DayNameOf& dayNameOf) {
  change({.isLoadingSchedules = true});
  // The form shows the group's values first; its days follow once read.
  pendingLoad_ = defer_(std::chrono::milliseconds(0),
                        [this, groupId, dayNameOf] { finishLoadingSchedules(groupId, dayNameOf); });
}

void CreateGroupCubit::finishLoadingSchedules(const std::optional<QString>& groupId, const DayNameOf& dayNameOf) {
  try {
    // These are the active schedules of all groups. The whole list goes into the state, also when
    // a new group is made; only the edited group's rows are turned into days further down.
    std::vector<RecurringScheduleData> rows = schedules_.getActiveSchedules();
    change({.existingSchedules = rows});
    if (!groupId) {
      change({.isLoadingSchedules = false});
      return;
    }
    // Merged into the form as it is now: days picked meanwhile stay, a
    // loaded day replaces a picked one of the same name.
    DayScheduleMap days = state().selectedDaySchedules;
    // Each row of this group overwrites it, so the last row read decides the form's duration, even
    // over one entered while loading.
    int duration = state().groupDuration;
    // A weekday's rows in the order read: the last is shown, the earlier
    // ones are kept to be saved again.
    std::map<QString, std::vector<WeeklyScheduleSlot>> loadedByDay;
    for (const RecurringScheduleData& row : rows) {
      if (row.groupId != *groupId) continue;
      const QString day = dayNameOf(int(row.dayOfWeek));
      const QTime time = groupFormStartTimeOf(row.startTime);
      // Example: Monday is read as 09:00 for 60 minutes, then 17:00 for 90. The first row shows
      // 09:00 with no further slots; the second replaces it with 17:00, an own length of 90 and
      // 09:00 as a further slot.
      std::vector<WeeklyScheduleSlot>& loaded = loadedByDay[day];
      DaySchedule entry;
      entry.startTime = time;
      // Copied before this row is appended below; the other way round, the shown slot would be
      // among its own further slots and be saved twice.
      entry.furtherLoadedSlots = loaded;
      entry.ownDuration = int(row.durationMinutes);
      loaded.push_back(WeeklyScheduleSlot{int(row.dayOfWeek), formatTimeOfDay(time), int(row.durationMinutes)});
      if (auto it = findGroupFormDay(days, day); it != days.end()) {
        it->second = std::move(entry);
      } else {
        days.emplace_back(day, std::move(entry));
      }
      duration = int(row.durationMinutes);
    }
    // Remembers the same number that goes into the form, so buildScheduleSlots can tell later
    // whether the duration was changed. Without rows of this group there is nothing to compare
    // with, and it keeps its value.
    if (!loadedByDay.empty()) loadedDuration_ = duration;
    change({.selectedDaySchedules = std::move(days), .groupDuration = duration, .isLoadingSchedules = false});
  } catch (...) {
    change({.isLoadingSchedules = false});
  }
}

// The order matters on the first day of a month, when the date matches both tests: it is then
// reported as the start of the month.
GroupStartDatePreset CreateGroupCubit::presetFor(const QDate& date) const {
  const QDate now = today();
  if (date == QDate(now.year(), now.month(), 1)) return GroupStartDatePreset::startOfMonth;
  if (date == now) return GroupStartDatePreset::today;
  return GroupStartDatePreset::custom;
}

void CreateGroupCubit::updateName(const QString& name) { change({.name = name}); }
void CreateGroupCubit::updateGrade(const QString& grade) { change({.selectedGrade = grade}); }
void CreateGroupCubit::updateGroupType(const QString& groupType) { change({.groupType = groupType}); }
void CreateGroupCubit::updateWhatsappLink(const QString& link) { change({.whatsappLink = link}); }
void CreateGroupCubit::updatePrice(const QString& price) { change({.price = price}); }
void CreateGroupCubit::updateCurrency(const QString& currency) { change({.currency = currency}); }
void CreateGroupCubit::updatePaymentType(const QString& paymentType) { change({.paymentType = paymentType}); }
void CreateGroupCubit::updateSessionsPerBillingCycle(const QString& count) {
  change({.sessionsPerBillingCycle = count});
}
void CreateGroupCubit::updateSessionCycleCollectionTiming(SessionCycleCollectionTiming timing) {
  change({.sessionCycleCollectionTiming = timing});
}
void CreateGroupCubit::updateAutoRenewSessionCycle(bool autoRenew) { change({.autoRenewSessionCycle = autoRenew}); }
void CreateGroupCubit::updateFirstMonthBillingMode(FirstMonthBillingMode mode) {
  change({.firstMonthBillingMode = mode});
}
void CreateGroupCubit::updateCustomFirstMonthAmount(const QString& amount) {
  change({.customFirstMonthAmount = amount});
}
void CreateGroupCubit::updateDuration(int minutes) { change({.groupDuration = minutes}); }

// The custom preset matches neither test and so keeps the date already chosen. On 17 March, the
// start of the month gives 1 March and today gives 17 March.
void CreateGroupCubit::updateGroupStartDatePreset(GroupStartDatePreset preset) {
  const QDate now = today();
  QDate date = state().groupStartDate;
  if (preset == GroupStartDatePreset::startOfMonth) date = QDate(now.year(), now.month(), 1);
  if (preset == GroupStartDatePreset::today) date = now;
  change({.groupStartDate = date, .groupStartDatePreset = preset});
}

void CreateGroupCubit::updateCustomGroupStartDate(const QDate& date) {
  change({.groupStartDate = date, .groupStartDatePreset = GroupStartDatePreset::custom});
}

// Selecting a day that is already there resets it, dropping its time, own length and further
// slots. A newly picked day has no time, and `validate` refuses the form until updateStartTime
// sets one.
void CreateGroupCubit::toggleDay(const QString& dayName, bool selected) {
  DayScheduleMap days = state().selectedDaySchedules;
  auto it = findGroupFormDay(days, dayName);
  if (selected) {
    if (it != days.end()) {
      it->second = DaySchedule{};
    } else {
      days.emplace_back(dayName, DaySchedule{});
    }
  } else if (it != days.end()) {
    days.erase(it);
  }
  change({.selectedDaySchedules = std::move(days)});
}

void CreateGroupCubit::updateStartTime(const QString& dayName, const QTime& time) {
  DayScheduleMap days = state().selectedDaySchedules;
  auto it = findGroupFormDay(days, dayName);
  // A time for a day that is not selected is ignored; it does not select the day.
  if (it == days.end()) return;
  // Setting the time it already shows is no change of the day.
  if (it->second.startTime == time) return;
  // A re-timed slot keeps its own length; its further slots are dropped.
  it->second = DaySchedule{time, {}, it->second.ownDuration};
  change({.selectedDaySchedules = std::move(days)});
}

// Pads both parts to two digits and drops the seconds: five past seven becomes "07:05".
QString CreateGroupCubit::formatTimeOfDay(const QTime& time) {
  return QStringLiteral("%1:%2").arg(time.hour(), 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0'));
}

std::vector<WeeklyScheduleSlot> CreateGroupCubit::buildScheduleSlots(const WeekdayOf& weekdayOf) const {
  std::vector<WeeklyScheduleSlot> slots;
  for (const auto& [day, schedule] : state().selectedDaySchedules) {
    if (!schedule.startTime) continue;
    // Example: the form was loaded with 90 and a day has its own 60. Left at 90, the day is saved
    // with 60; changed to 120, it is saved with 120. A day picked by hand has no own length and
    // takes the form's.
    const bool durationChanged = state().groupDuration != loadedDuration_;
    const int minutes = schedule.ownDuration && !durationChanged ? *schedule.ownDuration : state().groupDuration;
    // `weekdayOf` has to reverse the naming function given to `init`, or a loaded day would be
    // saved on another weekday.
    slots.push_back(WeeklyScheduleSlot{weekdayOf(day), formatTimeOfDay(*schedule.startTime), minutes});
    // The further slots go out as they were read, with their own times and lengths; the form shows
    // only one slot a day.
    slots.insert(slots.end(), schedule.furtherLoadedSlots.begin(), schedule.furtherLoadedSlots.end());
  }
  return slots;
}

// Returns the message of the first check that fails, in this order, and none when the form may be
// saved.
std::optional<QString> CreateGroupCubit::validate(const CreateGroupValidationMessages& messages) const {
  const CreateGroupFormState& s = state();
  if (s.name.trimmed().isEmpty()) return messages.nameMissing;
  const std::optional<qint64> price = parseGroupFormWholeNumber(s.price);
  if (!price) return messages.invalidPrice;
  if (*price < 0) return messages.negativePrice;
  const bool cycles = s.paymentType == u"specific_sessions";
  // A price of 0 is accepted for the other payment types, but not for billing by a set number of
  // sessions.
  if (*price == 0 && cycles) return messages.invalidPrice;
  if (cycles) {
    const std::optional<qint64> size = parseGroupFormWholeNumber(s.sessionsPerBillingCycle);
    if (!size || *size < 1) return messages.invalidCycleSize;
  }
  if (s.paymentType == u"monthly" && s.firstMonthBillingMode == FirstMonthBillingMode::customAmount) {
    const std::optional<qint64> amount = parseGroupFormWholeNumber(s.customFirstMonthAmount);
    // Zero is allowed as a custom first month; a negative or unreadable amount gets the same
    // message as a bad price.
    if (!amount || *amount < 0) return messages.invalidPrice;
  }
  const QString link = s.whatsappLink.trimmed();
  if (!link.isEmpty() && !WhatsAppGroupLink::normalize(link)) return messages.invalidLink;
  for (const auto& [day, schedule] : s.selectedDaySchedules) {
    // Without a message function the bare day name is returned, so the result is still non-empty
    // and the form is still refused.
    if (!schedule.startTime) return messages.dayWithoutTime ? messages.dayWithoutTime(day) : day;
  }
  return std::nullopt;
}

void CreateGroupCubit::saveValidated(const std::optional<StudentGroup>& editing,
                                     const std::vector<WeeklyScheduleSlot>& slots) {
  const CreateGroupFormState& s = state();
  GroupsCubit::CreateGroupArgs args;
  args.name = s.name.trimmed();
  args.grade = s.selectedGrade;
  // Written in base 16 without a prefix, the form that groupFormColorOf reads back.
  args.color = QString::number(s.selectedColor, 16);
  const QString link = s.whatsappLink.trimmed();
  if (!link.isEmpty()) args.whatsappGroupLink = WhatsAppGroupLink::normalize(link);
  args.groupType = s.groupType;
  args.paymentType = s.paymentType;
  // The fallback of 0 is not reached after validation; without it, an unreadable price would be
  // stored as 0.
  args.sessionPrice = parseGroupFormWholeNumber(s.price).value_or(0);
  args.currency = s.currency;
  args.firstMonthBillingMode = s.firstMonthBillingMode;
  // The custom amount, like the cycle size below, is passed on only under the plan that uses it.
  // Text left over from a plan chosen earlier is therefore not saved.
  if (s.paymentType == u"monthly" && s.firstMonthBillingMode == FirstMonthBillingMode::customAmount) {
    args.customFirstMonthAmount = parseGroupFormWholeNumber(s.customFirstMonthAmount);
  }
  if (s.paymentType == u"specific_sessions") {
    args.sessionsPerBillingCycle = parseGroupFormWholeNumber(s.sessionsPerBillingCycle);
  }
  args.sessionCycleCollectionTiming = s.sessionCycleCollectionTiming;
  args.autoRenewSessionCycle = s.autoRenewSessionCycle;
  // Gives the first moment of that day in local time, as the group's start date is kept.
  args.groupStartDate = s.groupStartDate.startOfDay();
  args.schedules = slots;
  if (!editing) {
    groups_.createGroup(args);
    return;
  }
  // Starts from a copy of the common arguments. The subject and icon are carried over from the
  // edited group because this form does not set them, and `isActive` is passed only here, not on
  // creation.
  GroupsCubit::UpdateGroupArgs update{args};
  update.id = editing->id;
  update.subjectId = editing->subjectId;
  update.icon = editing->icon.value_or(QStringLiteral("class"));
  update.isActive = s.isActive;
  groups_.updateGroup(update);
}

}  // namespace quorvi
