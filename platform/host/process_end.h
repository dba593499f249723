#pragma once
// The tarvik program ends a command's process as soon as the command's plug-ins are done and its
// output is complete. What that leaves out shows nothing to the user (unloading the plug-in
// libraries, freeing the project and the host, the libraries' global destructors) and was a few
// percent of a short command. Where the program did not ask for it (a test runs the commands in
// its own process) a command goes on and returns as before.

namespace host {

// Called by the program before it runs a command.
void end_process_after_command();

// Where the program asked for it: flushes the standard streams and ends the process with
// `status`. Returns otherwise.
void end_process_if_asked(int status);

}  // namespace host
