#pragma once

// Has the version and the build year written into the setup title and the version line, in each language as it is
// first read.
void SignOnStringsUpdate();
