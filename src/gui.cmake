# The Qt shell: the shared widgets (ui/kit), each layer's windows (<layer>/forms), the phone
# face (ui/face), the main window and the program (ui). Qt-free code never links any of these.
#
# Link order, bottom up: rovizov_uikit (message box, hint, grid painter, styled-text painter)
# <- rovizov_<layer>_forms <- rovizov_face <- rovizov_alert, rovizov_options, rovizov_buttons <- rovizov_ui <- the
# program `rovizov`.
option(ROVIZOV_GUI "Build the Qt program, its windows and their tests" ON)

if(NOT ROVIZOV_GUI OR ROVIZOV_LIBFUZZER)
  return()
endif()

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network DBus Multimedia)

# rovizov_qt_library(name SOURCES files... DEPS targets...): a static Qt library rovizov_<name>
# with moc, linking the given targets (layers as rovizov_<layer>, Qt as Qt6::...).
function(rovizov_qt_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(rovizov_${name} STATIC ${ARG_SOURCES})
  set_target_properties(rovizov_${name} PROPERTIES AUTOMOC ON)
  target_include_directories(rovizov_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(rovizov_${name} PUBLIC ${ARG_DEPS})
  rovizov_target_options(rovizov_${name})
endfunction()

if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/ui/kit/CMakeLists.txt)
  add_subdirectory(ui/kit)
endif()
foreach(layer pbx telephony data globalbook app)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/forms/CMakeLists.txt)
    add_subdirectory(${layer}/forms)
  endif()
endforeach()
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/ui/face/CMakeLists.txt)
  add_subdirectory(ui/face)
endif()
# The incoming-call alert, the desktop integrations, the options and passwords windows, the
# button configuration window.
foreach(part alert integrations options buttons)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/ui/${part}/CMakeLists.txt)
    add_subdirectory(ui/${part})
  endif()
endforeach()
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/ui/CMakeLists.txt)
  add_subdirectory(ui)
endif()
