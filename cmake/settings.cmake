# What a board maker sets with -D. Each setting becomes a constant of settings.h.

set(constants "")
function(setting type constant option default meaning)
  set(${option} "${default}" CACHE STRING "${meaning}")
  set(value "${${option}}")
  if(type STREQUAL "std::string_view")
    set(value "\"${value}\"")
  elseif(type STREQUAL "std::u16string_view")
    set(value "u\"${value}\"")
  endif()
  set(constants "${constants}\n// ${meaning}\ninline constexpr ${type} ${constant} = ${value};\n" PARENT_SCOPE)
endfunction()

setting(UINT16 kPasswordEncodingConstant VELK_PASSWORD_ENCODING 0x5B93
        "Encodes the stored passwords. Must be above 0x7E, and cannot change once a board has stored one.")

file(CONFIGURE OUTPUT ${GENERATED}/settings.h
     CONTENT "#pragma once\n\n#include <string_view>\n\n#include \"platform/uefi/types.h\"\n${constants}")
