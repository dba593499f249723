#include "cnc/plugin/windows/toolbar_bitmap_resources.h"

#include <QtGlobal>

// Registers the compiled-in toolbar_bitmaps Qt resource, so its drawings can be found by name.
void register_toolbar_bitmaps() { Q_INIT_RESOURCE(toolbar_bitmaps); }
