# Nayuki's QR Code generator (qrcodegen, MIT) as the target tachlyn_qrcodegen: Debian's
# libqrcodegencpp-dev on Linux; for the Windows cross build the C++ source of the same Debian
# package (cmake/LibrarySources.cmake), compiled into a static library.
if(TARGET tachlyn_qrcodegen)
  return()
endif()
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/LibrarySources.cmake)
  tachlyn_library_source(qrcodegen_dir qr-code-generator cpp/qrcodegen.cpp)
  add_library(tachlyn_qrcodegen STATIC ${qrcodegen_dir}/cpp/qrcodegen.cpp)
  # Included as "qrcodegen.hpp", as Debian's pkg-config file has it.
  target_include_directories(tachlyn_qrcodegen SYSTEM PUBLIC ${qrcodegen_dir}/cpp)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(QRCODEGENCPP REQUIRED IMPORTED_TARGET qrcodegencpp)
  add_library(tachlyn_qrcodegen INTERFACE)
  target_link_libraries(tachlyn_qrcodegen INTERFACE PkgConfig::QRCODEGENCPP)
endif()
