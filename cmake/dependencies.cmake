# FreeType, libpng, zlib's inflate and the LZMA decoder, as the layer `dependencies`. Debian's binaries use the red
# zone, which the firmware's timer interrupt overwrites, so we compile Debian's sources with our own options.
include_guard()
include(${CMAKE_CURRENT_LIST_DIR}/cache.cmake)

block()
set(sources ${VELK_CACHE}/sources)
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/fetch-sources ${sources} freetype libpng1.6 zlib xz-utils
                COMMAND_ERROR_IS_FATAL ANY)

add_library(dependencies INTERFACE)

# Adds the C files of those names, which alone see the given definitions and include folders.
function(dependency_sources folder)
  cmake_parse_arguments(PARSE_ARGV 1 its "" "" "FILES;DEFINITIONS;INCLUDES")
  list(TRANSFORM its_FILES REPLACE "(.+)" "${folder}/\\1.c")
  list(TRANSFORM its_INCLUDES PREPEND ${folder}/)
  set_property(TARGET dependencies APPEND PROPERTY FILES ${its_FILES})
  set_source_files_properties(${its_FILES} PROPERTIES COMPILE_DEFINITIONS "${its_DEFINITIONS}"
                                                      INCLUDE_DIRECTORIES "${its_INCLUDES}")
endfunction()

dependency_sources(${sources}/freetype/src
  FILES base/ftbase base/ftbitmap base/ftdebug base/ftinit base/ftsystem sfnt/sfnt smooth/smooth truetype/truetype
  DEFINITIONS FT2_BUILD_LIBRARY FT_CONFIG_MODULES_H=<freetype_modules.h>)
dependency_sources(${sources}/libpng1.6
  FILES png pngerror pngget pngmem pngread pngrio pngrtran pngrutil pngset pngtrans)
dependency_sources(${sources}/zlib
  FILES adler32 crc32 inffast inflate inftrees zutil
  DEFINITIONS NO_GZIP)
dependency_sources(${sources}/xz-utils/src/liblzma
  FILES common/alone_decoder common/common lz/lz_decoder lzma/lzma_decoder
  DEFINITIONS HAVE_DECODER_LZMA1 HAVE_INTTYPES_H HAVE_LIMITS_H HAVE_STDBOOL_H HAVE_STDINT_H HAVE_STRING_H
  INCLUDES ../common common lz lzma rangecoder)

get_target_property(files dependencies FILES)
foreach(machine IN LISTS MACHINES)
  add_library(dependencies_${machine} STATIC ${files})
  target_link_libraries(dependencies_${machine} PRIVATE for_${machine})
  target_include_directories(dependencies_${machine} SYSTEM PUBLIC ${CMAKE_CURRENT_LIST_DIR}/dependencies
    ${sources}/freetype/include ${sources}/libpng1.6 ${sources}/zlib ${sources}/xz-utils/src/liblzma/api)
  target_compile_definitions(dependencies_${machine}
    PUBLIC FT_CONFIG_OPTIONS_H=<freetype_options.h>
    # platform/runtime/library_heap.cpp serves their memory.
    PRIVATE NDEBUG malloc=LibraryAllocate calloc=LibraryAllocateZeroed realloc=LibraryReallocate free=LibraryFree)
  set_target_properties(dependencies_${machine} PROPERTIES FAST ON)
  target_compile_options(dependencies_${machine} PRIVATE -w -U_FORTIFY_SOURCE -ffunction-sections -fdata-sections)
endforeach()
endblock()
