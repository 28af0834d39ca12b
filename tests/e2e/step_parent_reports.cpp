// Month step 3: parent reports. The teacher writes a short daily message
// of her own in the template editor (a built-in template edited into a
// custom one) and makes it the daily default; from the first student's page
// she previews today's report, looks at its designed image (saved through
// the share stand-in and read back), sends the message to the guardian on
// WhatsApp and publishes the report to the parent portal. On the group's
// parent-reports page the week shows the student as sent; a newcomer
// registered from the group's page that day had no lesson in that week, so
// the week's combined group message leaves her out, as November's leaves
// out the students who had no lesson then.
// The driver (main_road_test.cpp) checks the published report on the
// hosted side and opens the portal link in a later process.
#include "month_steps.h"
#include "road.h"
#include "road_dialogs.h"
#include "road_forms.h"
#include "road_plan.h"
#include "road_rows.h"
#include "road_steps.h"

#include "core/utils/whatsapp_helper.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/navigation/range_navigator_bar.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/dashboard/presentation/widgets/quick_actions/quick_action_card.h"
#include "features/groups/presentation/pages/group_detail_screen.h"
#include "features/groups/presentation/pages/groups_screen.h"
#include "features/groups/presentation/widgets/group_detail/header/group_detail_quick_actions.h"
#include "features/groups/presentation/widgets/groups_list.h"
#include "features/parent_reports/domain/messages/parent_report_template_token.h"
#include "features/parent_reports/presentation/pages/group_parent_reports_page.h"
#include "features/parent_reports/presentation/pages/parent_report_settings_hub_page.h"
#include "features/parent_reports/presentation/pages/parent_report_templates_settings_page.h"
#include "features/parent_reports/presentation/pages/parent_reports_center_page.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_period_students_view.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_roster_list.h"
#include "features/parent_reports/presentation/widgets/parent_report_period_selector.h"
#include "features/parent_reports/presentation/widgets/report_image/parent_report_image.h"
#include "features/parent_reports/presentation/widgets/report_preview_sheet.h"
#include "features/parent_reports/presentation/widgets/settings/parent_report_presets_panel.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_editor_form.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_editor_sheet.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_token_picker.h"
#include "features/parent_reports/presentation/widgets/parent_report_period_picker_sheet.h"
#include "features/student_detail/presentation/widgets/guardian/student_guardian_report_actions.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_action_tile.h"
#include "features/student_detail/presentation/widgets/student_detail_primary_tab_bar.h"
#include "features/students/presentation/pages/add_edit_student_screen.h"
#include "features/students/presentation/widgets/form/add_student_group_section.h"
#include "features/students/presentation/widgets/form/add_student_save_button.h"
#include "features/students/presentation/widgets/form/group_enrollment_start_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace quorvi::e2e {

namespace parent_reports_step {

/// The addresses the app hands the desktop to open (chat links), kept
/// instead of starting a browser; the app's opener comes back afterwards.
class LaunchedLinks {
public:
  LaunchedLinks() {
    previous_ = WhatsAppHelper::setUrlOpener([links = links_](const QUrl& url, WhatsAppHelper::LaunchMode) {
      links->append(url.toEncoded());
      return true;
    });
  }
  ~LaunchedLinks() { WhatsAppHelper::setUrlOpener(std::move(previous_)); }
  LaunchedLinks(const LaunchedLinks&) = delete;
  LaunchedLinks& operator=(const LaunchedLinks&) = delete;

  [[nodiscard]] const QList<QByteArray>& all() const { return *links_; }

private:
  std::shared_ptr<QList<QByteArray>> links_ = std::make_shared<QList<QByteArray>>();
  WhatsAppHelper::UrlOpener previous_;
};

/// A text as a URI component: its UTF-8 bytes, the unreserved ones as they
/// are and every other one as %XX in upper case.
QByteArray uriComponent(const QString& text) {
  QByteArray out;
  for (const char c : text.toUtf8()) {
    const auto b = static_cast<unsigned char>(c);
    const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                            b == '-' || b == '.' || b == '_' || b == '~';
    if (unreserved) out += c;
    else out += '%' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
  }
  return out;
}

// What the teacher writes: a first line typed, then four fields from the
// picker (the student, the group, the recitation score and its maximum),
// each of which goes on a line of its own.
QString templateName(const Road& road) {
  return road.text(QStringLiteral(u"متابعة يومية مختصرة"), QStringLiteral("Short daily follow-up"));
}
QString templateFirstLine(const Road& road) {
  return road.text(QStringLiteral(u"مساء الخير، متابعة اليوم"), QStringLiteral("Good evening, today's follow-up"));
}

/// The rows of a report's delivery attempts, oldest first.
QList<QVariantList> deliveryAttempts(const Road& road, const QString& reportId) {
  return road.rows(QStringLiteral("SELECT channel, status, recipient, error, external_reference "
                                  "FROM parent_report_delivery_attempts WHERE report_id = ? ORDER BY requested_at, rowid"),
                   {reportId});
}

QJsonObject jsonObject(const QVariant& text) { return QJsonDocument::fromJson(text.toString().toUtf8()).object(); }

/// Answers the open menu by clicking its item with this text.
DialogAnswers::Answer menuItem(Road& road, const QString& menuName, const QString& item) {
  return {QStringLiteral("the menu item \"%1\"").arg(item),
          [menuName]() -> QWidget* {
            for (QWidget* top : QApplication::topLevelWidgets())
              if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible() && m->objectName() == menuName) return m;
            return nullptr;
          },
          [&road, item](QWidget* w) {
            auto* menu = static_cast<QMenu*>(w);
            road.settle();
            for (QAction* a : menu->actions())
              if (a->text() == item) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
          }};
}

ParentReportPresetCard* presetCard(ParentReportPresetsPanel* panel, const QString& presetId) {
  for (ParentReportPresetCard* card : panel->cards())
    if (card->preset().id == presetId && card->isVisible()) return card;
  return nullptr;
}

ReportChannelButton* shownSheetWhatsApp(ReportPreviewSheet* sheet) { return sheet ? sheet->whatsappButton() : nullptr; }

