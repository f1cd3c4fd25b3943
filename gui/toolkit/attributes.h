#pragma once

#include "gui/toolkit/attribute_list.h"
#include "platform/gfx/color.h"

// Every attribute id, with the type of its value. A colour of 0 means "not set".

struct FAN_CURVE_PRESETS;
struct CURVE_SOURCE;

using PixelAttribute = Attribute<INT32>;
using ColorAttribute = Attribute<gfx::Color>;
using FlagAttribute = Attribute<bool>;
using ChoiceAttribute = Attribute<UINT8>;
using GuidAttribute = Attribute<EFI_GUID>;
using ImageIdAttribute = Attribute<UINT16>;

// Every item: place and behaviour.
inline constexpr PixelAttribute ATTR_X{301, Scaled::ByX};
inline constexpr PixelAttribute ATTR_Y{302, Scaled::ByY};
inline constexpr PixelAttribute ATTR_WIDTH{303, Scaled::ByX};
inline constexpr PixelAttribute ATTR_HEIGHT{304, Scaled::ByY};
inline constexpr PixelAttribute ATTR_MARGIN_X{322, Scaled::ByX};
inline constexpr PixelAttribute ATTR_MARGIN_Y{323, Scaled::ByY};
inline constexpr FlagAttribute ATTR_AUTO_HEIGHT{330};
inline constexpr FlagAttribute ATTR_AUTO_WIDTH{331};
inline constexpr FlagAttribute ATTR_AUTO_SIZE{332};
inline constexpr Attribute<UINT8> ATTR_ALPHA{329};
inline constexpr FlagAttribute ATTR_CLICKABLE{335};
inline constexpr FlagAttribute ATTR_HIGHLIGHT_TRACKING{366};
inline constexpr FlagAttribute ATTR_KEYS_TO_NEXT_FOCUS{409};

// Every item: text.
inline constexpr Attribute<std::u16string_view> ATTR_EXTRA_TEXT{308};
inline constexpr GuidAttribute ATTR_FONT_NAME{309};
inline constexpr PixelAttribute ATTR_FONT_SIZE{310, Scaled::ByY};
inline constexpr ChoiceAttribute ATTR_TEXT_HORIZONTAL_ALIGN{312};  // 0 left, 1 centre, 2 right
inline constexpr ColorAttribute ATTR_SELECTED_TEXT_COLOR{1024};
inline constexpr ColorAttribute ATTR_TEXT_COLOR{305};
inline constexpr ColorAttribute ATTR_FOCUS_TEXT_COLOR{314};
inline constexpr ColorAttribute ATTR_INACTIVE_TEXT_COLOR{315};
inline constexpr ColorAttribute ATTR_HOVER_TEXT_COLOR{316};
inline constexpr ColorAttribute ATTR_HOVER_FOCUS_TEXT_COLOR{317};
inline constexpr PerState<ColorAttribute> kTextColorAttributes{ATTR_TEXT_COLOR, ATTR_FOCUS_TEXT_COLOR,
                                                               ATTR_INACTIVE_TEXT_COLOR, ATTR_HOVER_TEXT_COLOR,
                                                               ATTR_HOVER_FOCUS_TEXT_COLOR};

// Every item: background and box.
inline constexpr ColorAttribute ATTR_BACKGROUND_COLOR{306};
inline constexpr ColorAttribute ATTR_FOCUS_BACKGROUND_COLOR{336};
inline constexpr ColorAttribute ATTR_INACTIVE_BACKGROUND_COLOR{339};
inline constexpr ColorAttribute ATTR_HOVER_BACKGROUND_COLOR{337};
inline constexpr ColorAttribute ATTR_HOVER_FOCUS_BACKGROUND_COLOR{338};
inline constexpr PerState<ColorAttribute> kBackgroundColorAttributes{
    ATTR_BACKGROUND_COLOR, ATTR_FOCUS_BACKGROUND_COLOR, ATTR_INACTIVE_BACKGROUND_COLOR, ATTR_HOVER_BACKGROUND_COLOR,
    ATTR_HOVER_FOCUS_BACKGROUND_COLOR};

