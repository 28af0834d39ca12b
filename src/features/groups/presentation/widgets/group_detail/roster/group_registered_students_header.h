#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace quorvi {

class AppButton;

/// The card tinted with the primary colour: "Registered Students" over the
/// group's name, the member count box, and "Parent Reports" when given.
class GroupRosterCard final : public QWidget {
  Q_OBJECT
public:
  GroupRosterCard(QString groupName, int memberCount, std::function<void()> onParentReports,
                  QWidget* parent = nullptr);

  void setGroupName(const QString& name);
  void setMemberCount(int count);
  [[nodiscard]] QString countText() const;
  /// Null without the parent-reports callback.
  [[nodiscard]] AppButton* parentReportsButton() const { return reports_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void retranslate();

  QLabel* label_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* countWord_ = nullptr;
  QLabel* glyph_ = nullptr;
  AppButton* reports_ = nullptr;
  QString groupName_;
};

/// The page's header. Until the parent-portal actions exist it is the
/// roster card alone.
class GroupRegisteredStudentsHeader final : public QWidget {
  Q_OBJECT
public:
  GroupRegisteredStudentsHeader(const QString& groupName, std::function<void()> onParentReports,
                                QWidget* parent = nullptr);

  void setGroupName(const QString& name);
  void setMemberCount(int count);
  [[nodiscard]] GroupRosterCard* rosterCard() const { return card_; }

private:
  GroupRosterCard* card_ = nullptr;
};

}  // namespace quorvi
