# Writes the text file INPUT as a C++ header OUTPUT that holds it in the string_view NAME of the
# namespace tachlyn::web: cmake -DINPUT=... -DOUTPUT=... -DNAME=... -P TextHeader.cmake
file(READ "${INPUT}" text)
string(FIND "${text}" ")text\"" delimiter_at)
if(NOT delimiter_at EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw string's delimiter")
endif()
file(WRITE "${OUTPUT}.new"
     "// Generated from ${INPUT}; do not edit.\n#pragma once\n\n#include <string_view>\n\n"
     "namespace tachlyn::web {\n\ninline constexpr std::string_view ${NAME} = R\"text(${text})text\";\n\n"
     "}  // namespace tachlyn::web\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
