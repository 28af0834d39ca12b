/*
 * Shows the settings for one workspace's team and sends each change on as soon as it is made. Two
 * cubits feed the page: it shares ownership of the settings cubit and borrows the team cubit for
 * the member list. An emit from either one calls rebuild(), which discards the controls and draws
 * them again from state. Controls answer with a function that turns the current settings into new
 * ones, and the settings cubit applies it. Pausing or resuming everyone goes through the team
 * cubit instead and reports its outcome in a snack.
 */
#include "features/workspace/presentation/pages/workspace_team_settings_page.h"

#include "core/bloc/closing_holder.h"
#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "core/widgets/time_slot_picker/time_picker_dialog.h"
#include "features/workspace/domain/workspace_team_settings_repository.h"
#include "features/workspace/presentation/bloc/workspace_team_cubit.h"
#include "features/workspace/presentation/bloc/workspace_team_settings_cubit.h"
#include "features/workspace/presentation/pages/workspace_page_frame.h"
#include "features/workspace/presentation/pages/workspace_team_navigation.h"
#include "features/workspace/presentation/secretary_texts.h"
#include "features/workspace/presentation/widgets/secretary_kit.h"
#include "features/workspace/presentation/workspace_permission_labels.h"
#include "l10n/app_localizations.h"

#include <QCheckBox>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

using SettingsChange = std::function<WorkspaceTeamSettings(const WorkspaceTeamSettings&)>;

// Calls done with the finished future, on behalf of context. The watcher is a child of context and
// context is also the receiver, so if context is destroyed first, done does not run. That is how a
// closed page drops answers that are still on their way.
template <class T, class F>
void settingsPageAfter(QObject* context, const QFuture<T>& future, F&& done) {
  auto* watcher = new QFutureWatcher<T>(context);
  QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done = std::forward<F>(done)]() mutable {
    // Deferred because this runs inside the watcher's own signal, and the next line still reads
    // its future.
    watcher->deleteLater();
    done(watcher->future());
  });
  // Comes after the connection so that the signal of a future that has already finished is not
  // missed.
  watcher->setFuture(future);
}

/// A switch whose row also flips it when tapped elsewhere.
QCheckBox* settingsSwitch(bool on, const QString& name, std::function<void(bool)> changed) {
  auto* box = new QCheckBox();
  box->setObjectName(name);
  box->setChecked(on);
  // clicked fires on user action and not on setChecked(), so putting the stored value in above
  // does not send a change back.
  QObject::connect(box, &QCheckBox::clicked, box, [changed](bool value) { changed(value); });
  return box;
}

// Turns a minute of the day into the locale's short time: 545 becomes 9:05. The clamp keeps the
// hour within 0 to 23, so 1440 shows as 23:59 instead of giving an invalid QTime.
QString settingsTimeText(int minute, const QWidget* context) {
  const int clamped = std::clamp(minute, 0, 1439);
  return QLocale(AppLocalizations::of(context).localeName()).toString(QTime(clamped / 60, clamped % 60), QLocale::ShortFormat);
}

}  // namespace

// Needs a settings cubit that is not null, as its state is read right away. The team cubit is held
// by reference and must outlive the page.
WorkspaceTeamSettingsPage::WorkspaceTeamSettingsPage(WorkspaceTeamCubit& team,
                                                     std::shared_ptr<WorkspaceTeamSettingsCubit> settings,
                                                     QWidget* parent)
    : QWidget(parent), team_(team), settings_(std::move(settings)) {
  setObjectName(QStringLiteral("WorkspaceTeamSettingsPage"));
  outer_ = new QVBoxLayout(this);
  outer_->setContentsMargins(0, 0, 0, 0);
  QPointer<WorkspaceTeamSettingsPage> self(this);
  // Taken before listening starts, so an error that is already in the state is not announced as
  // new.
  lastError_ = settings_->state().error;
  settingsListening_ = std::make_unique<Subscription>(settings_->listen([self](const WorkspaceTeamSettingsState& s) {
    if (!self) return;
    // Speaks up only when the error differs from the one last seen. Repeated emits carrying the
    // same error stay quiet; an emit without an error resets the memory, and the next failure is
    // shown again.
    if (s.error && s.error != self->lastError_) showSecretarySnack(self, workspaceNotSavedText(self));
    self->lastError_ = s.error;
    self->rebuild();
  }));
  // The security card depends on the members and on whether a team change is being submitted, so
  // team emits redraw the page too.
  teamListening_ = std::make_unique<Subscription>(team_.listen([self](const WorkspaceTeamState&) {
    if (self) self->rebuild();
  }));
  rebuild();
}