inline constexpr FlagAttribute ATTR_BOX_FILL{393};
inline constexpr FlagAttribute ATTR_BOX_BORDER{394};
inline constexpr FlagAttribute ATTR_BOX_GLOW{395};
inline constexpr ColorAttribute ATTR_BOX_BORDER_COLOR{1000};
inline constexpr ColorAttribute ATTR_FOCUS_BOX_BORDER_COLOR{1001};
inline constexpr ColorAttribute ATTR_INACTIVE_BOX_BORDER_COLOR{1002};
inline constexpr ColorAttribute ATTR_HOVER_BOX_BORDER_COLOR{1003};
inline constexpr ColorAttribute ATTR_HOVER_FOCUS_BOX_BORDER_COLOR{1004};
inline constexpr PerState<ColorAttribute> kBoxBorderColorAttributes{
    ATTR_BOX_BORDER_COLOR, ATTR_FOCUS_BOX_BORDER_COLOR, ATTR_INACTIVE_BOX_BORDER_COLOR, ATTR_HOVER_BOX_BORDER_COLOR,
    ATTR_HOVER_FOCUS_BOX_BORDER_COLOR};

inline constexpr ColorAttribute ATTR_BOX_FILL_COLOR{1005};
inline constexpr ColorAttribute ATTR_FOCUS_BOX_FILL_COLOR{1006};
inline constexpr ColorAttribute ATTR_INACTIVE_BOX_FILL_COLOR{1007};
inline constexpr ColorAttribute ATTR_HOVER_BOX_FILL_COLOR{1008};
inline constexpr ColorAttribute ATTR_HOVER_FOCUS_BOX_FILL_COLOR{1009};
inline constexpr PerState<ColorAttribute> kBoxFillColorAttributes{
    ATTR_BOX_FILL_COLOR, ATTR_FOCUS_BOX_FILL_COLOR, ATTR_INACTIVE_BOX_FILL_COLOR, ATTR_HOVER_BOX_FILL_COLOR,
    ATTR_HOVER_FOCUS_BOX_FILL_COLOR};

// Every item: pictures.
inline constexpr GuidAttribute ATTR_IMAGE_FILE{313};
inline constexpr GuidAttribute ATTR_IMAGE_PACKAGE{367};
inline constexpr ImageIdAttribute ATTR_IMAGE_ID{372};
inline constexpr GuidAttribute ATTR_FOCUS_IMAGE_FILE{324};
inline constexpr GuidAttribute ATTR_FOCUS_IMAGE_PACKAGE{368};
inline constexpr ImageIdAttribute ATTR_FOCUS_IMAGE_ID{373};
inline constexpr GuidAttribute ATTR_HOVER_IMAGE_FILE{326};
inline constexpr GuidAttribute ATTR_HOVER_IMAGE_PACKAGE{370};
inline constexpr ImageIdAttribute ATTR_HOVER_IMAGE_ID{375};
inline constexpr GuidAttribute ATTR_HOVER_FOCUS_IMAGE_FILE{327};
inline constexpr GuidAttribute ATTR_HOVER_FOCUS_IMAGE_PACKAGE{371};
inline constexpr ImageIdAttribute ATTR_HOVER_FOCUS_IMAGE_ID{376};
inline constexpr PerState<ImageAttributes> kImageAttributes{
    {ATTR_IMAGE_FILE, ATTR_IMAGE_PACKAGE, ATTR_IMAGE_ID},
    {ATTR_FOCUS_IMAGE_FILE, ATTR_FOCUS_IMAGE_PACKAGE, ATTR_FOCUS_IMAGE_ID},
    {},
    {ATTR_HOVER_IMAGE_FILE, ATTR_HOVER_IMAGE_PACKAGE, ATTR_HOVER_IMAGE_ID},
    {ATTR_HOVER_FOCUS_IMAGE_FILE, ATTR_HOVER_FOCUS_IMAGE_PACKAGE, ATTR_HOVER_FOCUS_IMAGE_ID},
};

