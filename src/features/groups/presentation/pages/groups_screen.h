#pragma once

#include "features/groups/domain/student_group.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>

class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class QAbstractButton;

namespace quorvi {

class GroupSearchFilter;
class GroupsCubit;
class GroupsList;

/// The page of all the teacher's groups: the summary panel, the search and
/// filters, the group cards and the add button. Everything it shows comes
/// from the app-wide groups state holder; it keeps nothing of its own.
class GroupsScreen final : public QWidget {
  Q_OBJECT
public:
  /// How the page leaves: `push` opens a location with an extra value and
  /// is told the result the opened page hands back.
  struct Navigation {
    std::function<void(const QString& location, std::any extra, std::function<void(const std::any&)> onResult)> push;
    /// By default the WhatsApp helper opens the link.
    std::function<void(const QString& link)> openWhatsApp;
  };

  GroupsScreen(GroupsCubit& cubit, Navigation navigation, QWidget* parent = nullptr);
  /// As above, keeping the state holder alive as long as the page.
  GroupsScreen(std::shared_ptr<GroupsCubit> cubit, Navigation navigation, QWidget* parent = nullptr);

  [[nodiscard]] GroupsList* list() const { return list_; }
  [[nodiscard]] GroupSearchFilter* searchFilter() const { return search_; }
  /// The summary panel; null while it is not shown.
  [[nodiscard]] QWidget* hero() const { return hero_; }
  /// The empty view; null while it is not shown.
  [[nodiscard]] QWidget* emptyView() const { return empty_; }
  /// The error view; null while it is not shown.
  [[nodiscard]] QWidget* errorView() const { return error_; }
  [[nodiscard]] QWidget* loadingView() const { return loading_; }
  [[nodiscard]] QAbstractButton* addButton() const { return add_; }
  [[nodiscard]] QScrollArea* scrollArea() const { return scroll_; }

  /// Opens the create page and reloads the list when it saved.
  void startCreate();
  /// Asks to delete the group, then deletes it on a yes.
  void confirmDelete(const StudentGroup& group);

  static constexpr int kMaxContentWidth = 1000;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void refresh();
  void restyle();
  void placeAddButton();

  std::shared_ptr<GroupsCubit> keepAlive_;
  GroupsCubit& cubit_;
  Navigation navigation_;
  QStackedLayout* stack_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QLabel* title_ = nullptr;
  QWidget* heroSlot_ = nullptr;
  QPointer<QWidget> hero_;
  GroupSearchFilter* search_ = nullptr;
  QWidget* contentSlot_ = nullptr;
  QPointer<QWidget> empty_;
  QWidget* loading_ = nullptr;
  GroupsList* list_ = nullptr;
  QWidget* errorHost_ = nullptr;
  QPointer<QWidget> error_;
  QAbstractButton* add_ = nullptr;
};

}  // namespace quorvi