WorkspaceTeamSettingsPage::~WorkspaceTeamSettingsPage() = default;

// Builds every control from the current state and remembers nothing between calls. Whatever a
// control needs later is captured by value, because the locals here are gone by the time it is
// used.
void WorkspaceTeamSettingsPage::rebuild() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const WorkspaceTeamSettingsState& state = settings_->state();
  const WorkspaceTeamSettings s = state.settings;
  // Hidden now and deleted later, since a tap on one of these very controls can be what led to
  // this rebuild.
  if (content_) {
    outer_->removeWidget(content_);
    content_->hide();
    content_->deleteLater();
  }
  // Stops after the dots, so no setting can be changed from this page while the values are still
  // loading.
  if (state.isLoading) {
    content_ = new QWidget(this);
    auto* centre = new QVBoxLayout(content_);
    auto* busy = new StyledText(QStringLiteral("…"), themetext::font(&AppTextTheme::titleLarge, 22),
                                themetext::color(&AppColorScheme::primary), content_);
    busy->setHorizontalAlignment(Qt::AlignHCenter);
    centre->addWidget(busy);
    outer_->addWidget(content_);
    return;
  }
  auto* page = new SecretaryPage({}, 24, this);
  content_ = page;
  QVBoxLayout* column = page->column();
  QWidget* host = page->content();
  // The controls hold a weak pointer, which leaves the cubit's lifetime to the page. A callback
  // that fires after the cubit is gone does nothing.
  std::weak_ptr<WorkspaceTeamSettingsCubit> weak = settings_;
  // Passes on a function instead of finished settings. The change is worked out from the settings
  // the cubit supplies, not from the copy drawn here, so it need not carry older values of other
  // fields along.
  auto update = [weak](SettingsChange change) {
    if (auto cubit = weak.lock()) cubit->update(change);
  };
  QPointer<WorkspaceTeamSettingsPage> self(this);
  // During the constructor's first rebuild the page has no parent yet, so no frame is found and
  // the title is left alone. Later rebuilds add dots to the title while a save is running.
  if (auto* full = WorkspaceFullPage::enclosing(this)) {
    full->bar()->setTitle(state.isSaving ? l10n.pick(u"إعدادات السكرتارية …", u"Secretary settings …")
                                         : l10n.pick(u"إعدادات السكرتارية", u"Secretary settings"));
  }

  // Invites.
  column->addWidget(new SecretarySectionHeader(l10n.pick(u"الدعوات", u"Invites"), std::nullopt, nullptr, {}, host));
  auto* invites = new SecretaryCard(host);
  invites->column()->addWidget(new SecretaryRow(l10n.pick(u"مدة الدعوة الافتراضية", u"Default invite validity"),
                                                QuorviGlyph::history, {}, nullptr, {}, std::nullopt, invites));
  auto* chips = new QHBoxLayout();
  // The chip matching the stored number is highlighted. A stored value outside these four, say 14,
  // leaves all of them unmarked.
  for (int d : {1, 3, 7, 30}) {
    auto* chip = new AppButton(secretaryDaysPhrase(l10n, d),
                               d == s.defaultInviteValidityDays ? AppButtonVariant::primary : AppButtonVariant::outlined,
                               AppButtonSize::sm, invites);
    // Close to the weekday names further down: SettingsDays7 is a seven-day invite, SettingsDay7
    // is Sunday.
    chip->setObjectName(QStringLiteral("SettingsDays%1").arg(d));
    chip->setCheckable(true);
    chip->setChecked(d == s.defaultInviteValidityDays);
    chip->setOnPressed([update, d] {
      // copyWith changes just the named field and takes the others from c.
      update([d](const WorkspaceTeamSettings& c) { return c.copyWith({.defaultInviteValidityDays = d}); });
    });
    chips->addWidget(chip);
  }
  chips->addStretch(1);
  invites->column()->addLayout(chips);
  invites->column()->addWidget(new SecretaryDivider(invites));
  QuorviGlyph presetGlyph = QuorviGlyph::shield;
  QString presetText = l10n.pick(u"بدون، أختار في كل مرة", u"None, I'll pick each time");
  if (s.defaultPreset) {
    // Uses the enum value as an index, so the tiles must stay in the order of the enum and cover
    // all its values.
    presetGlyph = secretaryPresetTiles()[int(*s.defaultPreset)].glyph;
    presetText = SecretaryRolePresetLabel::label(*s.defaultPreset, l10n);
  }
  auto* chevron = new StyledText(QStringLiteral("⇅"), themetext::font(&AppTextTheme::titleMedium, 16),
                                 themetext::color(&AppColorScheme::onSurfaceVariant));
  auto* presetRow = new SecretaryRow(l10n.pick(u"الدور المقترح عند الدعوة", u"Suggested role when inviting"),
                                     presetGlyph, presetText, chevron, [self] {
                                       if (self) self->pickPreset();
                                     },
                                     std::nullopt, invites);
  presetRow->setObjectName(QStringLiteral("SettingsPresetRow"));
  invites->column()->addWidget(presetRow);
  column->addWidget(invites);

  // Notifications.
  column->addWidget(new SecretarySectionHeader(
      l10n.pick(u"الإشعارات", u"Notifications"), std::nullopt, nullptr,
      l10n.pick(u"اختر ما يصلك عن عمل المساعدين.", u"Choose what you hear about your assistants' work."), host));
  auto* notices = new SecretaryCard(host);
  // One table row per notification. The member pointer says which flag the row reads and writes,
  // so a single loop serves all of them.
  struct Notice {
    const char16_t* en;
    const char16_t* ar;
    QuorviGlyph glyph;
    bool WorkspaceTeamSettings::*field;
    const char* name;
  };
  const Notice rows[] = {
      {u"New join request", u"طلب انضمام جديد", QuorviGlyph::addStudent, &WorkspaceTeamSettings::notifyOnJoinRequest,
       "SettingsNotifyJoin"},
      {u"When an assistant records a payment", u"عندما يسجّل مساعد دفعة", QuorviGlyph::coins,
       &WorkspaceTeamSettings::notifyOnPayments, "SettingsNotifyPayments"},
      {u"When a student is added or edited", u"عند إضافة طالب أو تعديله", QuorviGlyph::student,
       &WorkspaceTeamSettings::notifyOnStudentChanges, "SettingsNotifyStudents"},
      {u"When attendance is taken", u"عند تسجيل الحضور", QuorviGlyph::attendance,
       &WorkspaceTeamSettings::notifyOnAttendance, "SettingsNotifyAttendance"},
  };
  bool first = true;
  for (const Notice& n : rows) {
    if (!first) notices->column()->addWidget(new SecretaryDivider(notices));
    first = false;
    // Copied out of the table because the handlers outlive it: rows is a local array, and n refers
    // into it.
    auto field = n.field;
    auto set = [update, field](bool value) {
      update([field, value](const WorkspaceTeamSettings& c) {
        // The field is known only through the pointer, so it cannot be named in copyWith. The
        // settings are copied and the one flag is set in the copy.
        WorkspaceTeamSettings next = c;
        next.*field = value;
        return next;
      });
    };
    // The switch reports its own new value, while a tap on the row sends the opposite of this
    // drawn value. With the flag on, both send false. The next rebuild captures the new value.
    const bool current = s.*field;
    notices->column()->addWidget(new SecretaryRow(l10n.pick(n.ar, n.en), n.glyph, {},
                                                  settingsSwitch(current, QString::fromLatin1(n.name), set),
                                                  [set, current] { set(!current); }, std::nullopt, notices));
  }
  column->addWidget(notices);

  // Working hours.
  column->addWidget(
      new SecretarySectionHeader(l10n.pick(u"مواعيد العمل", u"Working hours"), std::nullopt, nullptr, {}, host));
  auto* hours = new SecretaryCard(host);
  auto setHours = [update](bool value) {
    update([value](const WorkspaceTeamSettings& c) { return c.copyWith({.accessHoursEnabled = value}); });
  };
  const bool limited = s.accessHoursEnabled;
  auto* limitRow = new SecretaryRow(
      l10n.pick(u"حصر الوصول في مواعيد محددة", u"Limit access to set hours"), QuorviGlyph::schedule,
      // Nothing enforces the hours yet: they stay on this device.
      l10n.pick(u"تُحفظ على هذا الجهاز فقط، ولا تمنع وصول المساعدين حتى الآن.",
                u"Saved on this device only; assistants are not locked out by it yet."),
      settingsSwitch(limited, QStringLiteral("SettingsLimitHours"), setHours), [setHours, limited] { setHours(!limited); },
      std::nullopt, hours);
  limitRow->setObjectName(QStringLiteral("SettingsLimitRow"));
  hours->column()->addWidget(limitRow);
  // Switching the limit off removes these controls but changes the one flag alone. Start, end and
  // days stay in the settings and are there again when it is switched back on.
  if (limited) {
    hours->column()->addWidget(new SecretaryDivider(hours));
    auto* times = new QHBoxLayout();
    // Builds the two time boxes in one loop; start decides the label, the object name and which
    // minute is read and written.
    for (int i = 0; i < 2; ++i) {
      const bool start = i == 0;
      const int minute = start ? s.accessStartMinute : s.accessEndMinute;
      auto* box = new SecretaryCard(hours, QMargins(12, 8, 12, 8));
      box->setObjectName(start ? QStringLiteral("SettingsFrom") : QStringLiteral("SettingsTo"));
      box->setBackgroundColor(QuorviSurfaces::field(AppTheme::current().scheme));
      box->column()->addWidget(new StyledText(start ? l10n.pick(u"من", u"From") : l10n.pick(u"إلى", u"To"),
                                              themetext::font(&AppTextTheme::bodySmall, 12),
                                              themetext::color(&AppColorScheme::onSurfaceVariant), box));
      auto* value = new StyledText(settingsTimeText(minute, this),
                                   themetext::font(&AppTextTheme::titleMedium, 17, QFont::Bold),
                                   themetext::color(&AppColorScheme::onSurface), box);
      value->setObjectName(QStringLiteral("SettingsTimeValue"));
      box->column()->addWidget(value);
      // Same limits as settingsTimeText, so the picker opens at the time the box displays.
      const int clamped = std::clamp(minute, 0, 1439);
      box->setOnTap([self, update, start, clamped] {
        if (!self) return;
        TimePickerDialog::open(self, QTime(clamped / 60, clamped % 60), true, [self, update, start](QTime picked) {
          // Checked a second time because the page may have been closed while the picker was open.
          if (!self) return;
          // Back to minutes of the day: 17:30 becomes 17 * 60 + 30 = 1050.
          const int m = picked.hour() * 60 + picked.minute();
          update([start, m](const WorkspaceTeamSettings& c) {
            return start ? c.copyWith({.accessStartMinute = m}) : c.copyWith({.accessEndMinute = m});
          });
        });
      });
      times->addWidget(box, 1);
    }
    hours->column()->addLayout(times);
    // Equal times count as wrong too, as does a span across midnight: 1320 to 360 shows the
    // message. This is a notice only, drawn from settings that have already been updated.
    if (s.accessEndMinute <= s.accessStartMinute) {
      auto* bad = new StyledText(l10n.pick(u"وقت النهاية يجب أن يكون بعد وقت البداية", u"End time must be after start time"),
                                 themetext::font(&AppTextTheme::bodySmall, 12.5),
                                 themetext::color(&AppColorScheme::error), hours);
      bad->setObjectName(QStringLiteral("SettingsTimeError"));
      hours->column()->addWidget(bad);
    }
    hours->column()->addWidget(new StyledText(l10n.pick(u"أيام العمل", u"Working days"),
                                              themetext::font(&AppTextTheme::bodySmall, 13, QFont::DemiBold),
                                              themetext::color(&AppColorScheme::onSurface), hours));
    auto* days = new QHBoxLayout();
    const QLocale locale(l10n.localeName());
    // Qt numbers days from 1 for Monday to 7 for Sunday, so this order starts the week on
    // Saturday. accessDays holds the same numbers.
    for (int day : {6, 7, 1, 2, 3, 4, 5}) {
      const bool on = s.accessDays.count(day) > 0;
      auto* chip = new AppButton(locale.dayName(day, QLocale::ShortFormat),
                                 on ? AppButtonVariant::primary : AppButtonVariant::outlined, AppButtonSize::sm, hours);
      chip->setObjectName(QStringLiteral("SettingsDay%1").arg(day));
      chip->setCheckable(true);
      chip->setChecked(on);
      chip->setOnPressed([update, day, on] {
        update([day, on](const WorkspaceTeamSettings& c) {
          std::set<int> next = c.accessDays;
          // Follows the state the chip was drawn with. A second tap before the redraw repeats the
          // same step, which changes nothing in a set. If 1 is the sole day left, tapping Monday
          // empties the copy, and c goes back unchanged.
          if (on) {
            next.erase(day);
          } else {
            next.insert(day);
          }
          // The last working day stays.
          if (next.empty()) return c;
          return c.copyWith({.accessDays = next});
        });
      });
      days->addWidget(chip);
    }
    days->addStretch(1);
    hours->column()->addLayout(days);
  }
  column->addWidget(hours);

  // Security.
  column->addWidget(new SecretarySectionHeader(l10n.pick(u"الأمان", u"Security"), std::nullopt, nullptr, {}, host));
  auto* security = new SecretaryCard(host);
  // A fixed statement in the form of a switch: disabled, without a handler, and tied to no field
  // of the settings.
  auto* always = new QCheckBox();
  always->setChecked(true);
  always->setEnabled(false);
  security->column()->addWidget(new SecretaryRow(
      l10n.pick(u"موافقتك مطلوبة على كل منضم جديد", u"Your approval is needed for every new member"),
      QuorviGlyph::shield,
      l10n.pick(u"مفعّلة دائمًا: لا أحد يدخل مساحة عملك دون موافقتك.", u"Always on: nobody joins your workspace without you."),
      always, {}, std::nullopt, security));
  // Looks at assistants only. Pending and rejected ones set neither flag, so a team made up of
  // those alone gets no pause row.
  bool someActive = false;
  bool someDisabled = false;
  for (const WorkspaceMember& m : team_.state().members) {
    if (m.role != WorkspaceRole::assistant) continue;
    someActive = someActive || m.status == WorkspaceMemberStatus::active;
    someDisabled = someDisabled || m.status == WorkspaceMemberStatus::disabled;
  }
  if (someActive || someDisabled) {
    security->column()->addWidget(new SecretaryDivider(security));
    // Pausing wins over resuming: with two active assistants and one disabled the row offers to
    // pause, and it offers to resume once none is active.
    auto* row = new SecretaryRow(
        someActive ? l10n.pick(u"إيقاف وصول الجميع مؤقتًا", u"Pause everyone's access")
                   : l10n.pick(u"إعادة تفعيل الجميع", u"Resume everyone"),
        someActive ? QuorviGlyph::lock : QuorviGlyph::shield,
        l10n.pick(u"مفيد في الإجازات أو عند الشك في أي شيء. تقدر تعيدهم بضغطة.",
                  u"Handy for holidays or if anything feels off. Bring them back with one tap."),
        nullptr,
        team_.state().isSubmitting ? std::function<void()>() : std::function<void()>([self] {
          if (self) self->pauseOrResumeEveryone();
        }),
        someActive ? std::optional<QColor>(AppTheme::current().scheme.error) : std::nullopt, security);
    row->setObjectName(QStringLiteral("SettingsPauseAll"));
    security->column()->addWidget(row);
  }
  column->addWidget(security);
  column->addStretch(1);
  outer_->addWidget(content_);
}