inline constexpr GuidAttribute ATTR_ICON_PACKAGE{377};
inline constexpr ImageIdAttribute ATTR_ICON_ID{382};
inline constexpr GuidAttribute ATTR_FOCUS_ICON_PACKAGE{378};
inline constexpr ImageIdAttribute ATTR_FOCUS_ICON_ID{383};
inline constexpr GuidAttribute ATTR_INACTIVE_ICON_PACKAGE{381};
inline constexpr ImageIdAttribute ATTR_INACTIVE_ICON_ID{386};
inline constexpr GuidAttribute ATTR_HOVER_ICON_PACKAGE{379};
inline constexpr ImageIdAttribute ATTR_HOVER_ICON_ID{384};
inline constexpr GuidAttribute ATTR_HOVER_FOCUS_ICON_PACKAGE{380};
inline constexpr ImageIdAttribute ATTR_HOVER_FOCUS_ICON_ID{385};
inline constexpr PerState<ImageAttributes> kIconAttributes{
    {{}, ATTR_ICON_PACKAGE, ATTR_ICON_ID},
    {{}, ATTR_FOCUS_ICON_PACKAGE, ATTR_FOCUS_ICON_ID},
    {{}, ATTR_INACTIVE_ICON_PACKAGE, ATTR_INACTIVE_ICON_ID},
    {{}, ATTR_HOVER_ICON_PACKAGE, ATTR_HOVER_ICON_ID},
    {{}, ATTR_HOVER_FOCUS_ICON_PACKAGE, ATTR_HOVER_FOCUS_ICON_ID},
};

// Containers. They scale the layout values themselves.
inline constexpr Attribute<INT32> ATTR_ORIENTATION{340};
inline constexpr PixelAttribute ATTR_EXTENT_EXTRA{341};
inline constexpr PixelAttribute ATTR_LAYOUT_VALUE_1{342};  // start x
inline constexpr PixelAttribute ATTR_LAYOUT_VALUE_2{343};  // start y
inline constexpr PixelAttribute ATTR_LAYOUT_VALUE_3{344};  // column spacing
inline constexpr PixelAttribute ATTR_LAYOUT_VALUE_4{345};  // row spacing
inline constexpr PixelAttribute ATTR_LAYOUT_VALUE_5{346};  // a list's start offset
inline constexpr PixelAttribute ATTR_LAYOUT_VALUE_6{347};  // a list's spacing
inline constexpr ChoiceAttribute ATTR_FOCUS_WRAP_MODE{353};
inline constexpr Attribute<UINT8> ATTR_PAGE_TIMER_PERIOD{354};  // ticks
inline constexpr FlagAttribute ATTR_ACTIVATE_ON_FOCUS_MOVE{388};
inline constexpr FlagAttribute ATTR_NO_FOCUS_WRAP{400};
inline constexpr FlagAttribute ATTR_CLIP_CHILDREN{405};
inline constexpr Attribute<UINT32> ATTR_ROW_LAYOUT_MODE{407};

// Labels, buttons and fields.
inline constexpr ChoiceAttribute ATTR_TEXT_VERTICAL_ALIGN{328};  // 0 top, 1 centre, 2 bottom
inline constexpr PixelAttribute ATTR_TEXT_X{333, Scaled::ByX};
inline constexpr PixelAttribute ATTR_TEXT_RIGHT_INSET{334, Scaled::ByX};
inline constexpr FlagAttribute ATTR_VALUE_AUTO_SIZE{349};
inline constexpr PixelAttribute ATTR_ICON_SIZE{350, Scaled::ByX};
inline constexpr PixelAttribute ATTR_BUTTON_WIDTH{351, Scaled::ByX};
inline constexpr ChoiceAttribute ATTR_ICON_PLACEMENT{352};  // 0 none, 1 left of the caption, 2 right of it
inline constexpr FlagAttribute ATTR_EDIT_COMMIT_ON_CHANGE{355};
inline constexpr FlagAttribute ATTR_ACTIVATE_ON_FOCUS{392};
inline constexpr ColorAttribute ATTR_TEXT_BACKGROUND{396};
inline constexpr ColorAttribute ATTR_FOCUS_TEXT_BACKGROUND{397};
inline constexpr FlagAttribute ATTR_ALWAYS_REPORT_CLICK{399};
inline constexpr FlagAttribute ATTR_REPORT_HOVER{401};
inline constexpr PixelAttribute ATTR_MIN_HEIGHT{402, Scaled::ByX};
inline constexpr PixelAttribute ATTR_CAPTION_X{403, Scaled::ByX};
inline constexpr PixelAttribute ATTR_CAPTION_Y{404, Scaled::ByX};
inline constexpr FlagAttribute ATTR_TEXT_AUTO_HEIGHT{406};
inline constexpr PixelAttribute ATTR_VALUE_BUTTON_HEIGHT{512, Scaled::ByY};
inline constexpr PixelAttribute ATTR_VALUE_BUTTON_WIDTH{513, Scaled::ByX};
inline constexpr ImageIdAttribute ATTR_TRAILING_ICON{604};
inline constexpr ImageIdAttribute ATTR_TRAILING_ICON_HOVER{605};

