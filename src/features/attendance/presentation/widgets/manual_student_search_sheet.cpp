/*
 * Builds the content of a bottom sheet: a title over a name tab and a phone tab, each given its
 * own search function. The shorter show() takes both searches from the service locator and passes
 * on to the longer one, which creates the widget and hands it to AppBottomSheet. A row picked in
 * either tab reaches the same choose(), which closes the sheet and then calls the handler stored
 * at construction.
 */
#include "features/attendance/presentation/widgets/manual_student_search_sheet.h"

#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/attendance/domain/attendance_use_cases.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLabel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Answers before returning, with an empty list, so a tab using it leaves its loading page at once
// and shows its "No matching results" line.
StudentSearch manualSearchFindingNoOne() {
  return [](const QString&, std::function<void(Result<std::vector<Student>>)> answer) {
    answer(std::vector<Student>{});
  };
}

}  // namespace

ManualStudentSearchSheet::Searches ManualStudentSearchSheet::Searches::fromServiceLocator() {
  // Both searches start as the fallback and are replaced independently: with just the name use
  // case registered, the phone tab still works and finds no one.
  Searches searches{manualSearchFindingNoOne(), manualSearchFindingNoOne()};
  ServiceLocator& locator = sl();
  if (locator.isRegistered<SearchStudentByNameUseCase>()) {
    searches.byName = studentSearchByName(locator.getShared<SearchStudentByNameUseCase>());
  }
  if (locator.isRegistered<SearchStudentByPhoneUseCase>()) {
    searches.byPhone = studentSearchByPhone(locator.getShared<SearchStudentByPhoneUseCase>());
  }
  return searches;
}

ManualStudentSearchSheet::ManualStudentSearchSheet(Searches searches, std::function<void(const Student&)> onSelected,
                                                   QWidget* parent)
    : QWidget(parent), onSelected_(std::move(onSelected)) {
  setObjectName(QStringLiteral("ManualStudentSearchSheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(8);
  title_ = new QLabel(this);
  title_->setContentsMargins(20, 0, 20, 0);
  column->addWidget(title_);
  tabs_ = new QTabWidget(this);
  tabs_->setDocumentMode(true);
  // The this-> is required, since a bare choose here would name the lambda variable itself.
  const auto choose = [this](const Student& student) { this->choose(student); };
  nameTab_ = new NameSearchTab(std::move(searches.byName), choose);
  phoneTab_ = new PhoneSearchTab(std::move(searches.byPhone), choose);
  // The tab labels are Arabic in both languages.
  tabs_->addTab(nameTab_, QStringLiteral("الاسم "));
  tabs_->addTab(phoneTab_, QStringLiteral("الهاتف "));
  // Has to follow setDocumentMode(true), which turns tab expansion off.
  tabs_->tabBar()->setExpanding(true);
  column->addWidget(tabs_, 1);
  applyTexts();
}

AppBottomSheet* ManualStudentSearchSheet::show(QWidget* context, std::function<void(const Student&)> onSelected) {
  return show(context, Searches::fromServiceLocator(), std::move(onSelected));
}

AppBottomSheet* ManualStudentSearchSheet::show(QWidget* context, Searches searches,
                                               std::function<void(const Student&)> onSelected) {
  auto* content = new ManualStudentSearchSheet(std::move(searches), std::move(onSelected));
  AppBottomSheet::Options options;
  options.showDragHandle = true;
  options.maxHeightFactor = kHeightFactor;
  options.fillHeight = true;
  return AppBottomSheet::show(context, content, options);
}

QString ManualStudentSearchSheet::titleText() const {
  return AppLocalizations::of(this).pick(u"البحث عن الطالب", u"Find a student");
}

void ManualStudentSearchSheet::choose(const Student& student) {
  // Close first, then report: the screen resolves with the sheet gone.
  const std::function<void(const Student&)> onSelected = onSelected_;
  // The handler and the student are copied to the stack because the sheet deletes itself once
  // closed, taking onSelected_ with it. No member may be read after closeEnclosing().
  const Student chosen = student;
  AppBottomSheet::closeEnclosing(this);
  if (onSelected) onSelected(chosen);
}

void ManualStudentSearchSheet::applyTexts() {
  const AppTheme& theme = AppTheme::current();
  title_->setText(titleText());
  title_->setFont(theme.textTheme.titleLarge.withWeight(QFont::Bold).font());
  // visualAlignment turns left into an absolute side, right in a right-to-left layout, so the
  // result goes stale when the direction flips. That is why changeEvent also listens for
  // LayoutDirectionChange.
  title_->setAlignment(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft) | Qt::AlignVCenter);
  ThemeApplier::followColor(title_, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onSurface); });
}

void ManualStudentSearchSheet::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange ||
      event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange) {
    applyTexts();
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
