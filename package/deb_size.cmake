# Run by cpack on the .deb: Installed-Size becomes the KiB of its files'
# bytes, where CPack added each folder's size on the disk it was made on.
list(FILTER CPACK_PACKAGE_FILES INCLUDE REGEX "\\.deb$")
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND sh -ec [[
    rm -rf "$1.tree" && dpkg-deb -R "$1" "$1.tree" && cd "$1.tree"
    bytes=$(find . -path ./DEBIAN -prune -o -type f -printf '+%s') &&
    sed -i "s/^Installed-Size: .*/Installed-Size: $((($bytes + 1023) / 1024))/" DEBIAN/control
    dpkg-deb --root-owner-group -Zgzip -b . "$1" >/dev/null && rm -rf "$1.tree"]]
    deb-size "${deb}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
