#pragma once
// The base of the machine-format text writers. While a writer object lives the module's number
// format writes "." as the decimal separator and no thousands separator: the writers are made
// at module start in registration order and released at its end in the reverse order, so the
// first one keeps the format the module started with and puts it back last.
#include <string>

#include "cnc/export/text_exporter.h"

class CMachineTextWriter : public CTextExporter {
protected:
    CMachineTextWriter();
    ~CMachineTextWriter() override;

    // The module's separators as they were when the object was made.
    std::string fDecimalSeparator;
    std::string fThousandSeparator;
};
