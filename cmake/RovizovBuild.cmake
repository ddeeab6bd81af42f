# Compiler settings and helpers shared by every target of the project.

set(ROVIZOV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Woverloaded-virtual -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 reports impossible overlaps in inlined std::string concatenation at -O2
  # (a known false positive of that release); it would bury real warnings.
  list(APPEND ROVIZOV_WARNINGS -Wno-restrict)
endif()

set(ROVIZOV_SAN_FLAGS "")
if(ROVIZOV_SANITIZE)
  list(JOIN ROVIZOV_SANITIZE "," _san)
  set(ROVIZOV_SAN_FLAGS -fsanitize=${_san} -fno-omit-frame-pointer)
  if("undefined" IN_LIST ROVIZOV_SANITIZE)
    list(APPEND ROVIZOV_SAN_FLAGS -fno-sanitize-recover=undefined)
  endif()
  add_compile_options(${ROVIZOV_SAN_FLAGS})
  add_link_options(${ROVIZOV_SAN_FLAGS})
endif()
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
if(WIN32)
  # windows.h without its min/max macros (they break std::min) and without the old winsock.h,
  # which clashes with winsock2.h.
  add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN)
endif()

# Project warnings for our own targets (not for GoogleTest or generated code).
function(rovizov_target_options target)
  target_compile_options(${target} PRIVATE ${ROVIZOV_WARNINGS})
  if(ROVIZOV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt, so that a
# new layer or tool slots in without editing the parent.
function(rovizov_add_subfolders)
  file(GLOB _entries LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _entries)
  foreach(_e IN LISTS _entries)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_e} AND EXISTS
       ${CMAKE_CURRENT_SOURCE_DIR}/${_e}/CMakeLists.txt)
      add_subdirectory(${_e})
    endif()
  endforeach()
endfunction()

# rovizov_layer(name SOURCES files... DEPS layers...): the static library rovizov_<name> of
# one Qt-free layer, added to rovizov_core. DEPS name the layers it may use.
function(rovizov_layer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(rovizov_${name} STATIC ${ARG_SOURCES})
  target_include_directories(rovizov_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(rovizov_${name} PUBLIC Threads::Threads)
  foreach(dep IN LISTS ARG_DEPS)
    target_link_libraries(rovizov_${name} PUBLIC rovizov_${dep})
  endforeach()
  rovizov_target_options(rovizov_${name})
  target_link_libraries(rovizov_core INTERFACE rovizov_${name})
endfunction()
