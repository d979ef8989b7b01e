# Fails when code above the platform layer reaches past it: a library header (SDL, Box2D, JSON,
# curl, SQLite, OpenSSL, cpp-httplib) or a header of a platform module's internal/ folder.
# Run as a test: cmake -DSOURCE_DIR=<repo> -P scripts/check-boundary.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
file(GLOB_RECURSE _files ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
# The platform layer and the backend service (a program of its own) use their libraries.
list(FILTER _files EXCLUDE REGEX ".*/src/(platform|backend)/.*")
# The save file's format is read and written with the JSON library directly.
set(_json_allowed "${SOURCE_DIR}/src/progress/GameData.cpp")
set(_library "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|box2d/|curl/|sqlite3|openssl/|httplib|pqxx)")
set(_json "^[ \t]*#[ \t]*include[ \t]*[<\"]nlohmann/")
set(_internal "^[ \t]*#[ \t]*include[ \t]*\"platform/[a-z]+/internal/")
set(_faults "")
foreach(_file ${_files})
  file(STRINGS ${_file} _lines REGEX "#[ \t]*include")
  foreach(_line ${_lines})
    if(_line MATCHES "${_library}" OR _line MATCHES "${_internal}"
       OR (_line MATCHES "${_json}" AND NOT _file STREQUAL _json_allowed))
      file(RELATIVE_PATH _rel ${SOURCE_DIR} ${_file})
      string(STRIP "${_line}" _line)
      list(APPEND _faults "${_rel}: ${_line}")
    endif()
  endforeach()
endforeach()
if(_faults)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "Game code includes past the platform layer:\n  ${_text}")
endif()
message(STATUS "Platform boundary holds")
