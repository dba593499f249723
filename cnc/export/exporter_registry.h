#pragma once
// The process-wide registry of exporters, keyed by their lower-case extension. Keys compare
// exactly ("DXF" is not "dxf") and are kept in ascending order, which is the order of the
// export menu and the settings dialog. The registry holds the only long-lived reference to
// each exporter.
#include <string>
#include <string_view>

#include "base/dictionary.h"
#include "cnc/export/exporter.h"

using TExporterRegistry = IDictionary<ComPtr<IExporter>>;

// The keys whose exporters can write a separate program for the reverse face.
bool key_has_reverse_side(std::string_view key);
// "bmp" and "jpg": a picture of the 3-D view instead of a machine program.
bool is_picture_key(std::string_view key);

// Made on the first call.
ComPtr<TExporterRegistry> ExporterRegistry();
// EDictionary "key not in dict" for a key that is not registered.
ComPtr<IExporter> FindExporter(const std::string& key);
// Replaces an exporter of the same key.
void RegisterExporter(const std::string& key, const ComPtr<IExporter>& exporter);
// EDictionary "key not in dict" for a key that is not registered.
void UnregisterExporter(const std::string& key);
// Module unload, after every exporter unit has unregistered.
void release_exporter_registry();
