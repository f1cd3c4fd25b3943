// Which tree is on top, and which one the user comes back to.
#pragma once

#include "gui/pages/model/page_item.h"

// The tree that gets the keys: a page, or a pop-up over one.
extern PAGE_ITEM_NODE* gShownPage;
// The page that the user is in, and the item to focus when it is shown again. A handler sets the latter to its own
// node before it opens a pop-up.
extern PAGE_ITEM_NODE* gCurrentPage;
extern PAGE_ITEM_NODE* gFocusDescriptor;
// The tree of the innermost PageRunModal. While there is one, F12 is the only function key.
extern PAGE_ITEM_NODE* gModalPopup;

// Brings the tree up to date and to the front. The trees that lay over it go away, and for a screen all others too.
// Without an item that can take the focus, it goes where it was when the tree was left, or else to the first.
void PageShow(PAGE_ITEM_NODE* tree, const PAGE_ITEM_DESCRIPTOR* focus = nullptr);
// Makes the page the current one, and shows it.
void PageMakeCurrent(PAGE_ITEM_NODE* page);
// Shows the modal pop-up that is still waiting, or else the current page.
void PageShowCurrent();
// What Esc does on a pop-up, modal or not.
void PageDismiss();

// Shows the tree and runs the interface until PageEndModal; then PageShowCurrent. Calls nest: the end of an inner one
// does not end an outer one.
void PageRunModal(PAGE_ITEM_NODE& tree, const PAGE_ITEM_DESCRIPTOR* focus = nullptr);
void PageEndModal();
// Shows the tree and runs one pass, so that a long operation can draw its progress.
void PageDrawOnce(PAGE_ITEM_NODE& tree);
// The same without input or timers, for an operation that no handler may interrupt.
void PageDrawOnly(PAGE_ITEM_NODE& tree);

// Fills the focus list anew from the shown tree; nothing has the focus afterwards. For a change of gCurrentForm.
void PageRebuildFocus();

// Stops the page timer, at the end of a graphical run.
void PageShowEnd();
