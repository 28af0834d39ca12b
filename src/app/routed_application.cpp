#include "app/routed_application.h"

#include "core/theme/app_theme.h"
#include "features/onboarding/data/onboarding_completion_store.h"
#include "features/onboarding/presentation/onboarding_screen.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// A page that names its path, standing in for the pages of the route table.
class RoutePathPage final : public QWidget {
public:
  RoutePathPage(const QString& path, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RoutePathPage"));
    label_ = new QLabel(path, this);
    label_->setObjectName(QStringLiteral("route-path"));
    label_->setAlignment(Qt::AlignCenter);
    // Paths are Latin identifiers: they read left to right in both languages.
    label_->setLayoutDirection(Qt::LeftToRight);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    restyle();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), AppTheme::current().scheme.surface);
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::PaletteChange) restyle();
    QWidget::changeEvent(event);
  }

private:
  void restyle() {
    const AppTheme& theme = AppTheme::current();
    label_->setFont(theme.textTheme.titleLarge.font());
    QPalette pal = label_->palette();
    pal.setColor(QPalette::WindowText, theme.scheme.onSurface);
    label_->setPalette(pal);
  }

  QLabel* label_;
};

}  // namespace

RoutedApplication::RoutedApplication(const QString& initialLocation, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("RoutedApplication"));
  go(initialLocation);
}

void RoutedApplication::go(const QString& location) {
  QWidget* next = nullptr;
  if (location == u"/onboarding") {
    next = new OnboardingScreen([this](const QString& to) { go(to); }, writeOnboardingCompleted, this);
  } else {
    next = new RoutePathPage(location, this);
  }
  if (page_) {
    page_->hide();
    page_->deleteLater();  // the old page may be the caller
  }
  page_ = next;
  location_ = location;
  next->setGeometry(rect());
  next->show();
  Q_EMIT locationChanged(location_);
}

void RoutedApplication::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (page_) page_->setGeometry(rect());
}

}  // namespace quorvi
