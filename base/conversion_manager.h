#pragma once
// The process-wide registry of units, number styles and named formats, and the process's
// default and current formats.
#include <string>

#include "base/format_settings.h"
#include "base/format_styles.h"
#include "base/dictionary.h"
#include "base/format_units.h"
#include "base/list.h"

// A list of named objects that finds them by name.
template <class T>
struct INamedObjectList : virtual IList<ComPtr<T>> {
    using IList<ComPtr<T>>::find;
    // The first item whose name equals name, ignoring the case of A to Z; false and an empty
    // item when there is none.
    virtual bool find(const std::string& name, ComPtr<T>& item) = 0;
};

template <class T>
class CNamedObjectList : public CList<ComPtr<T>>, public virtual INamedObjectList<T> {
public:
    using CList<ComPtr<T>>::find;
    bool find(const std::string& name, ComPtr<T>& item) override {
        for (int i = 0; i < this->get_count(); ++i) {
            ComPtr<T> candidate = this->get_item(i);
            // Names match like the keys of a dictionary that ignores case: A to Z only.
            if (candidate && dictionary_detail::compare_keys(name, candidate->getName(), true) == 0) {
                item = std::move(candidate);
                return true;
            }
        }
        item = nullptr;
        return false;
    }
};

struct IConversionManager : virtual IInterface {
    static constexpr GUID iid = make_guid("{A18FA8EE-4ED7-46B1-A87A-6E18B310C9AF}");
    using Parent = IInterface;
    // The eight units in table order.
    virtual ComPtr<INamedObjectList<IFormatUnits>> getUnitsList() = 0;
    // "decimal", then "fractional".
    virtual ComPtr<INamedObjectList<IFormatStyle>> getStylesList() = 0;
    // The formats made by addSettings, in the order they were made.
    virtual ComPtr<INamedObjectList<IFormatSettings>> getSettingsList() = 0;
    // The process's default format ("mm", "decimal"), whichever manager is asked.
    virtual ComPtr<IFormatSettings> getDefaultSettings() = 0;
    // A new format (no style, no unit, all flags, precision 0) appended to the formats list;
    // names need not be unique.
    virtual ComPtr<IFormatSettings> addSettings(const std::string& name, const std::string& caption) = 0;
    // The length the text denotes, bare numbers taken in the unit unitsName; when no unit has
    // that name, numbers come back unconverted. The default for a text that is not valid.
    virtual double parseDef(const std::string& text, const std::string& unitsName, double def) = 0;
    // As parseDef; a text that is not valid raises EConversion.
    virtual double parse(const std::string& text, const std::string& unitsName) = 0;
};

class CConversionManager : public CInterfacedObject, public virtual IConversionManager {
public:
    CConversionManager();

    ComPtr<INamedObjectList<IFormatUnits>> getUnitsList() override { return _units; }
    ComPtr<INamedObjectList<IFormatStyle>> getStylesList() override { return _styles; }
    ComPtr<INamedObjectList<IFormatSettings>> getSettingsList() override { return _settings; }
    ComPtr<IFormatSettings> getDefaultSettings() override;
    ComPtr<IFormatSettings> addSettings(const std::string& name, const std::string& caption) override;
    double parseDef(const std::string& text, const std::string& unitsName, double def) override;
    double parse(const std::string& text, const std::string& unitsName) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IConversionManager>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    ComPtr<INamedObjectList<IFormatUnits>> _units;
    ComPtr<INamedObjectList<IFormatStyle>> _styles;
    ComPtr<INamedObjectList<IFormatSettings>> _settings;
};

// The process-wide manager, made with the default format on the first call.
ComPtr<IConversionManager> DefaultConversionManager();
// Drops the process-wide manager and default format; the module calls it when it unloads.
void ReleaseDefaultConversionManager();

// The format that shows lengths to the user: the default format from module load, or the
// host's own format while the plug-in is attached to a host that offers one. Empty until set.
ComPtr<IFormatSettings> CurrentFormatSettings();
void SetCurrentFormatSettings(ComPtr<IFormatSettings> settings);
