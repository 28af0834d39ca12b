#pragma once

#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/pages/bulk_add_students_screen_rows.h"
#include "features/groups/presentation/widgets/bulk_add/bulk_add_kit.h"

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QVariantAnimation;

namespace quorvi {

class AppButton;
class AppIconButton;
class GroupBillingSummaryLine;
class StyledText;

namespace bulk_add {

/// The colour a row's badge, border and message take for its issue.
[[nodiscard]] QColor rowIssueColor(RowIssue issue, const AppColorScheme& scheme);

/// The group, its billing line and a note that its settings apply.
class GroupHeaderCard final : public Panel {
  Q_OBJECT
public:
  explicit GroupHeaderCard(const StudentGroup& group, QWidget* parent = nullptr);

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  StyledText* note_;
};

/// The collapsible box that takes a pasted list.
class PasteListCard final : public Panel {
  Q_OBJECT
public:
  struct Actions {
    std::function<void()> toggle;
    std::function<void()> paste;
    std::function<void()> import;
  };
  PasteListCard(Actions actions, QWidget* parent = nullptr);

  void setExpanded(bool expanded);
  [[nodiscard]] bool isExpanded() const { return expanded_; }
  [[nodiscard]] QPlainTextEdit* pasteBox() const { return box_; }
  [[nodiscard]] QAbstractButton* header() const { return header_; }
  [[nodiscard]] AppButton* pasteButton() const { return paste_; }
  [[nodiscard]] AppButton* importButton() const { return import_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void refreshImport();

  Actions actions_;
  bool expanded_ = true;
  QAbstractButton* header_ = nullptr;
  QWidget* content_ = nullptr;
  StyledText* help_ = nullptr;
  QPlainTextEdit* box_ = nullptr;
  AppButton* paste_ = nullptr;
  AppButton* import_ = nullptr;
  QVariantAnimation* animation_ = nullptr;
};

/// One issue's icon and message in its status colour.
class IssueLabel final : public QWidget {
  Q_OBJECT
public:
  explicit IssueLabel(QWidget* parent = nullptr);
  void setIssue(RowIssue issue);
  [[nodiscard]] RowIssue issue() const { return issue_; }
  [[nodiscard]] QString text() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  RowIssue issue_ = RowIssue::empty;
};

/// The card of one draft row: a badge, the name and phone fields, a remove
/// button when the row may go, and its issue under the fields.
class StudentDraftCard final : public Panel {
  Q_OBJECT
public:
  struct Actions {
    /// Both field texts after every edit.
    std::function<void(const QString& name, const QString& phone)> changed;
    std::function<void()> remove;
    std::function<void()> next;
  };
  StudentDraftCard(const DraftRow& row, Actions actions, QWidget* parent = nullptr);

  /// What the page decides for this row on each rebuild.
  void show(int position, RowIssue issue, bool removable);

  [[nodiscard]] QLineEdit* nameField() const { return name_; }
  [[nodiscard]] QLineEdit* phoneField() const { return phone_; }
  [[nodiscard]] AppIconButton* removeButton() const { return remove_; }
  [[nodiscard]] IssueLabel* issueLabel() const { return issueLabel_; }
  [[nodiscard]] RowIssue issue() const { return issue_; }
  /// The badge's text: the row number, or empty while it shows the check mark.
  [[nodiscard]] QString badgeText() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void alignPhone();

  Actions actions_;
  QWidget* badge_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* phone_ = nullptr;
  AppIconButton* remove_ = nullptr;
  IssueLabel* issueLabel_ = nullptr;
  int position_ = 0;
  RowIssue issue_ = RowIssue::empty;
};

}  // namespace bulk_add
}  // namespace quorvi
