# Warning flags of our own code; third-party headers come in as SYSTEM.
function(corelline_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(CORELLINE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
