# Turns a colour data file into an include file of UTF-16 literals, one per entry in file order.
# A data line is a six-digit hexadecimal code, optionally followed by a blank and the entry's name;
# lines starting with "#" and empty lines are skipped. Usage: cmake -DIN=<data> -DOUT=<inc> -P hex_list.cmake
file(STRINGS "${IN}" lines ENCODING UTF-8)
set(body "// Generated from ${IN}; edit the data file, not this one.\n")
set(count 0)
set(number 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  if(NOT line MATCHES "^([0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f])([ \t\r].*)?$")
    message(FATAL_ERROR "${IN}:${number}: expected a six-digit hexadecimal code, found \"${line}\"")
  endif()
  # Upper case here, so that the lists share these literals instead of upper-cased copies.
  string(TOUPPER "${CMAKE_MATCH_1}" code)
  string(APPEND body "u\"${code}\",\n")
  math(EXPR count "${count} + 1")
endforeach()
string(APPEND body "// ${count} entries\n")
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
