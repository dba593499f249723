/*
 * init_exception_logging switches logging on once, from the registry. The entry helpers build a
 * text from an exception and an address and pass it to WriteExceptionLog, which appends it with a
 * time stamp to the file beside the host executable. Every public function is noexcept and
 * swallows its own failures, so logging can be called from any catch block.
 */
#include "base/debug_log.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/runtime/clock.h"
#include "platform/runtime/code_page.h"
#include "platform/runtime/date_time_text.h"
#include "platform/runtime/format_directives.h"
#include "platform/runtime/host_paths.h"
#include "platform/runtime/registry_store.h"
#include "platform/runtime/utf8.h"

bool ExceptionLogging = false;

namespace {

constexpr std::string_view debug_key = "Software\\Zarn\\Debug";
constexpr std::size_t max_exception_text = 1023;

std::string class_name(const std::exception& e) {
    const char* mangled = typeid(e).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, released by std::free; a failed demangle falls
    // back to the mangled name.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

std::string exception_text(std::string_view class_name, std::string_view message, const void* address) {
    std::string module;
    auto offset = reinterpret_cast<std::uintptr_t>(address);
    Dl_info info{};
    // When dladdr resolves the address, the offset becomes relative to the module's load base;
    // otherwise the module is empty and the raw address is shown.
    if (address && dladdr(address, &info) && info.dli_fname) {
        module = std::filesystem::path(info.dli_fname).filename().string();
        offset -= reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    }
    // Avoids a doubled period after a message that already ends in one.
    const std::string_view dot = message.ends_with('.') ? "" : ".";
    std::string text = rt::format("Exception %s in module %s at %p.\r\n%s%s\r\n",
                                  {class_name, module, reinterpret_cast<const void*>(offset), message, dot});
    text.resize(rt::code_point_prefix(text, max_exception_text));
    return text;
}

// The log's lines end in CR LF whatever the message used.
std::string with_crlf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            // A CR LF pair counts as one break, so a lone CR, a lone LF and a pair each give one
            // CR LF.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

const std::exception& innermost(const std::exception& e) {
    try {
        // Throws the nested exception when e carries one. The recursion ends at an exception with
        // none, or at e when the nested one is not a std::exception.
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        return innermost(inner);
    } catch (...) {
    }
    return e;
}

}  // namespace

bool ReadDebugSwitch(std::string_view name, bool default_value) {
    for (auto hive : {rt::RegistryHive::current_user, rt::RegistryHive::local_machine}) {
        const auto bytes = rt::read_registry_value(hive, debug_key, name);
        // Only the first byte counts, and an empty value reads as off.
        if (bytes && bytes->size() <= 4) return !bytes->empty() && (*bytes)[0] != '\0';
    }
    return default_value;
}

void init_exception_logging() { ExceptionLogging = ReadDebugSwitch("exceptionLogging", false); }

std::filesystem::path exception_log_path() {
    const std::filesystem::path executable = rt::host_executable_path();
    if (executable.empty()) return {};
    return rt::host_program_folder() / executable.filename().replace_extension(".log");
}

void WriteExceptionLog(std::string_view text) noexcept {
    // Checked before any work, so with logging off nothing is formatted or opened.
    if (!ExceptionLogging) return;
    try {
        const std::filesystem::path path = exception_log_path();
        if (path.empty()) return;
        const rt::FormatSettings& settings = rt::current_format_settings();
        const std::string stamp =
            rt::format_date_time(settings.short_date_format + " " + settings.long_time_format, rt::now());
        const std::string entry = rt::utf8_to_ansi(with_crlf(stamp + "\r\n" + std::string(text) + "\r\n\r\n"));
        // Binary append mode keeps the CR LF line ends as written.
        std::FILE* file = std::fopen(path.c_str(), "ab");
        if (!file) return;
        std::fwrite(entry.data(), 1, entry.size(), file);
        std::fclose(file);
    } catch (...) {
        // The logger exists to keep exceptions away from the host; a failing log must not raise one.
    }
}

void LogShowException(const std::exception& e, const void* address) noexcept {
    try {
        WriteExceptionLog(exception_text(class_name(e), e.what(), address));
    } catch (...) {
    }
}

void LogExceptionChain(const std::exception& e) noexcept {
    try {
        std::string text = innermost(e).what();
        if (text.empty()) text = e.what();
        // A final letter or digit gets a period; a final '!' or ')' lies below '.' and gets none.
        if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
        WriteExceptionLog(text);
    } catch (...) {
    }
}

// Kept out of line so __builtin_return_address(0) is an address in the caller.
[[gnu::noinline]] void log_exception(const std::exception& e) noexcept {
    LogShowException(e, __builtin_return_address(0));
}

[[gnu::noinline]] void log_current_exception() noexcept {
    const void* address = __builtin_return_address(0);
    try {
        const std::exception_ptr current = std::current_exception();
        // Outside a catch block there is no current exception, and nothing is logged.
        if (!current) return;
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            LogShowException(e, address);
        } catch (...) {
            // A thrown value that is not a std::exception is logged with an empty message, which
            // exception_text ends with a period.
            WriteExceptionLog(exception_text("unknown exception", "", address));
        }
    } catch (...) {
    }
}
