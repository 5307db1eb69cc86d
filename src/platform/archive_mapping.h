// Which archive, if any, replaces a folder on an asset's path.
#pragma once

#include <string>
#include <vector>

struct ArchiveMapping {
  int archive = -1;   // slot in the archive pool
  std::string inner;  // the path inside the archive, "\" separated, case as given
};

// Maps the parts of an absolute asset path (AbsolutePathParts). After each folder part, and
// never after the last part, the file "<path to that folder>.<extension>" is tried as an
// archive; the first that opens wins. The last folder so found is remembered, and a path inside
// it maps to the same archive without a walk. False when no archive lies on the path.
bool MapToArchive(const std::vector<std::string>& parts, ArchiveMapping& mapping);

// Forgets the remembered folder and the extension.
void ArchiveMappingReset();
