/*
 * Tests the debug-switch reader and the exception log. Switch values come from ini files named by
 * two environment variables, with the user file read before the machine file. The log tests point
 * the home folder at a temporary directory and fix the clock, so each entry's timestamp line is
 * known in advance. Every entry is a timestamp line and the message with a full stop, each ended
 * by CR LF, followed by an empty line.
 */
#include "base/debug_log.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/runtime/clock.h"
#include "platform/runtime/date_time.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/tests/test_files.h"
#include "platform/runtime/text_encoding.h"

namespace {

using rt::testing::ScopedEnv;
using rt::testing::TempDir;

struct SwitchCase {
    const char* user;    // value line under the user's key, nullptr for no file
    const char* system;  // the same for the machine
    bool default_value;
    bool expected;
};

TEST(ReadDebugSwitch, UserHiveWinsOverMachineHive) {
    // Section and key names match without regard to case, which is why the machine file's
    // lowercase section and its "ExceptionLogging" key still count. With no usable value in either
    // file, the default decides.
    const SwitchCase cases[] = {
        {nullptr, nullptr, false, false},
        {nullptr, nullptr, true, true},
        {"exceptionLogging=1", "exceptionLogging=0", false, true},
        {"exceptionLogging=dword:00000000", "exceptionLogging=1", false, false},  // a user 0 still wins
        {"exceptionLogging=256", nullptr, true, false},                         // lowest byte 0
        {"exceptionLogging=sz:1", nullptr, false, true},                        // first byte is "1"
        {"exceptionLogging=sz:10", "exceptionLogging=1", false, true},          // 6 bytes: ask the machine
        {"exceptionLogging=sz:10", nullptr, true, true},
        {"otherSwitch=1", "ExceptionLogging=1", false, true},
        {"exceptionLogging=hex:00,01", nullptr, true, false},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh folder, so a file written for one case never shows up in the
        // next. The variables are set even when no file is written, so a missing file reads as
        // having no value.
        TempDir dir;
        const auto user_file = dir / "user.ini";
        const auto system_file = dir / "system.ini";
        if (c.user) rt::write_file_bytes(user_file, std::string("[Software\\Zarn\\Debug]\r\n") + c.user + "\r\n");
        if (c.system) rt::write_file_bytes(system_file, std::string("[software\\zarn\\debug]\r\n") + c.system + "\r\n");
        ScopedEnv user("TARVIK_REGISTRY_USER", user_file.string());
        ScopedEnv system("TARVIK_REGISTRY_SYSTEM", system_file.string());
        EXPECT_EQ(ReadDebugSwitch("exceptionLogging", c.default_value), c.expected)
            << (c.user ? c.user : "-") << " / " << (c.system ? c.system : "-");
    }
}

class ExceptionLog : public ::testing::Test {
protected:
    // ExceptionLogging is a process-wide switch. It is turned off again after each test so that
    // other tests write no log.
    void SetUp() override { ExceptionLogging = true; }
    void TearDown() override { ExceptionLogging = false; }

    std::string log_text() const {
        return std::filesystem::exists(exception_log_path()) ? rt::read_file_bytes(exception_log_path()) : "";
    }

