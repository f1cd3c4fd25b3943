#pragma once

void DateTimePopupShow();
