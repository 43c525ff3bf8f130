#pragma once

// Writing to a pipe whose reader has gone raises SIGPIPE on POSIX systems, which ends a program
// at once: a game started with its standard error on such a pipe would die silently at Qt's first
// warning. IgnoreBrokenPipe makes such a write fail with EPIPE instead, which Qt's message output
// ignores. It does nothing where there is no SIGPIPE (Windows).
void IgnoreBrokenPipe();
