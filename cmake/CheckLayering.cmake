# The floors of the tree, checked on the include lines of every file under
# SRC. RULE picks one check:
#   (none)    nothing under a data/ or domain/ folder, or under core/database,
#             includes a Qt Widgets header, and presentation/ includes no data/;
#   core      nothing under core/ includes a feature;
#   app       only app/ and main.cpp include app/;
#   features  a feature includes no other feature's data/ (its domain and
#             presentation it may).
# Prints every offending line and fails when there is one.
cmake_policy(SET CMP0057 NEW)

# Data folders of another feature that these files still include: the data
# layers below them work together. Each entry is "file|feature"; a file
# leaves the list when it reaches the other feature through its domain.
set(kForeignDataAllowed
  "features/attendance/data/attendance_repository_impl.cpp|students"
  "features/attendance/data/attendance_scan_context_loader.cpp|sessions"
  "features/attendance/data/attendance_session_recorder.cpp|sessions"
  "features/billing/data/lesson_due_reconciler.cpp|finance"
  "features/finance/data/services/automatic_obligation_materializer_impl.cpp|billing"
  "features/finance/data/services/automatic_obligation_materializer_impl.h|billing"
  "features/groups/data/groups_repository_impl.cpp|schedule"
  "features/groups/data/repositories/group_attendance_repository_impl.cpp|sessions"
  "features/groups/data/repositories/group_attendance_repository_impl.cpp|students"
  "features/groups/data/repositories/private_lesson_attendance.cpp|sessions"
  "features/groups/data/repositories/private_lesson_attendance.cpp|students"
  "features/groups/data/repositories/student_group_transfer_repository_impl.cpp|students"
  "features/groups/data/repositories/student_group_transfer_repository_impl_operations.cpp|billing"
  "features/groups/data/services/group_quick_attendance_writer.cpp|sessions"
  "features/parent_reports/parent_report_screens.cpp|daily_followup"
  "features/performance/data/services/performance_period_data_source.cpp|daily_followup"
  "features/sessions/data/workspace_sessions_sync_service_impl.h|schedule"
  "features/students/data/services/parent_portal_document_builder.cpp|performance"
  "features/students/data/student_schedule_setup_repository_impl.cpp|schedule"
  "features/students/data/students_repository_impl.cpp|schedule")

# Presentation files that still include a data/ header; a file leaves the
# list when what it needs reaches it through a domain/ header.
set(kPresentationDataAllowed)
file(GLOB_RECURSE files "${SRC}/*.h" "${SRC}/*.cpp")
set(bad "")
foreach(f IN LISTS files)
  file(RELATIVE_PATH rel "${SRC}" "${f}")
  if(NOT RULE)
    if(rel MATCHES "(^|/)(data|domain)/" OR rel MATCHES "^core/database/")
      file(STRINGS "${f}" hits REGEX "#include[ \t]*[<\"](QtWidgets/|QWidget|QApplication|QLabel|QPushButton|QDialog|QMainWindow)")
      if(hits)
        list(APPEND bad "${rel}: ${hits}")
      endif()
    endif()
    if(rel MATCHES "(^|/)presentation/" AND NOT rel IN_LIST kPresentationDataAllowed)
      file(STRINGS "${f}" hits REGEX "#include[ \t]*\"features/[a-z_]+/data/")
      if(hits)
        list(APPEND bad "${rel}: ${hits}")
      endif()
    endif()
  elseif(RULE STREQUAL "core")
    if(rel MATCHES "^core/")
      file(STRINGS "${f}" hits REGEX "#include[ \t]*\"features/")
      if(hits)
        list(APPEND bad "${rel}: ${hits}")
      endif()
    endif()
  elseif(RULE STREQUAL "app")
    if(NOT rel MATCHES "^app/" AND NOT rel STREQUAL "main.cpp")
      file(STRINGS "${f}" hits REGEX "#include[ \t]*\"app/")
      if(hits)
        list(APPEND bad "${rel}: ${hits}")
      endif()
    endif()
  elseif(RULE STREQUAL "features")
    if(rel MATCHES "^features/([a-z_]+)/")
      set(own "${CMAKE_MATCH_1}")
      file(STRINGS "${f}" hits REGEX "#include[ \t]*\"features/[a-z_]+/data/")
      foreach(hit IN LISTS hits)
        string(REGEX MATCH "features/([a-z_]+)/data/" included "${hit}")
        set(other "${CMAKE_MATCH_1}")
        if(NOT other STREQUAL own AND NOT "${rel}|${other}" IN_LIST kForeignDataAllowed)
          list(APPEND bad "${rel}: ${hit}")
        endif()
      endforeach()
    endif()
  else()
    message(FATAL_ERROR "Unknown layering rule '${RULE}'")
  endif()
endforeach()
if(bad)
  list(LENGTH bad count)
  list(JOIN bad "\n" msg)
  message(FATAL_ERROR "Layering broken (${count}):\n${msg}")
endif()
list(LENGTH files n)
if(n EQUAL 0)
  message(FATAL_ERROR "No source files under ${SRC}")
endif()
message(STATUS "layering ok (${RULE}): ${n} files")
