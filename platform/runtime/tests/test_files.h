/*
 * Helpers for tests that touch files. TempDir makes a fresh folder under the system temp directory
 * and deletes it with all its contents on destruction. ScopedEnv sets or removes an environment
 * variable and restores its former value, or its absence, on destruction. Neither can be copied,
 * so each cleanup runs once.
 */
#pragma once
// Temporary folders and environment variables for tests that touch files.
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace rt::testing {

class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the trailing XXXXXX in place, so the buffer must be writable and must
        // end with them.
        std::string pattern = (std::filesystem::temp_directory_path() / "mp_test_XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Sets (or, with nullopt, removes) a variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied now, because the pointer from getenv may not survive setenv.
        if (const char* old = getenv(name)) previous_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (previous_)
            setenv(name_.c_str(), previous_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace rt::testing
