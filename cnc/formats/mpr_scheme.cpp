/*
 * Holds the process-wide MPR scheme record and fills it from the scheme file named in the
 * settings: the common values, four flags that default to false, every template key of the key
 * lists, and the measuring lines with their own defaults.
 */
#include "cnc/formats/mpr_scheme.h"

#include "cnc/config/config.h"

TExportMprScheme mpr_scheme_record;

void LoadMprScheme(TExportMprScheme& scheme) {
    TSchemeRead read(&scheme, GetConfig()->get_file_mpr_scheme());
    // When reused() is true the record keeps its current contents, and done() is never reached.
    if (read.reused()) return;
    const TSchemeReader file = read.open();
    file.read_common(scheme);
    scheme.esHide_Generated_in = file.flag("Hide_Generated_in", false);
    scheme.esHide_Project_name = file.flag("Hide_Project_name", false);
    scheme.esHide_Generate_time = file.flag("Hide_Generate_time", false);
    scheme.esOff_corner_base = file.flag("off_corner_base", false);
// Each key K becomes scheme.esK = file.template_value("K"), so one entry in a key list both
// declares the field and reads it.
#define MPR_READ_TEMPLATE(key) scheme.es##key = file.template_value(#key);
    MPR_HEAD_KEYS(MPR_READ_TEMPLATE)
    MPR_DRILL_KEYS(MPR_READ_TEMPLATE)
    MPR_CUT_KEYS(MPR_READ_TEMPLATE)
    MPR_MILL_KEYS(MPR_READ_TEMPLATE)
#undef MPR_READ_TEMPLATE
    // The measuring lines have defaults of their own; they end in CR LF like every template.
#define MPR_READ_MESSEN(key, default_line) scheme.es##key = file.value(#key, default_line) + "\r\n";
    MPR_MESSEN_KEYS(MPR_READ_MESSEN)
#undef MPR_READ_MESSEN
    read.done();
}
