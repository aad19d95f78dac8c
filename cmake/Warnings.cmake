# Compiler warnings for the project's own targets; errors when TACHLYN_WERROR is on (CI).
function(tachlyn_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${TACHLYN_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                           -Wno-missing-field-initializers -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
                           $<$<BOOL:${TACHLYN_WERROR}>:-Werror>)
  endif()
endfunction()
