#pragma once

// False while a page slides in or a drop-down list is open. The pages refresh live values only while it is true.
extern bool gUiSettled;