// Drop-down lists.
inline constexpr FlagAttribute ATTR_LIST_AUTO_SIZE{390};
inline constexpr FlagAttribute ATTR_OPEN_UPWARD{391};
inline constexpr FlagAttribute ATTR_CANCEL_ON_PRESS{408};
inline constexpr FlagAttribute ATTR_LIST_LEAVES_AT_ENDS{410};  // Up on the first row and Down on the last go on
inline constexpr ColorAttribute ATTR_LIST_TEXT_COLOR{1010};
inline constexpr ColorAttribute ATTR_LIST_FOCUS_TEXT_COLOR{1012};
inline constexpr ColorAttribute ATTR_LIST_HOVER_TEXT_COLOR{1014};
inline constexpr PerState<ColorAttribute> kListTextColorAttributes{
    ATTR_LIST_TEXT_COLOR, ATTR_LIST_FOCUS_TEXT_COLOR, {}, ATTR_LIST_HOVER_TEXT_COLOR, {}};

inline constexpr ColorAttribute ATTR_LIST_BACKGROUND_COLOR{1011};
inline constexpr ColorAttribute ATTR_LIST_FOCUS_BACKGROUND_COLOR{1013};
inline constexpr ColorAttribute ATTR_LIST_HOVER_BACKGROUND_COLOR{1015};
inline constexpr PerState<ColorAttribute> kListBackgroundColorAttributes{
    ATTR_LIST_BACKGROUND_COLOR, ATTR_LIST_FOCUS_BACKGROUND_COLOR, {}, ATTR_LIST_HOVER_BACKGROUND_COLOR, {}};

inline constexpr ColorAttribute ATTR_OPTION_TEXT_COLOR{1016};
inline constexpr ColorAttribute ATTR_OPTION_FOCUS_TEXT_COLOR{1018};
inline constexpr ColorAttribute ATTR_OPTION_HOVER_TEXT_COLOR{1020};
inline constexpr ColorAttribute ATTR_OPTION_HOVER_FOCUS_TEXT_COLOR{1022};
inline constexpr PerState<ColorAttribute> kOptionTextColorAttributes{ATTR_OPTION_TEXT_COLOR,
                                                                     ATTR_OPTION_FOCUS_TEXT_COLOR,
                                                                     {},
                                                                     ATTR_OPTION_HOVER_TEXT_COLOR,
                                                                     ATTR_OPTION_HOVER_FOCUS_TEXT_COLOR};

inline constexpr ColorAttribute ATTR_OPTION_BACKGROUND_COLOR{1017};
inline constexpr ColorAttribute ATTR_OPTION_FOCUS_BACKGROUND_COLOR{1019};
inline constexpr ColorAttribute ATTR_OPTION_HOVER_BACKGROUND_COLOR{1021};
inline constexpr ColorAttribute ATTR_OPTION_HOVER_FOCUS_BACKGROUND_COLOR{1023};
inline constexpr PerState<ColorAttribute> kOptionBackgroundColorAttributes{ATTR_OPTION_BACKGROUND_COLOR,
                                                                           ATTR_OPTION_FOCUS_BACKGROUND_COLOR,
                                                                           {},
                                                                           ATTR_OPTION_HOVER_BACKGROUND_COLOR,
                                                                           ATTR_OPTION_HOVER_FOCUS_BACKGROUND_COLOR};

