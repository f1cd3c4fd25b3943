#pragma once

namespace board {

// Opens the setup driver's profile page, which then saves and loads the tuning and fan settings through the board.
void OpenOverclockProfiles();

}  // namespace board
