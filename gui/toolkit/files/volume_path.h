#pragma once

#include "gui/toolkit/files/port_file.h"

// Opens one of these, where N counts the handles of that kind from 0, and the other numbers are hexadecimal:
//
//   fsN:PATH            a file of a file system
//   LABEL:PATH          the same, by the start of the volume's label, in which "_" may stand for a space
//   fvN:NAME[:TYPE]     a section of a firmware file
//   lN:                 what a Load File device gives
//   bN:START[:LENGTH]   a range of a disk
//   a:START[:LENGTH]    a range of memory
//
// A label wins over the other forms. Null when there is nothing to open.
std::unique_ptr<PortFile> PortOpenVolumePath(std::string_view path, UINT64 openMode, UINT8 defaultSectionType);

// Whether the text begins with that lower-case prefix, in either case.
bool StartsWithLetters(std::string_view text, std::string_view prefix);
