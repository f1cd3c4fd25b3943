/*
 * Declares helpers that place relative paths under the source or build folder.
 */
#pragma once

#include <string>

std::string SourcePath(const std::string& relative);
std::string BuildPath(const std::string& relative);
