#pragma once

// Sets the first mode that is 1024 pixels wide, if there is one.
void GopSetMode1024();
