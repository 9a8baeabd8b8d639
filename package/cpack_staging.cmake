# Run by cpack on the package's files before it packs them.
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

if(CPACK_GENERATOR STREQUAL "RPM")
  # The licence where RPM systems keep it; no Debian changelog.
  file(COPY "${CPACK_ROMAN_LICENSE}" DESTINATION "${root}/share/licenses/roman")
  file(REMOVE_RECURSE "${root}/share/doc")
else()
  file(COPY "${CPACK_ROMAN_COPYRIGHT}" DESTINATION "${root}/share/doc/roman")
  file(MAKE_DIRECTORY "${root}/share/lintian/overrides")
  configure_file("${CPACK_ROMAN_LINTIAN_OVERRIDES}"
                 "${root}/share/lintian/overrides/roman" COPYONLY)
  file(MAKE_DIRECTORY "${root}/share/zsh/vendor-completions")
  file(RENAME "${root}/${CPACK_ROMAN_ZSH_COMPLETION_DIR}/_roman"
              "${root}/share/zsh/vendor-completions/_roman")
  file(REMOVE_RECURSE "${root}/${CPACK_ROMAN_ZSH_COMPLETION_DIR}")
endif()

# Folders 0755, whatever the builder's umask.
file(CHMOD_RECURSE "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY_PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
