/*
 * Tests CFormatSettings, which converts values in metres to its units and writes them in its style
 * at a given precision and flags. It also parses text back to metres and tells listeners, through
 * the event registry, when a setter runs. Further tests cover CConversionManager, which lists
 * units, styles and named formats and holds the default and current settings. make_format builds a
 * settings object in one call. ChangeCounter counts notifications.
 */
#include "base/format_settings.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "base/conversion_manager.h"
#include "base/event_registry.h"
#include "base/math_fpu.h"
#include "base/tests/decimal_separator_guard.h"

namespace {

// Local names for the flag bits. The cases show that without kTruncate trailing zeros and zero
// fractions are kept ("12.50", "1 0/16"). Without kUnits no suffix is written.
constexpr TFormatFlags kUnits = 1, kTruncate = 2, kUpround = 4;
// One inch in metres, to write cases in inches.
constexpr double in = 0.0254;

// The setters run in a fixed order: units, style, precision, then flags.
ComPtr<CFormatSettings> make_format(const std::string& units, const std::string& style, int32_t precision,
                                    TFormatFlags flags = ffAll) {
    auto f = make_object<CFormatSettings>("test", "Test");
    f->setUnits(units);
    f->setStyle(style);
    f->setPrecision(precision);
    f->setFlags(flags);
    return f;
}

// Answers IFormatSettingsEvents, so a settings object's event walk reaches it and changed is
// counted.
class ChangeCounter : public CInterfacedObject, public virtual IFormatSettingsEvents {
public:
    void changed(IFormatSettings*) override { ++count; }
    int count = 0;

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IFormatSettingsEvents>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

TEST(FormatSettings, FormatsLengthsAreasAndVolumes) {
    struct Case {
        const char* units;
        const char* style;
        int32_t precision;
        TFormatFlags flags;
        double value;
        TFormatExponent exponent;
        const char* text;
    } cases[] = {
        {"mm", "decimal", 0, ffAll, 0.0125, 1, "13 mm"},
        {"mm", "decimal", 2, ffAll, 0.0125, 1, "12.5 mm"},
        {"mm", "decimal", 2, kUnits | kUpround, 0.0125, 1, "12.50 mm"},
        {"mm", "decimal", 2, kTruncate | kUpround, 0.0125, 1, "12.5"},
        {"in", "fractional", 4, ffAll, 0.0381, 1, "1 1/2 in"},
        {"in", "fractional", 4, kUnits | kTruncate, 0.0381, 1, "1 8/16 in"},
        {"in", "fractional", 4, ffAll, 0.0254, 1, "1 in"},
        {"in", "fractional", 4, kUnits | kUpround, 0.0254, 1, "1 0/16 in"},
        {"in", "fractional", 4, ffAll, 0.00635, 1, "1/4 in"},
        {"in", "fractional", 2, ffAll, 0.999 * in, 1, "1 in"},
        {"in", "fractional", 2, ffAll, -1.25 * in, 1, "-1 -1/4 in"},
        {"in", "fractional", 2, ffAll, -0.999 * in, 1, "-1 in"},
        {"'", "decimal", 0, ffAll, 0.3048, 1, "1'"},
        {"ft", "decimal", 2, ffAll, 0.3048, 1, "1 ft"},
        {"m", "decimal", 0, ffAll, 2.0, 2, "2 m\u00B2"},
        {"in", "decimal", 0, ffAll, 0.00064516, 2, "1 sq in"},
        {"\"", "decimal", 0, ffAll, in * in * in, 3, "1 cu\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(make_format(c.units, c.style, c.precision, c.flags)->format(c.value, c.exponent), c.text)
            << c.units << " " << c.style << " " << c.value;

    // formatValue writes the number without a suffix. With kUnits alone, nothing is truncated, so
    // two decimals stay ("12.50"). With ffAll the trailing zero is dropped.
    auto mm2 = make_format("mm", "decimal", 2, kUnits);
    EXPECT_EQ(mm2->formatValue(0.0125, false, 1), "12.50");
    EXPECT_EQ(make_format("mm", "decimal", 2)->formatValue(0.0125, false, 1), "12.5");
    // The guard switches the decimal separator to a comma for the rest of this scope, and format
    // follows it.
    DecimalSeparatorGuard comma(",");
    EXPECT_EQ(make_format("mm", "decimal", 2)->format(0.0125, 1), "12,5 mm");
}

// The default manager's settings are millimetres, decimal, precision 0 and all flags. A newly made
// manager returns the very same settings object.
TEST(FormatSettings, DefaultFormatIsMillimetresInDecimals) {
    auto f = DefaultConversionManager()->getDefaultSettings();
    EXPECT_EQ(f->getUnits(), "mm");
    EXPECT_EQ(f->getStyle(), "decimal");
    EXPECT_EQ(f->getPrecision(), 0);
    EXPECT_EQ(f->getFlags(), ffAll);
    EXPECT_EQ(f->format(0.0125, 1), "13 mm");
    EXPECT_EQ(make_object<CConversionManager>()->getDefaultSettings(), f);
}

// With no units, values are neither converted nor suffixed. A unit in parsed text is ignored, so
// "12 cm" reads as 12. The step is measured in display units.
TEST(FormatSettings, WithoutUnitValuesStayInDisplayUnits) {
    auto f = make_object<CFormatSettings>("bare", "");
    EXPECT_EQ(f->getUnits(), "");
    EXPECT_EQ(f->getStyle(), "");
    EXPECT_EQ(f->formatValue(12.25, true, 1), "12");  // a format without a style writes decimals
    EXPECT_EQ(f->getStep(false), 1);
    f->setStyle("decimal");
    f->setPrecision(1);
    EXPECT_EQ(f->getStep(false), 0.1);
    EXPECT_EQ(f->parseDef("12 cm", 0), 12);
}

TEST(FormatSettings, StepIsInMetres) {
    EXPECT_EQ(make_format("mm", "decimal", 1)->getStep(false), 0.1 * 0.001);
    EXPECT_EQ(make_format("mm", "decimal", 1)->getStep(true), 0.001);
    EXPECT_EQ(make_format("in", "fractional", 3)->getStep(false), 0.125 * in);
    EXPECT_EQ(make_format("in", "fractional", 3)->getStep(true), in);
}

// A unit's fromBase throws EZeroDivide on values that are not finite. Without a unit, a style
// writes "NAN" instead, as the style tests show.
TEST(FormatSettings, ValuesThatAreNotFiniteAreRefusedWithAUnit) {
    auto f = make_format("mm", "decimal", 2);
    EXPECT_THROW(f->format(std::numeric_limits<double>::quiet_NaN(), 1), EZeroDivide);
    EXPECT_THROW(f->formatValue(std::numeric_limits<double>::infinity(), false, 1), EZeroDivide);
}

// The count reaches 5 through setStyle, setPrecision, set_truncate, set_showUnits (the flags did
// not change) and setUnitsObject. Unknown style or unit names are ignored without notice. Style
// names are matched regardless of case and stored in lower case.
TEST(FormatSettings, EverySetterNotifiesItsListeners) {
    auto f = make_format("mm", "decimal", 2);
    auto counter = make_object<ChangeCounter>();
    // ASSERT, since every later count depends on the listener being connected.
    ASSERT_TRUE(ConnectEventTarget(f.get(), counter.get(), "format -> test"));

    f->setStyle("Fractional");
    EXPECT_EQ(f->getStyle(), "fractional");
    EXPECT_EQ(counter->count, 1);
    f->setStyle("metric");  // unknown: nothing changes, nobody is told
    f->setUnits("km");
    EXPECT_EQ(f->getStyle(), "fractional");
    EXPECT_EQ(f->getUnits(), "mm");
    EXPECT_EQ(counter->count, 1);
    f->setPrecision(2);  // the same value still notifies
    EXPECT_EQ(counter->count, 2);
    f->set_truncate(false);
    EXPECT_EQ(f->getFlags(), kUnits | kUpround);
    EXPECT_FALSE(f->get_truncate());
    f->set_showUnits(true);
    EXPECT_EQ(f->getFlags(), kUnits | kUpround);
    f->setUnitsObject(nullptr);
    EXPECT_EQ(f->getUnits(), "");
    EXPECT_EQ(counter->count, 5);

    // True shows that the pair was still connected, and disconnecting leaves the registry empty
    // for later tests.
    EXPECT_TRUE(DisconnectEventTarget(f.get(), counter.get()));
}

// Text that names its own unit is converted from that unit whatever the format's units are. A bare
// number is read in the format's units. parseDef returns the given default where parse throws
// EConversion.
TEST(FormatSettings, ParsesTypedLengths) {
    for (const char* units : {"mm", "in", "m", "'"})
        EXPECT_EQ(make_format(units, "decimal", 0)->parseDef("1 1/2 in", -1), 1.5 * in) << units;
    auto f = make_format("mm", "decimal", 0);
    EXPECT_EQ(f->parseDef("12", -1), 12 * 0.001);
    EXPECT_EQ(f->parse("3 cm"), 3 * 0.01);
    // Invalid texts, a division by zero and an over-long token among them, give the default
    // or raise EConversion.
    for (const std::string& text : {std::string("1/0"), std::string("0/0"), std::string("3 cm + 4 mm"), "2 " + std::string(2048, 'x')}) {
        // 7 is a default no valid text here would give.
        EXPECT_EQ(f->parseDef(text, 7), 7) << text;
        EXPECT_THROW(f->parse(text), EConversion) << text;
    }
}

// The settings object answers IFormatSettings but not INamedObject. Its IConfigurationSettings
// face leads back to the same identity through getObject.
TEST(FormatSettings, AnswersItsOwnInterfacesButNotNamedObjectAlone) {
    auto f = make_object<CFormatSettings>("n", "c");
    EXPECT_TRUE(supports<IFormatSettings>(f));
    EXPECT_FALSE(supports<INamedObject>(f));
    auto config = query<IConfigurationSettings>(f);
    ASSERT_TRUE(config);
    EXPECT_TRUE(same_object(config->getObject().get(), static_cast<IFormatSettings*>(f.get())));
}

// Units are listed in table order and found regardless of case. A failed find clears its output.
// addSettings with names differing only in case adds two entries, and find returns the first one
// added.
TEST(ConversionManager, ListsUnitsStylesAndFormats) {
    auto manager = make_object<CConversionManager>();
    auto units = manager->getUnitsList();
    ASSERT_EQ(units->get_count(), 8);
    EXPECT_EQ(units->get_item(0)->getName(), "mm");
    EXPECT_EQ(units->get_item(7)->getName(), "'");
    ComPtr<IFormatUnits> found;
    EXPECT_TRUE(units->find("MM", found));
    EXPECT_EQ(found->getName(), "mm");
    EXPECT_FALSE(units->find("km", found));
    EXPECT_FALSE(found);
    auto styles = manager->getStylesList();
    ASSERT_EQ(styles->get_count(), 2);
    EXPECT_EQ(styles->get_item(0)->getName(), "decimal");
    EXPECT_EQ(styles->get_item(1)->getName(), "fractional");

    EXPECT_EQ(manager->getSettingsList()->get_count(), 0);
    auto first = manager->addSettings("veneer", "Veneers");
    auto second = manager->addSettings("VENEER", "again");
    EXPECT_EQ(first->getFlags(), ffAll);
    EXPECT_EQ(first->getPrecision(), 0);
    EXPECT_FALSE(first->getStyleObject());
    EXPECT_FALSE(first->getUnitsObject());
    EXPECT_EQ(manager->getSettingsList()->get_count(), 2);
    ComPtr<IFormatSettings> format;
    EXPECT_TRUE(manager->getSettingsList()->find("Veneer", format));
    EXPECT_EQ(format, first);
}

// The second argument names the unit for bare numbers. An unknown unit name converts nothing, so
// "12 cm" gives 12.
TEST(ConversionManager, ParsesInTheNamedUnit) {
    auto manager = DefaultConversionManager();
    EXPECT_EQ(manager->parseDef("12", "cm", -1), 12 * 0.01);
    EXPECT_EQ(manager->parseDef("1 1/2 in", "mm", -1), 1.5 * in);
    EXPECT_EQ(manager->parseDef("12 cm", "km", -1), 12);  // no such unit: nothing is converted
    EXPECT_EQ(manager->parseDef("1/0", "mm", -1), -1);
    EXPECT_EQ(manager->parse("2 m", "mm"), 2);
    EXPECT_THROW(manager->parse("(2", "mm"), EConversion);
}

// The current settings are saved and restored, so tests that run later see the format they expect.
TEST(ConversionManager, CurrentFormatIsSetByItsOwner) {
    auto saved = CurrentFormatSettings();
    auto f = make_format("in", "fractional", 4);
    SetCurrentFormatSettings(f);
    EXPECT_EQ(CurrentFormatSettings(), ComPtr<IFormatSettings>(f));
    SetCurrentFormatSettings(DefaultConversionManager()->getDefaultSettings());
    EXPECT_EQ(CurrentFormatSettings()->getUnits(), "mm");
    SetCurrentFormatSettings(saved);
}

}  // namespace
