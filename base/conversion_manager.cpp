/*
 * Three globals hold the process-wide manager, its default format and the current format.
 * DefaultConversionManager makes the first two on demand, and getDefaultSettings goes through it,
 * so the default exists whichever manager is asked. ReleaseDefaultConversionManager drops them and
 * leaves the current format as it was set.
 */
#include "base/conversion_manager.h"

#include "base/unit_expression_parser.h"

namespace {

ComPtr<IConversionManager> g_manager;
ComPtr<IFormatSettings> g_default_settings;
ComPtr<IFormatSettings> g_current_settings;

}  // namespace

CConversionManager::CConversionManager()
    : _units(make_object<CNamedObjectList<IFormatUnits>>()),
      _styles(make_object<CNamedObjectList<IFormatStyle>>()),
      _settings(make_object<CNamedObjectList<IFormatSettings>>()) {
    // One CUnits per table record, then the two styles; these fill the lists the getters hand out.
    for (const TUnitsRec& info : units_table()) _units->add(make_object<CUnits>(info));
    _styles->add(make_object<CDecimal>());
    _styles->add(make_object<CFractional>());
}

ComPtr<IFormatSettings> CConversionManager::getDefaultSettings() {
    DefaultConversionManager();
    return g_default_settings;
}

ComPtr<IFormatSettings> CConversionManager::addSettings(const std::string& name, const std::string& caption) {
    ComPtr<IFormatSettings> settings = make_object<CFormatSettings>(name, caption);
    _settings->add(settings);
    return settings;
}

double CConversionManager::parseDef(const std::string& text, const std::string& unitsName, double def) {
    ComPtr<IFormatUnits> units;
    // An unknown unit name leaves units empty, since find clears it, and the parser then works
    // without a unit.
    _units->find(unitsName, units);
    double value = def;
    // value starts as def and is returned whatever parse answers.
    CConversionParser(units).parse(text, value);
    return value;
}

double CConversionManager::parse(const std::string& text, const std::string& unitsName) {
    ComPtr<IFormatUnits> units;
    _units->find(unitsName, units);
    double value = 0;
    // Unlike parseDef, the answer of parse decides here: false raises EConversion instead of
    // returning value.
    if (!CConversionParser(units).parse(text, value)) throw EConversion();
    return value;
}

ComPtr<IConversionManager> DefaultConversionManager() {
    if (!g_manager) {
        // The manager is held before the default format is set up: setUnits and setStyle look
        // their names up through this function.
        g_manager = make_object<CConversionManager>();
        g_default_settings = make_object<CFormatSettings>("", "");
        g_default_settings->setUnits("mm");
        g_default_settings->setStyle("decimal");
    }
    return g_manager;
}

void ReleaseDefaultConversionManager() {
    // The default format goes before the manager; a later DefaultConversionManager call makes both
    // afresh.
    g_default_settings = nullptr;
    g_manager = nullptr;
}

ComPtr<IFormatSettings> CurrentFormatSettings() { return g_current_settings; }

void SetCurrentFormatSettings(ComPtr<IFormatSettings> settings) { g_current_settings = std::move(settings); }
