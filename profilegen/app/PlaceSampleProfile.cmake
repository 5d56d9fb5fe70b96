# Puts the sample profile beside the built program, only when none is there:
# a user's edits of config/preload.txt survive every rebuild.
#   cmake -DSAMPLE=<repository sample> -DTARGET_DIR=<program folder> -P PlaceSampleProfile.cmake
if(NOT EXISTS "${TARGET_DIR}/config/preload.txt")
  file(MAKE_DIRECTORY "${TARGET_DIR}/config")
  file(COPY "${SAMPLE}" DESTINATION "${TARGET_DIR}/config")
endif()
