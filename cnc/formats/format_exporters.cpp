#include "cnc/formats/format_exporters.h"

#include <ranges>

#include "cnc/export/exporter_registry.h"
#include "cnc/formats/bpp_exporter.h"
#include "cnc/formats/dxf_exporter.h"
#include "cnc/formats/f4g_exporter.h"
#include "cnc/formats/fmc_exporter.h"
#include "cnc/formats/hop_exporter.h"
#include "cnc/formats/mpr_exporter.h"
#include "cnc/formats/pgmx_exporter.h"
#include "cnc/formats/tcn_exporter.h"
#include "cnc/formats/tlf_exporter.h"
#include "cnc/formats/xcs_exporter.h"
#include "cnc/formats/xml_exporter.h"

namespace {

// Registration order: dxf, tcn, xcs, pgmx, hop, mpr, bpp, tlf, fmc, xml, f4g. The order
// matters: every writer keeps the number format it finds when made and puts it back when
// released, so they must be released in the reverse order.
const TFormatUnit units[] = {
    {"dxf", new_dxf_exporter},
    {"tcn", new_tcn_exporter},
    {"xcs", new_xcs_exporter},
    {"pgmx", new_pgmx_exporter},
    {"hop", new_hop_exporter},
    {"mpr", new_mpr_exporter},
    {"bpp", new_bpp_exporter},
    {"tlf", new_tlf_exporter},
    {"fmc", new_fmc_exporter},
    {"xml", new_xml_exporter},
    {"f4g", new_f4g_exporter},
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
