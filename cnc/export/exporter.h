#pragma once
// One exporter per output format, found by its key, which is also the extension of every file
// it writes ("dxf", "tcn", "bmp" ...). CBaseExporter leaves every operation abstract: calling
// one that a format does not provide raises EAbstractError.
#include <string>

#include "base/interfaced_object.h"
#include "cnc/model/program_interfaces.h"
#include "platform/runtime/exception.h"

// The 3-D view whose picture the picture exporters save; it belongs to the window layer.
class TViewerFrame;

class EAbstractError : public Exception {
public:
    EAbstractError() : Exception("Abstract Error") {}
};

struct IExporter : virtual IInterface {
    static constexpr GUID iid = make_guid("{4AC210D1-25A0-47A7-AE1F-A11CCEB0CDB7}");
    using Parent = IInterface;
    // Whether the file exists afterwards.
    virtual bool ExportToFile(const std::string& file_name, const ComPtr<IProgramCNC>& program) = 0;
    virtual bool ExportPicture(const std::string& file_name, const ComPtr<IProgramCNC>& program,
                               TViewerFrame* viewer) = 0;
    // The text is emptied first, so a failed call leaves it empty.
    virtual bool ExportToText(const ComPtr<IProgramCNC>& program, std::string& text) = 0;
    virtual bool ExportReverseToFile(const std::string& file_name, const ComPtr<IProgramCNC>& program) = 0;
    virtual bool ExportReverseToText(const ComPtr<IProgramCNC>& program, std::string& text) = 0;
};

class CBaseExporter : public CInterfacedObject, public virtual IExporter {
public:
    bool ExportToFile(const std::string& file_name, const ComPtr<IProgramCNC>& program) override;
    bool ExportPicture(const std::string& file_name, const ComPtr<IProgramCNC>& program,
                       TViewerFrame* viewer) override;
    bool ExportToText(const ComPtr<IProgramCNC>& program, std::string& text) override;
    bool ExportReverseToFile(const std::string& file_name, const ComPtr<IProgramCNC>& program) override;
    bool ExportReverseToText(const ComPtr<IProgramCNC>& program, std::string& text) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;
};

// The bases of the two picture exporters; their exporters provide ExportPicture only.
class CBmpExporter : public CBaseExporter {};
class CJpgExporter : public CBaseExporter {};
