/*
 * Decides which of three pages fills the loader: the built group page, a loading page or a
 * not-found page. A group handed over with the right id is built inside the constructor; otherwise
 * finishLoading() runs from the event loop, reads the group and picks one of the other outcomes.
 * Each change goes through show(), which keeps content_ and phase_ in step and disposes of the
 * page before it. page_ is set only for a page made by the builder, so it stays null on the
 * loading and not-found pages.
 */
#include "features/groups/presentation/group_route_loader.h"

#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/log.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/groups/domain/groups_repository.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// A page painted in the theme's surface colour.
class SurfacePage : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The colour is read at each paint and not stored, so a repaint after a theme change picks up
    // the new one.
    p.fillRect(rect(), AppTheme::current().scheme.surface);
  }
};

// The back button of the not-found page: its arrow points against the
// reading direction, also after the language changes.
class GroupNotFoundBackButton final : public QToolButton {
public:
  explicit GroupNotFoundBackButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    pointBack();
  }

protected:
  void changeEvent(QEvent* event) override {
    // Qt sends this event when the layout direction changes, which is when the arrow has to be
    // turned round.
    if (event->type() == QEvent::LayoutDirectionChange) pointBack();
    QToolButton::changeEvent(event);
  }

private:
  void pointBack() { setArrowType(layoutDirection() == Qt::RightToLeft ? Qt::RightArrow : Qt::LeftArrow); }
};

QWidget* loadingPage(QWidget* parent) {
  auto* page = new SurfacePage(parent);
  page->setObjectName(QStringLiteral("GroupRouteLoadingPage"));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new AppLoadingIndicator(page), 0, Qt::AlignCenter);
  return page;
}

// An app bar without a title (a back button only), the text centred below.
QWidget* notFoundPage(QWidget* parent, const std::function<void()>& onBack) {
  auto* page = new SurfacePage(parent);
  page->setObjectName(QStringLiteral("GroupNotFoundPage"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QWidget(page);
  bar->setObjectName(QStringLiteral("GroupNotFoundAppBar"));
  bar->setFixedHeight(56);
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(8, 0, 8, 0);
  // Without a callback there is no button, but the bar keeps its 56 pixels, so the text sits at
  // the same place either way.
  if (onBack) {
    auto* back = new GroupNotFoundBackButton(bar);
    back->setObjectName(QStringLiteral("GroupNotFoundBack"));
    // The lambda holds its own copy of the callback, and with the page as context the connection
    // ends when the page is destroyed.
    QObject::connect(back, &QToolButton::clicked, page, [onBack] { onBack(); });
    barLayout->addWidget(back);
  }
  barLayout->addStretch();
  layout->addWidget(bar);
  auto* text = new QLabel(GroupRouteLoader::kNotFoundText.toString(), page);
  text->setObjectName(QStringLiteral("GroupNotFoundText"));
  text->setAlignment(Qt::AlignCenter);
  // The text's font (its family follows the language) and colour come from
  // the theme: set again after every applied theme, which would reset them.
  ThemeApplier::restyleOnApply(text, [text] {
    const AppTheme& theme = AppTheme::current();
    text->setFont(theme.textTheme.bodyLarge.font());
    ThemeApplier::followColor(text, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onSurface); });
  });
  // Stretch 1 gives the label all the height below the bar; its centre alignment then centres the
  // text in that space.
  layout->addWidget(text, 1);
  return page;
}

}  // namespace

// An empty `load` is replaced by loadFromRepository, so finishLoading() can call load_ without a
// check. The builder is called directly on both paths and therefore must not be empty.
GroupRouteLoader::GroupRouteLoader(QString groupId, std::optional<StudentGroup> group, Builder builder, QWidget* parent,
                                   Loader load, std::function<void()> onBack)
    : QWidget(parent),
      groupId_(std::move(groupId)),
      builder_(std::move(builder)),
      load_(load ? std::move(load) : Loader(&GroupRouteLoader::loadFromRepository)),
      onBack_(std::move(onBack)) {
  setObjectName(QStringLiteral("GroupRouteLoader"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Uses the member because the groupId parameter has already been moved from.
  if (const std::optional<StudentGroup> given = provided(groupId_, group)) {
    QWidget* built = builder_(*given, this);
    page_ = built;
    show(built, Phase::built);
    return;
  }
  show(loadingPage(this), Phase::loading);
  // The loading page is on screen before the read starts.
  QTimer::singleShot(0, this, [this] { finishLoading(); });
}

std::optional<StudentGroup> GroupRouteLoader::provided(const QString& groupId,
                                                       const std::optional<StudentGroup>& group) {
  // The route's id wins: a group with id "a" handed to a route for "b" is ignored, and "b" is
  // loaded.
  if (group && group->id == groupId) return group;
  return std::nullopt;
}

Result<StudentGroup> GroupRouteLoader::loadFromRepository(const QString& groupId) {
  ServiceLocator& locator = sl();
  // Asked before get(), so a locator without a groups repository gives a failed result that the
  // loader can show as not found.
  if (!locator.isRegistered<GroupsRepository>()) {
    return failed<StudentGroup>(DatabaseFailure(QStringLiteral("No groups repository")));
  }
  try {
    return locator.get<GroupsRepository>().getGroupById(groupId);
  } catch (const std::exception& e) {
    return failed<StudentGroup>(DatabaseFailure(QString::fromUtf8(e.what())));
  }
}

void GroupRouteLoader::finishLoading() {
  // A direct call: the event loop stands still until the read returns. The timer that leads here
  // has this widget as context, so it does not fire once the loader is gone.
  const Result<StudentGroup> loaded = load_(groupId_);
  if (!loaded) {
    logEvent(u"GroupRouteLoader", {{u"groupId", groupId_}, {u"state", QStringLiteral("notFound")}});
    show(notFoundPage(this, onBack_), Phase::notFound);
    return;
  }
  QWidget* built = builder_(*loaded, this);
  page_ = built;
  show(built, Phase::built);
}

// Overloads the name of QWidget::show(), which it hides inside this class; the call on `content`
// below is the plain widget one.
void GroupRouteLoader::show(QWidget* content, Phase phase) {
  // Deletion waits for the event loop, so a page is not destroyed while its own code may still be
  // running. content_ is a QPointer and reads as null if the old page has already gone.
  if (content_ && content_ != content) content_->deleteLater();
  content_ = content;
  phase_ = phase;
  layout()->addWidget(content);
  // A child added to a parent that is already visible stays hidden until it is shown explicitly.
  content->show();
}

}  // namespace quorvi
