#pragma once

// Sets the real-time clock. The fields follow the clock until the user starts to edit one.
void DateTimePopupShow();