    TempDir dir;
    ScopedEnv home{"TARVIK_HOME", dir.path().string()};
    rt::ScopedClock clock{std::make_shared<rt::FixedClock>(rt::encode_date(2024, 5, 7) + rt::encode_time(8, 5, 9, 0))};
};

TEST_F(ExceptionLog, LiesBesideTheHostNamedAfterIt) {
    // The log is named after the test program and lies in the folder given by TARVIK_HOME.
    EXPECT_EQ(exception_log_path(), dir / "base_tests.log");
}

TEST_F(ExceptionLog, AppendsOneEntryPerExceptionInTheCodePage) {
    LogExceptionChain(std::runtime_error("first"));
    // Each two-byte UTF-8 sequence becomes one byte of the single-byte code page, and the embedded
    // newline becomes CR LF.
    LogExceptionChain(EConvertError("\xC5\x81\xC3\xB3" "d\xC5\xBA\nsecond line"));
    EXPECT_EQ(log_text(),
              "2024-05-07 08:05:09\r\nfirst.\r\n\r\n"
              "2024-05-07 08:05:09\r\n\xA3\xF3" "d\x9F\r\nsecond line.\r\n\r\n");
}

TEST_F(ExceptionLog, ChainLogsTheInnermostMessageWithAFullStop) {
    struct Case {
        std::string outer;
        std::string inner;  // empty: no nested exception
        std::string logged;
    };
    // These cases show that no full stop is added after '.', ',', ')', '!' or a trailing space,
    // while '?' and digits still get one.
    const Case cases[] = {
        {"outer", "inner", "inner."},
        {"outer", "", "outer."},
        {"done.", "", "done."},
        {"why?", "", "why?."},
        {"list: a, b,", "", "list: a, b,"},
        {"(see above)", "", "(see above)"},
        {"wow!", "", "wow!"},
        {"trailing ", "", "trailing "},
        {"42", "", "42."},
    };
    for (const auto& c : cases) {
        // Removing the log first leaves exactly this case's entry to compare.
        std::filesystem::remove(exception_log_path());
        try {
            try {
                if (!c.inner.empty()) throw std::runtime_error(c.inner);
                throw std::runtime_error(c.outer);
            } catch (...) {
                if (c.inner.empty()) throw;
                std::throw_with_nested(std::runtime_error(c.outer));
            }
        } catch (const std::exception& e) {
            LogExceptionChain(e);
        }
        EXPECT_EQ(log_text(), "2024-05-07 08:05:09\r\n" + c.logged + "\r\n\r\n") << c.outer;
    }
}

TEST_F(ExceptionLog, EmptyInnerMessageFallsBackToTheOuterOne) {
    try {
        try {
            throw std::runtime_error("");
        } catch (...) {
            std::throw_with_nested(std::runtime_error("outer"));
        }
    } catch (const std::exception& e) {
        LogExceptionChain(e);
    }
    EXPECT_EQ(log_text(), "2024-05-07 08:05:09\r\nouter.\r\n\r\n");
}

TEST_F(ExceptionLog, EntryPointsLogTheStandardExceptionText) {
    try {
        throw EConvertError("'x' is not a valid number");
    } catch (const std::exception& e) {
        log_exception(e);
    }
    try {
        throw 42;
    } catch (...) {
        log_current_exception();
    }
    const std::string text = log_text();
    // From log_exception the entry names the exception type and the module, followed by a 16-digit
    // uppercase hex address.
    const std::string first = "2024-05-07 08:05:09\r\nException EConvertError in module base_tests at ";
    ASSERT_EQ(text.substr(0, first.size()), first) << text;
    const std::string address = text.substr(first.size(), 16);
    EXPECT_EQ(address.find_first_not_of("0123456789ABCDEF"), std::string::npos) << address;
    EXPECT_NE(address, std::string(16, '0'));  // an offset inside the module
    // An entry from log_exception ends with two empty lines rather than one.
    EXPECT_EQ(text.substr(first.size() + 16, 35), ".\r\n'x' is not a valid number.\r\n\r\n\r\n");
    // A thrown int has no type name to show, so it is logged as "unknown exception".
    EXPECT_NE(text.find("Exception unknown exception in module base_tests at "), std::string::npos) << text;
}

TEST_F(ExceptionLog, ShowExceptionTextIsCutAt1023Characters) {
    LogShowException(std::runtime_error(std::string(2000, 'x')), nullptr);
    const std::string text = log_text();
    const std::string head = "2024-05-07 08:05:09\r\n";
    ASSERT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(text.size(), head.size() + 1023 + 4);  // then CR LF and the empty line
    // A nil address leaves the module name empty and prints sixteen zeros, of which the 51
    // characters compared take in the first eight.
    EXPECT_EQ(text.substr(head.size(), 51), "Exception std::runtime_error in module  at 00000000");
}

TEST_F(ExceptionLog, SwitchOffLogsNothing) {
    ExceptionLogging = false;
    log_exception(std::runtime_error("lost"));
    EXPECT_FALSE(std::filesystem::exists(exception_log_path()));
}

TEST_F(ExceptionLog, ALogThatCannotBeWrittenRaisesNothing) {
    // A folder at the log's path makes writing the file fail, and every entry point must swallow
    // that failure.
    std::filesystem::create_directory(exception_log_path());  // a folder where the file should be
    log_exception(std::runtime_error("lost"));
    LogExceptionChain(std::runtime_error("lost"));
    ScopedEnv missing("TARVIK_HOME", (dir / "no such folder").string());
    WriteExceptionLog("lost");
    // Pointing the home folder at a missing folder must not create it.
    EXPECT_FALSE(std::filesystem::exists(dir / "no such folder"));
}

}  // namespace
