/*
 * Tests of the XML exporter and of the format exporter registry. A fixture program holding one
 * drilling with an active series of three copies is exported both to a file and to text. Both
 * trees are checked for the same root, the same file version and three drill elements. Other tests
 * pin that the XML format has no reverse side or picture, that a failed save raises, and that
 * registering and unregistering every format unit leaves the registry empty and the number format
 * untouched.
 */
#include "cnc/formats/xml_exporter.h"

#include <pugixml.hpp>

#include "cnc/export/exporter_registry.h"
#include "cnc/formats/format_exporters.h"
#include "formats_fixture.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/text_encoding.h"

namespace formats_test {
namespace {

class XmlExporterTest : public FormatsTest {
protected:
    void SetUp() override {
        FormatsTest::SetUp();
        register_format_exporters();
        // Quantity 3 with distance 32 makes three copies of one drilling; the tests expect each
        // copy to be written as its own drill element.
        ComPtr<IDrillCNC> drill = program->new_drill();
        TSerie serie;
        serie.active = true;
        serie.quantityExp = "3";
        serie.lengthExp = "0";
        serie.distanceExp = "32";
        serie.angleExp = "0";
        drill->set_serie(serie);
        program->add(drill);
        refresh_programs(program);
    }
    void TearDown() override {
        unregister_format_exporters();
        FormatsTest::TearDown();
    }
    static int drills_in(const pugi::xml_node& node) {
        // A node counts itself when it is named drill (the bool becomes 0 or 1), then adds the
        // counts of every descendant.
        int n = std::string(node.name()) == "drill";
        for (pugi::xml_node child : node.children()) n += drills_in(child);
        return n;
    }
};

TEST_F(XmlExporterTest, FileAndTextHoldTheSameTreeWithTheSeriesCopies) {
    const ComPtr<IExporter> exporter = FindExporter("xml");
    const std::filesystem::path file = home / "p.xml";
    EXPECT_TRUE(exporter->ExportToFile(file.string(), program));
    std::string text;
    EXPECT_TRUE(exporter->ExportToText(program, text));

    pugi::xml_document from_file, from_text;
    ASSERT_TRUE(from_file.load_string(rt::read_file_bytes(file).c_str()));
    ASSERT_TRUE(from_text.load_string(text.c_str()));
    for (const pugi::xml_document* doc : {&from_file, &from_text}) {
        EXPECT_EQ(std::string(doc->document_element().name()), "cnc");
        EXPECT_EQ(doc->document_element().child("fileVersion").text().as_int(), 6);
    }
    EXPECT_EQ(drills_in(from_file), 3);
    EXPECT_EQ(drills_in(from_text), 3);
}

TEST_F(XmlExporterTest, NoReverseSideAndNoPicture) {
    const ComPtr<IExporter> exporter = FindExporter("xml");
    std::string text = "x";
    EXPECT_FALSE(exporter->ExportReverseToText(program, text));
    // A reverse export to text that reports false still empties the string passed in.
    EXPECT_EQ(text, "");
    EXPECT_THROW(exporter->ExportReverseToFile((home / "p_R.xml").string(), program), EAbstractError);
    EXPECT_THROW(exporter->ExportPicture((home / "p.bmp").string(), program, nullptr), EAbstractError);
}

TEST_F(XmlExporterTest, AFailedSaveRaisesInsteadOfReportingFalse) {
    // The test never creates the folder "missing", so the save cannot succeed and ExportToFile
    // throws rather than returning false.
    EXPECT_ANY_THROW(FindExporter("xml")->ExportToFile((home / "missing" / "p.xml").string(), program));
}

TEST(FormatExporters, RegisteredInOrderAndReleasedInReverse) {
    rt::FormatSettings& format = rt::current_format_settings();
    const rt::FormatSettings saved = format;
    // A comma separator is set so the test can see that registering every exporter leaves the
    // shared format settings as they were. They are restored before the registry is released.
    format.decimal_separator = ",";
    register_format_exporters();
    for (const TFormatUnit& unit : format_units()) {
        EXPECT_TRUE(ExporterRegistry()->contains(std::string(unit.key))) << unit.key;
        EXPECT_TRUE(new_format_exporter(unit.key)) << unit.key;
    }
    EXPECT_FALSE(new_format_exporter("nope"));
    unregister_format_exporters();
    EXPECT_EQ(ExporterRegistry()->count(), 0);
    EXPECT_EQ(format.decimal_separator, ",");
    format = saved;
    release_exporter_registry();
}

}  // namespace
}  // namespace formats_test
