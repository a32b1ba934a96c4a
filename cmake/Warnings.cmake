# Warnings are errors everywhere in our own code. Third-party headers come in as SYSTEM includes.
function(kestrova_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror
    -Wno-missing-field-initializers)   # designated-initialiser tables leave trailing members default
endfunction()
