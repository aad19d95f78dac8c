# The sources of the libraries the Windows cross build compiles itself (Debian ships them built
# for Linux only): scripts/install-deps.sh unpacks Debian's source packages of the versions the
# Linux -dev packages have into TACHLYN_WINDOWS_SOURCES, outside the clone, so that configuring
# needs no network.
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(tachlyn_cache_home "$ENV{XDG_CACHE_HOME}")
else()
  set(tachlyn_cache_home "$ENV{HOME}/.cache")
endif()
set(TACHLYN_WINDOWS_SOURCES "${tachlyn_cache_home}/tachlyn/windows-sources"
    CACHE PATH "Sources of the libraries of the Windows build (scripts/install-deps.sh)")

# Sets `out` to the folder of the source package `package`, which must hold `file`.
function(tachlyn_windows_source out package file)
  set(folder "${TACHLYN_WINDOWS_SOURCES}/${package}")
  if(NOT EXISTS "${folder}/${file}")
    message(FATAL_ERROR "${folder}/${file} is missing: run scripts/install-deps.sh, which "
                        "unpacks the sources of ${package} there")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()
