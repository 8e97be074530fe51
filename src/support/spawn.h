// Other programs started without a shell: the words given are the argument vector, and
// the program is looked for on the PATH.
#pragma once

#include <string>
#include <vector>

namespace SPAWN {

// Starts args[0] with args, its standard error sent to errorFd when that is 0 or more.
// False, with nothing started, when it cannot be started (not found, not runnable).
bool START(std::vector<std::string> args, int& pid, int errorFd = -1);
// Waits until it ends; its exit status, or 128 + the signal that ended it.
int WAIT(int pid);
// The exit status in a status that waitpid gave (128 + the signal for a killed program).
int EXIT_STATUS(int waitStatus);

}  // namespace SPAWN
