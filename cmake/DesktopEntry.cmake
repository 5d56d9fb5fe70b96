# Writes one program's desktop entry at install time, when the prefix the
# program lands in - and so the Exec line - is known. Included from the
# install rules of cmake/Install.cmake with:
#   CORVANE_ENTRY_PROGRAM, _ID, _TITLE, _COMMENT, _CATEGORIES
#   CORVANE_ENTRY_DIR      the applications folder (DESTDIR is added by file(INSTALL))
#   CORVANE_ENTRY_ICON     an icon name, or a path relative to the prefix (has a '/')
#   CORVANE_ENTRY_SCRATCH  a build folder to write the entry in before installing it

# Exec holds the program's absolute path in double quotes, so a folder with
# blanks works. Inside the quotes the desktop entry format wants ", `, $ and \
# escaped with a backslash, and the value as a whole escapes each backslash
# again; a % would start a field code and is doubled.
set(exec "${CMAKE_INSTALL_PREFIX}/${CORVANE_ENTRY_PROGRAM}")
string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
string(REPLACE "\"" "\\\\\"" exec "${exec}")
string(REPLACE "`" "\\\\`" exec "${exec}")
string(REPLACE "$" "\\\\$" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")

set(icon "${CORVANE_ENTRY_ICON}")
if(icon MATCHES "/")
  set(icon "${CMAKE_INSTALL_PREFIX}/${icon}")
  string(REPLACE "\\" "\\\\" icon "${icon}")
endif()

set(text "[Desktop Entry]\nType=Application\nVersion=1.4\n")
string(APPEND text "Name=${CORVANE_ENTRY_TITLE}\n")
string(APPEND text "Comment=${CORVANE_ENTRY_COMMENT}\n")
string(APPEND text "Exec=\"${exec}\"\n")
if(icon)
  string(APPEND text "Icon=${icon}\n")
endif()
string(APPEND text "Terminal=false\n")
string(APPEND text "Categories=${CORVANE_ENTRY_CATEGORIES}\n")

file(WRITE "${CORVANE_ENTRY_SCRATCH}/${CORVANE_ENTRY_ID}.desktop" "${text}")
file(INSTALL DESTINATION "${CORVANE_ENTRY_DIR}" TYPE FILE FILES "${CORVANE_ENTRY_SCRATCH}/${CORVANE_ENTRY_ID}.desktop")
