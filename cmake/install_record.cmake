# Run by `cmake --install` first (roman_install_step "start"), to note which
# of roman_install_folders do not exist yet, and last ("end"), to write into
# the user's install_record-UID.txt where the install went (its DESTDIR,
# made absolute) and the files and folders it created, without DESTDIR.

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

# What an earlier install into the same DESTDIR created stays created.
set(created "")
if(EXISTS "${pending}")
  file(READ "${pending}" created)
  file(REMOVE "${pending}")
endif()
set(earlier "")
if(EXISTS "${roman_install_record}")
  file(STRINGS "${roman_install_record}" earlier REGEX "^(destdir|folder) ")
endif()
if(earlier MATCHES "^destdir ([^;]*)" AND CMAKE_MATCH_1 STREQUAL destdir)
  list(FILTER earlier INCLUDE REGEX "^folder ")
  list(TRANSFORM earlier REPLACE "^folder " "")
  list(APPEND created ${earlier})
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
