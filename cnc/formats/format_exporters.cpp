#include "cnc/formats/format_exporters.h"

#include <ranges>

#include "cnc/export/exporter_registry.h"
#include "cnc/formats/tcn_exporter.h"
#include "cnc/formats/xml_exporter.h"

namespace {

// Registration order: dxf, tcn, xcs, pgmx, hop, mpr, bpp, tlf, fmc, xml, f4g. The order
// matters: every writer keeps the number format it finds when made and puts it back when
// released, so they must be released in the reverse order.
const TFormatUnit units[] = {
    {"tcn", new_tcn_exporter},
    {"xml", new_xml_exporter},
};

}  // namespace

std::span<const TFormatUnit> format_units() { return units; }

ComPtr<IExporter> new_format_exporter(std::string_view key) {
    for (const TFormatUnit& unit : units)
        if (unit.key == key) return unit.create();
    return {};
}

void register_format_exporters() {
    for (const TFormatUnit& unit : units) RegisterExporter(std::string(unit.key), unit.create());
}

void unregister_format_exporters() {
    for (const TFormatUnit& unit : units | std::views::reverse) UnregisterExporter(std::string(unit.key));
}