// Lets the user choose the suggested role in a bottom sheet. A row does nothing but close the
// sheet with its id; the setting is changed in one place, when the sheet reports that it has
// finished.
void WorkspaceTeamSettingsPage::pickPreset() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const std::optional<SecretaryRolePreset> current = settings_->state().settings.defaultPreset;
  auto* list = new QWidget();
  list->setObjectName(QStringLiteral("SettingsPresetSheet"));
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(16, 8, 16, 16);
  // Captures by reference, which is fine because it is called only within this function. The tap
  // handler inside lives longer and therefore copies list and value.
  auto addRow = [&](const QString& title, const QString& subtitle, std::optional<QuorviGlyph> glyph, bool checked,
                    QVariant value, const QString& name) {
    auto* mark = new StyledText(checked ? QStringLiteral("✓") : QString(),
                                themetext::font(&AppTextTheme::titleMedium, 18, QFont::Bold),
                                themetext::color(&AppColorScheme::primary));
    auto* row = new SecretaryRow(title, glyph.value_or(QuorviGlyph::shield), subtitle, mark, [list, value] {
      AppBottomSheet::closeEnclosing(list, value);
    }, std::nullopt, list);
    row->setObjectName(name);
    column->addWidget(row);
  };
  for (const SecretaryPresetTile& r : secretaryPresetTiles()) {
    addRow(SecretaryRolePresetLabel::label(r.preset, l10n), l10n.pick(r.subtitleAr, r.subtitleEn), r.glyph,
           current == r.preset, secretary_role_preset::id(r.preset),
           QStringLiteral("SettingsPreset_") + secretary_role_preset::id(r.preset));
  }
  // Sends a real value, unlike closing the sheet without a choice, which is how "no role" and "no
  // change" are told apart. It counts on fromId finding no preset under "none".
  addRow(l10n.pick(u"بدون، أختار في كل مرة", u"None, I'll pick each time"), {}, std::nullopt, !current,
         QStringLiteral("none"), QStringLiteral("SettingsPreset_none"));
  AppBottomSheet* sheet = AppBottomSheet::show(this, list, {.showDragHandle = true});
  std::weak_ptr<WorkspaceTeamSettingsCubit> weak = settings_;
  connect(sheet, &AppBottomSheet::finished, this, [weak](const QVariant& result) {
    auto cubit = weak.lock();
    // An invalid result means that no row was chosen, so the settings stay as they are.
    if (!cubit || !result.isValid()) return;
    const std::optional<SecretaryRolePreset> picked = secretary_role_preset::fromId(result.toString());
    cubit->update([picked](const WorkspaceTeamSettings& c) {
      // Leaving a field out of copyWith means keeping it, so an empty preset could not express
      // removal. Clearing has its own flag for that reason.
      return picked ? c.copyWith({.defaultPreset = picked}) : c.copyWith({.clearDefaultPreset = true});
    });
  });
}

