#pragma once
// The registry values the system reads (only debug switches), kept in two INI
// files that stand for the two hives: a section per key path, a line per value.
//
//   user hive:    $TARVIK_REGISTRY_USER, else $XDG_CONFIG_HOME/tarvik/registry.ini,
//                 else $HOME/.config/tarvik/registry.ini
//   machine hive: $TARVIK_REGISTRY_SYSTEM, else /etc/tarvik/registry.ini
//
// Value texts and the bytes they stand for:
//   dword:0000002A    a 32-bit number, 4 bytes, lowest byte first
//   42                a decimal 32-bit number, the same
//   hex:01,00,00,00   the bytes as written
//   sz:1 or any other text   a string: UTF-16 code units with a terminating zero
//                     ("sz:1" is 4 bytes, 0x31 first)
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

enum class RegistryHive { current_user, local_machine };

std::filesystem::path registry_file(RegistryHive hive);

// The bytes of a value text; nullopt when a typed text is malformed.
std::optional<std::string> registry_value_bytes(std::string_view text);

// The value's bytes, or nullopt when the file, the key or the value is missing
// or the file cannot be read.
std::optional<std::string> read_registry_value(RegistryHive hive, std::string_view key, std::string_view name);

}  // namespace rt
