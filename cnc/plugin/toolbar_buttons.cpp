/*
 * Creates toolbar buttons from a row holding a bitmap name and a hint, and changes a button's
 * bitmap by loading it into the button's image and handing the image's handle to the host.
 */
#include "cnc/plugin/toolbar_buttons.h"

#include "base/tapi/host_status.h"

void add_toolbar_button(IToolBar* toolbar, IOnClickEvent* handler, ComPtr<IToolBarButton>& button,
                        TButtonImage& image, const TToolbarButtonRow& row) {
    // The caller's ComPtr receives the new button before any setter runs, so a setter that raises
    // still leaves it holding the button.
    button = ole_get(toolbar, &IToolBar::AddButton);
    ole_call(button, &IToolBarButton::SetCaption, std::string());
    ole_call(button, &IToolBarButton::SetStyleValue, 32);
    ole_call(button, &IToolBarButton::SetOnClick, handler);
    // The bitmap goes into the caller's image first, because SetBitmap takes the image's handle,
    // not the name.
    image.load(row.bitmap);
    ole_call(button, &IToolBarButton::SetBitmap, image.handle());
    ole_call(button, &IToolBarButton::SetHint, std::string(row.hint));
}

void show_button_image(IToolBarButton* button, TButtonImage& image, std::string_view bitmap) {
    image.load(bitmap);
    ole_call(button, &IToolBarButton::SetBitmap, image.handle());
}

void show_toggle_image(IToolBarButton* button, TButtonImage& image, std::string_view on, std::string_view off,
                       bool value) {
    show_button_image(button, image, value ? on : off);
}
