/*
 * Fills the BPP writer's scheme record from the scheme file named in the settings. A TSchemeRead
 * is opened on the record and that path, and when it reports reused() the function returns with
 * the fields left as they are. Otherwise the reader fills the common part, then each BPP field by
 * its key, and read.done() is called only after the last field is set. Every field but the
 * description flag and the three correction texts goes through template_value.
 */
#include "cnc/formats/bpp_scheme.h"

#include "cnc/config/config.h"

// The one record the BPP writer reads; LoadBppScheme overwrites its fields in place, so anything
// reading it sees the last completed load.
TExportBppScheme bpp_scheme_record;

void LoadBppScheme(TExportBppScheme& scheme) {
    TSchemeRead read(&scheme, GetConfig()->get_file_bpp_scheme());
    // On this path done() is never called and no field is touched.
    if (read.reused()) return;
    const TSchemeReader file = read.open();
    file.read_common(scheme);
    scheme.esHeadTYPE = file.template_value("HeadTYPE");
    scheme.esHeadVER = file.template_value("HeadVER");
    // The flag is read with true as its fallback.
    scheme.ecDesvription_on = file.flag("desvription_on", true);
    scheme.esvarLPX = file.template_value("varLPX");
    scheme.esvarLPY = file.template_value("varLPY");
    scheme.esvarLPZ = file.template_value("varLPZ");
    scheme.esvarORLST = file.template_value("varORLST");
    scheme.esvarSIMMETRY = file.template_value("varSIMMETRY");
    scheme.esvarTLCHK = file.template_value("varTLCHK");
    scheme.esvarTOOLING = file.template_value("varTOOLING");
    scheme.esvarCUSTSTR = file.template_value("varCUSTSTR");
    scheme.esvarFCN = file.template_value("varFCN");
    scheme.esvarXCUT = file.template_value("varXCUT");
    scheme.esvarYCUT = file.template_value("varYCUT");
    scheme.esvarJIGTH = file.template_value("varJIGTH");
    scheme.esvarCKOP = file.template_value("varCKOP");
    scheme.esvarUNIQUE = file.template_value("varUNIQUE");
    scheme.esvarMATERIAL = file.template_value("varMATERIAL");
    scheme.esvarPUTLST = file.template_value("varPUTLST");
    scheme.esvarOPPWKRS = file.template_value("varOPPWKRS");
    scheme.esvarUNICLAMP = file.template_value("varUNICLAMP");
    scheme.esvarCHKCOLL = file.template_value("varCHKCOLL");
    scheme.esvarWTPIANI = file.template_value("varWTPIANI");
    scheme.esvarCOLLTOOL = file.template_value("varCOLLTOOL");
    scheme.esvarCALCEDTH = file.template_value("varCALCEDTH");
    scheme.esvarENABLELABEL = file.template_value("varENABLELABEL");
    scheme.esvarLOCKWASTE = file.template_value("varLOCKWASTE");
    scheme.esvarLOADEDGEOPT = file.template_value("varLOADEDGEOPT");
    scheme.esvarITLTYPE = file.template_value("varITLTYPE");
    scheme.esvarRUNPAV = file.template_value("varRUNPAV");
    scheme.esvarFLIPEND = file.template_value("varFLIPEND");
    scheme.esvarENABLEMACHLINKS = file.template_value("varENABLEMACHLINKS");
    scheme.esvarENABLEPURSUITS = file.template_value("varENABLEPURSUITS");
    scheme.esvarENABLEFASTVERTBORINGS = file.template_value("varENABLEFASTVERTBORINGS");
    scheme.esvarFASTVERTBORINGSVALUE = file.template_value("varFASTVERTBORINGSVALUE");
    scheme.esDrillBG = file.template_value("DrillBG");
    scheme.esDrillBH = file.template_value("DrillBH");
    scheme.esDrillBV = file.template_value("DrillBV");
    // The three correction texts are plain values, not templates, and fall back to "0" (centre),
    // "2" (left) and "1" (right).
    scheme.esCRC_center = file.value("CRC_center", "0");
    scheme.esCRC_left = file.value("CRC_left", "2");
    scheme.esCRC_right = file.value("CRC_right", "1");
    scheme.esSawX = file.template_value("SawX");
    scheme.esSawY = file.template_value("SawY");
    scheme.esSawG = file.template_value("SawG");
    scheme.esROUT = file.template_value("ROUT");
    scheme.esSTART_POINT = file.template_value("START_POINT");
    scheme.esLINE_EP = file.template_value("LINE_EP");
    scheme.esARC_EPCE = file.template_value("ARC_EPCE");
    scheme.esENDPATH = file.template_value("ENDPATH");
    // Called last, after every field has been assigned.
    read.done();
}
