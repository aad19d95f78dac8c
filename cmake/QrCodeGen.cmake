# Nayuki's QR Code generator (qrcodegen, MIT) as the target tachlyn_qrcodegen: Debian's
# libqrcodegencpp-dev on Linux; for the Windows cross build the same upstream release's C++ source
# from Debian's archive, its SHA-256 pinned, compiled into a static library.
if(TARGET tachlyn_qrcodegen)
  return()
endif()
if(WIN32)
  include(FetchContent)
  FetchContent_Declare(qrcodegen
    URL http://deb.debian.org/debian/pool/main/q/qr-code-generator/qr-code-generator_1.8.0.orig.tar.gz
    URL_HASH SHA256=2ec0a4d33d6f521c942eeaf473d42d5fe139abcfa57d2beffe10c5cf7d34ae60
    DOWNLOAD_EXTRACT_TIMESTAMP TRUE)
  FetchContent_GetProperties(qrcodegen)
  if(NOT qrcodegen_POPULATED)
    FetchContent_Populate(qrcodegen)
  endif()
  add_library(tachlyn_qrcodegen STATIC ${qrcodegen_SOURCE_DIR}/cpp/qrcodegen.cpp)
  # Included as "qrcodegen.hpp", as Debian's pkg-config file has it.
  target_include_directories(tachlyn_qrcodegen SYSTEM PUBLIC ${qrcodegen_SOURCE_DIR}/cpp)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(QRCODEGENCPP REQUIRED IMPORTED_TARGET qrcodegencpp)
  add_library(tachlyn_qrcodegen INTERFACE)
  target_link_libraries(tachlyn_qrcodegen INTERFACE PkgConfig::QRCODEGENCPP)
endif()