// Recounts the members at the moment of the tap instead of relying on what the row showed. One
// active assistant is enough to make this a pause; otherwise it resumes everyone.
void WorkspaceTeamSettingsPage::pauseOrResumeEveryone() {
  bool someActive = false;
  for (const WorkspaceMember& m : team_.state().members) {
    someActive = someActive || (m.role == WorkspaceRole::assistant && m.status == WorkspaceMemberStatus::active);
  }
  const AppLocalizations& l10n = AppLocalizations::of(this);
  QPointer<WorkspaceTeamSettingsPage> self(this);
  // Keeps the direction decided above by value. The request and the message then agree with the
  // question asked, even if members change while the dialog is open.
  auto run = [self, someActive] {
    if (!self) return;
    settingsPageAfter(self.data(), self->team_.setAllAssistantsEnabled(!someActive),
                      [self, someActive](const QFuture<WorkspaceTeamOutcome>& f) {
                        // notRun gets no message, since no change was attempted. A failure gets
                        // the shared "not saved" text, and other outcomes the text for the chosen
                        // direction.
                        if (!self || f.result() == WorkspaceTeamOutcome::notRun) return;
                        const AppLocalizations& l = AppLocalizations::of(self);
                        showSecretarySnack(self, f.result() == WorkspaceTeamOutcome::failed
                                                     ? workspaceNotSavedText(self)
                                                     : (someActive ? l.pick(u"تم إيقاف الوصول", u"Access paused")
                                                                   : l.pick(u"تم تفعيل الوصول", u"Access resumed")));
                      });
  };
  // Resuming goes ahead at once; only pausing asks first.
  if (!someActive) return run();
  // The wait for the answer is tied to the page, so closing the page before answering means
  // nothing is paused.
  settingsPageAfter(this,
                    confirmSecretaryAction(this, l10n.pick(u"إيقاف وصول كل المساعدين؟", u"Pause every assistant?"),
                                           l10n.pick(u"لن يستطيع أي مساعد فتح بيانات مساحة عملك حتى تعيد تفعيله. لا تُحذف أي بيانات.",
                                                     u"No assistant can open your workspace data until you resume "
                                                     u"them. Nothing is deleted."),
                                           l10n.pick(u"إيقاف وصول الجميع مؤقتًا", u"Pause everyone's access")),
                    [run](const QFuture<bool>& yes) {
                      if (yes.result()) run();
                    });
}

