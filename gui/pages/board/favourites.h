#pragma once

// False once the user has emptied the list on purpose.
bool FavDefaultsWanted();
void FavDefaultsBuild();
// Reads the list, unless it is there already, and builds gFavPopupRoot.
void FavLoad();

void FavHotKeyF3();
