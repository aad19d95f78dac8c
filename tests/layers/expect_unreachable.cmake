# Builds TARGET in BUILD_DIR and passes when its compilation fails because HEADER is not found.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "${TARGET} compiled: ${HEADER} is within its reach")
endif()
string(REPLACE "." "\\." header_pattern "${HEADER}")
if(NOT output MATCHES "${header_pattern}.*(No such file|not found)")
  message(FATAL_ERROR "${TARGET} failed for another reason than ${HEADER} not being found:\n"
                      "${output}")
endif()
