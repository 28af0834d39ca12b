#pragma once

#include "core/error/result.h"
#include "features/groups/domain/student_group.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace quorvi {

/// Sits between a route under "/groups/<id>" and its page: with the group
/// handed over by the navigation (and the same id) it builds the page at
/// once; otherwise it loads the group by id, showing the loading indicator
/// meanwhile, and a page saying the group does not exist when there is none.
class GroupRouteLoader final : public QWidget {
  Q_OBJECT
public:
  using Builder = std::function<QWidget*(const StudentGroup& group, QWidget* parent)>;
  using Loader = std::function<Result<StudentGroup>(const QString& groupId)>;

  /// `load` reads the group by id; by default the account's GroupsRepository.
  /// `onBack`, when given, closes the not-found page.
  GroupRouteLoader(QString groupId, std::optional<StudentGroup> group, Builder builder, QWidget* parent = nullptr,
                   Loader load = {}, std::function<void()> onBack = {});

  enum class Phase { loading, built, notFound };
  [[nodiscard]] Phase phase() const { return phase_; }
  /// The page built for the group; null while loading or when not found.
  [[nodiscard]] QWidget* page() const { return page_; }
  [[nodiscard]] const QString& groupId() const { return groupId_; }

  /// The group the navigation handed over, when its id is `groupId`.
  [[nodiscard]] static std::optional<StudentGroup> provided(const QString& groupId,
                                                            const std::optional<StudentGroup>& group);
  /// Reads the group from the account's GroupsRepository; a failure, or no
  /// repository, counts as not found.
  [[nodiscard]] static Result<StudentGroup> loadFromRepository(const QString& groupId);

  static constexpr QStringView kNotFoundText = u"المجموعة غير موجودة";

private:
  void show(QWidget* content, Phase phase);
  void finishLoading();

  QString groupId_;
  Builder builder_;
  Loader load_;
  std::function<void()> onBack_;
  Phase phase_ = Phase::loading;
  QPointer<QWidget> content_;
  QPointer<QWidget> page_;
};

}  // namespace quorvi
