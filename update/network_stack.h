#pragma once

// Whether the firmware's network drivers were started. If not, it offers to enable them and to reset into the update
// utility; when the user agrees, it does not return.
bool EnsureNetworkStack();
