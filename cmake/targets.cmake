# roman_target_row(REGEX VAR): sets VAR to the row of targets.txt that REGEX
# matches from its start, as a list (word uname triplet qemu deb rpm ships),
# or to "".
function(roman_target_row regex var)
  file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/targets.txt row REGEX "^${regex}")
  string(REGEX REPLACE " +" ";" row "${row}")
  set(${var} "${row}" PARENT_SCOPE)
endfunction()
