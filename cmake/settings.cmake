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
setting(std::u16string_view kTestPlatformKeyFingerprint VELK_TEST_PK_SHA256
        F3E94A925C6F08BE318548DB818DAB234DFA6279C60198624ECD8E4EF3E60E78
        "A secure-boot key that setup reports as a test key: its SHA-256, in upper-case digits.")
setting(std::u16string_view kTestExchangeKeyFingerprint VELK_TEST_KEK_SHA256
        EE7CB6F49AAFA64684FF99542A7F4A46F5F9E94E74BAAC132947FD9F81A1F2CA "A second one.")
setting(std::string_view kFirmwareModel VELK_MODEL VANTA-K100Q-X-R2 "The board, as images and the update server name it.")
setting(std::string_view kFirmwareMajorVersion VELK_VERSION_MAJOR 10 "The first two digits of the firmware's version.")
setting(std::string_view kFirmwareMinorVersion VELK_VERSION_MINOR 02 "The last two.")
setting(std::string_view kFirmwareDate VELK_BUILD_DATE 01/15/2018 "The firmware's date, month first.")
setting(std::u16string_view kFlashConsolePassword VELK_FLASH_CONSOLE_PASSWORD VelkFlashOn
        "Typing it lifts the keyboard lock that is held from the start of a flash to the reset. Must not be empty.")
setting(std::string_view kUpdateServerName VELK_UPDATE_SERVER update.example.com "The host that offers firmware images.")
setting(std::string_view kDownloadServerName VELK_DOWNLOAD_SERVER download.example.com
        "The host that is asked instead when FTMActiveFlag says so.")
setting(std::string_view kIndexPathPrefix VELK_INDEX_PATH /pub/VELK/mb/idx "Where both keep the boards' index files.")
setting(std::u16string_view kFallbackResolver VELK_FALLBACK_RESOLVER 192.0.2.53
        "The DNS server of a DHCP connection, and of any other whose own does not answer.")

file(CONFIGURE OUTPUT ${GENERATED}/settings.h
     CONTENT "#pragma once\n\n#include <string_view>\n\n#include \"platform/uefi/types.h\"\n${constants}")
