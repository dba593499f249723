/*
 * Switches the module's number format to "." and no thousands separator while the object lives:
 * the constructor saves the old separators and the destructor puts them back.
 */
#include "cnc/formats/machine_text_writer.h"

#include "platform/runtime/format_settings.h"

CMachineTextWriter::CMachineTextWriter() {
    rt::FormatSettings& format = rt::current_format_settings();
    fDecimalSeparator = format.decimal_separator;
    fThousandSeparator = format.thousand_separator;
    format.decimal_separator = ".";
    format.thousand_separator.clear();
}

CMachineTextWriter::~CMachineTextWriter() {
    rt::FormatSettings& format = rt::current_format_settings();
    format.thousand_separator = fThousandSeparator;
    format.decimal_separator = fDecimalSeparator;
}
