# What the Windows build links, as scripts/windows.sh prepares it: freeglut and libspng built
# static from Debian's source packages into VELKORIN_WINDOWS_DEPS, the header-only libraries from
# a folder that holds only them, and GoogleTest built from Debian's source for the tests. Every
# program is linked static, so that it needs only Windows' own DLLs. Included by the top-level
# CMakeLists.txt in a build for Windows.
set(VELKORIN_WINDOWS_DEPS "" CACHE PATH "Where freeglut and libspng for Windows are installed")
set(VELKORIN_HEADER_ONLY "" CACHE PATH "A folder holding only the header-only libraries")
if(NOT EXISTS ${VELKORIN_WINDOWS_DEPS}/lib/libglut.a OR NOT EXISTS ${VELKORIN_HEADER_ONLY})
  message(FATAL_ERROR "Set VELKORIN_WINDOWS_DEPS and VELKORIN_HEADER_ONLY: scripts/windows.sh does")
endif()

# windows.h without its min and max macros, which would break std::min and std::max; M_PI and
# the other constants of math.h, which MinGW hides in strict C++ unless asked.
add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN _USE_MATH_DEFINES)
add_link_options(-static -static-libgcc -static-libstdc++)
# The stack protector's checks live in libssp, which MinGW's compiler links only when the option
# is given at link time too.
if(NOT VELKORIN_SANITIZE)
  add_link_options(-fstack-protector-strong)
endif()

add_library(GLUT::GLUT STATIC IMPORTED)
set_target_properties(GLUT::GLUT PROPERTIES
  IMPORTED_LOCATION ${VELKORIN_WINDOWS_DEPS}/lib/libglut.a
  INTERFACE_INCLUDE_DIRECTORIES ${VELKORIN_WINDOWS_DEPS}/include
  INTERFACE_COMPILE_DEFINITIONS FREEGLUT_STATIC
  INTERFACE_LINK_LIBRARIES "glu32;opengl32;winmm;gdi32")

set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
add_library(Spng::Spng STATIC IMPORTED)
set_target_properties(Spng::Spng PROPERTIES
  IMPORTED_LOCATION ${VELKORIN_WINDOWS_DEPS}/lib/libspng_static.a
  INTERFACE_INCLUDE_DIRECTORIES ${VELKORIN_WINDOWS_DEPS}/include
  INTERFACE_COMPILE_DEFINITIONS SPNG_STATIC
  INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)

add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${VELKORIN_HEADER_ONLY})

if(VELKORIN_TESTS)
  set(gtest_force_shared_crt OFF)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
