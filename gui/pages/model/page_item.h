// The nodes that every page and pop-up is a tree of.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gui/pages/model/skin.h"
#include "gui/toolkit/item_base.h"

struct PAGE_ITEM_NODE;
struct SETUP_CONTROL_RECORD;
struct SETUP_PAGE_RECORD;
struct ListInstance;

enum WIDGET_TYPE : UINT8 {
  WIDGET_TYPE_LABEL,
  WIDGET_TYPE_TEXT_BUTTON,
  WIDGET_TYPE_SWITCH,
  WIDGET_TYPE_DROP_DOWN_LIST,
  WIDGET_TYPE_IMAGE,
  WIDGET_TYPE_EDIT_BOX,
  WIDGET_TYPE_VIEW,
  WIDGET_TYPE_COMBO_BOX,
  WIDGET_TYPE_SCALE,
  WIDGET_TYPE_DATE,
  WIDGET_TYPE_TIME,
  WIDGET_TYPE_PROGRESS_BAR,
  WIDGET_TYPE_DROP_DOWN_OPTION,
  WIDGET_TYPE_NOTE_EDITOR,
  WIDGET_TYPE_CLOCK,
  WIDGET_TYPE_CURVE_GRAPH,
  WIDGET_TYPE_CAPTIONED_IMAGE,
  WIDGET_TYPE_SEPARATOR,
  WIDGET_TYPE_ANIMATED_ICON,
  WIDGET_TYPE_CROSS_FADE_IMAGE,
  WIDGET_TYPE_IMAGE_BUTTON,
  WIDGET_TYPE_TEXT_BUTTON_WITH_ICON,
  WIDGET_TYPE_PAGE_CONTAINER,
  WIDGET_TYPE_VERTICAL_LIST,
  WIDGET_TYPE_HORIZONTAL_LIST,
  WIDGET_TYPE_ITEM_ROW,
  WIDGET_TYPE_DRAWER,
  WIDGET_TYPE_FLOW_GRID,
  WIDGET_TYPE_REORDER_LIST,
  WIDGET_TYPE_TREE_NODE,
  WIDGET_TYPE_FAN_CURVE_CHART,
  WIDGET_TYPE_SLIDING_PAGE,
  WIDGET_TYPE_SETUP_PAGE_CONTAINER,
};

// The items that the model must recognise. All others are ITEM_CLASS_PLAIN, and bring their behaviour with them.
enum PAGE_ITEM_CLASS : UINT8 {
  ITEM_CLASS_PLAIN,
  ITEM_CLASS_SCREEN,        // a root that hides all that lies under it
  ITEM_CLASS_POPUP_FRAME,   // a root that lies over the page; Esc dismisses it
  ITEM_CLASS_FORM_PAGE,     // has a Page. Walks from above pass over all of them but gCurrentForm.
  ITEM_CLASS_FORM_BODY,     // has a Page, and holds its rows
  ITEM_CLASS_QUESTION_ROW,  // this one and the rest have a Control
  ITEM_CLASS_PROMPT,
  ITEM_CLASS_HELP,
  ITEM_CLASS_VALUE,
  ITEM_CLASS_DRAM_VALUE,  // a read-out beside a question, refreshed every RefreshInterval
};

// The work that PageTreeApplyUpdates has to do for a node. Each level includes the ones before it.
enum PAGE_UPDATE_LEVEL : UINT8 {
  PAGE_UPDATE_NONE,
  PAGE_UPDATE_STATE,
  PAGE_UPDATE_VALUE,
  PAGE_UPDATE_FULL,
  PAGE_UPDATE_RECREATE,
};

// Any function of (), of (node) or of (node, event).
struct ItemHandler : std::function<void(PAGE_ITEM_NODE&, WidgetEvent&)> {
  ItemHandler() = default;

  template <typename Function>
  requires(!std::is_same_v<Function, ItemHandler>) ItemHandler(Function handler)
      : function([handler](PAGE_ITEM_NODE& node, WidgetEvent& event) {
          if constexpr (std::is_invocable_v<Function, PAGE_ITEM_NODE&, WidgetEvent&>) {
            handler(node, event);
          } else if constexpr (std::is_invocable_v<Function, PAGE_ITEM_NODE&>) {
            handler(node);
          } else {
            handler();
          }
        }) {}
};

// Stands for every key but Enter and Esc, which arrive as ACTIVATE and CANCEL. An item that reacts to it keeps the
// function keys, except F12, from doing their usual work.
inline constexpr auto WIDGET_EVENT_KEY = EventOfAction(TUI_ACT_NONE);

// What an item is, shows and does.
struct PAGE_ITEM_DESCRIPTOR {
  struct Reaction {
    WIDGET_EVENT_CODE Code;
    ItemHandler Handler;
  };

  StyleKey Key;
  std::vector<WIDGET_ATTRIBUTE> ExtraAttributes;  // the part of its skin that is known only at run time
  std::function<QuestionData()> GetQuestionData;
  std::vector<Reaction> Reactions;

  // What every walk over a long form reads lies at the end, beside the node's own fields.
  std::function<WidgetValue()> GetValue;
  std::function<ITEM_STATE()> GetState;
  VALUE_FORMAT Format = VALUE_FORMAT_NONE;
  ITEM_KIND ItemKind = ITEM_KIND_NONE;
  WIDGET_TYPE WidgetType = WIDGET_TYPE_LABEL;
  PAGE_ITEM_CLASS Class = ITEM_CLASS_PLAIN;
  bool HidesOverlay = false;   // of a root: the on-screen input panel goes away while it is shown
  UINT8 RefreshCountdown = 0;  // in seconds; 0 for an item that is never refreshed
  UINT8 RefreshInterval = 0;
  SETUP_CONTROL_RECORD* Control = nullptr;  // its conditions grey and hide the item
  SETUP_PAGE_RECORD* Page = nullptr;
};

struct PAGE_ITEM_NODE : PAGE_ITEM_DESCRIPTOR {
  explicit PAGE_ITEM_NODE(const PAGE_ITEM_DESCRIPTOR& descriptor);
  ~PAGE_ITEM_NODE();

  // Null until the node is first shown.
  template <typename Class = CItemBase>
  Class* Widget() const {
    return static_cast<Class*>(ItemOf(View));
  }

  // Levels only rise.
  void Mark(PAGE_UPDATE_LEVEL level) {
    if (level <= Update) return;
    Update = level;
    MarkAncestors();
  }
  // Tells them that something below has work for PageTreeApplyUpdates.
  void MarkAncestors() {
    for (PAGE_ITEM_NODE* node = this; node->Parent && !node->Listed; node = node->Parent) {
      node->Listed = true;
      node->Parent->ChildrenWithWork.push_back(node);
    }
  }
  const PAGE_ITEM_NODE& Root() const { return Parent ? Parent->Root() : *this; }

  PAGE_UPDATE_LEVEL Update = PAGE_UPDATE_FULL;
  // The children that have work, or have some below them, so that a walk passes over the rows of a long form that a
  // change left alone. Null where a child was removed during the walk.
  std::vector<PAGE_ITEM_NODE*> ChildrenWithWork;
  bool Listed = false;  // in the parent's ChildrenWithWork
  // What the widget was given last.
  ITEM_STATE State = ITEM_STATE_NORMAL;
  PAGE_ITEM_NODE* Parent = nullptr;
  std::vector<std::unique_ptr<PAGE_ITEM_NODE>> Children;
  WeakView View;
  std::unique_ptr<ListInstance> Instance;  // of a row that a list control was expanded into
  WidgetValue Value;

  WeakView LastFocus;  // of a root: what had the focus when another tree was shown
};
