# One place for the warnings and the strict Qt defines: every target of the
# program, its tests, benchmarks and fuzz targets links cartwerk_options.
# -Werror comes only with CARTWERK_WERROR, which the test command turns on.
include_guard(GLOBAL)
option(CARTWERK_WERROR "Treat warnings as errors" OFF)

add_library(cartwerk_options INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(cartwerk_options INTERFACE
    -Wall -Wextra -pedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
    -Wnon-virtual-dtor -Woverloaded-virtual)
  if(CARTWERK_WERROR)
    # Qt's and GoogleTest's headers come in as system includes through their
    # imported targets, so only our own code is held to this.
    target_compile_options(cartwerk_options INTERFACE -Werror)
  endif()
elseif(MSVC)
  target_compile_options(cartwerk_options INTERFACE /W4 /permissive-)
  if(CARTWERK_WERROR)
    target_compile_options(cartwerk_options INTERFACE /WX)
  endif()
endif()
target_compile_definitions(cartwerk_options INTERFACE
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_FOREACH
  QT_USE_QSTRINGBUILDER
  QT_DISABLE_DEPRECATED_BEFORE=0x060400
  QT_NO_KEYWORDS)
