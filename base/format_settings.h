#pragma once
// A format: how the user sees a length (unit, style, precision, flags). It writes values in
// metres as text, gives the step by which a value is nudged, and reads typed text back into
// metres. Every change is told to the format's IFormatSettingsEvents targets in the event
// registry. The host may stand its own object behind IFormatSettings.
#include <cstdint>
#include <string>

#include "base/format_styles.h"
#include "base/format_units.h"
#include "base/interfaced_object.h"
#include "base/named_object.h"
#include "platform/runtime/exception.h"

// A text that is not a valid length; the message is empty.
class EConversion : public Exception {
public:
    EConversion() : Exception("") {}
};

struct IFormatSettings : virtual INamedObject {
    static constexpr GUID iid = make_guid("{C0259CEA-1ADA-4EAB-8408-44B2B6A3582C}");
    using Parent = INamedObject;
    // Names of the style and the unit; empty when there is none.
    virtual std::string getStyle() = 0;
    virtual std::string getUnits() = 0;
    virtual ComPtr<IFormatStyle> getStyleObject() = 0;
    virtual ComPtr<IFormatUnits> getUnitsObject() = 0;
    virtual int32_t getPrecision() = 0;
    virtual TFormatFlags getFlags() = 0;
    // Look the name up in the default conversion manager's lists; an unknown name changes nothing.
    virtual void setStyle(const std::string& name) = 0;
    virtual void setUnits(const std::string& name) = 0;
    // These store and notify, also when the value is the one held already.
    virtual void setStyleObject(ComPtr<IFormatStyle> style) = 0;
    virtual void setUnitsObject(ComPtr<IFormatUnits> units) = 0;
    virtual void setPrecision(int32_t precision) = 0;
    virtual void setFlags(TFormatFlags flags) = 0;
    // The step of the smallest shown digit, in metres when there is a unit.
    virtual double getStep(bool coarse) = 0;
    // A value in metres (square, cubic for exponents 2, 3) as text, with the unit's suffix when
    // showUnits is set and there is a unit.
    virtual std::string formatValue(double value, bool showUnits, TFormatExponent exponent) = 0;
    // formatValue with ffUnits of the flags in place of showUnits.
    virtual std::string format(double value, TFormatExponent exponent) = 0;
    // The length the text denotes in metres, bare numbers taken in this format's unit (unconverted
    // without one); the default for a text that is not a valid length.
    virtual double parseDef(const std::string& text, double def) = 0;
    // As parseDef; a text that is not a valid length raises EConversion.
    virtual double parse(const std::string& text) = 0;
};

// Implemented by whoever follows a format.
struct IFormatSettingsEvents : virtual IInterface {
    static constexpr GUID iid = make_guid("{ADE329AF-C5C6-466A-B3B6-DDB49D10755A}");
    using Parent = IInterface;
    virtual void changed(IFormatSettings* settings) = 0;
};

struct IConfigurationSettings : virtual IInterface {
    static constexpr GUID iid = make_guid("{84254A51-36C2-4C3D-8150-1E735ABE9E0F}");
    using Parent = IInterface;
    // The implementing object itself.
    virtual ComPtr<IInterface> getObject() = 0;
};

class CFormatSettings : public CInterfacedObject, public virtual IConfigurationSettings, public virtual IFormatSettings {
public:
    // All three flags, precision 0, no style and no unit.
    CFormatSettings(std::string name, std::string caption)
        : _name(std::move(name)), _caption(std::move(caption)) {}

    std::string getName() override { return _name; }
    std::string getCaption() override { return _caption; }
    std::string getStyle() override;
    std::string getUnits() override;
    ComPtr<IFormatStyle> getStyleObject() override { return _style; }
    ComPtr<IFormatUnits> getUnitsObject() override { return _units; }
    int32_t getPrecision() override { return _precision; }
    TFormatFlags getFlags() override { return _flags; }
    void setStyle(const std::string& name) override;
    void setUnits(const std::string& name) override;
    void setStyleObject(ComPtr<IFormatStyle> style) override;
    void setUnitsObject(ComPtr<IFormatUnits> units) override;
    void setPrecision(int32_t precision) override;
    void setFlags(TFormatFlags flags) override;
    double getStep(bool coarse) override;
    std::string formatValue(double value, bool showUnits, TFormatExponent exponent) override;
    std::string format(double value, TFormatExponent exponent) override;
    double parseDef(const std::string& text, double def) override;
    double parse(const std::string& text) override;

    ComPtr<IInterface> getObject() override { return ComPtr<IInterface>(static_cast<IFormatSettings*>(this)); }

    // The flags one by one, for property editors; each write notifies.
    bool get_showUnits() const { return has_flag(_flags, ffUnits); }
    bool get_truncate() const { return has_flag(_flags, ffTruncate); }
    bool get_upround() const { return has_flag(_flags, ffUpround); }
    void set_showUnits(bool on) { set_flag(ffUnits, on); }
    void set_truncate(bool on) { set_flag(ffTruncate, on); }
    void set_upround(bool on) { set_flag(ffUpround, on); }

protected:
    // Name and caption are reached through IFormatSettings only: INamedObject alone is not answered.
    bool get_interface(const GUID& iid, void** obj) override;

private:
    void set_flag(TFormatFlag flag, bool on);
    void notify();
    // The style that writes numbers: a format whose style is not set yet writes decimals.
    ComPtr<IFormatStyle> style_or_decimal();

    std::string _name;
    std::string _caption;
    ComPtr<IFormatStyle> _style;
    ComPtr<IFormatUnits> _units;
    TFormatFlags _flags = ffAll;
    int32_t _precision = 0;
};
