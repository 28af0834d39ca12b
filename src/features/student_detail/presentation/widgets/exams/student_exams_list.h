#pragma once

// Offered for reuse by other features.

// moc cannot read the database headers; the compiler needs them.
#ifndef Q_MOC_RUN
#include "core/database/daos/exams_dao.h"
#include "core/database/tables/exam_tables.h"
#endif
#include "core/bloc/cubit.h"
#include "features/students/domain/student.h"

#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QVBoxLayout;

namespace quorvi {

class AppIconButton;
class AppLocalizations;
class ExamsCubit;
class StudentExamShareButton;

/// One recorded score: the status strip, the exam's name (with a trophy for
/// a high mark), its date, the status badge, the score's note and the edit
/// and share actions.
class StudentExamCard final : public QWidget {
  Q_OBJECT
public:
  StudentExamCard(const StudentExamResult& result, QColor accent, QWidget* parent = nullptr);

  [[nodiscard]] const StudentExamResult& result() const { return result_; }
  [[nodiscard]] QString statusText() const;
  [[nodiscard]] QString dateText() const;
  [[nodiscard]] bool isHigh() const;
  /// Red when absent, amber when high, otherwise purple.
  [[nodiscard]] QColor stripColor() const;
  [[nodiscard]] bool showsTrophy() const { return trophy_ != nullptr; }
  /// The note as shown; empty when the card has none.
  [[nodiscard]] QString noteText() const;
  [[nodiscard]] AppIconButton* editButton() const { return edit_; }
  [[nodiscard]] QAbstractButton* shareButton() const;

Q_SIGNALS:
  void editRequested();
  void shareRequested();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  StudentExamResult result_;
  QColor accent_;
  QWidget* trophy_ = nullptr;
  QString note_;
  AppIconButton* edit_ = nullptr;
  StudentExamShareButton* share_ = nullptr;
};

/// Every recorded exam score of one student, one card per score in the
/// holder's order, with the score editor and the result sent to the parent
/// on WhatsApp. Sizes itself to its content; the host scrolls.
class StudentExamsList final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    /// The host's holder; never closed here. One still in its first state
    /// is asked to load the student's scores.
    std::shared_ptr<ExamsCubit> exams;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };
  /// A new exams holder of the account, closed with the list.
  [[nodiscard]] static Dependencies fromServiceLocator();

  StudentExamsList(Student student, QColor accent, Dependencies deps = fromServiceLocator(),
                   QWidget* parent = nullptr);
  ~StudentExamsList() override;

  /// "loading", "empty", "cards" or "nothing".
  [[nodiscard]] QString mode() const { return mode_; }
  [[nodiscard]] std::vector<StudentExamCard*> cards() const;

  /// Opens the score editor for one card's rows and saves what it returns.
  void editScore(const ExamData& exam, const ExamScoreData& score);
  /// Writes the edited row through the holder and says how it went.
  void saveScore(const ExamScoresCompanion& companion);
  /// Opens WhatsApp on the parent's (or the student's) number with the result.
  void shareScore(const QString& examName, const QString& dateText, const QString& statusText,
                  const std::optional<QString>& notes);

  // The rules of a card and of the shared message.
  [[nodiscard]] static QString formatScore(double score);
  [[nodiscard]] static QString sanitizeScoreInput(const QString& text);
  [[nodiscard]] static QString statusText(const ExamData& exam, const ExamScoreData& score,
                                          const AppLocalizations& l10n);
  [[nodiscard]] static bool isHighScore(const ExamData& exam, const ExamScoreData& score);
  [[nodiscard]] static QString dateText(const ExamData& exam);
  /// Always Arabic.
  [[nodiscard]] static QString shareMessage(const Student& student, const QString& examName, const QString& dateText,
                                            const QString& statusText, const std::optional<QString>& notes);
  /// The parent's phone, else the student's; none when both are empty.
  [[nodiscard]] static std::optional<QString> sharePhone(const Student& student);

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();

  Student student_;
  QColor accent_;
  Dependencies deps_;
  Subscription changes_;
  QVBoxLayout* column_ = nullptr;
  QPointer<QWidget> content_;
  QString mode_;
};

}  // namespace quorvi