FilterChoiceChip* typeChip(ReportPreviewSheet* sheet, ReportPreviewSheet::ReportType type) {
  for (FilterChoiceChip* chip : sheet->typeChips())
    if (chip->property("reportType").toInt() == static_cast<int>(type)) return chip;
  return nullptr;
}

bool openGroupDetailPage(Road& road, const QString& groupName) {
  if (!road.openFromSidebar(road.text(QStringLiteral(u"المجموعات"), QStringLiteral("Groups")))) return false;
  if (!road.waitForLocation(QStringLiteral("/groups"))) return false;
  auto* screen = road.waitShown<GroupsScreen>();
  if (screen == nullptr) return false;
  GroupsList* list = screen->list();
  int row = -1;
  road.waitUntil([&] {
    for (int r = 0; r < list->groupsModel()->rowCount(); ++r)
      if (list->groupsModel()->groupAt(r)->name == groupName) row = r;
    return row >= 0 && list->isVisible();
  });
  if (row < 0) return false;
  road.settle();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cardRectOf(row).center());
  road.settle();
  return road.waitUntil([&] { return road.location().startsWith(u"/groups/") && road.shown<GroupDetailScreen>(); });
}

/// Closes the sheet as a person does: a tap on the dimmed window above it.
bool closeByTappingAbove(Road& road, QWidget* sheet) {
  AppBottomSheet* holder = sheet ? AppBottomSheet::enclosing(sheet) : nullptr;
  QWidget* overlay = holder ? static_cast<QWidget*>(holder->overlay()) : nullptr;
  if (overlay == nullptr) return false;
  QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(overlay->width() / 2, 12));
  return road.waitUntil([&] { return road.shown<ReportPreviewSheet>() == nullptr; });
}

bool rosterSettled(ParentReportPeriodStudentsView* roster) {
  const ParentReportGroupBatchState& s = roster->batchState();
  return roster->isVisible() && s.status == ParentReportGroupBatchStatus::ready && !s.isRefreshing && s.period &&
         roster->shownBody() == u"roster";
}

const ParentReportGroupBatchItem* rosterItem(ParentReportPeriodStudentsView* roster, const QString& studentId) {
  for (const ParentReportGroupBatchItem& item : roster->batchState().items)
    if (item.studentId == studentId) return &item;
  return nullptr;
}

// ---- The template ----------------------------------------------------------

