/*
 * Keeps one lazily made dictionary of exporters in a function-local static, which find, register
 * and unregister all reach through ExporterRegistry, beside fixed key lists for reverse-side and
 * picture formats.
 */
#include "cnc/export/exporter_registry.h"

namespace {

ComPtr<TExporterRegistry>& registry() {
    static ComPtr<TExporterRegistry> dictionary;
    return dictionary;
}

}  // namespace

bool key_has_reverse_side(std::string_view key) {
    for (std::string_view k : {"tcn", "bpp", "xcs", "pgmx", "hop", "mpr", "tlf", "fmc", "f4g"})
        if (key == k) return true;
    return false;
}

bool is_picture_key(std::string_view key) { return key == "bmp" || key == "jpg"; }

ComPtr<TExporterRegistry> ExporterRegistry() {
    // After release_exporter_registry has cleared it, the next call makes a new, empty dictionary.
    if (!registry()) registry() = make_object<CDictionary<ComPtr<IExporter>>>(true, false);
    return registry();
}

ComPtr<IExporter> FindExporter(const std::string& key) { return ExporterRegistry()->get_value(key); }

void RegisterExporter(const std::string& key, const ComPtr<IExporter>& exporter) {
    ExporterRegistry()->set_value(key, exporter);
}

void UnregisterExporter(const std::string& key) { ExporterRegistry()->remove(key); }

void release_exporter_registry() { registry() = nullptr; }
