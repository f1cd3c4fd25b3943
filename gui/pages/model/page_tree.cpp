#include "gui/pages/model/page_tree.h"

#include <algorithm>

#include "engine/core/forms/list_controls.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"

PAGE_ITEM_NODE::PAGE_ITEM_NODE(const PAGE_ITEM_DESCRIPTOR& descriptor) : PAGE_ITEM_DESCRIPTOR(descriptor) {}

PAGE_ITEM_NODE::~PAGE_ITEM_NODE() = default;

namespace {

using OwnedNode = std::unique_ptr<PAGE_ITEM_NODE>;

struct Tree {
  PAGE_ITEM_NODE** Holder;
  OwnedNode Root;
};

std::vector<Tree> gTrees;
std::vector<OwnedNode> gFreedNodes;
UINT64 gShapeCount = 0;

OwnedNode MakeNode(const PAGE_TEMPLATE_ROW& layout, PAGE_ITEM_NODE* parent) {
  ++gShapeCount;
  auto node = std::make_unique<PAGE_ITEM_NODE>(layout);
  node->Parent = parent;
  for (const PAGE_TEMPLATE_ROW& child : layout.Children) {
    if (child.Present) node->Children.push_back(MakeNode(child, node.get()));
  }
  node->MarkAncestors();
  return node;
}

void Retire(OwnedNode node) {
  ++gShapeCount;
  PageTreeDetachWidgets(node.get());
  for (PAGE_ITEM_NODE** holder : {&gShownPage, &gCurrentPage, &gFocusDescriptor, &gCurrentForm, &gAdvancedTabFocus}) {
    if (PageNodeFindByDescriptor(node.get(), *holder)) *holder = nullptr;
  }
  node->Parent = nullptr;
  gFreedNodes.push_back(std::move(node));
}

}  // namespace

PAGE_ITEM_NODE& PageTreeBuild(PAGE_ITEM_NODE*& root, const PAGE_TEMPLATE_ROW& layout) {
  PageTreeFree(root);
  gTrees.push_back({&root, MakeNode(layout, nullptr)});
  root = gTrees.back().Root.get();
  return *root;
}

PAGE_ITEM_NODE& PageNodeInsertChild(PAGE_ITEM_NODE& parent, size_t position, const PAGE_TEMPLATE_ROW& layout) {
  // Widgets can only be appended.
  if (position < parent.Children.size()) parent.Mark(PAGE_UPDATE_RECREATE);
  PAGE_ITEM_NODE& node = **parent.Children.insert(parent.Children.begin() + position, MakeNode(layout, &parent));
  node.MarkAncestors();
  return node;
}

PAGE_ITEM_NODE& PageNodeAppendChild(PAGE_ITEM_NODE& parent, const PAGE_TEMPLATE_ROW& layout) {
  return PageNodeInsertChild(parent, parent.Children.size(), layout);
}

void PageTreeFree(PAGE_ITEM_NODE*& root) {
  const auto tree = std::ranges::find(gTrees, &root, &Tree::Holder);
  if (tree == gTrees.end()) return;
  OwnedNode nodes = std::move(tree->Root);
  gTrees.erase(tree);
  root = nullptr;
  Retire(std::move(nodes));
}

void PageNodeRemove(PAGE_ITEM_NODE& node) {
  if (!node.Parent) return;
  PAGE_ITEM_NODE& parent = *node.Parent;
  const auto place = std::ranges::find(parent.Children, &node, &OwnedNode::get);
  OwnedNode removed = std::move(*place);
  parent.Children.erase(place);
  Retire(std::move(removed));
  // A walk over the list may be under way.
  std::ranges::replace(parent.ChildrenWithWork, &node, nullptr);
}

void PageNodeRemoveChildren(PAGE_ITEM_NODE& parent) {
  while (!parent.Children.empty()) PageNodeRemove(*parent.Children.back());
}

UINT64 PageTreeShapeCount() { return gShapeCount; }

void PageTreeReleaseFreed() { gFreedNodes = std::vector<OwnedNode>(); }

void PageTreeFreeAll() {
  while (!gTrees.empty()) PageTreeFree(*gTrees.back().Holder);
  PageTreeReleaseFreed();
}

void PageTreeForEach(PAGE_ITEM_NODE& node, const std::function<void(PAGE_ITEM_NODE&)>& visit) {
  visit(node);
  for (const auto& child : node.Children) PageTreeForEach(*child, visit);
}

PAGE_ITEM_NODE* PageNodeFind(PAGE_ITEM_NODE* node, const std::function<bool(const PAGE_ITEM_NODE&)>& matches) {
  if (!node || matches(*node)) return node;
  for (const auto& child : node->Children) {
    if (PAGE_ITEM_NODE* found = PageNodeFind(child.get(), matches)) return found;
  }
  return nullptr;
}

PAGE_ITEM_NODE* PageNodeFindByKey(PAGE_ITEM_NODE* node, StyleKey key) {
  return PageNodeFind(node, [key](const PAGE_ITEM_NODE& candidate) { return candidate.Key == key; });
}

PAGE_ITEM_NODE* PageNodeFindByClass(PAGE_ITEM_NODE* node, PAGE_ITEM_CLASS itemClass) {
  return PageNodeFind(node, [itemClass](const PAGE_ITEM_NODE& candidate) { return candidate.Class == itemClass; });
}

PAGE_ITEM_NODE* PageNodeFindByDescriptor(PAGE_ITEM_NODE* node, const PAGE_ITEM_DESCRIPTOR* descriptor) {
  if (!descriptor) return nullptr;
  return PageNodeFind(node, [descriptor](const PAGE_ITEM_NODE& candidate) { return &candidate == descriptor; });
}