/// Edits the built-in daily template into a custom one and makes it the
/// daily default; answers the new preset's id.
QString writeDailyTemplate(Road& road) {
  EXPECT_TRUE(road.openFromSidebar(road.text(QStringLiteral(u"تقارير أولياء الأمور"), QStringLiteral("Parent Reports"))))
      << describe(road);
  EXPECT_TRUE(road.waitForLocation(QStringLiteral("/reports/parent"))) << describe(road);
  auto* centre = road.waitShown<ParentReportsCenterPage>();
  if (centre == nullptr) {
    ADD_FAILURE() << "no parent reports centre; " << describe(road);
    return {};
  }
  road.waitUntil([&] { return centre->settingsButton() && centre->settingsButton()->isVisible(); });
  road.settle();
  road.shot(QStringLiteral("m03a_centre"));
  EXPECT_TRUE(road.click(centre->settingsButton())) << describe(road);
  EXPECT_TRUE(road.waitForLocation(QStringLiteral("/reports/parent/settings"))) << describe(road);
  auto* hub = road.waitShown<ParentReportSettingsHubPage>();
  if (hub == nullptr) {
    ADD_FAILURE() << "no report settings; " << describe(road);
    return {};
  }
  road.settle();
  // The second tab: the saved templates.
  QTest::mouseClick(hub->tabBar(), Qt::LeftButton, {}, hub->tabBar()->tabRects().value(1).center().toPoint());
  road.settle();
  ParentReportPresetsPanel* panel = nullptr;
  const bool listed = road.waitUntil([&] {
    panel = hub->templatesView() && hub->templatesView()->content() ? hub->templatesView()->content()->panel() : nullptr;
    return panel != nullptr && panel->isVisible() && presetCard(panel, QStringLiteral("built_in_daily")) != nullptr;
  });
  if (!listed) {
    ADD_FAILURE() << "the saved templates show no built-in daily template; " << describe(road);
    return {};
  }
  road.shot(QStringLiteral("m03b_saved_templates"));

  // The built-in template's menu: "Edit template".
  const DatabaseSnapshot before = road.snapshot();
  {
    DialogAnswers answers(road);
    answers.then(menuItem(road, QStringLiteral("PresetMenu"), road.text(QStringLiteral(u"تعديل القالب"), QStringLiteral("Edit template"))));
    answers.start();
    ParentReportPresetCard* builtIn = presetCard(panel, QStringLiteral("built_in_daily"));
    EXPECT_TRUE(builtIn != nullptr && road.click(builtIn->menuButton())) << describe(road);
    EXPECT_TRUE(answers.waitDone()) << "unanswered: " << answers.pending().toStdString();
  }
  auto* editor = road.waitShown<ParentReportTemplateEditorSheet>();
  if (editor == nullptr) {
    ADD_FAILURE() << "the template editor did not open; " << describe(road);
    return {};
  }
  road.settle();
  // A built-in template opens without a name: Save waits for one.
  EXPECT_TRUE(editor->nameField()->text().isEmpty());
  EXPECT_FALSE(editor->saveBar()->saveButton()->isEnabled());
  road.type(editor->nameField(), templateName(road));
  road.type(editor->bodyField(), templateFirstLine(road));
  for (ParentReportTemplateToken token : {ParentReportTemplateToken::studentName, ParentReportTemplateToken::groupName,
                                          ParentReportTemplateToken::recitationScore,
                                          ParentReportTemplateToken::recitationMaxScore}) {
    ParentReportTemplateTokenPicker* picker = editor->form()->tokenPicker();
    const auto shownChip = [&]() -> ParentReportTemplateTokenChip* {
      for (ParentReportTemplateTokenChip* c : picker->chips())
        if (c->token() == token && c->isVisible()) return c;
      return nullptr;
    };
    // The recitation fields are among "More fields".
    if (shownChip() == nullptr && !picker->isExpanded()) {
      EXPECT_TRUE(road.click(picker->toggleButton())) << describe(road);
      road.waitUntil([&] { return shownChip() != nullptr; });
    }
    ParentReportTemplateTokenChip* chip = shownChip();
    EXPECT_TRUE(road.click(chip)) << "no chip for token " << static_cast<int>(token);
  }
  const QString edited = templateFirstLine(road) +
                         road.text(QStringLiteral(u"\n«اسم الطالب»\n«اسم المجموعة»\n«درجة التسميع»\n«الدرجة النهائية للتسميع»"),
                                   QStringLiteral("\n«Student name»\n«Group name»\n«Recitation score»\n«Maximum recitation score»"));
  EXPECT_EQ(editor->bodyField()->toPlainText(), edited);
  road.shot(QStringLiteral("m03c_template_editor"));
  EXPECT_TRUE(road.click(editor->saveBar()->saveButton())) << describe(road);
  EXPECT_NE(road.waitShownWithText(road.text(QStringLiteral(u"تم حفظ القالب"), QStringLiteral("Template saved"))), nullptr)
      << describe(road);
  EXPECT_TRUE(road.waitUntil([&] { return road.shown<ParentReportTemplateEditorSheet>() == nullptr; })) << describe(road);

  // Stored as a new custom template in the engine's own form; the built-in
  // one stays as it was.
  const QList<QVariantList> presets = road.rows(QStringLiteral("SELECT id, preset_json FROM parent_report_presets"));
  if (presets.size() != 1) {
    ADD_FAILURE() << "custom templates stored: " << presets.size();
    return {};
  }
  const QString presetId = presets[0][0].toString();
  const QJsonObject preset = jsonObject(presets[0][1]);
  EXPECT_NE(presetId, QStringLiteral("built_in_daily"));
  EXPECT_EQ(preset.value(u"id").toString(), presetId);
  EXPECT_EQ(preset.value(u"name").toString(), templateName(road));
  EXPECT_EQ(preset.value(u"kind").toString(), QStringLiteral("daily"));
  EXPECT_EQ(preset.value(u"isBuiltIn").toBool(true), false);
  EXPECT_EQ(preset.value(u"messageTemplate").toString(),
            templateFirstLine(road) +
                QStringLiteral("\n{{student_name}}\n{{group_name}}\n{{recitation_score}}\n{{recitation_max_score}}"));

  // Made the daily default from its card.
  ParentReportPresetCard* card = nullptr;
  EXPECT_TRUE(road.waitUntil([&] { return (card = presetCard(panel, presetId)) != nullptr; })) << describe(road);
  if (card == nullptr) return {};
  EXPECT_FALSE(card->isDefault());
  EXPECT_TRUE(road.click(card->useButton())) << describe(road);
  EXPECT_TRUE(road.waitUntil([&] {
    ParentReportPresetCard* shown = presetCard(panel, presetId);
    return shown != nullptr && shown->isDefault();
  })) << describe(road);
  const QList<QVariantList> settings = road.rows(QStringLiteral("SELECT settings_json FROM parent_report_configurations"));
  EXPECT_EQ(settings.size(), 1);
  if (!settings.isEmpty()) {
    EXPECT_EQ(jsonObject(settings[0][0]).value(u"defaultPresetId").toString(), presetId)
        << settings[0][0].toString().toStdString();
  }
  road.settle();
  road.shot(QStringLiteral("m03d_template_default"));
  const QStringList changed = road.unexpectedChanges(
      before, {{QStringLiteral("parent_report_presets"), {1}}, {QStringLiteral("parent_report_configurations"), {}}});
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
  return presetId;
}

// ---- Today's report for the first student ----------------------------------