// Switches.
inline constexpr ChoiceAttribute ATTR_SWITCH_CAPTIONS{398};  // 0 none, 1 On and Off, else PWM and DC
inline constexpr GuidAttribute ATTR_SWITCH_ON_NORMAL_IMAGE_FILE{501};
inline constexpr GuidAttribute ATTR_SWITCH_ON_NORMAL_IMAGE_PACKAGE{539};
inline constexpr ImageIdAttribute ATTR_SWITCH_ON_NORMAL_IMAGE_ID{549};
inline constexpr GuidAttribute ATTR_SWITCH_ON_FOCUS_IMAGE_FILE{507};
inline constexpr GuidAttribute ATTR_SWITCH_ON_FOCUS_IMAGE_PACKAGE{547};
inline constexpr ImageIdAttribute ATTR_SWITCH_ON_FOCUS_IMAGE_ID{557};
inline constexpr GuidAttribute ATTR_SWITCH_ON_INACTIVE_IMAGE_FILE{503};
inline constexpr GuidAttribute ATTR_SWITCH_ON_INACTIVE_IMAGE_PACKAGE{541};
inline constexpr ImageIdAttribute ATTR_SWITCH_ON_INACTIVE_IMAGE_ID{551};
inline constexpr GuidAttribute ATTR_SWITCH_ON_HOVER_IMAGE_FILE{505};
inline constexpr GuidAttribute ATTR_SWITCH_ON_HOVER_IMAGE_PACKAGE{543};
inline constexpr ImageIdAttribute ATTR_SWITCH_ON_HOVER_IMAGE_ID{555};
inline constexpr GuidAttribute ATTR_SWITCH_ON_HOVER_FOCUS_IMAGE_FILE{509};
inline constexpr GuidAttribute ATTR_SWITCH_ON_HOVER_FOCUS_IMAGE_PACKAGE{545};
inline constexpr ImageIdAttribute ATTR_SWITCH_ON_HOVER_FOCUS_IMAGE_ID{553};
inline constexpr PerState<ImageAttributes> kSwitchOnImageAttributes{
    {ATTR_SWITCH_ON_NORMAL_IMAGE_FILE, ATTR_SWITCH_ON_NORMAL_IMAGE_PACKAGE, ATTR_SWITCH_ON_NORMAL_IMAGE_ID},
    {ATTR_SWITCH_ON_FOCUS_IMAGE_FILE, ATTR_SWITCH_ON_FOCUS_IMAGE_PACKAGE, ATTR_SWITCH_ON_FOCUS_IMAGE_ID},
    {ATTR_SWITCH_ON_INACTIVE_IMAGE_FILE, ATTR_SWITCH_ON_INACTIVE_IMAGE_PACKAGE, ATTR_SWITCH_ON_INACTIVE_IMAGE_ID},
    {ATTR_SWITCH_ON_HOVER_IMAGE_FILE, ATTR_SWITCH_ON_HOVER_IMAGE_PACKAGE, ATTR_SWITCH_ON_HOVER_IMAGE_ID},
    {ATTR_SWITCH_ON_HOVER_FOCUS_IMAGE_FILE, ATTR_SWITCH_ON_HOVER_FOCUS_IMAGE_PACKAGE,
     ATTR_SWITCH_ON_HOVER_FOCUS_IMAGE_ID},
};

