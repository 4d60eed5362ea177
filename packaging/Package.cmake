# Installing Tidemew like any desktop game: the programs, the pack, a menu entry, icons, AppStream
# metadata, manual pages, and the Debian package that carries them all (make package).
#
# The installed programs find the pack from their own folder (TIDEMEW_INSTALL_BINDIR and
# TIDEMEW_INSTALL_PACKDIR, set beside the programs), so the package works wherever it is unpacked.

set(TIDEMEW_APP_ID "io.github.tidemew.Tidemew")
set(TIDEMEW_HOMEPAGE_URL "https://www.tidemew.example/" CACHE STRING "The game's home page")
# AppStream takes only web addresses for screenshots: the picture shipped in the package
# (screenshots/fishing.png in its documentation folder) is to be published at this address.
set(TIDEMEW_SCREENSHOT_URL "https://www.tidemew.example/screenshots/fishing.png"
    CACHE STRING "Web address of the package's screenshot")
set(TIDEMEW_MAINTAINER "The Tidemew developers <${TIDEMEW_SUPPORT_MAIL}>")
set(TIDEMEW_INSTALL_DOCDIR "share/doc/tidemew")
set(TIDEMEW_SUMMARY "Idle fishing with a cat on a pier")

set(pkg_src "${CMAKE_SOURCE_DIR}/packaging")
set(pkg_out "${CMAKE_BINARY_DIR}/packaging")
file(MAKE_DIRECTORY "${pkg_out}")

# The changelog's trailer wants RFC 2822 time, with the weekday (Zeller's congruence).
function(tidemew_rfc2822_date iso out)
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" ok "${iso}")
  if(NOT ok)
    message(FATAL_ERROR "TIDEMEW_RELEASE_DATE must read YYYY-MM-DD, not '${iso}'")
  endif()
  set(y "${CMAKE_MATCH_1}")
  set(dd "${CMAKE_MATCH_3}")
  set(mm "${CMAKE_MATCH_2}")
  string(REGEX REPLACE "^0" "" m "${mm}")
  string(REGEX REPLACE "^0" "" d "${dd}")
  set(zm ${m})
  set(zy ${y})
  if(m LESS 3)
    math(EXPR zm "${m} + 12")
    math(EXPR zy "${y} - 1")
  endif()
  math(EXPR k "${zy} % 100")
  math(EXPR j "${zy} / 100")
  math(EXPR h "(${d} + (13 * (${zm} + 1)) / 5 + ${k} + ${k} / 4 + ${j} / 4 + 5 * ${j}) % 7")
  set(days Sat Sun Mon Tue Wed Thu Fri)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET days ${h} day)
  math(EXPR mi "${m} - 1")
  list(GET months ${mi} month)
  set(${out} "${day}, ${dd} ${month} ${y} 00:00:00 +0000" PARENT_SCOPE)
endfunction()
tidemew_rfc2822_date("${TIDEMEW_RELEASE_DATE}" TIDEMEW_RELEASE_RFC2822)

foreach(page tidemew.6 tidemew-sim.6 changelog)
  configure_file("${pkg_src}/${page}.in" "${pkg_out}/${page}" @ONLY)
endforeach()
set(metainfo "${TIDEMEW_APP_ID}.metainfo.xml")
configure_file("${pkg_src}/${metainfo}.in" "${pkg_out}/${metainfo}" @ONLY)

# Compressed without a name or time stamp, so the same sources give the same package.
set(pkg_compressed "")
foreach(page tidemew.6 tidemew-sim.6 changelog)
  add_custom_command(
    OUTPUT "${pkg_out}/${page}.gz"
    COMMAND gzip -9 -n -k -f "${pkg_out}/${page}"
    DEPENDS "${pkg_out}/${page}"
    VERBATIM)
  list(APPEND pkg_compressed "${pkg_out}/${page}.gz")
endforeach()

# The screenshot the metadata shows: the game itself, played by the simulator.
add_custom_command(
  OUTPUT "${pkg_out}/fishing.png"
  COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:tidemew-sim> -DRESOURCES=${TIDEMEW_RESOURCE_ROOT}
          -DSCRIPT=${pkg_src}/screenshot.sim -DOUT=${pkg_out}/fishing.png
          -P "${pkg_src}/Screenshot.cmake"
  DEPENDS tidemew-sim tidemew_art "${pkg_src}/screenshot.sim" "${pkg_src}/Screenshot.cmake"
  COMMENT "Taking the package's screenshot"
  VERBATIM)
# A sanitizer build is nothing to ship: it makes these files only when asked.
if(TIDEMEW_SANITIZE)
  add_custom_target(tidemew_package_files DEPENDS ${pkg_compressed} "${pkg_out}/fishing.png")
else()
  add_custom_target(tidemew_package_files ALL DEPENDS ${pkg_compressed} "${pkg_out}/fishing.png")
endif()

# What is shipped is built with checked string and memory calls where the compiler can see the
# sizes (the hardening Debian's own packages get). Not with the sanitizers, which check more, and
# not for the tests, which call functions whose results they mean to ignore.
if(NOT TIDEMEW_SANITIZE)
  get_property(shipped DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS shipped)
    get_target_property(kind ${target} TYPE)
    if(kind MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      target_compile_definitions(${target} PRIVATE
        $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    endif()
  endforeach()
endif()

# --- what is installed, under any prefix ---
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS tidemew tidemew-sim RUNTIME DESTINATION "${TIDEMEW_INSTALL_BINDIR}")
install(DIRECTORY "${TIDEMEW_RESOURCE_ROOT}/" DESTINATION "${TIDEMEW_INSTALL_PACKDIR}"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        PATTERN ".*" EXCLUDE)
# Every icon size the pack has, into the hicolor theme (looked up when installing, since the pack
# is made by the build).
install(CODE "set(TIDEMEW_ICON_FOLDER \"${TIDEMEW_RESOURCE_ROOT}/icon\")")
install(SCRIPT "${pkg_src}/InstallIcons.cmake")
install(FILES "${pkg_src}/tidemew.desktop" DESTINATION share/applications)
install(FILES "${pkg_out}/${metainfo}" DESTINATION share/metainfo)
install(FILES "${pkg_out}/tidemew.6.gz" "${pkg_out}/tidemew-sim.6.gz" DESTINATION share/man/man6)
install(FILES "${pkg_src}/copyright" "${pkg_out}/changelog.gz"
        DESTINATION "${TIDEMEW_INSTALL_DOCDIR}")
install(FILES "${pkg_out}/fishing.png" DESTINATION "${TIDEMEW_INSTALL_DOCDIR}/screenshots")

# --- the Debian package: build/tidemew_VERSION_ARCH.deb ---
# CPack packs what is built and builds nothing itself (make package builds first), so the
# package test never changes the build tree under the other tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tidemew)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Tidemew developers")
set(CPACK_PACKAGE_CONTACT "${TIDEMEW_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 6)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TIDEMEW_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TIDEMEW_MAINTAINER}")
# The libraries come from dpkg-shlibdeps; the fonts are opened through fontconfig, so no library
# link names them: WenQuanYi Micro Hei is the face of last resort, Noto CJK fills its gaps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, xdg-utils, libnotify-bin")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${TIDEMEW_SUMMARY}")
# CPack puts the summary first, as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A casual game: a cat sits on a pier and fishes for you while a timer runs,
also while the game is closed. Collect the catch for coins, fill the fish
book, buy better bait and rods, and give fish to five characters in the
story mode.
.
This package holds the game (tidemew), its picture and sound pack, and the
headless simulator tidemew-sim that plays the same game from a script.")
include(CPack)