/// Previews, sends and publishes today's report; answers its id.
QString sendDailyReport(Road& road) {
  const bool ar = road.arabic();
  const QString student = plan::studentName(0, ar);
  const QString studentId = studentIdNamed(road, student);
  const QString groupId = groupIdNamed(road, plan::groupA(ar));
  const QString parentPhone = plan::parentPhone(0);
  if (studentId.isEmpty() || groupId.isEmpty()) {
    ADD_FAILURE() << "the first student or group A is missing";
    return {};
  }
  const DatabaseSnapshot before = road.snapshot();
  if (!openStudentDetail(road, student)) {
    ADD_FAILURE() << describe(road);
    return {};
  }
  // The guardian tab's "Send report", for today.
  if (!openStudentDetailTab(road, static_cast<int>(StudentDetailPrimaryTab::guardian))) {
    ADD_FAILURE() << describe(road);
    return {};
  }
  auto* actions = road.waitShown<StudentGuardianReportActions>(QStringLiteral("StudentGuardianReportActions"));
  if (actions == nullptr) {
    ADD_FAILURE() << "no report actions on the guardian tab; " << describe(road);
    return {};
  }
  road.settle();
  EXPECT_TRUE(road.click(actions->sendReportTile())) << describe(road);
  auto* picker = road.waitShown<ParentReportPeriodPickerSheet>();
  if (picker == nullptr) {
    ADD_FAILURE() << "no report type picker; " << describe(road);
    return {};
  }
  road.settle();
  road.shot(QStringLiteral("m03e_report_type"));
  // Nothing chosen before: today's report, which the picker keeps.
  EXPECT_EQ(picker->initial(), ParentReportPeriodType::today);
  EXPECT_TRUE(road.click(picker->confirmButton())) << describe(road);
  auto* sheet = road.waitShown<ReportPreviewSheet>({}, 30000);
  if (sheet == nullptr) {
    ADD_FAILURE() << "no report preview; " << describe(road);
    return {};
  }
  road.settle();
  // The message is the teacher's template, filled in: the recitation the
  // follow-up recorded for today's lesson (8 out of 10), in the language's
  // digits.
  const QString message = templateFirstLine(road) + u'\n' + student + u'\n' + plan::groupA(ar) + u'\n' +
                          road.text(QStringLiteral(u"٨\n١٠"), QStringLiteral("8\n10"));
  EXPECT_EQ(sheet->inputs().reportText, message);
  EXPECT_FALSE(sheet->inputs().isGroupReport);
  EXPECT_EQ(sheet->titleText()->text(), student);
  EXPECT_TRUE(sheet->phoneUsable());
  EXPECT_FALSE(sheet->missingTargetText() && sheet->missingTargetText()->isVisible());
  road.shot(QStringLiteral("m03f_preview_text"));
  // Saved as a draft of today, in the group.
  const QList<QVariantList> drafts = road.rows(
      QStringLiteral("SELECT id, lifecycle, group_id, report_date FROM parent_daily_report_snapshots WHERE student_id = ?"),
      {studentId});
  if (drafts.size() != 1) {
    ADD_FAILURE() << "reports of the student: " << drafts.size();
    return {};
  }
  const QString reportId = drafts[0][0].toString();
  EXPECT_EQ(drafts[0][1].toString(), QStringLiteral("draft"));
  EXPECT_EQ(drafts[0][2].toString(), groupId);
  EXPECT_EQ(storedTime(drafts[0][3]).date(), road.now().date());

  // The designed image: shared through WhatsApp as a file, which the
  // desktop's share stand-in saves where the teacher picks.
  EXPECT_TRUE(road.click(typeChip(sheet, ReportPreviewSheet::ReportType::image))) << describe(road);
  EXPECT_TRUE(road.waitUntil([&] { return sheet->reportImage() != nullptr && sheet->reportImage()->isVisible(); }))
      << describe(road);
  road.settle();
  road.shot(QStringLiteral("m03g_preview_image"));
  const QString imagePath = road.outputPath(road.text(QStringLiteral("ar_"), QStringLiteral("en_")) +
                                            QStringLiteral("m03_report_image.png"));
  QFile::remove(imagePath);
  {
    DialogAnswers answers(road);
    answers.saveAs(imagePath).press(QMessageBox::No);
    answers.start();
    EXPECT_TRUE(road.click(shownSheetWhatsApp(sheet))) << describe(road);
    EXPECT_TRUE(answers.waitDone(30000)) << "unanswered: " << answers.pending().toStdString() << "\n" << describe(road);
  }
  EXPECT_TRUE(road.waitUntil([&] { return !sheet->isBusy(); })) << describe(road);
  const QImage image(imagePath);
  // The square design drawn at three times its size.
  EXPECT_EQ(image.size(), QSize(ParentReportImage::kSide * 3, ParentReportImage::kSide * 3)) << imagePath.toStdString();
  EXPECT_GT(image.width() > 0 ? image.pixelColor(image.width() / 2, image.height() / 2).alpha() : 0, 0);

  // The message on WhatsApp: the chat link of the guardian's number,
  // opened by the desktop, with the text in it.
  EXPECT_TRUE(road.click(typeChip(sheet, ReportPreviewSheet::ReportType::text))) << describe(road);
  EXPECT_TRUE(road.waitUntil([&] { return sheet->textPanel() != nullptr && sheet->textPanel()->isVisible(); }));
  {
    LaunchedLinks links;
    EXPECT_TRUE(road.click(shownSheetWhatsApp(sheet))) << describe(road);
    EXPECT_TRUE(road.waitUntil([&] { return !links.all().isEmpty() && !sheet->isBusy(); })) << describe(road);
    EXPECT_EQ(links.all().size(), 1);
    const QByteArray expected = "https://wa.me/201222220001?text=" + uriComponent(message);
    EXPECT_EQ(links.all().value(0), expected);
  }
  EXPECT_NE(road.waitShownWithText(road.text(QStringLiteral(u"تم تجهيز التقرير للإرسال"), QStringLiteral("Report ready to send"))),
            nullptr)
      << describe(road);

  // Published to the parent portal from the sheet's switch.
  ReportPortalPublishTile* portal = sheet->portalTile();
  EXPECT_TRUE(portal != nullptr && !portal->isOn());
  if (portal != nullptr) {
    EXPECT_TRUE(road.click(portal->switchButton())) << describe(road);
    EXPECT_TRUE(road.waitUntil([&] { return !sheet->isPortalBusy() && sheet->isPortalOn(); }, 20000)) << describe(road);
    EXPECT_NE(road.waitShownWithText(road.text(QStringLiteral(u"اتنشر في بوابة ولي الأمر"), QStringLiteral("Published to the parent portal"))),
              nullptr)
        << describe(road);
  }
  road.settle();
  road.shot(QStringLiteral("m03h_published"));
  EXPECT_TRUE(closeByTappingAbove(road, sheet)) << describe(road);

  // The report went through review to published; each delivery is listed
  // with its channel, in order.
  const QList<QVariantList> report = road.rows(
      QStringLiteral("SELECT lifecycle, reviewed_at IS NOT NULL, published_at IS NOT NULL, revision "
                     "FROM parent_daily_report_snapshots WHERE id = ?"),
      {reportId});
  EXPECT_EQ(report.size(), 1);
  if (report.size() == 1) {
    EXPECT_EQ(report[0][0].toString(), QStringLiteral("published"));
    EXPECT_EQ(report[0][1].toLongLong(), 1);
    EXPECT_EQ(report[0][2].toLongLong(), 1);
    EXPECT_EQ(report[0][3].toLongLong(), 1);
  }
  const QList<QVariantList> attempts = deliveryAttempts(road, reportId);
  QStringList shown;
  for (const QVariantList& a : attempts)
    shown << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(a[0].toString(), a[1].toString(), a[2].isNull() ? QStringLiteral("-") : a[2].toString(),
                      a[3].isNull() ? QStringLiteral("-") : a[3].toString(),
                      a[4].isNull() ? QStringLiteral("-") : a[4].toString());
  EXPECT_EQ(shown, (QStringList{QStringLiteral("image shareInitiated %1 - -").arg(parentPhone),
                                QStringLiteral("whatsapp appOpened %1 - -").arg(parentPhone),
                                QStringLiteral("parentPortal shareInitiated - - -")}))
      << shown.join(u'\n').toStdString();
  const QStringList changed =
      road.unexpectedChanges(before, {{QStringLiteral("parent_daily_report_snapshots"), {1}},
                                      {QStringLiteral("parent_report_delivery_attempts"), {3}},
                                      // The report's finance read makes the running month's dues when missing.
                                      {QStringLiteral("billing_obligations"), {}},
                                      // The outbox's rows are retried in the background.
                                      {QStringLiteral("sync_queue"), {0}}});
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();

  // The later process opens the student's portal link.
  const QString token =
      road.scalar(QStringLiteral("SELECT token FROM parent_portal_links WHERE student_id = ? AND is_active = 1"), {studentId})
          .value_or(QVariant())
          .toString();
  EXPECT_FALSE(token.isEmpty());
  road.leaveMarker(QStringLiteral("month-portal-report"), QStringLiteral("/p/") + token + u'\n' + reportId);
  EXPECT_TRUE(returnToDashboard(road)) << describe(road);
  return reportId;
}

