#pragma once
// The machine-format writers: one exporter object per format, made and registered when the
// module starts, in a fixed order, and unregistered in the reverse order when it unloads.
#include <span>
#include <string_view>

#include "cnc/export/exporter.h"

struct TFormatUnit {
    std::string_view key;
    ComPtr<IExporter> (*create)();  // a fresh object of the format's class
};

// In the order of registration.
std::span<const TFormatUnit> format_units();

// A fresh exporter of the format; nil for a key that has no writer.
ComPtr<IExporter> new_format_exporter(std::string_view key);

void register_format_exporters();
void unregister_format_exporters();