inline constexpr GuidAttribute ATTR_SWITCH_OFF_NORMAL_IMAGE_FILE{502};
inline constexpr GuidAttribute ATTR_SWITCH_OFF_NORMAL_IMAGE_PACKAGE{540};
inline constexpr ImageIdAttribute ATTR_SWITCH_OFF_NORMAL_IMAGE_ID{550};
inline constexpr GuidAttribute ATTR_SWITCH_OFF_FOCUS_IMAGE_FILE{508};
inline constexpr GuidAttribute ATTR_SWITCH_OFF_FOCUS_IMAGE_PACKAGE{548};
inline constexpr ImageIdAttribute ATTR_SWITCH_OFF_FOCUS_IMAGE_ID{558};
inline constexpr GuidAttribute ATTR_SWITCH_OFF_INACTIVE_IMAGE_FILE{504};
inline constexpr GuidAttribute ATTR_SWITCH_OFF_INACTIVE_IMAGE_PACKAGE{542};
inline constexpr ImageIdAttribute ATTR_SWITCH_OFF_INACTIVE_IMAGE_ID{552};
inline constexpr GuidAttribute ATTR_SWITCH_OFF_HOVER_IMAGE_FILE{506};
inline constexpr GuidAttribute ATTR_SWITCH_OFF_HOVER_IMAGE_PACKAGE{544};
inline constexpr ImageIdAttribute ATTR_SWITCH_OFF_HOVER_IMAGE_ID{556};
inline constexpr GuidAttribute ATTR_SWITCH_OFF_HOVER_FOCUS_IMAGE_FILE{510};
inline constexpr GuidAttribute ATTR_SWITCH_OFF_HOVER_FOCUS_IMAGE_PACKAGE{546};
inline constexpr ImageIdAttribute ATTR_SWITCH_OFF_HOVER_FOCUS_IMAGE_ID{554};
inline constexpr PerState<ImageAttributes> kSwitchOffImageAttributes{
    {ATTR_SWITCH_OFF_NORMAL_IMAGE_FILE, ATTR_SWITCH_OFF_NORMAL_IMAGE_PACKAGE, ATTR_SWITCH_OFF_NORMAL_IMAGE_ID},
    {ATTR_SWITCH_OFF_FOCUS_IMAGE_FILE, ATTR_SWITCH_OFF_FOCUS_IMAGE_PACKAGE, ATTR_SWITCH_OFF_FOCUS_IMAGE_ID},
    {ATTR_SWITCH_OFF_INACTIVE_IMAGE_FILE, ATTR_SWITCH_OFF_INACTIVE_IMAGE_PACKAGE, ATTR_SWITCH_OFF_INACTIVE_IMAGE_ID},
    {ATTR_SWITCH_OFF_HOVER_IMAGE_FILE, ATTR_SWITCH_OFF_HOVER_IMAGE_PACKAGE, ATTR_SWITCH_OFF_HOVER_IMAGE_ID},
    {ATTR_SWITCH_OFF_HOVER_FOCUS_IMAGE_FILE, ATTR_SWITCH_OFF_HOVER_FOCUS_IMAGE_PACKAGE,
     ATTR_SWITCH_OFF_HOVER_FOCUS_IMAGE_ID},
};

// Scales.
inline constexpr Attribute<UINT32> ATTR_SCALE_MINIMUM{517};  // degrees
inline constexpr Attribute<UINT32> ATTR_SCALE_MAXIMUM{518};
inline constexpr GuidAttribute ATTR_SCALE_BACKGROUND_IMAGE_FILE{514};
inline constexpr GuidAttribute ATTR_SCALE_BACKGROUND_IMAGE_PACKAGE{559};
inline constexpr ImageIdAttribute ATTR_SCALE_BACKGROUND_IMAGE_ID{562};
inline constexpr ImageAttributes kScaleBackgroundImageAttributes{
    ATTR_SCALE_BACKGROUND_IMAGE_FILE, ATTR_SCALE_BACKGROUND_IMAGE_PACKAGE, ATTR_SCALE_BACKGROUND_IMAGE_ID};

inline constexpr GuidAttribute ATTR_SCALE_OVERLAY1_IMAGE_FILE{515};
inline constexpr GuidAttribute ATTR_SCALE_OVERLAY1_IMAGE_PACKAGE{560};
inline constexpr ImageIdAttribute ATTR_SCALE_OVERLAY1_IMAGE_ID{563};
inline constexpr ImageAttributes kScaleOverlay1ImageAttributes{
    ATTR_SCALE_OVERLAY1_IMAGE_FILE, ATTR_SCALE_OVERLAY1_IMAGE_PACKAGE, ATTR_SCALE_OVERLAY1_IMAGE_ID};

inline constexpr GuidAttribute ATTR_SCALE_OVERLAY2_IMAGE_FILE{516};
inline constexpr GuidAttribute ATTR_SCALE_OVERLAY2_IMAGE_PACKAGE{561};
inline constexpr ImageIdAttribute ATTR_SCALE_OVERLAY2_IMAGE_ID{564};
inline constexpr ImageAttributes kScaleOverlay2ImageAttributes{
    ATTR_SCALE_OVERLAY2_IMAGE_FILE, ATTR_SCALE_OVERLAY2_IMAGE_PACKAGE, ATTR_SCALE_OVERLAY2_IMAGE_ID};

