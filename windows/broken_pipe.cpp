/*
 * Sets the whole process to ignore SIGPIPE, where that signal exists.
 */
#include "windows/broken_pipe.h"

#include <csignal>

void IgnoreBrokenPipe() {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
}
