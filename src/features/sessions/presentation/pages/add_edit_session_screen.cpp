/*
 * Lays out the add or edit lesson page: a top bar over the form, which does the actual work. The
 * constructor starts the loading of students and groups, builds the bar and then moves the
 * remaining dependencies into the form. The bloc belongs to the screen and the form gets a plain
 * pointer to it, so the form has to be gone before the bloc.
 */
#include "features/sessions/presentation/pages/add_edit_session_screen.h"

#include "core/widgets/cards/theme_text.h"
#include "core/widgets/filters/kit_buttons.h"
#include "core/widgets/help/page_help_button.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "l10n/app_localizations.h"
#include "core/widgets/buttons/app_back_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvi {

namespace {


}  // namespace

AddEditSessionScreen::AddEditSessionScreen(AddEditSessionInputs inputs, Dependencies deps, QWidget* parent)
    : QWidget(parent), bloc_(std::move(deps.bloc)) {
  setObjectName(QStringLiteral("AddEditSessionScreen"));
  setAutoFillBackground(true);
  const AppLocalizations& t = AppLocalizations::of(parent != nullptr ? parent : this);
  // Read now, because inputs is moved into the form further down.
  const bool editing = inputs.session.has_value();
  if (deps.loadStudents) deps.loadStudents();
  if (deps.loadGroups) deps.loadGroups();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("AddEditSessionAppBar"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 8, 8, 4);
  auto* back = new AppBackButton({}, bar, 26);
  back->setObjectName(QStringLiteral("addSessionBack"));
  back_ = back;
  row->addWidget(back);
  title_ = new StyledText(editing ? t.pick(u"تعديل الحصة", u"Edit Session")
                                  : t.pick(u"مساعد جدولة الحصص", u"Session Scheduling Assistant"),
                          themetext::font(&AppTextTheme::titleLarge, std::nullopt, 700),
                          themetext::color(&AppColorScheme::onSurface), bar);
  title_->setHorizontalAlignment(Qt::AlignHCenter);
  row->addWidget(title_, 1);
  row->addWidget(new PageHelpButton(HelpTopic::addSession, bar));
  column->addWidget(bar);

  AddEditSessionForm::Dependencies formDeps;
  formDeps.bloc = bloc_.get();
  formDeps.groups = deps.groups;
  formDeps.students = deps.students;
  formDeps.sessions = deps.sessions;
  formDeps.sessionDao = deps.sessionDao;
  formDeps.close = std::move(deps.close);
  formDeps.openForEdit = std::move(deps.openForEdit);
  formDeps.showSuccess = std::move(deps.showSuccess);
  formDeps.pickDate = std::move(deps.pickDate);
  formDeps.clock = std::move(deps.clock);
  formDeps.newSessionId = std::move(deps.newSessionId);
  form_ = new AddEditSessionForm(std::move(inputs), std::move(formDeps), this);
  column->addWidget(form_, 1);
  // Wired last, because the handler uses form_, which is set just above.
  back->setOnPressed([this] { form_->goBack(); });
}

// Left to itself, the QWidget base would delete the form as a child only after bloc_ had been
// destroyed, since members go before the base class. Deleting it here also takes it out of the
// child list, so it is not deleted twice.
AddEditSessionScreen::~AddEditSessionScreen() {
  // The form listens to the state holder: it goes first.
  delete form_;
  form_ = nullptr;
  if (bloc_) bloc_->close();
}

QString AddEditSessionScreen::title() const { return title_->text(); }

}  // namespace quorvi
