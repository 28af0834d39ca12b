#pragma once

#include "features/groups/domain/student_group.h"

#include <QColor>
#include <QWidget>

class QVBoxLayout;

namespace quorvi {

class AppLocalizations;
class GroupDetailHeaderInfo;
class QuorviStatTile;
struct AppColorScheme;

/// The card at the top of the group's details: its identity, its stored
/// student count and its price.
class GroupDetailHeaderCard final : public QWidget {
  Q_OBJECT
public:
  explicit GroupDetailHeaderCard(StudentGroup group, QWidget* parent = nullptr);

  [[nodiscard]] GroupDetailHeaderInfo* info() const { return info_; }
  [[nodiscard]] QuorviStatTile* studentsTile() const { return students_; }
  [[nodiscard]] QuorviStatTile* priceTile() const { return price_; }

  /// The price with its currency and billing unit; plain Western digits.
  [[nodiscard]] static QString priceText(const AppLocalizations& l10n, const StudentGroup& group);
  /// "<n> Student(s)" / "<n> طالب".
  [[nodiscard]] static QString studentCountText(const AppLocalizations& l10n, const StudentGroup& group);
  /// The stored colour, or the scheme's primary when none or unreadable.
  [[nodiscard]] static QColor groupColor(const StudentGroup& group, const AppColorScheme& scheme);

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();

  StudentGroup group_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
  GroupDetailHeaderInfo* info_ = nullptr;
  QuorviStatTile* students_ = nullptr;
  QuorviStatTile* price_ = nullptr;
};

}  // namespace quorvi
