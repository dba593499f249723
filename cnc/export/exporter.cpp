/*
 * Default bodies for every exporter operation: each throws EAbstractError, so a format overrides
 * only what it supports, and the text variants empty the text before throwing.
 */
#include "cnc/export/exporter.h"

bool CBaseExporter::ExportToFile(const std::string&, const ComPtr<IProgramCNC>&) { throw EAbstractError(); }

bool CBaseExporter::ExportPicture(const std::string&, const ComPtr<IProgramCNC>&, TViewerFrame*) {
    throw EAbstractError();
}

bool CBaseExporter::ExportToText(const ComPtr<IProgramCNC>&, std::string& text) {
    text.clear();
    throw EAbstractError();
}

bool CBaseExporter::ExportReverseToFile(const std::string&, const ComPtr<IProgramCNC>&) { throw EAbstractError(); }

bool CBaseExporter::ExportReverseToText(const ComPtr<IProgramCNC>&, std::string& text) {
    text.clear();
    throw EAbstractError();
}

bool CBaseExporter::get_interface(const GUID& iid, void** obj) {
    // Answers IExporter queries itself and passes any other interface id on to the base object.
    return answer<IExporter>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}
