# Build-time settings of the application. Each is a cache option whose
# default is the environment variable of the same name at configure time, so
# no value is ever committed. They end up in a header generated in the build
# folder (core/config/build_settings.h), included by app_environment.cpp only.
#
#   cmake -S . -B build -DGOOGLE_DESKTOP_CLIENT_ID=... (or export it first)

set(_quorvi_build_settings
  QUORVI_API_BASE_URL            "Base URL of the REST sync API (empty on the desktop build)"
  GOOGLE_DESKTOP_CLIENT_ID       "OAuth client id of the desktop Google sign-in"
  GOOGLE_DESKTOP_CLIENT_SECRET   "OAuth client secret of the desktop Google sign-in"
  GOOGLE_MOBILE_CLIENT_ID        "OAuth client id of the mobile Google sign-in"
  QUORVI_BACKEND_URL             "URL of the hosted backend (empty: the local stand-in)"
  QUORVI_BACKEND_ANON_KEY        "Anonymous key of the hosted backend"
  QUORVI_IDENTITY_API_KEY        "API key of the hosted identity service (empty: the accounts of this computer)"
  QUORVI_EXCHANGE_RATE_URL       "Address of the exchange-rate web service (empty: offline, built-in rates)"
  QUORVI_PUSH_IMAGE_HOST_SUFFIX  "Host suffix of the backend projects that serve remote notice pictures (empty: no pictures)")

# quorvi_cpp_string(<out> <value>): the value as the body of a C++ string
# literal; a line break is refused so a value cannot end the literal.
function(quorvi_cpp_string out value name)
  if(value MATCHES "[\r\n]")
    message(FATAL_ERROR "${name} must be a single line")
  endif()
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

list(LENGTH _quorvi_build_settings _n)
math(EXPR _last "${_n} - 1")
foreach(_i RANGE 0 ${_last} 2)
  math(EXPR _j "${_i} + 1")
  list(GET _quorvi_build_settings ${_i} _name)
  list(GET _quorvi_build_settings ${_j} _doc)
  if(NOT DEFINED CACHE{${_name}})
    set(${_name} "$ENV{${_name}}" CACHE STRING "${_doc}")
  endif()
  quorvi_cpp_string(QUORVI_SETTING_${_name} "${${_name}}" ${_name})
endforeach()
