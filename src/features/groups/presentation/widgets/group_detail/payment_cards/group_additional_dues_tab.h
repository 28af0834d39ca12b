#pragma once

#include "features/students/domain/student.h"

#include <QFuture>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace quorvi {

class AppButton;
class AppLocalizations;
class GroupAdditionalDuesCubit;
struct GroupAdditionalDueRow;
struct StudentAdditionalDueView;

/// "1 additional due" / "مستحق إضافي واحد", the dual and the plural.
[[nodiscard]] QString groupAdditionalDuesCountText(int count, const AppLocalizations& l10n);

/// One student's additional dues in one currency: name, what they are,
/// the totals and the actions.
class GroupAdditionalDueStudentCard final : public QWidget {
  Q_OBJECT
public:
  GroupAdditionalDueStudentCard(QString studentName, std::vector<StudentAdditionalDueView> views,
                                std::function<void()> onPay, std::function<void()> onDetails,
                                QWidget* parent = nullptr);
  ~GroupAdditionalDueStudentCard() override;
  /// The figures shown, label and formatted value, in order.
  [[nodiscard]] std::vector<std::pair<QString, QString>> figures() const;
  [[nodiscard]] QString subtitle() const;
  /// Null when the card has one due.
  [[nodiscard]] AppButton* detailsButton() const { return details_; }
  /// Null when nothing is payable.
  [[nodiscard]] AppButton* payButton() const { return pay_; }

protected:
  void changeEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void rebuild();

  QString studentName_;
  std::vector<StudentAdditionalDueView> views_;
  std::function<void()> onPay_;
  std::function<void()> onDetails_;
  std::vector<std::pair<QString, QString>> figures_;
  QString subtitle_;
  QVBoxLayout* layout_ = nullptr;
  AppButton* details_ = nullptr;
  AppButton* pay_ = nullptr;
};

/// Lists the views under the student's name; gives the tapped one, nothing
/// when dismissed.
QFuture<std::optional<StudentAdditionalDueView>> showGroupAdditionalDuesDetailsSheet(
    QWidget* context, const std::vector<StudentAdditionalDueView>& views, const QString& title);

/// The group's additional dues, one card per student and currency, over
/// the section's students, search text and scope. The cubit belongs to the
/// section; the tab never loads it first nor closes it.
class GroupAdditionalDuesTab final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    QString groupId;
    QString groupName;
    std::vector<Student> students;
    QString searchText;
    /// True: every due; false: only those with something left.
    bool showAll = false;
  };
  /// How the tab reaches other screens; the finance launchers when empty.
  struct Actions {
    std::function<QFuture<bool>(QWidget* context, const StudentAdditionalDueView& view, const QString& studentName)>
        openDetail;
    std::function<QFuture<std::optional<StudentAdditionalDueView>>(
        QWidget* context, const std::vector<StudentAdditionalDueView>& views, const QString& title)>
        pickDue;
    std::function<QFuture<bool>(QWidget* context, const GroupAdditionalDueRow& row,
                                const std::vector<StudentAdditionalDueView>& payable, const QString& groupId,
                                const QString& groupName)>
        pay;
    std::function<QFuture<bool>(QWidget* context, const QString& groupId, const QString& groupName)> addDue;
  };
  [[nodiscard]] static Actions defaultActions();

  GroupAdditionalDuesTab(Inputs inputs, GroupAdditionalDuesCubit* cubit, Actions actions = defaultActions(),
                         QWidget* parent = nullptr);
  ~GroupAdditionalDuesTab() override;

  void setStudents(std::vector<Student> students);
  void setSearchText(const QString& text);
  void setShowAll(bool showAll);

  /// The rows shown now (empty unless loaded).
  [[nodiscard]] const std::vector<GroupAdditionalDueRow>& rows() const { return rows_; }
  [[nodiscard]] std::vector<GroupAdditionalDueStudentCard*> cards() const;
  void openDetails(const GroupAdditionalDueRow& row);
  void pay(const GroupAdditionalDueRow& row);
  void addDue();

private:
  void rebuild();

  Inputs inputs_;
  GroupAdditionalDuesCubit* cubit_ = nullptr;
  Actions actions_;
  std::vector<GroupAdditionalDueRow> rows_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* body_ = nullptr;
};

}  // namespace quorvi
