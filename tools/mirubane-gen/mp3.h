// MP3 encoding with the LAME command-line encoder, started with posix_spawnp and an argument
// list (never a shell), with fixed options so that the same input gives the same file.
#pragma once

#include <sys/types.h>

#include <string>

namespace gen {

// Starts encoding the WAV file at wavPath into mp3Path; throws when lame cannot be started.
pid_t StartMp3Encoder(const std::string& wavPath, const std::string& mp3Path);
// Waits for that encoder; throws when it failed.
void FinishMp3Encoder(pid_t pid, const std::string& mp3Path);

}  // namespace gen
