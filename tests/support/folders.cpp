/*
 * Prefixes relative paths with folders that the build defines as string literals.
 */
#include "tests/support/folders.h"

std::string SourcePath(const std::string& relative) { return SOURCE_FOLDER "/" + relative; }

std::string BuildPath(const std::string& relative) { return BUILD_FOLDER "/" + relative; }
