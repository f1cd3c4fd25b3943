#pragma once

// Finds out which drive is on which of the board's connectors, for GetStorageEntry.
void StorageListBuild();
