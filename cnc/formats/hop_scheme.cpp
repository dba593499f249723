/*
 * Defines the process-wide HOP scheme record and fills it from the scheme file named by the
 * settings. LoadHopScheme reads each template by its key into the matching field, after the fields
 * shared by all schemes.
 */
#include "cnc/formats/hop_scheme.h"

#include "cnc/config/config.h"

TExportHopScheme hop_scheme_record;

void LoadHopScheme(TExportHopScheme& scheme) {
    // TSchemeRead is given the record and the file name; when reused() is true the function
    // returns at once without touching the record.
    TSchemeRead read(&scheme, GetConfig()->get_file_hop_scheme());
    if (read.reused()) return;
    const TSchemeReader file = read.open();
    // read_common fills the fields the schemes share before the HOP templates are read by key.
    file.read_common(scheme);
    scheme.esHeadMAKROTYP = file.template_value("HeadMAKROTYP");
    scheme.esHeadINSTVERSION = file.template_value("HeadINSTVERSION");
    scheme.esHeadEXEVERSION = file.template_value("HeadEXEVERSION");
    scheme.esHeadBILD = file.template_value("HeadBILD");
    scheme.esHeadINFO = file.template_value("HeadINFO");
    scheme.esHeadWZGV = file.template_value("HeadWZGV");
    scheme.esHeadWZGVCONFIG = file.template_value("HeadWZGVCONFIG");
    scheme.esHeadMASCHINE = file.template_value("HeadMASCHINE");
    scheme.esHeadNCNAME = file.template_value("HeadNCNAME");
    scheme.esHeadKOMMENTAR = file.template_value("HeadKOMMENTAR");
    scheme.esHeadDX = file.template_value("HeadDX");
    scheme.esHeadDY = file.template_value("HeadDY");
    scheme.esHeadDZ = file.template_value("HeadDZ");
    scheme.esHeadDIALOGDLL = file.template_value("HeadDIALOGDLL");
    scheme.esHeadDIALOGPROC = file.template_value("HeadDIALOGPROC");
    scheme.esHeadDIALOGKIND = file.template_value("HeadDIALOGKIND");
    scheme.esHeadAUTOSCRIPTSTART = file.template_value("HeadAUTOSCRIPTSTART");
    scheme.esHeadBUTTONBILD = file.template_value("HeadBUTTONBILD");
    scheme.esHeadDIMENSION_UNIT = file.template_value("HeadDIMENSION_UNIT");
    scheme.esVarsDX = file.template_value("VarsDX");
    scheme.esVarsDY = file.template_value("VarsDY");
    scheme.esVarsDZ = file.template_value("VarsDZ");
    // Keys are looked up exactly as spelled here; the two START keys begin in lower case, unlike
    // the others.
    scheme.esStartFINISHED_PART = file.template_value("startFINISHED_PART");
    scheme.esStartCALL_HH_Park = file.template_value("startCALL_HH_Park");
    scheme.esTOOLD = file.template_value("TOOLD");
    scheme.esDrilling = file.template_value("Drilling");
    scheme.esHorD = file.template_value("HorD");
    scheme.esTOOLS = file.template_value("TOOLS");
    scheme.esSAWING_X = file.template_value("SAWING_X");
    scheme.esSAWING_Y = file.template_value("SAWING_Y");
    scheme.esSAWING_XY = file.template_value("SAWING_XY");
    scheme.esTOOLM = file.template_value("TOOLM");
    scheme.esSP = file.template_value("SP");
    scheme.esG01 = file.template_value("G01");
    scheme.esG02m = file.template_value("G02m");
    scheme.esG03m = file.template_value("G03m");
    scheme.esEP = file.template_value("EP");
    // done is reached only after every field is set; the early return above skips it.
    read.done();
}
