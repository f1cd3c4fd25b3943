// The two doors between page trees and widgets.
#pragma once

#include "gui/pages/model/page_item.h"

// The new widget's view.
CView* PageNodeCreateWidget(WIDGET_TYPE type, CView& parent);

void PageNodeWidgetEventHandler(PAGE_ITEM_DESCRIPTOR* descriptor, WidgetEvent& event);

// No date or time picker is open, so that readings may go on.
extern bool gPickerIdle;
