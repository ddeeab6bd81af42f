# Installing and packaging: what `cmake --install` puts where, and the two Debian packages
# CPack makes from that (./dev package):
#   rovizov        the program, its pictures, icons and ring, the desktop entry that offers it
#                  for "tel:" links, the AppStream metainfo and the manual pages
#   rovizov-tools  the substitute exchange (pbxsim), the substitute book server (bookserver)
#                  and rovizov-netns-run, for trying the program without an exchange
# The targets install themselves where they are defined (COMPONENT program or tools); the
# packaging data in packaging/ is installed here.
if(NOT TARGET rovizov OR NOT UNIX OR APPLE)
  return()
endif()
include(GNUInstallDirs)
find_package(Qt6 REQUIRED COMPONENTS Core)

# The day the version in project() was released: the metainfo's release entry.
set(ROVIZOV_RELEASE_DATE 2026-12-12)

set(_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(_generated ${CMAKE_BINARY_DIR}/packaging)

install(FILES ${_packaging}/rovizov.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT program)
configure_file(${_packaging}/rovizov.metainfo.xml.in ${_generated}/pl.vklsystem.rovizov.metainfo.xml
               @ONLY)
install(FILES ${_generated}/pl.vklsystem.rovizov.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT program)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/tools/netns-run DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME rovizov-netns-run COMPONENT tools)

# The user manual rovizov.pdf is installed into the data folder by tools/manualgen (component
# program), where the program looks for it.

# Manual pages, compressed as Debian keeps them (gzip -n: no name or time stamp inside).
find_program(ROVIZOV_GZIP gzip REQUIRED)
set(_man_outputs)
foreach(page rovizov.1:program pl/rovizov.1:program pbxsim.1:tools bookserver.1:tools
             rovizov-netns-run.1:tools)
  string(REPLACE ":" ";" page "${page}")
  list(GET page 0 source)
  list(GET page 1 component)
  get_filename_component(language_folder ${source} DIRECTORY)
  set(output ${_generated}/man/${source})
  add_custom_command(
    OUTPUT ${output}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${_packaging}/man/${source} ${output}
    COMMAND ${ROVIZOV_GZIP} -9nf ${output}
    DEPENDS ${_packaging}/man/${source}
    COMMENT "Compressing the manual page ${source}"
    VERBATIM)
  list(APPEND _man_outputs ${output}.gz)
  set(destination ${CMAKE_INSTALL_MANDIR})
  if(language_folder)
    set(destination ${CMAKE_INSTALL_MANDIR}/${language_folder})
  endif()
  install(FILES ${output}.gz DESTINATION ${destination}/man1 COMPONENT ${component})
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${_man_outputs})

# A plain `cmake --install` tells the desktop at once that rovizov opens "tel:" links; a
# package leaves that to dpkg's trigger on the applications folder, and so does a staged
# install (DESTDIR), whose folder is not the desktop's. Its own component, so that CPack,
# which installs only the packages' components, never runs it.
install(CODE "
  find_program(ROVIZOV_UPDATE_DESKTOP_DATABASE update-desktop-database)
  if(ROVIZOV_UPDATE_DESKTOP_DATABASE AND \"\$ENV{DESTDIR}\" STREQUAL \"\")
    execute_process(COMMAND \${ROVIZOV_UPDATE_DESKTOP_DATABASE} -q
                            \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
  endif()" COMPONENT desktop_refresh)

# Everything the packages hold, for building just that (./dev package) instead of the tests.
add_custom_target(package_contents)
add_dependencies(package_contents rovizov face_pictures manual_pages pbxsim bookserver)
if(TARGET manual)
  add_dependencies(package_contents manual)
endif()

# --- The Debian packages -------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rovizov)
set(CPACK_PACKAGE_VENDOR "VKL System")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "VKL System <pomoc@vklsystem.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program tools)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The release is compressed as Debian's own packages are; other builds (the package test
# packs the sanitizer build) only need to be quick.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
else()
  set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
endif()
# The libraries the programs link are found by dpkg-shlibdeps, with the versions they need.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME rovizov)
# What the program needs that is no library it links, so dpkg-shlibdeps cannot see it:
# - the Carlito font: the face's texts are laid out for its metrics;
# - Qt's plugins, loaded at run time: the X11 platform plugin (without it no window opens)
#   and the multimedia plugin (the ring, from the Qt versions on that play sound through
#   one). Which package holds them differs between Debian releases (Debian 12 keeps both in
#   the packages of the libraries they belong to, which dpkg-shlibdeps names anyway), so
#   the package that holds each on the building system is asked of dpkg and named, unless
#   it is the one of its library.
function(rovizov_debian_owner file out)
  execute_process(COMMAND dpkg-query --search ${file} OUTPUT_VARIABLE owner ERROR_QUIET
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(owner MATCHES "^([^:,]+)(:[a-z0-9]+)?: ")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()
set(_program_depends fonts-crosextra-carlito)
set(_plugin_packages)
set(_qt_plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
set(_qt_libs ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBS})
# plugin (the first of the alternatives that exists) : the library it belongs to : required
foreach(plugin "platforms/libqxcb.so:libQt6Gui.so.6:required"
               "multimedia/libffmpegmediaplugin.so,multimedia/libgstreamermediaplugin.so:libQt6Multimedia.so.6:")
  string(REPLACE ":" ";" plugin "${plugin}")
  list(GET plugin 0 alternatives)
  list(GET plugin 1 library)
  list(GET plugin 2 required)
  string(REPLACE "," ";" alternatives "${alternatives}")
  set(file "")
  foreach(candidate IN LISTS alternatives)
    if(NOT file AND EXISTS ${_qt_plugins}/${candidate})
      set(file ${_qt_plugins}/${candidate})
    endif()
  endforeach()
  if(NOT file)
    if(required)
      message(WARNING "Qt's ${alternatives} is not installed; the package will not depend on it")
    endif()
    continue()
  endif()
  rovizov_debian_owner(${file} plugin_owner)
  rovizov_debian_owner(${_qt_libs}/${library} library_owner)
  if(NOT plugin_owner)
    message(WARNING "No Debian package holds ${file}; the package will not depend on it")
  elseif(NOT plugin_owner STREQUAL library_owner AND NOT plugin_owner IN_LIST _plugin_packages)
    list(APPEND _plugin_packages ${plugin_owner})
    string(APPEND _program_depends ", ${plugin_owner}")
  endif()
endforeach()
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "${_program_depends}")
# Wayland without XWayland, and xdg-open for the manual and the update page.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils")
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
    "virtual telephone for the VKL System office exchange
Rovizov finds the office's VKL System telephone exchange on the local network,
logs the user in to an extension and shows that extension, the city lines and
the other extensions on a drawn desk phone. It places, answers, holds,
transfers, redirects and picks up calls and sets up conferences, keeps the
missed, received and dialled calls, a local and a shared phone book with notes,
and programmable buttons. It dials the tel: links that other programs open.")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME rovizov-tools)
# rovizov-netns-run makes its private network with ip (iproute2) and unshare (util-linux).
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS "iproute2, util-linux")
set(CPACK_DEBIAN_TOOLS_PACKAGE_SUGGESTS rovizov)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION
    "substitute exchange and book server for trying Rovizov
pbxsim is a small office exchange with sixteen extensions, four city lines,
three conferences and users with passwords, and a demo office that calls;
bookserver keeps a shared phone book and notes. With rovizov-netns-run both
run with Rovizov in a private network namespace, so that a trial never
reaches the office network.")

include(CPack)
