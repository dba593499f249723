#pragma once
// A folder of the system's temporary folder that only this user can enter, made for one run and
// deleted with everything in it when the object goes. Fixed file names inside it can neither
// meet another run's files nor be planted by another user.
#include <filesystem>
#include <string_view>

class TPrivateTempFolder {
public:
    // The folder's name begins with the prefix. Raises Exception when it cannot be made.
    explicit TPrivateTempFolder(std::string_view prefix);
    ~TPrivateTempFolder();
    TPrivateTempFolder(const TPrivateTempFolder&) = delete;
    TPrivateTempFolder& operator=(const TPrivateTempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};
