#pragma once

// For the engine's shutdown: destroys the text application, if there is one. In a deeply nested boot flow it is only
// told to stop.
void TuiApplicationShutdown();

void TuiInstallDateTimeOverrides();
