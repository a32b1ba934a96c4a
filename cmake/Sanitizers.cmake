# KESTROVA_SANITIZE=ON builds everything with AddressSanitizer and UndefinedBehaviorSanitizer.
option(KESTROVA_SANITIZE "Build with ASan + UBSan" OFF)
if(KESTROVA_SANITIZE)
  # float-cast-overflow: a float or double outside the range of the integer it is cast to (not
  # part of GCC's "undefined" group).
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
