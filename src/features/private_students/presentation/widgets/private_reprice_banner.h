#pragma once

#include "features/private_students/domain/private_lesson_repricing.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;

namespace quorvi {

class StudentFinanceCubit;

class AppButton;
class AppLocalizations;
class StyledText;
class WorkspaceSessionService;

/// Says how many of a per-lesson student's lessons are billed at an old
/// price with nothing paid, and on confirmation re-bills them at the current
/// price. Takes no room when there is nothing to re-price.
class PrivateRepriceBanner final : public QWidget {
public:
  using Lessons = std::shared_ptr<const std::vector<Session>>;
  struct Dependencies {
    PrivateLessonRepricing* repricing = nullptr;
    /// The write gate; none refuses.
    const WorkspaceSessionService* session = nullptr;
    /// Reloads the student's finance silently.
    std::function<void(const QString& studentId)> reloadFinance;
    /// Asks the question; answers yes or no.
    std::function<void(QWidget* context, const QString& title, const QString& message, const QString& confirm,
                       std::function<void(bool)> answer)>
        confirm;
    std::function<void(QWidget* context, const QString& message)> showSuccess;
    std::function<void(QWidget* context, const QString& message)> showError;
    /// `finance`: the page's finance state holder (borrowed), reloaded after a write.
    [[nodiscard]] static Dependencies fromContainer(StudentFinanceCubit* finance = nullptr);
  };

  PrivateRepriceBanner(Student student, Lessons lessons, std::function<void()> afterReprice, Dependencies deps,
                       QWidget* parent = nullptr);

  void setStudent(const Student& student);
  void setLessons(Lessons lessons);

  [[nodiscard]] const PrivateRepricePlan& plan() const { return plan_; }
  [[nodiscard]] bool isBusy() const { return busy_; }
  [[nodiscard]] int planReads() const { return reads_; }
  [[nodiscard]] QString titleText() const;
  [[nodiscard]] QString subtitleText() const;
  /// The title phrase for `count` lessons in the widget's language.
  [[nodiscard]] static QString titlePhrase(const AppLocalizations& l10n, int count);

  void apply();

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  /// Whether the button sits under the text rather than beside it.
  [[nodiscard]] bool isStacked() const { return stacked_; }

  /// The text keeps at least this width beside the button; below it the
  /// button moves under the text.
  static constexpr int kMinTextWidth = 260;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void loadPlan();
  void refresh();
  [[nodiscard]] bool stacksAt(int width) const;
  void arrange();

  static constexpr int kPadding = 14;
  static constexpr int kGap = 12;
  static constexpr int kIconSize = 26;
  static constexpr int kTextGap = 2;
  void runApply();

  Student student_;
  Lessons lessons_;
  std::function<void()> afterReprice_;
  Dependencies deps_;
  PrivateRepricePlan plan_;
  bool busy_ = false;
  int reads_ = 0;
  StyledText* title_ = nullptr;
  StyledText* subtitle_ = nullptr;
  AppButton* applyButton_ = nullptr;
  QHBoxLayout* topRow_ = nullptr;
  QHBoxLayout* buttonRow_ = nullptr;
  bool stacked_ = false;
};

}  // namespace quorvi
