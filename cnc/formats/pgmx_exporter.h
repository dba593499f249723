#pragma once
// The "pgmx" exporter: the program is written as an XCS script by a fresh XCS writer into a
// private temporary folder, and an external converter named in the XCS scheme turns it into
// the PGMX file. Success is the target file existing afterwards. The converter gets a bounded
// time; one that cannot be started or does not end in time fails the export with an error
// (also added to the message list), and leaves no target behind.
#include <chrono>
#include <string>

#include "cnc/export/exporter.h"
#include "cnc/formats/xcs_scheme.h"

// The converter's values, read afresh at every export; separate from the XCS writer's record.
extern TExportXcsScheme pgmx_scheme_record;

inline constexpr std::chrono::milliseconds default_converter_time_limit = std::chrono::minutes(5);

class EConverterError : public Exception {
public:
    using Exception::Exception;
};

class CPGMX : public CBaseExporter {
public:
    explicit CPGMX(std::chrono::milliseconds converter_time_limit = default_converter_time_limit)
        : _time_limit(converter_time_limit) {}

    bool ExportToFile(const std::string& file_name, const ComPtr<IProgramCNC>& program) override;
    // False, and no converter started, when the program has no separate reverse script.
    bool ExportReverseToFile(const std::string& file_name, const ComPtr<IProgramCNC>& program) override;

    // Starts the converter on the script and waits for it.
    void RunConverter(const std::string& input, const std::string& output, IProgramCNC& program);

private:
    bool convert(const std::string& target, const ComPtr<IProgramCNC>& program, bool reverse);

    std::chrono::milliseconds _time_limit;
};

ComPtr<IExporter> new_pgmx_exporter();
