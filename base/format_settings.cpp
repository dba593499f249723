/*
 * Holds a value's display settings (style, units, precision and flags) and turns numbers into text
 * and back, converting between the base value and the shown value through the units. Every setter
 * stores its value and then calls notify, which walks the connected targets that answer
 * IFormatSettingsEvents and calls changed on each. A style or unit given by name is looked up in
 * the default conversion manager's lists, and an unknown name leaves the setting and sends no
 * notification. Without a style, a fresh CDecimal does the formatting.
 */
#include "base/format_settings.h"

#include "base/conversion_manager.h"
#include "base/event_registry.h"
#include "base/unit_expression_parser.h"

// Empty when no style is set, even though formatting then uses a decimal style.
std::string CFormatSettings::getStyle() { return _style ? _style->getName() : std::string(); }

std::string CFormatSettings::getUnits() { return _units ? _units->getName() : std::string(); }

void CFormatSettings::setStyle(const std::string& name) {
    ComPtr<IFormatStyle> style;
    if (DefaultConversionManager()->getStylesList()->find(name, style)) setStyleObject(style);
}

void CFormatSettings::setUnits(const std::string& name) {
    ComPtr<IFormatUnits> units;
    if (DefaultConversionManager()->getUnitsList()->find(name, units)) setUnitsObject(units);
}

void CFormatSettings::setStyleObject(ComPtr<IFormatStyle> style) {
    _style = std::move(style);
    notify();
}

void CFormatSettings::setUnitsObject(ComPtr<IFormatUnits> units) {
    _units = std::move(units);
    notify();
}

void CFormatSettings::setPrecision(int32_t precision) {
    _precision = precision;
    notify();
}

void CFormatSettings::setFlags(TFormatFlags flags) {
    _flags = flags;
    notify();
}

void CFormatSettings::set_flag(TFormatFlag flag, bool on) {
    _flags = on ? (_flags | flag_bit(flag)) : (_flags & ~flag_bit(flag));
    notify();
}

ComPtr<IFormatStyle> CFormatSettings::style_or_decimal() {
    if (_style) return _style;
    // A new object on each call that is not stored, so _style stays empty.
    return make_object<CDecimal>();
}

double CFormatSettings::getStep(bool coarse) {
    // The step is found in displayed units, then converted to base units with exponent 1.
    double step = style_or_decimal()->getStep(coarse, _precision);
    return _units ? _units->toBase(step, 1) : step;
}

std::string CFormatSettings::formatValue(double value, bool showUnits, TFormatExponent exponent) {
    // Converted before formatting, so the precision applies to the displayed number.
    if (_units) value = _units->fromBase(value, exponent);
    std::string text = style_or_decimal()->format(value, _flags, _precision);
    if (showUnits && _units) text += _units->getSuffix(exponent);
    return text;
}

std::string CFormatSettings::format(double value, TFormatExponent exponent) {
    return formatValue(value, has_flag(_flags, ffUnits), exponent);
}

double CFormatSettings::parseDef(const std::string& text, double def) {
    double value = def;
    // Parsing starts from def, and its success is not checked.
    CConversionParser(_units).parse(text, value);
    return value;
}

double CFormatSettings::parse(const std::string& text) {
    double value = 0;
    // Unlike parseDef, a failure here raises EConversion.
    if (!CConversionParser(_units).parse(text, value)) throw EConversion();
    return value;
}

bool CFormatSettings::get_interface(const GUID& iid, void** obj) {
    if (iid == IFormatSettings::iid) {
        *obj = static_cast<IFormatSettings*>(this);
        return true;
    }
    return answer<IConfigurationSettings>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

void CFormatSettings::notify() {
    // The source is this object, so observers must connect to it. A target may connect or
    // disconnect during the walk.
    auto targets = GetEventTargets(IFormatSettingsEvents::iid, static_cast<IFormatSettings*>(this));
    ComPtr<IFormatSettingsEvents> target;
    while (next_target(targets, target)) target->changed(this);
}
