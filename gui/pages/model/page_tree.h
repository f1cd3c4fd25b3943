// Building, searching, updating and freeing page trees. Pages never draw: they mark nodes, and apply the updates.
#pragma once

#include "gui/pages/model/page_template.h"

// Frees the tree that `root` holds, and puts a new one there. It lives until PageTreeFree or the end of the graphical
// run, either of which clears `root`.
PAGE_ITEM_NODE& PageTreeBuild(PAGE_ITEM_NODE*& root, const PAGE_TEMPLATE_ROW& layout);

// A new child gets its widgets from the next PageTreeApplyUpdates.
PAGE_ITEM_NODE& PageNodeInsertChild(PAGE_ITEM_NODE& parent, size_t position, const PAGE_TEMPLATE_ROW& layout);
PAGE_ITEM_NODE& PageNodeAppendChild(PAGE_ITEM_NODE& parent, const PAGE_TEMPLATE_ROW& layout);

// These three take the widgets off the screen at once, but the nodes stay readable until the main loop's next pass: a
// handler may free the tree that it belongs to.
void PageTreeFree(PAGE_ITEM_NODE*& root);
void PageNodeRemove(PAGE_ITEM_NODE& node);
void PageNodeRemoveChildren(PAGE_ITEM_NODE& parent);

void PageTreeReleaseFreed();
void PageTreeFreeAll();

// Changes whenever a node joins or leaves a tree, or a tree is built or freed.
UINT64 PageTreeShapeCount();

// The node and all below it, parents first.
void PageTreeForEach(PAGE_ITEM_NODE& node, const std::function<void(PAGE_ITEM_NODE&)>& visit);
PAGE_ITEM_NODE* PageNodeFind(PAGE_ITEM_NODE* node, const std::function<bool(const PAGE_ITEM_NODE&)>& matches);
PAGE_ITEM_NODE* PageNodeFindByKey(PAGE_ITEM_NODE* node, StyleKey key);
PAGE_ITEM_NODE* PageNodeFindByClass(PAGE_ITEM_NODE* node, PAGE_ITEM_CLASS itemClass);
// Safe with a descriptor that no longer exists.
PAGE_ITEM_NODE* PageNodeFindByDescriptor(PAGE_ITEM_NODE* node, const PAGE_ITEM_DESCRIPTOR* descriptor);

// Each of these does nothing for null.

// Does the work that the nodes are marked for, and gives widgets to the new nodes of a tree that was shown before.
void PageTreeApplyUpdates(PAGE_ITEM_NODE* node);
// Marks every node that shows something.
void PageTreeRefreshValues(PAGE_ITEM_NODE* node);
// Both of them.
void PageTreeRefreshNow(PAGE_ITEM_NODE* node);
// Makes, skins and fills the widgets of a subtree that has none.
void PageTreeCreateWidgets(PAGE_ITEM_NODE* node);
void PageTreeDetachWidgets(PAGE_ITEM_NODE* node);
// Enters the subtree's widgets in the focus list. Only the shown tree's get in.
void PageTreeRegisterFocus(PAGE_ITEM_NODE* node);

AttributeList SkinBuildAttributeList(const PAGE_ITEM_DESCRIPTOR& item);