// Date and time pickers.
inline constexpr PixelAttribute ATTR_PICKER_COLUMN_WIDTH{527, Scaled::ByX};
inline constexpr PixelAttribute ATTR_PICKER_COLUMN_HEIGHT{528, Scaled::ByY};
inline constexpr GuidAttribute ATTR_PICKER_UP_IMAGE_FILE{519};
inline constexpr GuidAttribute ATTR_PICKER_UP_IMAGE_PACKAGE{565};
inline constexpr ImageIdAttribute ATTR_PICKER_UP_IMAGE_ID{582};
inline constexpr GuidAttribute ATTR_PICKER_UP_FOCUS_IMAGE_FILE{522};
inline constexpr GuidAttribute ATTR_PICKER_UP_FOCUS_IMAGE_PACKAGE{568};
inline constexpr ImageIdAttribute ATTR_PICKER_UP_FOCUS_IMAGE_ID{585};
inline constexpr GuidAttribute ATTR_PICKER_UP_HOVER_IMAGE_FILE{521};
inline constexpr GuidAttribute ATTR_PICKER_UP_HOVER_IMAGE_PACKAGE{567};
inline constexpr ImageIdAttribute ATTR_PICKER_UP_HOVER_IMAGE_ID{584};
inline constexpr PerState<ImageAttributes> kPickerUpImageAttributes{
    {ATTR_PICKER_UP_IMAGE_FILE, ATTR_PICKER_UP_IMAGE_PACKAGE, ATTR_PICKER_UP_IMAGE_ID},
    {ATTR_PICKER_UP_FOCUS_IMAGE_FILE, ATTR_PICKER_UP_FOCUS_IMAGE_PACKAGE, ATTR_PICKER_UP_FOCUS_IMAGE_ID},
    {},
    {ATTR_PICKER_UP_HOVER_IMAGE_FILE, ATTR_PICKER_UP_HOVER_IMAGE_PACKAGE, ATTR_PICKER_UP_HOVER_IMAGE_ID},
};

inline constexpr GuidAttribute ATTR_PICKER_DOWN_IMAGE_FILE{523};
inline constexpr GuidAttribute ATTR_PICKER_DOWN_IMAGE_PACKAGE{569};
inline constexpr ImageIdAttribute ATTR_PICKER_DOWN_IMAGE_ID{586};
inline constexpr GuidAttribute ATTR_PICKER_DOWN_FOCUS_IMAGE_FILE{526};
inline constexpr GuidAttribute ATTR_PICKER_DOWN_FOCUS_IMAGE_PACKAGE{573};
inline constexpr ImageIdAttribute ATTR_PICKER_DOWN_FOCUS_IMAGE_ID{589};
inline constexpr GuidAttribute ATTR_PICKER_DOWN_HOVER_IMAGE_FILE{525};
inline constexpr GuidAttribute ATTR_PICKER_DOWN_HOVER_IMAGE_PACKAGE{571};
inline constexpr ImageIdAttribute ATTR_PICKER_DOWN_HOVER_IMAGE_ID{588};
inline constexpr PerState<ImageAttributes> kPickerDownImageAttributes{
    {ATTR_PICKER_DOWN_IMAGE_FILE, ATTR_PICKER_DOWN_IMAGE_PACKAGE, ATTR_PICKER_DOWN_IMAGE_ID},
    {ATTR_PICKER_DOWN_FOCUS_IMAGE_FILE, ATTR_PICKER_DOWN_FOCUS_IMAGE_PACKAGE, ATTR_PICKER_DOWN_FOCUS_IMAGE_ID},
    {},
    {ATTR_PICKER_DOWN_HOVER_IMAGE_FILE, ATTR_PICKER_DOWN_HOVER_IMAGE_PACKAGE, ATTR_PICKER_DOWN_HOVER_IMAGE_ID},
};

