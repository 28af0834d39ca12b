#pragma once

#include "core/database/tables/core_tables.h"
#include "features/student_id_card/domain/card_content_factory.h"
#include "features/student_id_card/domain/card_settings.h"
#include "features/student_id_card/engine/card_canvas.h"
#include "features/student_id_card/engine/card_image_providers.h"
#include "features/student_id_card/engine/card_scene.h"
#include "features/students/domain/student.h"

#include <QHash>
#include <QImage>
#include <QList>

#include <optional>

namespace quorvi {

/// What StudentCardContextLoader::load starts from; every field may be left out.
struct StudentCardContextArgs {
  QList<Student> students;
  /// Loaded from the settings store when none is given.
  std::optional<CardSettings> settings;
  std::optional<TeacherData> teacher;
  /// Read the teacher's row when none is given.
  bool loadTeacher = true;
};

/// The loaded settings, style, logo, photos and portal links a screen keeps
/// to draw any student's card at once. A value: a settings change makes a
/// new one (withSettings).
class StudentCardContext {
public:
  [[nodiscard]] StudentCardContext withSettings(const CardSettings& settings) const;
  [[nodiscard]] CardContent contentFor(const Student& student, const std::optional<QString>& groupName = {}) const;
  [[nodiscard]] CardImageProviders imagesFor(const Student& student) const;
  [[nodiscard]] CardScene sceneFor(const Student& student, bool back, const std::optional<QString>& groupName = {}) const;

  CardSettings settings;
  CardContentFactory contentFactory;
  CardStyle style;
  /// The logo, at most 360 px wide; null without one.
  QImage logoImage;
  QHash<QString, QString> portalUrls;
  QHash<QString, QString> photoPaths;
  std::optional<TeacherData> teacher;

  StudentCardContext(CardSettings settings, std::optional<TeacherData> teacher, QImage logoImage,
                     QHash<QString, QString> portalUrls, QHash<QString, QString> photoPaths);
};

}  // namespace quorvi