// ---- The group's page --------------------------------------------------------

/// The roster row's detail line of the student, as the list shows it.
QString rosterDetail(ParentReportPeriodStudentsView* roster, const QString& studentId) {
  QAbstractItemModel* rows = roster->rosterList()->filterModel();
  for (int r = 0; r < rows->rowCount(); ++r) {
    const QModelIndex index = rows->index(r, 0);
    if (index.data(ParentReportRosterModel::StudentIdRole).toString() == studentId)
      return index.data(ParentReportRosterModel::DetailRole).toString();
  }
  return QStringLiteral("<no row>");
}

/// Scrolls the roster to the student's row, as the wheel would.
void scrollToRow(Road& road, ParentReportPeriodStudentsView* roster, const QString& studentId) {
  ParentReportRosterList* list = roster->rosterList();
  for (int r = 0; r < list->filterModel()->rowCount(); ++r)
    if (list->filterModel()->index(r, 0).data(ParentReportRosterModel::StudentIdRole).toString() == studentId)
      list->scrollTo(list->filterModel()->index(r, 0));
  road.settle();
}

/// From the group's page the teacher registers the newcomer: "Add
/// Student", "New student", the form with the group chosen from today,
/// her phone and her parent's, saved; back on the group's page. Answers
/// her id.
QString addNewcomer(Road& road, const QString& groupId) {
  const bool ar = road.arabic();
  const DatabaseSnapshot before = road.snapshot();
  EXPECT_TRUE(road.clickText(road.text(QStringLiteral(u"إضافة طالب"), QStringLiteral("Add Student")))) << describe(road);
  EXPECT_TRUE(road.click(road.waitShown<QAbstractButton>(QStringLiteral("groupAddStudentChoice-createNew"))))
      << describe(road);
  auto* form = road.waitUntil([&] { return road.location().startsWith(u"/students/add"); })
                   ? road.waitShown<AddEditStudentScreen>()
                   : nullptr;
  if (form == nullptr) {
    ADD_FAILURE() << "the student form did not open from the group's page; " << describe(road);
    return {};
  }
  road.settle();
  // The group comes chosen, from today: no months before to bill.
  EXPECT_EQ(form->selectedGroupIds(), QList<QString>{groupId}) << describe(road);
  auto* start = road.waitShown<QComboBox>(QStringLiteral("enrollment-start-") + groupId, 3000);
  EXPECT_TRUE(start != nullptr && start->currentIndex() == int(EnrollmentStartPreset::today)) << describe(road);
  road.type(form->nameField(), plan::newcomerName(ar));
  road.type(road.waitShown<QLineEdit>(QStringLiteral("student-phone-field"), 3000), QString::fromLatin1(plan::kNewcomerPhone));
  road.type(road.waitShown<QLineEdit>(QStringLiteral("parent-phone-field"), 3000),
            QString::fromLatin1(plan::kNewcomerParentPhone));
  road.settle();
  scrollIntoView(road, start != nullptr ? static_cast<QWidget*>(start) : form->groupSection());
  road.settle();
  road.shot(QStringLiteral("m03i_newcomer_form"));
  EXPECT_TRUE(road.click(form->saveButton())) << describe(road);
  if (!road.waitForLocation(QStringLiteral("/groups/") + groupId, 20000)) {
    ADD_FAILURE() << "the form did not go back to the group's page; " << describe(road);
    return {};
  }
  road.settle();

  // One student, one membership of the group from the start of today.
  const QString id = studentIdNamed(road, plan::newcomerName(ar));
  EXPECT_FALSE(id.isEmpty());
  const QList<QVariantList> student =
      road.rows(QStringLiteral("SELECT phone, parent_phone FROM students WHERE id = ?"), {id});
  EXPECT_EQ(student, (QList<QVariantList>{{QString::fromLatin1(plan::kNewcomerPhone), QString::fromLatin1(plan::kNewcomerParentPhone)}}));
  const QList<QVariantList> member =
      road.rows(QStringLiteral("SELECT group_id, joined_at, left_at IS NULL FROM group_members WHERE student_id = ?"), {id});
  EXPECT_EQ(member.size(), 1);
  if (member.size() == 1) {
    EXPECT_EQ(member[0][0].toString(), groupId);
    EXPECT_EQ(storedTime(member[0][1]), road.now().date().startOfDay());
    EXPECT_EQ(member[0][2].toLongLong(), 1);
  }
  // Her December due: the month's price for the lessons left of it.
  const QList<QVariantList> due = road.rows(
      QStringLiteral("SELECT group_id, target_year, target_month, student_eligible_sessions_snapshot, "
                     "total_eligible_sessions_snapshot, adjusted_amount, lifecycle FROM billing_obligations "
                     "WHERE student_id = ? AND is_deleted = 0"),
      {id});
  EXPECT_EQ(due, (QList<QVariantList>{{groupId, 2026, 12, 6, 9, plan::kNewcomerDecemberDue, QStringLiteral("due")}}))
      << forms::rowsText(due);
  const QStringList changed = road.unexpectedChanges(before, {{QStringLiteral("students"), {1}},
                                                              {QStringLiteral("group_members"), {1}},
                                                              {QStringLiteral("billing_obligations"), {1}},
                                                              {QStringLiteral("sync_queue"), {}}});
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
  return id;
}

