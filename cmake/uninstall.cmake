# `cmake --build BUILD --target uninstall`: removes, under $DESTDIR, every
# file the caller's last install from BUILD wrote, then the folders its
# installs created that are now empty, saying each. Aimed at another DESTDIR
# than that install's, it removes nothing, keeps the record and fails.

execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(roman_install_record "${roman_install_record}-${uid}.txt")
if(NOT EXISTS "${roman_install_record}")
  message(FATAL_ERROR "Nothing to uninstall: no install from this build "
                      "folder is recorded (${roman_install_record})")
endif()
set(destdir "$ENV{DESTDIR}")
if(destdir)
  get_filename_component(destdir "${destdir}" ABSOLUTE)
endif()
file(STRINGS "${roman_install_record}" went REGEX "^destdir ")
string(REGEX REPLACE "^destdir " "" went "${went}")
if(NOT went STREQUAL destdir)
  message(FATAL_ERROR "Nothing removed: the install recorded in "
    "${roman_install_record} went into DESTDIR='${went}', not '${destdir}'")
endif()
file(STRINGS "${roman_install_record}" files REGEX "^file ")
file(STRINGS "${roman_install_record}" folders REGEX "^folder ")
list(TRANSFORM files REPLACE "^file " "${destdir}")
list(TRANSFORM folders REPLACE "^folder " "${destdir}")
foreach(path IN LISTS files)
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    file(REMOVE "${path}")
    message(STATUS "Removed ${path}")
  endif()
endforeach()

# Deepest first: a folder is empty once its own are gone.
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${folder}")
    file(GLOB left "${folder}/*" "${folder}/.*")
    if(NOT left)
      file(REMOVE_RECURSE "${folder}")
      message(STATUS "Removed ${folder}/")
    endif()
  endif()
endforeach()
file(REMOVE "${roman_install_record}")
