#pragma once

// Leads from the choice of a connection, or from one that is still up, to the newest image on the update server.
void EnterInternetUpdate();