/// Copies a group message from its preview, checks the clipboard holds the
/// text shown, and closes the sheet.
void copyAndClose(Road& road, ReportPreviewSheet* sheet, const QString& text) {
  QGuiApplication::clipboard()->clear();
  ASSERT_TRUE(road.click(sheet->copyButton())) << describe(road);
  EXPECT_NE(road.waitShownWithText(road.text(QStringLiteral(u"تم نسخ التقرير"), QStringLiteral("Report copied"))), nullptr)
      << describe(road);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
  ASSERT_TRUE(closeByTappingAbove(road, sheet)) << describe(road);
}

/// Presses the roster's combined message button and waits for its preview,
/// whose text must start with group A's combined header.
void openCombinedMessage(Road& road, ParentReportPeriodStudentsView* roster, ReportPreviewSheet*& sheet) {
  sheet = nullptr;
  ASSERT_TRUE(road.click(roster->groupSendButton())) << describe(road);
  ReportPreviewSheet* shown = nullptr;
  ASSERT_TRUE(road.waitUntil([&] { return (shown = road.shown<ReportPreviewSheet>()) != nullptr; }, 30000))
      << describe(road);
  road.settle();
  const QString text = shown->inputs().reportText;
  EXPECT_TRUE(shown->inputs().isGroupReport);
  EXPECT_TRUE(text.startsWith(road.text(QStringLiteral(u"*تقرير المجموعة المجمّع*\nالمجموعة: "),
                                        QStringLiteral("*Combined group report*\nGroup: ")) +
                              plan::groupA(road.arabic()) + u'\n'))
      << text.toStdString();
  sheet = shown;
}

/// The week's combined group message from the roster's button: a report for
/// each student who had the week's lessons (the one the first student was
/// sent, drafts of the week for the others); the newcomer, without a
/// lesson, gets none, is not in the message and stays shown as skipped.
void groupWeekMessage(Road& road, ParentReportPeriodStudentsView* roster, const QString& groupId,
                      const QString& newcomerId) {
  const bool ar = road.arabic();
  const ParentReportPeriod period = *roster->batchState().period;
  const DatabaseSnapshot before = road.snapshot();
  const QStringList reportsBefore = road.rowTexts(QStringLiteral("SELECT id FROM parent_daily_report_snapshots"));
  ReportPreviewSheet* sheet = nullptr;
  openCombinedMessage(road, roster, sheet);
  ASSERT_TRUE(sheet != nullptr);
  const QString text = sheet->inputs().reportText;
  for (int i = 0; i < plan::kGroupAStudents; ++i)
    EXPECT_TRUE(text.contains(road.text(QStringLiteral(u"*الطالب: "), QStringLiteral("*Student: ")) + plan::studentName(i, ar) +
                              u'*'))
        << plan::studentName(i, ar).toStdString() << " not in:\n" << text.toStdString();
  EXPECT_FALSE(text.contains(plan::newcomerName(ar))) << text.toStdString();
  road.shot(QStringLiteral("m03m_group_week_message"));
  copyAndClose(road, sheet, text);
  if (::testing::Test::HasFatalFailure()) return;

  // The roster: every student but the newcomer holds his week's report; she
  // is still the one skipped.
  ASSERT_TRUE(road.waitUntil([&] { return rosterSettled(roster); })) << describe(road);
  for (const ParentReportGroupBatchItem& item : roster->batchState().items)
    EXPECT_EQ(item.reportId.has_value(), item.studentId != newcomerId) << item.studentName.toStdString();
  EXPECT_EQ(roster->batchState().missingDataCount(), 1);
  EXPECT_EQ(rosterDetail(roster, newcomerId), road.text(QStringLiteral(u"بيانات ناقصة"), QStringLiteral("Incomplete data")));
  scrollToRow(road, roster, newcomerId);
  // Her row sits at the bottom, under the note of the copy until it goes.
  road.waitUntil([&] {
    return road.shownWithText(road.text(QStringLiteral(u"تم نسخ التقرير"), QStringLiteral("Report copied"))) == nullptr;
  }, 10000);
  road.settle();
  road.shot(QStringLiteral("m03n_group_week_skipped"));

  // Written: a draft of the week for each of the four others, dated in the
  // week; the first student's sent report was used as it was; the copied
  // message records no delivery.
  QStringList built;
  for (const QVariantList& r : road.rows(QStringLiteral(
           "SELECT s.id, st.name, s.lifecycle, s.group_id, s.report_date, s.revision, "
           "(SELECT COUNT(*) FROM parent_report_delivery_attempts a WHERE a.report_id = s.id) "
           "FROM parent_daily_report_snapshots s JOIN students st ON st.id = s.student_id ORDER BY st.name"))) {
    if (reportsBefore.contains(r[0].toString())) continue;
    const QDateTime date = storedTime(r[4]);
    built << QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(r[1].toString(), r[2].toString(), r[3].toString() == groupId ? QStringLiteral("group") : r[3].toString(),
                      date >= period.periodFrom && date <= period.periodTo ? QStringLiteral("in-week") : date.toString(Qt::ISODate),
                      r[5].toString(), r[6].toString());
  }
  QStringList expected;
  for (int i = 1; i < plan::kGroupAStudents; ++i)
    expected << QStringLiteral("%1 draft group in-week 1 0").arg(plan::studentName(i, ar));
  expected.sort();
  EXPECT_EQ(built, expected) << built.join(u'\n').toStdString();
  const QStringList changed = road.unexpectedChanges(
      before, {{QStringLiteral("parent_daily_report_snapshots"), {plan::kGroupAStudents - 1}},
               {QStringLiteral("billing_obligations"), {}},
               {QStringLiteral("sync_queue"), {0}}});
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
}

