/*
 * Defines the one shared scheme record and fills it from the configured scheme file. The common
 * keys are read first, then each template by its key name.
 */
#include "cnc/formats/tcn_scheme.h"

#include "cnc/config/config.h"

TExportTcnScheme tcn_scheme_record;

void LoadTcnScheme(TExportTcnScheme& scheme) {
    TSchemeRead read(&scheme, GetConfig()->get_file_tcn_scheme());
    // When reused() holds, no file is opened and the record keeps its current values.
    if (read.reused()) return;
    const TSchemeReader file = read.open();
    file.read_common(scheme);
    scheme.esHead = file.template_value("Head");
    scheme.esDims = file.template_value("Dims");
    scheme.esDrill = file.template_value("Drill");
    scheme.esSawX = file.template_value("SawX");
    scheme.esSawY = file.template_value("SawY");
    scheme.esSawXY = file.template_value("SawXY");
    scheme.esMillUniSetup = file.template_value("MillUniSetup");
    scheme.esMillLinePointEnd = file.template_value("MillLinePointEnd");
    scheme.esMillArcPointEnd = file.template_value("MillArcPointEnd");
    read.done();
}