// Gathers what the page needs and gives up without a word if something is missing: a context, a
// workspace id or the settings repository.
void openWorkspaceTeamSettingsPage(QWidget* context, WorkspaceTeamCubit& cubit) {
  const std::optional<WorkspaceContext>& workspace = cubit.state().context;
  if (!workspace || workspace->workspaceId.isEmpty()) return;
  std::shared_ptr<WorkspaceTeamSettingsRepository> repository;
  // A lookup that throws is treated like a repository that is not registered: the pointer stays
  // empty and no page opens.
  try {
    if (sl().isRegistered<WorkspaceTeamSettingsRepository>()) repository = sl().getShared<WorkspaceTeamSettingsRepository>();
  } catch (const std::exception&) {
    repository.reset();
  }
  if (!repository) return;
  // The page receives its own share of this pointer, and that share keeps the cubit alive once
  // this function has returned.
  auto settings = closingHolder(std::make_unique<WorkspaceTeamSettingsCubit>(repository, workspace->workspaceId));
  // Started before the page exists. The page's first rebuild draws whatever state this leaves, and
  // later emits reach its listener.
  settings->load();
  // Created without a parent, since the frame it will sit in does not exist until the push below.
  auto* body = new WorkspaceTeamSettingsPage(cubit, settings);
  WorkspaceFullPage::push(context, AppLocalizations::of(context).pick(u"إعدادات السكرتارية", u"Secretary settings"),
                          body);
}

}  // namespace quorvi
