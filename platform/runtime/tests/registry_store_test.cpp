/*
 * Checks the file-backed registry: how a value text becomes the bytes a registry value holds,
 * which INI file stands for each hive, and the lookup of a value by key path, where sections and
 * value names match without case. The hive files come from environment variables, so each test
 * sets them through ScopedEnv, which restores them at the end of the scope.
 */
#include "platform/runtime/registry_store.h"

#include <gtest/gtest.h>

#include "platform/runtime/tests/test_files.h"
#include "platform/runtime/text_encoding.h"

namespace rt {
namespace {

using testing::ScopedEnv;
using testing::TempDir;

TEST(RegistryStore, ValueTextsGiveTheBytesTheRegistryWouldHold) {
    struct Case {
        const char* text;
        std::optional<std::string> bytes;
    };
    // "dword:" takes hex and a bare number takes decimal, both giving four little-endian bytes.
    // "sz:" and any other text become UTF-16LE with a two-byte terminator, and "hex:" takes
    // comma-separated bytes. Nine hex digits, a number beyond 32 bits or an empty list item give
    // nullopt.
    const Case cases[] = {
        {"dword:00000100", std::string("\0\1\0\0", 4)},
        {"dword:1", std::string("\1\0\0\0", 4)},
        {"256", std::string("\0\1\0\0", 4)},
        {"-1", std::string("\xFF\xFF\xFF\xFF", 4)},
        {"sz:1", std::string("1\0\0\0", 4)},
        {"sz:10", std::string("1\0" "0\0\0\0", 6)},
        {"on", std::string("o\0n\0\0\0", 6)},
        {"hex:01,ff", std::string("\x01\xFF", 2)},
        {"hex:", std::string()},
        {"dword:123456789", std::nullopt},
        {"dword:xyz", std::nullopt},
        {"hex:1,,2", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(registry_value_bytes(c.text), c.bytes) << c.text;
}

TEST(RegistryStore, FindsTheHiveFiles) {
    {
        ScopedEnv user("TARVIK_REGISTRY_USER", std::nullopt);
        ScopedEnv config("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(registry_file(RegistryHive::current_user), "/cfg/tarvik/registry.ini");
        // Without XDG_CONFIG_HOME the path falls back to .config under HOME.
        ScopedEnv no_config("XDG_CONFIG_HOME", std::nullopt);
        ScopedEnv home("HOME", "/home/u");
        EXPECT_EQ(registry_file(RegistryHive::current_user), "/home/u/.config/tarvik/registry.ini");
    }
    ScopedEnv user("TARVIK_REGISTRY_USER", "/tmp/user.ini");
    EXPECT_EQ(registry_file(RegistryHive::current_user), "/tmp/user.ini");
    ScopedEnv system("TARVIK_REGISTRY_SYSTEM", std::nullopt);
    EXPECT_EQ(registry_file(RegistryHive::local_machine), "/etc/tarvik/registry.ini");
}

TEST(RegistryStore, ReadsValuesByKeyPathWithoutCase) {
    TempDir dir;
    write_file_bytes(dir / "user.ini", "[Software\\Zarn\\Debug]\r\nexceptionLogging=dword:00000001\r\n");
    ScopedEnv user("TARVIK_REGISTRY_USER", (dir / "user.ini").string());
    ScopedEnv system("TARVIK_REGISTRY_SYSTEM", (dir / "missing.ini").string());
    EXPECT_EQ(read_registry_value(RegistryHive::current_user, "software\\zarn\\debug", "EXCEPTIONLOGGING"),
              std::string("\1\0\0\0", 4));
    // A parent key path does not see the values of a child section.
    EXPECT_EQ(read_registry_value(RegistryHive::current_user, "Software\\Zarn", "exceptionLogging"), std::nullopt);
    EXPECT_EQ(read_registry_value(RegistryHive::local_machine, "Software\\Zarn\\Debug", "exceptionLogging"),
              std::nullopt);
}

}  // namespace
}  // namespace rt
