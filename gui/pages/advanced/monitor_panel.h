#pragma once

#include "gui/pages/model/page_template.h"

// The readings beside the forms. It keeps itself up to date while its page is shown.
item::Item MonitorPanel();
