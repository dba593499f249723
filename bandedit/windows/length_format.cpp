/*
 * While no current format is set, the conversion manager's default settings are used.
 */
#include "bandedit/windows/length_format.h"

#include "base/conversion_manager.h"

ComPtr<IFormatSettings> current_length_format() {
    if (auto current = CurrentFormatSettings()) return current;
    return DefaultConversionManager()->getDefaultSettings();
}
