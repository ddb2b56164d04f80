# Installation and the Debian package.
#
# `cmake --install <build> [--prefix DIR]` lays out what the programs rely on below DIR (default
# "/"): the staged tree as /opt/taveric (Ostero/, Shared/, Vigant/, Dorvo/, Melko/, so the
# programs find their neighbours exactly as in the build's stage), links in /usr/bin, and what a
# desktop and systemd expect (desktop entry, icons, AppStream, MIME types, manual pages, bash
# completion, the agent's unit, sysusers and tmpfiles entries, its configuration).
# `cpack` in the build folder makes taveric-ostero_*.deb from these rules, and
# taveric-ostero-remote_*.deb with the remote-query library that makes the remote variant.

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX "/" CACHE PATH "Root below which the tree is installed" FORCE)
endif()

set(_pkg "${PROJECT_SOURCE_DIR}/packaging")
set(_opt "opt/taveric")
set(_doc "usr/share/doc/taveric-ostero")

# The staged tree as it is when installing (built by the target ostero_stage).
install(DIRECTORY "${OSTERO_STAGE_DIR}/" DESTINATION "${_opt}" USE_SOURCE_PERMISSIONS
        COMPONENT ostero)

# /usr/bin/ostero and /usr/bin/ostero-report: links to the programs in the installed tree (the
# prefix's; "/" for the package, as Debian wants links between top-level folders absolute).
foreach(_program IN ITEMS ostero ostero-report)
  install(CODE "
    set(_bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/usr/bin\")
    file(MAKE_DIRECTORY \"\${_bin}\")
    string(REGEX REPLACE \"/+$\" \"\" _prefix \"\${CMAKE_INSTALL_PREFIX}\")
    file(CREATE_LINK \"\${_prefix}/${_opt}/Ostero/${_program}\" \"\${_bin}/${_program}\" SYMBOLIC)
    message(STATUS \"Installing: \${_bin}/${_program} -> \${_prefix}/${_opt}/Ostero/${_program}\")"
    COMPONENT ostero)
endforeach()

# The programs and modules of the tree without their symbols when stripping is asked for
# (`cmake --install --strip`, and cpack): the staged files are copied, not installed as targets.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB_RECURSE _files \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${_opt}/*\")
    foreach(_file IN LISTS _files)
      file(READ \"\${_file}\" _magic LIMIT 4 HEX)
      if(_magic STREQUAL \"7f454c46\")
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment
                                \"\${_file}\")
      endif()
    endforeach()
  endif()" COMPONENT ostero)

# The desktop: entry, icon in the hicolor theme, AppStream, MIME types.
install(FILES "${_pkg}/com.taveric.Ostero.desktop" DESTINATION usr/share/applications
        COMPONENT ostero)
install(FILES "${_pkg}/com.taveric.Ostero.metainfo.xml" DESTINATION usr/share/metainfo
        COMPONENT ostero)
install(FILES "${_pkg}/com.taveric.Ostero.mime.xml" DESTINATION usr/share/mime/packages
        RENAME com.taveric.Ostero.xml COMPONENT ostero)
install(FILES "${_pkg}/icons/com.taveric.Ostero.svg" DESTINATION usr/share/icons/hicolor/scalable/apps
        COMPONENT ostero)
set(_icon_sizes 16 22 24 32 48 64 128 256)
set(_icons "${PROJECT_BINARY_DIR}/icons")
add_executable(ostero_render_icon "${PROJECT_SOURCE_DIR}/tools/icons/RenderIcon.cpp")
target_link_libraries(ostero_render_icon PRIVATE Qt6::Gui Qt6::Svg)
set(_icon_files)
foreach(_size IN LISTS _icon_sizes)
  list(APPEND _icon_files "${_icons}/${_size}x${_size}/apps/com.taveric.Ostero.png")
endforeach()
add_custom_command(OUTPUT ${_icon_files}
                   COMMAND ostero_render_icon "${_pkg}/icons/com.taveric.Ostero.svg" "${_icons}"
                           ${_icon_sizes}
                   DEPENDS ostero_render_icon "${_pkg}/icons/com.taveric.Ostero.svg" VERBATIM)
add_custom_target(ostero_icons ALL DEPENDS ${_icon_files})
install(DIRECTORY "${_icons}/" DESTINATION usr/share/icons/hicolor COMPONENT ostero)

# Manual pages (compressed, as Debian keeps them) and bash completion.
find_program(OSTERO_GZIP gzip REQUIRED)
set(_man_pages)
foreach(_page IN ITEMS ostero.1 ostero-report.1 vigantd.8)
  set(_out "${PROJECT_BINARY_DIR}/man/${_page}.gz")
  add_custom_command(OUTPUT "${_out}"
                     COMMAND ${CMAKE_COMMAND} -E make_directory "${PROJECT_BINARY_DIR}/man"
                     COMMAND ${OSTERO_GZIP} -9 -n -c "${_pkg}/man/${_page}" > "${_out}"
                     DEPENDS "${_pkg}/man/${_page}" VERBATIM)
  list(APPEND _man_pages "${_out}")
  string(REGEX MATCH "[0-9]$" _section "${_page}")
  install(FILES "${_out}" DESTINATION "usr/share/man/man${_section}" COMPONENT ostero)
endforeach()
add_custom_target(ostero_man_pages ALL DEPENDS ${_man_pages})
install(FILES "${_pkg}/completion/ostero-report" DESTINATION usr/share/bash-completion/completions
        COMPONENT ostero)

# The agent as a service: unit, user and group, runtime and shared folders, configuration,
# polkit rule for its power commands.
install(FILES "${_pkg}/vigant.service" DESTINATION lib/systemd/system COMPONENT ostero)
install(FILES "${_pkg}/vigant.sysusers" DESTINATION usr/lib/sysusers.d RENAME taveric.conf
        COMPONENT ostero)
install(FILES "${_pkg}/taveric.tmpfiles" DESTINATION usr/lib/tmpfiles.d RENAME taveric.conf
        COMPONENT ostero)
install(FILES "${_pkg}/vigant.conf" DESTINATION etc/taveric
        PERMISSIONS OWNER_READ OWNER_WRITE COMPONENT ostero)
install(FILES "${_pkg}/49-vigant.rules" DESTINATION usr/share/polkit-1/rules.d COMPONENT ostero)

# Documentation: the copyright, the nightly report's example units.
install(FILES "${_pkg}/debian/copyright" DESTINATION "${_doc}" COMPONENT ostero)
install(FILES "${_pkg}/ostero-report.service" "${_pkg}/ostero-report.timer"
        DESTINATION "${_doc}/examples" COMPONENT ostero)
# A native package: its changelog is changelog.gz.
set(_changelog "${PROJECT_BINARY_DIR}/changelog.gz")
# The release's date, so that the package is the same whenever it is built.
set(_date "Sun, 13 Dec 2026 00:00:00 +0000")
file(WRITE "${PROJECT_BINARY_DIR}/changelog.Debian"
     "taveric-ostero (${PROJECT_VERSION}) stable; urgency=medium\n\n"
     "  * Release ${PROJECT_VERSION}.\n\n"
     " -- Taveric <support@taveric.example>  ${_date}\n")
add_custom_command(OUTPUT "${_changelog}"
                   COMMAND ${OSTERO_GZIP} -9 -n -c "${PROJECT_BINARY_DIR}/changelog.Debian"
                           > "${_changelog}"
                   DEPENDS "${PROJECT_BINARY_DIR}/changelog.Debian" VERBATIM)
add_custom_target(ostero_changelog ALL DEPENDS "${_changelog}")
install(FILES "${_changelog}" DESTINATION "${_doc}" COMPONENT ostero)
install(FILES "${_pkg}/debian/lintian-overrides" DESTINATION usr/share/lintian/overrides
        RENAME taveric-ostero COMPONENT ostero)

# The remote variant: Tav_Rem.so beside the program. Only when asked for
# (`cmake --install <build> --component remote`) and in its own package: a plain installation is
# the local variant.
if(OSTERO_REMOTE_LIBRARY_DIR)
  install(FILES "${OSTERO_REMOTE_LIBRARY_DIR}/Tav_Rem.so" DESTINATION "${_opt}/Ostero"
          COMPONENT remote EXCLUDE_FROM_ALL)
  install(FILES "${_pkg}/debian/copyright" DESTINATION usr/share/doc/taveric-ostero-remote
          COMPONENT remote EXCLUDE_FROM_ALL)
  install(FILES "${_changelog}" DESTINATION usr/share/doc/taveric-ostero-remote
          COMPONENT remote EXCLUDE_FROM_ALL)
  install(FILES "${_pkg}/debian/lintian-overrides-remote" DESTINATION usr/share/lintian/overrides
          RENAME taveric-ostero-remote COMPONENT remote EXCLUDE_FROM_ALL)
  # Stripped like the main package's files.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${_opt}/Ostero/Tav_Rem.so\")
    endif()" COMPONENT remote EXCLUDE_FROM_ALL)
endif()

# --- The Debian package (cpack).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME taveric-ostero)
set(CPACK_PACKAGE_VENDOR Taveric)
set(CPACK_PACKAGE_CONTACT "Taveric <support@taveric.example>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ostero remote)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.taveric.example/")
set(CPACK_DEBIAN_OSTERO_PACKAGE_NAME taveric-ostero)
set(CPACK_DEBIAN_OSTERO_PACKAGE_DEPENDS "adduser, xdg-utils")
set(CPACK_DEBIAN_OSTERO_PACKAGE_RECOMMENDS "libsensors-config, qt6-translations-l10n")
set(CPACK_DEBIAN_OSTERO_PACKAGE_SUGGESTS "libreoffice-writer, freerdp2-x11 | remmina, gvfs-backends")
# The first line of a description is the package's summary.
set(CPACK_DEBIAN_OSTERO_DESCRIPTION
    "hardware and system information viewer with its agent
Taveric Ostero shows the hardware and operating-system information of this
computer, or of a device on the network that runs the Taveric Vigant agent,
as a tree of properties and values. It saves, compares and searches reports,
exports HTML, MIME HTML, XML, JSON, text, CSV, chart pictures and Word
documents, and writes reports unattended.
.
The agent vigantd runs as the service vigant.service; members of the group
taveric may query it.")
set(CPACK_DEBIAN_OSTERO_PACKAGE_CONTROL_EXTRA
    "${_pkg}/debian/postinst;${_pkg}/debian/prerm;${_pkg}/debian/postrm;${_pkg}/debian/conffiles")
set(CPACK_DEBIAN_OSTERO_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_REMOTE_PACKAGE_NAME taveric-ostero-remote)
set(CPACK_DEBIAN_REMOTE_PACKAGE_DEPENDS "taveric-ostero (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_REMOTE_DESCRIPTION
    "remote variant of the Taveric Ostero viewer
The remote-query library beside the viewer makes it the remote variant: a
device pane with the managed devices, queried through their agents over TLS,
and out-of-band management.")
include(CPack)
