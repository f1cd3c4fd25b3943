#pragma once

// Lets the board report what went wrong during POST. The user's answer may request setup.
void BoardStatusReport();
