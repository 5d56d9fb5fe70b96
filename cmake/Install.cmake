# Installing lays out the browser's folder: the programs find
# config/preload.txt and corvane.exe beside themselves, so a user points them at
# a browser by installing them into its folder:
#
#   PREFIX/profilegen, PREFIX/iconswap
#   PREFIX/share/applications/corvane-<program>.desktop   (Exec names PREFIX/<program>)
#   PREFIX/share/icons/hicolor/<n>x<n>/apps/corvane-<program>.png
#
# `cmake --install build --prefix DIR` and `make install PREFIX=DIR` install
# that (component "browser"). The .deb (CPack, `make package`) puts the folder
# at /opt/corvane and adds the component "menu": the same entries and icons
# under /usr/share, where desktop menus look. "menu" writes outside the prefix,
# so a plain install leaves it out.
#
# The rules are written only for the programs this tree builds, so they work
# with either program or both.

set(CORVANE_PACKAGE_PREFIX /opt/corvane CACHE STRING "Where the .deb puts the browser folder")

# <program>: the name a menu shows, a comment, the Categories key, icon sizes.
set(corvane_profilegen_title "Corvane Profile Generator")
set(corvane_profilegen_comment "Edit the Corvane browser's profile: name, pages, colours, buttons, sponsors")
set(corvane_profilegen_categories "Settings;")
set(corvane_profilegen_sizes 16 32 48)
set(corvane_iconswap_title "Corvane iconswap")
set(corvane_iconswap_comment "Replace the icon of the Corvane browser's executable")
set(corvane_iconswap_categories "Utility;")
set(corvane_iconswap_sizes 16 24 32)

set(CORVANE_INSTALLED_PROGRAMS)
foreach(program profilegen iconswap)
  if(NOT TARGET ${program})
    continue()
  endif()
  list(APPEND CORVANE_INSTALLED_PROGRAMS ${program})
  set(id corvane-${program})
  install(TARGETS ${program} RUNTIME DESTINATION . COMPONENT browser)

  set(icon_sizes)
  foreach(size ${corvane_${program}_sizes})
    set(png ${PROJECT_SOURCE_DIR}/${program}/res/icons/${program}-${size}.png)
    if(NOT EXISTS ${png})
      continue()
    endif()
    list(APPEND icon_sizes ${size})
    set(apps share/icons/hicolor/${size}x${size}/apps)
    install(FILES ${png} DESTINATION ${apps} RENAME ${id}.png COMPONENT browser)
    install(CODE "file(INSTALL DESTINATION \"/usr/${apps}\" TYPE FILE RENAME \"${id}.png\" FILES \"${png}\")"
            COMPONENT menu EXCLUDE_FROM_ALL)
  endforeach()
  # The folder's own entry names its largest icon by path, since the folder's
  # share/ is not among the places an icon theme is looked up; the menu entry
  # names the icon, which /usr/share/icons/hicolor holds.
  list(LENGTH icon_sizes count)
  if(count GREATER 0)
    list(GET icon_sizes -1 largest)
    set(folder_icon "share/icons/hicolor/${largest}x${largest}/apps/${id}.png")
  else()
    set(folder_icon "")
  endif()

  set(entry "
    set(CORVANE_ENTRY_PROGRAM ${program})
    set(CORVANE_ENTRY_ID ${id})
    set(CORVANE_ENTRY_TITLE \"${corvane_${program}_title}\")
    set(CORVANE_ENTRY_COMMENT \"${corvane_${program}_comment}\")
    set(CORVANE_ENTRY_CATEGORIES \"${corvane_${program}_categories}\")")
  install(CODE "${entry}
    set(CORVANE_ENTRY_DIR \"\${CMAKE_INSTALL_PREFIX}/share/applications\")
    set(CORVANE_ENTRY_ICON \"${folder_icon}\")
    set(CORVANE_ENTRY_SCRATCH \"${CMAKE_BINARY_DIR}/desktop-entries/browser\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/DesktopEntry.cmake\")"
    COMPONENT browser)
  install(CODE "${entry}
    set(CORVANE_ENTRY_DIR /usr/share/applications)
    set(CORVANE_ENTRY_ICON ${id})
    set(CORVANE_ENTRY_SCRATCH \"${CMAKE_BINARY_DIR}/desktop-entries/menu\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/DesktopEntry.cmake\")"
    COMPONENT menu EXCLUDE_FROM_ALL)
endforeach()

# ---- The .deb --------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane-tools)
set(CPACK_PACKAGE_VERSION_MAJOR 1)
set(CPACK_PACKAGE_VERSION_MINOR 0)
set(CPACK_PACKAGE_VERSION_PATCH 0)
set(CPACK_PACKAGE_VENDOR "Corvane")
set(CPACK_PACKAGE_CONTACT "Corvane tools maintainers <tools@corvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Branding tools for the Corvane browser")
set(CPACK_PACKAGE_DESCRIPTION "profilegen edits the browser's profile (config/preload.txt) in a property grid. \
iconswap writes an icon into the browser executable's icon resources. \
Both live in the browser's folder, ${CORVANE_PACKAGE_PREFIX}.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CORVANE_PACKAGE_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debug information stays in the build; the package carries stripped programs.
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# What the programs load at run time, as Debian 12 names the packages; the
# Liberation faces stand in for the classic dialog font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libfreetype6, libfontconfig1, libpng16-16, fonts-liberation2")
# Both components in one package: the folder and the menu entries.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL browser menu)
include(CPack)
