# Every layer is compiled once for each machine, as the targets <layer>_firmware and <layer>_host. What is made for a
# machine lies in the build folder's firmware/ or host/.

set(VELK_PURPOSE test CACHE STRING "What the host is built for: test, bench or fuzz")
if(VELK_PURPOSE STREQUAL fuzz)
  set(MACHINES host)
else()
  set(MACHINES host firmware)
endif()

set(GENERATED ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${GENERATED}/resources ${CMAKE_BINARY_DIR}/firmware ${CMAKE_BINARY_DIR}/host)
include_directories(${CMAKE_SOURCE_DIR} ${GENERATED})
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Werror;-Wno-missing-field-initializers;-fno-rtti>"
                    "$<$<COMPILE_LANG_AND_ID:CXX,GNU>:-Wno-restrict;-Wno-maybe-uninitialized;-fpch-preprocess>")

# Most of the driver runs once for a key or a boot, and is compiled for size; a target that works on every pixel or
# byte (FAST ON) is compiled for speed. For size, GCC takes the standard strings' short copies for overruns. It would
# also make each copy and fill of a length it does not know a string instruction that moves a byte at a time, which
# an emulated processor runs several times slower than the C library's, which moves words.
add_library(for_firmware INTERFACE)
target_compile_options(for_firmware INTERFACE
  $<IF:$<BOOL:$<TARGET_PROPERTY:FAST>>,-O2,-Os>
  $<$<AND:$<NOT:$<BOOL:$<TARGET_PROPERTY:FAST>>>,$<CXX_COMPILER_ID:GNU>>:-mstringop-strategy=libcall>
  -fpie -mno-red-zone -fno-stack-protector -fcf-protection=none -U_FORTIFY_SOURCE -fvisibility=hidden
  -fno-asynchronous-unwind-tables -ffunction-sections -fdata-sections -fno-math-errno -fno-delete-null-pointer-checks
  "$<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions;-fno-threadsafe-statics;-Wframe-larger-than=16384>"
  "$<$<COMPILE_LANG_AND_ID:CXX,GNU>:-Wno-array-bounds;-Wno-stringop-overread>")

add_library(for_host INTERFACE)
target_compile_options(for_host INTERFACE -fPIC -g1 -fno-semantic-interposition $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions>)
target_link_options(for_host INTERFACE -fuse-ld=gold)
if(VELK_PURPOSE STREQUAL bench)
  target_compile_options(for_host INTERFACE -O2)
else()
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  if(VELK_PURPOSE STREQUAL fuzz)
    list(APPEND sanitizers -fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=${CMAKE_SOURCE_DIR}/tests/fuzz/unguided.txt)
  endif()
  target_compile_options(for_host INTERFACE ${sanitizers} -fno-omit-frame-pointer
                         $<IF:$<BOOL:$<TARGET_PROPERTY:UNOPTIMISED>>,-O0,-O1>)
  target_compile_definitions(for_host INTERFACE _GLIBCXX_ASSERTIONS)
  target_link_options(for_host INTERFACE ${sanitizers})
endif()

# Parsing the standard headers is most of what a small file costs, so targets with the same options share the result.
function(add_precompiled_headers name machine)
  file(CONFIGURE OUTPUT ${GENERATED}/empty.cpp CONTENT "")
  add_library(${name} OBJECT ${GENERATED}/empty.cpp)
  target_link_libraries(${name} PRIVATE for_${machine})
  target_precompile_headers(${name} PRIVATE <algorithm> <array> <functional> <memory> <optional> <span> <string>
                            <utility> <variant> <vector> ${ARGN})
endfunction()
foreach(machine IN LISTS MACHINES)
  add_precompiled_headers(standard_${machine} ${machine})
endforeach()
if(firmware IN_LIST MACHINES)
  add_precompiled_headers(standard_firmware_fast firmware)
  set_target_properties(standard_firmware_fast PROPERTIES FAST ON)
endif()

