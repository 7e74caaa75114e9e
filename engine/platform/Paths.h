// Where the game keeps the user's files.
#pragma once

#include <string>

namespace engine {

// The per-user folder for the log, preferences, analytics and other saved files, created if
// missing. No trailing separator. Falls back to the working directory if the system has none.
std::string DataFolder();
// A file inside the data folder.
std::string DataFile(const std::string& name);
// The user's pictures folder if the desktop has one, else the data folder. Screenshots go here.
std::string PicturesFolder();

// Points both folders at `path` (created if missing) so tests never touch the user's files;
// an empty path goes back to the real folders.
void SetDataFolderForTests(const std::string& path);

}  // namespace engine