inline constexpr GuidAttribute ATTR_PICKER_SET_IMAGE_FILE{529};
inline constexpr GuidAttribute ATTR_PICKER_SET_IMAGE_PACKAGE{574};
inline constexpr ImageIdAttribute ATTR_PICKER_SET_IMAGE_ID{590};
inline constexpr GuidAttribute ATTR_PICKER_SET_FOCUS_IMAGE_FILE{532};
inline constexpr GuidAttribute ATTR_PICKER_SET_FOCUS_IMAGE_PACKAGE{577};
inline constexpr ImageIdAttribute ATTR_PICKER_SET_FOCUS_IMAGE_ID{593};
inline constexpr GuidAttribute ATTR_PICKER_SET_HOVER_IMAGE_FILE{531};
inline constexpr GuidAttribute ATTR_PICKER_SET_HOVER_IMAGE_PACKAGE{576};
inline constexpr ImageIdAttribute ATTR_PICKER_SET_HOVER_IMAGE_ID{592};
inline constexpr PerState<ImageAttributes> kPickerSetImageAttributes{
    {ATTR_PICKER_SET_IMAGE_FILE, ATTR_PICKER_SET_IMAGE_PACKAGE, ATTR_PICKER_SET_IMAGE_ID},
    {ATTR_PICKER_SET_FOCUS_IMAGE_FILE, ATTR_PICKER_SET_FOCUS_IMAGE_PACKAGE, ATTR_PICKER_SET_FOCUS_IMAGE_ID},
    {},
    {ATTR_PICKER_SET_HOVER_IMAGE_FILE, ATTR_PICKER_SET_HOVER_IMAGE_PACKAGE, ATTR_PICKER_SET_HOVER_IMAGE_ID},
};

inline constexpr GuidAttribute ATTR_PICKER_CANCEL_IMAGE_FILE{533};
inline constexpr GuidAttribute ATTR_PICKER_CANCEL_IMAGE_PACKAGE{578};
inline constexpr ImageIdAttribute ATTR_PICKER_CANCEL_IMAGE_ID{594};
inline constexpr GuidAttribute ATTR_PICKER_CANCEL_FOCUS_IMAGE_FILE{536};
inline constexpr GuidAttribute ATTR_PICKER_CANCEL_FOCUS_IMAGE_PACKAGE{581};
inline constexpr ImageIdAttribute ATTR_PICKER_CANCEL_FOCUS_IMAGE_ID{597};
inline constexpr GuidAttribute ATTR_PICKER_CANCEL_HOVER_IMAGE_FILE{535};
inline constexpr GuidAttribute ATTR_PICKER_CANCEL_HOVER_IMAGE_PACKAGE{580};
inline constexpr ImageIdAttribute ATTR_PICKER_CANCEL_HOVER_IMAGE_ID{596};
inline constexpr PerState<ImageAttributes> kPickerCancelImageAttributes{
    {ATTR_PICKER_CANCEL_IMAGE_FILE, ATTR_PICKER_CANCEL_IMAGE_PACKAGE, ATTR_PICKER_CANCEL_IMAGE_ID},
    {ATTR_PICKER_CANCEL_FOCUS_IMAGE_FILE, ATTR_PICKER_CANCEL_FOCUS_IMAGE_PACKAGE, ATTR_PICKER_CANCEL_FOCUS_IMAGE_ID},
    {},
    {ATTR_PICKER_CANCEL_HOVER_IMAGE_FILE, ATTR_PICKER_CANCEL_HOVER_IMAGE_PACKAGE, ATTR_PICKER_CANCEL_HOVER_IMAGE_ID},
};

// Tree nodes.
inline constexpr FlagAttribute ATTR_TREE_EXPANDABLE{348};
inline constexpr ImageIdAttribute ATTR_TREE_EXPANDED_ICON{599};
inline constexpr ImageIdAttribute ATTR_TREE_COLLAPSED_ICON{600};
inline constexpr ImageIdAttribute ATTR_TREE_SPARE_ICON{601};
inline constexpr ImageIdAttribute ATTR_TREE_MARKER_ICON{602};
inline constexpr ImageIdAttribute ATTR_TREE_MARKER_ALT_ICON{603};

// Curve graphs and charts. They copy the records.
inline constexpr Attribute<const FAN_CURVE_PRESETS*> ATTR_CURVE_PRESETS{361};
inline constexpr Attribute<const CURVE_SOURCE*> ATTR_CURVE_SOURCE{387};
inline constexpr ColorAttribute ATTR_CURVE_LINE_COLOR{389};
inline constexpr PixelAttribute ATTR_CHART_EXTENT_X{362, Scaled::ByX};
inline constexpr PixelAttribute ATTR_CHART_EXTENT_Y{363, Scaled::ByX};
inline constexpr PixelAttribute ATTR_PLOT_ORIGIN_X{364, Scaled::ByX};
inline constexpr PixelAttribute ATTR_PLOT_ORIGIN_Y{365, Scaled::ByY};