void groupReports(Road& road, const QString& reportId) {
  const bool ar = road.arabic();
  const QString groupId = groupIdNamed(road, plan::groupA(ar));
  const QString firstId = studentIdNamed(road, plan::studentName(0, ar));
  ASSERT_TRUE(openGroupDetailPage(road, plan::groupA(ar))) << describe(road);
  ASSERT_NE(road.waitShown<GroupDetailScreen>(), nullptr);
  road.settle();
  const QString newcomerId = addNewcomer(road, groupId);
  ASSERT_FALSE(newcomerId.isEmpty());
  auto* detail = road.waitShown<GroupDetailScreen>();
  ASSERT_NE(detail, nullptr);
  road.settle();
  QuickActionCard* tile = nullptr;
  ASSERT_TRUE(road.waitUntil([&] {
    if (detail->quickActions() == nullptr) return false;
    for (QuickActionCard* c : detail->quickActions()->tiles())
      if (c->config().label == road.text(QStringLiteral(u"تقارير أولياء الأمور"), QStringLiteral("Parent Reports")) && c->isVisible())
        tile = c;
    return tile != nullptr;
  })) << describe(road);
  ASSERT_TRUE(road.click(tile)) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/groups/") + groupId + QStringLiteral("/parent-reports"))) << describe(road);
  auto* page = road.waitShown<GroupParentReportsPage>();
  ASSERT_NE(page, nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return !page->isLoading(); })) << describe(road);

  // The week of 7 December: the first student's weekly report, sent from
  // his row; the roster then lists him as sent. The newcomer joined after
  // it: her row has no lesson of the week.
  ASSERT_TRUE(road.click(page->periodSelector()->pill(ParentReportPeriodType::thisWeek))) << describe(road);
  ParentReportPeriodStudentsView* roster = nullptr;
  ASSERT_TRUE(road.waitUntil([&] {
    return (roster = page->roster()) != nullptr && rosterSettled(roster) &&
           roster->batchState().period->type == ParentReportPeriodType::thisWeek;
  }, 20000)) << describe(road);
  const QDateTime lesson(QDate(2026, 12, 7), plan::groupATime());
  for (int i = 0; i < 8 && roster->batchState().period->periodFrom > lesson; ++i) {
    const QDateTime from = roster->batchState().period->periodFrom;
    ASSERT_TRUE(road.click(roster->periodBar()->previousButton())) << describe(road);
    road.waitUntil([&] { return rosterSettled(roster) && roster->batchState().period->periodFrom != from; });
  }
  ASSERT_TRUE(roster->batchState().period->periodFrom <= lesson && lesson <= roster->batchState().period->periodTo)
      << describe(road);
  const ParentReportGroupBatchItem* first = rosterItem(roster, firstId);
  ASSERT_TRUE(first != nullptr && first->aggregate) << describe(road);
  EXPECT_FALSE(first->delivered);
  const int weekLessons = first->aggregate->sessionsCount;
  EXPECT_GT(weekLessons, 0);
  EXPECT_EQ(roster->batchState().items.size(), std::size_t(plan::kGroupAStudents + 1));
  EXPECT_EQ(roster->batchState().sentCount(), 0);
  for (int i = 0; i < plan::kGroupAStudents; ++i) {
    const ParentReportGroupBatchItem* item = rosterItem(roster, studentIdNamed(road, plan::studentName(i, ar)));
    EXPECT_TRUE(item != nullptr && item->aggregate && item->aggregate->sessionsCount == weekLessons)
        << plan::studentName(i, ar).toStdString();
  }
  {
    const ParentReportGroupBatchItem* newcomer = rosterItem(roster, newcomerId);
    ASSERT_TRUE(newcomer != nullptr && newcomer->aggregate) << describe(road);
    EXPECT_EQ(newcomer->aggregate->sessionsCount, 0);
    EXPECT_EQ(roster->batchState().missingDataCount(), 1);
    EXPECT_EQ(rosterDetail(roster, newcomerId), road.text(QStringLiteral(u"بيانات ناقصة"), QStringLiteral("Incomplete data")));
    EXPECT_TRUE(roster->missingNote() != nullptr && roster->missingNote()->isVisible() &&
                roster->missingNote()->text() == road.text(QStringLiteral(u"1 بيانات ناقصة"), QStringLiteral("1 incomplete")))
        << describe(road);
  }
  scrollToRow(road, roster, newcomerId);
  road.settle();
  road.shot(QStringLiteral("m03j_group_week"));
  const DatabaseSnapshot beforeWeekly = road.snapshot();
  {
    ParentReportRosterList* list = roster->rosterList();
    int row = -1;
    for (int r = 0; r < list->filterModel()->rowCount(); ++r)
      if (list->filterModel()->index(r, 0).data(ParentReportRosterModel::StudentIdRole).toString() == firstId) row = r;
    ASSERT_GE(row, 0);
    list->scrollTo(list->filterModel()->index(row, 0));
    road.settle();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowGeometry(row).sendButton.center());
  }
  ReportPreviewSheet* weekly = nullptr;
  ASSERT_TRUE(road.waitUntil([&] { return (weekly = road.shown<ReportPreviewSheet>()) != nullptr; }, 30000))
      << describe(road);
  road.settle();
  EXPECT_FALSE(weekly->inputs().isGroupReport);
  EXPECT_TRUE(weekly->inputs().reportText.contains(plan::studentName(0, ar))) << weekly->inputs().reportText.toStdString();
  {
    LaunchedLinks links;
    EXPECT_TRUE(road.click(weekly->whatsappButton())) << describe(road);
    EXPECT_TRUE(road.waitUntil([&] { return !links.all().isEmpty() && !weekly->isBusy(); })) << describe(road);
    EXPECT_EQ(links.all(), QList<QByteArray>{"https://wa.me/201222220001?text=" + uriComponent(weekly->inputs().reportText)});
  }
  road.shot(QStringLiteral("m03k_group_week_report"));
  ASSERT_TRUE(closeByTappingAbove(road, weekly)) << describe(road);
  EXPECT_TRUE(road.waitUntil([&] {
    const ParentReportGroupBatchItem* item = rosterItem(roster, firstId);
    return rosterSettled(roster) && item != nullptr && item->delivered;
  })) << describe(road);
  EXPECT_EQ(roster->batchState().sentCount(), 1);
  road.settle();
  road.shot(QStringLiteral("m03l_group_week_sent"));
  {
    const QList<QVariantList> weeklyReport = road.rows(
        QStringLiteral("SELECT a.channel, a.status, a.recipient FROM parent_daily_report_snapshots s "
                       "JOIN parent_report_delivery_attempts a ON a.report_id = s.id WHERE s.id <> ?"),
        {reportId});
    ASSERT_EQ(weeklyReport.size(), 1);
    EXPECT_EQ(weeklyReport[0][0].toString(), QStringLiteral("whatsapp"));
    EXPECT_EQ(weeklyReport[0][1].toString(), QStringLiteral("appOpened"));
    EXPECT_EQ(weeklyReport[0][2].toString(), plan::parentPhone(0));
    const QStringList changed = road.unexpectedChanges(
        beforeWeekly, {{QStringLiteral("parent_daily_report_snapshots"), {1}},
                       {QStringLiteral("parent_report_delivery_attempts"), {1}},
                       {QStringLiteral("billing_obligations"), {}},
                       {QStringLiteral("sync_queue"), {0}}});
    EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
  }

  // The week's combined message: every student who had the week's lessons,
  // the first with the report he was sent; the newcomer is left out.
  groupWeekMessage(road, roster, groupId, newcomerId);
  if (::testing::Test::HasFatalFailure()) return;

  // November: only the first student was in the group then (the others
  // joined on 1 December), so the combined message leaves them out.
  ASSERT_TRUE(road.click(page->periodSelector()->pill(ParentReportPeriodType::thisMonth))) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] {
    return (roster = page->roster()) != nullptr && rosterSettled(roster) &&
           roster->batchState().period->type == ParentReportPeriodType::thisMonth;
  }, 20000)) << describe(road);
  const QDate november(2026, 11, 1);
  for (int i = 0; i < 6 && roster->batchState().period->periodFrom.date() > november; ++i) {
    const QDate from = roster->batchState().period->periodFrom.date();
    ASSERT_TRUE(road.click(roster->periodBar()->previousButton())) << describe(road);
    road.waitUntil([&] { return rosterSettled(roster) && roster->batchState().period->periodFrom.date() != from; });
  }
  ASSERT_EQ(roster->batchState().period->periodFrom.date(), november) << describe(road);
  const ParentReportGroupBatchState& november_ = roster->batchState();
  EXPECT_EQ(november_.items.size(), std::size_t(plan::kGroupAStudents + 1));
  EXPECT_EQ(november_.missingDataCount(), plan::kGroupAStudents);
  first = rosterItem(roster, firstId);
  ASSERT_TRUE(first != nullptr && first->aggregate);
  // Every Monday and Thursday of November from the 2nd.
  EXPECT_EQ(first->aggregate->sessionsCount, 9);
  road.settle();
  road.shot(QStringLiteral("m03o_group_november"));

  const DatabaseSnapshot before = road.snapshot();
  const QStringList reportsBefore = road.rowTexts(QStringLiteral("SELECT id FROM parent_daily_report_snapshots"));
  ReportPreviewSheet* sheet = nullptr;
  openCombinedMessage(road, roster, sheet);
  ASSERT_TRUE(sheet != nullptr);
  const QString text = sheet->inputs().reportText;
  EXPECT_TRUE(text.contains(road.text(QStringLiteral(u"*الطالب: "), QStringLiteral("*Student: ")) + plan::studentName(0, ar) +
                            u'*'))
      << text.toStdString();
  for (int i = 1; i < plan::kGroupAStudents; ++i)
    EXPECT_FALSE(text.contains(plan::studentName(i, ar))) << plan::studentName(i, ar).toStdString() << " in:\n" << text.toStdString();
  EXPECT_FALSE(text.contains(plan::newcomerName(ar))) << text.toStdString();
  // The group has no WhatsApp link: the chat cannot be opened, the text is
  // copied instead.
  EXPECT_TRUE(sheet->targetMissing());
  EXPECT_NE(road.shownWithText(road.text(QStringLiteral(u"لا يوجد رابط جروب واتساب مسجل لهذه المجموعة"),
                                         QStringLiteral("No WhatsApp group link set for this group"))),
            nullptr)
      << describe(road);
  road.shot(QStringLiteral("m03p_group_message"));
  copyAndClose(road, sheet, text);

  // One report was built, for the first student, as a November draft; the
  // group message records no delivery.
  QList<QVariantList> built;
  for (const QVariantList& r : road.rows(QStringLiteral(
           "SELECT s.id, s.student_id, s.lifecycle, s.group_id FROM parent_daily_report_snapshots s "
           "WHERE NOT EXISTS (SELECT 1 FROM parent_report_delivery_attempts a WHERE a.report_id = s.id)")))
    if (!reportsBefore.contains(r[0].toString())) built.append(r.mid(1));
  ASSERT_EQ(built.size(), 1);
  EXPECT_EQ(built[0][0].toString(), firstId);
  EXPECT_EQ(built[0][1].toString(), QStringLiteral("draft"));
  EXPECT_EQ(built[0][2].toString(), groupId);
  const QStringList changed = road.unexpectedChanges(
      before, {{QStringLiteral("parent_daily_report_snapshots"), {1}},
               {QStringLiteral("billing_obligations"), {}},
               {QStringLiteral("sync_queue"), {0}}});
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);
}

}  // namespace parent_reports_step

void stepParentReports(Road& road) {
  using namespace parent_reports_step;
  const QString presetId = writeDailyTemplate(road);
  ASSERT_FALSE(presetId.isEmpty());
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);
  const QString reportId = sendDailyReport(road);
  ASSERT_FALSE(reportId.isEmpty());
  groupReports(road, reportId);
}

}  // namespace quorvi::e2e
