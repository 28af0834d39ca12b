# The floors of the tree, checked on the include lines of every file under
# SRC. RULE picks one check:
#   (none)    nothing under a data/ or domain/ folder, or under core/database,
#             includes a Qt Widgets header, and presentation/ includes no data/;
#   core      nothing under core/ includes a feature;
#   app       only app/ and main.cpp include app/;
#   features  a feature includes no other feature's data/, and of another
#             feature's presentation/ only the headers it offers for reuse
#             (those that say "Offered for reuse by other features.");
#   readme    every header offered for reuse is named in README (README
#             gives its path) under its feature's presentation/ folder.
# Prints every offending line and fails when there is one.
cmake_policy(SET CMP0057 NEW)

# Data folders of another feature that these files still include: the data
# layers below them work together. Each entry is "file|feature"; a file
# leaves the list when it reaches the other feature through its domain.
set(kForeignDataAllowed
  "features/student_id_card/data/student_card_context.cpp|settings"
  "features/student_id_card/data/student_card_pdf_service.cpp|settings")

# Card screens that draw through the card context and read the card
# settings, both of which live in data/ for now; a file leaves the list when
# those types reach it through a domain/ header.
set(kPresentationDataAllowed
  "features/settings/presentation/card_settings/card_settings_kit.cpp"
  "features/settings/presentation/card_settings/card_settings_screen.cpp"
  "features/settings/presentation/card_settings/card_settings_screen.h"
  "features/settings/presentation/card_settings/card_settings_tabs.cpp"
  "features/settings/presentation/card_settings/card_settings_tabs.h"
  "features/student_id_card/presentation/student_card_preview_screen.cpp"
  "features/student_id_card/presentation/student_card_preview_screen.h"
  "features/student_id_card/presentation/student_card_view.h")
# Other features' card data that these files use for the same reason.
list(APPEND kForeignDataAllowed
  "features/settings/presentation/card_settings/card_settings_kit.cpp|student_id_card"
  "features/settings/presentation/card_settings/card_settings_screen.cpp|student_id_card"
  "features/settings/presentation/card_settings/card_settings_screen.h|student_id_card"
  "features/settings/presentation/card_settings/card_settings_tabs.h|student_id_card"
  "features/student_detail/student_detail_services.cpp|student_id_card"
  "features/student_id_card/presentation/student_card_preview_screen.cpp|settings")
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
      file(STRINGS "${f}" hits REGEX "#include[ \t]*\"features/[a-z_]+/presentation/")
      foreach(hit IN LISTS hits)
        string(REGEX MATCH "features/([a-z_]+)/presentation/[^\"]+" included "${hit}")
        set(other "${CMAKE_MATCH_1}")
        if(NOT other STREQUAL own)
          set(offered "")
          if(EXISTS "${SRC}/${included}")
            file(STRINGS "${SRC}/${included}" offered REGEX "^// Offered for reuse by other features\\.")
          endif()
          if(NOT offered)
            list(APPEND bad "${rel}: ${hit} (not offered for reuse)")
          endif()
        endif()
      endforeach()
    endif()
  elseif(RULE STREQUAL "readme")
    if(rel MATCHES "^features/([a-z_]+)/presentation/(.+)$")
      set(feature "${CMAKE_MATCH_1}")
      set(inner "${CMAKE_MATCH_2}")
      file(STRINGS "${f}" offered REGEX "^// Offered for reuse by other features\\.")
      if(offered)
        if(NOT DEFINED readme_text)
          file(READ "${README}" readme_text)
        endif()
        # The feature's item: from "- `<feature>/presentation/`:" to the next
        # item or the end of the list.
        set(named FALSE)
        string(FIND "${readme_text}" "\n- `${feature}/presentation/`:" at)
        if(NOT at EQUAL -1)
          string(SUBSTRING "${readme_text}" ${at} -1 item)
          string(SUBSTRING "${item}" 1 -1 rest)
          string(REGEX MATCH "^[^\n]*(\n  [^\n]*)*" item "${rest}")
          string(FIND "${item}" "`${inner}`" in_item)
          if(NOT in_item EQUAL -1)
            set(named TRUE)
          endif()
        endif()
        if(NOT named)
          list(APPEND bad "${rel}: offered for reuse but not named in the README")
        endif()
      endif()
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
