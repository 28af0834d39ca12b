# Text sides, checked on every file under SRC: a horizontal side for text is
# chosen from a direction only through core/utils/text_side.h, whose sides
# are absolute. A painter, label or text option laid out right to left
# mirrors a plain AlignLeft or AlignRight, so a side picked by hand from the
# direction and handed over without Qt::AlignAbsolute lands on the wrong side.
# A side is any of Qt::AlignLeft, AlignRight, AlignLeading and AlignTrailing
# (Leading and Trailing are Left and Right by value), also written
# Qt::AlignmentFlag::Align... Refused outside that header:
#   - a conditional whose two branches each name a side
#     ("c ? Qt::AlignRight : Qt::AlignLeft"), also across line breaks, with
#     more flags before or after the side, in parentheses, or with int(...),
#     static_cast<...>(...) or Qt::Alignment(...) around it;
#   - an if on a direction or language (rtl, RightToLeft, arabic, english,
#     ...) whose statement, or any statement of whose block, names a side
#     ("if (rtl) align = Qt::AlignRight;", "if (rtl) a |= Qt::AlignRight;",
#     "if (rtl) p.drawText(r, Qt::AlignRight, t);").
# Prints every offender as file:line and fails when there is one.
cmake_policy(VERSION 3.20)

set(helper "core/utils/text_side.h")
set(sp "[ \t\r\n]*")
set(side "Qt::(AlignmentFlag::)?Align(Left|Right|Leading|Trailing)")
# What may stand around a side in one branch: other flags, |, parentheses
# and casts.
set(around "([ \t\r\n()|]|Qt::[A-Za-z_:]+|static_cast<[A-Za-z_:]+>|int)*")
set(ternary "\\?${around}${side}${around}:${around}${side}")
set(direction "([rR]ightToLeft|[lL]eftToRight|[rR]tl|RTL|[aA]rabic|[eE]nglish)")
# The statement of the if, or its block up to the first inner brace.
set(bySide "[^A-Za-z0-9_]if${sp}\\([^;{}]*${direction}[^;{}]*\\)${sp}({[^{}]*|[^;{}]*)${side}")

file(GLOB_RECURSE files "${SRC}/*.h" "${SRC}/*.cpp")
set(bad "")
foreach(f IN LISTS files)
  file(RELATIVE_PATH rel "${SRC}" "${f}")
  if(rel STREQUAL helper)
    continue()
  endif()
  file(READ "${f}" text)
  # A cheap look first: most files name no side.
  string(REGEX MATCH "Align(Left|Right|Leading|Trailing)" names_side "${text}")
  if(NOT names_side)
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
      # The if rule's hit starts with the character before "if".
      if(rule STREQUAL "bySide")
        string(SUBSTRING "${hit}" 1 -1 hit)
        string(SUBSTRING "${rest}" 0 ${end} before)
      endif()
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks n)
      math(EXPR line "${consumed} + ${n} + 1")
      string(REGEX REPLACE "[ \t\r\n]+" " " shown "${hit}")
      string(REPLACE ";" "" shown "${shown}")
      if(rule STREQUAL "ternary")
        list(APPEND bad "${rel}:${line}: a side picked by hand (${shown}), use startSide/endSide/visualSide from ${helper}")
      else()
        list(APPEND bad "${rel}:${line}: a side named under a direction (${shown}): without AlignAbsolute a painter mirrors it again, use ${helper}")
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
