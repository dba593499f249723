#pragma once
// The plug-in's seven toolbar buttons: three commands (edit, export, refresh) and four show
// toggles, each showing one of the library's bitmaps.
#include <string>
#include <string_view>

#include "base/tapi/type_library.h"
#include "cnc/plugin/button_bitmaps.h"

struct TToolbarButtonRow {
    std::string_view bitmap;  // shown at creation
    std::string_view hint;
};

inline constexpr TToolbarButtonRow show_all_works_row{"Show_all_works_in_TRVK_OFF", "Show works in TARVIK ON/OFF"};
inline constexpr TToolbarButtonRow show_veneers_row{"Show_veneers_in_TRVK_OFF", "Show veneers in TARVIK ON/OFF"};
inline constexpr TToolbarButtonRow show_part_works_row{"Show_part_works_in_TRVK_OFF",
                                                       "Show part works in TARVIK ON/OFF"};
inline constexpr TToolbarButtonRow show_part_axis_row{"Show_part_axis_in_TRVK_OFF", "Show part axis in TARVIK ON/OFF"};
inline constexpr TToolbarButtonRow refresh_row{"Refresh", "Refresh selected"};
inline constexpr TToolbarButtonRow export_row{"Export_all", "Export selected"};
inline constexpr TToolbarButtonRow edit_row{"CNC_Edit", "Edit in CNC module"};

// A new button on the toolbar, stored in `button`: no caption, style 32, the handler, the row's
// bitmap loaded into `image` and shown, the row's hint. A failing host call raises.
void add_toolbar_button(IToolBar* toolbar, IOnClickEvent* handler, ComPtr<IToolBarButton>& button,
                        TButtonImage& image, const TToolbarButtonRow& row);

// Loads the bitmap into the image and hands the image to the button.
void show_button_image(IToolBarButton* button, TButtonImage& image, std::string_view bitmap);
// The ON or OFF bitmap by value.
void show_toggle_image(IToolBarButton* button, TButtonImage& image, std::string_view on, std::string_view off,
                       bool value);
