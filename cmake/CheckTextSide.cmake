# Text sides, checked on every file under SRC: a horizontal side for text is
# chosen from a direction only through core/utils/text_side.h, whose sides
# are absolute. A painter, label or text option laid out right to left
# mirrors a plain AlignLeft or AlignRight, so a side picked by hand from the
# direction and handed over without Qt::AlignAbsolute lands on the wrong side.
# Refused outside that header:
#   - a conditional that picks between Qt::AlignLeft and Qt::AlignRight
#     ("c ? Qt::AlignRight : Qt::AlignLeft", also across line breaks and
#     with more flags or an int(...) around either branch);
#   - an if on a direction that sets a bare Qt::AlignLeft or Qt::AlignRight
#     ("if (rtl) align = Qt::AlignRight;").
# Prints every offender as file:line and fails when there is one.
cmake_policy(VERSION 3.20)

set(helper "core/utils/text_side.h")
set(sp "[ \t\r\n]*")
set(flag "(int\\(|Qt::Alignment\\()?${sp}Qt::Align")
set(more "(${sp}\\|${sp}Qt::Align[A-Za-z]+)*${sp}\\)?")
set(ternary "\\?${sp}${flag}(Left|Right)${more}${sp}:${sp}${flag}(Left|Right)")
set(direction "(RightToLeft|LeftToRight|isRightToLeft|[rR]tl|isEnglish|isArabic)")
set(bySide "if${sp}\\([^;{}]*${direction}[^;{}]*\\)${sp}{?${sp}[A-Za-z_][A-Za-z0-9_.>-]*${sp}=${sp}Qt::Align(Left|Right)${sp}[;)]")

file(GLOB_RECURSE files "${SRC}/*.h" "${SRC}/*.cpp")
set(bad "")
foreach(f IN LISTS files)
  file(RELATIVE_PATH rel "${SRC}" "${f}")
  if(rel STREQUAL helper)
    continue()
  endif()
  file(READ "${f}" text)
  # A cheap look first: most files name neither side.
  string(FIND "${text}" "Qt::AlignRight" has_right)
  string(FIND "${text}" "Qt::AlignLeft" has_left)
  if(has_right EQUAL -1 OR has_left EQUAL -1)
    continue()
  endif()
  foreach(rule IN ITEMS ternary bySide)
    set(rest "${text}")
    set(consumed 0)
    while(TRUE)
      string(REGEX MATCH "${${rule}}" hit "${rest}")
      if(NOT hit)
        break()
      endif()
      string(FIND "${rest}" "${hit}" at)
      math(EXPR end "${at} + 1")
      string(SUBSTRING "${rest}" 0 ${at} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks n)
      math(EXPR line "${consumed} + ${n} + 1")
      string(REGEX REPLACE "[ \t\r\n]+" " " shown "${hit}")
      string(REPLACE ";" "" shown "${shown}")
      if(rule STREQUAL "ternary")
        list(APPEND bad "${rel}:${line}: a side picked by hand (${shown}), use startSide/endSide/visualSide from ${helper}")
      else()
        list(APPEND bad "${rel}:${line}: a side set by direction without AlignAbsolute (${shown}), use ${helper}")
      endif()
      string(SUBSTRING "${rest}" 0 ${end} through)
      string(REGEX MATCHALL "\n" breaks "${through}")
      list(LENGTH breaks n)
      math(EXPR consumed "${consumed} + ${n}")
      string(SUBSTRING "${rest}" ${end} -1 rest)
    endwhile()
  endforeach()
endforeach()
if(bad)
  list(LENGTH bad count)
  list(JOIN bad "\n" msg)
  message(FATAL_ERROR "Text side chosen by hand (${count}):\n${msg}")
endif()
list(LENGTH files n)
if(n EQUAL 0)
  message(FATAL_ERROR "No source files under ${SRC}")
endif()
message(STATUS "text sides ok: ${n} files")
