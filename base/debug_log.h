#pragma once
// Exceptions must never surface inside the host's process. Entry points of the
// CNC plug-in catch everything and hand it here: with the debug switch
// "exceptionLogging" on, the exception is appended to a log file beside the
// host executable; with it off, it is dropped. Nothing here ever throws.
//
//   try { ... } catch (...) { log_current_exception(); }
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

// A switch under "Software\Zarn\Debug": the user hive is asked first, then the
// machine hive. A value of at most 4 bytes answers with its lowest byte (0 off,
// anything else on), so a user value of 0 overrides a machine value of 1; a
// missing or longer value passes on to the next hive, then to the default.
bool ReadDebugSwitch(std::string_view name, bool default_value);

// Whether exceptions are logged; set once by init_exception_logging at load.
extern bool ExceptionLogging;
void init_exception_logging();

// The host executable's file name with ".log" for its extension, in the host's
// program folder; empty when the executable is unknown.
std::filesystem::path exception_log_path();

// "Exception <class> in module <module> at <offset>.\r\n<message>.\r\n", cut to
// 1023 characters, to the log. `address` locates the module.
void LogShowException(const std::exception& e, const void* address) noexcept;

// The message of the innermost nested exception (or E's own when that one is
// empty), with "." added after a final character above "." in code, to the log.
void LogExceptionChain(const std::exception& e) noexcept;

// Appends the current date and time, the text and an empty line to the log,
// in the system code page with CR LF line ends. Does nothing when logging is
// off; a log that cannot be written is given up on silently.
void WriteExceptionLog(std::string_view text) noexcept;

// For the catch blocks of entry points: logs like LogShowException, with the
// caller's address standing for the exception address.
void log_exception(const std::exception& e) noexcept;
// The same for the exception being handled (call inside a catch block only).
void log_current_exception() noexcept;
