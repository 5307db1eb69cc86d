// The commands of mirubane-pack. Each returns the program's exit status and reports to stdout
// and stderr.
#pragma once

#include <string>

#include "data/archive_writer.h"

int PackBuild(const std::string& folder, const std::string& archivePath,
              const ArchiveWriteOptions& options);
int PackList(const std::string& archivePath);
int PackExtract(const std::string& archivePath, const std::string& outFolder);
