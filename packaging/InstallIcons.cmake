# Installs every size of the application icon the pack holds (icon/tidemew_<pixels>.png) into the
# hicolor theme as tidemew.png. Run when installing; TIDEMEW_ICON_FOLDER is set just before.
file(GLOB icons "${TIDEMEW_ICON_FOLDER}/tidemew_*.png")
if(NOT icons)
  message(FATAL_ERROR "no application icon in ${TIDEMEW_ICON_FOLDER}")
endif()
foreach(icon IN LISTS icons)
  get_filename_component(name "${icon}" NAME)
  string(REGEX MATCH "^tidemew_([0-9]+)\\.png$" ok "${name}")
  if(NOT ok)
    continue()
  endif()
  set(px "${CMAKE_MATCH_1}")
  file(INSTALL "${icon}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/${px}x${px}/apps"
       RENAME tidemew.png PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