# Sets `result` to the C++ files in and below a folder, without those below the given subfolders.
function(find_sources result folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  foreach(subfolder IN LISTS ARGN)
    file(GLOB_RECURSE excepted ${folder}/${subfolder}/*.cpp)
    list(REMOVE_ITEM sources ${excepted})
  endforeach()
  set(${result} ${sources} ${GENERATED}/empty.cpp PARENT_SCOPE)
endfunction()

# add_layer(name folder [FAST] [EXCEPT subfolder...] [USES layer...])
function(add_layer name folder)
  cmake_parse_arguments(PARSE_ARGV 2 its "FAST" "" "EXCEPT;USES")
  find_sources(sources ${folder} ${its_EXCEPT})
  foreach(machine IN LISTS MACHINES)
    list(TRANSFORM its_USES APPEND _${machine} OUTPUT_VARIABLE lower_layers)
    add_library(${name}_${machine} OBJECT ${sources})
    target_link_libraries(${name}_${machine} PUBLIC for_${machine} ${lower_layers})
    set(headers standard_${machine})
    if(its_FAST AND machine STREQUAL firmware)
      set_target_properties(${name}_${machine} PROPERTIES FAST ON)
      set(headers standard_firmware_fast)
    endif()
    target_precompile_headers(${name}_${machine} REUSE_FROM ${headers})
  endforeach()
endfunction()

# Puts a file into a layer, between the symbols <symbol> and <symbol>End. MACHINE in the path stands for the machine.
function(embed_file layer symbol path)
  foreach(machine IN LISTS MACHINES)
    string(REPLACE MACHINE ${machine} file ${path})
    set(source ${GENERATED}/${symbol}_${machine}.S)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/embed.S.in ${source} @ONLY)
    target_sources(${layer}_${machine} PRIVATE ${source})
    set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS ${file})
  endforeach()
endfunction()

# add_image(name DRIVER|APPLICATION ENTRY function LAYERS layer... [STRINGS package-list])
#
# Makes <machine>/<name>.efi, with the target <name>_<machine>_image. The entry function has C linkage. For the host,
# whose library holds the layers of every image, the file only names that function.
function(add_image name kind)
  cmake_parse_arguments(PARSE_ARGV 2 its "" "ENTRY;STRINGS" "LAYERS")
  set_property(GLOBAL APPEND PROPERTY IMAGE_LAYERS ${its_LAYERS})

  set(stub ${CMAKE_BINARY_DIR}/host/${name}.efi)
  add_custom_command(OUTPUT ${stub} DEPENDS ${its_STRINGS} VERBATIM
                     COMMAND sh -c "(echo HOST ${kind} ${its_ENTRY} && cat /dev/null ${its_STRINGS}) > ${stub}")
  add_custom_target(${name}_host_image DEPENDS ${stub})
  if(its_STRINGS)
    add_dependencies(${name}_host_image generated_strings)
  endif()
  if(NOT firmware IN_LIST MACHINES)
    return()
  endif()

  set(file ${its_STRINGS})
  set(resources ${GENERATED}/${name}_resources.S)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/image_resources.S.in ${resources} @ONLY)
  set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS "${its_STRINGS}")

  set(script ${CMAKE_SOURCE_DIR}/platform/runtime/firmware/image.ld)
  list(TRANSFORM its_LAYERS APPEND _firmware)
  add_executable(${name}_elf ${resources})
  target_link_libraries(${name}_elf PRIVATE ${its_LAYERS} start_up dependencies_firmware gcc)
  target_link_options(${name}_elf PRIVATE -nostdlib -static-pie -T ${script} LINKER:--gc-sections,--build-id=none
                      LINKER:-z,norelro,-z,pack-relative-relocs,--defsym=ImageMain=${its_ENTRY})
  set_target_properties(${name}_elf PROPERTIES LINK_DEPENDS ${script} LINKER_LANGUAGE CXX)

  set(image ${CMAKE_BINARY_DIR}/firmware/${name}.efi)
  add_custom_command(OUTPUT ${image} DEPENDS ${name}_elf
                     COMMAND ${CMAKE_OBJCOPY} --target=efi-$<IF:$<STREQUAL:${kind},DRIVER>,bsdrv,app>-x86_64 --strip-all
                             --section-alignment=4096 -j .rsrc -j .text -j .rodata -j .rela -j .data -j .reloc
                             $<TARGET_FILE:${name}_elf> ${image})
  add_custom_target(${name}_firmware_image DEPENDS ${image})
endfunction()
