#pragma once
// Saving a project without risking the file on disk: the text goes to a temporary file beside it
// ("NAME.saving"), which replaces the file only once it is written completely.
#include <filesystem>

#include "platform/host/project.h"

namespace host {

// Raises (the file on disk unchanged) when the project cannot be written.
void save_project_safely(const CProject& project, const std::filesystem::path& path);

}  // namespace host
