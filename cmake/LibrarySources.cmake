# The sources of the libraries the build compiles itself: cpp-httplib's header for the second
# screen on both systems (Debian's shared library of it carries TLS and compression the program
# does not use), and the QR code library for the Windows cross build (Debian ships it built for
# Linux only). scripts/install-deps.sh unpacks Debian's source packages of them into
# TACHLYN_LIBRARY_SOURCES, outside the clone, so that configuring needs no network.
include_guard(GLOBAL)
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(tachlyn_cache_home "$ENV{XDG_CACHE_HOME}")
else()
  set(tachlyn_cache_home "$ENV{HOME}/.cache")
endif()
set(TACHLYN_LIBRARY_SOURCES "${tachlyn_cache_home}/tachlyn/library-sources"
    CACHE PATH "Sources of the libraries the build compiles (scripts/install-deps.sh)")

# Sets `out` to the folder of the source package `package`, which must hold `file`.
function(tachlyn_library_source out package file)
  set(folder "${TACHLYN_LIBRARY_SOURCES}/${package}")
  if(NOT EXISTS "${folder}/${file}")
    message(FATAL_ERROR "${folder}/${file} is missing: run scripts/install-deps.sh, which "
                        "unpacks the sources of ${package} there")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()
