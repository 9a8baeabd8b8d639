# The user's install_record-UID.txt: where the last install from this build
# folder went (its DESTDIR, made absolute), and the files and folders it
# created, without DESTDIR. `cmake --install` runs this first
# (roman_install_step "start"), to note which of roman_install_folders do
# not exist yet, and last ("end"), to write the record. `cmake --build BUILD
# --target uninstall` ("uninstall") removes the recorded files, then the
# recorded folders left empty, saying each; aimed at another DESTDIR, it
# removes nothing and keeps the record.

execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(roman_install_record "${roman_install_record}-${uid}.txt")
set(destdir "$ENV{DESTDIR}")
if(destdir)
  get_filename_component(destdir "${destdir}" ABSOLUTE)
endif()
set(pending "${roman_install_record}.pending")
# None for cpack's, into a _CPack_Packages folder wherever -B puts it.
if(destdir MATCHES "/_CPack_Packages/")
  return()
endif()
set(record "")
if(EXISTS "${roman_install_record}")
  file(STRINGS "${roman_install_record}" record)
  if(NOT record MATCHES "^destdir ")  # an older roman's record
    list(INSERT record 0 "destdir ")
  endif()
endif()
list(FIND record "destdir ${destdir}" here)
set(folders ${record})
list(FILTER folders INCLUDE REGEX "^folder ")
list(TRANSFORM folders REPLACE "^folder " "")

if(roman_install_step STREQUAL "start")
  set(created "")
  foreach(folder IN LISTS roman_install_folders)
    set(path "${CMAKE_INSTALL_PREFIX}/${folder}")
    while(NOT path STREQUAL "/" AND NOT path STREQUAL "" AND
          NOT IS_DIRECTORY "${destdir}${path}")
      list(APPEND created "${path}")
      get_filename_component(path "${path}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES created)
  file(WRITE "${pending}" "${created}")
  return()
endif()

if(roman_install_step STREQUAL "uninstall")
  if(NOT record)
    message(FATAL_ERROR "Nothing to uninstall: no install from this build "
                        "folder is recorded (${roman_install_record})")
  elseif(NOT here EQUAL 0)
    string(REGEX REPLACE "^destdir ([^;]*).*" "\\1" went "${record}")
    message(FATAL_ERROR "Nothing removed: the install recorded in "
      "${roman_install_record} went into DESTDIR='${went}', not '${destdir}'")
  endif()
  set(files ${record})
  list(FILTER files INCLUDE REGEX "^file ")
  list(TRANSFORM files REPLACE "^file " "${destdir}")
  foreach(path IN LISTS files)
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
      file(REMOVE "${path}")
      message(STATUS "Removed ${path}")
    endif()
  endforeach()
  # Deepest first: a folder is empty once its own are gone.
  list(SORT folders ORDER DESCENDING)
  foreach(folder IN LISTS folders)
    file(GLOB left "${destdir}${folder}/*" "${destdir}${folder}/.*")
    if(IS_DIRECTORY "${destdir}${folder}" AND NOT left)
      file(REMOVE_RECURSE "${destdir}${folder}")
      message(STATUS "Removed ${destdir}${folder}/")
    endif()
  endforeach()
  file(REMOVE "${roman_install_record}")
  return()
endif()

# What an earlier install into the same DESTDIR created stays created.
set(created "")
if(EXISTS "${pending}")
  file(READ "${pending}" created)
  file(REMOVE "${pending}")
endif()
if(here EQUAL 0)
  list(APPEND created ${folders})
endif()
list(REMOVE_DUPLICATES created)
# A folder made under a strict umask (077) is opened to all, as files are.
foreach(folder IN LISTS created)
  if(IS_DIRECTORY "${destdir}${folder}")
    execute_process(COMMAND chmod u=rwx,go=rx "${destdir}${folder}"
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "chmod cannot open ${destdir}${folder} to all")
    endif()
  endif()
endforeach()
# CMake lists the files without DESTDIR, as the record does.
set(files ${CMAKE_INSTALL_MANIFEST_FILES})
list(TRANSFORM files PREPEND "file ")
list(TRANSFORM created PREPEND "folder ")
set(lines "destdir ${destdir}" ${files} ${created})
list(JOIN lines "\n" text)
file(WRITE "${roman_install_record}" "${text}\n")
# CMake writes its manifest next, which fails over root's after a sudo
# install: the old one goes.
get_filename_component(build "${roman_install_record}" DIRECTORY)
file(REMOVE "${build}/install_manifest.txt")
