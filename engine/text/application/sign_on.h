#pragma once

// Writes the version and the build year into the setup title and the version line, in every language.
void SignOnStringsUpdate();
